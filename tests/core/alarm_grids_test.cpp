// The alarm windows' grids without a window: titles, cell texts, red flags and stored values a
// damaged file may hold.

#include "editing/alarm_grids.h"
#include "model/codepage.h"
#include "model/new_project.h"

#include <gtest/gtest.h>

#include <limits>

namespace ladder {
namespace {

// Turns the 1-based alarm and channel numbers the grids use into the table's 0-based indices, so
// weekly(p, 3, 2) is WeeklyAlarmTable[2][1]; it returns a reference so the test edits the same
// project the grid reads.
WeeklyAlarmChannel& weekly(Project& p, int alarm, int channel) {
    return p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
}
YearlyAlarmChannel& yearly(Project& p, int alarm) {
    return p.YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
}

// at() makes a missing row throw instead of reading past the vector, so a short grid fails the
// test cleanly.
std::vector<std::string> row(const GridView& v, int r) {
    return v.cells.at(static_cast<std::size_t>(r));
}
std::vector<bool> redRow(const GridView& v, int r) {
    return v.red.at(static_cast<std::size_t>(r));
}

TEST(AlarmGrids, FreshProjectInBothLanguages) {
    const auto p = makeNewProject();
    const GridView we = weeklyAlarmGridView(*p, 1, Language::English);
    EXPECT_EQ(we.title, "Weekly Alarms");
    EXPECT_EQ(we.columnTitles,
              (std::vector<std::string>{"Channel No", "LCD Prog.", "ON", "ON Time", "OFF", "OFF Time", "Mon",
                                        "Tue", "Wed", "Thr", "Fri", "Sat", "Sun", "Comment"}));
    // ASSERT rather than EXPECT, because row(we, 3) below would throw if fewer than four channel
    // rows came back.
    ASSERT_EQ(we.rows(), 4);
    EXPECT_EQ(we.columnWidths.size(), we.columnTitles.size());
    EXPECT_EQ(row(we, 3), (std::vector<std::string>{"4", "No", "No", "--:--", "No", "--:--", "No", "No", "No",
                                                    "No", "No", "No", "No", ""}));
    // The red flags run parallel to the cells: one bool per column, 14 here.
    EXPECT_EQ(redRow(we, 0), std::vector<bool>(14, false));

    const GridView wt = weeklyAlarmGridView(*p, 8, Language::Turkish);
    EXPECT_EQ(wt.title, "Haftalık Alarmlar");
    EXPECT_EQ(wt.columnTitles, (std::vector<std::string>{"Kanal No", "LCD Prog.", "Açma", "Açma Zamanı",
                                                         "Kapatma", "Kapatma Zam.", "Pzt", "Sal", "Çrş",
                                                         "Prş", "Cum", "Cmt", "Paz", "Notlar"}));
    // Column 1 is "LCD Prog."; a fresh channel shows the Turkish "No".
    EXPECT_EQ(row(wt, 0)[1], "Yok");

    const GridView ye = yearlyAlarmGridView(*p, 1, Language::English);
    EXPECT_EQ(ye.title, "Yearly Alarms");
    EXPECT_EQ(ye.columnTitles,
              (std::vector<std::string>{"Channel No", "LCD Prog.", "ON Day", "ON Month", "ON Year", "OFF Day",
                                        "OFF Month", "OFF Year", "Comment"}));
    // Each yearly alarm is a single row, so row 0 is its only channel.
    ASSERT_EQ(ye.rows(), 1);
    EXPECT_EQ(row(ye, 0),
              (std::vector<std::string>{"1", "No", "---", "---", "---", "---", "---", "---", ""}));
    const GridView yt = yearlyAlarmGridView(*p, 8, Language::Turkish);
    EXPECT_EQ(yt.title, "Yıllık Alarmlar");
    EXPECT_EQ(yt.columnTitles,
              (std::vector<std::string>{"Kanal No", "LCD Prog.", "Açma Günü", "Açma Ayı", "Açma Yılı",
                                        "Kapatma Günü", "Kapatma Ayı", "Kapatma Yılı", "Notlar"}));
}

TEST(AlarmGrids, WeeklyCellsFollowTheChannel) {
    const auto p = makeNewProject();
    WeeklyAlarmChannel& c = weekly(*p, 3, 2);
    c.LcdProg = 1;
    c.OnEnabled = 1;
    c.OnTime = 8 * 60;
    c.OffTime = 17 * 60 + 5; // kept while OFF is switched off
    c.Days[0] = 1;
    c.Days[6] = 1;
    setText(c.Comment, "Şalter");
    const GridView v = weeklyAlarmGridView(*p, 3, Language::English);
    EXPECT_EQ(row(v, 1), (std::vector<std::string>{"2", "Yes", "Yes", "08:00", "No", "--:--", "Yes", "No",
                                                   "No", "No", "No", "No", "Yes", "Şalter"}));
    EXPECT_EQ(redRow(v, 1), (std::vector<bool>{false, true, true, false, false, false, true, false, false,
                                               false, false, false, true, false}));
    // The other alarms and channels are untouched.
    EXPECT_EQ(row(v, 0)[1], "No");
    // Alarm 2, channel 2 is a different table entry and keeps its fresh "No".
    EXPECT_EQ(row(weeklyAlarmGridView(*p, 2, Language::English), 1)[1], "No");

    c.OffEnabled = 1;
    EXPECT_EQ(row(weeklyAlarmGridView(*p, 3, Language::English), 1)[weekly_column::OffTime], "17:05");
}

// The year codes go through the same mapping as yearlyYearText: 16 shows as "24" and 91 as "99".
// Days and months show as plain numbers, LCD Prog. reads "Var" in Turkish, and only that cell is
// red.
TEST(AlarmGrids, YearlyCodesShowTheirListTexts) {
    const auto p = makeNewProject();
    YearlyAlarmChannel& c = yearly(*p, 5);
    c.LcdProg = 1;
    c.OnDay = 1;
    c.OnMonth = 6;
    c.OnYear = 16;
    c.OffDay = 31;
    c.OffMonth = 12;
    c.OffYear = 91;
    setText(c.Comment, "Summer");
    p->YearlyAlarmTable[4][1].OnDay = 7; // a reserved channel plays no part
    const GridView v = yearlyAlarmGridView(*p, 5, Language::Turkish);
    EXPECT_EQ(row(v, 0), (std::vector<std::string>{"1", "Var", "1", "6", "24", "31", "12", "99", "Summer"}));
    EXPECT_EQ(redRow(v, 0),
              (std::vector<bool>{false, true, false, false, false, false, false, false, false}));
}

// Out-of-range codes show "?" instead of being used as an index into a text table. Times are not
// range-checked: 99 * 60 still prints as "99:00", and INT32_MIN, which cannot be split into hours
// and minutes, prints as the bare integer. A "?" in LCD Prog. is not flagged red.
TEST(AlarmGrids, DamagedValuesShowWithoutIndexingATable) {
    const auto p = makeNewProject();
    WeeklyAlarmChannel& w = weekly(*p, 1, 1);
    w.LcdProg = 7;
    w.OnEnabled = -1;
    w.OnTime = 99 * 60;
    w.OffEnabled = 1;
    w.OffTime = std::numeric_limits<std::int32_t>::min();
    w.Days[3] = 40;
    const GridView wv = weeklyAlarmGridView(*p, 1, Language::English);
    const std::vector<std::string> wr = row(wv, 0);
    EXPECT_EQ(wr[weekly_column::LcdProg], "?");
    EXPECT_EQ(wr[weekly_column::On], "?");
    EXPECT_EQ(wr[weekly_column::OnTime], "99:00");
    EXPECT_EQ(wr[weekly_column::OffTime], "-2147483648");
    EXPECT_EQ(wr[weekly_column::FirstDay + 3], "?");
    EXPECT_FALSE(redRow(wv, 0)[weekly_column::LcdProg]);

    // Each yearly field is out of range in a different direction (too large, negative, INT32_MAX,
    // INT32_MIN), and each one shows "?".
    YearlyAlarmChannel& y = yearly(*p, 2);
    y.OnDay = 40;
    y.OnMonth = 13;
    y.OnYear = 92;
    y.OffDay = -1;
    y.OffMonth = std::numeric_limits<std::int32_t>::max();
    y.OffYear = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(row(yearlyAlarmGridView(*p, 2, Language::English), 0),
              (std::vector<std::string>{"1", "No", "?", "?", "?", "?", "?", "?", ""}));

    // Alarm numbers outside 1..8 give an empty grid. The yearly grid still reports its full column
    // count, so column titles stay available when there are no rows.
    for (const int alarm : {0, 9, -1}) {
        EXPECT_EQ(weeklyAlarmGridView(*p, alarm, Language::English).rows(), 0);
        EXPECT_EQ(yearlyAlarmGridView(*p, alarm, Language::English).columns(), yearly_column::Count);
        EXPECT_EQ(yearlyAlarmGridView(*p, alarm, Language::English).rows(), 0);
    }
}

} // namespace
} // namespace ladder
