/*
 * Runs the checks before a download or an erase. downloadGate calls the front end's optional
 * syntax check and then its warning builder, and stops at the first reason not to go on. eraseGate
 * only asks for confirmation.
 */
#include "device/transfer_gate.h"

#include "checks/warnings.h"

namespace ladder {

GateOutcome downloadGate(UserDialogs& ui, const DownloadGateSteps& steps) {
    if (steps.syntax && !steps.syntax()) {
        return GateOutcome::SyntaxFailed;
    }
    if (steps.warnings) {
        const bool present = steps.warnings();
        if (steps.warningPanel) {
            steps.warningPanel(present);
        }
        if (present && askToReviewWarnings(ui)) {
            return GateOutcome::ReviewWarnings;
        }
    }
    return GateOutcome::Proceed;
}

GateOutcome eraseGate(UserDialogs& ui) {
    return ShowMessageByIndex(ui, 64, MessageKind::Warning, buttons::YesNo, DefaultButton::Second)
               ? GateOutcome::Proceed
               : GateOutcome::Declined;
}

} // namespace ladder
