// Power flow, contact and coil semantics, edges, the pass bound and the panel's input handlers.

#include "sim/panel.h"
#include "sim/session.h"
#include "sim_fixture.h"

#include <random>

namespace ladder::testing {
namespace {

using sim::InputGroup;
using sim::MouseButton;
using sim::Simulator;

// Row 1 shows that a normally-closed wire still conducts, so DQ1 comes on. In row 2, power passes
// the wire in column 1 but stops at the empty cell in column 2, so DQ2 stays off. PowerFlow takes
// (column, row), and column 0 is the left rail.
TEST(PowerFlow, EmptyCellsBlockAndWiresConductEvenNormallyClosed) {
    Program prog;
    prog.rung(1, {nc(kind::Wire, 0)}, coil(kind::DQ, 1))
        .rung(2, {no(kind::Wire, 0), no(kind::Empty, 0)}, coil(kind::DQ, 2));
    Simulator s(prog.p());
    s.startRun();
    EXPECT_TRUE(s.outputs()[0].output.value);
    EXPECT_FALSE(s.outputs()[1].output.value);
    EXPECT_TRUE(s.PowerFlow(1, 2));
    EXPECT_FALSE(s.PowerFlow(2, 2));
    EXPECT_TRUE(s.PowerFlow(0, 2)); // the rail
}

// Row `other` has empty cells in columns 1 and 2, so it can only get power through the link at
// column 2, row 5. Its wire in column 3 then carries that power on to DQ2.
TEST(PowerFlow, VerticalLinksCarryPowerDownAndUpInTheirColumn) {
    // Power enters row 5 at column 2; the link of column 2 at row 5 carries it to row 6 (down) or row 4 (up).
    for (const bool down : {true, false}) {
        Program prog;
        // Down puts the receiving row at 6, below row 5; up puts it at 4, above.
        const int other = down ? 6 : 4;
        prog.rung(5, {no(kind::Wire, 0), no(kind::Wire, 0)}, coil(kind::DQ, 1))
            .rung(other, {no(kind::Empty, 0), no(kind::Empty, 0), no(kind::Wire, 0)}, coil(kind::DQ, 2))
            .link(2, 5, down ? linkDown() : linkUp());
        Simulator s(prog.p());
        s.startRun();
        // Outputs are zero-based, so index 1 is DQ2.
        EXPECT_TRUE(s.outputs()[1].output.value) << (down ? "down" : "up");
        // The other direction carries nothing.
        Program wrong;
        wrong.rung(5, {no(kind::Wire, 0), no(kind::Wire, 0)}, coil(kind::DQ, 1))
            .rung(other, {no(kind::Empty, 0), no(kind::Empty, 0), no(kind::Wire, 0)}, coil(kind::DQ, 2))
            .link(2, 5, down ? linkUp() : linkDown());
        Simulator w(wrong.p());
        w.startRun();
        EXPECT_FALSE(w.outputs()[1].output.value) << (down ? "down" : "up");
    }
}

// Rows 2 and 3 have no rung, so row 4 gets power at column 1 only if each link passes on power
// that itself came through the link above it.
TEST(PowerFlow, LinksCascadeThroughRunsOfRows) {
    Program prog;
    prog.rung(1, {no(kind::Wire, 0)}, coil(kind::Aux, 1));
    for (int row = 1; row < 4; ++row) {
        prog.link(1, row, linkDown());
    }
    prog.rung(4, {no(kind::Empty, 0), no(kind::Wire, 0)}, coil(kind::DQ, 3));
    Simulator s(prog.p());
    s.startRun();
    EXPECT_TRUE(s.outputs()[2].output.value);
}

// In the flow output, power lists columns 0..5 and operand lists columns 1..5. The trailing 1s
// come from the wires that fill each rung. Before DIn1 is set, row 2 reads 1,0,1,...: the open
// contact blocks, and the inverter turns that into power. After DIn1 is set, it reads 1,1,0,...
TEST(PowerFlow, InvertersInvertThePowerOfTheirLeft) {
    Program prog;
    prog.rung(1, {no(kind::Inverter, 0)}, coil(kind::DQ, 1))                    // rail true: false
        .rung(2, {no(kind::DIn, 1), no(kind::Inverter, 0)}, coil(kind::DQ, 2)); // open contact: true
    const auto r = prog.run("show DQ1 DQ2\nflow 2\nset DIn1 on\nshow DQ2\nflow 2\n");
    EXPECT_EQ(r.out, "DQ1=off DQ2=on\npower=101111 operand=00111\nDQ2=off\npower=110000 operand=10111\n");
}

// The operand string shows DIn1's raw level (0, then 1), while the power string shows the inverted
// conduction. Power is all on while DIn1 is off, and cut after column 1 once DIn1 is on.
TEST(Contacts, NormallyClosedRecordsTheOperandBeforeInversion) {
    Program prog;
    prog.rung(1, {nc(kind::DIn, 1)}, coil(kind::DQ, 1));
    const auto r = prog.run("flow 1\nset DIn1 on\nflow 1\n");
    EXPECT_EQ(r.out, "power=111111 operand=01111\npower=100000 operand=11111\n");
}

// The first press falls inside the power-on window, so no edge contact fires. After the fifth tick
// clears PowerONRst, one press sets Aux1. DQ1 is off again by the end of the scan, and Cnt1 counts
// 1 even though the scan runs more than one pass.
TEST(Edges, RisingEdgeContactsAreBlockedWhilePowerOnAndLastOnePass) {
    Program prog;
    prog.rung(1, {rising(kind::DIn, 1)}, coil(kind::Aux, 1, 2))  // SET
        .rung(2, {rising(kind::DIn, 1)}, coil(kind::DQ, 1))      // level: one pass only
        .rung(3, {rising(kind::DIn, 1)}, coil(kind::Cnt, 1, 0)); // counts the passes that saw the edge
    const auto r = prog.run("press DIn1\ntick 4\npress DIn1\nshow Aux1 PowerONRst\ntick\nshow PowerONRst\n"
                            "press DIn1\nshow Aux1 DQ1 Cnt1.value\n");
    // The edge during the first 0.5 s is lost, not deferred.
    EXPECT_EQ(r.out, "Aux1=off PowerONRst=on\nPowerONRst=off\nAux1=on DQ1=off Cnt1.value=1\n");
}

// Aux2 follows Sys1 as a plain contact, so it shows Sys1 is on until the fifth tick. Aux1 stays
// off at the start because the first pass yields no edge, and is set only once Sys1 falls.
TEST(Edges, TheFirstPassSeesNoEdgeAndPowerOnRstFallsAtTheFifthTick) {
    Program prog;
    prog.rung(1, {falling(kind::Sys, 1)}, coil(kind::Aux, 1, 2))
        .rung(2, {no(kind::Sys, 1)}, coil(kind::Aux, 2));
    const auto r = prog.run("show Aux1 Aux2\ntick 4\nshow Aux1 Aux2\ntick\nshow Aux1 Aux2\n");
    // The flag falls at the end of a pass; the pass after it sees the falling edge with the flag off.
    EXPECT_EQ(r.out, "Aux1=off Aux2=on\nAux1=off Aux2=on\nAux1=on Aux2=off\n");
}

// Rows are evaluated in row order, not call order, so the DQ1 coil in row 9 decides over the one
// in row 3. Rung 4 is added last, yet it still sits at row 4.
TEST(Coils, ResetsWinAndTheLastLevelRowWins) {
    Program prog;
    prog.unchecked(); // two level coils of one output: the check refuses them, the engine still has a rule
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Aux, 1, 4)) // SET on rising edge
        .rung(2, {no(kind::DIn, 2)}, coil(kind::Aux, 1, 3)) // RESET
        .rung(3, {no(kind::DIn, 1)}, coil(kind::DQ, 1))
        .rung(9, {no(kind::DIn, 2)}, coil(kind::DQ, 1))
        .rung(4, {no(kind::DIn, 3)}, coil(kind::DQ, 2, 1)); // toggle
    // The first step is five ticks, so the power-on window no longer hides DIn1's rising edge.
    // With DIn2 on, Aux1 stays off even though DIn1 rises, and DQ1 follows row 9 (DIn2). Later,
    // DIn1 rising with DIn2 off sets Aux1, and DQ1 is off because row 9 sees DIn2 off.
    const auto r = prog.run("tick 5\nset DIn2 on\nset DIn1 on\nshow Aux1 DQ1\nset DIn2 off\nset DIn1 off\n"
                            "set DIn1 on\nshow Aux1 DQ1\npress DIn3\nshow DQ2\npress DIn3\nshow DQ2\n");
    EXPECT_EQ(r.out, "Aux1=off DQ1=on\nAux1=on DQ1=off\nDQ2=on\nDQ2=off\n");
}

// Each pass inverts DQ1 through its own normally-closed contact, so the scan never settles and
// stops at kMaxPasses. The check is that one more scan leaves DQ1 different from before.
TEST(Passes, ASelfInvertingRungStopsAfterFifteenPassesAndTogglesOncePerTrigger) {
    Program prog;
    prog.rung(1, {nc(kind::DQ, 1)}, coil(kind::DQ, 1)).rung(2, {rising(kind::DQ, 1)}, coil(kind::Cnt, 1, 0));
    Simulator s(prog.p());
    s.startRun();
    EXPECT_EQ(s.passesOfLastScan(), sim::kMaxPasses);
    const bool before = s.outputs()[0].output.value;
    // The password click matters here only as something that runs one more scan.
    s.HandleSimPswdMouseDown(1); // any trigger
    EXPECT_EQ(s.passesOfLastScan(), sim::kMaxPasses);
    EXPECT_NE(s.outputs()[0].output.value, before);
}

// Even an empty program scans at least twice per action. Releasing a network input must still show
// up in the change bits.
TEST(Passes, EveryScanRunsAtLeastTwoPasses) {
    Program prog;
    Simulator s(prog.p());
    s.startRun();
    s.inputMouseDown(InputGroup::NetworkInput, 1, MouseButton::Left, false);
    EXPECT_GE(s.passesOfLastScan(), 2);
    // takeChanges clears the bits, so the next read holds only what the mouse-up caused.
    s.takeChanges();
    s.inputMouseUp(InputGroup::NetworkInput, 1, false);
    EXPECT_TRUE(s.takeChanges() & sim::changed::NetworkInputs);
}

// With the permanent box, mouse-down toggles the input: the first click latches DIn5 on through
// the release, and the second turns it off. A right click leaves the level alone and only lowers
// FastCounterPrescaler(1) by one.
TEST(Inputs, PermanentBoxLatchesAndRightButtonOnlyCounts) {
    Program prog;
    Simulator s(prog.p());
    s.startRun();
    s.inputMouseDown(InputGroup::DiscreteInput, 5, MouseButton::Left, true);
    s.inputMouseUp(InputGroup::DiscreteInput, 5, true);
    EXPECT_TRUE(s.inputs()[4].raw.value);
    s.inputMouseDown(InputGroup::DiscreteInput, 5, MouseButton::Left, true);
    EXPECT_FALSE(s.inputs()[4].raw.value);

    const auto before = s.FastCounterPrescaler(1);
    s.inputMouseDown(InputGroup::DiscreteInput, 1, MouseButton::Right, false);
    EXPECT_FALSE(s.inputs()[0].raw.value);
    EXPECT_EQ(s.FastCounterPrescaler(1), before - 1);
    s.inputMouseDown(InputGroup::Key, 4, MouseButton::Left, false); // no such key: nothing happens
}

// DQ1 has a coil, so the scan after the click overwrites the clicked level with the coil's result
// (off, since DIn1 is off). DQ2 and Aux7 have no coil, so the click stays.
TEST(Inputs, LampClicksLastOnlyWhereNoCoilDrives) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::DQ, 1));
    const auto r = prog.run("click DQ1\nshow DQ1\nclick DQ2\nshow DQ2\nclick Aux7\nshow Aux7\n");
    EXPECT_EQ(r.out, "DQ1=off\nDQ2=on\nAux7=on\n");
}

// After the click, the Pswd2 flag keeps DQ1 on through the first tick. It clears at the second
// tick, and DQ1 drops in the same scan.
TEST(Inputs, PasswordFlagLastsUntilTheSecondTick) {
    Program prog;
    prog.rung(1, {no(kind::Pswd, 2)}, coil(kind::DQ, 1));
    const auto r = prog.run("pswd 2\nshow DQ1\ntick\nshow DQ1\ntick\nshow DQ1 Pswd2\n");
    EXPECT_EQ(r.out, "DQ1=on\nDQ1=on\nDQ1=off Pswd2=off\n");
}

// While the on-filter counts down, each pass is marked changed, so the scan ends at 15 passes. The
// filtered input is still off at that point.
TEST(Inputs, FiltersDelayTheFilteredInputAndTheIoScreenShowsTheRawOne) {
    Program prog;
    prog.p().DiscreteInputTable[0].FilterOn = 25;  // 0.25 s: three ticks (25, 15, 5 -> 0)
    prog.p().DiscreteInputTable[0].FilterOff = 10; // one tick
    prog.rung(1, {no(kind::DInFlt, 1)}, coil(kind::DQ, 1));
    // A running filter marks every pass changed.
    EXPECT_EQ(prog.run("set DIn1 on\nshow Passes DIn1 DInFlt1\n").out, "Passes=15 DIn1=on DInFlt1=off\n");
    Simulator s(prog.p());
    s.startRun();
    // The lamp goes from Black to Gold when the raw input is on but the filtered one is still off.
    EXPECT_EQ(sim::filteredInputLamp(s.inputs()[0]), sim::LampColour::Black);
    s.inputMouseDown(InputGroup::DiscreteInput, 1, MouseButton::Left, false);
    EXPECT_EQ(sim::filteredInputLamp(s.inputs()[0]), sim::LampColour::Gold);
    Program again;
    again.p().DiscreteInputTable[0].FilterOn = 25;
    again.p().DiscreteInputTable[0].FilterOff = 10;
    // The trace gives ticks: on after three ticks (FilterOn 25), and off one tick after release
    // (FilterOff 10). Release comes at tick 4, so off lands at tick 5.
    EXPECT_EQ(again.changes("trace DInFlt1\nset DIn1 on\ntick 4\nset DIn1 off\ntick 2\n"),
              "0:off 3:on 5:off");
}

// Editing timer 5's record adds no timer coil, so anyTimer stays false. Its fast-counter unit
// still marks input 2 as used.
TEST(Panel, UsedElementsAndViewItems) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 3)}, coil(kind::DQ, 1));
    prog.timer(5).Unit = 6; // FstCnt2
    const sim::UsedElements u = sim::UpdateSimulationItems(prog.p());
    EXPECT_TRUE(u.inputs[2]);
    EXPECT_TRUE(u.inputs[1]); // input 2 feeds the timer's fast counter
    EXPECT_FALSE(u.inputs[0]);
    EXPECT_TRUE(u.outputs[0]);
    EXPECT_FALSE(u.anyTimer());
    EXPECT_FALSE(u.anyAuxiliary());
    EXPECT_FALSE(u.anyAlarm());
    EXPECT_FALSE(u.analogInputsChecked());
    // Each new contact or coil switches on one summary: AnCmp turns on the analog inputs, RTCYA8
    // an alarm, and the SmB coil state machine B. The out-of-range DIn99 is included as well.
    prog.rung(2, {no(kind::AnCmp, 1), no(kind::RTCYA, 8), no(kind::DIn, 99)}, coil(kind::SmB, 4));
    const sim::UsedElements v = sim::UpdateSimulationItems(prog.p());
    EXPECT_TRUE(v.analogInputsChecked());
    EXPECT_TRUE(v.anyAlarm());
    EXPECT_TRUE(v.stateMachineB);
    EXPECT_FALSE(v.stateMachineA);
}

// TA 75 shows as 01:15, that is 75 split into 1 and 15 by sixty; TB 5 shows as 00:05. Counter 2
// has Direction 1 and preset 12, so one count brings it to 00011. The default bars read 25°C,
// Thursday and 1.0V.
TEST(Panel, CaptionsOfTimersCountersStateMachinesAndBars) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Tmr, 3, 0))
        .rung(2, {no(kind::DIn, 1)}, coil(kind::Cnt, 2, 0));
    prog.timer(3).Mode = 8;
    prog.timer(3).Unit = 2;
    prog.timer(3).TA = 75;
    prog.timer(3).TB = 5;
    prog.counter(2).Direction = 1;
    prog.counter(2).Preset = 12;
    Simulator s(prog.p());
    s.startRun();
    // The latched click turns DIn1 on and keeps it on, so the timer and the counter each see one
    // activation.
    s.inputMouseDown(InputGroup::DiscreteInput, 1, MouseButton::Left, true);
    const sim::TimerCaptions t = sim::timerCaptions(s, 3);
    EXPECT_EQ(t.type, "3:I");
    EXPECT_EQ(t.presetA, "01:15");
    EXPECT_EQ(t.presetB, "  00:05");
    EXPECT_EQ(t.running, "01:15");
    EXPECT_EQ(t.colour, sim::ValueColour::Red);
    const sim::CounterCaptions c = sim::counterCaptions(s, 2);
    EXPECT_EQ(c.preset, "00012");
    EXPECT_EQ(c.value, "00011");
    EXPECT_EQ(c.direction.tr, "Geri");
    EXPECT_EQ(c.colour, sim::ValueColour::Red);
    const sim::StateMachineCaptions m = sim::stateMachineCaptions(s, 0);
    EXPECT_EQ(m.title.en, "  State No: 1 / Disabled  ");
    EXPECT_EQ(m.title.tr, "  Durum No: 1 / Etkin Değil  ");
    EXPECT_EQ(sim::analogBarCaption(s, 0), "25°C");
    EXPECT_EQ(sim::analogBarCaption(s, 2).substr(0, 8), "1.0V -> ");
    s.AnalogTrackBarChange(sim::AnalogBar::AnIn2, 5);
    EXPECT_EQ(sim::analogBarCaption(s, 3).substr(0, 4), "0.5V");
    EXPECT_EQ(sim::fastCounterCaptions(s, 1).preset, "015");
    EXPECT_EQ(sim::rtcCaptions(s).weekday.en, "Thursday");
    EXPECT_EQ(sim::lcdTitle(-1).tr, "G/Ç Durum Ekranı");
}

} // namespace
} // namespace ladder::testing

namespace ladder::testing {
namespace {

// The document's hooks are the only link between the document and the session's simulator. Loading
// a project stops the run, and the next start reads the loaded ladder, so DQ4 comes on. A new
// project then drops that rung again.
TEST(Session, ALoadedProjectReplacesTheOneTheSimulatorReads) {
    ProjectDocument doc;
    sim::SimulatorSession session(doc);
    doc.setHooks(&session);
    Program loaded;
    loaded.rung(1, {no(kind::Wire, 0)}, coil(kind::DQ, 4));
    // The project is copied out of `loaded` before the document takes ownership of the copy.
    auto project = std::make_unique<Project>(loaded.p());
    session.simulator().startRun();
    EXPECT_FALSE(session.simulator().outputs()[3].output.value);
    doc.replaceWithLoaded(std::move(project), "plant.ldr");
    EXPECT_FALSE(session.simulator().SimulationActive());
    session.simulator().startRun();
    EXPECT_TRUE(session.simulator().outputs()[3].output.value);
    doc.newProject();
    session.simulator().startRun();
    EXPECT_FALSE(session.simulator().outputs()[3].output.value);

    // An edit of the ladder reaches the simulator through the document's one edit path.
    doc.edit(block::Ladder, [](Project& p) {
        for (int col = 1; col <= 5; ++col) {
            contactCell(p, col, 2) = {kind::Wire, 0, 0};
        }
        coilCell(p, 2) = {kind::Aux, 5, 0};
    });
    // No run is active here, so the edit shows up only once a scan is called directly.
    session.simulator().PerformSimulation();
    EXPECT_TRUE(session.simulator().auxiliaries()[4].output.value);
    // The session is declared after the document and so is destroyed first. Clearing the hooks
    // leaves the document with no pointer to it.
    doc.setHooks(nullptr);
}

} // namespace
} // namespace ladder::testing

namespace ladder::testing {
namespace {

// The power flow as the rules state it, row by row, for ladders of wires, inverters, empty cells and
// contacts of an input that is off.
std::array<std::array<bool, 257>, 6> referenceFlow(const Project& p) {
    // The indexing is f[column][row] with row 0 unused, and column 0 is the rail, powered in every
    // row.
    std::array<std::array<bool, 257>, 6> f{};
    f[0].fill(true);
    for (int k = 1; k <= 5; ++k) {
        auto& col = f[static_cast<std::size_t>(k)];
        const auto& left = f[static_cast<std::size_t>(k - 1)];
        for (int r = 1; r <= 256; ++r) {
            const ContactCell& c = contactCell(p, k, r);
            const auto i = static_cast<std::size_t>(r);
            // An inverter ignores its mode and operand; it only negates the power on its left.
            if (c.Kind == kind::Inverter) {
                col[i] = !left[i];
            } else {
                // Only a wire has an operand that is on; DIn contacts stand for an input that is
                // off.
                const bool operand = c.Kind == kind::Wire;
                // Mode 1 inverts the operand, except for a wire, which conducts either way. Mode 0
                // passes the operand through. Any other mode never conducts, since no edge occurs
                // here.
                const bool conducts = c.Kind == kind::Empty ? false
                                      : c.Mode == 1         ? (c.Kind == kind::Wire ? operand : !operand)
                                      : c.Mode == 0         ? operand
                                                            : false;
                col[i] = conducts && left[i];
            }
        }
        // Downward arms are swept top to bottom, so a link can feed the row below and that row's
        // own link, and so on. Upward arms are swept afterwards, bottom to top. Because of this
        // order, a row powered only by an upward arm does not pass power down again.
        for (int r = 1; r <= 255; ++r) {
            if (col[static_cast<std::size_t>(r)] && LinkConnectsDown(linkCell(p, k, r)))
                col[static_cast<std::size_t>(r + 1)] = true;
        }
        for (int r = 256; r >= 2; --r) {
            if (col[static_cast<std::size_t>(r)] && LinkConnectsUp(linkCell(p, k, r)))
                col[static_cast<std::size_t>(r - 1)] = true;
        }
    }
    return f;
}

TEST(PowerFlow, AgreesWithTheRowByRowRulesOnRandomLadders) {
    // The fixed seed makes the 40 random ladders the same on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        Program prog;
        // Wire is listed twice so that it is drawn twice as often as each other kind.
        static constexpr std::int32_t kKinds[] = {kind::Empty, kind::Wire, kind::Wire, kind::Inverter,
                                                  kind::DIn};
        const int linkDensity = 1 + round % 4;
        for (int col = 1; col <= 5; ++col) {
            for (int row = 1; row <= 256; ++row) {
                // Each of the 1280 cells gets a random kind, a middle field of 1 and a last field
                // drawn from 0..4.
                contactCell(prog.p(), col, row) = {kKinds[random() % 5], 1,
                                                   static_cast<std::int32_t>(random() % 5)};
                // A link is set with a chance of linkDensity in 5 (1..4 across rounds). Its value
                // is drawn from -1..12; otherwise it is 0.
                linkCell(prog.p(), col, row) = random() % 5 < static_cast<unsigned>(linkDensity)
                                                   ? static_cast<std::int32_t>(random() % 14) - 1
                                                   : 0;
            }
        }
        sim::Simulator s(prog.p());
        s.startRun();
        const auto expected = referenceFlow(prog.p());
        for (int col = 0; col <= 5; ++col) {
            for (int row = 1; row <= 256; ++row) {
                // ASSERT stops at the first mismatch, and the message names the round and the
                // cell.
                ASSERT_EQ(s.PowerFlow(col, row),
                          expected[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)])
                    << "round " << round << " column " << col << " row " << row;
            }
        }
    }
}

} // namespace
} // namespace ladder::testing

namespace ladder::testing {
namespace {

// KeyFlt2 uses a 0.2 s on-filter, so it comes on two ticks after Key2. Configuration flag 1 starts
// at 1 and flag 2 at 0, so the normally-open and normally-closed contacts both conduct for DQ4.
// The rising contact on flag 1 never fires, because the flag is on from the first pass.
TEST(Contacts, KeysNetworkInputsFlagsAndYearlyAlarms) {
    Program prog;
    prog.rung(1, {no(kind::Key, 1)}, coil(kind::DQ, 1))
        .rung(2, {no(kind::KeyFlt, 2)}, coil(kind::DQ, 2))
        .rung(3, {no(kind::NetIn, 48)}, coil(kind::DQ, 3))
        .rung(4, {no(kind::CfgFlg, 1), nc(kind::CfgFlg, 2)}, coil(kind::DQ, 4))
        .rung(5, {no(kind::RTCYA, 1)}, coil(kind::DQ, 5))
        .rung(6, {rising(kind::CfgFlg, 1)}, coil(kind::DQ, 6));
    prog.p().KeyTable[1].FilterOn = 20;
    prog.p().ConfigurationFlagTable[0].PowerOnValue = 1;
    prog.p().ConfigurationFlagTable[1].PowerOnValue = 0;
    // This yearly channel runs from 1 June to 31 August. DQ5 is on at noon on 31 August and off at
    // midnight on 1 September.
    YearlyAlarmChannel& y = prog.p().YearlyAlarmTable[0][0];
    y = {};
    y.OnDay = 1;
    y.OnMonth = 6;
    y.OffDay = 31;
    y.OffMonth = 8;
    const auto r = prog.run("tick 5\ndown Key1\nset Key2 on\nset NetIn48 on\nshow DQ1 DQ2 DQ3 DQ4 DQ6\n"
                            "tick 2\nup Key1\nshow DQ1 DQ2 KeyFlt2\n"
                            "clock 2012 08 31 12:00\nshow DQ5\nclock 2012 09 01 00:00\nshow DQ5 RTCYA1\n");
    EXPECT_EQ(
        r.out,
        "DQ1=on DQ2=off DQ3=on DQ4=on DQ6=off\nDQ1=off DQ2=on KeyFlt2=on\nDQ5=on\nDQ5=off RTCYA1=off\n");
}

} // namespace
} // namespace ladder::testing
