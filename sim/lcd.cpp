/*
 * Formats timer, counter and analog values as the simulated LCD shows them: fixed-width digit
 * fields with leading zeros blanked, and a decimal point or colon placed by the unit or the
 * format.
 */
#include "sim/lcd.h"

#include "model/codepage.h"

#include <cstdlib>

namespace ladder::sim {
namespace {

std::string zeroPadded(std::int64_t value, std::size_t width) {
    // The magnitude is padded and the sign stays outside the width, so -5 at width 4 gives
    // "-0005".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Blanks the leading zeros among the first `count` characters.
std::string blankLeadingZeros(std::string s, std::size_t count) {
    // Stops at the first non-zero character, so only leading zeros become spaces.
    for (std::size_t i = 0; i < count && i < s.size() && s[i] == '0'; ++i) {
        s[i] = ' ';
    }
    return s;
}

std::string padLeft(std::string s, std::size_t width) {
    if (s.size() < width) {
        s.insert(0, width - s.size(), ' ');
    }
    return s;
}

} // namespace

std::string LcdTimerText(std::int32_t unit, std::int64_t value) {
    if (unit < 0 || unit > 8) {
        return std::to_string(value);
    }
    if (value < 0) {
        // Only a damaged table gives a negative time; no digit may be blanked or split then.
        return padLeft(std::to_string(value), unit >= 5 ? 5 : 4);
    }
    if (unit >= 5) {
        return blankLeadingZeros(zeroPadded(value, 5), 4);
    }
    if (unit == 2 || unit == 3) {
        // Seconds become minutes and seconds side by side: 125 gives 205, shown as "02:05".
        value = (value / 60) * 100 + value % 60;
    }
    std::string s = zeroPadded(value, 4);
    const std::size_t n = s.size();
    switch (unit) {
    case 0:
        // Example: 5 gives "0005", then "00.05", then " 0.05"; the point is placed from the end,
        // so longer values only widen the field.
        return blankLeadingZeros(s.insert(n - 2, "."), 1);
    case 1:
        return blankLeadingZeros(s.insert(n - 1, "."), 2);
    case 2:
    case 3:
        return s.insert(n - 2, ":");
    default:
        return blankLeadingZeros(s, n - 1);
    }
}

std::string LcdCounterText(std::int64_t value) {
    if (value < 0) {
        return padLeft(std::to_string(value), 5);
    }
    std::string s = zeroPadded(value, 5);
    // The last digit is kept, so zero shows as "    0".
    return blankLeadingZeros(s, s.size() - 1);
}

std::string LcdAnalogText(std::int64_t value, std::int32_t format) {
    const bool negative = value < 0;
    // Magnitudes of 32-bit values: no overflow in 64 bits.
    std::string s = std::to_string(negative ? -value : value);
    const std::int64_t magnitude = negative ? -value : value;
    // One decimal: 5 becomes "05" and then "0.5", and 123 becomes "12.3"; any format other than 1
    // or 2 prints the whole number.
    if (format == 1) {
        if (magnitude < 10) {
            s.insert(0, "0");
        }
        s.insert(s.size() - 1, ".");
    } else if (format == 2) {
        // Two decimals: 42 becomes "042" and then "0.42".
        if (magnitude < 10) {
            s.insert(0, "00");
        } else if (magnitude < 100) {
            s.insert(0, "0");
        }
        s.insert(s.size() - 2, ".");
    }
    if (negative) {
        s.insert(0, "-");
    }
    // Example: -5 with format 1 gives " -0.5".
    return padLeft(s, 5);
}

} // namespace ladder::sim
