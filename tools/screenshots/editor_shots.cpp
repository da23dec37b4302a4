// The main window: a diagram with every cell kind in both symbol modes, in the editor and in a
// simulation state; the About and welcome windows.

#include "model/codepage.h"
#include "model/operands.h"
#include "tools/screenshots/families.h"
#include "ui/WellcomeUnit.h"
#include "ui/ladder_grid.h"
#include "ui/simulation_tour.h"

#include <initializer_list>
#include <utility>

namespace ladder::shots {
namespace {

void drawDemo(ProjectDocument& doc) {
    doc.edit(
        block::Ladder | BlockSet::of({block::LanguageSelection, block::DiscreteInputTable}), [](Project& p) {
            p.LanguageSelection = 0;
            // Contacts from column 1 on, each with the link that leaves it to the right.
            const auto contacts = [&p](int line, std::initializer_list<std::pair<ContactCell, int>> cells) {
                int k = 1;
                for (const auto& [contact, link] : cells) {
                    contactCell(p, k, line) = contact;
                    linkCell(p, k, line) = link;
                    ++k;
                }
            };
            // Line 1: DIn1 NO, DIn2 NC, rising, falling edge, inverter -> DQ1 level.
            contacts(1, {{{kind::DIn, 1, 0}, 1},
                         {{kind::DIn, 2, 1}, 1},
                         {{kind::Aux, 3, 2}, 2},
                         {{kind::Tmr, 4, 3}, 1},
                         {{kind::Inverter, 0, 0}, 1}});
            coilCell(p, 1) = {kind::DQ, 1, 0};
            setText(commentCell(p, 1), "Every contact symbol");
            // Line 2: a parallel branch joining line 1.
            contacts(2, {{{kind::Key, 2, 0}, 1}, {{kind::Wire, 0, 0}, 1}, {{kind::Wire, 0, 0}, 10}});
            // Lines 3..8: every coil marker.
            const CoilCell coils[] = {{kind::DQ, 2, 2},  {kind::Aux, 5, 3}, {kind::Tmr, 1, 0},
                                      {kind::Cnt, 2, 2}, {kind::Scr, 3, 1}, {kind::SmA, 6, 0}};
            for (int i = 0; i < 6; ++i) {
                tourRung(p, 3 + i, {kind::DIn, 3 + i, 0}, coils[static_cast<std::size_t>(i)]);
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

// Line 1 powered up to the coil, DIn2 on, a parallel branch.
void showPowerFlow(LadderSimulationView& sim) {
    for (int k = 0; k <= 5; ++k) {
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
}

} // namespace

void takeEditorPictures(PictureFolder& out) {
    Editor editor;
    TMainForm& main = editor.main;
    drawDemo(editor.doc);
    main.grid()->setCurrentCell({5, 3});

    out.save(main, QStringLiteral("editor-ladder.png"));
    main.ElectricalModeMenuItemClick();
    out.save(main, QStringLiteral("editor-electrical.png"));
    // Zoomed: double size in electrical symbols, half size in ladder symbols and in Turkish.
    main.grid()->setZoom(200);
    out.save(main, QStringLiteral("editor-electrical-zoom200.png"));
    main.LadderModeMenuItemClick();
    setLanguage(editor.doc, Language::Turkish);
    main.grid()->setZoom(50);
    out.save(main, QStringLiteral("editor-ladder-zoom50-tr.png"));
    setLanguage(editor.doc, Language::English);
    main.ElectricalModeMenuItemClick();
    main.grid()->setZoom(100);

    main.SimulationButtonClick();
    showPowerFlow(main.simulationView());
    main.grid()->viewport()->update();
    out.save(main, QStringLiteral("simulation-electrical.png"));
    main.LadderModeMenuItemClick();
    out.save(main, QStringLiteral("simulation-ladder.png"));
    main.EditorButtonClick();

    main.AboutMenuItemClick();
    if (auto* about = main.findChild<QWidget*>(QStringLiteral("AboutForm"))) {
        out.save(*about, QStringLiteral("about.png"));
        about->close();
    }
    TWellcomeForm welcome;
    welcome.show();
    out.save(welcome, QStringLiteral("welcome.png"));
}

} // namespace ladder::shots
