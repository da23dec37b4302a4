#pragma once
// The device's 2 x 16 character LCD: the texts of screen parameters and the composition of a screen.
// The cells hold code page 1254 bytes, as the device's character set does.

#include "model/lcd_view.h"
#include "model/project.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ladder::sim {

using ladder::composeLcd;
using ladder::kLcdCells;
using ladder::LcdOverflow;
using ladder::LcdView;
using ladder::placeLcdText;

// A timer value as the LCD shows it, by the timer's unit: " 2.34", "  3.4", "01:05", "   5", "    5".
std::string LcdTimerText(std::int32_t unit, std::int64_t value);
// A counter value: five characters, leading zeros blank.
std::string LcdCounterText(std::int64_t value);
// An analog value in an LCD format (0 integer, 1 one decimal, 2 two decimals), five characters.
std::string LcdAnalogText(std::int64_t value, std::int32_t format);

} // namespace ladder::sim
