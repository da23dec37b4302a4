#pragma once
// The edits of the state machine designer, the alarm editors, the MODBUS settings and the special
// password flags, without their windows. Each applies one edit through the document's edit path,
// reports and asks only through the message interface, and answers whether it stored something.
// A refused edit leaves the project byte for byte as it was.

#include "model/document.h"
#include "model/messages.h"

#include <cstdint>
#include <string>

namespace ladder {

// --- State machines (machine 0 is A, 1 is B; lines 1..48) ---

// Inserts a new state at line 3..48: lines from there move down, the last is lost, next-state
// numbers and the menu lines offering a state's t.Set follow. Refused while some used transition
// goes to line 48; asks first (default No).
bool insertState(ProjectDocument& doc, int machine, int line, UserDialogs& ui);
// Deletes the state at line 3..48: the lines below move up and line 48 becomes a new state.
// Refused while some used transition goes to the line; asks first (default No).
bool deleteState(ProjectDocument& doc, int machine, int line, UserDialogs& ui);

enum class StateTimeField { TSet, TMin, TMax };
// A typed time of a state line, in the shape of its unit's mask ("12:34", "001.0").
bool enterStateTime(ProjectDocument& doc, int machine, int line, StateTimeField field,
                    const std::string& text, UserDialogs& ui);
// A new unit starts the line's times afresh; the same unit changes nothing.
bool chooseStateUnit(ProjectDocument& doc, int machine, int line, std::int32_t unit);
// Q1..Q16 of lines 2..48 toggle (any value other than 0 becomes 0); line 1 only explains why not.
bool toggleStateOutput(ProjectDocument& doc, int machine, int line, int output, UserDialogs& ui);
// condition 1 or 2. A new source keeps the status and next line.
bool setStateSource(ProjectDocument& doc, int machine, int line, int condition, std::int32_t source);
// Only while the condition's source is an input.
bool setStateStatus(ProjectDocument& doc, int machine, int line, int condition, std::int32_t status);
// Only while the condition has a source; next 1..48.
bool setStateNext(ProjectDocument& doc, int machine, int line, int condition, std::int32_t next);
bool setStateComment(ProjectDocument& doc, int machine, int line, const std::string& text, UserDialogs& ui);
bool setStateMachineRetentive(ProjectDocument& doc, int machine, std::int32_t value);

// The notes of a machine's coils (Rst, Jmp, Int, En, In1..In16: 1..20) and outputs (Q1..Q16).
enum class NoteList { Coils, Outputs };
bool storeStateMachineLadderComment(ProjectDocument& doc, int machine, NoteList list, int number,
                                    const std::string& text, UserDialogs& ui);
bool storeStateMachineComment(ProjectDocument& doc, int machine, NoteList list, int number,
                              const std::string& text, UserDialogs& ui);
// Clears a set LC flag; sets a clear one only while the ladder comment is not empty.
bool toggleStateMachineLC(ProjectDocument& doc, int machine, NoteList list, int number);

// --- RTC alarms (alarm 1..8, channel 1..4) ---

// A typed time "HHMM" (blanks count as 0); refused with "Wrong time value..." past 23:59.
bool enterWeeklyAlarmTime(ProjectDocument& doc, int alarm, int channel, bool onTime, const std::string& text,
                          UserDialogs& ui);
enum class WeeklyFlag { LcdProg, On, Off };
bool toggleWeeklyFlag(ProjectDocument& doc, int alarm, int channel, WeeklyFlag flag);
// Day 1 (Monday) .. 7 (Sunday): only while the channel switches ON or OFF at all.
bool toggleWeeklyDay(ProjectDocument& doc, int alarm, int channel, int day);
bool setWeeklyComment(ProjectDocument& doc, int alarm, int channel, const std::string& text, UserDialogs& ui);

enum class YearlyField { OnDay, OnMonth, OnYear, OffDay, OffMonth, OffYear };
// The code of a list position: days 0..31, months 0..12, year codes 0..91 (0 is "---").
bool setYearlyCode(ProjectDocument& doc, int alarm, YearlyField field, std::int32_t code);
bool toggleYearlyLcdProg(ProjectDocument& doc, int alarm);
bool setYearlyComment(ProjectDocument& doc, int alarm, const std::string& text, UserDialogs& ui);

// The ladder comment of contact RTCWA a / RTCYA a, kept in channel 1 of the alarm.
enum class AlarmTable { Weekly, Yearly };
bool storeAlarmLadderComment(ProjectDocument& doc, AlarmTable table, int alarm, const std::string& text,
                             UserDialogs& ui);
bool setAlarmShowLadderComment(ProjectDocument& doc, AlarmTable table, int alarm, std::int32_t shown);

// --- MODBUS and special passwords ---

// "007", "010", "250": a number with leading zeros to three digits.
std::string ThreeDigitText(std::int64_t v);
// Each returns the text its entry shows afterwards: as typed when stored, the stored value when not.
std::string enterSlaveAddress(ProjectDocument& doc, const std::string& text, UserDialogs& ui);
std::string enterResponseDelay(ProjectDocument& doc, const std::string& text, UserDialogs& ui);

// A typed password: blanks count as 0, short texts get leading zeros to four characters, letters
// become capitals (ASCII only). invalidCharacters counts those outside 0..9 and A..F.
struct PasswordEntry {
    std::string password; // four characters when the text is valid
    int invalidCharacters = 0;
    bool valid() const { return invalidCharacters == 0 && password.size() == 4; }
};
PasswordEntry normalizePassword(const std::string& text);
// Special password n (1..4), stored at every change of the entry; one error per character outside
// 0..9 and A..F. Returns the entry's text afterwards.
std::string enterSpecialPassword(ProjectDocument& doc, int number, const std::string& text, UserDialogs& ui);

} // namespace ladder
