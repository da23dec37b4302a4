/*
 * Turns typed entry text into numbers, converts timed entries into totals, and builds the English
 * and Turkish message pairs that the edits report. commitLimited ties these together for a value
 * bounded by its own min and max settings: it checks the typed number, stores it, and returns the
 * outcome along with any message to show.
 */
#include "editing/entry_rules.h"

#include <charconv>
#include <string>

namespace ladder::entry {

// Blanks count as 0 and dots and colons are dropped, so "12:34" reads as 1234 and " 1.0" as 10.
// Empty text gives 0.
std::optional<std::int64_t> maskedValue(std::string_view input) {
    std::string digits;
    for (const char c : input) {
        if (c == ' ') {
            digits += '0';
        } else if (c != '.' && c != ':') {
            digits += c;
        }
    }
    if (digits.empty()) {
        return 0;
    }
    // A leading sign is skipped before parsing and applied afterwards, because from_chars does not
    // take a leading '+'.
    const std::size_t start = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    // A bare sign, or more than 12 digits, is refused.
    if (start == digits.size() || digits.size() - start > 12) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data() + start, digits.data() + digits.size(), value);
    // Any character left unparsed, such as a letter, refuses the whole text.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return digits[0] == '-' ? -value : value;
}

// For units 2 and 3 the last two digits are a lower part worth at most 59 and the rest counts
// sixties. For example, 1234 gives 12*60+34 = 754, while 1260 is refused. Other units pass the
// value through unchanged.
std::optional<std::int64_t> timeEntryToTotal(std::int32_t unit, std::int64_t v) {
    if (unit != 2 && unit != 3) {
        return v;
    }
    if (v % 100 > 59) {
        return std::nullopt;
    }
    return (v / 100) * 60 + v % 100;
}

BiText rangeMessage(std::string_view enFrom, std::string_view enTo, std::string_view trFrom,
                    std::string_view trTo) {
    return {"Valid range: " + std::string(enFrom) + " ... " + std::string(enTo) + ". Enter a new value...",
            "Tanımlı aralık: " + std::string(trFrom) + " ... " + std::string(trTo) +
                ". Yeni bir değer girin..."};
}

BiText numberRangeMessage(std::int64_t from, std::int64_t to) {
    const std::string range = std::to_string(from) + "..." + std::to_string(to);
    return {"Valid range: " + range + ". Enter a new value...",
            "Tanımlı aralık: " + range + ". Yeni bir değer girin..."};
}

BiText minAdjustment(std::string_view what, std::string_view whatTr, std::string_view low,
                     std::string_view lowTr) {
    const std::string w(what), wt(whatTr), l(low), lt(lowTr);
    return {l + " value, you have entered, is GREATER than " + w + ". " + w + " value will be set to " + l +
                " value.",
            "Girdiğiniz " + lt + " değeri " + wt + " değerinden daha BÜYÜK. " + wt + " değeri " + lt +
                " değerine eşitlenecek."};
}

BiText maxAdjustment(std::string_view what, std::string_view whatTr, std::string_view high,
                     std::string_view highTr) {
    const std::string w(what), wt(whatTr), h(high), ht(highTr);
    return {h + " value, you have entered, is LESS than " + w + ". " + w + " value will be set to " + h +
                " value.",
            "Girdiğiniz " + ht + " değeri " + wt + " değerinden daha KÜÇÜK. " + wt + " değeri " + ht +
                " değerine eşitlenecek."};
}

const BiText& wrongTimeValue() {
    static const BiText text{"Wrong time value...", "Hatalı giriş..."};
    return text;
}

const BiText& notInCodePage() {
    static const BiText text{
        "The text holds characters that cannot be stored. Please use other characters...",
        "Metinde saklanamayan karakterler var. Lütfen başka karakterler kullanın..."};
    return text;
}

// The Min range runs from the floor to the high bound, and the Max range from the low bound to the
// ceiling. The floor and ceiling texts serve both languages.
BiText limitRangeMessage(LimitField field, const LimitWords& w) {
    switch (field) {
    case LimitField::Value:
        return rangeMessage(w.low, w.high, w.lowTr, w.highTr);
    case LimitField::Min:
        return rangeMessage(w.floorText, w.high, w.floorText, w.highTr);
    case LimitField::Max:
        return rangeMessage(w.low, w.ceilingText, w.lowTr, w.ceilingText);
    }
    return {};
}

// Keeps minSet <= value <= maxSet. A refusal leaves all three untouched.
LimitOutcome commitLimited(LimitField field, std::int64_t v, std::int32_t& value, std::int32_t& minSet,
                           std::int32_t& maxSet, std::int64_t floor, std::int64_t ceiling,
                           const LimitWords& w) {
    switch (field) {
    case LimitField::Value:
        if (v < minSet || v > maxSet) {
            return {LimitOutcome::Refused, limitRangeMessage(field, w)};
        }
        value = static_cast<std::int32_t>(v);
        return {LimitOutcome::Stored, {}};
    case LimitField::Min:
        // A new min may lie between the floor and the current max. If the value is below it, the
        // value is pulled up: with value 5 and max 10, entering min 7 stores min 7 and value 7 and
        // reports minAdjusted.
        if (v < floor || v > maxSet) {
            return {LimitOutcome::Refused, limitRangeMessage(field, w)};
        }
        minSet = static_cast<std::int32_t>(v);
        if (value < v) {
            value = static_cast<std::int32_t>(v);
            return {LimitOutcome::Adjusted, w.minAdjusted};
        }
        return {LimitOutcome::Stored, {}};
    case LimitField::Max:
        // A new max may lie between the current min and the ceiling. A value above it is pulled
        // down to it, with maxAdjusted.
        if (v < minSet || v > ceiling) {
            return {LimitOutcome::Refused, limitRangeMessage(field, w)};
        }
        maxSet = static_cast<std::int32_t>(v);
        if (v < value) {
            value = static_cast<std::int32_t>(v);
            return {LimitOutcome::Adjusted, w.maxAdjusted};
        }
        return {LimitOutcome::Stored, {}};
    }
    return {LimitOutcome::Refused, {}};
}

} // namespace ladder::entry
