#pragma once
// How a time unit counts in the simulation's 100 ms ticks.

#include <cstdint>

namespace ladder::sim {

// Reload (100 ms ticks per count step) and step of a time unit; pulse units count one per pulse.
struct UnitTiming {
    std::int64_t reload;
    std::int64_t step;
};
inline UnitTiming unitTiming(std::int32_t unit) {
    switch (unit) {
    case 0:
        return {1, 10};
    case 2:
        return {10, 1};
    case 3:
        return {600, 1};
    case 4:
        return {36000, 1};
    default:
        return {1, 1};
    }
}

} // namespace ladder::sim
