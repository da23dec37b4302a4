/*
 * Tests CheckWarnings, which scans a project's diagram and tables and returns a WarningReport. The
 * report holds a list of Warning values and also WarningList, which is a total line, a blank line
 * and one numbered text per warning in the report's language. The Rules suite builds a small
 * diagram per rule with Diagram::drive, Diagram::read and the table helpers here, then compares
 * the exact warning sequence, so order matters as much as content. everyRule feeds the numbering
 * and language tests. The last tests cover the text lookups, the panel caption that moves on one
 * word per timer tick, and the yes/no question shown before download.
 */
#include "checks/warnings.h"

#include "checks/diagram.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ladder {

// Shows a warning as [kind, number] in failure messages.
void PrintTo(const Warning& w, std::ostream* os) {
    *os << "[" << w.kind << ", " << w.number;
    // A negative mode is left out of the printout.
    if (w.mode >= 0) {
        *os << ", mode " << w.mode;
    }
    *os << "]";
}

namespace {

using testing::Diagram;

// Even with no warnings, WarningList holds the total line and a blank line, and the panel stays
// hidden.
TEST(Warnings, NewProjectHasNone) {
    Diagram d;
    const WarningReport r = CheckWarnings(d.project());
    EXPECT_EQ(r.WarningList, (std::vector<std::string>{"Total 0 Warning(s)...", ""}));
    EXPECT_EQ(r.WarningCount, 0);
    EXPECT_FALSE(r.WarningsPresent);
    EXPECT_FALSE(r.panelVisible());
    EXPECT_TRUE(r.warnings.empty());
}

// expected is the full warning sequence, so a missing, extra or reordered warning fails the case.
struct RuleCase {
    std::string name;
    std::function<void(Diagram&)> build;
    std::vector<Warning> expected;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class Rules : public ::testing::TestWithParam<RuleCase> {};

// WarningCount and WarningsPresent must agree with the warning list itself.
TEST_P(Rules, GiveTheirWarningsInOrder) {
    Diagram d;
    GetParam().build(d);
    const WarningReport r = CheckWarnings(d.project());
    EXPECT_EQ(r.warnings, GetParam().expected);
    EXPECT_EQ(r.WarningCount, static_cast<int>(GetParam().expected.size()));
    EXPECT_EQ(r.WarningsPresent, !GetParam().expected.empty());
}

// Timer modes count letters from A at 0, so J is 9 and L is 11, and warningText prints them as
// Function letters.
constexpr std::int32_t kModeA = 0, kModeB = 1, kModeE = 4, kModeI = 8, kModeJ = 9, kModeL = 11;
// Timer coil modes in the START, RESET, GATE order that the coil-usage check also uses.
constexpr std::int32_t kStart = 0, kReset = 1, kGate = 2;

// Timers are numbered from 1, while TimerTable is indexed from 0.
void timerMode(Diagram& d, int timer, std::int32_t mode) {
    d->TimerTable[static_cast<std::size_t>(timer - 1)].Mode = mode;
}
// machine is a zero-based index, 0 for SmA and 1 for SmB as the cases use it, and line is 1-based.
StateLine& stateLine(Diagram& d, int machine, int line) {
    return d->StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(line - 1)];
}
// which is 1 for C1 and anything else for C2; source chooses what triggers the move, and next
// chooses the target line.
void setCondition(StateLine& s, int which, std::int32_t source, std::int32_t next) {
    (which == 1 ? s.C1Source : s.C2Source) = source;
    (which == 1 ? s.C1Next : s.C2Next) = next;
}
// comparator is 1-based, and the operator and hysteresis keep the values the project already has.
void setAnalogParameters(Diagram& d, int comparator, std::int32_t aKind, std::int32_t aNo, std::int32_t bKind,
                         std::int32_t bNo) {
    AnalogComparatorRecord& c = d->AnalogComparatorTable[static_cast<std::size_t>(comparator - 1)];
    c.ParamAKind = aKind;
    c.ParamANo = aNo;
    c.ParamBKind = bKind;
    c.ParamBNo = bNo;
}

// Line 1 without conditions; line 5 goes to line 6 on input In3 and to itself on its timer.
void machineWithLoops(Diagram& d, int machine) {
    setCondition(stateLine(d, machine, 5), 1, 4, 6);
    setCondition(stateLine(d, machine, 5), 2, 1, 5);
}

// Each expected Warning is {kind, number}, or {kind, timer, mode} for the timer-mode rules. Kinds
// are compared as plain numbers, so the case names are the guide to which rule each one tests.
INSTANTIATE_TEST_SUITE_P(
    EachRule, Rules,
    ::testing::Values(
        // Discrete outputs
        RuleCase{"OutputReadAndDriven", [](Diagram& d) { d.drive(kind::DQ, 2).read(kind::DQ, 2); }, {}},
        RuleCase{"OutputReadNotDriven", [](Diagram& d) { d.read(kind::DQ, 2); }, {{1, 2}}},
        RuleCase{"OutputSetPulseOnly", [](Diagram& d) { d.drive(kind::DQ, 5, 4); }, {{2, 5}}},
        RuleCase{"OutputSetAndReset", [](Diagram& d) { d.drive(kind::DQ, 5, 4).drive(kind::DQ, 5, 3); }, {}},
        RuleCase{"OutputResetOnly", [](Diagram& d) { d.drive(kind::DQ, 5, 5); }, {{3, 5}}},
        RuleCase{"OutputToggleIsNeitherSetNorReset",
                 [](Diagram& d) { d.drive(kind::DQ, 5, 1).drive(kind::DQ, 6, 0); },
                 {}},
        // Auxiliary relays
        RuleCase{"AuxReadNotDriven", [](Diagram& d) { d.read(kind::Aux, 3); }, {{4, 3}}},
        RuleCase{"AuxDrivenNotRead", [](Diagram& d) { d.drive(kind::Aux, 3); }, {{5, 3}}},
        RuleCase{"Aux48LightsASubScreen",
                 [](Diagram& d) {
                     // Only Aux47 is warned about, because a run-time screen backlight of 3 counts
                     // as a reading of Aux48.
                     d.drive(kind::Aux, 48).drive(kind::Aux, 47);
                     d->RunTimeScreenTable[0][3].Backlight = 3;
                 },
                 {{5, 47}}},
        RuleCase{"Aux48LightsTheIOScreen",
                 [](Diagram& d) {
                     d.drive(kind::Aux, 48);
                     // An I/O screen backlight of 2 also counts as a reading of Aux48.
                     d->ScreenSettings.IOScreenBacklight = 2;
                 },
                 {}},
        RuleCase{"Aux48NotReferenced",
                 [](Diagram& d) {
                     d.drive(kind::Aux, 48);
                     // Neither this I/O screen value nor RunTimeScreenTable[32][0] set to 2 counts
                     // as a reading, so Aux48 is still reported.
                     d->ScreenSettings.IOScreenBacklight = 1;
                     d->RunTimeScreenTable[32][0].Backlight = 2;
                 },
                 {{5, 48}}},
        RuleCase{"AuxSetOnly", [](Diagram& d) { d.drive(kind::Aux, 3, 2).read(kind::Aux, 3); }, {{6, 3}}},
        RuleCase{"AuxResetOnly", [](Diagram& d) { d.drive(kind::Aux, 3, 5).read(kind::Aux, 3); }, {{7, 3}}},
        // Timers
        RuleCase{"TimerModeBStartOnly",
                 [](Diagram& d) {
                     // Under mode B, a START coil alone gives the mode warning with the mode
                     // attached.
                     timerMode(d, 4, kModeB);
                     d.read(kind::Tmr, 4).drive(kind::Tmr, 4, kStart);
                 },
                 {{13, 4, kModeB}}},
        RuleCase{"TimerModeAResetOnly",
                 [](Diagram& d) { d.read(kind::Tmr, 4).drive(kind::Tmr, 4, kReset); },
                 {{10, 4, kModeA}}},
        RuleCase{"TimerReadNotDriven", [](Diagram& d) { d.read(kind::Tmr, 4); }, {{8, 4}}},
        RuleCase{"TimerModeBNotRead",
                 [](Diagram& d) {
                     // When a timer is both unread and missing an input, the not-read warning
                     // comes before the mode warning.
                     timerMode(d, 4, kModeB);
                     d.drive(kind::Tmr, 4, kStart);
                 },
                 {{9, 4}, {13, 4, kModeB}}},
        RuleCase{"TimerModeANotRead",
                 [](Diagram& d) { d.drive(kind::Tmr, 4, kReset); },
                 {{9, 4}, {10, 4, kModeA}}},
        RuleCase{"TimerModeJGateOnly",
                 [](Diagram& d) {
                     timerMode(d, 2, kModeJ);
                     d.read(kind::Tmr, 2).drive(kind::Tmr, 2, kGate);
                 },
                 {{11, 2, kModeJ}}},
        RuleCase{"TimerModeBResetOnly",
                 [](Diagram& d) {
                     timerMode(d, 2, kModeB);
                     d.read(kind::Tmr, 2).drive(kind::Tmr, 2, kReset);
                 },
                 {{12, 2, kModeB}}},
        RuleCase{"TimerModeLGateOnly",
                 [](Diagram& d) {
                     // Under mode L a lone GATE gives the same kind that mode A gives for a lone
                     // RESET.
                     timerMode(d, 32, kModeL);
                     d.read(kind::Tmr, 32).drive(kind::Tmr, 32, kGate);
                 },
                 {{10, 32, kModeL}}},
        RuleCase{"TimerModeEStart",
                 [](Diagram& d) {
                     timerMode(d, 6, kModeE);
                     // Under mode E, the START coil is itself warned about.
                     d.read(kind::Tmr, 6).drive(kind::Tmr, 6, kStart);
                 },
                 {{14, 6}}},
        RuleCase{"TimerModeENeedsNoContact",
                 [](Diagram& d) {
                     timerMode(d, 6, kModeE);
                     // Under mode E, GATE and RESET without any contact give a warning of their
                     // own instead of the not-read one.
                     d.drive(kind::Tmr, 6, kGate).drive(kind::Tmr, 6, kReset);
                 },
                 {{15, 6}}},
        // Counters
        RuleCase{"CounterReadNotDriven", [](Diagram& d) { d.read(kind::Cnt, 1); }, {{16, 1}}},
        RuleCase{"CounterDrivenNotRead", [](Diagram& d) { d.drive(kind::Cnt, 1, 0); }, {{17, 1}, {20, 1}}},
        RuleCase{"CounterDirectionOnly",
                 [](Diagram& d) { d.read(kind::Cnt, 9).drive(kind::Cnt, 9, 2); },
                 {{18, 9}}},
        RuleCase{
            "CounterResetOnly", [](Diagram& d) { d.read(kind::Cnt, 9).drive(kind::Cnt, 9, 1); }, {{19, 9}}},
        RuleCase{"CounterCountAndReset",
                 [](Diagram& d) { d.read(kind::Cnt, 9).drive(kind::Cnt, 9, 0).drive(kind::Cnt, 9, 1); },
                 {}},
        // Run-time screens
        RuleCase{"ScreenResetBesideTimedCoil",
                 [](Diagram& d) { d.drive(kind::Scr, 3, 3).drive(kind::Scr, 3, 1); },
                 {}},
        RuleCase{"ScreenSetBesideTimedCoil",
                 [](Diagram& d) { d.drive(kind::Scr, 3, 2).drive(kind::Scr, 3, 1); },
                 {{21, 3}}},
        RuleCase{"ScreenResetOnly", [](Diagram& d) { d.drive(kind::Scr, 3, 5); }, {{22, 3}}},
        // State machines
        RuleCase{
            "MachineUsedOnlyThroughAnOutput", [](Diagram& d) { d.read(kind::SmA, 1); }, {{35, 1}, {33, 1}}},
        RuleCase{"MachineUnused",
                 [](Diagram& d) {
                     // Lines filled in the table of a machine that the diagram never uses raise no
                     // warning.
                     machineWithLoops(d, 0);
                     stateLine(d, 0, 9).Unit = 7;
                 },
                 {}},
        // [23]/[24] for every line, then every [27], then [29]/[30] for every line.
        RuleCase{"MachineALoops",
                 [](Diagram& d) {
                     d.read(kind::SmA, 16).drive(kind::SmA, 4);
                     machineWithLoops(d, 0);
                 },
                 {{33, 1}, {24, 5}, {27, 6}, {29, 5}}},
        RuleCase{"MachineBLoops",
                 [](Diagram& d) {
                     d.drive(kind::SmB, 20);
                     machineWithLoops(d, 1);
                     std::swap(stateLine(d, 1, 5).C1Source, stateLine(d, 1, 5).C2Source);
                     std::swap(stateLine(d, 1, 5).C1Next, stateLine(d, 1, 5).C2Next);
                 },
                 {{36, 1}, {34, 1}, {25, 5}, {28, 6}, {32, 5}}},
        RuleCase{"MachineInputDriven",
                 [](Diagram& d) {
                     d.drive(kind::SmA, 4).drive(kind::SmA, 7);
                     machineWithLoops(d, 0);
                     setCondition(stateLine(d, 0, 1), 2, 17, 48);
                 },
                 {{24, 5}, {27, 6}, {27, 48}, {30, 1}}},
        // Timer ticks
        RuleCase{"TickChosenByAnUnusedTimer", [](Diagram& d) { d->TimerTable[19].Unit = 8; }, {{37, 2}}},
        RuleCase{"TickDriven",
                 [](Diagram& d) {
                     // Timer 20 choosing unit 8 is enough to mark TmrTick2 as used in the tables;
                     // driving its coil removes the warning.
                     d->TimerTable[19].Unit = 8;
                     d.drive(kind::TmrTick, 2);
                 },
                 {}},
        RuleCase{"TickChosenByAUsedMachine",
                 [](Diagram& d) {
                     d.read(kind::SmA, 1).drive(kind::SmA, 4).drive(kind::TmrTick, 2);
                     setCondition(stateLine(d, 0, 1), 1, 1, 2);
                     setCondition(stateLine(d, 0, 2), 1, 1, 1);
                     // A machine line with unit 7 marks TmrTick1, which is warned about even
                     // though TmrTick2 is driven.
                     stateLine(d, 0, 30).Unit = 7;
                 },
                 {{37, 1}}},
        // Analog comparators
        RuleCase{"ComparatorReadsPTC1", [](Diagram& d) { d.read(kind::AnCmp, 1); }, {{38, 1}}},
        RuleCase{"ComparatorReadsPTC2",
                 [](Diagram& d) {
                     // Comparator 2 reading PTC2 raises both the PTC error warning and the
                     // expansion-module warning, since PTC2 is among the expansion I/O listed in
                     // that warning's text.
                     setAnalogParameters(d, 2, 0, 2, 2, 2);
                     d.read(kind::AnCmp, 2);
                 },
                 {{39, 2}, {42, 0}}},
        RuleCase{"ComparatorSensorErrorsHandled",
                 [](Diagram& d) {
                     setAnalogParameters(d, 2, 2, 1, 0, 2);
                     setAnalogParameters(d, 3, 0, 1, 2, 1);
                     d.read(kind::AnCmp, 2).read(kind::AnCmp, 3);
                     // The two comparators read PTC1 and PTC2, and reading Sys3, Sys4 and Sys6
                     // silences every warning they would raise.
                     d.read(kind::Sys, 3).read(kind::Sys, 4).read(kind::Sys, 6);
                 },
                 {}},
        RuleCase{"ComparatorReadsAnIn4",
                 [](Diagram& d) {
                     // AnIn4 as parameter B is expansion I/O, so only the expansion-module warning
                     // appears.
                     setAnalogParameters(d, 16, 2, 1, 1, 4);
                     d.read(kind::AnCmp, 16);
                 },
                 {{42, 0}}},
        RuleCase{"ComparatorNotRead",
                 [](Diagram& d) {
                     setAnalogParameters(d, 2, 0, 2, 1, 3);
                     // Comparator 2 is set up with PTC2 but never read as a contact, so its
                     // parameters raise nothing.
                     d.drive(kind::DQ, 1);
                 },
                 {}},
        // Expansion module
        RuleCase{"FilteredExpansionInput", [](Diagram& d) { d.read(kind::DInFlt, 20); }, {}},
        RuleCase{"RawExpansionInput", [](Diagram& d) { d.read(kind::DIn, 15); }, {{42, 0}}},
        RuleCase{"BaseUnitIO", [](Diagram& d) { d.read(kind::DIn, 14).drive(kind::DQ, 10); }, {}},
        RuleCase{"ExpansionOutputCoil", [](Diagram& d) { d.drive(kind::DQ, 11); }, {{42, 0}}},
        RuleCase{"ExpansionOutputContact", [](Diagram& d) { d.read(kind::DQ, 20); }, {{1, 20}, {42, 0}}},
        RuleCase{"ExpansionLinkWatched", [](Diagram& d) { d.drive(kind::DQ, 11).read(kind::Sys, 6); }, {}},
        // Real-time clock
        RuleCase{"AlarmWithoutClockError", [](Diagram& d) { d.read(kind::RTCWA, 1); }, {{43, 0}}},
        RuleCase{"AlarmWithClockError", [](Diagram& d) { d.read(kind::RTCYA, 3).read(kind::Sys, 7); }, {}},
        // Retention
        RuleCase{"RetentiveTimerInModeI",
                 [](Diagram& d) {
                     timerMode(d, 12, kModeI);
                     d->TimerTable[11].Retentive = 1;
                 },
                 {{41, 1}, {44, 12}}},
        RuleCase{"RetentiveTimerWithRetentionError",
                 [](Diagram& d) {
                     timerMode(d, 12, kModeI);
                     d->TimerTable[11].Retentive = 1;
                     // Reading Sys2 replaces the general retention warning with a different kind,
                     // while the mode warning stays.
                     d.read(kind::Sys, 2);
                 },
                 {{40, 1}, {44, 12}}},
        RuleCase{"RetentiveTimerInModeB",
                 [](Diagram& d) {
                     timerMode(d, 1, kModeB);
                     // Mode B is not warned about for retention, so only the general retention
                     // warning is left.
                     d->TimerTable[0].Retentive = 1;
                 },
                 {{41, 1}}},
        RuleCase{"RetentiveCounter", [](Diagram& d) { d->CounterTable[31].Retentive = 1; }, {{41, 1}}},
        RuleCase{"RetentiveAux", [](Diagram& d) { d->AuxiliaryTable[6].Retentive = 1; }, {{41, 1}}},
        RuleCase{"RetentiveMachine", [](Diagram& d) { d->StateMachineTable.Retentive[1] = 1; }, {{41, 1}}}),
    [](const ::testing::TestParamInfo<RuleCase>& c) { return c.param.name; });

// One warning from each rule, numbered without gaps in rule order.
Diagram everyRule() {
    Diagram d;
    d.read(kind::DQ, 2);
    d.drive(kind::Aux, 3);
    timerMode(d, 4, kModeB);
    d.read(kind::Tmr, 4).drive(kind::Tmr, 4, kStart);
    d.read(kind::Cnt, 1);
    d.drive(kind::Scr, 3, 2);
    // Reading SmA1 alone gives both the SmAEn warning and the state 1 warning.
    d.read(kind::SmA, 1);
    d.read(kind::SmB, 2).drive(kind::SmB, 4);
    setCondition(stateLine(d, 1, 1), 1, 1, 1);
    // Unit 7 on timer 20 is what names TmrTick1 in warning 9.
    d->TimerTable[19].Unit = 7;
    // PTC2 on comparator 2 gives both the PTC2 warning and the extension-module warning.
    setAnalogParameters(d, 2, 0, 2, 2, 2);
    d.read(kind::AnCmp, 2);
    d.read(kind::RTCWA, 1);
    timerMode(d, 12, kModeI);
    d->TimerTable[11].Retentive = 1;
    return d;
}

// After the total and the blank line, numbering starts at 1 and follows rule order, not drawing
// order: the extension-module warning from the comparator comes after the retention warning that
// everyRule adds later.
TEST(Warnings, NumberedInRuleOrder) {
    Diagram d = everyRule();
    const WarningReport r = CheckWarnings(d.project());
    const std::vector<std::string> expected = {
        "Total 14 Warning(s)...",
        "",
        R"(1. Discrete Output (DQ2) is used in "Contact" section but not in "Coil" section...)",
        R"(2. Auxiliary Relay (Aux3) is used in "Coil" section but not in "Contact" section...)",
        "3. Timer (Tmr4) (Function B) RESET input is not used...",
        R"(4. Counter (Cnt1) is used in "Contact" section but not in "Coil" section...)",
        "5. Run Time Screen Coil (Scr3) has SET input but no RESET input...",
        "6. State Machine A; SmAEn (enable) input is not used...",
        "7. State Machine A; 1.State does not point any next state...",
        "8. State Machine B; 1.State points itself as next state for C1...",
        "9. TmrTick1 is used in tables but NOT used at ladder diagram as a coil...",
        "10. PTC2 is used as a parameter of Analog Comparator 2, but ErrPTC2 is not used in diagram, please "
        "handle "
        "PTC sensor reading error or failure cases...",
        "11. RTCWA and/or RTCYA contacts are used, but ErrRTC is not used...",
        R"(12. "Retention" is active, but ErrRetention is not used in diagram. Please consider all possible )"
        R"(conditions for your application after a power failure and/or during power recovery. Consult to User )"
        R"(Manual for details of "Retention"...)",
        "13. I/O (AnIn3, AnIn4, PTC2, I15..I28 or DQ11..DQ20) in the extension module is used, but system "
        "flag "
        "ErrCommG1 is not used in diagram. Please consider extension module or RS-485 failure cases.",
        "14. Timer12's selected function (mode) may not be suitable for retentive operation. Please recheck "
        "use of "
        "Timer12's retentive operation...",
    };
    EXPECT_EQ(r.WarningList, expected);
    EXPECT_EQ(r.WarningCount, 14);
    EXPECT_TRUE(r.WarningsPresent);
}

TEST(Warnings, TurkishTexts) {
    Diagram d = everyRule();
    // LanguageSelection 1 picks Turkish when no language is passed in.
    d->LanguageSelection = 1;
    const WarningReport r = CheckWarnings(d.project());
    // Entry i + 2 of WarningList holds warning i + 1, which is why warning 3 is at index 4.
    ASSERT_EQ(r.WarningList.size(), 16u);
    EXPECT_EQ(r.WarningList[0], "Toplam 14 uyarı...");
    EXPECT_EQ(r.WarningList[1], "");
    EXPECT_EQ(r.WarningList[4], "3. Zaman Rölesi (Tmr4) (Fonksiyon B), RESET girişi kullanılmamış...");
    EXPECT_EQ(r.WarningList[7], "6. Durum Makinesi A; SmAEn (etkinleştir-enable) girişi kullanılmamış...");
    EXPECT_EQ(
        r.WarningList[11],
        "10. PTC2, 2.Analog Karşılaştırıcının bir parametresi olarak kullanılmış fakat ErrPTC2 diagramda "
        "kullanılmamış, lütfen sensör hatası durumlarını dikkate alın...");
    EXPECT_EQ(r.WarningList[15],
              R"(14. Timer12 için seçilmiş olan çalışma modu (fonksiyonu) "Rezerv" için uygun )"
              R"(olmayabilir. Lütfen Timer12 için "Rezerv" kullanımını tekrar gözden geçirin...)");
    // The language is the caller's choice; the rules are not.
    const WarningReport english = CheckWarnings(d.project(), Language::English);
    // An explicit Language::English overrides the project setting but gives the same warning
    // values.
    EXPECT_EQ(english.warnings, r.warnings);
    EXPECT_EQ(english.WarningList[0], "Total 14 Warning(s)...");
}

TEST(Warnings, TextsFillNumbersAndModeLetters) {
    // warningText builds its text from the Warning alone, filling in the number and, for timers,
    // the mode letter.
    EXPECT_EQ(warningText({12, 7, kModeJ}, Language::English),
              "Timer (Tmr7) (Function J) START input is not used...");
    EXPECT_EQ(warningText({11, 30, kModeB}, Language::Turkish),
              "Zaman Rölesi (Tmr30) (Fonksiyon B), START ve RESET girişleri kullanılmamış...");
    EXPECT_EQ(warningText({23, 48}, Language::Turkish),
              "Durum Makinesi A; 48.Durum, C1 için sonraki durum olarak kendisini gösteriyor...");
    EXPECT_EQ(warningText({37, 2}, Language::Turkish),
              "TmrTick2, tablolarda işaretlenmiş fakat diagramda Çıkış kontağı olarak kullanılmamış...");
    EXPECT_TRUE(
        warningText({42, 0}, Language::Turkish).starts_with("Genişleme modülüne ait G/Ç (AnIn3, AnIn4"));
    // Values outside the tables give "?": mode 12 and the warning kinds 0 and 45.
    EXPECT_EQ(timerModeLetter(12), "?");
    EXPECT_EQ(WarningText(0).en, "?");
    EXPECT_EQ(WarningText(45).tr, "?");
}

// The caption starts at word 1, and each Timer2Timer call moves on one word, wrapping from 4 back
// to 1. Five ticks therefore show words 1, 2, 3, 4 and 1 and leave the index at 2, which in
// Turkish is görmek.
TEST(WarningPanel, ShowsOneWordPerTick) {
    Diagram d;
    d.read(kind::DQ, 2);
    WarningReport r = CheckWarnings(d.project(), Language::English);
    EXPECT_TRUE(r.panelVisible());
    std::vector<std::string> words;
    for (int tick = 0; tick < 5; ++tick) {
        words.push_back(r.panelCaption());
        r.Timer2Timer();
    }
    EXPECT_EQ(words, (std::vector<std::string>{"Press", "to", "view", "Warnings!", "Press"}));
    r.language = Language::Turkish;
    EXPECT_EQ(r.panelCaption(), "görmek");
    // A new check starts from the first word again.
    EXPECT_EQ(CheckWarnings(d.project()).WarningWordIndex, 1);
    // Panel words are numbered 1 to 4, and 0 gives "?".
    EXPECT_EQ(warningPanelWord(4).tr, "tıklayın!");
    EXPECT_EQ(warningPanelWord(0).en, "?");
}

TEST(WarningPanel, DownloadAsksBeforeGoingOn) {
    // ScriptedDialogs hands out its scripted answers in order and records every request it is
    // shown.
    testing::ScriptedDialogs ui;
    ui.answers = {false};
    EXPECT_FALSE(askToReviewWarnings(ui));
    // With the single scripted false used up, the second question returns its default button.
    EXPECT_TRUE(askToReviewWarnings(ui)); // the default button is Yes
    // Both calls must show the same question; the first is checked for text, Warning box, Yes/No
    // buttons and the first button as default.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text.en, R"(Would you like to review "Warnings" before download?)");
    EXPECT_EQ(ui.shown[0].text.tr, R"(Veri aktarımından önce "Uyarılar"ı incelemek ister misiniz?)");
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(ui.shown[0].buttons, buttons::YesNo);
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::First);
}

} // namespace
} // namespace ladder
