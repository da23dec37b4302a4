#include "checks/analog_formats.h"

#include <algorithm>

namespace ladder {
namespace {

constexpr std::int32_t kSourcePTC = 0, kSourceAnIn = 1, kSourcePreset = 2;
constexpr std::int32_t kOperatorPlusHys = 6, kOperatorMinusHys = 7;
constexpr std::int32_t kPtcInputs = 2;

} // namespace

bool AnCmpFormatMarks::any() const {
    return std::any_of(marked.begin(), marked.end(), [](bool m) { return m; });
}

bool AnCmpFormatMarks::isMarked(std::int64_t comparator) const {
    return comparator >= 1 && comparator <= kAnalogComparators &&
           marked[static_cast<std::size_t>(comparator - 1)];
}

std::optional<std::int32_t> analogSourceLcdFormat(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kSourcePTC:
        // Temperatures are whole degrees.
        return number >= 1 && number <= kPtcInputs ? std::optional<std::int32_t>(0) : std::nullopt;
    case kSourceAnIn:
        if (const AnalogInputRecord* input = recordAt(p.AnalogInputTable, number)) {
            return input->LcdFormat;
        }
        return std::nullopt;
    case kSourcePreset:
        if (const AnalogComparatorRecord* preset = recordAt(p.AnalogComparatorTable, number)) {
            return preset->PresetLcdFormat;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

AnCmpFormatMarks CheckAnCmpLCDFormats(const Project& p) {
    AnCmpFormatMarks marks;
    for (std::size_t i = 0; i < p.AnalogComparatorTable.size(); ++i) {
        const AnalogComparatorRecord& cmp = p.AnalogComparatorTable[i];
        const auto a = analogSourceLcdFormat(p, cmp.ParamAKind, cmp.ParamANo);
        const auto b = analogSourceLcdFormat(p, cmp.ParamBKind, cmp.ParamBNo);
        bool inconsistent = a && b && *a != *b;
        if (cmp.Operator == kOperatorPlusHys || cmp.Operator == kOperatorMinusHys) {
            const AnalogComparatorRecord* hys = recordAt(p.AnalogComparatorTable, cmp.HysteresisNo);
            inconsistent = inconsistent || (a && hys != nullptr && *a != hys->HysteresisLcdFormat);
        }
        marks.marked[i] = inconsistent;
    }
    return marks;
}

} // namespace ladder
