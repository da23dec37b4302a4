// ladder-simpanel-screenshots OUTPUT_FOLDER: runs a program that uses every group of the simulation
// panel and saves pictures of the main window: both languages and symbol modes, a running input
// filter, the LCD lit and unlit on the welcome screen, unlit on the I/O states screen, and lit on a
// run-time screen with a timer's remaining time.

#include "model/codepage.h"
#include "model/document.h"
#include "model/operands.h"
#include "sim/simulator.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/simulation_panel.h"
#include "ui/simulation_tour.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSlider>

#include <cstdio>

using namespace ladder;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    ProjectDocument doc;
    TMainForm main(doc);
    SimulationPanel panel(main);
    simulationTour(doc);
    main.resize(1920, 1080);
    main.show();

    bool ok = true;
    const auto save = [&](const QString& name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + name;
        if (!main.grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    };

    main.SimulationButtonClick();
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // the filter runs: DInFlt1 gold
    panel.HandleSimDIMouseDown(2, Qt::LeftButton);
    panel.SimulationTimerTimer();
    save(QStringLiteral("simpanel-en-ladder-welcome.png"));
    main.ElectricalModeMenuItemClick();
    main.TurkishMenuItemClick();
    save(QStringLiteral("simpanel-tr-electrical-welcome.png"));
    main.EnglishMenuItemClick();
    main.LadderModeMenuItemClick();
    // On to the I/O states screen, with its backlight off.
    panel.setSpeed(10);
    for (int i = 0; i < 10 && panel.simulator().CurrentScreen() >= 0; ++i) {
        panel.SimulationTimerTimer();
    }
    save(QStringLiteral("simpanel-en-io-states.png"));
    main.TurkishMenuItemClick();
    save(QStringLiteral("simpanel-tr-io-states.png"));
    main.EnglishMenuItemClick();
    main.EditorButtonClick();

    // A run-time screen: key F1 shows screen 3, with timer 1's remaining time on row 2.
    doc.edit(BlockSet::all(), [](Project& p) {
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
    for (int i = 0; i < 10 && panel.simulator().CurrentScreen() == 0; ++i) {
        panel.SimulationTimerTimer();
    }
    panel.setSpeed(1);
    panel.HandleSimKeyMouseDown(1, Qt::LeftButton);
    panel.HandleSimDIMouseDown(2, Qt::LeftButton);
    for (int i = 0; i < 7; ++i) {
        panel.SimulationTimerTimer();
    }
    save(QStringLiteral("simpanel-en-runtime-screen.png"));
    main.EditorButtonClick();

    // The welcome screen with its backlight off.
    doc.edit(BlockSet::all(), [](Project& p) { p.RunTimeScreenTable[0][0].Backlight = 0; });
    main.SimulationButtonClick();
    panel.SimulationTimerTimer();
    save(QStringLiteral("simpanel-en-welcome-unlit.png"));
    main.EditorButtonClick();
    doc.takeSavedSnapshot();
    return ok ? 0 : 1;
}
