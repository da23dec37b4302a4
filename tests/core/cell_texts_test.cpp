/*
 * Checks the text formatting for timer values by unit, filter times, LCD values by decimal format,
 * alarm times and years, and condition and output texts, and checks the parameter placeholders
 * whose shape follows the unit or LCD format of a referenced element. The cases sit in tables and
 * each one streams its inputs, so a failure names the case. The out-of-range and damaged codes
 * expect "?" or a plain number, never a crash.
 */
#include "model/cell_texts.h"
#include "model/new_project.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

// Units 0 and 1 are fixed-point values zero-padded to four digits (5 becomes "00.05", 10 becomes
// "001.0"). Units 2 and 3 split into minutes and seconds: 754 is 12 * 60 + 34, giving "12:34".
// Units 4 and 5 pad to four and five digits. Unit 8 and unit 9 both print the number as is. The
// unknown unit -1 and the negative value -5 fall back to plain decimal.
TEST(TimerValueText, ByUnit) {
    struct Case {
        std::int32_t unit;
        std::int64_t value;
        std::string text;
    };
    const Case cases[] = {
        {0, 1234, "12.34"},  {0, 5, "00.05"},   {1, 1234, "123.4"}, {1, 10, "001.0"}, {2, 754, "12:34"},
        {2, 5999, "99:59"},  {3, 61, "01:01"},  {4, 1234, "1234"},  {4, 7, "0007"},   {5, 15, "00015"},
        {8, 65535, "65535"}, {9, 1234, "1234"}, {-1, 42, "42"},     {1, -5, "-5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerValueText(c.unit, c.value), c.text) << c.unit << " " << c.value;
    }
}

// With the third argument true, mode 0 renders dashes in the layout of the unit's format. Mode 8
// does not, so the same call there must produce something other than dashes.
TEST(TimerValueText, TBOfModesWithoutTBShowsDashes) {
    TimerRecord t{};
    const std::pair<std::int32_t, std::string> dashes[] = {{0, "--.--"}, {1, "---.-"}, {2, "--:--"},
                                                           {3, "--:--"}, {4, "----"},  {7, "-----"}};
    for (const auto& [unit, text] : dashes) {
        t.Unit = unit;
        t.Mode = 0;
        EXPECT_EQ(TimerValueText(t, 12, true), text);
        t.Mode = 8; // I uses tB
        EXPECT_NE(TimerValueText(t, 12, true), text);
    }
}

// filterTimeText reads hundredths (250 gives "2.50"). lcdValueText places the decimal point by the
// format, keeps the sign (-5 with format 2 gives "-0.05"), and prints format 9 plainly.
// weeklyTimeText turns minutes into hh:mm (450 gives "07:30"). Year code 0 means unset ("---"),
// and 92 is out of range ("?").
TEST(CellTexts, FiltersValuesAndAlarms) {
    EXPECT_EQ(filterTimeText(0), "0.00");
    EXPECT_EQ(filterTimeText(7), "0.07");
    EXPECT_EQ(filterTimeText(250), "2.50");
    EXPECT_EQ(lcdValueText(1234, 0), "1234");
    EXPECT_EQ(lcdValueText(1234, 1), "123.4");
    EXPECT_EQ(lcdValueText(-5, 2), "-0.05");
    EXPECT_EQ(lcdValueText(77, 9), "77");
    EXPECT_EQ(weeklyTimeText(450), "07:30");
    EXPECT_EQ(weeklyTimeText(1439), "23:59");
    EXPECT_EQ(yearlyYearText(16), "24");
    EXPECT_EQ(yearlyYearText(0), "---");
    EXPECT_EQ(yearlyYearText(92), "?");
    EXPECT_EQ(conditionStatusText(0, 2).en, "---");
    EXPECT_EQ(conditionStatusText(1, 0).en, "---");
    EXPECT_EQ(conditionStatusText(5, 3).tr, "Düş.Ken.");
    EXPECT_EQ(conditionNextText(0, 7).en, "---");
    EXPECT_EQ(conditionNextText(2, 7).tr, "7. Durum");
    EXPECT_EQ(outputValueText(2), "PLS");
    EXPECT_EQ(outputValueText(3), "?");
    EXPECT_EQ(stateLineHeader(1), "1 (Rst)");
    EXPECT_EQ(stateLineHeader(2), "2 (Jmp)");
    EXPECT_EQ(timerModeName(11).en, "L:Independent ON delay, OFF delay");
    EXPECT_EQ(timerModeName(12).en, "?");
    // UnitMaximum(2) is 5999, the largest value that still formats as "99:59"; unit 9 has no
    // maximum.
    EXPECT_EQ(UnitMaximum(2), 5999);
    EXPECT_FALSE(UnitMaximum(9).has_value());
}

TEST(ParameterPlaceholder, FollowsTheElementsUnitAndFormat) {
    auto p = makeNewProject();
    p->TimerTable[4].Unit = 2;
    p->StateMachineTable.Lines[1][47].Unit = 0;
    p->AnalogComparatorTable[2].PresetLcdFormat = 1;
    p->AnalogComparatorTable[2].HysteresisLcdFormat = 2;
    p->AnalogInputTable[3].LcdFormat = 2;
    p->TimerTable[5].Unit = 42; // damaged
    struct Case {
        ParamTable table;
        std::int32_t kind, number;
        std::string text;
    };
    const Case cases[] = {
        {ParamTable::Menu, 0, 5, "##:##"},
        {ParamTable::Menu, 1, 1, "###.#"},
        {ParamTable::Menu, 5, 48, "##.##"},
        {ParamTable::Menu, 6, 3, "###.#"},
        {ParamTable::Menu, 7, 3, "#.##"},
        {ParamTable::Menu, 8, 4, "###"},
        {ParamTable::Menu, 10, 4, "##.##"},
        {ParamTable::Menu, 11, 1, "####"},
        {ParamTable::Screen, 0, 1, ""},
        {ParamTable::Screen, 4, 5, "##:##"},
        {ParamTable::Screen, 16, 2, "###°C"},
        {ParamTable::Screen, 19, 0, "##:##:##"},
        {ParamTable::Screen, 20, 0, "##/##/####"},
        // Damaged references.
        {ParamTable::Menu, 0, 6, "?"},
        {ParamTable::Menu, 0, 33, "?"},
        {ParamTable::Menu, 4, 0, "?"},
        {ParamTable::Menu, 12, 1, "?"},
        {ParamTable::Screen, 21, 1, "?"},
        {ParamTable::Screen, 17, 5, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParameterPlaceholder(*p, c.table, c.kind, c.number), c.text) << c.kind << "/" << c.number;
    }
}

} // namespace
} // namespace ladder
