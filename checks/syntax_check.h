#pragma once
// The syntax check that gates simulation and download: every link joined on each of its arms,
// every contact and coil on a connected path, no coil target driven in more ways than the device
// allows, and agreeing LCD formats in the analog comparator table. It stops at the first violation.

#include "model/bitext.h"
#include "model/grid_cell.h"
#include "model/messages.h"
#include "model/project.h"

#include <optional>

namespace ladder {

struct SyntaxCheckResult {
    bool passed = true;
    int step = 0;    // 1..15: the step that found the violation; 0 when passed
    int message = 0; // number of the message the text is built on; 0 when passed
    // The cell the editor makes current before showing the box (link and connection faults);
    // coil-usage and LCD-format faults leave the current cell where it is.
    std::optional<GridCell> cell;
    BiText text;                              // the whole text of the box
    MessageKind boxKind = MessageKind::Error; // the LCD-format fault is a warning box

    explicit operator bool() const { return passed; }
};

// Runs the 15 steps in order on the project and answers the first violation, or passed.
// Nothing is shown and nothing in the project changes.
SyntaxCheckResult CheckSyntax(const Project& p);

// The box to show for a failed check: its text and kind, with a single OK button.
MessageRequest syntaxErrorMessage(const SyntaxCheckResult& result);

// Which RTC contacts the ladder reads, over all contact cells (coils are not looked at).
struct RTCUsage {
    bool weeklyAlarm = false; // some RTCWA contact, any number
    bool yearlyAlarm = false; // some RTCYA contact, any number
    bool errRTC = false;      // the system flag contact ErrRTC
    bool operator==(const RTCUsage&) const = default;
};
RTCUsage CheckRTCUsage(const Project& p);

} // namespace ladder
