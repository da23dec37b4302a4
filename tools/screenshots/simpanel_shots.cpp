// Runs a program that uses every group of the simulation panel: both languages and symbol modes, a
// running input filter, the LCD lit and unlit on the welcome screen, unlit on the I/O states
// screen, and lit on a run-time screen with a timer's remaining time.

#include "model/codepage.h"
#include "model/operands.h"
#include "sim/simulator.h"
#include "tools/screenshots/families.h"
#include "ui/simulation_panel.h"
#include "ui/simulation_tour.h"

namespace ladder::shots {
namespace {

// The panel's timer runs (at most ten times) for as long as the LCD shows the given screen.
template <typename Still> void runWhile(SimulationPanel& panel, Still still) {
    for (int i = 0; i < 10 && still(panel.simulator().CurrentScreen()); ++i) {
        panel.SimulationTimerTimer();
    }
}

} // namespace

void takeSimulationPanelPictures(PictureFolder& out) {
    Editor editor({1920, 1080});
    TMainForm& main = editor.main;
    SimulationPanel panel(main);
    simulationTour(editor.doc);

    main.SimulationButtonClick();
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // the filter runs: DInFlt1 gold
    panel.HandleSimDIMouseDown(2, Qt::LeftButton);
    panel.SimulationTimerTimer();
    out.save(main, QStringLiteral("simpanel-en-ladder-welcome.png"));
    main.ElectricalModeMenuItemClick();
    setLanguage(editor.doc, Language::Turkish);
    out.save(main, QStringLiteral("simpanel-tr-electrical-welcome.png"));
    setLanguage(editor.doc, Language::English);
    main.LadderModeMenuItemClick();
    // On to the I/O states screen, with its backlight off.
    panel.setSpeed(10);
    runWhile(panel, [](int screen) { return screen >= 0; });
    out.save(main, QStringLiteral("simpanel-en-io-states.png"));
    setLanguage(editor.doc, Language::Turkish);
    out.save(main, QStringLiteral("simpanel-tr-io-states.png"));
    setLanguage(editor.doc, Language::English);
    main.EditorButtonClick();

    // A run-time screen: key F1 shows screen 3, with timer 1's remaining time on row 2.
    editor.doc.edit(BlockSet::all(), [](Project& p) {
        tourRung(p, 15, {kind::Key, 1, 0}, {kind::Scr, 3, 0});
        SubScreen& s = p.RunTimeScreenTable[3][0];
        setText(s.Line1, "Pompa çalışıyor");
        setText(s.Line2, "Kalan süre");
        s.ParamKind = 1;
        s.ParamNo = 1;
        s.Row = 2;
        s.Col = 12;
        s.Backlight = 1;
    });
    main.SimulationButtonClick();
    panel.setSpeed(10);
    runWhile(panel, [](int screen) { return screen == 0; });
    panel.setSpeed(1);
    panel.HandleSimKeyMouseDown(1, Qt::LeftButton);
    panel.HandleSimDIMouseDown(2, Qt::LeftButton);
    for (int i = 0; i < 7; ++i) {
        panel.SimulationTimerTimer();
    }
    out.save(main, QStringLiteral("simpanel-en-runtime-screen.png"));
    main.EditorButtonClick();

    // The welcome screen with its backlight off.
    editor.doc.edit(BlockSet::all(), [](Project& p) { p.RunTimeScreenTable[0][0].Backlight = 0; });
    main.SimulationButtonClick();
    panel.SimulationTimerTimer();
    out.save(main, QStringLiteral("simpanel-en-welcome-unlit.png"));
    main.EditorButtonClick();
}

} // namespace ladder::shots
