#pragma once
// The device's 2 x 16 character LCD: the texts of screen parameters and the composition of a screen.
// The cells hold code page 1254 bytes, as the device's character set does.

#include "model/project.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ladder::sim {

inline constexpr int kLcdCells = 32; // positions 1..16 are row 1, 17..32 row 2

struct LcdView {
    std::array<char, kLcdCells> cells{};
    bool backlight = true;

    LcdView() { cells.fill(' '); }
    // Row 1 or 2 as UTF-8, one character per cell.
    std::string rowText(int row) const;
    bool operator==(const LcdView&) const = default;
};

// A timer value as the LCD shows it, by the timer's unit: " 2.34", "  3.4", "01:05", "   5", "    5".
std::string LcdTimerText(std::int32_t unit, std::int64_t value);
// A counter value: five characters, leading zeros blank.
std::string LcdCounterText(std::int64_t value);
// An analog value in an LCD format (0 integer, 1 one decimal, 2 two decimals), five characters.
std::string LcdAnalogText(std::int64_t value, std::int32_t format);

// Writes code-page bytes from position (row - 1) x 16 + col on; what falls outside 1..32 is dropped,
// so text past the end of row 1 spills into row 2.
void placeLcdText(LcdView& view, std::int64_t row, std::int64_t col, std::string_view bytes);

// Two stored LCD rows with a parameter text placed over them, as the simulated device shows them
// (the screen previews use the same placement).
LcdView composeLcd(std::string_view line1, std::string_view line2, std::int64_t row, std::int64_t col,
                   std::string_view parameterText);

} // namespace ladder::sim
