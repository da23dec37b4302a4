// The project comparison command: diff.

#include "cli/cli.h"
#include "cli/command.h"

#include "model/document.h"
#include "model/project_diff.h"
#include "model/project_json.h"
#include "model/workfile.h"

#include <fstream>
#include <ostream>

namespace ladder::cli {
namespace {

// A work file of any version, or JSON as "ladder-cli dump" prints it (by the name's ending).
std::unique_ptr<Project> loadAny(CommandContext& c, const std::string& name) {
    // The ending is compared case-sensitively on the last five characters, so "a.json" is read as
    // JSON, while "a.JSON" or a name shorter than five characters goes to the work-file loader
    // below.
    if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            c.err << "error: \"" << name << "\" cannot be read\n";
            return nullptr;
        }
        try {
            // Only JSON syntax errors and project-shape errors are caught and printed with the
            // file name; both paths then fall through to the null return, and any other exception
            // passes up to the caller.
            return projectFromJson(OrderedJson::parse(in));
        } catch (const nlohmann::json::parse_error& e) {
            c.err << "error: \"" << name << "\" is not JSON: " << e.what() << "\n";
        } catch (const ProjectJsonError& e) {
            c.err << "error: " << name << ": " << e.what() << "\n";
        }
        return nullptr;
    }
    ProjectDocument doc;
    // Any outcome other than Loaded or Converted gives null without a message here; whatever the
    // user is told goes through c.dialogs.
    const LoadOutcome o = OpenLadderFile(doc, name, c.dialogs);
    if (o != LoadOutcome::Loaded && o != LoadOutcome::Converted) {
        return nullptr;
    }
    // The project is copied out of the document, because the document is destroyed when this
    // function returns.
    return std::make_unique<Project>(doc.project());
}

int runDiff(CommandContext& c) {
    const auto& names = c.args.positional();
    if (names.size() != 2) {
        throw UsageError{names.size() < 2 ? "missing arguments" : "too many arguments"};
    }
    const auto a = loadAny(c, names[0]);
    // The second file is tried only when the first loaded, so a failure prints the error of at
    // most one file.
    const auto b = a ? loadAny(c, names[1]) : nullptr;
    if (!a || !b) {
        // A file that did not load gives the usage exit code, the same code as a wrong argument
        // count.
        return kExitUsage;
    }
    const std::vector<ProjectDifference> differences = diffProjects(*a, *b);
    const Language lang = c.dialogs.language();
    if (c.args.has("--json")) {
        OrderedJson out = OrderedJson::object();
        out["schema"] = 1;
        out["a"] = names[0];
        out["b"] = names[1];
        out["identical"] = differences.empty();
        OrderedJson list = OrderedJson::array();
        for (const ProjectDifference& d : differences) {
            // The path goes out unchanged, while "where", "a" and "b" are rendered in the language
            // chosen by --lang.
            list.push_back(
                {{"path", d.path}, {"where", d.where.in(lang)}, {"a", d.a.in(lang)}, {"b", d.b.in(lang)}});
        }
        out["differences"] = std::move(list);
        c.out << out.dump(2) << "\n";
    } else if (differences.empty()) {
        c.out << (lang == Language::English ? "identical" : "aynı") << "\n";
    } else {
        for (const ProjectDifference& d : differences) {
            // The sides are labelled "A" and "B" in both languages; BiText::same gives one text
            // for either language.
            c.out << differenceLine(d, BiText::same("A"), BiText::same("B")).in(lang) << "\n";
        }
        c.out << (lang == Language::English ? "differences: " : "farklar: ") << differences.size() << "\n";
    }
    // Exit 0 only with no differences; any difference gives kExitFailed in both text and JSON
    // output.
    return differences.empty() ? kExitOk : kExitFailed;
}

} // namespace

// runSimulate lists "--script" and the other valued options in the fourth list, while --json is
// read with has() and sits in the fifth list.
std::vector<Command> diffCommands() {
    return {
        {"diff",
         "compare two projects in the project's terms",
         R"(Usage: ladder-cli diff A B [--json] [--lang en|tr]

Compares two projects, each a work file of any version or JSON as dump prints it
(a name ending in .json), and prints every difference in the project's terms,
one line each, in block order, comments and settings included:
  line 12, contact 3: A DIn4, B DIn5 NC
  Tmr3 TA: A 0005.0 1/10 sec., B 0006.0 1/10 sec.
  screen 4, sub screen 2, line 1: A "Pump on", B "Pump off"
then "differences: N"; or "identical" alone. The file version and device code
are not compared ("ladder-cli info" shows them). --lang tr gives the places and
values in Turkish.
  --json   one JSON object instead: {"schema": 1, "a": A, "b": B,
           "identical": true|false, "differences": [{"path": the value's path
           as dump names it, "where", "a", "b"}, ...]}
Exit 0 identical; 1 the projects differ; 2 usage error or a file did not load.
)",
         {},
         {"--json"},
         runDiff},
    };
}

} // namespace ladder::cli
