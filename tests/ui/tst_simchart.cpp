// Simulation in the editor beyond the panel's boxes: the timing chart and its exports, blink rings
// at speed, run until, scripts played on the panel, coverage marks over the grid.

#include "checks/diagram.h"
#include "cli/sim_script.h"
#include "device/device_double.h" // before Qt: it has a member named emit
#include "support/scripted_dialogs.h"
#include "support/simulation_shell.h"
#include "support/temp_dir.h"
#include "ui/coverage_overlay.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/script_view.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"
#include "ui/timing_chart.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QtTest>

#include <fstream>
#include <sstream>

using namespace ladder;
using ladder::testing::Diagram;

namespace {

// DIn1 starts a 0.5 s flasher (Tmr1, mode I); Tmr1 drives DQ1; DIn2 drives DQ2 through an ON delay
// of 2 s (Tmr2, mode A); DIn3 drives Aux1.
Diagram flasherAndDelay() {
    Diagram d;
    d.rung(1, {kind::DIn, 1, 0}, {kind::Tmr, 1, 0});
    d.rung(2, {kind::Tmr, 1, 0}, {kind::DQ, 1, 0});
    d.rung(3, {kind::DIn, 2, 0}, {kind::Tmr, 2, 0});
    d.rung(4, {kind::Tmr, 2, 0}, {kind::DQ, 2, 0});
    d.rung(5, {kind::DIn, 3, 0}, {kind::Aux, 1, 0});
    TimerRecord& flasher = d->TimerTable[0];
    flasher.Mode = 8;
    flasher.Unit = 1;
    flasher.TA = 5;
    flasher.TB = 5;
    TimerRecord& delay = d->TimerTable[1];
    delay.Mode = 0;
    delay.Unit = 1;
    delay.TA = 20;
    return d;
}

// Whether a pixel near (x, y) has the colour (pens are two pixels wide).
bool colourNear(const QImage& image, int x, int y, const QColor& colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && QColor(image.pixel(p)) == colour) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class SimChartTest : public testing::SimulationShellTest {
    Q_OBJECT

  public:
    SimChartTest() : SimulationShellTest({2026, 5, 11, 12, 0, 0}) {}

  private:
    void timerEvents(int n) {
        for (int i = 0; i < n; ++i) {
            panel->SimulationTimerTimer();
        }
    }
    // Plays a script to its end at the given speed.
    void play(const std::string& text, int speed = 1000) {
        std::istringstream in(text);
        sim::LoadedScript script = sim::loadScript(in);
        QVERIFY(script.error.empty());
        panel->setSpeed(speed);
        QVERIFY(panel->playScriptLines(QStringLiteral("test.sim"), script.lines));
        for (int i = 0; i < 1000 && panel->scriptPlaying(); ++i) {
            panel->SimulationTimerTimer();
        }
        QVERIFY(!panel->scriptPlaying());
    }
    static std::string cliRun(const Project& p, const std::string& text,
                              const std::vector<std::string>& vcdSignals, std::string* vcd = nullptr) {
        std::istringstream in(text);
        std::ostringstream out, err, dump;
        cli::ScriptOptions options;
        if (vcd) {
            options.vcd = &dump;
            options.vcdSignals = vcdSignals;
        }
        const int exit = cli::runSimulationScript(p, in, out, err, Language::English, options);
        if (exit != 0) {
            qWarning() << "ladder-cli simulate exit" << exit << err.str().c_str() << out.str().c_str();
        }
        if (vcd) {
            *vcd = dump.str();
        }
        return out.str();
    }
    static std::string withoutVersion(const std::string& vcd) { return vcd.substr(vcd.find('\n') + 1); }

  private slots:
    void init() { QVERIFY(startShell()); }
    void cleanup() { stopShell(); }

    void signalsAddedFromLamps() {
        Diagram d = flasherAndDelay();
        run(d);
        TimingChartWindow* chart = panel->timingChart();
        QVERIFY(!chart->isVisible());
        QTest::mouseClick(lamp(QStringLiteral("DQLamp1")), Qt::RightButton);
        QTest::mouseClick(lamp(QStringLiteral("TmrLamp2")), Qt::RightButton);
        QTest::mouseClick(lamp(QStringLiteral("DInFltLamp2")), Qt::RightButton);
        QTest::mouseClick(lamp(QStringLiteral("DQLamp1")), Qt::RightButton); // once only
        std::vector<std::string> names;
        for (const auto& t : panel->recording().tracks()) {
            names.push_back(t.name.text());
        }
        QCOMPARE(names, (std::vector<std::string>{"DQ1", "Tmr2", "Tmr2.remaining", "DInFlt2"}));
        QVERIFY(chart->isVisible());
        QVERIFY(form->findChild<QAction*>(QStringLiteral("ShowTimingChartMenuItem"))->isChecked());
        // A left click on an output lamp still inverts the output and adds nothing.
        QTest::mouseClick(lamp(QStringLiteral("DQLamp2")), Qt::LeftButton);
        QCOMPARE(panel->recording().tracks().size(), std::size_t{4});
        // Names typed into the chart's field: unknown ones are refused.
        QVERIFY(chart->addSignal("Cnt1.value"));
        QVERIFY(!chart->addSignal("Foo1"));
        QVERIFY(!chart->addSignal("DQ21"));
        QCOMPARE(panel->recording().tracks().size(), std::size_t{5});
        form->TurkishMenuItemClick();
        QCOMPARE(chart->windowTitle(), QStringLiteral("Zaman Diyagramı"));
        QCOMPARE(form->findChild<QAction*>(QStringLiteral("ShowTimingChartMenuItem"))->text(),
                 QStringLiteral("Zaman Diyagramı"));
    }

    // A played script's run drawn and exported: the picture by sampled pixels, and a VCD equal to
    // the one "ladder-cli simulate --vcd" writes for the same script.
    void chartPictureAndVcdAfterAScriptedRun() {
        Diagram d = flasherAndDelay();
        run(d);
        QVERIFY(panel->addChartSignal("DIn2"));
        QVERIFY(panel->addChartSignal("DQ2"));
        QVERIFY(panel->addChartSignal("Tmr2.remaining"));
        const std::string script = "set DIn2 on\ntick 5s\nset DIn2 off\ntick 30\n";
        play(script, 10);
        QCOMPARE(panel->simulatedTicks(), std::int64_t{80});

        TimingChart* chart = panel->timingChart()->chart();
        chart->setFixedSize(TimingChart::kNameWidth + 800,
                            TimingChart::kAxisHeight + 3 * TimingChart::kRowHeight);
        chart->setFollowing(false);
        chart->pan(-chart->start());
        chart->setSpan(80);
        const QImage image = chart->grab().toImage();
        const QColor trace(0, 90, 200);
        // DQ2 is ON from 2 s (the delay) to 5 s (DIn2 released); DIn2 from 0 to 5 s.
        for (const auto& [tick, on] :
             std::vector<std::pair<int, bool>>{{10, false}, {35, true}, {65, false}}) {
            const int x = chart->xOfTick(tick);
            QVERIFY2(colourNear(image, x, chart->highY(1), trace) == on, qPrintable(QString::number(tick)));
            QVERIFY2(colourNear(image, x, chart->lowY(1), trace) != on, qPrintable(QString::number(tick)));
        }
        QVERIFY(colourNear(image, chart->xOfTick(30), chart->highY(0), trace));
        QVERIFY(colourNear(image, chart->xOfTick(70), chart->lowY(0), trace));
        // The cursor shows the values at its time in the name column.
        chart->setCursor(35);
        QCOMPARE(panel->recording().valueAt(1, 35), std::optional<std::int64_t>(1));
        QCOMPARE(panel->recording().valueAt(2, 10), std::optional<std::int64_t>(10));

        testing::TempDir dir;
        const QString vcdPath = QString::fromStdString(dir.file("run.vcd"));
        const QString pngPath = QString::fromStdString(dir.file("run.png"));
        QVERIFY(panel->timingChart()->exportVcd(vcdPath));
        QVERIFY(panel->timingChart()->exportPng(pngPath));
        QFile file(vcdPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string exported = file.readAll().toStdString();
        std::string engine;
        cliRun(d.project(), script, {"DIn2", "DQ2", "Tmr2.remaining"}, &engine);
        QCOMPARE(withoutVersion(exported), withoutVersion(engine));
        QVERIFY(!QImage(pngPath).isNull());
        // A folder is no file: the export says so.
        QVERIFY(!panel->timingChart()->exportVcd(QString::fromStdString(dir.path())));
    }

    // At x10 one refresh covers a second: the 0.5 s flasher is ON and OFF within it.
    void blinksVisibleAtX10() {
        Diagram d = flasherAndDelay();
        run(d);
        panel->simulator().inputMouseDown(sim::InputGroup::DiscreteInput, 1, sim::MouseButton::Left, true);
        panel->simulator().inputMouseUp(sim::InputGroup::DiscreteInput, 1, true);
        timerEvents(2);
        QVERIFY(!lamp(QStringLiteral("DQLamp1"))->blinkMark().isValid()); // at x1 every change is seen
        panel->setSpeed(10);
        timerEvents(1);
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->blinkMark(), QColor(Qt::red));
        QCOMPARE(lamp(QStringLiteral("TmrLamp1"))->blinkMark(), QColor(Qt::red));
        QVERIFY(!lamp(QStringLiteral("DQLamp2"))->blinkMark().isValid()); // at rest
        QVERIFY(!lamp(QStringLiteral("DInLamp1"))->blinkMark().isValid());
        panel->setSpeed(1);
        timerEvents(1);
        QVERIFY(!lamp(QStringLiteral("DQLamp1"))->blinkMark().isValid());
        // The higher speeds are offered and taken.
        auto* speeds = widget<QComboBox>(QStringLiteral("SpeedBox"));
        QCOMPARE(speeds->itemData(speeds->count() - 1).toInt(), 1000);
        panel->setSpeed(1000);
        const std::int64_t before = panel->simulatedTicks();
        timerEvents(1);
        QCOMPARE(panel->simulatedTicks() - before, std::int64_t{1000});
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->blinkMark(), QColor(Qt::red));
    }

    void runUntil_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("ticks");
        QTest::newRow("signal") << "DQ2 on"
                                << "DQ2 on: t = 2 s" << 20;
        QTest::newRow("number") << "Tmr2.remaining 5"
                                << "Tmr2.remaining 5: t = 1.5 s" << 15;
        QTest::newRow("time") << "t 90s"
                              << "t 90s: t = 1 min 30 s" << 900;
        QTest::newRow("never") << "DQ1 on within 10s"
                               << "until failed: DQ1=off after 10s (wanted on)" << 100;
        QTest::newRow("unknown name") << "Foo1 on"
                                      << "unknown name Foo1" << 0;
        QTest::newRow("bad value") << "DQ2 maybe"
                                   << "DQ2 reads on or off" << 0;
        QTest::newRow("bad duration") << "t soon"
                                      << "not a number: soon" << 0;
    }
    void runUntil() {
        QFETCH(QString, request);
        QFETCH(QString, result);
        QFETCH(int, ticks);
        Diagram d = flasherAndDelay();
        run(d);
        panel->simulator().inputMouseDown(sim::InputGroup::DiscreteInput, 2, sim::MouseButton::Left, true);
        panel->simulator().inputMouseUp(sim::InputGroup::DiscreteInput, 2, true);
        QCOMPARE(QString::fromStdString(panel->runUntil(request.toStdString())), result);
        QCOMPARE(panel->simulatedTicks(), std::int64_t{ticks});
        QCOMPARE(widget<QLabel>(QStringLiteral("RunUntilLabel"))->text(), result);
        // The panel shows the end.
        QCOMPARE(widget<QLabel>(QStringLiteral("SimulatedTimeLabel"))->text(),
                 QStringLiteral("t = %1.%2 s").arg(ticks / 10).arg(ticks % 10));
        QCOMPARE(lamp(QStringLiteral("DQLamp2"))->colour() == QColor(Qt::red), ticks >= 20);
    }

    // The same script through "ladder-cli simulate" and played on the panel prints the same.
    void playedScriptShowsWhatTheCliShows() {
        Diagram d = flasherAndDelay();
        const std::string script = "# a delay and a flasher\n"
                                   "set DIn2 on\n"
                                   "show DQ2 Tmr2.remaining\n"
                                   "until DQ2 on within 5s\n"
                                   "show DQ2 Tmr2.remaining\n"
                                   "set DIn1 on\n"
                                   "when DQ1 on after 300ms: set DIn3 on\n"
                                   "tick 13\n"
                                   "show DQ1 Aux1 DIn3 Tmr1.remaining\n"
                                   "tick 2min\n"
                                   "show DQ1 Aux1 Tmr1.remaining\n"
                                   "expect Aux1 on\n";
        const std::string expected = cliRun(d.project(), script, {});
        QVERIFY(!expected.empty());
        run(d);
        play(script, 100);
        QCOMPARE(panel->scriptWindow()->output().toStdString() + "\n", expected);
        QCOMPARE(panel->scriptWindow()->currentLine(), 0);
    }

    // Played lines advance with the panel's ticks; a failed expectation is shown and play goes on; a
    // bad line stops play with its message.
    void playedScriptFollowsTheSpeed() {
        Diagram d = flasherAndDelay();
        run(d);
        panel->setSpeed(1);
        std::istringstream in("set DIn2 on\ntick 5\nexpect DQ2 on\nshow DQ2\ntick 3\nbogus\nshow DQ2\n");
        const sim::LoadedScript script = sim::loadScript(in);
        QVERIFY(panel->playScriptLines(QStringLiteral("s.sim"), script.lines));
        QCOMPARE(panel->scriptWindow()->currentLine(), 2); // waiting in the tick
        timerEvents(4);
        QCOMPARE(panel->scriptWindow()->currentLine(), 2);
        timerEvents(1);
        QCOMPARE(panel->scriptWindow()->currentLine(), 5);
        QCOMPARE(panel->scriptWindow()->output(),
                 QStringLiteral("expect failed: DQ2=off (wanted on)\nDQ2=off"));
        timerEvents(3);
        QVERIFY(!panel->scriptPlaying());
        QVERIFY(
            panel->scriptWindow()->output().endsWith(QStringLiteral("script line 6: unknown command bogus")));
        QCOMPARE(panel->simulatedTicks(), std::int64_t{8});
        // The panel ticks on by itself afterwards.
        timerEvents(1);
        QCOMPARE(panel->simulatedTicks(), std::int64_t{9});
        // Paused, a script waits.
        QVERIFY(panel->playScriptLines(QStringLiteral("s.sim"), {"tick 2", "show DIn2"}));
        panel->PauseButtonClick();
        timerEvents(5);
        QVERIFY(panel->scriptPlaying());
        panel->StepButtonClick();
        panel->StepButtonClick();
        QVERIFY(!panel->scriptPlaying());
        // A file too long is refused with a message and nothing plays.
        testing::TempDir dir;
        {
            std::ofstream big(dir.file("big.sim"));
            big << std::string(5000, 'x') << "\n";
        }
        QVERIFY(!panel->playScript(QString::fromStdString(dir.file("big.sim"))));
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QVERIFY(!panel->scriptPlaying());
    }

    // Contacts that never conducted and coils that never changed, by grid cell; on the grid after
    // the run, and during it when View asks for them.
    void coverageMarks() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
        d.rung(2, {kind::DIn, 2, 0}, {kind::DQ, 2, 0});
        run(d);
        QTest::mousePress(widget(QStringLiteral("DInButton1")), Qt::LeftButton);
        QTest::mouseRelease(widget(QStringLiteral("DInButton1")), Qt::LeftButton);
        QVERIFY(panel->shownCoverageMarks().empty()); // not while running unless asked
        form->findChild<QAction*>(QStringLiteral("ShowCoverageMenuItem"))->trigger();
        using Kind = sim::CoverageMark::Kind;
        const std::vector<sim::CoverageMark> expected = {{1, 2, Kind::NeverConducted},
                                                         {6, 2, Kind::NeverChanged}};
        QCOMPARE(panel->shownCoverageMarks(), expected);
        QCOMPARE(CoverageOverlay::gridColumn(expected[0]), 1);
        QCOMPARE(CoverageOverlay::gridColumn(expected[1]), 11);
        QCOMPARE(
            widget<QLabel>(QStringLiteral("CoverageLabel"))->text(),
            QStringLiteral("Coverage: contacts 75% (3/4), coils 75% (3/4), states -, screens -, alarms -"));
        form->findChild<QAction*>(QStringLiteral("ShowCoverageMenuItem"))->trigger();
        QVERIFY(panel->shownCoverageMarks().empty());

        form->EditorButtonClick();
        QCOMPARE(panel->shownCoverageMarks(), expected);
        // The frame is drawn around the cells.
        QApplication::processEvents();
        LadderGrid* grid = form->grid();
        const QImage image = grid->viewport()->grab().toImage();
        const QRect contact = grid->cellRect(1, 2);
        const QRect coil = grid->cellRect(11, 2);
        QCOMPARE(QColor(image.pixel(contact.left() + 3, contact.center().y())),
                 CoverageOverlay::kNeverConducted);
        QCOMPARE(QColor(image.pixel(coil.left() + 3, coil.top() + 4)), CoverageOverlay::kNeverChanged);
        const QRect covered = grid->cellRect(1, 1);
        QVERIFY(QColor(image.pixel(covered.left() + 3, covered.center().y())) !=
                CoverageOverlay::kNeverConducted);
        form->TurkishMenuItemClick();
        QVERIFY(widget<QLabel>(QStringLiteral("CoverageLabel"))
                    ->text()
                    .startsWith(QStringLiteral("Kapsam: kontaklar")));
        // An edit of the diagram ends them.
        form->editor().DeleteCoil(2);
        QVERIFY(panel->shownCoverageMarks().empty());
    }
};

QTEST_MAIN(SimChartTest)
#include "tst_simchart.moc"
