// The main window with the checks and the device link behind it: syntax check before simulation and
// download, the warning panel and window, and the Data Transfer commands against the in-process
// device double (the manual clock stands in for real time).

#include "checks/diagram.h"
#include "device/device_double.h"
#include "device/procedures.h"
#include "model/brand.h"
#include "support/ui_shell.h"
#include "ui/WarningUnit.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/port_settings.h"
#include "ui/shell_wiring.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace ladder;
using ladder::testing::Diagram;

namespace {

// Ports wired to the device double (or to nothing), remembering the names they were opened with.
class TestPorts final : public PortFactory {
  public:
    // The device pointer may be null, as noDeviceGivesUp passes, to make ports with nothing behind
    // them; the clock is held by reference, so it must outlive this factory and every port it
    // makes.
    TestPorts(DeviceDouble* device, ManualClock& clock) : device_(device), clock_(clock) {}
    // Raw pointers to the ports owned by the Recorders handed out; they are valid only while the
    // procedure that asked for the port still holds it.
    std::vector<InMemoryPort*> made;
    std::unique_ptr<SerialPort> create() override {
        auto port = std::make_unique<InMemoryPort>(device_, clock_);
        made.push_back(port.get());
        // Each created port adds an empty entry here first, which its Recorder fills when the port
        // is opened, so a port that is never opened leaves its entry empty.
        opened.emplace_back();
        return std::make_unique<Recorder>(std::move(port), opened.back());
    }
    // One entry per created port, in creation order: back() is the name the latest procedure
    // opened, and empty() shows that no procedure asked for a port at all.
    std::vector<std::string> opened;

  private:
    // Keeps the opened name after the procedure has dropped the port.
    class Recorder final : public SerialPort {
      public:
        Recorder(std::unique_ptr<InMemoryPort> port, std::string& name)
            : port_(std::move(port)), name_(name) {}
        // The name is stored before delegating, so it is kept even when the inner port fails to
        // open.
        bool open(const std::string& name) override {
            name_ = name;
            return port_->open(name);
        }
        bool isOpen() const override { return port_->isOpen(); }
        void purgeInput() override { port_->purgeInput(); }
        std::size_t write(std::span<const std::uint8_t> b) override { return port_->write(b); }
        std::size_t read(std::span<std::uint8_t> b) override { return port_->read(b); }
        void close() override { port_->close(); }

      private:
        std::unique_ptr<InMemoryPort> port_;
        // Refers to this port's entry in the factory's opened list.
        std::string& name_;
    };
    DeviceDouble* device_;
    ManualClock& clock_;
};

// Notes how the main window looked each time a message came up.
struct Observed {
    // The English message text, followed by a snapshot of the main window taken as the message
    // came up, before the script answers it.
    std::string text;
    bool barVisible;
    bool transferMenuEnabled;
    bool centralEnabled;
    QString label;
};

// Forwards every request to the scripted dialogs, first recording a snapshot when observe is set;
// script must be set before any message is raised.
class ObservingDialogs final : public UserDialogs {
  public:
    testing::ScriptedDialogs* script = nullptr; // answers and keeps the messages
    std::function<Observed(const MessageRequest&)> observe;
    std::vector<Observed> seen;
    bool showMessage(const MessageRequest& r) override {
        if (observe) {
            seen.push_back(observe(r));
        }
        // The snapshot is taken before forwarding, so it shows the window as it stood while the
        // message was up.
        return script->showMessage(r);
    }
    std::optional<std::string> askText(const BiText& t, const BiText& p, const std::string& i) override {
        return script->askText(t, p, i);
    }
};

} // namespace

class WiringTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    std::unique_ptr<ObservingDialogs> observing;
    // Declared before ports and wiring, which hold it by reference, so it is destroyed after them.
    ManualClock clock;
    std::unique_ptr<DeviceDouble> device;
    std::unique_ptr<TestPorts> ports;
    std::unique_ptr<ShellWiring> wiring;

    // Replaces the open document with a copy of the diagram's project, as if it had been loaded
    // from test.ldr.
    void load(Diagram& d) { doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "test.ldr"); }
    std::vector<std::string> texts() const { return ui->englishTexts(); }

  private slots:
    void initTestCase() { keepSettingsApart(QStringLiteral("ladder-wiring-test")); }

    void init() {
        observing = std::make_unique<ObservingDialogs>();
        // The observer must exist before the shell takes it as its message sink, but its script
        // can only be set once buildShell has made ui.
        buildShell({.messages = observing.get()});
        observing->script = ui.get();
        QVERIFY(showShell());
        device = std::make_unique<DeviceDouble>();
        ports = std::make_unique<TestPorts>(device.get(), clock);
        // ShellWiring needs the shown form; the fixed seed of 7 makes each run draw the same
        // random values for the device exchanges.
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{*ports, clock, [] { return makeFixedSeedRandom(7); }});
        observing->observe = [this](const MessageRequest& r) {
            return Observed{r.text.en, widget<QProgressBar>("CommProgressBar")->isVisible(),
                            form->action(QStringLiteral("DataTransferMenuItem"))->isEnabled(),
                            form->centralWidget()->isEnabled(), widget<QLabel>("DownloadLabel")->text()};
        };
    }
    void cleanup() {
        // The wiring refers to the form, so it goes before the shell is stopped.
        wiring.reset();
        stopShell();
        // portFollowsTheAssignments sets this variable; unsetting it keeps it from steering the
        // ports of later tests.
        qunsetenv("LADDER_COM2");
    }

    // --- Syntax check and warnings ---

    void syntaxFault_data() {
        // fault picks the branch in syntaxFault that breaks the diagram; column and row give the
        // cell expected to be current after the check fails.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // A link fault makes its cell current; a coil used twice leaves the cell where it was.
        QTest::newRow("vertical link in row 1") << 0 << 4 << 1;
        QTest::newRow("contact not joined") << 1 << 1 << 7;
        // The expected cell {5, 30} is the one syntaxFault makes current before the click, so the
        // editor must not move for this fault.
        QTest::newRow("coil used twice") << 2 << 5 << 30;
    }
    void syntaxFault() {
        QFETCH(int, fault);
        QFETCH(int, column);
        QFETCH(int, row);
        Diagram d;
        if (fault == 0) {
            d.link(2, 1, testing::link::Vertical);
        } else if (fault == 1) {
            d.rung(7, {kind::DIn, 1, 0}, {kind::DQ, 1, 0}).link(1, 7, 0);
        } else {
            d.drive(kind::DQ, 4).drive(kind::DQ, 4);
        }
        load(d);
        // Starting away from every faulty cell makes a move of the current cell visible.
        form->grid()->setCurrentCell({5, 30});

        form->SimulationButtonClick();
        QVERIFY(!form->simulationRunning());
        // Exactly one message, an error, and the simulation stays off.
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(ui->shown[0].kind, MessageKind::Error);
        QCOMPARE(form->editor().current(), (GridCell{column, row}));

        // The download refuses the same program before touching a port.
        form->grid()->setCurrentCell({5, 30});
        form->action(QStringLiteral("DownloadMenuItem"))->trigger();
        QCOMPARE(ui->shown.size(), std::size_t{2});
        // No entry means create() was never called, so the download stopped before asking for a
        // port.
        QVERIFY(ports->opened.empty());
    }

    void warningsPanelAndWindow() {
        Diagram d;
        d.read(kind::DQ, 2); // read, never driven
        load(d);
        auto* panel = widget<WarningPanelLabel>("WarningPanel");
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        QVERIFY(panel->isVisible());
        // The panel shows one word of its text at a time; each Timer2Timer call moves it on, here
        // from "Press" to "to".
        QCOMPARE(panel->text(), QStringLiteral("Press"));
        form->Timer2Timer();
        QCOMPARE(panel->text(), QStringLiteral("to"));
        // The one DQ2 that is read but never driven gives a single warning.
        QCOMPARE(wiring->warnings().WarningCount, 1);

        form->WarningPanelClick();
        auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("WarningMemo"));
        QVERIFY(memo != nullptr);
        QVERIFY(memo->isVisible());
        const std::string list = memo->toPlainText().toStdString();
        QVERIFY(list.find(warningText({1, 2, -1}, Language::English)) != std::string::npos);
    }

    void cleanProgramHidesThePanel() {
        Diagram d;
        d.drive(kind::DQ, 1);
        load(d);
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        QVERIFY(!widget<WarningPanelLabel>("WarningPanel")->isVisible());
        QVERIFY(ui->shown.empty());
    }

    // --- Data Transfer ---

    void menusEnabledOnceWired() {
        // All four Data Transfer commands are enabled as soon as a ShellWiring exists for the
        // form.
        for (const char* name :
             {"DownloadMenuItem", "EraseSoftwareMenuItem", "CheckDeviceMenuItem", "ResetDeviceMenuItem"}) {
            QVERIFY2(form->action(QLatin1String(name))->isEnabled(), name);
        }
    }

    void downloadFramesTheProcedure() {
        Diagram d;
        d.drive(kind::DQ, 1);
        load(d);
        form->action(QStringLiteral("DownloadMenuItem"))->trigger();

        // A finished download leaves the device double with a valid header.
        QCOMPARE(device->headerState(), HeaderState::Valid);
        QVERIFY(!observing->seen.empty());
        // The last message raised is the result of the download.
        const Observed& result = observing->seen.back();
        QCOMPARE(result.text, Message(61).en);
        // The menus come back and the progress display goes before the result is shown; the label
        // had named the device.
        QVERIFY(!result.barVisible);
        QVERIFY(result.transferMenuEnabled);
        QVERIFY(result.centralEnabled);
        // The label text is Message 44 followed by the device type name from the double's
        // configuration and the active brand profile.
        QCOMPARE(result.label.toStdString(),
                 Message(44).en + deviceTypeName(device->config().type, activeBrandProfile().number, false));
        // Afterwards everything is back.
        QVERIFY(!widget<QProgressBar>("CommProgressBar")->isVisible());
        QVERIFY(!widget<QLabel>("DownloadLabel")->isVisible());
        QVERIFY(form->action(QStringLiteral("DataTransferMenuItem"))->isEnabled());
        QVERIFY(form->centralWidget()->isEnabled());
        QVERIFY(!form->transferRunning());
    }

    void downloadWithWarningsAsksFirst_data() {
        QTest::addColumn<bool>("review");
        QTest::newRow("review") << true;
        QTest::newRow("download anyway") << false;
    }
    void downloadWithWarningsAsksFirst() {
        QFETCH(bool, review);
        Diagram d;
        d.read(kind::DQ, 2);
        load(d);
        // The answer to the first question: true asks to review the warnings, so no port is opened
        // and the warning memo is shown; false goes on to download and ends with Message 61.
        ui->answers = {review};
        form->action(QStringLiteral("DownloadMenuItem"))->trigger();
        QCOMPARE(texts().front(), Message(NamedMessage::ReviewWarningsBeforeDownload).en);
        QCOMPARE(ports->opened.empty(), review);
        QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("WarningMemo"))->isVisible(), review);
        if (!review) {
            QCOMPARE(texts().back(), Message(61).en);
        }
    }

    void noDeviceGivesUp() {
        // Ports with no device behind them, and a wiring rebuilt over them, so the download finds
        // nothing that answers.
        ports = std::make_unique<TestPorts>(nullptr, clock);
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{*ports, clock, [] { return makeFixedSeedRandom(7); }});
        Diagram d;
        d.drive(kind::DQ, 1);
        load(d);
        form->action(QStringLiteral("DownloadMenuItem"))->trigger();
        // The download ends with Message 34, and the window is unlocked again, as the enabled File
        // menu shows.
        QCOMPARE(texts().back(), Message(34).en);
        QVERIFY(!form->transferRunning());
        QVERIFY(form->action(QStringLiteral("FileMenuItem"))->isEnabled());
    }

    void eraseAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void eraseAsksFirst() {
        QFETCH(bool, yes);
        Diagram d;
        d.drive(kind::DQ, 1);
        load(d);
        // A download first puts a valid program on the device, so there is something to erase;
        // clearing shown makes the erase question come first.
        form->action(QStringLiteral("DownloadMenuItem"))->trigger();
        ui->shown.clear();
        ui->answers = {yes};
        form->action(QStringLiteral("EraseSoftwareMenuItem"))->trigger();
        QCOMPARE(texts().front(), Message(64).en);
        // Declining leaves the header as the download left it.
        QCOMPARE(device->headerState(), yes ? HeaderState::Erased : HeaderState::Valid);
        if (yes) {
            QCOMPARE(texts().back(), Message(65).en);
        }
    }

    void checkAndResetLeaveTheWindowAlone() {
        form->action(QStringLiteral("CheckDeviceMenuItem"))->trigger();
        // Checking the device raises a single message, an information message naming the device
        // type, with no progress bar showing and the menu left enabled.
        QCOMPARE(observing->seen.size(), std::size_t{1});
        QVERIFY(!observing->seen[0].barVisible);
        QVERIFY(observing->seen[0].transferMenuEnabled);
        QCOMPARE(ui->shown[0].kind, MessageKind::Information);
        QVERIFY(observing->seen[0].text.find(deviceTypeName(
                    device->config().type, activeBrandProfile().number, true)) != std::string::npos);

        ui->answers = {true};
        form->action(QStringLiteral("ResetDeviceMenuItem"))->trigger();
        // A confirmed reset reaches the device once and raises no message after the question.
        QCOMPARE(device->resets(), 1);
        QCOMPARE(ui->shown.size(), std::size_t{2}); // the question only
    }

    void portFollowsTheAssignments() {
        // Sets the port selection, then triggers the check so that it opens a port, and returns
        // the name that port was opened with.
        const auto opened = [this](std::int32_t selection) {
            doc->edit(BlockSet::of({block::ComPortSelection}),
                      [&](Project& p) { p.ComPortSelection = selection; });
            ui->answers = {false};
            form->action(QStringLiteral("ResetDeviceMenuItem"))->trigger(); // declined: no port
            form->action(QStringLiteral("CheckDeviceMenuItem"))->trigger();
            return ports->opened.back();
        };
        // An assigned path is used for its selection, except for selection 2, where LADDER_COM2
        // overrides the assignment.
        assignPort(3, QStringLiteral("/dev/ttyUSB7"));
        qputenv("LADDER_COM2", "/tmp/pty-of-com2");
        assignPort(2, QStringLiteral("/dev/ttyUSB9")); // the environment wins
        QCOMPARE(opened(3), std::string("/dev/ttyUSB7"));
        QCOMPARE(opened(2), std::string("/tmp/pty-of-com2"));
        // Selection 4 has no assignment, so it falls back to the default path for 4.
        QCOMPARE(opened(4), portPathFor(4).toStdString());
        QCOMPARE(opened(99), portPathFor(1).toStdString()); // unknown selections are COM1
        // Empty paths remove both assignments again.
        assignPort(2, {});
        assignPort(3, {});
    }
};

QTEST_MAIN(WiringTest)
#include "tst_wiring.moc"
