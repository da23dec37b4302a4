#pragma once
// The timing diagram of each timer mode as data: the START and RESET inputs and the output Tx over
// ticks, with the tA and tB spans marked. The timer window draws it; nothing here knows a window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ladder {

struct TimerPictureSpan {
    int from = 0;     // tick where the span starts
    int to = 0;       // tick where it ends (exclusive)
    bool isB = false; // a tB span, otherwise tA
};

struct TimerPicture {
    int tA = 0; // ticks of tA in this picture
    int tB = 0; // ticks of tB, 0 for modes without tB
    // One character per tick, '1' high and '0' low; all three have the same length.
    std::string start;
    std::string reset;
    std::string output;
    std::vector<TimerPictureSpan> spans;
    bool usesStart = true; // mode E runs from power-on without START or RESET

    int ticks() const { return static_cast<int>(output.size()); }
};

// Mode 0..11 (A..L); nothing for any other code.
std::optional<TimerPicture> timerModePicture(std::int32_t mode);

} // namespace ladder
