// Counters, comparators, fast counters, analog comparators and state machines.

#include "sim_fixture.h"

namespace ladder::testing {
namespace {

using sim::Simulator;

TEST(Counters, UpAndDownCountersWithResetAndDirection) {
    Program prog;
    // For counter 1, DIn1 drives the type 0 coil (count), DIn2 the type 1 coil (reset) and DIn3
    // the type 2 coil (direction). Counter 2 has only count and reset.
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Cnt, 1, 0))
        .rung(2, {no(kind::DIn, 2)}, coil(kind::Cnt, 1, 1))
        .rung(3, {no(kind::DIn, 3)}, coil(kind::Cnt, 1, 2))
        .rung(4, {no(kind::DIn, 1)}, coil(kind::Cnt, 2, 0))
        .rung(5, {no(kind::DIn, 2)}, coil(kind::Cnt, 2, 1));
    // Counter 1 counts up to preset 3: after 2 presses the value is 2 and Q is off, and after 4 it
    // is 4 and Q is on.
    prog.counter(1).Preset = 3;
    // Counter 2 counts down from 0, so its value stays 0 and Q stays on. Its reset loads the
    // preset 2.
    prog.counter(2).Direction = 1;
    prog.counter(2).Preset = 2;
    const auto r =
        prog.run("press DIn1\npress DIn1\nshow Cnt1 Cnt1.value Cnt2 Cnt2.value\n"
                 "press DIn1\npress DIn1\nshow Cnt1 Cnt1.value Cnt2 Cnt2.value\n"
                 "set DIn3 on\npress DIn1\nshow Cnt1 Cnt1.value\n" // counts down, Q stays value >= preset
                 "set DIn2 on\npress DIn1\nshow Cnt1.value Cnt2.value\n"); // count and reset: reset last
    EXPECT_EQ(r.out, "Cnt1=off Cnt1.value=2 Cnt2=on Cnt2.value=0\n"
                     "Cnt1=on Cnt1.value=4 Cnt2=on Cnt2.value=0\n"
                     "Cnt1=on Cnt1.value=3\n"
                     "Cnt1.value=0 Cnt2.value=2\n");
}

TEST(Counters, ACountInputOnFromTheFirstPassIsNotCountedAndDownCountersStopAtZero) {
    Program prog;
    // The Wire contact holds the count input on from the first pass, so no rising edge is ever
    // counted.
    prog.rung(1, {no(kind::Wire, 0)}, coil(kind::Cnt, 1, 0));
    prog.rung(2, {no(kind::DIn, 1)}, coil(kind::Cnt, 2, 0));
    prog.counter(2).Direction = 1;
    prog.counter(2).Preset = 2;
    EXPECT_EQ(prog.run("press DIn1\npress DIn1\npress DIn1\nshow Cnt1.value Cnt2.value Cnt2\n").out,
              "Cnt1.value=0 Cnt2.value=0 Cnt2=on\n");
}

TEST(CounterComparators, OffsetOperatorsAndParameterKinds) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Cnt, 1, 0));
    prog.counter(1).Preset = 10;
    // CntCmp1 compares Cnt1 plus -5 with preset 10. After 12 presses 12 - 5 = 7 is below 10, so it
    // is off. After 15 presses 10 >= 10, so it is on.
    CounterComparatorRecord& c = prog.p().CounterComparatorTable[0];
    c = {};
    c.ParamAKind = 0; // Cnt1
    c.ParamANo = 1;
    c.Offset = -5;
    c.Operator = 1;   // >=
    c.ParamBKind = 1; // CntPrst1
    c.ParamBNo = 1;
    CounterComparatorRecord& d = prog.p().CounterComparatorTable[1];
    d.ParamAKind = 2; // its own preset against a counter that does not exist: 0
    d.ParamANo = 2;
    d.Preset = 1;
    d.Operator = 0;
    d.ParamBKind = 0;
    d.ParamBNo = 99;
    std::string script;
    for (int i = 0; i < 12; ++i)
        script += "press DIn1\n";
    script += "show CntCmp1 CntCmp2\n";
    for (int i = 0; i < 3; ++i)
        script += "press DIn1\n";
    script += "show CntCmp1\n";
    EXPECT_EQ(prog.run(script).out, "CntCmp1=off CntCmp2=on\nCntCmp1=on\n");
}

// The three presses, two with the middle button and one with the left, reach preset 3. The fast
// counter's output is a one-pass pulse: Cnt1 counts it once, and Aux1's type 2 coil is left on.
TEST(FastCounters, EveryThirdPressGivesOnePulseOfOnePass) {
    Program prog;
    prog.rung(1, {no(kind::FstCnt, 1)}, coil(kind::Cnt, 1, 0))
        .rung(2, {no(kind::FstCnt, 1)}, coil(kind::Aux, 1, 2));
    prog.p().FastCounterTable[0].Preset = 3;
    Simulator s(prog.p());
    s.startRun();
    for (int i = 0; i < 2; ++i) {
        s.inputMouseDown(sim::InputGroup::DiscreteInput, 1, sim::MouseButton::Middle, false);
    }
    EXPECT_FALSE(s.auxiliaries()[0].output.value);
    s.inputMouseDown(sim::InputGroup::DiscreteInput, 1, sim::MouseButton::Left, false);
    EXPECT_TRUE(s.auxiliaries()[0].output.value);
    EXPECT_FALSE(s.fastCounterOutputs()[0].value);
    EXPECT_EQ(s.counters()[0].value, 1);
    // The pulse is reported as pending, and the prescaler is back at 3 for the next three presses.
    EXPECT_EQ(s.PendingPulses()[sim::pulse::FstCnt1], 1);
    EXPECT_EQ(s.FastCounterPrescaler(1), 3);
    // Releasing the input counts nothing more.
    s.inputMouseUp(sim::InputGroup::DiscreteInput, 1, false);
    EXPECT_EQ(s.counters()[0].value, 1);
}

// Analog comparator 1: PTC1 against its own preset 100 with hysteresis 10 (record 2).
Program analogProgram(std::int32_t op) {
    Program prog;
    prog.rung(1, {no(kind::AnCmp, 1)}, coil(kind::DQ, 1));
    AnalogComparatorRecord& c = prog.p().AnalogComparatorTable[0];
    c.ParamAKind = 0;
    c.ParamANo = 1;
    c.Operator = op;
    c.ParamBKind = 2;
    c.ParamBNo = 1;
    c.Preset = 100;
    c.HysteresisNo = 2;
    c.FilterOn = 0;
    c.FilterOff = 0;
    // HysteresisNo 2 reads the hysteresis of the second record, index 1.
    prog.p().AnalogComparatorTable[1].Hysteresis = 10;
    return prog;
}

TEST(AnalogComparators, HysteresisKeepsTheResultBetweenTheThresholds) {
    // With operator 6, the result turns on at 100 + 10 = 110. It stays on at 101 and turns off at
    // 100.
    Program plus = analogProgram(6);
    EXPECT_EQ(
        plus.run("analog PTC1 109\nshow AnCmp1\nanalog PTC1 110\nshow AnCmp1\nanalog PTC1 101\nshow AnCmp1\n"
                 "analog PTC1 100\nshow AnCmp1 DQ1\n")
            .out,
        "AnCmp1=off\nAnCmp1=on\nAnCmp1=on\nAnCmp1=off DQ1=off\n");
    // With operator 7, the result turns on at 100 - 10 = 90. It stays on at 99 and turns off at
    // 100.
    Program minus = analogProgram(7);
    EXPECT_EQ(minus
                  .run("analog PTC1 100\nanalog PTC1 91\nshow AnCmp1\nanalog PTC1 90\nshow AnCmp1\nanalog "
                       "PTC1 99\nshow AnCmp1\n"
                       "analog PTC1 100\nshow AnCmp1\n")
                  .out,
              "AnCmp1=off\nAnCmp1=on\nAnCmp1=on\nAnCmp1=off\n");
    Program same = analogProgram(0);
    // ParamBKind 0 with ParamBNo 1 compares PTC1 with itself, and 150 > 150 is false.
    same.p().AnalogComparatorTable[0].ParamBKind = 0;
    EXPECT_EQ(same.run("analog PTC1 150\nshow AnCmp1\n").out, "AnCmp1=off\n");
}

TEST(AnalogComparators, FilterOnDelaysAndAnEarlyDropNeverTurnsOn) {
    Program prog = analogProgram(0); // PTC1 > 100
    prog.p().AnalogComparatorTable[0].FilterOn = 20;
    prog.p().AnalogComparatorTable[0].FilterOff = 3;
    // The condition holds from tick 0, so the result turns on after 20 ticks. It drops at tick 25
    // and, with FilterOff 3, turns off at tick 28.
    EXPECT_EQ(prog.changes("trace AnCmp1\nanalog PTC1 120\ntick 25\nanalog PTC1 20\ntick 5\n"),
              "0:off 20:on 28:off");
    // The value falls at tick 10, before the 20-tick filter has run out, so the result never turns
    // on.
    EXPECT_EQ(prog.changes("trace AnCmp1\nanalog PTC1 120\ntick 10\nanalog PTC1 20\ntick 30\n"), "0:off");
}

// Bar 0 gives ZeroVoltValue and bar 100 gives TenVoltValue, so AnIn1 falls as the bar rises. AnIn3
// spans the whole int32 range and reaches 2147483647 at bar 100. PTC2 has not been set and shows
// 25.
TEST(AnalogInputs, ScalingFromTheBarPositionIn64Bits) {
    Program prog;
    AnalogInputRecord& a = prog.p().AnalogInputTable[0];
    a.ZeroVoltValue = 1000;
    a.TenVoltValue = 0;
    AnalogInputRecord& b = prog.p().AnalogInputTable[1];
    b.ZeroVoltValue = -999;
    b.TenVoltValue = 1000;
    AnalogInputRecord& c = prog.p().AnalogInputTable[2];
    c.ZeroVoltValue = -2147483647 - 1;
    c.TenVoltValue = 2147483647;
    EXPECT_EQ(
        prog.run(
                "analog AnIn1 0\nanalog AnIn2 5\nanalog AnIn3 100\nshow AnIn1 AnIn2 AnIn3\nanalog AnIn1 100\n"
                "show AnIn1 PTC2\n")
            .out,
        "AnIn1=1000 AnIn2=-900 AnIn3=2147483647\nAnIn1=0 PTC2=25\n");
}

// State machine A: coils Rst, Jmp and En from DIn1, DIn2, DIn3; In1 and In2 both from DIn4.
Program machineProgram() {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::SmA, 1))
        .rung(2, {no(kind::DIn, 2)}, coil(kind::SmA, 2))
        .rung(3, {no(kind::DIn, 3)}, coil(kind::SmA, 4))
        .rung(4, {no(kind::DIn, 4)}, coil(kind::SmA, 5))
        .rung(5, {no(kind::DIn, 4)}, coil(kind::SmA, 6));
    auto& lines = prog.p().StateMachineTable.Lines[0];
    for (StateLine& l : lines) {
        l = {};
        l.Unit = 1;
    }
    lines[0].C1Source = 2; // In1 rising: line 3
    lines[0].C1Status = 2;
    lines[0].C1Next = 3;
    lines[0].C2Source = 3; // In2 ON: line 4
    lines[0].C2Status = 0;
    lines[0].C2Next = 4;
    lines[2].Outputs[0] = 1;
    lines[2].Outputs[1] = 2; // PLS
    lines[2].C1Source = 1;   // timer: line 5
    lines[2].C1Next = 5;
    lines[2].TSet = 20;
    lines[4].C1Next = 99; // damaged: takes no part
    lines[4].C1Source = 1;
    return prog;
}

TEST(StateMachines, EnableConditionsPriorityAndPulseOutputs) {
    Program prog = machineProgram();
    prog.rung(6, {rising(kind::SmA, 2)}, coil(kind::Cnt, 1, 0));
    const auto r =
        prog.run("tick 5\npress DIn4\nshow SmA.state\n" // En OFF: nothing moves
                 "set DIn3 on\npress DIn4\nshow SmA.state SmAQ1 SmAQ2 Cnt1.value\n"
                 "set DIn3 off\nshow SmAQ1\ntick 30\nshow SmA.state SmA.remaining\n" // En OFF holds the timer
                 "set DIn3 on\ntick 19\nshow SmA.state\ntick\nshow SmA.state\n"
                 "set DIn2 on\nshow SmA.state\nset DIn1 on\nshow SmA.state\n");
    EXPECT_EQ(r.out, "SmA.state=1\n"
                     "SmA.state=3 SmAQ1=on SmAQ2=off Cnt1.value=1\n" // C1 wins over C2; PLS for one pass
                     "SmAQ1=off\nSmA.state=3 SmA.remaining=20\n"
                     "SmA.state=3\nSmA.state=5\n"
                     "SmA.state=2\nSmA.state=1\n"); // Jmp, then Rst with Jmp: line 1
}

TEST(StateMachines, RstHeldReentersLineOneInEveryPass) {
    Program prog = machineProgram();
    auto& lines = prog.p().StateMachineTable.Lines[0];
    lines[0].C1Source = 1;
    lines[0].TSet = 5;
    const auto r = prog.run("set DIn3 on\nset DIn1 on\ntick 10\nshow SmA.state SmA.remaining\n");
    EXPECT_EQ(r.out, "SmA.state=1 SmA.remaining=5\n");
}

} // namespace
} // namespace ladder::testing

namespace ladder::testing {
namespace {

TEST(StateMachines, OnePulseIsCountedByEveryTimerAndStateTimerOfItsUnit) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::TmrTick, 1))
        .rung(2, {no(kind::Wire, 0)}, coil(kind::SmB, 4))
        .rung(3, {no(kind::Wire, 0)}, coil(kind::Tmr, 1, 0));
    prog.timer(1).Unit = 7;
    prog.timer(1).TA = 2;
    StateLine& first = prog.p().StateMachineTable.Lines[1][0];
    first.C1Source = 1;
    first.C1Next = 3;
    first.TSet = 2;
    first.Unit = 7;
    EXPECT_EQ(prog.run("tick 3\npress DIn1\ntick\nshow SmB.remaining Tmr1.remaining\npress DIn1\ntick\n"
                       "show SmB.state Tmr1\n")
                  .out,
              "SmB.remaining=1 Tmr1.remaining=1\nSmB.state=3 Tmr1=on\n");
}

} // namespace
} // namespace ladder::testing
