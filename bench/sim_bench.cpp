// The simulator's worst-case scan and an hour of device time on full diagrams.

#include "model/new_project.h"
#include "model/operands.h"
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

void WorstCaseScan(benchmark::State& state) {
    const auto p = worstCaseProject();
    FixedClock clock;
    sim::Simulator s(*p, &clock);
    s.startRun();
    for (auto _ : state) {
        s.PerformSimulation();
        benchmark::DoNotOptimize(s.outputs());
    }
    state.counters["passes"] = s.passesOfLastScan();
}
BENCHMARK(WorstCaseScan)->Unit(benchmark::kMicrosecond);

// 64 groups of four lines, each a small machine: an input starts a timer, the timer counts, the
// count sets a relay, the relay drives an output and the state machines; vertical links join the
// lines of a group in every column.
std::unique_ptr<Project> realisticProject() {
    auto p = makeNewProject();
    const std::int32_t down = linkWith(false, true);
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
        line(r, {ContactCell{kind::DIn, in, 0}, wire, ContactCell{kind::Key, 1, 1}, wire, wire},
             {kind::Tmr, t, 0});
        line(r + 1, {ContactCell{kind::Tmr, t, 0}, wire, wire, wire, wire}, {kind::Cnt, c, 0});
        line(r + 2, {ContactCell{kind::Cnt, c, 1}, ContactCell{kind::DIn, in, 0}, wire, wire, wire},
             {kind::Aux, aux, 0});
        const CoilCell last = g % 4 == 0   ? CoilCell{kind::SmA, 4, 0}
                              : g % 4 == 1 ? CoilCell{kind::SmA, 5, 0}
                              : g % 4 == 2 ? CoilCell{kind::SmB, 4, 0}
                                           : CoilCell{kind::DQ, 1 + g % 20, 0};
        line(r + 3, {ContactCell{kind::Aux, aux, 0}, wire, wire, ContactCell{kind::NetIn, 1, 1}, wire}, last);
        for (int col = 1; col <= 5; ++col) {
            linkCell(*p, col, r + 2) =
                col == 2 ? down : 0; // line 3's power also reaches line 4 from column 2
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

void HourOfDeviceTime(benchmark::State& state) {
    const auto p = realisticProject();
    FixedClock clock;
    std::int64_t scans = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        sim::Simulator s(*p, &clock);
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
BENCHMARK(HourOfDeviceTime)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
