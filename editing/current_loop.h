#pragma once
// The 4..20 mA calculator: a current-loop sensor read through a 0-10 V analog input with an
// external shunt resistor. From the shunt and the values wanted at 4 mA and 20 mA it gives the
// two reading values to enter in the analog input table.

#include <cstdint>
#include <optional>
#include <string>

namespace ladder {

// An exact rational num / den (den > 0); every quantity of the calculator is one, so that the
// readings round exact halves the right way.
struct ExactRatio {
    std::int64_t num = 0;
    std::int64_t den = 1;

    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    // Rounded half away from zero.
    std::int64_t rounded() const;
    // Decimal text with the given number of places, the last one rounded half away from zero.
    std::string text(int places) const;
};

struct CurrentLoopResult {
    ExactRatio R; // effective resistance in ohms: the shunt in parallel with the input's 20330
    ExactRatio a; // slope, units per volt
    ExactRatio b; // value at 0 V
    ExactRatio c; // value at 10 V
    std::int64_t reading0V = 0;
    std::int64_t reading10V = 0;
    bool violation0V = false; // outside -999..1000, the range the analog input table accepts
    bool violation10V = false;
};

inline constexpr std::int32_t kShuntTenthsMin = 4000, kShuntTenthsMax = 5999;
inline constexpr std::int32_t kLoopValueMin = -999, kLoopValueMax = 1999;
inline constexpr std::int64_t kReadingMin = -999, kReadingMax = 1000;

// shuntTenths in tenths of an ohm (5000 for 500.0 ohms); y4 and y20 the values wanted at 4 mA and
// 20 mA. nullopt outside the calculator's ranges.
std::optional<CurrentLoopResult> currentLoopConversion(std::int32_t shuntTenths, std::int32_t y4,
                                                       std::int32_t y20);

} // namespace ladder
