#include "editing/alarm_grids.h"

#include "model/cell_texts.h"
#include "model/codepage.h"

#include <array>
#include <string_view>

namespace ladder {
namespace {

struct Column {
    std::string_view en;
    std::string_view tr;
    int width; // pixels
};

constexpr std::array<Column, weekly_column::Count> kWeeklyColumns = {{
    {"Channel No", "Kanal No", 80},
    {"LCD Prog.", "LCD Prog.", 70},
    {"ON", "Açma", 48},
    {"ON Time", "Açma Zamanı", 92},
    {"OFF", "Kapatma", 62},
    {"OFF Time", "Kapatma Zam.", 96},
    {"Mon", "Pzt", 36},
    {"Tue", "Sal", 36},
    {"Wed", "Çrş", 36},
    {"Thr", "Prş", 36},
    {"Fri", "Cum", 36},
    {"Sat", "Cmt", 36},
    {"Sun", "Paz", 36},
    {"Comment", "Notlar", 281},
}};

constexpr std::array<Column, yearly_column::Count> kYearlyColumns = {{
    {"Channel No", "Kanal No", 80},
    {"LCD Prog.", "LCD Prog.", 70},
    {"ON Day", "Açma Günü", 84},
    {"ON Month", "Açma Ayı", 84},
    {"ON Year", "Açma Yılı", 84},
    {"OFF Day", "Kapatma Günü", 100},
    {"OFF Month", "Kapatma Ayı", 100},
    {"OFF Year", "Kapatma Yılı", 100},
    {"Comment", "Notlar", 281},
}};

bool validAlarm(int alarm) {
    return alarm >= 1 && alarm <= 8;
}

struct Row {
    std::vector<std::string> cells;
    std::vector<bool> red;
    void add(std::string text, bool isRed = false) {
        cells.push_back(std::move(text));
        red.push_back(isRed);
    }
    void addFlag(std::int32_t flag, Language language) { add(yesNoText(flag).in(language), flag == 1); }
};

} // namespace

GridView weeklyAlarmGridView(const Project& p, int alarm, Language language) {
    GridView view = emptyGridView({"Weekly Alarms", "Haftalık Alarmlar"}, kWeeklyColumns, language);
    if (!validAlarm(alarm)) {
        return view;
    }
    for (int channel = 1; channel <= 4; ++channel) {
        const WeeklyAlarmChannel& c =
            p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
        Row row;
        row.add(std::to_string(channel));
        row.addFlag(c.LcdProg, language);
        row.addFlag(c.OnEnabled, language);
        // A time that switches nothing is not shown; the stored value comes back with its switch.
        row.add(c.OnEnabled == 0 ? "--:--" : weeklyTimeText(c.OnTime));
        row.addFlag(c.OffEnabled, language);
        row.add(c.OffEnabled == 0 ? "--:--" : weeklyTimeText(c.OffTime));
        for (const std::int32_t day : c.Days) {
            row.addFlag(day, language);
        }
        row.add(text(c.Comment));
        view.cells.push_back(std::move(row.cells));
        view.red.push_back(std::move(row.red));
    }
    return view;
}

GridView yearlyAlarmGridView(const Project& p, int alarm, Language language) {
    GridView view = emptyGridView({"Yearly Alarms", "Yıllık Alarmlar"}, kYearlyColumns, language);
    if (!validAlarm(alarm)) {
        return view;
    }
    const YearlyAlarmChannel& c = p.YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
    Row row;
    row.add("1");
    row.addFlag(c.LcdProg, language);
    row.add(yearlyDayText(c.OnDay));
    row.add(yearlyMonthText(c.OnMonth));
    row.add(yearlyYearText(c.OnYear));
    row.add(yearlyDayText(c.OffDay));
    row.add(yearlyMonthText(c.OffMonth));
    row.add(yearlyYearText(c.OffYear));
    row.add(text(c.Comment));
    view.cells.push_back(std::move(row.cells));
    view.red.push_back(std::move(row.red));
    return view;
}

} // namespace ladder
