#pragma once
// The rules every parameter editor applies to a typed entry: how a masked field reads, the range
// and "set to" messages, and the value-with-limits rule shared by presets and their Min/Max.

#include "model/bitext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ladder::entry {

// The value of a masked field: blanks count as 0, an empty field as "0", the separators "." and
// ":" are not part of the value; a sign may lead. nullopt for anything else (a lone sign, a
// letter, more digits than any field holds).
std::optional<std::int64_t> maskedValue(std::string_view input);

// Min:Sec and Hr:Min entries are two two-digit fields: nullopt when the last two digits are 60 or
// more ("Wrong time value..."), else the total of seconds or minutes. Other units pass through.
std::optional<std::int64_t> timeEntryToTotal(std::int32_t unit, std::int64_t v);

// "Valid range: FROM ... TO. Enter a new value..." / "Tanımlı aralık: FROM ... TO. Yeni bir değer girin..."
BiText rangeMessage(std::string_view enFrom, std::string_view enTo, std::string_view trFrom,
                    std::string_view trTo);
// The same with two numbers joined by "..." ("Valid range: -9999...9999. Enter a new value...").
BiText numberRangeMessage(std::int64_t from, std::int64_t to);
// "LOW value, you have entered, is GREATER than WHAT. WHAT value will be set to LOW value."
BiText minAdjustment(std::string_view what, std::string_view whatTr, std::string_view low,
                     std::string_view lowTr);
// "HIGH value, you have entered, is LESS than WHAT. WHAT value will be set to HIGH value."
BiText maxAdjustment(std::string_view what, std::string_view whatTr, std::string_view high,
                     std::string_view highTr);

const BiText& wrongTimeValue(); // "Wrong time value..." / "Hatalı giriş..."
const BiText& notInCodePage();  // a typed text with characters the project cannot store

// A value with its limits: the value must lie within [Min, Max], Min within [floor, Max], Max
// within [Min, ceiling]; a new limit pulls the value along.
enum class LimitField { Value, Min, Max };

struct LimitWords {
    std::string_view low, lowTr;   // how the messages name the minimum ("tA.Min", "Min.SET")
    std::string_view high, highTr; // and the maximum ("tA.Max" / "tA.Mak", "Max.SET" / "Maks.SET")
    std::string floorText;         // how they write the floor ("0", "-999")
    std::string ceilingText;       // and the ceiling ("65535", "999.9")
    BiText minAdjusted;            // shown when a new minimum pulls the value up
    BiText maxAdjusted;            // shown when a new maximum pulls the value down
};

struct LimitOutcome {
    enum Kind { Stored, Adjusted, Refused } kind;
    BiText message;
};

// What an entry outside its field's range is told ("Valid range: Min.SET ... 65535. ...").
BiText limitRangeMessage(LimitField field, const LimitWords& words);

// Commits v into one of the three fields; nothing changes when refused.
LimitOutcome commitLimited(LimitField field, std::int64_t v, std::int32_t& value, std::int32_t& minSet,
                           std::int32_t& maxSet, std::int64_t floor, std::int64_t ceiling,
                           const LimitWords& words);

} // namespace ladder::entry
