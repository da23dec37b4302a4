/*
 * Turns stored codes and values into the texts that grids, lists and LCD previews show. Most
 * functions index a fixed table through lookup, which checks bounds, so any unknown code prints
 * "?" (or an empty mask). The rest format numbers: timer values get their unit's separator,
 * Min:Sec and Hr:Min totals are split into two fields, and LCD values become fixed-point.
 * ParameterPlaceholder builds the digit layout of a menu or screen parameter from the unit or
 * format of the project record it names.
 */
#include "model/cell_texts.h"

#include <array>
#include <cstdlib>

namespace ladder {
namespace {

// Gives null for a negative code or a code of N or more, so no caller indexes past a table.
template <typename T, std::size_t N> const T* lookup(const std::array<T, N>& table, std::int64_t code) {
    return code >= 0 && code < static_cast<std::int64_t>(N) ? &table[static_cast<std::size_t>(code)]
                                                            : nullptr;
}

std::string lookupText(const auto& table, std::int64_t code) {
    const auto* entry = lookup(table, code);
    return entry ? std::string(*entry) : std::string("?");
}

BiText lookupBiText(const auto& table, std::int64_t code) {
    const auto* entry = lookup(table, code);
    return entry ? BiText{std::string(entry->first), std::string(entry->second)} : BiText::same("?");
}

using Pair = std::pair<std::string_view, std::string_view>;

// The width counts digits only, and the sign goes in front after padding: -5 with width 4 gives
// "-0005". Longer numbers are not cut, so 12345 with width 4 stays "12345".
std::string zeroPadded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// The four unit tables are all indexed by unit code 0..8 in the same order. As a worked case, the
// 5999 of Min:Sec becomes 9959 through totalToTwoFields and shows as "99:59".
constexpr std::array<std::int32_t, 9> kUnitMaximum = {9999,  9999,  5999,  5999, 9999,
                                                      65535, 65535, 65535, 65535};
constexpr std::array<Pair, 9> kUnitNames = {{{"1/100 sec.", "1/100 san."},
                                             {"1/10 sec.", "1/10 san."},
                                             {"Min:Sec", "Dak:San"},
                                             {"Hr:Min", "Sa:Dak"},
                                             {"Hr", "Saat"},
                                             {"FstCnt1", "FstCnt1"},
                                             {"FstCnt2", "FstCnt2"},
                                             {"TmrTick1", "TmrTick1"},
                                             {"TmrTick2", "TmrTick2"}}};
constexpr std::array<std::string_view, 9> kUnitMasks = {"!99.99;0;0", "!999.9;0;0", "!99:99;0;0",
                                                        "!99:99;0;0", "!9999;0;0",  "!99999;0;0",
                                                        "!99999;0;0", "!99999;0;0", "!99999;0;0"};
constexpr std::array<std::string_view, 9> kUnitPlaceholders = {"##.##", "###.#", "##:##", "##:##", "#####",
                                                               "#####", "#####", "#####", "#####"};

// The index is the mode code, 0..11 for A..L.
constexpr std::array<Pair, 12> kTimerModes = {{
    {"A:ON delay", "A:ON ile gecikme"},
    {"B:Pulsed delay, OFF with RESET", "B:ON tetik ile gecikme, RESET ile sıfırla"},
    {"C:Retriggerable one shot", "C:Tekrar tetiklenebilir tek darbe"},
    {"D:Non-retriggerable one shot", "D:Tekrar tetiklenemez tek darbe"},
    {"E:Delay after Power ON", "E:Enerji ile gecikme"},
    {"F:OFF delay", "F:OFF ile gecikme"},
    {"G:One shot after OFF", "G:OFF ile tek darbe"},
    {"H:One shot after ON and OFF", "H:ON ve OFF ile darbe"},
    {"I:Flashing with START", "I:START ON ile flaşör"},
    {"J:Flashing with START/RESET", "J:Flaşör; START ile başla, RESET ile dur"},
    {"K:Delayed one shot after OFF", "K:OFF ile gecikmeli darbe"},
    {"L:Independent ON delay, OFF delay", "L:Bağımsız ON ve OFF ile gecikme"},
}};

// Puts the unit's separator into a four-character text (digits or dashes).
std::string withSeparator(const std::string& fourChars, std::int32_t unit) {
    // The separator goes in before position `at`: "1234" split at 2 gives "12.34", and at 3 it
    // gives "123.4".
    const auto split = [&](std::size_t at, char separator) {
        return fourChars.substr(0, at) + separator + fourChars.substr(at);
    };
    switch (unit) {
    case time_unit::Hundredths:
        return split(2, '.');
    case time_unit::Tenths:
        return split(3, '.');
    case time_unit::MinSec:
    case time_unit::HrMin:
        return split(2, ':');
    // Hours and the counter units have no separator.
    default:
        return fourChars;
    }
}

} // namespace

// --- Timer units ---

bool isKnownUnit(std::int32_t unit) {
    // The nine known codes match the nine entries of each unit table.
    return unit >= 0 && unit <= 8;
}

// An unknown unit gives nullopt rather than a maximum of 0.
std::optional<std::int32_t> UnitMaximum(std::int32_t unit) {
    const auto* m = lookup(kUnitMaximum, unit);
    return m ? std::optional<std::int32_t>(*m) : std::nullopt;
}

BiText unitName(std::int32_t unit) {
    return lookupBiText(kUnitNames, unit);
}

std::string unitEditMask(std::int32_t unit) {
    const auto* m = lookup(kUnitMasks, unit);
    return m ? std::string(*m) : std::string();
}

// A total becomes minutes and seconds as two decimal fields: 125 gives 2 * 100 + 5 = 205, shown as
// "02:05".
std::int64_t totalToTwoFields(std::int64_t total) {
    return (total / 60) * 100 + total % 60;
}
// This is the inverse for an entered value: 205 gives 2 * 60 + 5 = 125.
std::int64_t twoFieldsToTotal(std::int64_t entry) {
    return (entry / 100) * 60 + entry % 100;
}

std::string TimerValueText(std::int32_t unit, std::int64_t value) {
    if (!isKnownUnit(unit)) {
        return std::to_string(value);
    }
    // Min:Sec and Hr:Min are converted before padding, so 125 shows as "02:05" and not as "01:25".
    if (unit == time_unit::MinSec || unit == time_unit::HrMin) {
        value = totalToTwoFields(value);
    }
    // Counter and tick units have no separator and pad to five digits: 42 gives "00042".
    if (unit >= time_unit::FstCnt1) {
        return zeroPadded(value, 5);
    }
    if (value < 0) {
        // Only a damaged file holds a negative time: show it plainly rather than mis-place a separator.
        return std::to_string(value);
    }
    // For Hundredths, 1234 gives "12.34" and 7 gives "00.07".
    return withSeparator(zeroPadded(value, 4), unit);
}

// Only modes I..L (8..11) have a tB.
bool timerModeUsesTB(std::int32_t mode) {
    return mode >= 8 && mode <= 11;
}

std::string TimerValueText(const TimerRecord& timer, std::int64_t value, bool isTB) {
    // The tB of a mode without one shows dashes in the unit's layout, for example "---.-" for
    // Tenths. An unknown unit falls through to the plain number.
    if (isTB && !timerModeUsesTB(timer.Mode) && isKnownUnit(timer.Unit)) {
        return timer.Unit >= time_unit::FstCnt1 ? "-----" : withSeparator("----", timer.Unit);
    }
    return TimerValueText(timer.Unit, value);
}

BiText timerModeName(std::int32_t mode) {
    return lookupBiText(kTimerModes, mode);
}

// --- Discrete tables ---

std::string filterTimeText(std::int64_t hundredths) {
    // Hundredths of a second become seconds with two decimals: 250 gives "2.50" and 5 gives
    // "0.05".
    if (hundredths < 0) {
        return std::to_string(hundredths);
    }
    return std::to_string(hundredths / 100) + "." + zeroPadded(hundredths % 100, 2);
}

BiText yesNoText(std::int64_t flag) {
    if (flag == 0) {
        return {"No", "Yok"};
    }
    // Any flag other than 0 or 1 shows "?".
    return flag == 1 ? BiText{"Yes", "Var"} : BiText::same("?");
}

BiText offOnText(std::int64_t value) {
    if (value == 0) {
        return BiText::same("OFF");
    }
    return value == 1 ? BiText::same("ON") : BiText::same("?");
}

// --- Counters ---

BiText counterDirectionName(std::int32_t direction) {
    static constexpr std::array<Pair, 2> kNames = {{{"Up", "İleri"}, {"Down", "Geri"}}};
    return lookupBiText(kNames, direction);
}

std::string comparatorOperatorText(std::int32_t op) {
    // Code 3 shows both spellings of "not equal".
    static constexpr std::array<std::string_view, 6> kOps = {">", ">=", "=", "<>, !=", "<", "<="};
    return lookupText(kOps, op);
}

std::string counterParamKindText(std::int32_t kind) {
    static constexpr std::array<std::string_view, 3> kKinds = {"Cnt", "CntPrst", "CntCmpPrst"};
    return lookupText(kKinds, kind);
}

// --- Analog ---

std::string lcdFormatGridText(std::int32_t format) {
    static constexpr std::array<std::string_view, 3> kTexts = {"#", "# . #", "# . ##"};
    return lookupText(kTexts, format);
}

std::string lcdFormatListText(std::int32_t format) {
    static constexpr std::array<std::string_view, 3> kTexts = {" ####", "###.#", "##.##"};
    return lookupText(kTexts, format);
}

std::string analogSamplesText(std::int32_t code) {
    static constexpr std::array<std::string_view, 5> kTexts = {"1", "2", "4", "8", "16"};
    return lookupText(kTexts, code);
}

std::string analogOperatorText(std::int32_t op) {
    // The analog operators are the counter list plus codes 6 and 7 for the two hysteresis modes.
    static constexpr std::array<std::string_view, 8> kOps = {
        ">", ">=", "=", "<>, !=", "<", "<=", "(+) Hys", "(-) Hys"};
    return lookupText(kOps, op);
}

std::string analogParamKindText(std::int32_t kind) {
    static constexpr std::array<std::string_view, 3> kKinds = {"PTC", "AnIn", "AnCmpPrst"};
    return lookupText(kKinds, kind);
}

std::string lcdValueText(std::int64_t value, std::int32_t format) {
    // Format 1 means one decimal and format 2 two decimals. Any other format prints the raw value.
    if (format != 1 && format != 2) {
        return std::to_string(value);
    }
    const std::int64_t scale = format == 1 ? 10 : 100;
    // The digits are built from the magnitude so the sign stays when the whole part is 0: -5 in
    // format 2 gives "-0.05", not "0.-5".
    const std::int64_t magnitude = value < 0 ? -value : value;
    std::string s =
        std::to_string(magnitude / scale) + "." + zeroPadded(magnitude % scale, format == 1 ? 1 : 2);
    return value < 0 ? "-" + s : s;
}

// --- State machines ---

std::string conditionSourceText(std::int32_t source) {
    // Source 0 is none, 1 is the timer, and 2..17 are inputs In1..In16.
    if (source == 0) {
        return "---";
    }
    if (source == 1) {
        return "Tmr";
    }
    if (source >= 2 && source <= 17) {
        return "In" + std::to_string(source - 1);
    }
    return "?";
}

BiText conditionStatusText(std::int32_t source, std::int32_t status) {
    // A status applies only to input sources, so none and the timer show dashes.
    if (source < 2 || source > 17) {
        return BiText::same("---");
    }
    static constexpr std::array<Pair, 4> kStatus = {
        {{"ON", "ON"}, {"OFF", "OFF"}, {"Ris.Edge", "Yük.Ken."}, {"Fal.Edge", "Düş.Ken."}}};
    return lookupBiText(kStatus, status);
}

BiText conditionNextText(std::int32_t source, std::int32_t next) {
    if (source == 0) {
        return BiText::same("---");
    }
    // Any next-state number is printed as it is, without a range check.
    const std::string n = std::to_string(next);
    return {n + ". State", n + ". Durum"};
}

std::string outputValueText(std::int32_t value) {
    static constexpr std::array<std::string_view, 3> kTexts = {"OFF", "ON", "PLS"};
    return lookupText(kTexts, value);
}

std::string stateLineHeader(int line) {
    std::string s = std::to_string(line);
    if (line == 1) {
        s += " (Rst)";
    } else if (line == 2) {
        s += " (Jmp)";
    }
    return s;
}

// --- LCD menus and screens ---

BiText menuParamKindName(std::int32_t kind) {
    // The codes follow this order, the same one ParameterPlaceholder's Menu switch uses: 0 and 1
    // timer, 2 and 3 counters, 4 and 5 state machines, 6 and 7 analog comparator, 8 CfgFlg, 9 PTC,
    // 10 AnIn, 11 password.
    static constexpr std::array<Pair, kMenuParamKinds> kNames = {{
        {"Tmr; tA", "Tmr; tA"},
        {"Tmr; tB", "Tmr; tB"},
        {"Cnt; Preset", "Cnt; Preset"},
        {"CntCmp; Preset", "CntCmp; Preset"},
        {"SmA; t.Set", "SmA; t.Set"},
        {"SmB; t.Set", "SmB; t.Set"},
        {"AnCmp; Preset", "AnCmp; Preset"},
        {"AnCmp; Hysteresis", "AnCmp; Histeresiz"},
        {"CfgFlg", "CfgFlg"},
        {"PTC Offset", "PTC Offset"},
        {"AnIn Offset", "AnIn Offset"},
        {"Special Password", "Özel Şifre"},
    }};
    return lookupBiText(kNames, kind);
}

BiText screenParamKindName(std::int32_t kind) {
    // Code 0 is the empty slot, for which ParameterPlaceholder returns an empty string.
    static constexpr std::array<Pair, kScreenParamKinds> kNames = {{
        {"------", "------"},
        {"Tmr; Timer", "Tmr; Timer"},
        {"Tmr; tA", "Tmr; tA"},
        {"Tmr; tB", "Tmr; tB"},
        {"Tmr; tA-Timer", "Tmr; tA-Timer"},
        {"Tmr; tB-Timer", "Tmr; tB-Timer"},
        {"Cnt; Counter ", "Cnt; Sayıcı "},
        {"Cnt; Preset", "Cnt; Preset"},
        {"Cnt; Pst-Counter", "Cnt; Pst-Sayıcı"},
        {"CntCmp; Preset", "CntCmp; Preset"},
        {"SmA; Timer", "SmA; Timer"},
        {"SmA; t.Set", "SmA; t.Set"},
        {"SmA; t.Set-Timer", "SmA; t.Set-Timer"},
        {"SmB; Timer", "SmB; Timer"},
        {"SmB; t.Set", "SmB; t.Set"},
        {"SmB; t.Set-Timer", "SmB; t.Set-Timer"},
        {"PTC; Reading", "PTC; Sıcaklık"},
        {"AnIn; Reading", "AnIn; Giriş"},
        {"AnCmp; Preset", "AnCmp; Preset"},
        {"Time; HR:MM:SC", "Saat; SA:DA:SN"},
        {"Date; DD/MM/YYYY", "Tarih; GG/AA/YYYY"},
    }};
    return lookupBiText(kNames, kind);
}

BiText backlightName(std::int32_t backlight) {
    static constexpr std::array<Pair, kSubScreenBacklights> kNames = {
        {{"OFF", "Kapalı"}, {"ON", "Açık"}, {"Flashing", "Flaşör"}, {"Aux48", "Aux48"}}};
    return lookupBiText(kNames, backlight);
}

BiText ioScreenBacklightName(std::int32_t backlight) {
    // This list has no Flashing entry, so code 2 means Aux48 here but Flashing in backlightName.
    static constexpr std::array<Pair, 3> kNames = {{{"OFF", "Kapalı"}, {"ON", "Açık"}, {"Aux48", "Aux48"}}};
    return lookupBiText(kNames, backlight);
}

namespace {

std::string unitPlaceholder(std::int32_t unit) {
    const auto* p = lookup(kUnitPlaceholders, unit);
    return p ? std::string(*p) : "?";
}

std::string formatPlaceholder(std::int32_t format, const std::array<std::string_view, 3>& byFormat) {
    const auto* p = lookup(byFormat, format);
    return p ? std::string(*p) : "?";
}

// Both are indexed by LCD format 0..2. A hysteresis has one digit fewer than a value of the same
// format.
constexpr std::array<std::string_view, 3> kValueByFormat = {"#####", "###.#", "##.##"};
constexpr std::array<std::string_view, 3> kHysteresisByFormat = {"####", "##.#", "#.##"};

std::string timerPlaceholder(const Project& p, std::int32_t number) {
    // The layout follows the unit of the named timer. A timer number that recordAt can't find
    // gives "?".
    const TimerRecord* t = recordAt(p.TimerTable, number);
    return t ? unitPlaceholder(t->Unit) : "?";
}

std::string stateLinePlaceholder(const Project& p, int machine, std::int32_t line) {
    // Machine 0 is A and 1 is B. The state line's own unit sets the layout.
    const StateLine* s = recordAt(p.StateMachineTable.Lines[static_cast<std::size_t>(machine)], line);
    return s ? unitPlaceholder(s->Unit) : "?";
}

std::string fixedPlaceholder(std::int32_t number, int max, std::string_view text) {
    // Parameters without a record to consult only have their number checked against 1..max.
    return number >= 1 && number <= max ? std::string(text) : "?";
}

} // namespace

// Kind codes follow menuParamKindName for ParamTable::Menu and screenParamKindName for any other
// table.
std::string ParameterPlaceholder(const Project& p, ParamTable table, std::int32_t kind, std::int32_t number) {
    if (table == ParamTable::Menu) {
        switch (kind) {
        case 0:
        case 1:
            return timerPlaceholder(p, number);
        case 2:
        case 3:
            return fixedPlaceholder(number, 32, "#####");
        case 4:
            return stateLinePlaceholder(p, 0, number);
        case 5:
            return stateLinePlaceholder(p, 1, number);
        case 6: {
            const auto* c = recordAt(p.AnalogComparatorTable, number);
            return c ? formatPlaceholder(c->PresetLcdFormat, kValueByFormat) : "?";
        }
        case 7: {
            const auto* c = recordAt(p.AnalogComparatorTable, number);
            return c ? formatPlaceholder(c->HysteresisLcdFormat, kHysteresisByFormat) : "?";
        }
        case 8:
            return fixedPlaceholder(number, 4, "###");
        case 9:
            return fixedPlaceholder(number, 2, "#####");
        case 10: {
            const auto* a = recordAt(p.AnalogInputTable, number);
            return a ? formatPlaceholder(a->LcdFormat, kValueByFormat) : "?";
        }
        case 11:
            return fixedPlaceholder(number, 4, "####");
        default:
            return "?";
        }
    }
    switch (kind) {
    case 0:
        return {};
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return timerPlaceholder(p, number);
    case 6:
    case 7:
    case 8:
    case 9:
        return fixedPlaceholder(number, 32, "#####");
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        // The state machine kinds get a fixed five-digit layout and do not check the number.
        return "#####";
    case 16:
        // The limits are 2 PTC inputs, 4 analog inputs and 16 analog comparators.
        return fixedPlaceholder(number, 2, "###°C");
    case 17:
        return fixedPlaceholder(number, 4, "#####");
    case 18:
        return fixedPlaceholder(number, 16, "#####");
    case 19:
        return "##:##:##";
    case 20:
        return "##/##/####";
    default:
        return "?";
    }
}

// --- RTC alarms and MODBUS ---

std::string weeklyTimeText(std::int64_t minutes) {
    if (minutes < 0) {
        return std::to_string(minutes);
    }
    // Minutes become hours and minutes: 605 gives 1005, shown as "10:05". Totals of 6000 or more
    // give longer texts, such as "100:00", because the last two digits are always the minutes.
    const std::string s = zeroPadded(totalToTwoFields(minutes), 4);
    return s.substr(0, s.size() - 2) + ":" + s.substr(s.size() - 2);
}

std::string yearlyDayText(std::int32_t day) {
    // 0 means not set, for the day, the month and the year alike.
    if (day == 0) {
        return "---";
    }
    return day >= 1 && day <= 31 ? std::to_string(day) : "?";
}

std::string yearlyMonthText(std::int32_t month) {
    if (month == 0) {
        return "---";
    }
    return month >= 1 && month <= 12 ? std::to_string(month) : "?";
}

std::string yearlyYearText(std::int32_t yearCode) {
    if (yearCode == 0) {
        return "---";
    }
    // Codes 1..91 are shown as the code plus 8, so 1 gives "9" and 91 gives "99".
    return yearCode >= 1 && yearCode <= 91 ? std::to_string(yearCode + 8) : "?";
}

std::string modbusBaudRateText(std::int32_t code) {
    // Codes 0..2 are the three rates in rising order.
    static constexpr std::array<std::string_view, 3> kRates = {"9600", "19200", "38400"};
    return lookupText(kRates, code);
}

std::string modbusStopBitParityText(std::int32_t code) {
    static constexpr std::array<std::string_view, 4> kTexts = {
        "1 Stop Bit, Even Parity", "1 Stop Bit, Odd Parity", "1 Stop Bit, No Parity",
        "2 Stop Bits, No Parity"};
    return lookupText(kTexts, code);
}

// --- Project settings ---

BiText daylightSavingName(std::int32_t selection) {
    static constexpr std::array<Pair, 2> kNames = {
        {{"Manual", "Yok"}, {"Automatic (European)", "Otomatik Ayar (Avrupa uyumlu)"}}};
    return lookupBiText(kNames, selection);
}

BiText timeZoneName(std::int32_t selection) {
    // The code is the GMT offset in hours, 0..4.
    static constexpr std::array<Pair, 5> kNames = {{{"GMT +0; London", "GMT +0; Londra"},
                                                    {"GMT +1; Paris", "GMT +1; Paris"},
                                                    {"GMT +2; Istanbul", "GMT +2; İstanbul"},
                                                    {"GMT +3; Baghdad", "GMT +3; Bağdat"},
                                                    {"GMT +4; Baku", "GMT +4; Bakü"}}};
    return lookupBiText(kNames, selection);
}

} // namespace ladder
