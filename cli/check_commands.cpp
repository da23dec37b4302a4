// The program-check command: check.

#include "cli/cli.h"
#include "cli/command.h"

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "model/document.h"
#include "model/workfile.h"

#include <ostream>

namespace ladder::cli {
namespace {

int runCheck(CommandContext& c) {
    if (c.args.positional().size() != 1) {
        throw UsageError{c.args.positional().empty() ? "missing arguments" : "too many arguments"};
    }
    ProjectDocument doc;
    const LoadOutcome outcome = OpenLadderFile(doc, c.args.positional()[0], c.dialogs);
    if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::Converted) {
        return kExitUsage;
    }
    const Language language = c.dialogs.language();
    const SyntaxCheckResult syntax = CheckSyntax(doc.project());
    if (!syntax.passed) {
        c.out << "syntax error";
        if (syntax.cell) {
            c.out << " at column " << syntax.cell->column << " row " << syntax.cell->row;
        }
        c.out << ": " << syntax.text.in(language) << "\n";
        return kExitFailed;
    }
    for (const std::string& line : CheckWarnings(doc.project(), language).WarningList) {
        c.out << line << "\n";
    }
    return kExitOk;
}

} // namespace

std::vector<Command> checkCommands() {
    return {
        {"check",
         "run the syntax check and list the warnings",
         R"(Usage: ladder-cli check FILE [--lang en|tr]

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
)",
         {},
         {},
         runCheck},
    };
}

} // namespace ladder::cli
