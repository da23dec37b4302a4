// The simulation panel on a 1920 x 1080 main window running a program that uses every group: a lamp
// click (scan, every box refreshed, the grid painted), the same click with the whole window drawn,
// and one timer event at x10 (ten ticks with their scans, one refresh, the grid painted).

#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/simulation_panel.h"
#include "ui/simulation_tour.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

using namespace ladder;

struct Session {
    ProjectDocument doc;
    TMainForm form{doc};
    SimulationPanel panel{form};
    QImage image;

    Session() {
        simulationTour(doc);
        doc.takeSavedSnapshot();
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.resize(1920, 1080);
        form.show();
        form.SimulationButtonClick();
        image = QImage(form.grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paintGrid() {
        QPainter painter(&image);
        form.grid()->paintCells(painter, image.rect());
    }
};

void lampClick(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        s.panel.HandleSimDQClick(20);
        s.paintGrid();
        benchmark::DoNotOptimize(s.image.constBits());
    }
}
BENCHMARK(lampClick)->Unit(benchmark::kMillisecond);

// The same click with the whole window drawn afterwards: every box and the grid, as the screen
// shows them.
void lampClickWindowDrawn(benchmark::State& state) {
    Session s;
    QPixmap window(s.form.size());
    for (auto _ : state) {
        s.panel.HandleSimDQClick(20);
        s.form.render(&window);
        benchmark::DoNotOptimize(window.cacheKey());
    }
}
BENCHMARK(lampClickWindowDrawn)->Unit(benchmark::kMillisecond);

void timerEventAtX10(benchmark::State& state) {
    Session s;
    s.panel.setSpeed(10);
    for (auto _ : state) {
        s.panel.SimulationTimerTimer();
        s.paintGrid();
        benchmark::DoNotOptimize(s.image.constBits());
    }
}
BENCHMARK(timerEventAtX10)->Unit(benchmark::kMillisecond);

} // namespace
