#pragma once
// Whether the analog comparators compare values shown in the same LCD format.

#include "model/project.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ladder {

inline constexpr int kAnalogComparators = 16;

// One mark per comparator AnCmp1..AnCmp16; a marked row is drawn red in the comparator table.
struct AnCmpFormatMarks {
    std::array<bool, kAnalogComparators> marked{}; // [comparator - 1]

    bool any() const;
    // Comparator 1..16; false for any other number.
    bool isMarked(std::int64_t comparator) const;
    bool operator==(const AnCmpFormatMarks&) const = default;
};

// The LCD format of an analog parameter source: "PTC" 1..2 always 0, "AnIn" n the format of input
// n, "AnCmpPrst" m the format of preset m. Nothing for an unknown kind or a number outside its table.
std::optional<std::int32_t> analogSourceLcdFormat(const Project& p, std::int32_t kind, std::int32_t number);

// Marks every comparator, used in the diagram or not, whose Parameter A and Parameter B formats
// differ, or which uses a hysteresis (operators 6 and 7) whose format differs from Parameter A's.
// A reference outside its table takes no part in the comparison it would enter.
AnCmpFormatMarks CheckAnCmpLCDFormats(const Project& p);

} // namespace ladder
