#pragma once
// Units, value formats and the cell texts of the parameter tables, shared by the table editors,
// the LCD previews, the simulator and printing. Every function is total over stored values:
// an unknown code gives "?" (or a plain number for values of an unknown unit).

#include "model/bitext.h"
#include "model/project.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ladder {

// --- Timer units (TimeUnit codes 0..8) ---

namespace time_unit {
inline constexpr std::int32_t Hundredths = 0, Tenths = 1, MinSec = 2, HrMin = 3, Hours = 4, FstCnt1 = 5,
                              FstCnt2 = 6, TmrTick1 = 7, TmrTick2 = 8;
}

bool isKnownUnit(std::int32_t unit);
// Largest value of a unit: 9999, 9999, 5999, 5999, 9999, then 65535 for the pulse units.
std::optional<std::int32_t> UnitMaximum(std::int32_t unit);
BiText unitName(std::int32_t unit);
// The edit mask of a unit ("!99.99;0;0"); empty for an unknown unit.
std::string unitEditMask(std::int32_t unit);

// Min:Sec and Hr:Min values are stored as a total and shown as two two-digit fields.
std::int64_t totalToTwoFields(std::int64_t total);
std::int64_t twoFieldsToTotal(std::int64_t entry);

// Text of a timer value by unit alone (state machine timers, LCD): 12.34, 123.4, 12:34, 1234, 00015.
// An unknown unit gives the plain decimal number.
std::string TimerValueText(std::int32_t unit, std::int64_t value);
// Text of a timer's tA or tB; tB of a mode without tB shows dashes (----, ---.-, -----).
std::string TimerValueText(const TimerRecord& timer, std::int64_t value, bool isTB);
bool timerModeUsesTB(std::int32_t mode);
BiText timerModeName(std::int32_t mode);

// --- Discrete tables ---

// A filter time in hundredths: 7 -> "0.07", 250 -> "2.50".
std::string filterTimeText(std::int64_t hundredths);
BiText yesNoText(std::int64_t flag);  // "No"/"Yes", "Yok"/"Var"
BiText offOnText(std::int64_t value); // "OFF"/"ON"

// --- Counters ---

BiText counterDirectionName(std::int32_t direction);
std::string comparatorOperatorText(std::int32_t op); // counters: 0..5
std::string counterParamKindText(std::int32_t kind); // "Cnt", "CntPrst", "CntCmpPrst"

// --- Analog ---

std::string lcdFormatGridText(std::int32_t format); // "#", "# . #", "# . ##"
std::string lcdFormatListText(std::int32_t format); // " ####", "###.#", "##.##"
std::string analogSamplesText(std::int32_t code);   // "1", "2", "4", "8", "16"
std::string analogOperatorText(std::int32_t op);    // 0..7, with "(+) Hys" and "(-) Hys"
std::string analogParamKindText(std::int32_t kind); // "PTC", "AnIn", "AnCmpPrst"
// A value in an LCD format: 1234 -> "1234", "123.4", "12.34"; an unknown format as an integer.
std::string lcdValueText(std::int64_t value, std::int32_t format);

// --- State machines ---

std::string conditionSourceText(std::int32_t source); // "---", "Tmr", "In1".."In16"
BiText conditionStatusText(std::int32_t source, std::int32_t status);
BiText conditionNextText(std::int32_t source, std::int32_t next);
std::string outputValueText(std::int32_t value); // "OFF", "ON", "PLS"
std::string stateLineHeader(int line);           // "1 (Rst)", "2 (Jmp)", "3"

// --- LCD menus and screens ---

// The kinds a menu line's parameter (0..11) and a sub screen's parameter (0..20) can name, and the
// backlight choices of a sub screen (0..3).
inline constexpr int kMenuParamKinds = 12;
inline constexpr int kScreenParamKinds = 21;
inline constexpr int kSubScreenBacklights = 4;
BiText menuParamKindName(std::int32_t kind);
BiText screenParamKindName(std::int32_t kind);
BiText backlightName(std::int32_t backlight);         // sub screens
BiText ioScreenBacklightName(std::int32_t backlight); // the I/O states screen

enum class ParamTable { Menu, Screen };
// The placeholder that stands for a parameter in an LCD preview; a kind that depends on an
// element's unit or format reads that element's current field. Unknown kinds or numbers give "?".
std::string ParameterPlaceholder(const Project& p, ParamTable table, std::int32_t kind, std::int32_t number);

// --- RTC alarms and MODBUS ---

std::string weeklyTimeText(std::int64_t minutes);  // 450 -> "07:30"
std::string yearlyDayText(std::int32_t day);       // "---" or "1".."31"
std::string yearlyMonthText(std::int32_t month);   // "---" or "1".."12"
std::string yearlyYearText(std::int32_t yearCode); // "---" or "9".."99"
std::string modbusBaudRateText(std::int32_t code);
std::string modbusStopBitParityText(std::int32_t code);

// --- Project settings ---

BiText daylightSavingName(std::int32_t selection);
BiText timeZoneName(std::int32_t selection);

} // namespace ladder
