// The clock's calendar and alarms, the LCD texts and the run-time screens.

#include "model/codepage.h"
#include "sim/alarms.h"
#include "sim/lcd.h"
#include "sim_fixture.h"

namespace ladder::testing {
namespace {

using sim::dayOfWeek;
using sim::WeeklyAlarmIsOn;
using sim::YearlyAlarmIsOn;

constexpr int kMonday = 1, kSunday = 7;

TEST(Calendar, DaysAndWeekdays) {
    EXPECT_EQ(sim::daysInMonth(2012, 2), 29);
    EXPECT_EQ(sim::daysInMonth(2013, 2), 28);
    EXPECT_EQ(sim::daysInMonth(2013, 13), 0);
    EXPECT_EQ(dayOfWeek(2009, 1, 1), 4);
    EXPECT_EQ(dayOfWeek(2012, 2, 29), 3);
    EXPECT_EQ(dayOfWeek(2026, 12, 12), 6);
    EXPECT_EQ(sim::monthName(2).tr, "Şubat");
    EXPECT_EQ(sim::weekdayName(7).en, "Sunday");
    EXPECT_EQ(sim::weekdayName(8).en, "?");
}

// Turns the 1-based alarm and channel numbers used in the tests into the zero-based indices of
// WeeklyAlarmTable. There is no range check, so callers pass only numbers inside the table.
WeeklyAlarmChannel& weekly(Project& p, int alarm, int channel) {
    return p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
}

// Times are minutes from midnight, so 8 * 60 = 480 is 08:00. The alarm's state is that of the
// latest ON or OFF event at or before the queried minute. The search wraps back around the week.
TEST(WeeklyAlarms, MostRecentSwitchingEventOfTheCyclicWeek) {
    Program prog;
    Project& p = prog.p();
    WeeklyAlarmChannel& c = weekly(p, 1, 1);
    c = {};
    c.OnEnabled = 1;
    c.OnTime = 8 * 60;
    c.OffEnabled = 1;
    c.OffTime = 17 * 60;
    c.Days[0] = 1; // Monday only
    // At 07:59 on Monday the latest event is the previous week's Monday 17:00 OFF, so the alarm is
    // OFF.
    EXPECT_FALSE(WeeklyAlarmIsOn(p, 1, kMonday, 8 * 60 - 1));
    EXPECT_TRUE(WeeklyAlarmIsOn(p, 1, kMonday, 8 * 60));
    EXPECT_TRUE(WeeklyAlarmIsOn(p, 1, kMonday, 17 * 60 - 1));
    // An OFF event takes effect in its own minute, just as the ON event did at 480.
    EXPECT_FALSE(WeeklyAlarmIsOn(p, 1, kMonday, 17 * 60));
    // Wednesday (day 3) at 10:00: the latest event is Monday's 17:00 OFF.
    EXPECT_FALSE(WeeklyAlarmIsOn(p, 1, 3, 10 * 60));

    // ON at Monday 00:00, OFF at Sunday 23:59: ON all week but the last minute.
    WeeklyAlarmChannel& on = weekly(p, 2, 1);
    on = {};
    on.OnEnabled = 1;
    on.OnTime = 0;
    on.Days[0] = 1;
    WeeklyAlarmChannel& off = weekly(p, 2, 4); // any channel may carry an event
    off = {};
    off.OffEnabled = 1;
    off.OffTime = 1439;
    off.Days[6] = 1;
    EXPECT_TRUE(WeeklyAlarmIsOn(p, 2, kMonday, 0));
    // Day 4 at 10:00 still looks back to Monday's ON, because the only OFF is on Sunday.
    EXPECT_TRUE(WeeklyAlarmIsOn(p, 2, 4, 600));
    EXPECT_TRUE(WeeklyAlarmIsOn(p, 2, kSunday, 1438));
    // Minute 1439 is the last minute of the day, and here the OFF event lands in it.
    EXPECT_FALSE(WeeklyAlarmIsOn(p, 2, kSunday, 1439));

    // Only ON events: always ON. ON and OFF at the same minute: OFF. Out of range: OFF.
    WeeklyAlarmChannel& only = weekly(p, 3, 3);
    only = {};
    only.OnEnabled = 1;
    only.OnTime = 600;
    only.Days[2] = 1;
    // Monday 00:00 comes before Wednesday's event. Wrapping back the week still finds an ON,
    // because no OFF exists.
    EXPECT_TRUE(WeeklyAlarmIsOn(p, 3, kMonday, 0));
    only.OffEnabled = 1;
    only.OffTime = 600;
    // At Wednesday 700 the latest minute with events is 600, which carries both ON and OFF, and
    // the result is OFF.
    EXPECT_FALSE(WeeklyAlarmIsOn(p, 3, 3, 700));
    EXPECT_FALSE(WeeklyAlarmIsOn(p, 9, kMonday, 0));
    only.OnTime = 2147483647; // damaged: no overflow, no crash
    // The result is ignored. The call must only return.
    WeeklyAlarmIsOn(p, 3, kMonday, 0);
}

// The third argument is a year code in the same coding as OnYear. The fourth and fifth arguments
// are the month and the day. Zero year fields match any year, so codes 4 and 90 behave alike here.
TEST(YearlyAlarms, InclusiveOffDateAnyFieldsAndChannelOneOnly) {
    Program prog;
    Project& p = prog.p();
    YearlyAlarmChannel& c = p.YearlyAlarmTable[0][0];
    c = {};
    c.OnDay = 1;
    c.OnMonth = 6;
    c.OffDay = 31;
    c.OffMonth = 8;
    // May 31 is the day before the June 1 ON date.
    EXPECT_FALSE(YearlyAlarmIsOn(p, 1, 4, 5, 31));
    EXPECT_TRUE(YearlyAlarmIsOn(p, 1, 4, 6, 1));
    EXPECT_TRUE(YearlyAlarmIsOn(p, 1, 90, 8, 31));
    // September 1 is the first day after the inclusive August 31 OFF date.
    EXPECT_FALSE(YearlyAlarmIsOn(p, 1, 4, 9, 1));

    // Across the new year the window never opens.
    YearlyAlarmChannel& w = p.YearlyAlarmTable[1][0];
    w = {};
    w.OnDay = 1;
    w.OnMonth = 12;
    w.OffDay = 31;
    w.OffMonth = 1;
    // Each pair is unpacked as month m and day d: a date in December, one in January and one
    // outside the window.
    for (const auto& [m, d] : {std::pair{12, 15}, std::pair{1, 10}, std::pair{6, 1}}) {
        EXPECT_FALSE(YearlyAlarmIsOn(p, 2, 5, m, d));
    }

    // A year-coded ON date and no OFF date; an all-zero channel 1 whatever channel 2 holds.
    YearlyAlarmChannel& y = p.YearlyAlarmTable[2][0];
    y = {};
    y.OnYear = 4; // 2012
    y.OnMonth = 3;
    EXPECT_FALSE(YearlyAlarmIsOn(p, 3, 4, 2, 29));
    EXPECT_TRUE(YearlyAlarmIsOn(p, 3, 4, 3, 1));
    EXPECT_TRUE(YearlyAlarmIsOn(p, 3, 5, 1, 1));
    p.YearlyAlarmTable[3][0] = {};
    p.YearlyAlarmTable[3][1] = c;
    // Channel 1 is all zero, and channel 2 holds the June to August window copied from c. July 1
    // lies inside that window, yet the alarm stays OFF because only channel 1 is read.
    EXPECT_FALSE(YearlyAlarmIsOn(p, 4, 4, 7, 1));
}

// February 31, 2012 is pulled back to the 29th, a Wednesday (3). At that date 10:30 lies inside
// the 600 to 660 window on channel 1. February 29, 2013 becomes the 28th, a Thursday (4). Minute
// 660 on the Wednesday hits the OFF event.
TEST(ClockBars, TheDayIsPulledBackAndAlarmsFollowInTheNextPass) {
    Program prog;
    WeeklyAlarmChannel& c = weekly(prog.p(), 1, 1);
    c = {};
    c.OnEnabled = 1;
    c.OnTime = 600;
    c.OffEnabled = 1;
    c.OffTime = 660;
    c.Days[2] = 1; // Wednesday
    prog.rung(1, {no(kind::RTCWA, 1)}, coil(kind::DQ, 1));
    const auto r =
        prog.run("clock 2012 02 31 10:30\nshow Weekday RTCWA1 DQ1\nclock 2013 02 29 10:30\nshow Weekday\n"
                 "clock 2012 02 29 11:00\nshow DQ1\n");
    EXPECT_EQ(r.out, "Weekday=3 RTCWA1=on DQ1=on\nWeekday=4\nDQ1=off\n");
}

TEST(LcdTexts, TimerCounterAndAnalogFormats) {
    struct TimerText {
        std::int32_t unit;
        std::int64_t value;
        const char* text;
    };
    // Cases traced from the table: unit 0 shows two decimals (234 as " 2.34"), and unit 1 shows
    // one (1004 as "100.4"). Unit 2 splits 65 into "01:05". Units 4 and 7 right-align to four and
    // five columns. Unit 9 gives the bare number.
    for (const TimerText& t :
         {TimerText{0, 234, " 2.34"}, TimerText{0, 34, " 0.34"}, TimerText{1, 34, "  3.4"},
          TimerText{1, 1004, "100.4"}, TimerText{2, 65, "01:05"}, TimerText{3, 0, "00:00"},
          TimerText{4, 5, "   5"}, TimerText{4, 0, "   0"}, TimerText{7, 5, "    5"}, TimerText{9, 5, "5"}}) {
        // The streamed unit and value name the failing case.
        EXPECT_EQ(sim::LcdTimerText(t.unit, t.value), t.text) << t.unit << " " << t.value;
    }
    // Counter values are right-aligned in five columns, from 0 up to 65535.
    EXPECT_EQ(sim::LcdCounterText(0), "    0");
    EXPECT_EQ(sim::LcdCounterText(65535), "65535");
    // The second argument is the number of decimals. The text is five columns wide, and a leading
    // zero is kept before the point, as in "-0.07".
    EXPECT_EQ(sim::LcdAnalogText(5, 1), "  0.5");
    EXPECT_EQ(sim::LcdAnalogText(-7, 2), "-0.07");
    EXPECT_EQ(sim::LcdAnalogText(1234, 2), "12.34");
    EXPECT_EQ(sim::LcdAnalogText(-42, 0), "  -42");
}

// The parameter text is written from the given 1-based row and column. Characters past column 16
// continue on the next row. At row 1, column 14, "123" fills columns 14 to 16 and "45" overwrites
// "ro" at the start of row 2. Rows are padded to 16 columns.
TEST(LcdTexts, CompositionSpillsIntoRowTwoAndDropsWhatFallsOff) {
    const sim::LcdView v = sim::composeLcd("ABCDEFGHIJKLMNOP", "row two", 1, 14, "12345");
    EXPECT_EQ(v.rowText(1), "ABCDEFGHIJKLM123");
    EXPECT_EQ(v.rowText(2), "45w two         ");
    const sim::LcdView far = sim::composeLcd("", "", 2, 15, "xyz");
    // At row 2, column 15, only "xy" fits and "z" is dropped.
    EXPECT_EQ(far.rowText(2), "              xy");
    const sim::LcdView before = sim::composeLcd("", "", 0, 15, "abcd");
    // From row 0, "ab" falls on the nonexistent row and "cd" spills into row 1, columns 1 and 2.
    EXPECT_EQ(before.rowText(1), "cd              ");
    EXPECT_EQ(sim::composeLcd("", "", 99, 99, "x").rowText(1), std::string(16, ' '));
}

TEST(Screens, WelcomeThenTheIoStatesScreenWithTheRunningStar) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 3)}, coil(kind::DQ, 2));
    const auto r = prog.run("tick 29\nshow Screen\ntick\nshow Screen\nset DIn3 on\nlcd\ntick 5\nlcd\n");
    EXPECT_EQ(r.out, "Screen=0\nScreen=-1\n"
                     "|I00X00000000000 |\n|Q0X00000000 run*|\nbacklight=on\n"
                     "|I00X00000000000*|\n|Q0X00000000 run |\nbacklight=on\n");
}

TEST(Screens, PriorityLevelCoilsAndTimedLoops) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Scr, 4))
        .rung(2, {no(kind::DIn, 2)}, coil(kind::Scr, 9))
        .rung(3, {no(kind::DIn, 3)}, coil(kind::Scr, 5, 1));
    auto& five = prog.p().RunTimeScreenTable[5];
    five[0].Duration = 1;
    five[0].Loops = 2;
    five[0].ParamKind = 0;
    // With screens 4 and 9 both on, 9 is shown with its default texts. Dropping DIn2 leaves screen
    // 4.
    EXPECT_EQ(prog.run("tick 30\nset DIn1 on\nset DIn2 on\nshow Screen\ntick\nshow Screen\nlcd\n"
                       "set DIn2 off\ntick\nshow Screen\n")
                  .out,
              "Screen=-1\nScreen=9\n|9. Ekran        |\n|9. Screen       |\nbacklight=on\nScreen=4\n");
    // changes() lists tick:value pairs. Screen 5, which has a timed sub-screen of 2 loops, appears
    // at tick 31 and falls back to -1 at tick 50.
    EXPECT_EQ(prog.changes("tick 30\ntrace Screen\npress DIn3\ntick 25\n"), "30:-1 31:5 50:-1");
}

TEST(Screens, ParametersSubScreensFlashingAndTheComputersClock) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Scr, 1)).rung(2, {no(kind::DIn, 1)}, coil(kind::Tmr, 1, 0));
    prog.timer(1).TA = 500;
    // Sub-screen 0 flashes the backlight (Backlight 2) with the flash times 2 on and 3 off. Across
    // the first three dumps this gives on, off, on.
    SubScreen& s = prog.p().RunTimeScreenTable[1][0];
    s.ParamKind = 19; // the computer's time of day
    s.Row = 2;
    s.Col = 9;
    s.Backlight = 2;
    SubScreen& t = prog.p().RunTimeScreenTable[1][1];
    // The second sub-screen copies the first, including its flashing backlight, then takes its own
    // parameter and place.
    t = s;
    t.Active = 1;
    t.ParamKind = 4; // tA - Timer, spilling into row 2
    t.ParamNo = 1;
    t.Row = 1;
    t.Col = 14;
    prog.p().ScreenSettings.FlashOnTime = 2;
    prog.p().ScreenSettings.FlashOffTime = 3;
    const auto r = prog.run("tick 30\nset DIn1 on\ntick\nlcd\ntick\nlcd\ntick 3\nlcd\n"
                            "clock 2020 5 5 12:00\ntick 25\nlcd\n");
    // The last dump shows the timer text written from row 1, column 14. Its last two characters
    // ".0" overwrite "1." at the start of row 2.
    EXPECT_EQ(r.out, "|1. Ekran        |\n|1. Scree03:04:08|\nbacklight=on\n"
                     "|1. Ekran        |\n|1. Scree03:04:08|\nbacklight=off\n"
                     "|1. Ekran        |\n|1. Scree03:04:08|\nbacklight=on\n"
                     "|1. Ekran       3|\n|.0 Screen       |\nbacklight=on\n");
}

TEST(Screens, AnalogParametersWithTheDegreeSignAndUnknownNumbers) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Scr, 1));
    // Both line texts are cleared, so only the parameters appear on the dumps.
    auto& subs = prog.p().RunTimeScreenTable[1];
    subs[0].Line1.clear();
    subs[0].Line2.clear();
    subs[0].ParamKind = 16; // PTC; Reading
    subs[0].ParamNo = 2;
    subs[0].Row = 1;
    subs[0].Col = 1;
    subs[0].Duration = 1;
    subs[1] = subs[0];
    // A copy of the first sub-screen that reads a PTC number with no value. It is shown as
    // "###°C".
    subs[1].ParamNo = 3; // no such PTC
    subs[2] = subs[0];
    subs[2].Active = 1;
    subs[2].ParamKind = 17; // AnIn; Reading
    subs[2].ParamNo = 1;
    subs[2].Row = 2;
    subs[2].Col = 12;
    prog.p().AnalogInputTable[0] = {};
    // ZeroVoltValue and TenVoltValue are equal, so AnIn1 reads -7 at any bar position. LcdFormat 2
    // shows it as "-0.07" in columns 12 to 16 of row 2.
    prog.p().AnalogInputTable[0].ZeroVoltValue = -7;
    prog.p().AnalogInputTable[0].TenVoltValue = -7;
    prog.p().AnalogInputTable[0].LcdFormat = 2;
    const auto r = prog.run(
        "tick 30\nanalog PTC2 -5\nanalog AnIn1 0\nset DIn1 on\ntick\nlcd\ntick 10\nlcd\ntick 10\nlcd\n");
    EXPECT_EQ(r.out, "| -5°C           |\n|                |\nbacklight=on\n"
                     "|###°C           |\n|                |\nbacklight=on\n"
                     "|                |\n|           -0.07|\nbacklight=on\n");
}

} // namespace
} // namespace ladder::testing
