// ladder-screenshots OUTPUT_FOLDER: draws a diagram with every cell kind and saves pictures of the
// main window in both symbol modes, in the editor and in a simulation state.

#include "model/codepage.h"
#include "model/document.h"
#include "model/operands.h"
#include "ui/AboutUnit.h"
#include "ui/WellcomeUnit.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

using namespace ladder;

namespace {

// The block set names every part the lambda writes (the ladder, the language selection, the
// discrete-input table), so the whole demo is one edit of the document.
void drawDemo(ProjectDocument& doc) {
    doc.edit(block::Ladder | BlockSet::of({block::LanguageSelection, block::DiscreteInputTable}),
             [](Project& p) {
                 p.LanguageSelection = 0;
                 // Line 1: DIn1 NO, DIn2 NC, rising, falling edge, inverter -> DQ1 level.
                 contactCell(p, 1, 1) = {kind::DIn, 1, 0};
                 linkCell(p, 1, 1) = 1;
                 contactCell(p, 2, 1) = {kind::DIn, 2, 1};
                 linkCell(p, 2, 1) = 1;
                 contactCell(p, 3, 1) = {kind::Aux, 3, 2};
                 linkCell(p, 3, 1) = 2;
                 contactCell(p, 4, 1) = {kind::Tmr, 4, 3};
                 linkCell(p, 4, 1) = 1;
                 contactCell(p, 5, 1) = {kind::Inverter, 0, 0};
                 linkCell(p, 5, 1) = 1;
                 coilCell(p, 1) = {kind::DQ, 1, 0};
                 setText(commentCell(p, 1), "Every contact symbol");
                 // Line 2: a parallel branch joining line 1.
                 contactCell(p, 1, 2) = {kind::Key, 2, 0};
                 linkCell(p, 1, 2) = 1;
                 contactCell(p, 2, 2) = {kind::Wire, 0, 0};
                 linkCell(p, 2, 2) = 1;
                 contactCell(p, 3, 2) = {kind::Wire, 0, 0};
                 linkCell(p, 3, 2) = 10;
                 // Lines 3..8: every coil marker.
                 const CoilCell coils[] = {{kind::DQ, 2, 2},  {kind::Aux, 5, 3}, {kind::Tmr, 1, 0},
                                           {kind::Cnt, 2, 2}, {kind::Scr, 3, 1}, {kind::SmA, 6, 0}};
                 for (int i = 0; i < 6; ++i) {
                     const int line = 3 + i;
                     contactCell(p, 1, line) = {kind::DIn, 3 + i, 0};
                     for (int k = 1; k <= 5; ++k) {
                         linkCell(p, k, line) = 1;
                         if (k > 1) {
                             contactCell(p, k, line) = {kind::Wire, 0, 0};
                         }
                     }
                     coilCell(p, line) = coils[i];
                 }
                 coilCell(p, 9) = {kind::TmrTick, 1, 0};
                 contactCell(p, 1, 9) = {kind::Sys, 7, 0};
                 contactCell(p, 2, 9) = {kind::RTCWA, 2, 0};
                 for (int code = 0; code < 5; ++code) {
                     linkCell(p, code + 1, 10) = code + 4;
                 }
                 coilCell(p, 10) = {kind::SmB, 1, 0};
                 setText(p.DiscreteInputTable[0].LadderComment, "Start button");
                 p.DiscreteInputTable[0].ShowLadderComment = 1;
                 setText(commentCell(p, 10), "Link shapes 4..8");
             });
}

} // namespace

// Without an argument the pictures go into a folder named screenshots.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    ProjectDocument doc;
    // The window is built before drawDemo, so the diagram reaches it through edits of the shared
    // document.
    TMainForm main(doc);
    drawDemo(doc);
    main.resize(1280, 800);
    main.show();
    main.grid()->setCurrentCell({5, 3});

    const auto save = [&](const QString& name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + name;
        if (!main.grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    };
    bool ok = save(QStringLiteral("editor-ladder.png"));
    // Each menu click changes the shown window before the next save; the names of the saved
    // pictures record the mode, zoom and language in effect.
    main.ElectricalModeMenuItemClick();
    ok = save(QStringLiteral("editor-electrical.png")) && ok;
    // Zoomed: double size in electrical symbols, half size in ladder symbols and in Turkish.
    main.grid()->setZoom(200);
    ok = save(QStringLiteral("editor-electrical-zoom200.png")) && ok;
    main.LadderModeMenuItemClick();
    main.TurkishMenuItemClick();
    main.grid()->setZoom(50);
    ok = save(QStringLiteral("editor-ladder-zoom50-tr.png")) && ok;
    // English, electrical symbols and zoom 100 are restored so the simulation pictures start from
    // the plain view.
    main.EnglishMenuItemClick();
    main.ElectricalModeMenuItemClick();
    main.grid()->setZoom(100);

    // A simulation state: line 1 powered up to the coil, DIn2 on, a parallel branch.
    main.SimulationButtonClick();
    LadderSimulationView& sim = main.simulationView();
    for (int k = 0; k <= 5; ++k) {
        // For k = 0 to 5 this is true for 0, 1, 3, 4 and 5 and false only for 2.
        sim.PowerFlow[static_cast<std::size_t>(k)][1] = k < 2 || k >= 3;
    }
    sim.OperandState[1][1] = true;
    sim.OperandState[2][1] = true;
    sim.OperandState[3][1] = false;
    sim.OperandState[4][1] = true;
    sim.PowerFlow[0][2] = true;
    sim.PowerFlow[1][2] = true;
    sim.OperandState[1][2] = true;
    sim.PowerFlow[2][2] = true;
    sim.PowerFlow[3][2] = true;
    main.grid()->viewport()->update();
    ok = save(QStringLiteral("simulation-electrical.png")) && ok;
    main.LadderModeMenuItemClick();
    ok = save(QStringLiteral("simulation-ladder.png")) && ok;
    // The editor comes back before the About window is opened.
    main.EditorButtonClick();

    // The About and welcome windows.
    main.AboutMenuItemClick();
    // The About window is found by its object name; if there is none, no picture is made and ok is
    // left as it is.
    if (QWidget* about = main.findChild<QWidget*>(QStringLiteral("AboutForm"))) {
        QApplication::processEvents();
        ok = about->grab().save(folder + QStringLiteral("/about.png")) && ok;
        about->close();
    }
    TWellcomeForm welcome;
    welcome.show();
    QApplication::processEvents();
    ok = welcome.grab().save(folder + QStringLiteral("/welcome.png")) && ok;
    doc.takeSavedSnapshot(); // no question on exit
    return ok ? 0 : 1;
}
