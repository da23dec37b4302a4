// The seam between the device commands and the program checks.

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "device/procedures.h"

namespace ladder {

// Builds the download checks from this program's syntax and warnings checks: the syntax step shows
// the syntax error message itself when the check fails and answers whether it passed, and the
// warnings step gives each warning's English and Turkish texts in the order found.
DownloadChecks programChecks() {
    DownloadChecks checks;
    checks.syntax = [](const Project& p, UserDialogs& ui) {
        const SyntaxCheckResult result = CheckSyntax(p);
        if (!result.passed) {
            ui.showMessage(syntaxErrorMessage(result));
        }
        return result.passed;
    };
    checks.warnings = [](const Project& p) {
        std::vector<BiText> texts;
        for (const Warning& w : CheckWarnings(p).warnings) {
            texts.push_back({warningText(w, Language::English), warningText(w, Language::Turkish)});
        }
        return texts;
    };
    return checks;
}

} // namespace ladder
