// The scan engine against the engine it replaced (tests/sim/reference): random programs that pass
// the syntax check, random inputs, and the whole image compared after every step.

#include "checks/syntax_check.h"
#include "sim/reference/simulator.h"
#include "sim_fixture.h"

#include <map>
#include <random>
#include <string>
#include <type_traits>

namespace ladder::testing {
namespace {

// A fixed local time makes both engines read the same computer clock, so the images never differ
// by wall-clock time.
class FixedClock final : public sim::LocalClock {
  public:
    sim::LocalTime now() override { return {2026, 3, 4, 5, 6, 7}; }
};

// A text sink cheaper than a string stream: the image is built after every step.
struct Text {
    std::string s;
    // The bool and char cases must come before the integral case, because both types are integral.
    // A bool becomes '1' or '0', a char is appended as is, and other integers are written in
    // decimal. Anything else, such as a string or a C string, is appended.
    template <typename T> Text& operator<<(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            s += v ? '1' : '0';
        } else if constexpr (std::is_same_v<T, char>) {
            s += v;
        } else if constexpr (std::is_integral_v<T>) {
            s += std::to_string(v);
        } else {
            s += v;
        }
        return *this;
    }
};

// An edge state becomes four digits and a space.
void put(Text& o, const sim::EdgeState& e) {
    o << e.value << e.previous << e.rising << e.falling << ' ';
}
void put(Text& o, const sim::FilteredInputState& s) {
    put(o, s.raw);
    put(o, s.filtered);
    o << s.countdown << ' ';
}
void put(Text& o, const sim::CoilOutputState& s) {
    put(o, s.output);
    o << s.input0 << s.input1 << s.previousInput0 << s.previousInput1;
    for (bool f : s.typeFlags)
        o << f;
    o << ' ';
}
// Each array fills one line of the image.
template <typename T, std::size_t N> void putAll(Text& o, const std::array<T, N>& a) {
    for (const T& x : a)
        put(o, x);
    o << '\n';
}

// Everything either engine lets its callers see, as text (so that a difference shows where it is).
template <typename Engine> std::string image(Engine& s, bool withChanges = true) {
    // With withChanges false, a 0 takes the place of takeChanges() in the image, so that call is
    // not made.
    Text o;
    putAll(o, s.inputs());
    putAll(o, s.keys());
    putAll(o, s.networkInputs());
    putAll(o, s.outputs());
    putAll(o, s.auxiliaries());
    for (const sim::TimerState& t : s.timers()) {
        o << t.remaining << ',' << t.prescaler << ',' << t.reload << ',' << t.step << ',' << t.savedPrescaler
          << ',' << t.savedRemaining << ',' << t.offPending << t.start << t.previousStart << t.startRising
          << t.startFalling << t.reset << t.previousReset << t.resetRising << t.pause << t.running;
        put(o, t.q);
    }
    o << '\n';
    for (const sim::CounterState& c : s.counters()) {
        o << c.value << ',' << c.count << c.previousCount << c.direction << c.reset << c.counted;
        put(o, c.q);
    }
    o << '\n';
    putAll(o, s.counterComparators());
    putAll(o, s.fastCounterOutputs());
    o << s.FastCounterPrescaler(1) << ' ' << s.FastCounterPrescaler(2) << '\n';
    putAll(o, s.analogComparators());
    for (int m = 0; m < 2; ++m) {
        const sim::StateMachineState& sm = s.stateMachine(m);
        putAll(o, sm.outputs);
        putAll(o, sm.inputs);
        o << sm.line << ',' << sm.PassesSinceEntry << ',' << sm.remaining << ',' << sm.prescaler << ','
          << sm.reload << ',' << sm.step << '\n';
    }
    for (const sim::RunTimeScreenState& sc : s.screens()) {
        put(o, sc.coil);
        o << sc.shown << sc.subScreen << ',' << sc.remainingSeconds << ',' << sc.remainingLoops << ' ';
    }
    o << '\n';
    putAll(o, s.timerTicks());
    for (std::int32_t n : s.PendingPulses())
        o << n << ' ';
    put(o, s.PowerOnFlag());
    o << s.PowerOnTicks() << s.FirstScan() << '\n';
    // Password and configuration flags 1 to 4 are written twice, paired with weekly and yearly
    // alarms 1 to 8.
    for (int n = 1; n <= 8; ++n)
        o << s.passwordFlag((n - 1) % 4 + 1) << s.configurationFlag((n - 1) % 4 + 1) << s.weeklyAlarm(n)
          << s.yearlyAlarm(n);
    o << '\n';
    // Power flow covers columns 0 to kColumns, one more than the operand columns. After every 32nd
    // row a newline is written instead of a space.
    for (int row = 1; row <= sim::kRows; ++row) {
        for (int col = 0; col <= sim::kColumns; ++col)
            o << s.PowerFlow(col, row);
        for (int col = 1; col <= sim::kColumns; ++col)
            o << s.OperandState(col, row);
        o << (row % 32 == 0 ? '\n' : ' ');
    }
    o << s.passesOfLastScan() << ' ' << s.scanCount() << ' ' << s.ptcValue(1) << ' ' << s.ptcValue(2);
    for (int n = 1; n <= 4; ++n)
        o << ' ' << s.anInValue(n);
    o << ' ' << s.weekday() << s.RtcChanged() << ' ' << s.CurrentScreen() << ' ' << s.SecondPrescaler()
      << s.FlashPhase() << ' ' << s.lcd().rowText(1) << '|' << s.lcd().rowText(2) << s.lcd().backlight << ' '
      << (withChanges ? s.takeChanges() : 0U) << '\n';
    return o.s;
}

// A random program the syntax check accepts: full rungs of random contacts joined by horizontal
// links, some rungs joined to the next in a random column, random coils of every kind.
std::unique_ptr<Project> randomProgram(std::mt19937& random) {
    auto p = makeNewProject();
    // Returns 0 to n - 1, taken by modulo from the generator's output.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static constexpr std::int32_t kContactKinds[] = {
        kind::Wire,   kind::DIn,   kind::DQ,   kind::Aux,    kind::Tmr,    kind::Cnt,    kind::Inverter,
        kind::DInFlt, kind::SmA,   kind::SmB,  kind::Key,    kind::KeyFlt, kind::CntCmp, kind::FstCnt,
        kind::Sys,    kind::AnCmp, kind::Pswd, kind::CfgFlg, kind::RTCWA,  kind::RTCYA,  kind::NetIn};
    static constexpr std::int32_t kCoilKinds[] = {kind::DQ,  kind::Aux, kind::Tmr, kind::Cnt,
                                                  kind::Scr, kind::SmA, kind::SmB, kind::TmrTick};
    // Searches link codes 0 to 11 for the one with exactly the requested connections, and returns
    // 0 if none matches.
    const auto linkWith = [](bool left, bool right, bool up, bool down) {
        for (std::int32_t c = 0; c < 12; ++c) {
            if (LinkConnectsLeft(c) == left && LinkConnectsRight(c) == right && LinkConnectsUp(c) == up &&
                LinkConnectsDown(c) == down)
                return c;
        }
        return std::int32_t{0};
    };
    const std::int32_t across = linkWith(true, true, false, false);
    const std::int32_t acrossDown = linkWith(true, true, false, true);
    const std::int32_t leftUp = linkWith(true, false, true, false);
    // Coils the check accepts: one per element, or a SET and a RESET coil of one output.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> coilTypes;
    // Retries until an allowed coil comes up. The first coil of a kind and number is accepted and
    // its type recorded. A repeat is accepted only for DQ, Aux or Scr whose recorded type is 2 or
    // 3, and then it takes the other type of that pair.
    const auto pickCoil = [&]() -> CoilCell {
        for (;;) {
            const std::int32_t ck = kCoilKinds[pick(std::size(kCoilKinds))];
            const bool typed = ck == kind::DQ || ck == kind::Aux || ck == kind::Scr;
            // Numbers are limited to the first eight of each coil kind, or fewer if the kind has
            // fewer.
            const std::int32_t n = 1 + pick(std::min(coilNumberMax(ck), 8));
            // Typed kinds draw types 0 to 5, and the others 0 to 2.
            const std::int32_t type = pick(typed ? 6 : 3);
            const auto [it, fresh] = coilTypes.try_emplace({ck, n}, type);
            if (fresh) {
                return {ck, n, type};
            }
            if (typed && (it->second == 2 || it->second == 3) && it->second != -1) {
                const std::int32_t other = it->second == 2 ? 3 : 2;
                it->second = -1; // both taken
                return {ck, n, other};
            }
        }
    };
    // Draws 2 to 61 lines. Rows stop at 255.
    const int lines = 2 + pick(60);
    int row = 1;
    for (int l = 0; l < lines && row <= 255; ++l) {
        // Columns 1 to 5 get a contact each, joined by horizontal links, so the rung runs all the
        // way to its coil.
        for (int col = 1; col <= 5; ++col) {
            std::int32_t k = kContactKinds[pick(std::size(kContactKinds))];
            const int max = contactNumberMax(k);
            // Kinds whose maximum number is 0 take number 0.
            const std::int32_t number = max > 0 ? 1 + pick(std::min(max, 6)) : 0;
            const std::int32_t mode = k == kind::Wire || k == kind::Inverter ? 0 : pick(4);
            contactCell(*p, col, row) = {k, number, mode};
            linkCell(*p, col, row) = across;
        }
        coilCell(*p, row) = pickCoil();
        // One rung in four opens a branch. The link in a random column turns right and down. The
        // next row holds contacts of kinds DIn to Cnt in columns 1 to col, with horizontal links
        // up to col - 1. The left-and-up link at col closes the branch. The row then advances by
        // 2.
        if (pick(4) == 0 && row < 255) { // a parallel branch joined at both ends
            const int col = 1 + pick(5);
            linkCell(*p, col, row) = acrossDown;
            for (int c = 1; c <= 5; ++c) {
                contactCell(*p, c, row + 1) =
                    c <= col ? ContactCell{kContactKinds[1 + pick(5)], 1 + pick(4), pick(4)} : ContactCell{};
                linkCell(*p, c, row + 1) = c < col ? across : 0;
            }
            linkCell(*p, col, row + 1) = leftUp;
            row += 2;
        } else {
            // Otherwise 0 to 2 empty rows follow the rung.
            row += 1 + pick(3);
        }
    }
    for (std::size_t t = 0; t < p->TimerTable.size(); ++t) {
        TimerRecord& r = p->TimerTable[t];
        r.Mode = pick(12);
        // One timer in four gets a unit from 5 to 8, and the rest a unit from 0 to 2.
        r.Unit = pick(4) == 0 ? 5 + pick(4) : pick(3);
        r.TA = pick(30);
        r.TB = pick(30);
    }
    for (CounterRecord& c : p->CounterTable) {
        c.Preset = pick(6);
        c.Direction = pick(2);
    }
    for (int m = 0; m < 2; ++m) {
        auto& states = p->StateMachineTable.Lines[static_cast<std::size_t>(m)];
        for (int l = 0; l < 6; ++l) {
            StateLine& s = states[static_cast<std::size_t>(l)];
            s.C1Source = pick(6);
            s.C1Status = pick(4);
            s.C1Next = 1 + pick(6);
            s.C2Source = pick(6);
            s.C2Status = pick(4);
            s.C2Next = 1 + pick(6);
            s.TSet = pick(20);
            s.Unit = pick(3);
            for (auto& q : s.Outputs)
                q = pick(3);
        }
    }
    // Entry 0 of the screen table is skipped.
    for (std::size_t n = 1; n < p->RunTimeScreenTable.size(); ++n) {
        auto& subs = p->RunTimeScreenTable[n];
        subs[0].Duration = 1 + pick(3);
        subs[0].Loops = pick(3);
        subs[1].Active = pick(2);
        subs[1].Duration = 1 + pick(3);
        subs[1].Backlight = pick(4);
    }
    p->ScreenSettings.FlashOnTime = 1 + pick(6);
    p->ScreenSettings.FlashOffTime = 1 + pick(6);
    // Each weekly alarm's first channel gets one random day set, and possibly an ON time.
    for (auto& alarm : p->WeeklyAlarmTable) {
        alarm[0].OnEnabled = pick(2);
        alarm[0].OnTime = pick(1440);
        alarm[0].Days[static_cast<std::size_t>(pick(7))] = 1;
    }
    for (auto& f : p->ConfigurationFlagTable)
        f.PowerOnValue = pick(2);
    return p;
}

// One random step, the same on both engines.
template <typename Engine> void step(Engine& s, unsigned action, int number) {
    // Actions 0 to 2 tick, so three in fourteen steps are ticks. Actions 3 to 12 are inputs, and
    // 13 (default) restarts the run. The number argument picks the input and a flag.
    switch (action) {
    case 0:
    case 1:
    case 2:
        s.SimulationTick();
        break;
    case 3:
        s.inputMouseDown(sim::InputGroup::DiscreteInput, 1 + number % 8, sim::MouseButton::Left,
                         number % 3 == 0);
        break;
    case 4:
        s.inputMouseUp(sim::InputGroup::DiscreteInput, 1 + number % 8, number % 3 == 0);
        break;
    case 5:
        s.inputMouseDown(sim::InputGroup::DiscreteInput, 1 + number % 2, sim::MouseButton::Right, false);
        break;
    case 6:
        s.inputMouseDown(sim::InputGroup::Key, 1 + number % 3, sim::MouseButton::Left, true);
        break;
    case 7:
        s.inputMouseDown(sim::InputGroup::NetworkInput, 1 + number % 6, sim::MouseButton::Left, true);
        break;
    case 8:
        s.HandleSimDQClick(1 + number % 8);
        break;
    case 9:
        s.HandleSimMClick(1 + number % 8);
        break;
    case 10:
        s.HandleSimPswdMouseDown(1 + number % 4);
        break;
    case 11:
        // Analog bars 0 to 5 get values from -30 to 129.
        s.AnalogTrackBarChange(static_cast<sim::AnalogBar>(number % 6), number % 160 - 30);
        break;
    case 12:
        // Years 2009 to 2013 and days 1 to 28, so every date exists. The last field is a minute of
        // the day, 0 to 1439.
        s.RTCTrackBarChange(sim::RtcBars{2009 + number % 5, 1 + number % 12, 1 + number % 28, number % 1440});
        break;
    default:
        s.startRun();
        break;
    }
}

TEST(DifferentialScan, TheEngineGivesTheImageOfTheEngineItReplaced) {
    // A fixed seed draws the same programs and steps on every run.
    std::mt19937 random(20261213);
    int programs = 0;
    // Up to 1000 attempts are made to find 200 programs that pass CheckSyntax.
    for (int attempt = 0; programs < 200 && attempt < 1000; ++attempt) {
        const auto p = randomProgram(random);
        if (!CheckSyntax(*p).passed) {
            continue;
        }
        ++programs;
        FixedClock clock;
        // Both engines run the same project with the same clock.
        sim::Simulator engine(*p, &clock);
        sim::reference::Simulator before(*p, &clock);
        engine.startRun();
        before.startRun();
        // ASSERT_EQ stops the test at the first difference. The message names the program and the
        // step.
        ASSERT_EQ(image(engine), image(before)) << "program " << programs << " at the start";
        for (int i = 0; i < 100; ++i) {
            // Draws one of 14 actions, matching the cases in step().
            const unsigned action = static_cast<unsigned>(random() % 14);
            const int number = static_cast<int>(random() % 1000);
            step(engine, action, number);
            step(before, action, number);
            ASSERT_EQ(image(engine), image(before))
                << "program " << programs << " step " << i << " action " << action;
        }
    }
    EXPECT_EQ(programs, 200);
}

// Idle stretches let pass at once against the same ticks one by one: the same image after every
// stretch, on programs with screens that cycle and flash, alarms and timers.
TEST(IdleStretches, PassingThemAtOnceEqualsTickingThem) {
    // Uses a different seed from the differential test, with 60 programs of 60 steps each.
    std::mt19937 random(777);
    std::int64_t skipped = 0;
    int programs = 0;
    for (int attempt = 0; programs < 60 && attempt < 400; ++attempt) {
        const auto p = randomProgram(random);
        if (!CheckSyntax(*p).passed) {
            continue;
        }
        ++programs;
        FixedClock clock;
        // Both simulators are of the same engine. One passes the idle stretches tick by tick, the
        // other at once.
        sim::Simulator ticked(*p, &clock);
        sim::Simulator skipping(*p, &clock);
        ticked.startRun();
        skipping.startRun();
        for (int i = 0; i < 60; ++i) {
            const unsigned action = static_cast<unsigned>(random() % 14);
            const int number = static_cast<int>(random() % 1000);
            // Actions 0 to 2 become a stretch of 1 to 6000 ticks.
            if (action < 3) {
                // A stretch of up to ten minutes.
                std::int64_t left = 1 + static_cast<std::int64_t>(random() % 6000);
                for (std::int64_t t = 0; t < left; ++t) {
                    ticked.SimulationTick();
                }
                while (left > 0) {
                    // skipIdleTicks() returns how many ticks it passed at once, never more than
                    // asked. A 0 means no idle stretch is possible now, so one ordinary tick is
                    // taken before trying again.
                    const std::int64_t idle = skipping.skipIdleTicks(left);
                    if (idle == 0) {
                        skipping.SimulationTick();
                        --left;
                    }
                    skipped += idle;
                    left -= idle;
                }
            } else {
                step(ticked, action, number);
                step(skipping, action, number);
            }
            // takeChanges() is left out of both images.
            ASSERT_EQ(image(skipping, false), image(ticked, false))
                << "program " << programs << " step " << i;
        }
    }
    EXPECT_EQ(programs, 60);
    // Counts only the ticks passed by skipIdleTicks(), not the ordinary ticks.
    EXPECT_GT(skipped, 100000); // the stretches did pass at once
}

} // namespace
} // namespace ladder::testing
