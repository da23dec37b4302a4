// The work-file commands: new, info, save, dump, build.

#include "cli/cli.h"
#include "cli/command.h"

#include "model/document.h"
#include "model/file_io.h"
#include "model/project_json.h"
#include "model/workfile.h"

#include <ostream>
#include <sstream>

namespace ladder::cli {
namespace {

void requirePositional(const CommandContext& c, std::size_t min, std::size_t max) {
    const std::size_t n = c.args.positional().size();
    if (n < min || n > max) {
        throw UsageError{n < min ? "missing arguments" : "too many arguments"};
    }
}

bool loaded(LoadOutcome o) { return o == LoadOutcome::Loaded || o == LoadOutcome::Converted; }

// Collects messages so that they can be printed after the command's own lines.
class HeldDialogs final : public UserDialogs {
public:
    bool showMessage(const MessageRequest& request) override {
        held.push_back(request);
        return request.defaultButton == DefaultButton::First;
    }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        return initial;
    }
    std::vector<MessageRequest> held;
};

int runNew(CommandContext& c) {
    requirePositional(c, 1, 1);
    auto random = seedSource(c.args);
    ProjectDocument doc;
    WorkFileServices services{c.dialogs, *random};
    return SaveFile(doc, c.args.positional()[0], kFileVersionV24, services) ? kExitOk : kExitFailed;
}

int runInfo(CommandContext& c) {
    requirePositional(c, 1, 1);
    const std::string& name = c.args.positional()[0];
    ProjectDocument doc;
    HeldDialogs held;
    const LoadOutcome outcome = OpenLadderFile(doc, name, held);

    std::vector<std::uint8_t> bytes;
    if (fileExists(name) && !readWholeFile(name, bytes, GetLadderWorkFileSize(kFileVersionV24))) {
        const WorkFileFacts facts = inspectWorkFile(bytes);
        c.out << "size: " << facts.size << "\n";
        c.out << "format: " << formatName(facts.format) << "\n";
        c.out << "version: " << (facts.versionWord ? std::to_string(*facts.versionWord) : "unknown") << "\n";
        c.out << "sum: " << (facts.sumOk ? "ok" : "bad") << "\n";
        c.out << "loaded: "
              << (outcome == LoadOutcome::Loaded ? "yes" : outcome == LoadOutcome::Converted ? "converted" : "no")
              << "\n";
    }
    for (const MessageRequest& m : held.held) {
        c.dialogs.showMessage(m);
    }
    return loaded(outcome) ? kExitOk : kExitUsage;
}

int runSave(CommandContext& c) {
    requirePositional(c, 1, 2);
    const bool v22 = c.args.has("--v22");
    const bool hasOut = c.args.positional().size() == 2;
    if (v22 && !hasOut) {
        throw UsageError{"--v22 needs OUT.ldr: a version 2.2 file is always saved under another name"};
    }
    auto random = seedSource(c.args);
    ProjectDocument doc;
    if (!loaded(OpenLadderFile(doc, c.args.positional()[0], c.dialogs))) {
        return kExitUsage;
    }
    WorkFileServices services{c.dialogs, *random};
    if (hasOut) {
        const std::string& out = c.args.positional()[1];
        if (v22) {
            if (!CheckSaveAsV22(doc.project(), c.dialogs)) {
                return kExitFailed;
            }
            return SaveFile(doc, out, kFileVersionV22, services) ? kExitOk : kExitFailed;
        }
        return SaveFile(doc, out, kFileVersionV24, services) ? kExitOk : kExitFailed;
    }
    if (doc.fileName().empty()) {
        // A converted V1.1 project has no name yet; "Save" would ask for one.
        throw UsageError{"a converted version 1.1 file is saved under a new name: give OUT.ldr"};
    }
    return SaveWithBackup(doc, services) ? kExitOk : kExitFailed;
}

int runDump(CommandContext& c) {
    requirePositional(c, 1, 1);
    ProjectDocument doc;
    if (!loaded(OpenLadderFile(doc, c.args.positional()[0], c.dialogs))) {
        return kExitUsage;
    }
    c.out << projectToJson(doc.project()).dump(2) << "\n";
    return kExitOk;
}

int runBuild(CommandContext& c) {
    requirePositional(c, 2, 2);
    const std::string& jsonName = c.args.positional()[0];
    auto random = seedSource(c.args);
    std::vector<std::uint8_t> bytes;
    if (const auto failure = readWholeFile(jsonName, bytes, kMaxProjectJsonBytes)) {
        c.err << "error: \"" << jsonName << "\" cannot be read: " << failure->text << "\n";
        return kExitUsage;
    }
    std::unique_ptr<Project> project;
    try {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        project = projectFromJson(parseProjectJson(text));
    } catch (const ProjectJsonSyntaxError& e) {
        c.err << "error: \"" << jsonName << "\" is not JSON: " << e.what() << "\n";
        return kExitUsage;
    } catch (const ProjectJsonError& e) {
        c.err << "error: " << e.what() << "\n";
        return kExitUsage;
    }
    ProjectDocument doc;
    doc.replaceWithLoaded(std::move(project), std::string());
    WorkFileServices services{c.dialogs, *random};
    return SaveFile(doc, c.args.positional()[1], kFileVersionV24, services) ? kExitOk : kExitFailed;
}

} // namespace

std::vector<Command> workFileCommands() {
    return {
        {"new", "save a new project as a V2.4 work file",
         R"(Usage: ladder-cli new OUT.ldr [--seed HEX20] [--lang en|tr]

Saves a new project (the values "New" gives) as a V2.4 work file.
  --seed HEX20   the ten scrambling bytes of the header as 20 hexadecimal digits,
                 for byte-exact files (default: random)
)",
         {"--seed"}, {}, runNew},
        {"info", "tell a work file's format and whether it loads",
         R"(Usage: ladder-cli info FILE [--lang en|tr]

Prints what the file is, one line each:
  size: N
  format: V1.1|V2.2|V2.3|V2.4|unknown     (by the file size)
  version: WORD|unknown                    (the descrambled version word)
  sum: ok|bad                              (magic number and byte sum)
  loaded: yes|converted|no
then the messages of loading it on stderr. Exit 0 when it loads, 2 when not.
Only a regular file of at most 121740 bytes (a V2.4 file) is read; anything else
is "Wrong file or file corrupted!" without these lines.
)",
         {}, {}, runInfo},
        {"save", "load a work file of any version and save it",
         R"(Usage: ladder-cli save FILE [OUT.ldr] [--v22] [--seed HEX20] [--lang en|tr]

Loads FILE (V1.1, V2.2, V2.3 or V2.4) and saves it:
  without OUT   as "Save": the old FILE is moved to its backup name
                (plant.ldr -> plant_backup_.ldr) and FILE is written as V2.4;
                FILE always holds the old or the new file, whenever the tool
                stops; a symbolic link is saved onto its target (backup there)
  with OUT      as "Save As": OUT is written as V2.4, no backup
  --v22         as "Save As Ver. 2.2" (needs OUT): refused, with the list of
                features version 2.2 cannot hold, when the project uses any
  --seed HEX20  the ten scrambling bytes (default: random)
Exit 0 saved; 1 refused or failed; 2 usage error or FILE did not load.
)",
         {"--seed"}, {"--v22"}, runSave},
        {"dump", "print the whole project as JSON",
         R"(Usage: ladder-cli dump FILE [--lang en|tr]

Prints the loaded project as JSON on stdout (UTF-8, 2-space indent): one key per
project block, in file order. Settings are integers; tables are arrays of records
in element order (nested where a table has two dimensions); texts are strings.
"ladder-cli build" turns such JSON back into a work file.
)",
         {}, {}, runDump},
        {"build", "make a work file from JSON as dump prints it",
         R"(Usage: ladder-cli build PROJECT.json OUT.ldr [--seed HEX20] [--lang en|tr]

The inverse of dump: reads the JSON and saves it as a V2.4 work file. Blocks,
records and fields left out keep their new-project values. A value of the wrong
type, outside its field's storage range (int32, byte 0..255, text capacity in
code page 1254), an unknown key or an array of the wrong length is refused with
its path, e.g. "error: TimerTable[3].Comment: longer than 45 characters"; so is a
key given twice, a control character (tab, newline, NUL) in a text or key, and a
number too large for a double ("1e400"). Anything after the document, and a file
larger than 16 MiB, is refused as not JSON.
Exit 0 saved; 1 the save failed; 2 the JSON was refused.
)",
         {"--seed"}, {}, runBuild},
    };
}

} // namespace ladder::cli
