// The pictures of the user's guide, taken from the example projects (the built NAME.ldr files): the
// editor with a diagram, parameter windows, the LCD designers and the simulation panel running, in
// English and in Turkish; the timing chart while the traffic light's script plays, and the coverage
// marks that run leaves.

#include "model/workfile.h"
#include "sim/image.h"
#include "tools/screenshots/families.h"
#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/ladder_grid.h"
#include "ui/lcd_forms.h"
#include "ui/script_view.h"
#include "ui/simulation_panel.h"
#include "ui/table_form.h"
#include "ui/table_forms.h"
#include "ui/timing_chart.h"

#include <QSlider>

#include <string>

namespace ladder::shots {
namespace {

// The LCD's time of day is the computer's; a fixed one keeps the pictures the same from run to run.
class FixedClock final : public sim::LocalClock {
  public:
    sim::LocalTime now() override { return {2026, 5, 11, 12, 0, 0}; }
};

// The editor with the simulation panel and every parameter table and LCD window, over the
// example projects.
class GuideRun {
  public:
    GuideRun(PictureFolder& out, std::string examples)
        : out_(out), examples_(std::move(examples)), panel_(editor_.main, &clock_),
          tables_(createTableForms(editor_.main)), lcd_(createLcdForms(editor_.main)) {}

    TMainForm& main() { return editor_.main; }
    SimulationPanel& panel() { return panel_; }
    const LcdForms& lcd() const { return lcd_; }

    // Opens examples/NAME.ldr in English, on the first cell.
    void load(const char* name) {
        const std::string path = examples_ + "/" + name + ".ldr";
        if (OpenLadderFile(editor_.doc, path, editor_.dialogs) != LoadOutcome::Loaded) {
            out_.fail(QStringLiteral("could not load %1").arg(QString::fromStdString(path)));
        }
        main().grid()->setCurrentCell({1, 1});
        language(Language::English);
    }
    void language(Language language) { setLanguage(editor_.doc, language); }
    // The main window as NAME-en.png and NAME-tr.png; English again afterwards.
    void saveMainInBothLanguages(const QString& name) {
        inBothLanguages(editor_.doc, [&](Language language) {
            out_.save(main(), name + QLatin1Char('-') + languageTag(language) + QStringLiteral(".png"));
        });
        language(Language::English);
    }
    void saveMain(const QString& name) { out_.save(main(), name); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            panel_.SimulationTimerTimer();
        }
    }
    // Sets a track bar of the simulation panel.
    void bar(const char* name, int value) {
        if (auto* slider = main().findChild<QSlider*>(QLatin1String(name))) {
            slider->setValue(value);
        } else {
            out_.fail(QStringLiteral("no track bar %1").arg(QLatin1String(name)));
        }
    }
    // A parameter table window on a record.
    void saveTable(ChildForm id, int request, const QString& name) {
        for (const auto& [form, w] : tables_) {
            if (form == id) {
                editor_.saveWindow(out_, id, request, *w, name);
                return;
            }
        }
        out_.fail(QStringLiteral("no window for %1").arg(name));
    }
    void saveWindow(ChildForm id, int request, QWidget& w, const QString& name) {
        editor_.saveWindow(out_, id, request, w, name);
    }
    // The signals the traffic light's test shows on the timing chart: its lamps and its phase.
    void chartUsedLampsAndPhase() {
        const sim::UsedElements& used = panel_.used();
        for (std::size_t i = 0; i < used.inputs.size(); ++i) {
            if (used.inputs[i]) {
                panel_.addChartSignal("DIn" + std::to_string(i + 1));
            }
        }
        for (std::size_t i = 0; i < used.outputs.size(); ++i) {
            if (used.outputs[i]) {
                panel_.addChartSignal("DQ" + std::to_string(i + 1));
            }
        }
        panel_.addChartSignal("SmA.state");
        panel_.addChartSignal("SmA.remaining");
    }
    void play(const std::string& script) {
        if (!panel_.playScript(QString::fromStdString(script))) {
            out_.fail(QStringLiteral("could not play %1").arg(QString::fromStdString(script)));
        }
    }

  private:
    PictureFolder& out_;
    std::string examples_;
    FixedClock clock_;
    Editor editor_;
    SimulationPanel panel_;
    std::vector<std::pair<ChildForm, TTableForm*>> tables_;
    LcdForms lcd_;
};

} // namespace

void takeGuidePictures(PictureFolder& out, const std::string& examples, const std::string& scripts) {
    GuideRun run(out, examples);
    TMainForm& main = run.main();
    SimulationPanel& panel = run.panel();

    // The editor: the staircase light's diagram in both languages.
    run.load("staircase-light");
    run.saveMainInBothLanguages(QStringLiteral("editor-staircase"));

    // Parameter windows: its timers; the greenhouse's analog comparators.
    run.saveTable(ChildForm::Timers, 1, QStringLiteral("timers-staircase-en.png"));
    run.load("greenhouse");
    run.saveTable(ChildForm::AnalogComparators, 1, QStringLiteral("ancmp-greenhouse-en.png"));
    run.saveTable(ChildForm::AnalogInputs, 1, QStringLiteral("aninputs-greenhouse-en.png"));
    run.saveWindow(ChildForm::RunTimeScreens, 1, *run.lcd().screens,
                   QStringLiteral("screens-greenhouse-en.png"));

    // The greenhouse running: a cold spring noon with dry soil.
    main.SimulationButtonClick();
    run.bar("YearTrackBar", 2026);
    run.bar("MonthTrackBar", 5);
    run.bar("DayTrackBar", 11);
    run.bar("ClockTrackBar", 12 * 60);
    run.bar("PTC1TrackBar", 13);
    run.bar("AnIn1TrackBar", 28);
    run.ticks(100);
    run.saveMain(QStringLiteral("simulation-greenhouse-en.png"));
    main.EditorButtonClick();

    // The traffic light: its menu, then a run in both languages.
    run.load("traffic-light");
    run.saveWindow(ChildForm::MenuDesigner, 1, *run.lcd().menus, QStringLiteral("menu-traffic-en.png"));
    main.SimulationButtonClick();
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // lights on
    run.ticks(80);                                 // into the main road's green
    run.saveMainInBothLanguages(QStringLiteral("simulation-traffic"));
    main.EditorButtonClick();

    // The pumps: a demand served while pump 1 is faulty.
    run.load("pump-alternation");
    main.SimulationButtonClick();
    run.ticks(40);
    panel.HandleSimDIMouseDown(3, Qt::LeftButton); // pump 1 faulty
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // demand
    run.ticks(20);
    run.saveMain(QStringLiteral("simulation-pump-en.png"));
    main.EditorButtonClick();

    // The traffic light's own test played on the panel with its lamps and phase on the timing chart,
    // then the diagram with what that run left untouched.
    run.load("traffic-light");
    main.SimulationButtonClick();
    run.chartUsedLampsAndPhase();
    panel.setSpeed(100);
    run.play(scripts + "/traffic-light.sim");
    main.resizeDocks({panel.timingChart(), panel.scriptWindow()}, {330, 330}, Qt::Vertical);
    main.resizeDocks({panel.timingChart(), panel.scriptWindow()}, {820, 460}, Qt::Horizontal);
    run.ticks(8);
    panel.timingChart()->chart()->setSpan(900);
    run.saveMainInBothLanguages(QStringLiteral("timing-chart-traffic"));
    main.EditorButtonClick();
    panel.timingChart()->hide();
    panel.scriptWindow()->hide();
    // A day run without the night switch: its contacts never conduct, its coils never change.
    main.SimulationButtonClick();
    panel.HandleSimDIMouseDown(1, Qt::LeftButton); // lights on
    panel.setSpeed(10);
    run.ticks(12);
    main.EditorButtonClick();
    main.grid()->setCurrentCell({1, 1});
    run.saveMainInBothLanguages(QStringLiteral("coverage-traffic"));
}

} // namespace ladder::shots
