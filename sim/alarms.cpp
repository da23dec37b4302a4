/*
 * Computes the simulated clock's calendar (days of a month, weekday of a date), decides whether a
 * weekly or yearly alarm of the project is ON at a given moment, and gives the two-text month and
 * weekday names. Each function reads only its arguments and the project's alarm tables; an alarm
 * number that recordAt cannot find reads OFF.
 */
#include "sim/alarms.h"

#include <array>
#include <string_view>
#include <utility>

namespace ladder::sim {
namespace {

constexpr std::int64_t kMinutesPerDay = 1440;
// The week is one cyclic span of 10080 minutes, with weekday 1 starting at minute 0.
constexpr std::int64_t kMinutesPerWeek = 7 * kMinutesPerDay;

using Pair = std::pair<std::string_view, std::string_view>;

constexpr std::array<Pair, 12> kMonths = {{{"January", "Ocak"},
                                           {"February", "Şubat"},
                                           {"March", "Mart"},
                                           {"April", "Nisan"},
                                           {"May", "Mayıs"},
                                           {"June", "Haziran"},
                                           {"July", "Temmuz"},
                                           {"August", "Ağustos"},
                                           {"September", "Eylül"},
                                           {"October", "Ekim"},
                                           {"November", "Kasım"},
                                           {"December", "Aralık"}}};
constexpr std::array<Pair, 7> kWeekdays = {{{"Monday", "Pazartesi"},
                                            {"Tuesday", "Salı"},
                                            {"Wednesday", "Çarşamba"},
                                            {"Thursday", "Perşembe"},
                                            {"Friday", "Cuma"},
                                            {"Saturday", "Cumartesi"},
                                            {"Sunday", "Pazar"}}};

// Numbers are 1-based; 0, negatives and numbers past N give "?" in both texts.
template <std::size_t N> BiText pick(const std::array<Pair, N>& table, int n) {
    if (n < 1 || n > static_cast<int>(N)) {
        return BiText::same("?");
    }
    const Pair& e = table[static_cast<std::size_t>(n - 1)];
    return {std::string(e.first), std::string(e.second)};
}

} // namespace

int daysInMonth(std::int64_t year, std::int64_t month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    // Every year divisible by 4 counts as a leap year, with no century rule.
    if (month == 2 && year % 4 == 0) {
        return 29;
    }
    return kDays[static_cast<std::size_t>(month - 1)];
}

int dayOfWeek(std::int64_t year, std::int64_t month, std::int64_t day) {
    // The leap-year keys differ only for January and February, the months before the leap day.
    static constexpr std::array<std::int64_t, 12> kKey = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    static constexpr std::array<std::int64_t, 12> kLeapKey = {6, 2, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    if (month < 1 || month > 12) {
        return 0;
    }
    const std::int64_t y = year - 2000;
    const auto m = static_cast<std::size_t>(month - 1);
    const std::int64_t key = y % 4 == 0 ? kLeapKey[m] : kKey[m];
    // Example: 2009-01-01 gives y 9, key 0 and (0 + 1 + 9 + 6 + 2) % 7 = 4, Thursday; 2000-01-01
    // gives leap key 6 and 13 % 7 = 6, Saturday.
    std::int64_t w = (key + day + y + 6 + y / 4) % 7;
    // A year before 2000 makes y negative, and C++ % keeps that sign.
    if (w < 0) {
        w += 7;
    }
    return w == 0 ? 7 : static_cast<int>(w);
}

bool WeeklyAlarmIsOn(const Project& p, int alarm, int weekday, int minute) {
    const auto* channels = recordAt(p.WeeklyAlarmTable, alarm);
    if (!channels) {
        return false;
    }
    // Minutes since weekday 1 at 00:00; index d of a channel's Days stands for weekday d + 1.
    const std::int64_t now = (std::int64_t{weekday} - 1) * kMinutesPerDay + minute;
    // Recency of an event: the larger, the more recently it happened in the cyclic week; an event at
    // this very minute is the most recent of all.
    const auto recency = [now](std::int64_t e) { return e > now ? e - now : e - now + kMinutesPerWeek; };
    // -1 means no enabled event of that kind in the week; every real recency lies in 1..10080.
    std::int64_t lastOn = -1;
    std::int64_t lastOff = -1;
    // Example: weekday 1, minute 600, one channel ON at 480 and OFF at 1020 on Days[0] only: the
    // ON has recency 480 - 600 + 10080 = 9960, the OFF 1020 - 600 = 420, so the ON is newer and
    // the alarm is ON.
    for (std::int64_t d = 0; d < 7; ++d) {
        for (const WeeklyAlarmChannel& c : *channels) {
            if (c.Days[static_cast<std::size_t>(d)] != 1) {
                continue;
            }
            if (c.OffEnabled == 1) {
                lastOff = std::max(lastOff, recency(d * kMinutesPerDay + c.OffTime));
            }
            if (c.OnEnabled == 1) {
                lastOn = std::max(lastOn, recency(d * kMinutesPerDay + c.OnTime));
            }
        }
    }
    // With no enabled event, both stay -1 and the alarm reads OFF; an ON and an OFF at the same
    // minute tie, and a tie reads OFF.
    return (lastOff == -1 && lastOn != -1) || lastOff < lastOn;
}

bool YearlyAlarmIsOn(const Project& p, int alarm, int yearCode, int month, int day) {
    const auto* channels = recordAt(p.YearlyAlarmTable, alarm);
    if (!channels) {
        return false;
    }
    const YearlyAlarmChannel& c = (*channels)[0];
    // A field of 0 means "any": the date takes part only with the fields the key sets.
    const auto key = [](std::int64_t y, std::int64_t m, std::int64_t d) { return y * 10000 + m * 100 + d; };
    // Masks the date to the fields the key sets. Example: ON at month 6 day 1 with year 0 gives
    // key 601; year code 5, July 3 masks to 703, not below 601.
    const auto nowFor = [&](std::int64_t y, std::int64_t m, std::int64_t d) {
        return (y != 0 ? std::int64_t{yearCode} * 10000 : 0) + (m != 0 ? std::int64_t{month} * 100 : 0) +
               (d != 0 ? std::int64_t{day} : 0);
    };
    const std::int64_t onKey = key(c.OnYear, c.OnMonth, c.OnDay);
    const std::int64_t offKey = key(c.OffYear, c.OffMonth, c.OffDay);
    if (onKey == 0 || nowFor(c.OnYear, c.OnMonth, c.OnDay) < onKey) {
        return false;
    }
    // An unset OFF key means no end; the OFF date itself still reads ON.
    return !(offKey != 0 && nowFor(c.OffYear, c.OffMonth, c.OffDay) > offKey);
}

BiText monthName(int month) {
    return pick(kMonths, month);
}
BiText weekdayName(int day) {
    return pick(kWeekdays, day);
}

} // namespace ladder::sim
