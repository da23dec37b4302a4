// Timers in their twelve modes, tick by tick, driven the way the panel drives them.

#include "sim_fixture.h"

#include <ostream>

namespace ladder::testing {
namespace {

// One row of the mode table: the settings for Tmr1, a script, and the expected change list in the
// "tick:value" form that Program::changes returns.
struct TimerCase {
    const char* name;
    std::int32_t mode; // 0..11 = A..L
    std::int32_t unit;
    std::int32_t tA;
    std::int32_t tB;
    const char* script;   // DIn1 drives START, DIn2 RESET, DIn3 PAUSE
    const char* expected; // ticks at which Tmr1 changes
};

// Lets googletest name a case by its name field when it reports the case, instead of dumping its
// bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerModes : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerModes, OutputChangesAtTheExpectedTicks) {
    const TimerCase& c = GetParam();
    Program prog;
    // Coil types 0, 1 and 2 on the same timer give it three inputs, driven by DIn1, DIn2 and DIn3.
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Tmr, 1, 0))
        .rung(2, {no(kind::DIn, 2)}, coil(kind::Tmr, 1, 1))
        .rung(3, {no(kind::DIn, 3)}, coil(kind::Tmr, 1, 2));
    TimerRecord& t = prog.timer(1);
    t.Mode = c.mode;
    t.Unit = c.unit;
    t.TA = c.tA;
    t.TB = c.tB;
    // The trace comes first, so every tick of the case's script reports Tmr1.
    EXPECT_EQ(prog.changes(std::string("trace Tmr1\n") + c.script), c.expected);
}

// Names the mode numbers by letter, so the table reads in the same letters as the case names.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, I = 8, J = 9, K = 10, L = 11;

// Worked cases: A_OnDelay with TA 10 in tenths turns on at tick 10 and off at 12 when START drops;
// A_Hundredths with unit 0 and TA 25 turns on at tick 3, the first tick past 2.5;
// L_MinSecBetweenSteps with unit 2 turns on at 3 × 10 = 30, and the edge at tick 15 plus TB 4 × 10
// gives the off at 55.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerModes,
    ::testing::Values(
        TimerCase{"A_OnDelay", A, 1, 10, 0, "set DIn1 on\ntick 12\nset DIn1 off\n", "0:off 10:on 12:off"},
        TimerCase{"A_ZeroFiresAtFirstTick", A, 1, 0, 0, "set DIn1 on\ntick 2\n", "0:off 1:on"},
        TimerCase{"A_Hundredths", A, 0, 25, 0, "set DIn1 on\ntick 4\n", "0:off 3:on"},
        TimerCase{"A_PauseHoldsTheCount", A, 1, 5, 0,
                  "set DIn1 on\ntick 2\nset DIn3 on\ntick 5\nset DIn3 off\ntick 5\n", "0:off 10:on"},
        TimerCase{"A_ResetStops", A, 1, 3, 0, "set DIn1 on\nset DIn2 on\ntick 5\nset DIn2 off\ntick 3\n",
                  "0:off 8:on"},
        TimerCase{"B_PulsedDelayUntilReset", B, 1, 3, 0, "press DIn1\ntick 5\npress DIn2\n",
                  "0:off 3:on 5:off"},
        TimerCase{"C_Retriggerable", C, 1, 3, 0, "press DIn1\ntick 2\npress DIn1\ntick 4\n", "0:on 5:off"},
        TimerCase{"D_NotRetriggerable", D, 1, 3, 0, "press DIn1\ntick 2\npress DIn1\ntick 4\n", "0:on 3:off"},
        TimerCase{"E_StartsWithTheRun", E, 1, 3, 0, "tick 4\npress DIn2\n", "1:off 3:on"},
        TimerCase{"F_OffDelay", F, 1, 3, 0, "set DIn1 on\ntick 2\nset DIn1 off\ntick 4\n", "0:on 5:off"},
        TimerCase{"G_OneShotAfterOff", G, 1, 3, 0, "set DIn1 on\ntick 2\nset DIn1 off\ntick 4\n",
                  "0:off 2:on 5:off"},
        TimerCase{"H_OneShotAfterOnAndOff", H, 1, 3, 0, "set DIn1 on\ntick 4\nset DIn1 off\ntick 4\n",
                  "0:on 3:off 4:on 7:off"},
        TimerCase{"I_Flashing", I, 1, 2, 3, "set DIn1 on\ntick 8\nset DIn1 off\n", "0:on 2:off 5:on 7:off"},
        TimerCase{"I_FlashingWithoutTB", I, 1, 2, 0, "set DIn1 on\ntick 6\n", "0:on 2:off 4:on 6:off"},
        TimerCase{"J_FlashingUntilReset", J, 1, 2, 3, "press DIn1\ntick 5\npress DIn2\ntick 5\n",
                  "0:on 2:off 5:on 5:off"},
        TimerCase{"K_SecondFallingEdgeIgnored", K, 1, 2, 3,
                  "set DIn1 on\nset DIn1 off\ntick 1\nset DIn1 on\nset DIn1 off\ntick 6\n",
                  "0:off 2:on 5:off"},
        TimerCase{"L_OffDelayFromTheFallingEdge", L, 1, 30, 40,
                  "set DIn1 on\ntick 10\nset DIn1 off\ntick 60\n", "0:off 30:on 50:off"},
        TimerCase{"L_ShortTBStopsBeforeOn", L, 1, 30, 10, "set DIn1 on\ntick 10\nset DIn1 off\ntick 60\n",
                  "0:off"},
        TimerCase{"L_FallingEdgeAfterOn", L, 1, 30, 40, "set DIn1 on\ntick 40\nset DIn1 off\ntick 50\n",
                  "0:off 30:on 80:off"},
        // Seconds: the OFF comes exactly tB after the edge, also when the edge falls between two count steps.
        TimerCase{"L_MinSecOnAStepBoundary", L, 2, 3, 4, "set DIn1 on\ntick 10\nset DIn1 off\ntick 60\n",
                  "0:off 30:on 50:off"},
        TimerCase{"L_MinSecBetweenSteps", L, 2, 3, 4, "set DIn1 on\ntick 15\nset DIn1 off\ntick 60\n",
                  "0:off 30:on 55:off"}),
    [](const ::testing::TestParamInfo<TimerCase>& param) { return std::string(param.param.name); });

TEST(TimerStart, EdgeModesIgnoreAStartThatIsOnFromTheFirstPass) {
    Program prog;
    for (int n = 1; n <= 4; ++n) {
        // Each rung's START is wired straight through, so it is on from the very first pass.
        prog.rung(n, {no(kind::Wire, 0)}, coil(kind::Tmr, n, 0));
        prog.timer(n).TA = 1;
    }
    prog.timer(1).Mode = 0; // A: a level START
    prog.timer(2).Mode = 1; // B
    prog.timer(3).Mode = 2; // C
    prog.timer(4).Mode = 9; // J
    const auto r = prog.run("tick 3\nshow Tmr1 Tmr2 Tmr3 Tmr4\n");
    // Only the level mode A turns on; modes B, C and J wait for a rising edge that never comes.
    EXPECT_EQ(r.out, "Tmr1=on Tmr2=off Tmr3=off Tmr4=off\n");
}

TEST(TimerStart, StartCoilsOfTwoRowsAreOred) {
    Program prog;
    prog.unchecked(); // two START coils: refused by the check, OR-ed by the engine
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Tmr, 1, 0))
        .rung(2, {no(kind::DIn, 2)}, coil(kind::Tmr, 1, 0));
    prog.timer(1).TA = 2;
    // Row 2 is off, yet row 1 keeps START on.
    EXPECT_EQ(prog.changes("trace Tmr1\nset DIn1 on\ntick 3\n"), "0:off 2:on");
}

TEST(TimerTicks, APulseUnitCountsRisingEdgesOfItsTickCoil) {
    Program prog;
    // TmrTick1 and the two timers share DIn1 through DIn3 only as shown; rungs 2 and 4 both start
    // from DIn2.
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::TmrTick, 1))
        .rung(2, {no(kind::DIn, 2)}, coil(kind::Tmr, 1, 0))
        .rung(3, {no(kind::DIn, 3)}, coil(kind::Tmr, 1, 2))
        .rung(4, {no(kind::DIn, 2)}, coil(kind::Tmr, 2, 0));
    prog.timer(1).Unit = 7; // TmrTick1
    prog.timer(1).TA = 3;
    prog.timer(2).Unit = 7;
    prog.timer(2).TA = 2;
    // The first pulse lowers Tmr1 from 3 to 2 and Tmr2 from 2 to 1, since both count TmrTick1;
    // ticks without a pulse leave the count alone, and a pulse while paused is lost. Two more
    // pulses bring both timers to zero.
    const auto r =
        prog.run("set DIn2 on\n"
                 "press DIn1\ntick\nshow Tmr1.remaining Tmr2.remaining\n"
                 "tick 3\nshow Tmr1.remaining\n"                        // no pulse: no count
                 "set DIn3 on\npress DIn1\ntick\nshow Tmr1.remaining\n" // paused: the pulse is lost
                 "set DIn3 off\npress DIn1\ntick\npress DIn1\ntick\nshow Tmr1 Tmr2\n");
    EXPECT_EQ(r.out,
              "Tmr1.remaining=2 Tmr2.remaining=1\nTmr1.remaining=2\nTmr1.remaining=2\nTmr1=on Tmr2=on\n");
}

TEST(TimerTicks, FastCounterPulsesDriveTimersOfTheirUnit) {
    Program prog;
    prog.rung(1, {no(kind::Wire, 0)}, coil(kind::Tmr, 1, 0));
    prog.timer(1).Unit = 5; // FstCnt1
    prog.timer(1).TA = 2;
    prog.p().FastCounterTable[0].Preset = 2;
    // One left press leaves Tmr1 at 2, a right press lowers it to 1, and two more left presses end
    // the count, so Tmr1 reads on.
    const auto r =
        prog.run("press DIn1\ntick\nshow Tmr1.remaining\npress DIn1 right\ntick\nshow Tmr1.remaining\n"
                 "press DIn1\npress DIn1\ntick\nshow Tmr1\n");
    EXPECT_EQ(r.out, "Tmr1.remaining=2\nTmr1.remaining=1\nTmr1=on\n");
}

} // namespace
} // namespace ladder::testing
