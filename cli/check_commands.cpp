// The program-check command: check.

#include "cli/cli.h"
#include "cli/command.h"

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "model/document.h"
#include "model/project_json.h"
#include "model/workfile.h"

#include <ostream>

namespace ladder::cli {
namespace {

// Loads the one FILE and runs the syntax check first. The warnings are built only when the syntax
// check passes, so a failed project never reaches CheckWarnings. Both output modes return the same
// exit code for the same outcome.
int runCheck(CommandContext& c) {
    // No arguments gives "missing arguments" and two or more give "too many arguments". The
    // UsageError is caught in runCommand, which prints the message and this command's help and
    // exits 2.
    if (c.args.positional().size() != 1) {
        throw UsageError{c.args.positional().empty() ? "missing arguments" : "too many arguments"};
    }
    ProjectDocument doc;
    const LoadOutcome outcome = openProject(c, c.args.positional()[0], doc);
    // A project converted while loading counts as loaded. Any other outcome ends with exit 2 and
    // no check output.
    if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::Converted) {
        return kExitUsage;
    }
    // The dialogs' language is the one runCommand chose from --lang, so the texts follow the
    // option rather than the project's saved language.
    const Language language = c.dialogs.language();
    const SyntaxCheckResult syntax = CheckSyntax(doc.project());
    if (c.args.has("--json")) {
        OrderedJson j;
        j["schema"] = kJsonSchema;
        j["passed"] = syntax.passed;
        // "warnings" is an array only when the check passed and null otherwise, so a JSON reader
        // can tell "not checked" apart from "no warnings".
        if (syntax.passed) {
            j["error"] = nullptr;
            const WarningReport report = CheckWarnings(doc.project(), language);
            j["warnings"] = OrderedJson::array();
            // The entries come from the Warning values, not from WarningList, so the JSON has
            // neither the total line and empty line nor the "N. " numbers.
            for (const Warning& w : report.warnings) {
                j["warnings"].push_back(warningText(w, language));
            }
        } else {
            OrderedJson error;
            error["text"] = syntax.text.in(language);
            // Errors without a cell, such as a coil used in too many ways, leave out the "column"
            // and "row" keys entirely.
            if (syntax.cell) {
                error["column"] = syntax.cell->column;
                error["row"] = syntax.cell->row;
            }
            j["error"] = error;
            j["warnings"] = nullptr;
        }
        c.out << j.dump(2) << "\n";
        return syntax.passed ? kExitOk : kExitFailed;
    }
    if (!syntax.passed) {
        c.out << "syntax error";
        if (syntax.cell) {
            c.out << " at column " << syntax.cell->column << " row " << syntax.cell->row;
        }
        c.out << ": " << syntax.text.in(language) << "\n";
        return kExitFailed;
    }
    // WarningList already starts with the total line and an empty line, so it is printed line by
    // line just as it is, even when there are no warnings.
    for (const std::string& line : CheckWarnings(doc.project(), language).WarningList) {
        c.out << line << "\n";
    }
    return kExitOk;
}

} // namespace

// Lists the check command with no value options of its own (runCommand adds --lang for every
// command) and the one flag --json.
std::vector<Command> checkCommands() {
    return {
        {"check",
         "run the syntax check and list the warnings",
         R"(Usage: ladder-cli check FILE [--json] [--lang en|tr]

Runs the syntax check that gates simulation and download on the loaded project.
On the first violation it prints one line on stdout and exits 1:
  syntax error at column C row R: TEXT   a link or connection fault; C and R are
                                         the grid column (1..11: contact column c
                                         is 2c-1, link column c is 2c, the coil 11)
                                         and the grid row (the ladder line)
  syntax error: TEXT                     a coil used in too many ways, or analog
                                         comparators with disagreeing LCD formats
When the check passes it prints the warning list as the warnings window shows it:
the total line ("Total N Warning(s)..."), an empty line, then the numbered
warnings "1. TEXT", "2. TEXT", ...; exit 0.
Texts are in the language of --lang (default en). Exit 2 when FILE does not load.
  --json   one JSON object instead, with the same exit codes: {"schema": 1,
           "passed": true|false, "error": null or {"text": TEXT, "column": C,
           "row": R} (no column and row for the second kind), "warnings": null
           when the check failed, else ["TEXT", ...] without the numbers}
)",
         {},
         {"--json"},
         runCheck},
    };
}

} // namespace ladder::cli
