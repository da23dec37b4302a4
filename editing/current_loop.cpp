#include "editing/current_loop.h"

#include <cstdlib>

namespace ladder {
namespace {

constexpr std::int64_t kInputOhms = 20330;

// num / den rounded half away from zero; den > 0.
std::int64_t roundHalfAway(std::int64_t num, std::int64_t den) {
    const std::int64_t q = (2 * std::llabs(num) + den) / (2 * den);
    return num < 0 ? -q : q;
}

} // namespace

std::int64_t ExactRatio::rounded() const {
    return roundHalfAway(num, den);
}

std::string ExactRatio::text(int places) const {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    const std::int64_t scaled = roundHalfAway(num * scale, den);
    const std::int64_t whole = std::llabs(scaled) / scale;
    std::string t = (scaled < 0 ? "-" : "") + std::to_string(whole);
    if (places > 0) {
        std::string fraction = std::to_string(std::llabs(scaled) % scale);
        fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
        t += "." + fraction;
    }
    return t;
}

std::optional<CurrentLoopResult> currentLoopConversion(std::int32_t shuntTenths, std::int32_t y4,
                                                       std::int32_t y20) {
    if (shuntTenths < kShuntTenthsMin || shuntTenths > kShuntTenthsMax || y4 < kLoopValueMin ||
        y4 > kLoopValueMax || y20 < kLoopValueMin || y20 > kLoopValueMax) {
        return std::nullopt;
    }
    // With S the shunt in tenths: R = 20330 S / (203300 + S). The voltages at 4 and 20 mA are
    // 0.004 R and 0.02 R, so a = (Y20 - Y4) / (0.016 R), b = Y4 - 0.004 R a = (5 Y4 - Y20) / 4 (R
    // drops out) and c = b + 10 a. Kept as exact fractions; the magnitudes stay below 2^42.
    const std::int64_t S = shuntTenths;
    const std::int64_t Y4 = y4, Y20 = y20;
    const std::int64_t sum = 10 * kInputOhms + S;
    CurrentLoopResult r;
    r.R = {kInputOhms * S, sum};
    r.a = {(Y20 - Y4) * 1000 * sum, 16 * kInputOhms * S};
    r.b = {5 * Y4 - Y20, 4};
    // c = (5 Y4 - Y20) / 4 + 625 (Y20 - Y4) sum / (20330 S), over the common denominator.
    r.c = {(5 * Y4 - Y20) * kInputOhms * S + 2500 * (Y20 - Y4) * sum, 4 * kInputOhms * S};
    r.reading0V = r.b.rounded();
    r.reading10V = r.c.rounded();
    r.violation0V = r.reading0V < kReadingMin || r.reading0V > kReadingMax;
    r.violation10V = r.reading10V < kReadingMin || r.reading10V > kReadingMax;
    return r;
}

} // namespace ladder
