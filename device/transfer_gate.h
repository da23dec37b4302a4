#pragma once
// The questions before a download or an erase, asked the same way by the editor and by ladder-cli:
// the syntax check, the warnings and whether to review them first, and the erase's confirmation.

#include "model/messages.h"

#include <functional>

namespace ladder {

enum class GateOutcome {
    SyntaxFailed,   // the syntax check failed (it has shown its message)
    ReviewWarnings, // the user wants to see the warnings first
    Declined,       // the user said No to the erase
    Proceed,        // go on with the download or the erase
};

// What a front end plugs into the download's questions; an empty member is skipped.
struct DownloadGateSteps {
    // The syntax check; it shows its own message when it fails and returns false.
    std::function<bool()> syntax;
    // Builds the warning list afresh; true when there are warnings.
    std::function<bool()> warnings;
    // Told whether warnings exist, before the question (the editor's warning panel).
    std::function<void(bool present)> warningPanel;
};

// The syntax check, then the warnings: where some exist, "review the warnings before download?"
// (Yes is the default). Nothing else is asked when the syntax check fails.
GateOutcome downloadGate(UserDialogs& ui, const DownloadGateSteps& steps);

// The erase's confirmation (No is the default).
GateOutcome eraseGate(UserDialogs& ui);

} // namespace ladder
