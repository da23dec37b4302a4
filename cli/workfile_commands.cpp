// The work-file commands: new, info, save, dump, build.

#include "cli/cli.h"
#include "cli/command.h"

#include "model/document.h"
#include "model/file_io.h"
#include "model/project_json.h"
#include "model/workfile.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace ladder::cli {
namespace {

// Counts the positional words and throws a UsageError naming the bound that was missed: with min =
// max = 1, zero words give "missing arguments" and two give "too many arguments".
void requirePositional(const CommandContext& c, std::size_t min, std::size_t max) {
    const std::size_t n = c.args.positional().size();
    if (n < min || n > max) {
        throw UsageError{n < min ? "missing arguments" : "too many arguments"};
    }
}

// A Converted outcome counts as loaded, so every command here accepts older files that the load
// turned into a current project; any other outcome is a failed load.
bool loaded(LoadOutcome o) {
    return o == LoadOutcome::Loaded || o == LoadOutcome::Converted;
}

// Collects messages so that they can be printed after the command's own lines.
class HeldDialogs final : public UserDialogs {
  public:
    // Keeps the request for later and answers without asking anyone: true exactly when the
    // request's default button is the first.
    bool showMessage(const MessageRequest& request) override {
        held.push_back(request);
        return request.defaultButton == DefaultButton::First;
    }
    // Every text prompt during loading takes its proposed initial value unchanged, so loading
    // never waits for input.
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        return initial;
    }
    // The requests in the order they arrived; runInfo prints or replays them after its own lines.
    std::vector<MessageRequest> held;
};

// OUT may be given with -o or as a positional word, and positionalWithOutput gives the exact count
// that then fits, so a stray word is refused before anything is written. The default-constructed
// document is saved with the random source that --seed can fix.
int runNew(CommandContext& c) {
    const std::string out = outputName(c.args, 0);
    const std::size_t n = positionalWithOutput(c.args, 0);
    requirePositional(c, n, n);
    auto random = seedSource(c.args);
    ProjectDocument doc;
    return saveProject(c, doc, out, *random) ? kExitOk : kExitFailed;
}

// The final return covers a kind outside the three cases, which the switch leaves without a
// return.
const char* kindWord(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Error:
        return "error";
    case MessageKind::Information:
        return "information";
    }
    return "message";
}

// The raw facts come from the bytes read up front, and the load outcome and its messages come from
// opening the project with HeldDialogs. Facts are printed only when the bytes could be read, but
// the load is tried in every case, so an unreadable file still reports its messages. The exit is
// kExitOk for yes or converted and kExitUsage otherwise.
int runInfo(CommandContext& c) {
    requirePositional(c, 1, 1);
    const std::string& name = c.args.positional()[0];
    const bool json = c.args.has("--json");
    // Standard input is read once: the facts and the load both come from these bytes. Only what
    // can be a work file is read at all.
    std::vector<std::uint8_t> bytes;
    // readInput returns a failure value when it cannot read, so readable needs it to return
    // nothing; the cap is the size of a V2.4 work file.
    const bool readable = (name == "-" || fileExists(name)) &&
                          !readInput(c, name, GetLadderWorkFileSize(kFileVersionV24), bytes);
    ProjectDocument doc;
    HeldDialogs held;
    LoadOutcome outcome = LoadOutcome::Failed;
    // Standard input cannot be read a second time, so a copy of the context whose input stream is
    // an istringstream over the same bytes lets openProject load what was already consumed.
    if (name == "-") {
        std::istringstream again(std::string(bytes.begin(), bytes.end()));
        CommandContext fromBytes{c.args, c.out, c.err, c.dialogs, again};
        outcome = openProject(fromBytes, name, doc, held);
    } else {
        outcome = OpenLadderFile(doc, name, held);
    }
    const char* loadedWord = outcome == LoadOutcome::Loaded      ? "yes"
                             : outcome == LoadOutcome::Converted ? "converted"
                                                                 : "no";

    // OrderedJson keeps the keys in insertion order. The four file facts are left out entirely
    // when the file could not be read, while version is null when the facts hold no version word.
    if (json) {
        OrderedJson j;
        j["schema"] = kJsonSchema;
        j["file"] = name;
        if (readable) {
            const WorkFileFacts facts = inspectWorkFile(bytes);
            j["size"] = facts.size;
            j["format"] = std::string(formatName(facts.format));
            j["version"] = facts.versionWord ? OrderedJson(*facts.versionWord) : OrderedJson(nullptr);
            j["sum"] = facts.sumOk ? "ok" : "bad";
        }
        j["loaded"] = loadedWord;
        j["messages"] = OrderedJson::array();
        for (const MessageRequest& m : held.held) {
            j["messages"].push_back({{"kind", kindWord(m.kind)}, {"text", m.text.in(c.dialogs.language())}});
        }
        c.out << j.dump(2) << "\n";
        return loaded(outcome) ? kExitOk : kExitUsage;
    }
    // The text form writes the facts to standard output, then replays each held message through
    // the command's dialogs, so the messages follow the command's own lines.
    if (readable) {
        const WorkFileFacts facts = inspectWorkFile(bytes);
        c.out << "size: " << facts.size << "\n";
        c.out << "format: " << formatName(facts.format) << "\n";
        c.out << "version: " << (facts.versionWord ? std::to_string(*facts.versionWord) : "unknown") << "\n";
        c.out << "sum: " << (facts.sumOk ? "ok" : "bad") << "\n";
        c.out << "loaded: " << loadedWord << "\n";
    }
    for (const MessageRequest& m : held.held) {
        c.dialogs.showMessage(m);
    }
    return loaded(outcome) ? kExitOk : kExitUsage;
}

int runSave(CommandContext& c) {
    if (c.args.value("-o")) {
        (void)outputName(c.args, 1); // refuses a second OUT
    }
    requirePositional(c, 1, c.args.value("-o") ? 1 : 2);
    const bool v22 = c.args.has("--v22");
    const bool hasOut = c.args.positional().size() == 2 || c.args.value("-o");
    if (v22 && !hasOut) {
        throw UsageError{"--v22 needs -o OUT.ldr: a version 2.2 file is always saved under another name"};
    }
    // A project read from standard input has no file to be saved back onto, so it needs OUT.
    if (c.args.positional()[0] == "-" && !hasOut) {
        throw UsageError{"a project read from standard input is saved with -o OUT.ldr"};
    }
    auto random = seedSource(c.args);
    ProjectDocument doc;
    if (!loaded(openProject(c, c.args.positional()[0], doc))) {
        return kExitUsage;
    }
    WorkFileServices services{c.dialogs, *random};
    if (hasOut) {
        const std::string out = outputName(c.args, 1);
        if (!v22) {
            return saveProject(c, doc, out, *random) ? kExitOk : kExitFailed;
        }
        if (out == "-") {
            throw UsageError{"a version 2.2 file is written to a file, not to standard output"};
        }
        // checkSaveAsV22 reports through the dialogs what version 2.2 cannot hold, and its refusal
        // exits with kExitFailed without writing.
        if (!checkSaveAsV22(doc.project(), c.dialogs)) {
            return kExitFailed;
        }
        return SaveFile(doc, out, kFileVersionV22, services) ? kExitOk : kExitFailed;
    }
    if (doc.fileName().empty()) {
        // A converted V1.1 project has no name yet; "Save" would ask for one.
        throw UsageError{"a converted version 1.1 file is saved under a new name: give -o OUT.ldr"};
    }
    return saveWithBackup(doc, services) ? kExitOk : kExitFailed;
}

// Loads FILE with the command's dialogs and prints projectToJson with two-space indentation, the
// form build reads back.
int runDump(CommandContext& c) {
    requirePositional(c, 1, 1);
    ProjectDocument doc;
    if (!loaded(openProject(c, c.args.positional()[0], doc))) {
        return kExitUsage;
    }
    c.out << projectToJson(doc.project()).dump(2) << "\n";
    return kExitOk;
}

// Reads the JSON with a cap of kMaxProjectJsonBytes, turns it into a Project and saves it as a new
// document under OUT. Read and JSON failures go to standard error with kExitUsage; only the save
// can give kExitFailed.
int runBuild(CommandContext& c) {
    const std::string out = outputName(c.args, 1);
    const std::size_t n = positionalWithOutput(c.args, 1);
    requirePositional(c, n, n);
    const std::string& jsonName = c.args.positional()[0];
    auto random = seedSource(c.args);
    std::vector<std::uint8_t> bytes;
    if (const auto failure = readInput(c, jsonName, kMaxProjectJsonBytes, bytes)) {
        c.err << "error: \"" << jsonName << "\" cannot be read: " << *failure << "\n";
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
    // The empty file name leaves the document without a name of its own, so it is written only to
    // OUT.
    doc.replaceWithLoaded(std::move(project), std::string());
    return saveProject(c, doc, out, *random) ? kExitOk : kExitFailed;
}

} // namespace

// Each entry holds the name, a one-line summary, the help text, the options that take a value
// (read with value), the flags (read with has) and the function that runs it.
std::vector<Command> workFileCommands() {
    return {
        {"new",
         "save a new project as a V2.4 work file",
         R"(Usage: ladder-cli new -o OUT.ldr [--seed HEX20] [--lang en|tr]
       ladder-cli new OUT.ldr [--seed HEX20] [--lang en|tr]

Saves a new project (the values "New" gives) as a V2.4 work file.
  -o, --output OUT  the work file to write ("-": standard output)
  --seed HEX20      the ten scrambling bytes of the header as 20 hexadecimal
                    digits, for byte-exact files (default: random)
)",
         {"-o", "--seed"},
         {},
         runNew},
        {"info",
         "tell a work file's format and whether it loads",
         R"(Usage: ladder-cli info FILE [--json] [--lang en|tr]

Prints what the file is ("-": standard input), one line each:
  size: N
  format: V1.1|V2.2|V2.3|V2.4|unknown     (by the file size)
  version: WORD|unknown                    (the descrambled version word)
  sum: ok|bad                              (magic number and byte sum)
  loaded: yes|converted|no
then the messages of loading it on stderr. Exit 0 when it loads, 2 when not.
  --json   one JSON object instead: {"schema": 1, "file": FILE, "size": N,
           "format": "V2.4", "version": WORD or null, "sum": "ok"|"bad",
           "loaded": "yes"|"converted"|"no", "messages": [{"kind":
           "error"|"warning"|"information", "text": TEXT}]}; size, format,
           version and sum are left out for a file that cannot be read
Only a regular file of at most 121740 bytes (a V2.4 file) is read; anything else
is "Wrong file or file corrupted!" without these lines.
)",
         {},
         {"--json"},
         runInfo},
        {"save",
         "load a work file of any version and save it",
         R"(Usage: ladder-cli save FILE [-o OUT.ldr] [--v22] [--seed HEX20] [--lang en|tr]
       ladder-cli save FILE OUT.ldr [--v22] [--seed HEX20] [--lang en|tr]

Loads FILE (V1.1, V2.2, V2.3 or V2.4; "-": standard input) and saves it:
  without OUT   as "Save": the old FILE is moved to its backup name
                (plant.ldr -> plant_backup_.ldr) and FILE is written as V2.4;
                FILE always holds the old or the new file, whenever the tool
                stops; a symbolic link is saved onto its target (backup there)
  -o OUT        as "Save As": OUT is written as V2.4, no backup ("-": standard
                output); --output OUT and OUT as the last argument say the same
  --v22         as "Save As Ver. 2.2" (needs OUT): refused, with the list of
                features version 2.2 cannot hold, when the project uses any
  --seed HEX20  the ten scrambling bytes (default: random)
Exit 0 saved; 1 refused or failed; 2 usage error or FILE did not load.
)",
         {"-o", "--seed"},
         {"--v22"},
         runSave},
        {"dump",
         "print the whole project as JSON",
         R"(Usage: ladder-cli dump FILE [--lang en|tr]

Prints the loaded project (FILE "-": read from standard input) as JSON on stdout (UTF-8, 2-space indent): one key per
project block, in file order. Settings are integers; tables are arrays of records
in element order (nested where a table has two dimensions); texts are strings.
"ladder-cli build" turns such JSON back into a work file.
)",
         {},
         {},
         runDump},
        {"build",
         "make a work file from JSON as dump prints it",
         R"(Usage: ladder-cli build PROJECT.json -o OUT.ldr [--seed HEX20] [--lang en|tr]
       ladder-cli build PROJECT.json OUT.ldr [--seed HEX20] [--lang en|tr]

The inverse of dump: reads the JSON ("-": standard input) and saves it as a
V2.4 work file (-o, --output; "-": standard output). Blocks,
records and fields left out keep their new-project values. A value of the wrong
type, outside its field's storage range (int32, byte 0..255, text capacity in
code page 1254), an unknown key or an array of the wrong length is refused with
its path, e.g. "error: TimerTable[3].Comment: longer than 45 characters"; so is a
key given twice, a control character (tab, newline, NUL) in a text or key, and a
number too large for a double ("1e400"). Anything after the document, and a file
larger than 16 MiB, is refused as not JSON.
Exit 0 saved; 1 the save failed; 2 the JSON was refused.
)",
         {"-o", "--seed"},
         {},
         runBuild},
    };
}

} // namespace ladder::cli
