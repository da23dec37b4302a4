// Painting one full screen of the ladder grid (1920 x 1080) offscreen, in both symbol modes, in the
// editor and with a simulation state, at zoom 50, 100, 150 and 200 %.

#include "editing/ladder_edit.h"
#include "model/document.h"
#include "model/operands.h"
#include "ui/ladder_grid.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace ladder;

// A full diagram: every line holds contacts of every mode, links and a coil.
void fill(ProjectDocument& doc, int symbolMode) {
    doc.edit(block::Ladder | BlockSet::of({block::SymbolMode}), [symbolMode](Project& p) {
        p.SymbolMode = symbolMode;
        for (int line = 1; line <= kLadderLines; ++line) {
            for (int k = 1; k <= kContactColumns; ++k) {
                contactCell(p, k, line) = {kind::DIn, (line + k) % 28 + 1, (line + k) % 4};
                linkCell(p, k, line) = (line * k) % 12;
            }
            coilCell(p, line) = {kind::DQ, line % 20 + 1, line % 6};
        }
    });
}

void paintScreen(benchmark::State& state) {
    ProjectDocument doc;
    fill(doc, static_cast<int>(state.range(0)));
    LadderEditor editor(doc);
    LadderGrid grid(editor);
    grid.resize(1920, 1080);
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.show(); // lays the viewport out
    grid.setZoom(static_cast<int>(state.range(2)));
    LadderSimulationView sim;
    if (state.range(1) != 0) {
        sim.running = true;
        for (auto& column : sim.PowerFlow) {
            for (std::size_t line = 0; line < column.size(); line += 2) {
                column[line] = true;
            }
        }
        grid.setSimulationView(&sim);
    }
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        grid.paintCells(painter, image.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " +
                   std::string(state.range(0) != 0 ? "electrical" : "ladder") +
                   (state.range(1) != 0 ? ", simulation" : ", editor") + ", " +
                   std::to_string(state.range(2)) + " %");
}
BENCHMARK(paintScreen)->ArgsProduct({{0, 1}, {0, 1}, {50, 100, 150, 200}})->Unit(benchmark::kMillisecond);

} // namespace
