// The timing chart painting 32 signals over 10 minutes of recording (6000 ticks) at 1920 pixels:
// sixteen flashers of 0.1 s to 1.6 s (the fastest changes every tick) and their running values.
// Painted whole, zoomed to a minute, and at the run's end while it follows the run.

#include "model/new_project.h"
#include "model/operands.h"
#include "model/project.h"
#include "sim/recording.h"
#include "sim/simulator.h"
#include "ui/timing_chart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace ladder;

struct Recorded {
    std::unique_ptr<Project> project = makeNewProject();
    sim::Recording recording;
    TimingChart chart;
    QImage image;

    Recorded() {
        Project& p = *project;
        for (int n = 1; n <= 16; ++n) {
            contactCell(p, 1, n) = {kind::DIn, 1, 0};
            for (int c = 2; c <= kContactColumns; ++c) {
                contactCell(p, c, n) = {kind::Wire, 0, 0};
            }
            for (int c = 1; c <= kContactColumns; ++c) {
                linkCell(p, c, n) = 1;
            }
            coilCell(p, n) = {kind::Tmr, n, 0};
            TimerRecord& t = p.TimerTable[static_cast<std::size_t>(n - 1)];
            t.Mode = 8; // flasher
            t.Unit = 1; // 1/10 s
            t.TA = n;
            t.TB = n;
        }
        for (int n = 1; n <= 16; ++n) {
            recording.add(*sim::SignalName::bind("Tmr" + std::to_string(n)));
            recording.add(*sim::SignalName::bind("Tmr" + std::to_string(n) + ".remaining"));
        }
        sim::Simulator s(p);
        s.startRun();
        s.inputMouseDown(sim::InputGroup::DiscreteInput, 1, sim::MouseButton::Left, true);
        recording.sample(s, 0);
        for (std::int64_t tick = 1; tick <= 6000; ++tick) {
            s.SimulationTick();
            recording.sample(s, tick);
        }
        chart.setRecording(&recording);
        chart.resize(TimingChart::kNameWidth + 1920, TimingChart::kAxisHeight + 32 * TimingChart::kRowHeight);
        image = QImage(chart.size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paint() {
        QPainter painter(&image);
        chart.paintChart(painter);
    }
};

void wholeRecording(benchmark::State& state) {
    Recorded r;
    r.chart.setFollowing(false);
    r.chart.setSpan(6000);
    r.chart.pan(-r.chart.start());
    for (auto _ : state) {
        r.paint();
        benchmark::DoNotOptimize(r.image.constBits());
    }
    std::size_t changes = 0;
    for (const auto& t : r.recording.tracks()) {
        changes += t.changes.size();
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(wholeRecording)->Unit(benchmark::kMillisecond);

void oneMinuteFollowing(benchmark::State& state) {
    Recorded r;
    r.chart.setSpan(600);
    r.chart.setFollowing(true);
    for (auto _ : state) {
        r.paint();
        benchmark::DoNotOptimize(r.image.constBits());
    }
}
BENCHMARK(oneMinuteFollowing)->Unit(benchmark::kMillisecond);

} // namespace
