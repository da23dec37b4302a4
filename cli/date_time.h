#pragma once
// The one reader of dates and times given on the command line (image --date, simulate --now).
// Strict: the exact shape, and only dates that exist (no 2024-02-30, no 2023-02-29).

#include "device/image.h"
#include "sim/image.h"

#include <optional>
#include <string>

namespace ladder::cli {

// "YYYY-MM-DD" (month and day also with one digit), year 1..9999.
std::optional<CalendarDate> parseCalendarDate(const std::string& text);

// "YYYY-MM-DD HH:MM:SS" (one space; fields after the year also with one digit), year 1970..9999.
std::optional<sim::LocalTime> parseLocalTime(const std::string& text);

} // namespace ladder::cli
