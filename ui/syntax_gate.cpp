/*
 * Gates simulation and download on CheckSyntax. A pass returns true at once. A failure with an
 * empty moveTo still shows the syntaxErrorMessage text, but moves nothing.
 */
#include "ui/syntax_gate.h"

#include "checks/syntax_check.h"

namespace ladder {

bool RunSyntaxCheck(const Project& p, UserDialogs& ui,
                    const std::function<void(int column, int row)>& moveTo) {
    const SyntaxCheckResult result = CheckSyntax(p);
    if (result.passed) {
        return true;
    }
    if (result.cell && moveTo) {
        moveTo(result.cell->column, result.cell->row);
    }
    ui.showMessage(syntaxErrorMessage(result));
    return false;
}

} // namespace ladder
