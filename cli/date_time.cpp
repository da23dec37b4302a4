/*
 * Reads command-line dates and times with small field readers. date takes a four-digit year, "-",
 * a month and a day of one or two digits each, and checks them against the Gregorian month
 * lengths. parseCalendarDate then demands that nothing follows. parseLocalTime instead demands one
 * space, an H:M:S time and then the end of the text. Any mismatch returns nullopt, with no
 * message.
 */
#include "cli/date_time.h"

namespace ladder::cli {
namespace {

// The calendar's own rule (the device's clock knows a shorter one, but a date given here must exist).
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 is a leap year, 1900 is not (a multiple of 100 but not of 400), and 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads a field of minDigits..maxDigits decimal digits at text[at...], moving at past it.
std::optional<int> field(const std::string& text, std::size_t& at, std::size_t minDigits,
                         std::size_t maxDigits) {
    int value = 0;
    std::size_t digits = 0;
    // Reading stops at maxDigits even when more digits follow. In "20245-01-01" the year takes
    // "2024", then the separator check meets '5' and the date is refused.
    while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    // Zero digits, or fewer than minDigits, give nullopt; at has still moved past any digits read.
    if (digits < minDigits) {
        return std::nullopt;
    }
    return value;
}

bool separator(const std::string& text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// The date at the start of text; at ends behind it.
std::optional<CalendarDate> date(const std::string& text, std::size_t& at, int minYear) {
    // The year must have exactly four digits, so year 1 is written "0001" and "1-01-01" is
    // refused.
    const auto year = field(text, at, 4, 4);
    if (!year || !separator(text, at, '-')) {
        return std::nullopt;
    }
    const auto month = field(text, at, 1, 2);
    if (!month || !separator(text, at, '-')) {
        return std::nullopt;
    }
    const auto day = field(text, at, 1, 2);
    // The month range is tested before daysInMonth in this chain, so daysInMonth never indexes its
    // table with a month outside 1..12.
    if (!day || *year < minYear || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

} // namespace

std::optional<CalendarDate> parseCalendarDate(const std::string& text) {
    std::size_t at = 0;
    // The lower bound of 1 refuses "0000-01-01".
    const auto d = date(text, at, 1);
    if (!d || at != text.size()) {
        return std::nullopt;
    }
    return d;
}

std::optional<sim::LocalTime> parseLocalTime(const std::string& text) {
    std::size_t at = 0;
    // Times start at 1970, so "1969-12-31 23:59:59" is refused even though the date exists.
    const auto d = date(text, at, 1970);
    if (!d || !separator(text, at, ' ')) {
        return std::nullopt;
    }
    const auto hour = field(text, at, 1, 2);
    if (!hour || !separator(text, at, ':')) {
        return std::nullopt;
    }
    const auto minute = field(text, at, 1, 2);
    if (!minute || !separator(text, at, ':')) {
        return std::nullopt;
    }
    const auto second = field(text, at, 1, 2);
    // The text must end after the seconds. Hour 24, minute 60 and second 60 are refused, so
    // 23:59:59 is the latest time.
    if (!second || at != text.size() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    sim::LocalTime t;
    t.year = d->year;
    t.month = d->month;
    t.day = d->day;
    t.hour = *hour;
    t.minute = *minute;
    t.second = *second;
    return t;
}

} // namespace ladder::cli
