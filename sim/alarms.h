#pragma once
// The simulated real-time clock: calendar rules and the weekly and yearly alarms. These are pure
// functions of the project, so the alarm charts can use them without a run.

#include "model/bitext.h"
#include "model/project.h"

#include <cstdint>

namespace ladder::sim {

// Days of a month (1..12) of a year; February has 29 days in every year divisible by 4. 0 outside.
int daysInMonth(std::int64_t year, std::int64_t month);
// 1 Monday .. 7 Sunday, for years 2000..2099 as the device counts them.
int dayOfWeek(std::int64_t year, std::int64_t month, std::int64_t day);

// Weekly alarm 1..8 at a weekday 1..7 and a minute of the day 0..1439: ON when the most recent
// switching event of the cyclic week was an ON. False for an alarm number outside 1..8.
bool WeeklyAlarmIsOn(const Project& p, int alarm, int weekday, int minute);
// Yearly alarm 1..8 on a day; yearCode is the year - 2008 (1..91). Only channel 1 takes part.
bool YearlyAlarmIsOn(const Project& p, int alarm, int yearCode, int month, int day);

BiText monthName(int month); // 1..12; "?" outside
BiText weekdayName(int day); // 1..7; "?" outside

} // namespace ladder::sim
