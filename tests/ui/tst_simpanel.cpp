// The simulation panel driven by object name: the mode switch, the used elements, the inputs and
// lamps, the live grid, the run controls and the LCD. Ticks come from calling the tick handler.

#include "checks/diagram.h"
#include "cli/sim_script.h"
#include "device/device_double.h" // before Qt: it has a member named emit
#include "editing/ladder_pictures.h"
#include "model/codepage.h"
#include "support/scripted_dialogs.h"
#include "support/simulation_shell.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"
#include "ui/simulation_tour.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QtTest>

#include <sstream>

using namespace ladder;
using ladder::testing::Diagram;

namespace {

// Counts the grid's paint events.
class PaintCounter : public QObject {
  public:
    // Starts at zero and goes up by one for each paint event the watched widget receives. Tests
    // set it back to zero after draining the event queue, so only the paints caused by the step
    // under test are counted.
    int paints = 0;
    // Only observes: it returns false for every event, so paint events and all others still reach
    // the watched widget as they would without the filter.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

} // namespace

// Each test slot runs between init and cleanup, so every test gets a freshly started shell and
// leaves nothing running for the next one. Inputs come from mouse events on named widgets, and
// time passes only when a test calls the panel's tick handler, which keeps every tick count exact.
class SimPanelTest : public testing::SimulationShellTest {
    Q_OBJECT

  public:
    SimPanelTest() : SimulationShellTest({2024, 6, 15, 12, 30, 0}) {}

  private:
    // Finds the discrete input button by object name, so press(3) acts on "DInButton3". A test
    // that passes a number with no visible button fails there.
    void press(int n, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(widget(QStringLiteral("DInButton%1").arg(n)), b);
    }
    // Pairs with press: a press followed by release on the same button acts as one short push of
    // the input.
    void release(int n, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(widget(QStringLiteral("DInButton%1").arg(n)), b);
    }
    // The colour a lit input lamp takes and the colour the LCD takes with its backlight on; the
    // tests compare lamp and LCD colours against it.
    static QColor green() { return {124, 252, 0}; }

  private slots:
    // QVERIFY stops the test right here if the shell does not start, so no test body runs without
    // a shell.
    void init() { QVERIFY(startShell()); }
    void cleanup() { stopShell(); }

    // Checks both directions of the mode switch. A diagram that cannot be simulated leaves the
    // editor in place. A good one starts the tick timer, blocks the menus and their shortcuts,
    // refuses edits while still allowing a search, and on the way back to the editor restores the
    // cursor and hides the panel.
    void modeSwitch() {
        Diagram bad;
        // A lone vertical link is the only thing in this diagram. The simulation button then
        // leaves the run stopped, the timer inactive and the Pause button hidden.
        bad.link(2, 1, testing::link::Vertical);
        doc->replaceWithLoaded(std::make_unique<Project>(bad.project()), "bad.ldr");
        form->SimulationButtonClick();
        QVERIFY(!form->simulationRunning());
        QVERIFY(!panel->simulationTimer()->isActive());
        QVERIFY(!widget(QStringLiteral("PauseButton"))->isVisible());

        Diagram d;
        d.drive(kind::DQ, 1).read(kind::DQ, 1);
        // The snapshot taken right after the load is what ProjectDiffersFromSnapshot compares
        // against later, so any edit that got through during the run would show as a difference.
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "good.ldr");
        doc->takeSavedSnapshot();
        // The cursor set here is checked twice: during the run it sits in column 12, and after the
        // return to the editor it must be back at {3, 1}.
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
        QVERIFY(!widget(QStringLiteral("SimulationButton"))->isEnabled());
        QVERIFY(widget(QStringLiteral("EditorButton"))->isEnabled());
        // The spies count triggered signals, so a shortcut that reached its action would show up
        // as a count above zero even though the action is disabled.
        QSignalSpy saves(form->action(QStringLiteral("FileSaveItem")), &QAction::triggered);
        QSignalSpy exits(form->action(QStringLiteral("FileExitItem")), &QAction::triggered);
        QSignalSpy timers(form->action(QStringLiteral("TimersMenuItem")), &QAction::triggered);
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(exits.count(), 0);
        QCOMPARE(timers.count(), 0);
        // Edits are refused: the Delete key over the grid leaves the project as saved.
        form->grid()->setFocus();
        QTest::keyClick(form->grid(), Qt::Key_Delete);
        QVERIFY(!doc->ProjectDiffersFromSnapshot());
        // F3 still searches: the DQ1 contact of line 2.
        form->editor().ContactSearch = {kind::DQ, 1};
        QTest::keyClick(form->grid(), Qt::Key_F3);
        QCOMPARE(form->editor().current().row, 2);
        QVERIFY(form->editor().current().column != 12);

        // Leaving the run undoes what the switch did: the timer stops, the cursor returns, File
        // and Download work again, and the panel's boxes and buttons are hidden.
        form->EditorButtonClick();
        QVERIFY(!panel->simulationTimer()->isActive());
        QCOMPARE(form->editor().current(), (GridCell{3, 1}));
        QVERIFY(form->action(QStringLiteral("FileSaveItem"))->isEnabled());
        QVERIFY(form->action(QStringLiteral("DownloadMenuItem"))->isEnabled());
        QVERIFY(!widget(QStringLiteral("DiscreteInputsGroupBox"))->isVisible());
        QVERIFY(!widget(QStringLiteral("PauseButton"))->isVisible());
    }

    // program is an index that usedElements turns into a small diagram. shown and hidden list the
    // object names of widgets that must be visible or hidden once that diagram runs.
    void usedElements_data() {
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("DIn3 and DQ1") << 0
                                      << QStringList{"DInButton3", "DQLamp1", "DiscreteInputsGroupBox",
                                                     "DiscreteOutputsGroupBox", "LCDDisplayGroupBox"}
                                      << QStringList{"DInButton1", "DQLamp2", "AuxiliariesGroupBox",
                                                     "TimersGroupBox", "CountersGroupBox"};
        // The timer in program 1 has its unit set to 6, and with that the DIn2 button appears
        // although no rung names DIn2.
        QTest::newRow("timer counting FstCnt2")
            << 1 << QStringList{"DInButton2", "TmrLamp1", "TimersGroupBox"}
            << QStringList{"DInButton3", "CountersGroupBox"};
        QTest::newRow("counter and relay") << 2 << QStringList{"CntLamp4", "AuxLamp7", "CountersGroupBox"}
                                           << QStringList{"CntLamp1", "AuxLamp1"};
        QTest::newRow("analog comparator")
            << 3 << QStringList{"AnCmpLamp2", "AnCmpGroupBox", "AnalogInputsGroupBox"}
            << QStringList{"AnCmpLamp1", "RTCWAGroupBox"};
        QTest::newRow("yearly alarm") << 4 << QStringList{"RTCYALamp1", "RTCWAGroupBox"}
                                      << QStringList{"RTCWALamp1", "AnalogInputsGroupBox"};
    }
    // Builds the chosen diagram, runs it and checks the visibility lists. It then checks that the
    // panel matches what the script command "used" prints for the same project, lamp by lamp and
    // box by box.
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
        } else if (program == 2) {
            d.rung(1, {kind::Cnt, 4, 0}, {kind::Aux, 7, 0});
            d.rung(2, {kind::Aux, 7, 0}, {kind::Cnt, 4, 0});
        } else if (program == 3) {
            d.rung(1, {kind::AnCmp, 2, 0}, {kind::DQ, 1, 0});
        } else {
            d.rung(1, {kind::RTCYA, 1, 0}, {kind::DQ, 1, 0});
        }
        run(d);
        for (const QString& name : shown) {
            QVERIFY2(widget(name)->isVisible(), qPrintable(name));
        }
        for (const QString& name : hidden) {
            QVERIFY2(!widget(name)->isVisible(), qPrintable(name));
        }
        // The Aux item of the View menu is enabled exactly when the auxiliaries box is on screen.
        QCOMPARE(form->action(QStringLiteral("ShowAuxMenuItem"))->isEnabled(),
                 widget(QStringLiteral("AuxiliariesGroupBox"))->isVisible());

        // The window shows what "used" of the simulation script lists: every element's lamp, and
        // the boxes.
        std::istringstream script("used\n");
        std::ostringstream out, err;
        QCOMPARE(cli::runSimulationScript(d.project(), script, out, err, Language::English, {}), 0);
        const QStringList lines =
            QString::fromStdString(out.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The output is 12 lines of the form "prefix: numbers", one per lamp family, and then one
        // last line "boxes: names".
        QCOMPARE(lines.size(), 13);
        // For a line such as "DQ: 1" the loop looks for DQLamp1 to DQLamp64 and wants each lamp
        // that exists visible exactly when its number is listed. With only DQ1 listed, DQLamp1
        // must show and DQLamp2 must be hidden. lamps above zero proves the prefix names a real
        // family.
        for (const QString& line : lines.mid(0, 12)) {
            const QString prefix = line.section(QLatin1Char(':'), 0, 0);
            const QStringList listed =
                line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            int lamps = 0;
            for (int n = 1; n <= 64; ++n) {
                const auto* lamp = form->findChild<SimLamp*>(prefix + QStringLiteral("Lamp%1").arg(n));
                if (lamp != nullptr) {
                    ++lamps;
                    QVERIFY2(lamp->isVisible() == listed.contains(QString::number(n)),
                             qPrintable(line + QStringLiteral(" / ") + lamp->objectName()));
                }
            }
            QVERIFY2(lamps > 0, qPrintable(prefix));
        }
        // Both lists are sorted before the compare, so only the set of box names matters, not the
        // order in which findChildren returns them.
        QStringList boxes;
        for (const PanelGroupBox* box : form->findChildren<PanelGroupBox*>()) {
            if (box->isVisible()) {
                boxes << box->objectName();
            }
        }
        QStringList listedBoxes =
            lines.back().section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(lines.back().section(QLatin1Char(':'), 0, 0), QStringLiteral("boxes"));
        boxes.sort();
        listedBoxes.sort();
        QCOMPARE(boxes, listedBoxes);
    }

    // The showing boxes in the window's coordinates.
    QList<QPair<QString, QRect>> shownBoxes() const {
        QList<QPair<QString, QRect>> boxes;
        for (const PanelGroupBox* box : form->findChildren<PanelGroupBox*>()) {
            if (box->isVisible()) {
                boxes.append({box->objectName(), QRect(box->mapTo(form.get(), QPoint()), box->size())});
            }
        }
        return boxes;
    }
    // The first two showing boxes one over the other, or nothing.
    QString overlap() const {
        const auto boxes = shownBoxes();
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            for (qsizetype j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].second.intersects(boxes[j].second)) {
                    return boxes[i].first + QStringLiteral(" / ") + boxes[j].first;
                }
            }
        }
        return {};
    }

    // A program using every group: all 15 boxes start inside a 1920 x 1080 window, none over another.
    void boxesStartTiled() {
        // The window gets its size before the switch to simulation, so the boxes are first placed
        // within 1920 x 1080.
        form->resize(1920, 1080);
        simulationTour(*doc);
        doc->takeSavedSnapshot();
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        // simulationTour loads a program that uses every group, so exactly 15 boxes must be
        // visible. Each must lie inside the window and stay clear of the scroll bar.
        const auto boxes = shownBoxes();
        QCOMPARE(boxes.size(), 15);
        // None covers the grid's vertical scroll bar.
        const QScrollBar* bar = form->grid()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        const QRect barPlace(bar->mapTo(form.get(), QPoint()), bar->size());
        for (const auto& [name, place] : boxes) {
            QVERIFY2(form->rect().contains(place), qPrintable(name));
            QVERIFY2(!place.intersects(barPlace), qPrintable(name));
        }
        QCOMPARE(overlap(), QString());
    }

    // Each input row names its two lamps ("DIn:" raw, "DInFlt:" filtered; "Key:", "KeyFlt:"), the
    // permanent check box stands out from the panel, and the clock box names its alarm lamps.
    void captionsOfLampsAndCheckBoxes() {
        // The rungs use DIn2, Key1, weekly alarm 3 and yearly alarm 5, so both input rows and both
        // alarm lamps are on screen.
        Diagram d;
        d.rung(1, {kind::DIn, 2, 0}, {kind::DQ, 1, 0})
            .rung(2, {kind::Key, 1, 0}, {kind::DQ, 2, 0})
            .rung(3, {kind::RTCWA, 3, 0}, {kind::DQ, 3, 0})
            .rung(4, {kind::RTCYA, 5, 0}, {kind::DQ, 4, 0});
        run(d);
        // Checks that a caption label is visible, carries the given text, ends at or left of the
        // lamp's left edge, and has its vertical centre within 3 pixels of the lamp's centre.
        const auto captionBefore = [&](const QString& caption, const QString& lampName, const QString& text) {
            auto* label = widget<QLabel>(caption);
            QWidget* l = widget(lampName);
            QVERIFY(label && l);
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), text);
            QVERIFY(label->x() + label->width() <= l->x());
            QVERIFY(qAbs(label->geometry().center().y() - l->geometry().center().y()) <= 3);
        };
        captionBefore(QStringLiteral("DInLampCaption2"), QStringLiteral("DInLamp2"), QStringLiteral("DIn:"));
        captionBefore(QStringLiteral("DInFltLampCaption2"), QStringLiteral("DInFltLamp2"),
                      QStringLiteral("DInFlt:"));
        captionBefore(QStringLiteral("KeyLampCaption1"), QStringLiteral("KeyLamp1"), QStringLiteral("Key:"));
        captionBefore(QStringLiteral("KeyFltLampCaption1"), QStringLiteral("KeyFltLamp1"),
                      QStringLiteral("KeyFlt:"));
        // The filtered lamp must fit entirely inside the input button's parent, so it is not cut
        // off at the row's edge.
        QVERIFY(widget(QStringLiteral("DInButton2"))
                    ->parentWidget()
                    ->rect()
                    .contains(widget(QStringLiteral("DInFltLamp2"))->geometry()));

        // The check box draws a dark frame that the grey panel cannot swallow.
        QImage box = widget(QStringLiteral("DInPermanentCheckBox2"))->grab().toImage();
        int dark = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                dark += qGray(box.pixel(x, y)) < 80 ? 1 : 0;
            }
        }
        QVERIFY2(dark >= 20, qPrintable(QString::number(dark)));

        // The alarm lamps say which alarm they show.
        SimLamp* weekly = lamp(QStringLiteral("RTCWALamp3"));
        SimLamp* yearly = lamp(QStringLiteral("RTCYALamp5"));
        QVERIFY(weekly->isVisible() && yearly->isVisible());
        // Counts the pixels darker than grey 128 from column from to the lamp's right edge. With
        // from at 20 the count covers the right part of the lamp, where the alarm's name is drawn.
        const auto inked = [](SimLamp* l, int from) {
            const QImage img = l->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = from; x < img.width(); ++x) {
                    n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return n;
        };
        QVERIFY(weekly->width() > 44 && yearly->width() > 44); // room for "RTCWA3", "RTCYA5"
        QVERIFY(inked(weekly, 20) > 20);
        QVERIFY(!weekly->geometry().intersects(yearly->geometry()));
    }

    // A later run of another program: the boxes it adds go around those kept from the first run.
    void newBoxesGoAroundKeptOnes() {
        // The first run places the output box. Its position is recorded so that the second run,
        // which adds the input and SmA boxes, can be checked to leave it where it was.
        Diagram first;
        first.rung(1, {kind::AnCmp, 1, 0}, {kind::DQ, 1, 0});
        run(first);
        QWidget* outputs = widget(QStringLiteral("DiscreteOutputsGroupBox"));
        const QPoint kept = outputs->pos();
        form->EditorButtonClick();

        Diagram second;
        second.rung(1, {kind::DIn, 1, 0}, {kind::DQ, 1, 0}).rung(2, {kind::DIn, 2, 0}, {kind::SmA, 4, 0});
        run(second);
        QVERIFY(widget(QStringLiteral("DiscreteInputsGroupBox"))->isVisible());
        QVERIFY(widget(QStringLiteral("SmAGroupBox"))->isVisible());
        QCOMPARE(outputs->pos(), kept);
        QCOMPARE(overlap(), QString());

        // A third program uses more inputs: the grown input box keeps its place, and what it would
        // cover moves out of its way.
        form->EditorButtonClick();
        QWidget* inputs = widget(QStringLiteral("DiscreteInputsGroupBox"));
        const QPoint inputsPlace = inputs->pos();
        Diagram third;
        // Twelve used inputs make the input box taller than in the second run. Its top-left corner
        // must stay put while whatever it would cover moves away.
        for (int n = 1; n <= 12; ++n) {
            third.rung(n, {kind::DIn, n, 0}, {kind::DQ, n, 0});
        }
        third.rung(13, {kind::DIn, 1, 0}, {kind::SmA, 4, 0});
        run(third);
        QCOMPARE(inputs->pos(), inputsPlace);
        QCOMPARE(overlap(), QString());
    }

    // DIn5 and DIn3 are the only inputs used, and they sit one 25-pixel step apart, so DIn4's
    // unused row takes no space. DQ1 and DQ2 show the same step.
    void rowsAre25PixelsApart() {
        Diagram d;
        d.rung(1, {kind::DIn, 5, 0}, {kind::DQ, 1, 0}).rung(2, {kind::DIn, 3, 0}, {kind::DQ, 2, 0});
        run(d);
        QCOMPARE(widget(QStringLiteral("DInButton5"))->y() - widget(QStringLiteral("DInButton3"))->y(), 25);
        QCOMPARE(widget(QStringLiteral("DQLamp2"))->y() - widget(QStringLiteral("DQLamp1"))->y(), 25);
    }

    // The three kinds of input button share the press and release rules; a right press changes no
    // input, yet on discrete input 1 any press is a fast-counter pulse.
    void inputButtons_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("contact");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<bool>>("afterPressReleasePress"); // DQ1 after each step
        const QList<bool> momentary{true, false, true};
        const QList<bool> latching{true, true, false};
        QTest::newRow("DIn momentary")
            << "DIn" << int(kind::DIn) << false << int(Qt::LeftButton) << momentary;
        QTest::newRow("DIn permanent") << "DIn" << int(kind::DIn) << true << int(Qt::LeftButton) << latching;
        QTest::newRow("DIn right button")
            << "DIn" << int(kind::DIn) << false << int(Qt::RightButton) << QList<bool>{false, false, false};
        QTest::newRow("Key momentary")
            << "Key" << int(kind::Key) << false << int(Qt::LeftButton) << momentary;
        QTest::newRow("Key permanent") << "Key" << int(kind::Key) << true << int(Qt::LeftButton) << latching;
        QTest::newRow("NetIn momentary")
            << "NetIn" << int(kind::NetIn) << false << int(Qt::LeftButton) << momentary;
        QTest::newRow("NetIn permanent")
            << "NetIn" << int(kind::NetIn) << true << int(Qt::LeftButton) << latching;
    }
    // Every row uses the same diagram, in which contact 1 of the row's kind drives DQ1. The input
    // lamp must agree with DQ1 after the first press and after the release.
    void inputButtons() {
        QFETCH(QString, prefix);
        QFETCH(int, contact);
        QFETCH(bool, permanent);
        QFETCH(int, button);
        QFETCH(QList<bool>, afterPressReleasePress);
        Diagram d;
        d.rung(1, {contact, 1, 0}, {kind::DQ, 1, 0});
        // With the preset of fast counter 1 at 10, the two presses this test makes leave its
        // prescaler at 8. That holds for the left button and for the right button, which changes
        // no input.
        d->FastCounterTable[0].Preset = 10;
        run(d);
        QWidget* inputButton = widget(prefix + QStringLiteral("Button1"));
        QCOMPARE(inputButton->isVisible(), true);
        // The permanent box is set before any press, so each row's first press already follows the
        // latching or momentary rule.
        widget<QCheckBox>(prefix + QStringLiteral("PermanentCheckBox1"))->setChecked(permanent);
        // The button is kept as an int in the data table and cast back to Qt::MouseButton here.
        const auto b = static_cast<Qt::MouseButton>(button);
        const auto dq1 = [this] { return lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red); };
        QTest::mousePress(inputButton, b);
        QCOMPARE(dq1(), afterPressReleasePress[0]);
        QCOMPARE(lamp(prefix + QStringLiteral("Lamp1"))->colour() == green(), afterPressReleasePress[0]);
        QTest::mouseRelease(inputButton, b);
        QCOMPARE(dq1(), afterPressReleasePress[1]);
        QCOMPARE(lamp(prefix + QStringLiteral("Lamp1"))->colour() == green(), afterPressReleasePress[1]);
        QTest::mousePress(inputButton, b);
        QCOMPARE(dq1(), afterPressReleasePress[2]);
        // After the clicks the button must not hold the keyboard focus.
        QVERIFY(!inputButton->hasFocus());
        if (prefix == QLatin1String("DIn")) {
            // Every press of input 1, of either button, is one pulse towards fast counter 1.
            QCOMPARE(panel->simulator().FastCounterPrescaler(1), std::int64_t{8});
        }
    }

    // A press with a filter time: the filtered lamp is gold while the filter runs, then green; the
    // release with no off-filter drops both at once.
    void inputFilter() {
        // The input is read through its filter. FilterOn of 50 takes five ticks; FilterOff of 0
        // makes the release act at once.
        Diagram d;
        d.rung(1, {kind::DInFlt, 1, 0}, {kind::DQ, 1, 0});
        d->DiscreteInputTable[0].FilterOn = 50; // half a second: five ticks
        d->DiscreteInputTable[0].FilterOff = 0;
        run(d);
        const auto colours = [this] {
            return QList<QColor>{lamp(QStringLiteral("DInLamp1"))->colour(),
                                 lamp(QStringLiteral("DInFltLamp1"))->colour(),
                                 lamp(QStringLiteral("DQLamp1"))->colour()};
        };
        const QColor gold(255, 215, 0);
        press(1);
        QCOMPARE(colours(), (QList<QColor>{green(), gold, Qt::black}));
        // Four ticks leave the filter running, so the filtered lamp is still gold and DQ1 still
        // off. The fifth tick passes the input through, turning the filtered lamp green and DQ1
        // red.
        for (int i = 0; i < 4; ++i) {
            panel->SimulationTimerTimer();
        }
        QCOMPARE(colours(), (QList<QColor>{green(), gold, Qt::black}));
        panel->SimulationTimerTimer();
        QCOMPARE(colours(), (QList<QColor>{green(), green(), Qt::red}));
        release(1);
        QCOMPARE(colours(), (QList<QColor>{Qt::black, Qt::black, Qt::black}));
    }

    void outputLampClick_data() {
        QTest::addColumn<bool>("levelCoil");
        QTest::newRow("no coil drives it") << false;
        QTest::newRow("level coil") << true;
    }
    // With no coil on DQ1, a left click on its lamp sets the output, and Aux1, fed from a DQ1
    // contact, turns on too. With a level coil driving DQ1, both lamps end the click off.
    void outputLampClick() {
        QFETCH(bool, levelCoil);
        Diagram d;
        d.rung(1, {kind::DQ, 1, 0}, {kind::Aux, 1, 0});
        if (levelCoil) {
            d.drive(kind::DQ, 1);
        }
        run(d);
        // The click lands at (8, 8) inside the lamp, not on its edge.
        QTest::mouseClick(widget(QStringLiteral("DQLamp1")), Qt::LeftButton, {}, QPoint(8, 8));
        // Without a coil the click lasts, and Aux1 follows through the rung.
        QCOMPARE(lamp(QStringLiteral("DQLamp1"))->colour() == QColor(Qt::red), !levelCoil);
        QCOMPARE(lamp(QStringLiteral("AuxLamp1"))->colour() == QColor(Qt::red), !levelCoil);
    }

    // A press of DIn1 must change the contact's picture from power on the left only to power
    // through, and must cost exactly one repaint of the grid's viewport.
    void liveGrid() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
        run(d);
        // The filter goes in first and pending events are drained before the count is reset.
        // Paints left over from the start of the run are therefore not counted against the press.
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

    // Timer 1 has unit 1 and TA 50, and DIn1 starts it. Its running label turns from blue to red
    // on the press. While paused, a tick handler call changes neither the remaining time nor the
    // tick count, but Step adds exactly one tick.
    void runControls() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::Tmr, 1, 0});
        d->TimerTable[0].Unit = 1;
        d->TimerTable[0].TA = 50;
        run(d);
        auto* running = widget<QLabel>(QStringLiteral("TmrRunningLabel1"));
        QCOMPARE(running->palette().color(QPalette::WindowText), QColor(Qt::blue)); // at rest
        press(1);
        QCOMPARE(running->palette().color(QPalette::WindowText), QColor(Qt::red)); // counting
        panel->PauseButtonClick();
        const std::int64_t before = panel->simulator().timers()[0].remaining;
        panel->SimulationTimerTimer();
        QCOMPARE(panel->simulator().timers()[0].remaining, before);
        QCOMPARE(panel->simulatedTicks(), std::int64_t{0});
        panel->StepButtonClick();
        QCOMPARE(panel->simulatedTicks(), std::int64_t{1});
        // The second Pause click resumes the run. At speed 10 one tick handler call then adds 10
        // ticks: 1 + 10 = 11, which the label shows as 1.1 s.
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

    // The LCD holds 32 characters, the two 16-character rows joined in order. Its background is
    // green with the backlight on and (192, 220, 192) with it off. Its box title follows the
    // language.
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
        // The welcome screen stands still: ticks do not draw the display again.
        PaintCounter counter;
        lcd->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        panel->SimulationTimerTimer();
        panel->SimulationTimerTimer();
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        lcd->removeEventFilter(&counter);
        form->TurkishMenuItemClick();
        QCOMPARE(box->title().toStdString(), sim::lcdTitle(0).tr);
        QCOMPARE(widget<QGroupBox>(QStringLiteral("DiscreteInputsGroupBox"))->title(),
                 QStringLiteral("Sayısal Girişler"));
    }

    // Hiding a box from the View menu unchecks the item. The unchecked state and the box's place
    // both last across a return to the editor and a new run. The LCD box can be hidden and shown
    // the same way.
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
        // The LCD, shown by every program, hides and shows again too.
        QAction* lcdItem = form->action(QStringLiteral("ShowLCDMenuItem"));
        QWidget* lcdBox = widget(QStringLiteral("LCDDisplayGroupBox"));
        QVERIFY(lcdItem->isEnabled() && lcdItem->isChecked() && lcdBox->isVisible());
        lcdItem->trigger();
        QVERIFY(!lcdBox->isVisible());
        lcdItem->trigger();
        QVERIFY(lcdBox->isVisible());
        // A drag moves the box with the mouse and keeps part of it inside the window.
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(30, 8));
        QTest::mouseMove(box, QPoint(30 - 100, 8 + 40));
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(30 - 100, 8 + 40));
        QCOMPARE(box->pos(), place + QPoint(-100, 40));
        // Dragged far to the left, the last 20 pixels of the title stay in the window (the input box:
        // a short title over wide contents).
        auto* inputs = widget<PanelGroupBox>(QStringLiteral("DiscreteInputsGroupBox"));
        // Asks the style for the title's rectangle, as the group box itself would lay it out. The
        // title must be wider than 20 pixels and end more than 20 pixels before the right edge, so
        // a clamp that kept only the title's last pixels is told apart from one that keeps the
        // box's right edge.
        QStyleOptionGroupBox option;
        option.initFrom(inputs);
        option.text = inputs->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title =
            inputs->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, inputs);
        QVERIFY(title.width() > 20 && title.right() < inputs->width() - 20);
        // Asked to go to (-5000, -50), the box stops where the title's last 20 pixels are inside
        // the window, and at y 0. If title.right() were 79, x would end at -60.
        inputs->moveClamped(QPoint(-5000, -50));
        QCOMPARE(inputs->x() + title.right() + 1, 20);
        QCOMPARE(inputs->y(), 0);
    }

    // Bar captions and the clock's day, with one scan for every user move: a new maximum that pulls
    // the day back, and refreshes, move bars without scanning.
    void trackBars() {
        // The rungs use yearly alarm 1 and analog comparator 1, so the analog inputs box and the
        // yearly alarm lamp show and the weekly lamp stays hidden.
        Diagram d;
        d.rung(1, {kind::RTCYA, 1, 0}, {kind::DQ, 1, 0}).rung(2, {kind::AnCmp, 1, 0}, {kind::DQ, 2, 0});
        run(d);
        QVERIFY(widget(QStringLiteral("AnalogInputsGroupBox"))->isVisible());
        QVERIFY(widget(QStringLiteral("RTCYALamp1"))->isVisible());
        QVERIFY(!widget(QStringLiteral("RTCWALamp1"))->isVisible());
        QCOMPARE(widget<QLabel>(QStringLiteral("AnIn1ValueLabel"))->text(), QStringLiteral("1.0V -> 100"));
        std::int64_t scans = panel->simulator().scanCount();
        // Returns the number of scans since the last call and moves the baseline, so each check
        // counts only the scans caused by the step just before it.
        const auto scansSince = [&] {
            const std::int64_t now = panel->simulator().scanCount();
            const std::int64_t n = now - scans;
            scans = now;
            return n;
        };
        auto* anIn1 = widget<QSlider>(QStringLiteral("AnIn1TrackBar"));
        // The bar value 55 is shown as "5.5V -> 550" and reaches the simulator's first analog
        // input. A single step up or down is also one move and costs one scan.
        anIn1->setValue(55);
        QCOMPARE(scansSince(), std::int64_t{1});
        QCOMPARE(panel->simulator().analogBars().anIn[0], 55);
        QCOMPARE(widget<QLabel>(QStringLiteral("AnIn1ValueLabel"))->text(), QStringLiteral("5.5V -> 550"));
        anIn1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(scansSince(), std::int64_t{1});
        anIn1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(scansSince(), std::int64_t{1});

        auto* year = widget<QSlider>(QStringLiteral("YearTrackBar"));
        auto* month = widget<QSlider>(QStringLiteral("MonthTrackBar"));
        auto* day = widget<QSlider>(QStringLiteral("DayTrackBar"));
        // 29 February 2012 is valid in that leap year, and each of the three moves costs one scan.
        // Moving to 2013 lowers the day's maximum to 28 and pulls the day to 28 within the same
        // single scan.
        year->setValue(2012);
        month->setValue(2);
        day->setValue(29);
        QCOMPARE(scansSince(), std::int64_t{3});
        QCOMPARE(panel->simulator().rtcBars().day, 29);
        year->setValue(2013); // the new maximum pulls the day back without a second move
        QCOMPARE(scansSince(), std::int64_t{1});
        QCOMPARE(day->maximum(), 28);
        QCOMPARE(day->value(), 28);
        QCOMPARE(panel->simulator().rtcBars().day, 28);
        // Refreshes set every bar again and start nothing.
        panel->UpdateSimulationResults();
        form->TurkishMenuItemClick();
        form->EnglishMenuItemClick();
        QCOMPARE(scansSince(), std::int64_t{0});
        // The positions stay as left between runs.
        form->EditorButtonClick();
        form->SimulationButtonClick();
        QCOMPARE(day->value(), 28);
        QCOMPARE(anIn1->value(), 55);
    }

    // The welcome screen plays, then the I/O states screen shows the inputs and outputs with the
    // running star changing ends every half second: the 32 cells as the grid shows them.
    void lcdWelcomeThenIoStates() {
        Diagram d;
        d.rung(1, {kind::DIn, 3, 0}, {kind::DQ, 2, 0});
        // A backlight of 0 makes the I/O states screen draw on the unlit colour, while the welcome
        // screen still shows green.
        d->ScreenSettings.IOScreenBacklight = 0; // off: the I/O states screen is drawn unlit
        run(d);
        auto* lcd = widget<LcdStringGrid>(QStringLiteral("LCDDisplayStringGrid"));
        auto* box = widget<QGroupBox>(QStringLiteral("LCDDisplayGroupBox"));
        const SubScreen& welcome = doc->project().RunTimeScreenTable[0][0];
        // Pads a line of the welcome screen with spaces to 16 characters, the width of one LCD
        // row, so two padded lines give the 32 cells.
        const auto padded = [](std::string t) {
            t.resize(16, ' ');
            return QString::fromStdString(t);
        };
        QCOMPARE(lcd->text(), padded(text(welcome.Line1)) + padded(text(welcome.Line2)));
        QCOMPARE(box->title(), QStringLiteral("Welcome Screen"));
        QCOMPARE(lcd->background(), green());
        press(3);
        // At speed 10 each tick handler call adds a second of simulated time. After two calls the
        // welcome screen is still up; after the third the I/O states screen shows. So the welcome
        // screen ends after more than 2 s and by 3 s.
        panel->setSpeed(10);
        panel->SimulationTimerTimer();
        panel->SimulationTimerTimer();
        QCOMPARE(box->title(), QStringLiteral("Welcome Screen")); // the welcome screen is not cut short
        panel->SimulationTimerTimer();
        QCOMPARE(box->title(), QStringLiteral("I/O States Screen"));
        // The X marks mark DIn3 and DQ2 as on. After the release of DIn3 both marks read 0 again.
        QCOMPARE(lcd->text(), QStringLiteral("I00X00000000000 Q0X00000000 run*"));
        QCOMPARE(lcd->background(), QColor(192, 220, 192));
        // At speed 5 one call adds half a second, enough to move the running star from the row's
        // end to the gap between the input and output fields.
        panel->setSpeed(5);
        panel->SimulationTimerTimer();
        QCOMPARE(lcd->text(), QStringLiteral("I00X00000000000*Q0X00000000 run "));
        release(3);
        QCOMPARE(lcd->text(), QStringLiteral("I00000000000000*Q0000000000 run "));
        form->TurkishMenuItemClick();
        QCOMPARE(box->title(), QStringLiteral("G/Ç Durum Ekranı"));
    }

    // A press of the password button turns DQ1 and the password lamp on at once. The input holds
    // through the first tick and drops on the second, when the lamp goes black.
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
        // The script and the widgets apply the same steps. A permanent press of DIn1 stands for
        // "set DIn1 on", two press and release pairs on DIn2 stand for the two "press" commands,
        // and a click on the DQ3 lamp stands for "toggle". Both sides give the same ticks between
        // the steps.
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
        // Builds a line in the script's show format from lamp colours, taking the lamp name from
        // the signal name with "Lamp" put before its last character. "Cnt1" becomes "CntLamp1"; a
        // number of two digits would not map this way.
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
        // With the permanent box checked, the press and release leave DIn1 on, just as "set DIn1
        // on" does in the script.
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
        // The two show lines built from the lamps must match the command-line output character for
        // character, newlines included.
        QCOMPARE(lines.toStdString(), out.str());
    }

    // Numbers outside a kind's range in the ladder and an LCD parameter placed outside the display:
    // nothing is listed for them, and the run stays inside every table (the sanitizer build checks).
    void damagedProject() {
        // Every element number here, 99 or 0, lies outside its kind's range, so the diagram names
        // no valid element.
        Diagram d;
        d.rung(1, {kind::DIn, 99, 0}, {kind::DQ, 99, 0}).rung(2, {kind::DIn, 0, 0}, {kind::Aux, 0, 0});
        d.rung(3, {kind::Tmr, 99, 0}, {kind::Cnt, 0, 0}).rung(4, {kind::Key, 99, 0}, {kind::SmA, 99, 0});
        // The first entry of every screen points at parameter number 99. The first entry of the
        // second screen is also placed at row 99, column 99, beyond the display.
        for (auto& screen : d->RunTimeScreenTable) {
            screen[0].Row = 0;
            screen[0].Col = 0;
            screen[0].ParamKind = 1;
            screen[0].ParamNo = 99;
        }
        d->RunTimeScreenTable[1][0].Row = 99;
        d->RunTimeScreenTable[1][0].Col = 99;
        // The project goes in through replaceWithLoaded and the simulation button directly, and
        // the test then checks that the run actually started.
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "damaged.ldr");
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        panel->setSpeed(10);
        for (int i = 0; i < 5; ++i) {
            panel->SimulationTimerTimer();
        }
        // None of the number-1 widgets may be visible, since no rung uses a valid element 1.
        for (const QString& name : {QStringLiteral("DInButton1"), QStringLiteral("DQLamp1"),
                                    QStringLiteral("TmrLamp1"), QStringLiteral("KeyButton1")}) {
            QVERIFY2(!widget(name)->isVisible(), qPrintable(name));
        }
        // Even with the damaged screen entries, the display still holds its 32 cells after five
        // ticks at speed 10.
        QCOMPARE(widget<LcdStringGrid>(QStringLiteral("LCDDisplayStringGrid"))->text().size(), 32);
    }
};

// QTEST_MAIN creates the application object and runs every private slot of the class as a test.
// The moc include is needed because the class declares Q_OBJECT inside this source file.
QTEST_MAIN(SimPanelTest)
#include "tst_simpanel.moc"
