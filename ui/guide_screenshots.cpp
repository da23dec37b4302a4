// ladder-guide-screenshots OUTPUT_FOLDER EXAMPLES_FOLDER [SCRIPTS_FOLDER]: the pictures of the user's
// guide, taken from the example projects (the built NAME.ldr files): the editor with a diagram,
// parameter windows, the LCD designers and the simulation panel running, in English and in Turkish;
// the timing chart while an example's script (NAME.sim in SCRIPTS_FOLDER, by default the examples
// folder) plays, and the coverage marks that run leaves.

#include "model/document.h"
#include "model/messages.h"
#include "model/workfile.h"
#include "sim/image.h"
#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/lcd_forms.h"
#include "ui/screenshot_dialogs.h"
#include "ui/script_view.h"
#include "ui/simulation_panel.h"
#include "ui/table_form.h"
#include "ui/table_forms.h"
#include "ui/timing_chart.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSlider>

#include <cstdio>
#include <string>

using namespace ladder;

namespace {

// The LCD's time of day is the computer's; a fixed one keeps the pictures the same from run to run.
class FixedClock final : public sim::LocalClock {
  public:
    sim::LocalTime now() override { return {2026, 5, 11, 12, 0, 0}; }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: ladder-guide-screenshots OUTPUT_FOLDER EXAMPLES_FOLDER [SCRIPTS_FOLDER]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::string examples = argv[2];
    const std::string scripts = argc > 3 ? argv[3] : examples;
    QDir().mkpath(folder);

    ProjectDocument doc;
    ScreenshotDialogs dialogs;
    FixedClock clock;
    TMainForm main(doc, &dialogs);
    SimulationPanel panel(main, &clock);
    const auto tables = createTableForms(main);
    const LcdForms lcd = createLcdForms(main);
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    const auto save = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + name;
        if (!w->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    };
    const auto load = [&](const char* name) {
        const std::string path = examples + "/" + name + ".ldr";
        const LoadOutcome outcome = OpenLadderFile(doc, path, dialogs);
        if (outcome != LoadOutcome::Loaded) {
            std::fprintf(stderr, "could not load %s\n", path.c_str());
            ok = false;
        }
        main.grid()->setCurrentCell({1, 1});
    };
    const auto language = [&](Language lang) {
        if (lang == Language::English) {
            main.EnglishMenuItemClick();
        } else {
            main.TurkishMenuItemClick();
        }
    };
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            panel.SimulationTimerTimer();
        }
    };
    const auto bar = [&](const char* name, int value) {
        if (auto* slider = main.findChild<QSlider*>(QLatin1String(name))) {
            slider->setValue(value);
        } else {
            std::fprintf(stderr, "no track bar %s\n", name);
            ok = false;
        }
    };
    const auto window = [&](ChildForm id, int request, const QString& name) {
        for (const auto& [form, w] : tables) {
            if (form == id) {
                main.openChildForm(id, request);
                w->adjustSize();
                save(w, name);
                w->close();
                return;
            }
        }
        std::fprintf(stderr, "no window for %s\n", qPrintable(name));
        ok = false;
    };
    const auto designer = [&](ChildForm id, int request, QWidget* w, const QString& name) {
        main.openChildForm(id, request);
        save(w, name);
        w->close();
    };

    // The editor: the staircase light's diagram in both languages.
    load("staircase-light");
    language(Language::English);
    save(&main, QStringLiteral("editor-staircase-en.png"));
    language(Language::Turkish);
    save(&main, QStringLiteral("editor-staircase-tr.png"));
    language(Language::English);

    // Parameter windows: its timers; the greenhouse's analog comparators.
    window(ChildForm::Timers, 1, QStringLiteral("timers-staircase-en.png"));
    load("greenhouse");
    language(Language::English);
    window(ChildForm::AnalogComparators, 1, QStringLiteral("ancmp-greenhouse-en.png"));
    window(ChildForm::AnalogInputs, 1, QStringLiteral("aninputs-greenhouse-en.png"));
    designer(ChildForm::RunTimeScreens, 1, lcd.screens, QStringLiteral("screens-greenhouse-en.png"));

    // The greenhouse running: a cold spring noon with dry soil.
    main.SimulationButtonClick();
    bar("YearTrackBar", 2026);
    bar("MonthTrackBar", 5);
    bar("DayTrackBar", 11);
    bar("ClockTrackBar", 12 * 60);
    bar("PTC1TrackBar", 13);
    bar("AnIn1TrackBar", 28);
    ticks(100);
    save(&main, QStringLiteral("simulation-greenhouse-en.png"));
    main.EditorButtonClick();

    // The traffic light: its menu, then a run in both languages.
    load("traffic-light");
    language(Language::English);
    designer(ChildForm::MenuDesigner, 1, lcd.menus, QStringLiteral("menu-traffic-en.png"));
    main.SimulationButtonClick();
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // lights on
    ticks(80);                                     // into the main road's green
    save(&main, QStringLiteral("simulation-traffic-en.png"));
    language(Language::Turkish);
    save(&main, QStringLiteral("simulation-traffic-tr.png"));
    language(Language::English);
    main.EditorButtonClick();

    // The pumps: a demand served while pump 1 is faulty.
    load("pump-alternation");
    language(Language::English);
    main.SimulationButtonClick();
    ticks(40);
    panel.HandleSimDIMouseDown(3, Qt::LeftButton); // pump 1 faulty
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // demand
    ticks(20);
    save(&main, QStringLiteral("simulation-pump-en.png"));
    main.EditorButtonClick();

    // The traffic light's own test played on the panel with its lamps and phase on the timing chart,
    // then the diagram with what that run left untouched.
    load("traffic-light");
    language(Language::English);
    main.SimulationButtonClick();
    const sim::UsedElements& used = panel.used();
    for (std::size_t i = 0; i < used.inputs.size(); ++i) {
        if (used.inputs[i]) {
            panel.addChartSignal("DIn" + std::to_string(i + 1));
        }
    }
    for (std::size_t i = 0; i < used.outputs.size(); ++i) {
        if (used.outputs[i]) {
            panel.addChartSignal("DQ" + std::to_string(i + 1));
        }
    }
    panel.addChartSignal("SmA.state");
    panel.addChartSignal("SmA.remaining");
    panel.setSpeed(100);
    if (!panel.playScript(QString::fromStdString(scripts + "/traffic-light.sim"))) {
        std::fprintf(stderr, "could not play %s/traffic-light.sim\n", scripts.c_str());
        ok = false;
    }
    main.resizeDocks({panel.timingChart(), panel.scriptWindow()}, {330, 330}, Qt::Vertical);
    main.resizeDocks({panel.timingChart(), panel.scriptWindow()}, {820, 460}, Qt::Horizontal);
    ticks(8);
    panel.timingChart()->chart()->setSpan(900);
    save(&main, QStringLiteral("timing-chart-traffic-en.png"));
    language(Language::Turkish);
    save(&main, QStringLiteral("timing-chart-traffic-tr.png"));
    language(Language::English);
    main.EditorButtonClick();
    panel.timingChart()->hide();
    panel.scriptWindow()->hide();
    // A day run without the night switch: its contacts never conduct, its coils never change.
    main.SimulationButtonClick();
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // lights on
    panel.setSpeed(10);
    ticks(12);
    main.EditorButtonClick();
    main.grid()->setCurrentCell({1, 1});
    save(&main, QStringLiteral("coverage-traffic-en.png"));
    language(Language::Turkish);
    save(&main, QStringLiteral("coverage-traffic-tr.png"));
    language(Language::English);

    doc.takeSavedSnapshot(); // no question on exit
    return ok ? 0 : 1;
}
