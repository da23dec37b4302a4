// The simulator's worst-case scan and an hour of device time on full diagrams.

#include "checks/syntax_check.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "sim/reference/simulator.h"
#include "sim/simulator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ladder;

class FixedClock final : public sim::LocalClock {
  public:
    sim::LocalTime now() override { return {2026, 1, 1, 12, 0, 0}; }
};

std::int32_t linkWith(bool up, bool down) {
    for (std::int32_t c = 0; c < 12; ++c) {
        if (LinkConnectsUp(c) == up && LinkConnectsDown(c) == down && LinkConnectsLeft(c))
            return c;
    }
    return 0;
}

// Every line full: contacts of every kind and mode, links in every column, coils of every kind;
// line 1 inverts its own output, so every scan runs all 15 passes.
std::unique_ptr<Project> worstCaseProject() {
    auto p = makeNewProject();
    const std::int32_t down = linkWith(false, true);
    const std::int32_t up = linkWith(true, false);
    static constexpr std::int32_t kCoilKinds[] = {kind::DQ,  kind::Aux, kind::Tmr, kind::Cnt,
                                                  kind::Scr, kind::SmA, kind::SmB, kind::TmrTick};
    for (int row = 1; row <= 256; ++row) {
        for (int col = 1; col <= 5; ++col) {
            std::int32_t k = static_cast<std::int32_t>(1 + (row * 5 + col) % kind::Last);
            const int max = contactNumberMax(k);
            if (max == 0 && k != kind::Wire && k != kind::Inverter) {
                k = kind::Wire;
            }
            const std::int32_t number = max > 0 ? 1 + (row + col) % max : 0;
            const std::int32_t mode = (k == kind::Wire || k == kind::Inverter) ? 0 : (row + col) % 4;
            contactCell(*p, col, row) = {k, number, mode};
            linkCell(*p, col, row) = (row + col) % 3 == 0 ? down : (row + col) % 3 == 1 ? up : 0;
        }
        const std::int32_t ck = kCoilKinds[row % 8];
        const int cmax = coilNumberMax(ck);
        // DQ1 is left to line 1 alone.
        const std::int32_t number = ck == kind::DQ ? 2 + row % (cmax - 1) : 1 + row % cmax;
        coilCell(*p, row) = {ck, number,
                             ck == kind::DQ || ck == kind::Aux || ck == kind::Scr ? row % 6 : row % 3};
    }
    for (int col = 1; col <= 5; ++col) {
        contactCell(*p, col, 1) = {kind::Wire, 0, 0};
        linkCell(*p, col, 1) = 0;
    }
    contactCell(*p, 1, 1) = {kind::DQ, 1, 1};
    coilCell(*p, 1) = {kind::DQ, 1, 0};
    return p;
}

// Each benchmark runs on the engine and on the engine it replaced (kept with the tests), side by side.
template <typename Engine> void WorstCaseScan(benchmark::State& state) {
    const auto p = worstCaseProject();
    FixedClock clock;
    Engine s(*p, &clock);
    s.startRun();
    for (auto _ : state) {
        s.PerformSimulation();
        benchmark::DoNotOptimize(s.outputs());
    }
    state.counters["passes"] = s.passesOfLastScan();
}
BENCHMARK(WorstCaseScan<sim::Simulator>)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCaseScan<sim::reference::Simulator>)->Unit(benchmark::kMicrosecond);

// 64 groups of four lines, each a small machine: an input starts a timer, the timer counts, the
// count sets a relay, the relay drives an output and the state machines; vertical links join the
// lines of a group in every column.
std::unique_ptr<Project> realisticProject() {
    auto p = makeNewProject();
    const std::int32_t down = linkWith(false, true);
    const std::int32_t up = linkWith(true, false);
    for (int g = 0; g < 64; ++g) {
        const int r = 4 * g + 1;
        const std::int32_t in = 1 + g % 8;
        const std::int32_t t = 1 + g % 32;
        const std::int32_t c = 1 + g % 32;
        const std::int32_t aux = 1 + g % 48;
        const auto line = [&](int row, std::array<ContactCell, 5> contacts, CoilCell coil) {
            for (int col = 1; col <= 5; ++col)
                contactCell(*p, col, row) = contacts[static_cast<std::size_t>(col - 1)];
            coilCell(*p, row) = coil;
        };
        const ContactCell wire{kind::Wire, 0, 0};
        // Every coil target once, as the syntax check demands: groups 0..31 start the timers and
        // count, groups 32..63 reset them.
        const std::int32_t input = g < 32 ? 0 : 1;
        line(r, {ContactCell{kind::DIn, in, 0}, wire, ContactCell{kind::Key, 1, 1}, wire, wire},
             {kind::Tmr, t, input});
        line(r + 1, {ContactCell{kind::Tmr, t, 0}, wire, wire, wire, wire}, {kind::Cnt, c, input});
        const CoilCell third = g < 48 ? CoilCell{kind::Aux, aux, 0} : CoilCell{kind::Scr, g - 47, 0};
        line(r + 2, {ContactCell{kind::Cnt, c, 1}, ContactCell{kind::DIn, in, 0}, wire, wire, wire}, third);
        const CoilCell last = g < 20   ? CoilCell{kind::DQ, g + 1, 0}
                              : g < 40 ? CoilCell{kind::SmA, g - 19, 0}
                              : g < 60 ? CoilCell{kind::SmB, g - 39, 0}
                              : g < 62 ? CoilCell{kind::TmrTick, g - 59, 0}
                                       : CoilCell{kind::Scr, g - 45, 0};
        // A machine's Rst and Jmp re-enter their line in every pass while they are held: drive them
        // with a pulse, as a program does.
        const bool pulse = (last.Kind == kind::SmA || last.Kind == kind::SmB) && last.Number <= 2;
        line(r + 3,
             {ContactCell{kind::Aux, aux, pulse ? 2 : 0}, wire, wire, ContactCell{kind::NetIn, 1, 1}, wire},
             last);
        // Horizontal links join every cell; lines 3 and 4 of a group are joined in one column, a
        // different one for each group, so that every link column carries vertical links.
        const int joined = 1 + g % 5;
        for (int row = r; row < r + 4; ++row) {
            for (int col = 1; col <= 5; ++col) {
                linkCell(*p, col, row) = 1;
            }
        }
        if (!pulse) { // a join would let line 3 hold the pulse line on
            linkCell(*p, joined, r + 2) = down;
            linkCell(*p, joined, r + 3) = up;
        }
    }
    for (int t = 0; t < 32; ++t) {
        p->TimerTable[static_cast<std::size_t>(t)].Mode = t % 3 == 0 ? 0 : t % 3 == 1 ? 2 : 8;
        p->TimerTable[static_cast<std::size_t>(t)].TA = 5 + t;
        p->TimerTable[static_cast<std::size_t>(t)].TB = 3 + t;
    }
    for (int m = 0; m < 2; ++m) {
        auto& lines = p->StateMachineTable.Lines[static_cast<std::size_t>(m)];
        lines[0].C1Source = 2; // In1 rising: line 3
        lines[0].C1Status = 2;
        lines[0].C1Next = 3;
        lines[2].C1Source = 1; // after its time: line 1
        lines[2].C1Next = 1;
        lines[2].TSet = 15;
        lines[2].Unit = 1;
        lines[2].Outputs[0] = 1;
        lines[2].Outputs[1] = 2;
    }
    return p;
}

template <typename Engine> void HourOfDeviceTime(benchmark::State& state) {
    const auto p = realisticProject();
    if (!CheckSyntax(*p).passed) {
        state.SkipWithError("the realistic diagram must pass the syntax check");
        return;
    }
    FixedClock clock;
    std::int64_t scans = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        Engine s(*p, &clock);
        s.startRun();
        for (int tick = 1; tick <= 36000; ++tick) {
            s.SimulationTick();
            if (tick % 10 == 0) {
                const int input = 1 + (tick / 10) % 8;
                s.inputMouseDown(sim::InputGroup::DiscreteInput, input, sim::MouseButton::Left, true);
                passes += s.passesOfLastScan();
                s.inputMouseUp(sim::InputGroup::DiscreteInput, input, true);
                passes += s.passesOfLastScan();
                scans += 2;
            }
        }
        benchmark::DoNotOptimize(s.counters());
    }
    state.counters["passes_per_input_scan"] = static_cast<double>(passes) / static_cast<double>(scans);
}
BENCHMARK(HourOfDeviceTime<sim::Simulator>)->Unit(benchmark::kMillisecond);
BENCHMARK(HourOfDeviceTime<sim::reference::Simulator>)->Unit(benchmark::kMillisecond);

// The dense diagram: every line and every contact column used, contacts of every kind and mode,
// vertical links in every link column; lines 1..32 keep the 32 timers flashing, two lines keep
// both state machines stepping through six timed states, the rest is the worst-case diagram
// without its oscillating first line.
std::unique_ptr<Project> denseProject() {
    auto p = worstCaseProject();
    const ContactCell wire{kind::Wire, 0, 0};
    for (int row = 1; row <= 32; ++row) {
        // Normally-closed contacts of elements that stay OFF: the timer's START is always powered.
        const std::array<ContactCell, 5> contacts = {
            ContactCell{kind::Pswd, 1 + row % 4, 1}, ContactCell{kind::Sys, 2 + row % 7, 1}, wire,
            ContactCell{kind::NetIn, 1 + row % 48, 1}, ContactCell{kind::RTCYA, 1 + row % 8, 1}};
        for (int col = 1; col <= 5; ++col) {
            contactCell(*p, col, row) = contacts[static_cast<std::size_t>(col - 1)];
            linkCell(*p, col, row) = 1;
        }
        coilCell(*p, row) = {kind::Tmr, row, 0};
        TimerRecord& t = p->TimerTable[static_cast<std::size_t>(row - 1)];
        t.Mode = 8; // flashing while START holds
        t.Unit = 1;
        t.TA = 3 + row % 7;
        t.TB = 2 + row % 5;
    }
    for (int m = 0; m < 2; ++m) {
        const int row = 33 + m;
        for (int col = 1; col <= 5; ++col) {
            contactCell(*p, col, row) = wire;
            linkCell(*p, col, row) = 1;
        }
        coilCell(*p, row) = {m == 0 ? kind::SmA : kind::SmB, 4, 0}; // En
        auto& lines = p->StateMachineTable.Lines[static_cast<std::size_t>(m)];
        for (int l = 0; l < 6; ++l) {
            StateLine& line = lines[static_cast<std::size_t>(l)];
            line.C1Source = 1; // after its time
            line.C1Status = 0;
            line.C1Next = l == 5 ? 1 : l + 2;
            line.TSet = 5 + l + m;
            line.Unit = 1;
            line.Outputs[static_cast<std::size_t>(l)] = 1;
        }
    }
    return p;
}

// An hour of device time of the dense diagram, one input change a second.
template <typename Engine> void DenseHour(benchmark::State& state) {
    const auto p = denseProject();
    FixedClock clock;
    std::int64_t scans = 0;
    for (auto _ : state) {
        Engine s(*p, &clock);
        s.startRun();
        const std::int64_t before = s.scanCount();
        for (int tick = 1; tick <= 36000; ++tick) {
            s.SimulationTick();
            if (tick % 10 == 0) {
                const int input = 3 + (tick / 10) % 8;
                s.inputMouseDown(sim::InputGroup::DiscreteInput, input, sim::MouseButton::Left, true);
            }
        }
        scans += s.scanCount() - before;
        benchmark::DoNotOptimize(s.counters());
    }
    state.counters["scans_per_hour"] = static_cast<double>(scans) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DenseHour<sim::Simulator>)->Unit(benchmark::kMillisecond);
BENCHMARK(DenseHour<sim::reference::Simulator>)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
