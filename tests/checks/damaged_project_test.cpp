// Projects from damaged or hostile files: every stored value outside its range takes no part.

#include "checks/analog_formats.h"
#include "checks/syntax_check.h"
#include "checks/warnings.h"

#include "checks/diagram.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <set>
#include <string>

namespace ladder {
namespace {

using testing::Diagram;

// Every table gets values outside its range: unknown kinds (99, -1, INT_MIN, INT_MAX), element
// numbers such as 0, 21 and 99, coil type 9, and link values like 99, -1 and INT_MIN. The check
// and the warnings must come out as for a project where these entries were absent.
TEST(DamagedProject, OutOfRangeValuesTakeNoPart) {
    Diagram d;
    d.rung(1, {99, 0, 0}, {kind::DQ, 99, 0}).rung(2, {-1, 99, 7}, {kind::DQ, 99, 0});
    d.rung(3, {kind::DQ, 0, 0}, {kind::DQ, 1, 9}).rung(4, {kind::DQ, 21, 0}, {kind::DQ, 1, 9});
    d.rung(5, {kind::Tmr, 99, 0}, {kind::Tmr, 5, 9}).rung(6, {kind::Sys, 99, 0}, {kind::Tmr, 5, 9});
    d.rung(7, {kind::SmA, 99, 0}, {kind::SmA, 99, 0}).rung(8, {kind::AnCmp, 99, 0}, {kind::SmA, 0, 0});
    d.rung(9, {INT_MAX, INT_MIN, INT_MIN}, {kind::TmrTick, 99, 0})
        .rung(10, {kind::Cnt, -5, 0}, {INT_MIN, INT_MAX, -1});
    d.rung(11, {kind::SmA, 1, 0}, {kind::SmA, 4, 0});
    d.link(1, 100, 99).link(2, 100, -1).link(3, 100, INT_MIN).link(4, 100, 12);

    // Each line of machine A gets a source, next state or unit outside its range, including
    // INT_MIN and INT_MAX.
    auto& a = d->StateMachineTable.Lines[0];
    a[0].C1Source = 99;
    a[0].C1Next = 0;
    a[1].C1Source = 5; // In4, whose coil SmAIn4 is missing
    a[1].C1Next = 0;
    a[1].C2Source = -1;
    a[1].C2Next = 99;
    a[2].C1Source = 1;
    a[2].C1Next = INT_MIN;
    a[3].Unit = 99;
    a[4].C1Source = INT_MAX;
    a[4].C2Source = 1;
    a[4].C2Next = 49;
    d->TimerTable[0].Mode = 99;
    d->TimerTable[0].Retentive = 1;
    d->TimerTable[0].Unit = 99;
    d->TimerTable[1].Mode = -1;
    d->TimerTable[1].Unit = -5;
    auto& c = d->AnalogComparatorTable;
    c[0].ParamAKind = 9;
    c[0].ParamANo = 0;
    c[1].ParamAKind = 1;
    c[1].ParamANo = 99;
    c[2].ParamAKind = 2;
    c[2].ParamANo = 0;
    c[2].Operator = 6;
    c[2].HysteresisNo = 0;
    c[3].ParamBNo = 3; // PTC3
    c[3].Operator = 7;
    c[3].HysteresisNo = INT_MAX;
    c[3].HysteresisLcdFormat = 5;
    d->RunTimeScreenTable[5][2].Backlight = -7;
    d->ScreenSettings.IOScreenBacklight = 99;

    // Comparators with an unknown parameter kind, operator, hysteresis number or format report no
    // analog format fault.
    EXPECT_FALSE(CheckAnCmpLCDFormats(d.project()).any());
    // Outputs 99 and 0, coil type 9 and state machine coil 99 are not counted twice.
    EXPECT_TRUE(CheckSyntax(d.project()).passed);
    // Tmr5 is driven (by coils of an unknown input); machine A is used through SmAQ1 and SmAEn.
    const WarningReport r = CheckWarnings(d.project(), Language::English);
    // Exactly these four warnings come out, in this order, so none of the damaged values adds one
    // of its own.
    EXPECT_EQ(r.warnings, (std::vector<Warning>{{9, 5}, {29, 2}, {41, 1}, {44, 1}}));
}

// Fills every block after the settings with small numbers, some of them outside their ranges, and
// now and then any 32-bit value.
void fillWithNoise(Project& p, std::mt19937& random) {
    // Draws 0..7: three of eight words become zero, two of eight a value from -1..49, two of eight
    // a link value from 0..11, and one of eight any 32-bit value.
    std::uniform_int_distribution<int> pick(0, 7);
    std::uniform_int_distribution<std::int32_t> small(-1, 49);
    std::uniform_int_distribution<std::int32_t> link(0, 11);
    std::uniform_int_distribution<std::int32_t> any(INT_MIN, INT_MAX);
    for (int index = block::LadderContactGrid; index <= kBlockCount; ++index) {
        const std::span<std::byte> bytes = blockBytes(p, index);
        // Writes whole 4-byte words only; in a 10-byte block, words at 0 and 4 are written and
        // bytes 8 and 9 keep their old values.
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            const int choice = pick(random);
            const std::int32_t value = choice < 3   ? 0
                                       : choice < 5 ? small(random)
                                       : choice < 7 ? link(random)
                                                    : any(random);
            std::memcpy(bytes.data() + at, &value, 4);
        }
    }
}

TEST(DamagedProject, NoiseGivesWellFormedResults) {
    // A fixed seed gives the same 300 rounds on every run, so a failure repeats. Each round
    // rewrites every whole word, so a round does not build on the one before.
    std::mt19937 random(20261212);
    // The only message numbers a failed check may give under this noise.
    const std::set<int> messages = {2, 4, 5, 35, 56, 57, 185};
    auto p = makeProject();
    for (int round = 0; round < 300; ++round) {
        fillWithNoise(*p, random);
        const SyntaxCheckResult s = CheckSyntax(*p);
        if (s.passed) {
            EXPECT_EQ(s.step, 0);
        } else {
            EXPECT_TRUE(messages.count(s.message)) << s.message;
            // Only failures found in steps 1 to 6 carry a cell, and that cell stays within columns
            // 1..11 and rows 1..256.
            EXPECT_EQ(s.cell.has_value(), s.step <= 6);
            if (s.cell) {
                EXPECT_TRUE(s.cell->column >= 1 && s.cell->column <= 11 && s.cell->row >= 1 &&
                            s.cell->row <= 256);
            }
        }
        const WarningReport w = CheckWarnings(*p, round % 2 ? Language::Turkish : Language::English);
        // The list holds two lines ahead of the numbered warnings, so its size is the count plus 2
        // and warning i sits at index i + 2.
        ASSERT_EQ(w.WarningList.size(), static_cast<std::size_t>(w.WarningCount) + 2);
        for (std::size_t i = 0; i < w.warnings.size(); ++i) {
            const std::string& line = w.WarningList[i + 2];
            // Numbering starts at "1. " and follows the warnings' order, and no line contains '|'
            // or '~'.
            EXPECT_EQ(line.rfind(std::to_string(i + 1) + ". ", 0), 0u) << line;
            EXPECT_EQ(line.find_first_of("|~"), std::string::npos) << line;
        }
    }
}

} // namespace
} // namespace ladder
