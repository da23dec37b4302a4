/*
 * Tests CheckSyntax on diagrams built with Diagram, together with the analog-format and RTC-usage
 * helpers that sit beside it. Connection faults come from steps 1 to 6 and must carry a grid cell.
 * The expected cells put the contact of column c at x 2c-1, its link at x 2c and the coil at x 11.
 * Coil-usage faults come from steps 7 to 14 and carry no cell, and a disagreement in analog
 * formats ends the check at step 15 with a warning box. The parameterised suites take a builder
 * lambda per case and name and print each case by its name field, and every test starts from a
 * fresh Diagram, so no state is shared.
 */
#include "checks/analog_formats.h"
#include "checks/syntax_check.h"

#include "checks/diagram.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ladder {
namespace {

using testing::Diagram;
namespace link = testing::link;

// A fresh project must pass with step 0 and no cell, which are the values the fault suites check
// against.
TEST(SyntaxCheck, NewProjectPasses) {
    Diagram d;
    const SyntaxCheckResult r = CheckSyntax(d.project());
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.step, 0);
    EXPECT_FALSE(r.cell.has_value());
}

// Two rungs joined as an OR: DIn1 on line 10 and DIn2 on line 11 both drive DQ1.
void parallelBranch(Diagram& d) {
    d.rung(10, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
    d.link(1, 10, link::BranchDown);
    d.contact(1, 11, kind::DIn, 2).link(1, 11, link::CornerLeftUp);
}

// One connection fault: build draws it on a fresh Diagram, and step, message and cell are what
// CheckSyntax must report for the first fault it finds.
struct ConnectionCase {
    std::string name;
    std::function<void(Diagram&)> build;
    int step;
    int message;
    GridCell cell;
};
// Lets gtest print a case by its name instead of dumping the bytes of the std::function inside it.
void PrintTo(const ConnectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConnectionFaults : public ::testing::TestWithParam<ConnectionCase> {};

// Besides the position, the result's text must equal the catalogue text of the expected message,
// and its box must be an error box.
TEST_P(ConnectionFaults, ReportTheFirstFaultAtItsGridCell) {
    Diagram d;
    GetParam().build(d);
    const SyntaxCheckResult r = CheckSyntax(d.project());
    ASSERT_FALSE(r.passed);
    EXPECT_EQ(r.step, GetParam().step);
    EXPECT_EQ(r.message, GetParam().message);
    ASSERT_TRUE(r.cell.has_value());
    EXPECT_EQ(*r.cell, GetParam().cell);
    EXPECT_EQ(r.text, Message(GetParam().message));
    EXPECT_EQ(r.boxKind, MessageKind::Error);
}

// Cell x values follow from the columns drawn: link(2, 1) is reported at x 4, link(3, 256) at x 6,
// link(5, ...) at x 10 and the coil at x 11. In FirstRowsColumnByColumn the column 1 link at row
// 256 wins over the column 2 link at row 1, and in UpwardPassBeforeDownwardPass the step 2 fault
// in column 5 wins over the step 3 fault in column 1.
INSTANTIATE_TEST_SUITE_P(
    Steps1To6, ConnectionFaults,
    ::testing::Values(
        ConnectionCase{
            "VerticalLinkInFirstRow", [](Diagram& d) { d.link(2, 1, link::Vertical); }, 1, 4, {4, 1}},
        ConnectionCase{
            "VerticalLinkInLastRow", [](Diagram& d) { d.link(3, 256, link::Vertical); }, 1, 5, {6, 256}},
        // Each column is looked at in row 1 and then row 256 before the next column.
        ConnectionCase{
            "FirstRowsColumnByColumn",
            [](Diagram& d) { d.link(2, 1, link::CornerRightUp).link(1, 256, link::CornerRightDown); },
            1,
            5,
            {2, 256}},
        // An arm up without an arm down above it: the lower cell is reported.
        ConnectionCase{"UpArmAlone", [](Diagram& d) { d.link(2, 10, link::CornerRightUp); }, 2, 2, {4, 10}},
        // Steps 2 and 3 each walk the whole grid, column by column.
        ConnectionCase{
            "UpwardPassIsColumnOuter",
            [](Diagram& d) { d.link(2, 5, link::CornerRightUp).link(1, 200, link::CornerRightUp); },
            2,
            2,
            {2, 200}},
        ConnectionCase{
            "UpwardPassBeforeDownwardPass",
            [](Diagram& d) { d.link(1, 5, link::CornerRightDown).link(5, 200, link::CornerRightUp); },
            2,
            2,
            {10, 200}},
        // An arm down without an arm up below it: the upper cell is reported.
        ConnectionCase{"CornerRightDownAboveEmpty",
                       [](Diagram& d) { d.link(2, 10, link::CornerRightDown); },
                       3,
                       2,
                       {4, 10}},
        ConnectionCase{"ContactNotJoinedOnItsRight",
                       [](Diagram& d) {
                           // Clearing the link of column 1 leaves the DIn1 contact with nothing to
                           // its right, so the contact itself is reported at x 1.
                           d.rung(7, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
                           d.link(1, 7, 0);
                       },
                       4,
                       2,
                       {1, 7}},
        ConnectionCase{"ContactNotReachedFromItsLeft",
                       [](Diagram& d) {
                           d.rung(7, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
                           // With column 1 emptied and unlinked, the inverter in column 2 has no
                           // link coming in from the left, so it is reported at x 3, the contact
                           // position of column 2.
                           d.contact(1, 7, kind::Empty, 0).link(1, 7, 0).contact(2, 7, kind::Inverter, 0);
                       },
                       4,
                       2,
                       {3, 7}},
        // Wires across an empty column must be drawn as wire contacts.
        ConnectionCase{"HorizontalLinkOverEmptyColumn",
                       [](Diagram& d) { d.link(3, 4, link::Horizontal); },
                       5,
                       2,
                       {6, 4}},
        // In a rung with a gap, the link before the gap is found first.
        ConnectionCase{"RungWithEmptyColumn",
                       [](Diagram& d) {
                           d.rung(4, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
                           d.contact(3, 4, kind::Empty, 0);
                       },
                       5,
                       2,
                       {4, 4}},
        ConnectionCase{"LastLinkWithoutCoil",
                       [](Diagram& d) {
                           d.rung(4, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
                           // Without a coil, the horizontal link of column 5 ends in nothing and
                           // is reported at x 10.
                           d.coil(4, kind::Empty, 0);
                       },
                       5,
                       2,
                       {10, 4}},
        ConnectionCase{"CoilAlone", [](Diagram& d) { d.coil(9, kind::DQ, 2); }, 6, 2, {11, 9}}),
    [](const ::testing::TestParamInfo<ConnectionCase>& c) { return c.param.name; });

TEST(SyntaxCheck, BranchesJoinedAboveAndBelowPass) {
    Diagram d;
    parallelBranch(d);
    EXPECT_TRUE(CheckSyntax(d.project()).passed);

    // A corner right-down above a vertical line or a corner right-up is joined downwards.
    for (std::int32_t below : {link::Vertical, link::CornerRightUp}) {
        Diagram e;
        e.link(2, 10, link::CornerRightDown)
            .link(2, 11, below)
            .link(2, 12, below == link::Vertical ? link::CornerRightUp : 0);
        // A step above 3 means the fragment gets past the vertical checks yet still fails a later
        // step, since it has no contacts or coil; a passing result has step 0 and would fail this
        // expectation.
        EXPECT_GT(CheckSyntax(e.project()).step, 3) << below;
    }
}

// One coil-usage case: coils lists the targets to drive, each on its own rung, and english is the
// expected English text, which is empty when the project passes.
struct CoilCase {
    std::string name;
    std::vector<CoilCell> coils;
    int step; // 0: passes
    std::string english;
};
void PrintTo(const CoilCase& c, std::ostream* os) {
    *os << c.name;
}

class CoilUsage : public ::testing::TestWithParam<CoilCase> {};

// Coil-usage faults name their target in the text and leave cell empty, and passed must be true
// exactly when step is 0.
TEST_P(CoilUsage, ReportsTheTargetWithoutMovingTheCell) {
    Diagram d;
    // drive puts each coil on the next free line behind a DIn1 contact, so the cases differ only
    // in coil usage.
    for (const CoilCell& c : GetParam().coils) {
        d.drive(c.Kind, c.Number, c.CoilMode);
    }
    const SyntaxCheckResult r = CheckSyntax(d.project());
    EXPECT_EQ(r.step, GetParam().step);
    EXPECT_EQ(r.passed, GetParam().step == 0);
    EXPECT_EQ(r.text.en, GetParam().english);
    EXPECT_FALSE(r.cell.has_value());
}

// Shared tail of the used-more-than-once text; each case puts the coil name in front of it.
const std::string kUsedTwice =
    ", can not be used more then once as an output coil. Refer to user manual for output "
    "coil usage rules.";

// The passing cases show which pairs the checker accepts on one target: SetLatchAndResetPulse, a
// timer START with its RESET, and a screen timed coil with its reset latch. DQ21 and DQ0 may be
// doubled without a fault, so the DQ check covers only the numbers between them. Timer and counter
// faults name the input instead of the coil, and SmA 7 appears in the text as SmAIn3 rather than
// by its coil number.
INSTANTIATE_TEST_SUITE_P(
    Steps7To14, CoilUsage,
    ::testing::Values(
        CoilCase{"SetLatchAndResetPulse", {{kind::DQ, 4, 2}, {kind::DQ, 4, 5}}, 0, ""},
        CoilCase{"SetLatchAndResetLatchAndPulses",
                 {{kind::DQ, 4, 2}, {kind::DQ, 4, 3}, {kind::DQ, 4, 5}},
                 7,
                 "DQ4" + kUsedTwice},
        CoilCase{"TwoSetCoils", {{kind::DQ, 4, 2}, {kind::DQ, 4, 4}}, 7, "DQ4" + kUsedTwice},
        CoilCase{"LevelCoilAndAnother", {{kind::DQ, 4, 0}, {kind::DQ, 4, 5}}, 7, "DQ4" + kUsedTwice},
        CoilCase{"TwoLevelCoils", {{kind::DQ, 4, 0}, {kind::DQ, 4, 0}}, 7, "DQ4" + kUsedTwice},
        CoilCase{"ToggleAndReset", {{kind::DQ, 20, 1}, {kind::DQ, 20, 3}}, 7, "DQ20" + kUsedTwice},
        CoilCase{"OutputsOutsideTheirRange",
                 {{kind::DQ, 21, 0}, {kind::DQ, 21, 0}, {kind::DQ, 0, 0}, {kind::DQ, 0, 0}},
                 0,
                 ""},
        CoilCase{"AuxToggleAndResetLatch", {{kind::Aux, 2, 1}, {kind::Aux, 2, 3}}, 8, "Aux2" + kUsedTwice},
        CoilCase{"ScreenTimedCoilAndResetLatch", {{kind::Scr, 2, 1}, {kind::Scr, 2, 3}}, 0, ""},
        CoilCase{
            "ScreenTimedCoilAndSetPulse", {{kind::Scr, 2, 1}, {kind::Scr, 2, 4}}, 11, "Scr2" + kUsedTwice},
        CoilCase{"TimerStartAndReset", {{kind::Tmr, 7, 0}, {kind::Tmr, 7, 1}}, 0, ""},
        CoilCase{"TwoTimerStarts",
                 {{kind::Tmr, 7, 0}, {kind::Tmr, 7, 0}},
                 9,
                 "Tmr7, START (timer) input is used more then once."},
        // Inputs are examined START, RESET, GATE.
        CoilCase{"TimerGateBeforeReset",
                 {{kind::Tmr, 7, 2}, {kind::Tmr, 7, 2}, {kind::Tmr, 7, 1}, {kind::Tmr, 7, 1}},
                 9,
                 "Tmr7, RESET (timer) input is used more then once."},
        CoilCase{"TwoCounterDirections",
                 {{kind::Cnt, 3, 2}, {kind::Cnt, 3, 2}},
                 10,
                 "Cnt3, Direction IN (counter) input is used more then once."},
        CoilCase{"StateMachineInput", {{kind::SmA, 7, 0}, {kind::SmA, 7, 0}}, 12, "SmAIn3" + kUsedTwice},
        CoilCase{"StateMachineJump", {{kind::SmB, 2, 0}, {kind::SmB, 2, 0}}, 13, "SmBJmp" + kUsedTwice},
        CoilCase{"TimerTick", {{kind::TmrTick, 2, 0}, {kind::TmrTick, 2, 0}}, 14, "TmrTick2" + kUsedTwice},
        // Lowest number first, then the steps in order.
        CoilCase{"LowestOutputFirst",
                 {{kind::DQ, 5, 0}, {kind::DQ, 5, 0}, {kind::DQ, 3, 0}, {kind::DQ, 3, 0}},
                 7,
                 "DQ3" + kUsedTwice},
        CoilCase{"OutputsBeforeTimers",
                 {{kind::Tmr, 1, 0}, {kind::Tmr, 1, 0}, {kind::Aux, 48, 0}, {kind::Aux, 48, 2}},
                 8,
                 "Aux48" + kUsedTwice}),
    [](const ::testing::TestParamInfo<CoilCase>& c) { return c.param.name; });

TEST(SyntaxCheck, ConnectionFaultComesBeforeCoilUsage) {
    Diagram d;
    d.drive(kind::DQ, 3).drive(kind::DQ, 3);
    d.coil(200, kind::Aux, 1);
    const SyntaxCheckResult r = CheckSyntax(d.project());
    EXPECT_EQ(r.step, 6);
    EXPECT_EQ(r.cell, (GridCell{11, 200}));
}

// Diagram leaves LanguageSelection at 0, yet every result still carries both the en and the tr
// text.
TEST(SyntaxCheck, TextsInBothLanguages) {
    Diagram d;
    d.drive(kind::Tmr, 5).drive(kind::Tmr, 5);
    const SyntaxCheckResult timer = CheckSyntax(d.project());
    EXPECT_EQ(timer.text.en, "Tmr5, START (timer) input is used more then once.");
    EXPECT_EQ(timer.text.tr, "Tmr5, Başlat - START (zaman rölesi) girişi birden fazla defa kullanılmış.");

    Diagram e;
    // Counter mode 1 gives the RESET input text in Turkish.
    e.drive(kind::Cnt, 9, 1).drive(kind::Cnt, 9, 1);
    EXPECT_EQ(CheckSyntax(e.project()).text.tr, "Cnt9, RESET Girişi (sayıcı) birden fazla defa kullanılmış.");

    Diagram f;
    f.drive(kind::DQ, 3, 4).drive(kind::DQ, 3, 4);
    EXPECT_EQ(
        CheckSyntax(f.project()).text.tr,
        "DQ3, çıkış kontağı olarak birden fazla defa kullanılamaz. Çıkış kontağının kullanım kuralları için "
        "kullanım kılavuzuna bakınız.");

    Diagram g;
    g.link(1, 1, link::BranchUp);
    EXPECT_EQ(CheckSyntax(g.project()).text.tr, "Üst bağlantı olmamalı. Hatalı bağlantı...");
    // g is reused, so each step clears the previous faulty link to 0 before it draws the next
    // fault.
    g.link(1, 1, 0).link(1, 256, link::Vertical);
    EXPECT_EQ(CheckSyntax(g.project()).text,
              (BiText{"No lower connection. Wrong Link...", "Alt bağlantı olmamalı. Hatalı bağlantı..."}));
    g.link(1, 256, 0).coil(3, kind::DQ, 1);
    EXPECT_EQ(CheckSyntax(g.project()).text, (BiText{"Missing Link...", "Eksik bağlantı..."}));
}

// The tables are indexed from zero, so [1] is AnIn2 and [8] is comparator 9; the disagreement is
// reported even though no contact reads that comparator.
TEST(SyntaxCheck, DisagreeingAnalogFormatsEndTheCheckWithAWarningBox) {
    Diagram d;
    d->AnalogInputTable[1].LcdFormat = 1;
    d->AnalogComparatorTable[8].ParamAKind = 1; // AnIn2 against PTC1; the comparator is not used
    d->AnalogComparatorTable[8].ParamANo = 2;
    const SyntaxCheckResult r = CheckSyntax(d.project());
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.step, 15);
    EXPECT_EQ(r.message, 185);
    EXPECT_EQ(r.boxKind, MessageKind::Warning);
    EXPECT_FALSE(r.cell.has_value());
    EXPECT_EQ(r.text.en,
              "The lines highlighted with red color, at Analog Comparator Table, have inconsistency in LCD "
              "format. Parameter A, Parameter B and Hysteresis all should have the same LCD format. Please "
              "correct before simulation or download.");
    EXPECT_EQ(r.text.tr,
              "Analog Karşılaştırıcı Tablosunda kırmızı ile işaretlenmiş satırlardaki Parametre A, Parametre "
              "B ve kullanılıyorsa Histeresiz'in LCD formatlarının aynı olması gerekir. Lütfen simülasyon "
              "veya veri aktarımından önce düzeltin.");
    // Unlike the connection and coil faults, this fault carries a Warning box and no cell, and
    // syntaxErrorMessage turns it into a warning box with only an OK button.
    const MessageRequest box = syntaxErrorMessage(r);
    EXPECT_EQ(box.kind, MessageKind::Warning);
    EXPECT_EQ(box.buttons, buttons::OK);
}

// Sets every field the format check reads: both parameter sources and numbers, the operator that
// decides whether the hysteresis counts, and the hysteresis number.
void setComparator(AnalogComparatorRecord& r, std::int32_t aKind, std::int32_t aNo, std::int32_t op,
                   std::int32_t bKind, std::int32_t bNo, std::int32_t hysteresisNo) {
    r.ParamAKind = aKind;
    r.ParamANo = aNo;
    r.Operator = op;
    r.ParamBKind = bKind;
    r.ParamBNo = bNo;
    r.HysteresisNo = hysteresisNo;
}

TEST(AnalogFormats, MarksEachComparatorWhoseFormatsDisagree) {
    Diagram d;
    Project& p = d.project();
    // A new project has no comparator whose formats disagree.
    EXPECT_FALSE(CheckAnCmpLCDFormats(p).any());

    auto& c = p.AnalogComparatorTable;
    // Sources: 0 PTC, 1 AnIn, 2 AnCmpPrst; operators 6 and 7 use a hysteresis.
    setComparator(c[0], 1, 3, 0, 2, 5, 7);
    setComparator(c[1], 1, 3, 0, 0, 2, 7);
    setComparator(c[2], 1, 3, 6, 2, 5, 7);
    setComparator(c[3], 1, 3, 7, 2, 5, 6);
    setComparator(c[4], 1, 1, 7, 0, 1, 7);
    setComparator(c[5], 2, 7, 5, 2, 5, 7);
    p.AnalogInputTable[2].LcdFormat = 1; // AnIn3: one decimal
    c[4].PresetLcdFormat = 1;            // AnCmpPrst5: one decimal
    c[5].HysteresisLcdFormat = 1;        // AnCmpHys6: one decimal
    c[6].HysteresisLcdFormat = 2;        // AnCmpHys7: two decimals
    // Comparator 1 agrees because AnIn3 and AnCmpPrst5 both have one decimal, and its operator 0
    // ignores the two-decimal AnCmpHys7. Comparator 4 agrees because its AnCmpHys6 also has one
    // decimal. Comparator 2 pairs the one-decimal AnIn3 with PTC2 at its new-project format.
    // Comparator 3 adds the two-decimal AnCmpHys7. Comparator 5 has AnIn1 and PTC1 under
    // AnCmpHys7. Comparator 6 pairs AnCmpPrst7 with the one-decimal AnCmpPrst5.
    const AnCmpFormatMarks marks = CheckAnCmpLCDFormats(p);
    const std::vector<bool> expected = {false, true, true, false, true, true};
    // isMarked takes the 1-based comparator number, hence i + 1 for the zero-based index into
    // expected.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(marks.isMarked(static_cast<int>(i + 1)), expected[i]) << "AnCmp" << i + 1;
    }
    // Comparator 7 only supplies AnCmpPrst7 and AnCmpHys7 to the other comparators here and its
    // own parameters stay as they were, so it is not marked; numbers 0 and 17 are not marked
    // either.
    EXPECT_FALSE(marks.isMarked(7));
    EXPECT_FALSE(marks.isMarked(0));
    EXPECT_FALSE(marks.isMarked(17));
}

TEST(RTCUsage, LooksAtContactsOnly) {
    Diagram d;
    // A new project gives a default RTCUsage with every field false.
    EXPECT_EQ(CheckRTCUsage(d.project()), RTCUsage{});
    // RTCWA is present only as a coil here, and with the RTCYA and Sys6 contacts the result has
    // only its second field set.
    d.contact(5, 256, kind::RTCYA, 8).coil(1, kind::RTCWA, 1).contact(3, 3, kind::Sys, 6);
    EXPECT_EQ(CheckRTCUsage(d.project()), (RTCUsage{false, true, false}));
    // After RTCWA and Sys7 are added as contacts, all three fields are set.
    d.contact(1, 1, kind::RTCWA, 2).contact(2, 2, kind::Sys, 7);
    EXPECT_EQ(CheckRTCUsage(d.project()), (RTCUsage{true, true, true}));
}

} // namespace
} // namespace ladder
