// The simulation panel driven by object name: the mode switch, the used elements, the inputs and
// lamps, the live grid, the run controls and the LCD. Ticks come from calling the tick handler.

#include "checks/diagram.h"
#include "cli/sim_script.h"
#include "device/device_double.h" // before Qt: it has a member named emit
#include "model/ladder_pictures.h"
#include "support/scripted_dialogs.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <sstream>

using namespace ladder;
using ladder::testing::Diagram;

namespace {

// Counts the grid's paint events.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

class FixedLocalClock final : public sim::LocalClock {
  public:
    sim::LocalTime now() override { return {2024, 6, 15, 12, 30, 0}; }
};

} // namespace

class SimPanelTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ProjectDocument> doc;
    std::unique_ptr<testing::ScriptedDialogs> ui;
    std::unique_ptr<TMainForm> form;
    ManualClock deviceClock;
    FixedLocalClock localClock;
    std::unique_ptr<BorrowedPortFactory> ports;
    std::unique_ptr<InMemoryPort> port;
    std::unique_ptr<ShellWiring> wiring;
    std::unique_ptr<SimulationPanel> panel;

    template <typename T = QWidget> T* widget(const QString& name) const {
        T* w = form->findChild<T*>(name);
        if (w == nullptr) {
            qWarning() << "no widget" << name;
        }
        return w;
    }
    SimLamp* lamp(const QString& name) const { return widget<SimLamp>(name); }
    void run(Diagram& d) {
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "test.ldr");
        doc->TakeSavedSnapshot();
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
    }
    void press(int n, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(widget(QStringLiteral("DInButton%1").arg(n)), b);
    }
    void release(int n, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(widget(QStringLiteral("DInButton%1").arg(n)), b);
    }
    static QColor green() { return {124, 252, 0}; }

  private slots:
    void init() {
        doc = std::make_unique<ProjectDocument>();
        ui = std::make_unique<testing::ScriptedDialogs>();
        form = std::make_unique<TMainForm>(*doc, ui.get());
        form->resize(1600, 1000);
        port = std::make_unique<InMemoryPort>(nullptr, deviceClock);
        ports = std::make_unique<BorrowedPortFactory>(*port);
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{*ports, deviceClock, [] { return makeFixedSeedRandom(1); }});
        panel = std::make_unique<SimulationPanel>(*form, &localClock);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        doc->TakeSavedSnapshot();
        panel.reset();
        wiring.reset();
        form.reset();
    }

    void modeSwitch() {
        Diagram bad;
        bad.link(2, 1, testing::link::Vertical);
        doc->replaceWithLoaded(std::make_unique<Project>(bad.project()), "bad.ldr");
        form->SimulationButtonClick();
        QVERIFY(!form->simulationRunning());
        QVERIFY(!panel->simulationTimer()->isActive());
        QVERIFY(!widget(QStringLiteral("PauseButton"))->isVisible());

        Diagram d;
        d.drive(kind::DQ, 1);
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "good.ldr");
        doc->TakeSavedSnapshot();
        form->grid()->setCurrentCell({3, 1});
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        QVERIFY(panel->simulationTimer()->isActive());
        QCOMPARE(form->editor().current().column, 12);

        // Dead with their shortcuts: every entry of the four menus; Diagram and Language stay.
        struct Entry {
            const char* name;
            bool live;
        };
        for (const Entry e : {Entry{"FileSaveItem", false}, Entry{"FileExitItem", false},
                              Entry{"FindContactItem", false}, Entry{"DownloadMenuItem", false},
                              Entry{"CheckDeviceMenuItem", false}, Entry{"LadderModeMenuItem", true},
                              Entry{"EnglishMenuItem", true}, Entry{"ShowDInMenuItem", true}}) {
            QAction* a = form->action(QLatin1String(e.name));
            QVERIFY2(a != nullptr, e.name);
            QVERIFY2(a->isEnabled() == e.live, e.name);
        }
        QSignalSpy saves(form->action(QStringLiteral("FileSaveItem")), &QAction::triggered);
        QSignalSpy exits(form->action(QStringLiteral("FileExitItem")), &QAction::triggered);
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(exits.count(), 0);
        // Edits are refused: the Delete key over the grid leaves the project as saved.
        form->grid()->setFocus();
        QTest::keyClick(form->grid(), Qt::Key_Delete);
        QVERIFY(!doc->ProjectDiffersFromSnapshot());

        form->EditorButtonClick();
        QVERIFY(!panel->simulationTimer()->isActive());
        QCOMPARE(form->editor().current(), (GridCell{3, 1}));
        QVERIFY(form->action(QStringLiteral("FileSaveItem"))->isEnabled());
        QVERIFY(form->action(QStringLiteral("DownloadMenuItem"))->isEnabled());
        QVERIFY(!widget(QStringLiteral("DiscreteInputsGroupBox"))->isVisible());
        QVERIFY(!widget(QStringLiteral("PauseButton"))->isVisible());
    }

    void usedElements_data() {
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("DIn3 and DQ1") << 0
                                      << QStringList{"DInButton3", "DQLamp1", "DiscreteInputsGroupBox",
                                                     "DiscreteOutputsGroupBox", "LCDDisplayGroupBox"}
                                      << QStringList{"DInButton1", "DQLamp2", "AuxiliariesGroupBox",
                                                     "TimersGroupBox", "CountersGroupBox"};
        QTest::newRow("timer counting FstCnt2")
            << 1 << QStringList{"DInButton2", "TmrLamp1", "TimersGroupBox"}
            << QStringList{"DInButton3", "CountersGroupBox"};
        QTest::newRow("counter and relay") << 2 << QStringList{"CntLamp4", "AuxLamp7", "CountersGroupBox"}
                                           << QStringList{"CntLamp1", "AuxLamp1"};
    }
    void usedElements() {
        QFETCH(int, program);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Diagram d;
        if (program == 0) {
            d.rung(1, {kind::DIn, 3, 0}, {kind::DQ, 1, 0});
        } else if (program == 1) {
            d.rung(1, {kind::Tmr, 1, 0}, {kind::DQ, 1, 0});
            d->TimerTable[0].Unit = 6; // FstCnt2
            d.drive(kind::Tmr, 1);
        } else {
            d.rung(1, {kind::Cnt, 4, 0}, {kind::Aux, 7, 0});
            d.rung(2, {kind::Aux, 7, 0}, {kind::Cnt, 4, 0});
        }
        run(d);
        for (const QString& name : shown) {
            QVERIFY2(widget(name)->isVisible(), qPrintable(name));
        }
        for (const QString& name : hidden) {
            QVERIFY2(!widget(name)->isVisible(), qPrintable(name));
        }
        QCOMPARE(form->action(QStringLiteral("ShowAuxMenuItem"))->isEnabled(),
                 widget(QStringLiteral("AuxiliariesGroupBox"))->isVisible());
    }

    void rowsAre25PixelsApart() {
        Diagram d;
        d.rung(1, {kind::DIn, 5, 0}, {kind::DQ, 1, 0}).rung(2, {kind::DIn, 3, 0}, {kind::DQ, 2, 0});
        run(d);
        QCOMPARE(widget(QStringLiteral("DInButton5"))->y() - widget(QStringLiteral("DInButton3"))->y(), 25);
        QCOMPARE(widget(QStringLiteral("DQLamp2"))->y() - widget(QStringLiteral("DQLamp1"))->y(), 25);
    }

    void inputButtons_data() {
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<bool>>("afterPressReleasePress"); // DQ1 after each step
        QTest::newRow("momentary") << false << int(Qt::LeftButton) << QList<bool>{true, false, true};
        QTest::newRow("permanent") << true << int(Qt::LeftButton) << QList<bool>{true, true, false};
        QTest::newRow("right button") << false << int(Qt::RightButton) << QList<bool>{false, false, false};
    }
    void inputButtons() {
        QFETCH(bool, permanent);
        QFETCH(int, button);
        QFETCH(QList<bool>, afterPressReleasePress);
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
        run(d);
        widget<QCheckBox>(QStringLiteral("DInPermanentCheckBox1"))->setChecked(permanent);
        const auto b = static_cast<Qt::MouseButton>(button);
        press(1, b);
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red), afterPressReleasePress[0]);
        QCOMPARE(lamp(QStringLiteral("DInLamp1"))->colour() == green(), afterPressReleasePress[0]);
        release(1, b);
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red), afterPressReleasePress[1]);
        press(1, b);
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red), afterPressReleasePress[2]);
        QVERIFY(!widget(QStringLiteral("DInButton1"))->hasFocus());
    }

    void outputLampClick_data() {
        QTest::addColumn<bool>("levelCoil");
        QTest::newRow("no coil drives it") << false;
        QTest::newRow("level coil") << true;
    }
    void outputLampClick() {
        QFETCH(bool, levelCoil);
        Diagram d;
        d.rung(1, {kind::DQ, 1, 0}, {kind::Aux, 1, 0});
        if (levelCoil) {
            d.drive(kind::DQ, 1);
        }
        run(d);
        QTest::mouseClick(widget(QStringLiteral("DQLamp1")), Qt::LeftButton, {}, QPoint(8, 8));
        // Without a coil the click lasts, and Aux1 follows through the rung.
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red), !levelCoil);
        QCOMPARE(lamp(QStringLiteral("AuxLamp1"))->colour() == QColor(Qt::red), !levelCoil);
    }

    void liveGrid() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
        run(d);
        PaintCounter counter;
        form->grid()->viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        const CellPicture before = contactPicture(doc->project(), 1, 1, &form->simulationView());
        press(1);
        QCoreApplication::processEvents();
        const CellPicture after = contactPicture(doc->project(), 1, 1, &form->simulationView());
        QCOMPARE(before.index, 5); // power on the left only
        QCOMPARE(after.index, 8);  // power through, operand on
        QVERIFY(form->simulationView().PowerFlow[5][1]);
        QCOMPARE(counter.paints, 1);
        form->grid()->viewport()->removeEventFilter(&counter);
    }

    void runControls() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::Tmr, 1, 0});
        d->TimerTable[0].Unit = 1;
        d->TimerTable[0].TA = 50;
        run(d);
        press(1);
        panel->PauseButtonClick();
        const std::int64_t before = panel->simulator().timers()[0].remaining;
        panel->SimulationTimerTimer();
        QCOMPARE(panel->simulator().timers()[0].remaining, before);
        QCOMPARE(panel->simulatedTicks(), std::int64_t{0});
        panel->StepButtonClick();
        QCOMPARE(panel->simulatedTicks(), std::int64_t{1});
        panel->PauseButtonClick();
        panel->setSpeed(10);
        panel->SimulationTimerTimer();
        QCOMPARE(panel->simulatedTicks(), std::int64_t{11});
        QCOMPARE(widget<QLabel>(QStringLiteral("SimulatedTimeLabel"))->text(), QStringLiteral("t = 1.1 s"));
        // Each run starts running at x1.
        form->EditorButtonClick();
        form->SimulationButtonClick();
        QCOMPARE(panel->speed(), 1);
        QVERIFY(!panel->paused());
    }

    void lcdAndTitles() {
        Diagram d;
        d.drive(kind::DQ, 1);
        run(d);
        auto* lcd = widget<LcdStringGrid>(QStringLiteral("LCDDisplayStringGrid"));
        auto* box = widget<QGroupBox>(QStringLiteral("LCDDisplayGroupBox"));
        QVERIFY(box->isVisible());
        QCOMPARE(box->title().toStdString(), sim::lcdTitle(0).en);
        QCOMPARE(lcd->text().size(), 32);
        QCOMPARE(lcd->text().toStdString(),
                 panel->simulator().lcd().rowText(1) + panel->simulator().lcd().rowText(2));
        QCOMPARE(lcd->background(), panel->simulator().lcd().backlight ? green() : QColor(192, 220, 192));
        form->TurkishMenuItemClick();
        QCOMPARE(box->title().toStdString(), sim::lcdTitle(0).tr);
        QCOMPARE(widget<QGroupBox>(QStringLiteral("DiscreteInputsGroupBox"))->title(),
                 QStringLiteral("Sayısal Girişler"));
    }

    void viewItems() {
        Diagram d;
        d.drive(kind::DQ, 1);
        run(d);
        QAction* item = form->action(QStringLiteral("ShowDQMenuItem"));
        QWidget* box = widget(QStringLiteral("DiscreteOutputsGroupBox"));
        const QPoint place = box->pos();
        item->trigger();
        QVERIFY(!box->isVisible());
        QVERIFY(!item->isChecked());
        form->EditorButtonClick();
        form->SimulationButtonClick();
        QVERIFY(!box->isVisible()); // the check is kept across runs
        item->trigger();
        QVERIFY(box->isVisible());
        QCOMPARE(box->pos(), place); // and the place for the session
        // A drag keeps part of the title inside the window.
        static_cast<PanelGroupBox*>(box)->moveClamped(QPoint(-5000, -50));
        QCOMPARE(box->x(), 20 - box->width());
        QCOMPARE(box->y(), 0);
    }

    void trackBars() {
        Diagram d;
        d.rung(1, {kind::RTCYA, 1, 0}, {kind::DQ, 1, 0}).rung(2, {kind::AnCmp, 1, 0}, {kind::DQ, 2, 0});
        run(d);
        QVERIFY(widget(QStringLiteral("AnalogInputsGroupBox"))->isVisible());
        QVERIFY(widget(QStringLiteral("RTCYALamp1"))->isVisible());
        QVERIFY(!widget(QStringLiteral("RTCWALamp1"))->isVisible());
        QCOMPARE(widget<QLabel>(QStringLiteral("AnIn1ValueLabel"))->text(), QStringLiteral("1.0V -> 100"));
        widget<QSlider>(QStringLiteral("AnIn1TrackBar"))->setValue(55);
        QCOMPARE(panel->simulator().analogBars().anIn[0], 55);
        QCOMPARE(widget<QLabel>(QStringLiteral("AnIn1ValueLabel"))->text(), QStringLiteral("5.5V -> 550"));

        auto* year = widget<QSlider>(QStringLiteral("YearTrackBar"));
        auto* month = widget<QSlider>(QStringLiteral("MonthTrackBar"));
        auto* day = widget<QSlider>(QStringLiteral("DayTrackBar"));
        year->setValue(2012);
        month->setValue(2);
        day->setValue(29);
        QCOMPARE(panel->simulator().rtcBars().day, 29);
        year->setValue(2013); // the new maximum pulls the day back without a second move
        QCOMPARE(day->maximum(), 28);
        QCOMPARE(day->value(), 28);
        QCOMPARE(panel->simulator().rtcBars().day, 28);
        // The positions stay as left between runs.
        form->EditorButtonClick();
        form->SimulationButtonClick();
        QCOMPARE(day->value(), 28);
        QCOMPARE(widget<QSlider>(QStringLiteral("AnIn1TrackBar"))->value(), 55);
    }

    void passwordButtonHoldsForTwoTicks() {
        Diagram d;
        d.rung(1, {kind::Pswd, 1, 0}, {kind::DQ, 1, 0});
        run(d);
        QTest::mousePress(widget(QStringLiteral("PswdButton1")), Qt::LeftButton);
        const auto dq1 = [this] { return lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red); };
        QVERIFY(dq1());
        QCOMPARE(lamp(QStringLiteral("PswdLamp1"))->colour(), QColor(Qt::red));
        panel->SimulationTimerTimer();
        QVERIFY(dq1());
        panel->SimulationTimerTimer();
        QVERIFY(!dq1());
        QCOMPARE(lamp(QStringLiteral("PswdLamp1"))->colour(), QColor(Qt::black));
    }

    // The same inputs through the widgets and through a script give the same lamps.
    void widgetsAgreeWithTheScript() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::Tmr, 1, 0}).rung(2, {kind::Tmr, 1, 0}, {kind::DQ, 1, 0});
        d.rung(3, {kind::DIn, 2, 0}, {kind::Cnt, 1, 0}).rung(4, {kind::Cnt, 1, 0}, {kind::DQ, 2, 0});
        d.rung(5, {kind::DQ, 3, 0}, {kind::Aux, 1, 0});
        d->TimerTable[0].Unit = 1;
        d->TimerTable[0].TA = 5;
        d->CounterTable[0].Preset = 2;
        std::istringstream script("set DIn1 on\ntick 3\nshow DQ1 Tmr1 Cnt1 DQ2\npress DIn2\npress DIn2\n"
                                  "toggle DQ3\ntick 4\nshow DQ1 Tmr1 Cnt1 DQ2 DQ3\n");
        std::ostringstream out, err;
        QCOMPARE(cli::runSimulationScript(d.project(), script, out, err, Language::English, {}), 0);

        run(d);
        const auto show = [this](const QStringList& names) {
            QStringList parts;
            for (const QString& n : names) {
                parts << n + (lamp(n.left(n.size() - 1) + QStringLiteral("Lamp") + n.right(1))->colour() ==
                                      QColor(Qt::red)
                                  ? QStringLiteral("=on")
                                  : QStringLiteral("=off"));
            }
            return parts.join(QLatin1Char(' '));
        };
        widget<QCheckBox>(QStringLiteral("DInPermanentCheckBox1"))->setChecked(true);
        press(1);
        release(1);
        for (int i = 0; i < 3; ++i) {
            panel->SimulationTimerTimer();
        }
        QString lines = show({"DQ1", "Tmr1", "Cnt1", "DQ2"}) + QLatin1Char('\n');
        for (int i = 0; i < 2; ++i) {
            press(2);
            release(2);
        }
        QTest::mouseClick(widget(QStringLiteral("DQLamp3")), Qt::LeftButton, {}, QPoint(8, 8));
        for (int i = 0; i < 4; ++i) {
            panel->SimulationTimerTimer();
        }
        lines += show({"DQ1", "Tmr1", "Cnt1", "DQ2", "DQ3"}) + QLatin1Char('\n');
        QCOMPARE(lines.toStdString(), out.str());
    }

    // Numbers outside a kind's range in the ladder and an LCD parameter placed outside the display:
    // nothing is listed for them, and the run stays inside every table (the sanitizer build checks).
    void damagedProject() {
        Diagram d;
        d.rung(1, {kind::DIn, 99, 0}, {kind::DQ, 99, 0}).rung(2, {kind::DIn, 0, 0}, {kind::Aux, 0, 0});
        d.rung(3, {kind::Tmr, 99, 0}, {kind::Cnt, 0, 0}).rung(4, {kind::Key, 99, 0}, {kind::SmA, 99, 0});
        for (auto& screen : d->RunTimeScreenTable) {
            screen[0].Row = 0;
            screen[0].Col = 0;
            screen[0].ParamKind = 1;
            screen[0].ParamNo = 99;
        }
        d->RunTimeScreenTable[1][0].Row = 99;
        d->RunTimeScreenTable[1][0].Col = 99;
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "damaged.ldr");
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        panel->setSpeed(10);
        for (int i = 0; i < 5; ++i) {
            panel->SimulationTimerTimer();
        }
        for (const QString& name : {QStringLiteral("DInButton1"), QStringLiteral("DQLamp1"),
                                    QStringLiteral("TmrLamp1"), QStringLiteral("KeyButton1")}) {
            QVERIFY2(!widget(name)->isVisible(), qPrintable(name));
        }
        QCOMPARE(widget<LcdStringGrid>(QStringLiteral("LCDDisplayStringGrid"))->text().size(), 32);
    }
};

QTEST_MAIN(SimPanelTest)
#include "tst_simpanel.moc"
