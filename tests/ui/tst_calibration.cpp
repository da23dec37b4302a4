// The calibration window over the device double: passwords, START, the poll, the trim bars, the
// clock chip steps, STOP, a device falling silent, one exchange at a time.

#include "device/device_double.h"
#include "device/serial/qt_serial_port.h"
#include "support/scripted_dialogs.h"
#include "ui/CalibrationUnit.h"
#include "ui/calibration_codes.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ladder;

namespace {

// Records every message; a hook runs while a box would be open (a nested event loop's time).
class HookedDialogs final : public UserDialogs {
  public:
    // Holds the scripted answers and the record of messages shown.
    testing::ScriptedDialogs inner;
    std::function<void()> whileShown;
    // The hook runs before the inner dialogs record the message, so inside the hook texts() does
    // not list it yet.
    bool showMessage(const MessageRequest& request) override {
        if (whileShown) {
            whileShown();
        }
        return inner.showMessage(request);
    }
    // Text prompts are passed straight through, without the hook.
    std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                       const std::string& initial) override {
        return inner.askText(title, prompt, initial);
    }
    // The English text of each recorded message, in order.
    std::vector<std::string> texts() const { return inner.englishTexts(); }
};

// Members are built in declaration order: clock and device exist before the port that takes them,
// and the port before the factory that lends it. The form is declared last, so it is destroyed
// first, before everything it uses.
struct Rig {
    ManualClock clock;
    DeviceDouble device;
    InMemoryPort port;
    BorrowedPortFactory ports{port};
    ProjectDocument doc;
    HookedDialogs ui;
    std::unique_ptr<TCalibrationForm> form;

    // Without wiring the port gets no device, so nothing ever answers. The fixed seed makes every
    // run repeat the same random values.
    explicit Rig(bool wired = true) : port(wired ? &device : nullptr, clock) {
        CalibrationServices s;
        s.ports = &ports;
        s.clock = &clock;
        s.random = makeFixedSeedRandom(3);
        form = std::make_unique<TCalibrationForm>(doc, ui, std::move(s));
    }

    // qFatal ends the whole run, so later dereferences never meet a null widget.
    template <class T> T* find(const char* name) const {
        T* w = form->findChild<T*>(QLatin1String(name));
        if (w == nullptr) {
            qFatal("no %s", name);
        }
        return w;
    }
    QString text(const char* name) const { return find<QLabel>(name)->text(); }
    bool enabled(const char* name) const { return find<QWidget>(name)->isEnabled(); }
    // QAbstractButton::click() emits its signals at once, so the handler has run by the time this
    // returns.
    void click(const char* name) const { find<QPushButton>(name)->click(); }

    // Keeps the device's calibration frames whose byte 1 equals sub; byte 1 carries the command,
    // as the trim rows' column labels it.
    std::vector<Frame> frames(std::uint8_t sub) const {
        std::vector<Frame> f;
        for (const Frame& x : device.calibrationFrames()) {
            if (x[1] == sub) {
                f.push_back(x);
            }
        }
        return f;
    }
};

// Each of these is enabled only while a run is going: verifyIdle wants all off, and a good start
// wants all on.
const char* const kRunControls[] = {"V12ScrollBar",     "An1ScrollBar",     "An2ScrollBar",
                                    "PTCScrollBar",     "RelaysRadioGroup", "LoadDateTimeButton",
                                    "RTCClockOutButton"};

// A failing QVERIFY returns only from this helper; the failure is recorded and the calling test
// goes on.
void verifyIdle(const Rig& r) {
    QVERIFY(!r.form->running());
    QVERIFY(r.enabled("STARTButton"));
    QVERIFY(r.enabled("DoneButton"));
    QVERIFY(!r.enabled("STOPButton"));
    QVERIFY(!r.form->timer()->isActive());
    for (const char* name : kRunControls) {
        QVERIFY2(!r.enabled(name), name);
    }
    QVERIFY(!r.port.isOpen());
    // No device is attached any more: the caption names none.
    QCOMPARE(r.form->windowTitle(), r.doc.language() == Language::English ? QStringLiteral("Calibration")
                                                                          : QStringLiteral("Kalibrasyon"));
    // Every reading falls back to dashes when idle.
    for (const char* name : {"Ch0", "Ch4", "V12Label", "PTCLabel"}) {
        QCOMPARE(r.text(name), QStringLiteral("----"));
    }
    for (const char* name : {"TDB0Label", "TDB1aLabel", "TDB1bLabel"}) {
        QCOMPARE(r.text(name), QStringLiteral("---"));
    }
}

} // namespace

class CalibrationTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir;

  private slots:
    // Pointing the INI user scope at the temporary directory keeps the user's own settings
    // untouched.
    void initTestCase() {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }

    // START opens the port Download, Check and Reset open: the COM entry's assigned port.
    void startOpensTheAssignedPort() {
        Rig r;
        // COM entry 3 is assigned a port, and the environment variable is cleared so the
        // assignment decides.
        r.doc.edit(BlockSet::of({block::ComPortSelection}), [](Project& p) { p.ComPortSelection = 3; });
        qunsetenv("LADDER_COM3");
        assignComPort(3, "/dev/ttyUSB3");
        r.form->STARTButtonClick();
        QCOMPARE(r.port.openedName(), std::string("/dev/ttyUSB3"));
        QVERIFY(r.form->running());
        r.form->STOPButtonClick();
        // STOP leaves exactly one message, 195.
        QCOMPARE(r.ui.texts(), std::vector<std::string>{Message(195).en});

        // The environment still comes first, as for the other device commands.
        qputenv("LADDER_COM3", "/dev/pts/from-env");
        r.form->STARTButtonClick();
        QCOMPARE(r.port.openedName(), std::string("/dev/pts/from-env"));
        r.form->STOPButtonClick();
        // The variable and the assignment are both cleared so later tests start without them.
        qunsetenv("LADDER_COM3");
        assignComPort(3, {});
    }

    void passwordsOpenTheWindow_data() {
        QTest::addColumn<QStringList>("answers"); // "<cancel>" stands for Cancel
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("prompts");
        // Both answers are the first 8 characters of the level codes. A wrong first answer ends
        // after one prompt; a wrong second answer ends after two.
        const QString one = QString::fromLatin1(kCalibrationLevel1Code.data(), 8);
        const QString two = QString::fromLatin1(kCalibrationLevel2Code.data(), 8);
        QTest::newRow("right, right") << QStringList{one, two} << true << 2;
        QTest::newRow("seven characters") << QStringList{one.left(7), two} << false << 1;
        QTest::newRow("nine characters") << QStringList{one + QLatin1Char('X'), two} << false << 1;
        QTest::newRow("a letter's case") << QStringList{one.toLower(), two} << false << 1;
        QTest::newRow("cancel") << QStringList{QStringLiteral("<cancel>"), two} << false << 1;
        QTest::newRow("wrong second") << QStringList{one, one} << false << 2;
        QTest::newRow("second cancelled") << QStringList{one, QStringLiteral("<cancel>")} << false << 2;
    }
    void passwordsOpenTheWindow() {
        QFETCH(QStringList, answers);
        QFETCH(bool, opens);
        QFETCH(int, prompts);
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        TMainForm main(doc, &ui);
        TCalibrationForm* form = installCalibrationForm(main);
        for (const QString& a : answers) {
            ui.textAnswers.push_back(a == QStringLiteral("<cancel>") ? std::nullopt
                                                                     : std::optional(a.toStdString()));
        }
        main.action(QStringLiteral("CalibrationMenuItem"))->trigger();
        QCOMPARE(form->isVisible(), opens);
        QCOMPARE(main.mainFormInert(), opens);
        // Answers are consumed one per prompt, so the prompts asked are the answers given minus
        // those still queued.
        QCOMPARE(static_cast<int>(answers.size() - static_cast<qsizetype>(ui.textAnswers.size())), prompts);
        // Wrong or cancelled passwords show no message box.
        QVERIFY(ui.shown.empty());
        if (opens) {
            // Escape and the window manager's close leave it open; Done closes it.
            QTest::keyClick(form, Qt::Key_Escape);
            form->close();
            QVERIFY(form->isVisible());
            form->findChild<QPushButton*>(QStringLiteral("DoneButton"))->click();
            QVERIFY(!form->isVisible());
            QVERIFY(!main.mainFormInert());
        }
    }

    // In English, activation shows the idle window with the default 3276800 frequency, relays OFF
    // and all three clock chip buttons off.
    void activationShowsTheIdleWindow() {
        Rig r;
        r.doc.edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
        r.form->FormActivate();
        QCOMPARE(r.form->windowTitle(), QStringLiteral("Calibration"));
        QCOMPARE(r.text("CalibrationLabel"), QStringLiteral("Calibration"));
        QCOMPARE(r.find<QPushButton>("DoneButton")->text(), QStringLiteral("Done"));
        QCOMPARE(r.find<QLineEdit>("FrequencyMaskEdit")->text(), QStringLiteral("3276800"));
        QVERIFY(r.find<QRadioButton>("RelaysOffRadioButton")->isChecked());
        verifyIdle(r);
        for (const char* name : {"HT1382TDB0Button", "HT1382CalibrateButton", "HT1382TDB1Button"}) {
            QVERIFY(!r.enabled(name));
        }
        // The window has a fixed 530 x 375 size, and each direct child must carry an object name;
        // the failure names its class.
        QCOMPARE(r.form->size(), QSize(530, 375));
        for (QWidget* w : r.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        }
    }

    void start_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("firmware");
        // The device type 0x7777 is one no row elsewhere names. Firmware 0x0202 and 0x0204 start
        // without a message. The other rows expect the listed message numbers, in order.
        QTest::addColumn<int>("wiring"); // 0 device, 1 silent line, 2 port refused
        QTest::addColumn<QList<int>>("messages");
        QTest::newRow("firmware 0x0202") << 0x0142 << 0x0202 << 0 << QList<int>{};
        QTest::newRow("firmware 0x0204") << 0x0142 << 0x0204 << 0 << QList<int>{};
        QTest::newRow("unnamed type") << 0x7777 << 0x0204 << 0 << QList<int>{};
        QTest::newRow("firmware 0x0205") << 0x0142 << 0x0205 << 0 << QList<int>{63};
        QTest::newRow("type 1") << 1 << 0x0204 << 0 << QList<int>{170};
        QTest::newRow("firmware 0") << 0x0142 << 0 << 0 << QList<int>{170};
        QTest::newRow("silence") << 0x0142 << 0x0204 << 1 << QList<int>{34};
        QTest::newRow("port refused") << 0x0142 << 0x0204 << 2 << QList<int>{33, 34};
    }
    void start() {
        QFETCH(int, type);
        QFETCH(int, firmware);
        QFETCH(int, wiring);
        QFETCH(QList<int>, messages);
        // Row 1 builds an unwired port; row 2 keeps the device wired but makes the port refuse to
        // open.
        Rig r(wiring != 1);
        r.device.config().type = static_cast<std::uint16_t>(type);
        r.device.config().firmware = static_cast<std::uint16_t>(firmware);
        r.port.failOpen = wiring == 2;
        r.click("STARTButton");
        std::vector<std::string> expected;
        for (int m : messages) {
            expected.push_back(Message(m).en);
        }
        QCOMPARE(r.ui.texts(), expected);
        // Any message means the run never started, so the idle state is checked instead.
        if (!messages.empty()) {
            verifyIdle(r);
            QVERIFY(!r.enabled("HT1382TDB0Button"));
            return;
        }
        QVERIFY(r.form->running());
        QVERIFY(r.port.isOpen());
        QVERIFY(r.form->timer()->isActive());
        // A running form polls every 300 ms and swaps the START, STOP and Done states.
        QCOMPARE(r.form->timer()->interval(), 300);
        QVERIFY(r.enabled("STOPButton"));
        QVERIFY(!r.enabled("STARTButton"));
        QVERIFY(!r.enabled("DoneButton"));
        for (const char* name : kRunControls) {
            QVERIFY2(r.enabled(name), name);
        }
        // The document's default language gives the Turkish caption, followed by the device's
        // name.
        QVERIFY(r.form->windowTitle().startsWith(QString::fromUtf8("Kalibrasyon - ")));
        QCOMPARE(r.frames(3).back()[2], 0); // service mode entered
    }

    void pollShowsTheReadings() {
        Rig r;
        // Voltages are shown in hundredths and PTC in tenths: 7 gives "00.07 Volt", 1234 gives
        // "12.34 Volt", and 1234 on PTC gives "123.4 Ohm". Channels are shown raw, from 1 to
        // 65535.
        r.device.config().calValues = {7, 1234, 5, 1234};
        r.device.config().calChannels = {1, 22, 333, 4444, 65535};
        r.click("STARTButton");
        r.form->Timer1Timer();
        QCOMPARE(r.text("Ch0"), QStringLiteral("1"));
        QCOMPARE(r.text("Ch4"), QStringLiteral("65535"));
        QCOMPARE(r.text("V12Label"), QStringLiteral("00.07 Volt"));
        QCOMPARE(r.text("An1Label"), QStringLiteral("12.34 Volt"));
        QCOMPARE(r.text("An2Label"), QStringLiteral("00.05 Volt"));
        QCOMPARE(r.text("PTCLabel"), QStringLiteral("123.4 Ohm"));
        // Each poll's mode frame carries the relay choice.
        QCOMPARE(r.frames(3).back()[2], 2); // relays OFF
        r.find<QRadioButton>("RelaysOnRadioButton")->setChecked(true);
        r.form->Timer1Timer();
        QCOMPARE(r.frames(3).back()[2], 3); // relays ON
        QVERIFY(r.ui.texts().empty());
    }

    void everyOpeningStartsWithTheRelaysOff() {
        Rig r;
        r.click("STARTButton");
        r.find<QRadioButton>("RelaysOnRadioButton")->setChecked(true);
        r.form->Timer1Timer();
        QCOMPARE(r.frames(3).back()[2], 3);
        r.click("STOPButton");
        r.click("DoneButton");
        // The next device: the window opens again and the first poll keeps its relays OFF.
        r.form->show();
        QVERIFY(r.find<QRadioButton>("RelaysOffRadioButton")->isChecked());
        r.click("STARTButton");
        r.form->Timer1Timer();
        QCOMPARE(r.frames(3).back()[2], 2);
    }

    void trimBars_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("how");     // 0 up arrow, 1 down arrow, 2 trough above, 3 Up key, 4 drag down
        // The arrows on V12, An1 and An2 send the opposite command to the direction they move: up
        // sends 7 and down sends 6, while PTC sends 7 for down and 6 for up. One action sends 1
        // frame on V12, 3 on An1 and An2, and 2 on PTC. A page step counts like a single step.
        QTest::addColumn<int>("command"); // 6 increment, 7 decrement
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("count");
        QTest::newRow("V12 up") << "V12ScrollBar" << 0 << 7 << 0 << 1;
        QTest::newRow("V12 down") << "V12ScrollBar" << 1 << 6 << 0 << 1;
        QTest::newRow("An1 up") << "An1ScrollBar" << 0 << 7 << 1 << 3;
        QTest::newRow("An1 trough above") << "An1ScrollBar" << 2 << 7 << 1 << 3;
        QTest::newRow("An2 down") << "An2ScrollBar" << 1 << 6 << 2 << 3;
        QTest::newRow("An2 Up key") << "An2ScrollBar" << 3 << 7 << 2 << 3;
        QTest::newRow("PTC down") << "PTCScrollBar" << 1 << 7 << 3 << 2;
        QTest::newRow("PTC up") << "PTCScrollBar" << 0 << 6 << 3 << 2;
        QTest::newRow("PTC dragged down") << "PTCScrollBar" << 4 << 7 << 3 << 2;
    }
    void trimBars() {
        QFETCH(QString, bar);
        QFETCH(int, how);
        QFETCH(int, command);
        QFETCH(int, channel);
        QFETCH(int, count);
        Rig r;
        r.click("STARTButton");
        QScrollBar* s = r.form->findChild<QScrollBar*>(bar);
        QVERIFY(s != nullptr);
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 100);
        QCOMPARE(s->value(), 50);
        const std::size_t before = r.device.calibrationFrames().size();
        switch (how) {
        case 0:
            s->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case 1:
            s->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case 2:
            s->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case 3:
            QTest::keyClick(s, Qt::Key_Up);
            break;
        default:
            // A drag sends nothing until it is released.
            s->setSliderDown(true);
            s->setSliderPosition(70);
            s->setSliderPosition(90);
            QCOMPARE(r.device.calibrationFrames().size(), before);
            s->setSliderDown(false);
            break;
        }
        // The bar snaps back to 50 after every action, so it only gives a direction.
        QCOMPARE(s->value(), 50);
        // Only the frames sent by this action are kept.
        std::vector<Frame> sent(r.device.calibrationFrames().begin() + static_cast<std::ptrdiff_t>(before),
                                r.device.calibrationFrames().end());
        QCOMPARE(static_cast<int>(sent.size()), count);
        for (const Frame& f : sent) {
            QCOMPARE(int(f[1]), command);
            QCOMPARE(int(f[2]), channel);
        }
        QVERIFY(r.ui.texts().empty());
    }

    void clockChipSteps() {
        Rig r;
        // Date and time go out in BCD in frames 11 to 16: 2031 gives 0x31, then 0x12, 0x07, 0x23,
        // 0x05, 0x09, with 17 and 18 carrying 0.
        r.clock.date = {2031, 12, 7, 23, 5, 9};
        r.device.config().clockTrim = 0x12;
        r.click("STARTButton");
        r.click("RTCClockOutButton");
        QVERIFY(!r.enabled("RTCClockOutButton"));
        QVERIFY(r.enabled("HT1382TDB0Button"));
        std::vector<std::pair<int, int>> dt;
        for (const Frame& f : r.device.calibrationFrames()) {
            if (f[1] >= 11 && f[1] <= 18) {
                dt.emplace_back(f[1], f[2]);
            }
        }
        const std::vector<std::pair<int, int>> bcd = {{11, 0x31}, {12, 0x12}, {13, 0x07}, {14, 0x23},
                                                      {15, 0x05}, {16, 0x09}, {17, 0},    {18, 0}};
        QCOMPARE(dt, bcd);

        r.click("HT1382TDB0Button");
        // The stored trim 0x12 is shown in decimal as "18".
        QCOMPARE(r.text("TDB0Label"), QStringLiteral("18"));
        QVERIFY(!r.enabled("HT1382TDB0Button"));
        QVERIFY(r.enabled("HT1382CalibrateButton"));

        // Both ends of the range refused, with nothing sent.
        auto* edit = r.find<QLineEdit>("FrequencyMaskEdit");
        // One step past each end of the accepted range: each refusal shows the range message,
        // sends nothing and leaves the run going.
        for (const char* refused : {"3269999", "3280001"}) {
            const std::size_t before = r.device.calibrationFrames().size();
            r.ui.inner.shown.clear();
            edit->setText(QLatin1String(refused));
            r.click("HT1382CalibrateButton");
            QCOMPARE(r.ui.texts(),
                     std::vector<std::string>{Message(NamedMessage::CalibrationFrequencyRange).en});
            QCOMPARE(r.device.calibrationFrames().size(), before);
            QVERIFY(r.form->running());
            QVERIFY(r.enabled("HT1382CalibrateButton"));
        }
        r.ui.inner.shown.clear();
        // A blank counts as 0: "3277 00" is 3277000, 200 above 32768.00 Hz.
        edit->setText(QStringLiteral("3277"));
        // After "3277" the cursor goes past the blank at position 4, so the display reads "3277
        // 00", seven characters.
        edit->setCursorPosition(5);
        edit->insert(QStringLiteral("00"));
        QCOMPARE(edit->displayText().size(), 7);
        r.click("HT1382CalibrateButton");
        // The new trim 0xFC is shown in decimal as "252".
        QCOMPARE(r.device.config().clockTrim, 0xFC);
        QCOMPARE(r.text("TDB1aLabel"), QStringLiteral("252"));
        QVERIFY(!r.enabled("HT1382CalibrateButton"));
        QVERIFY(r.enabled("HT1382TDB1Button"));

        const std::size_t years = r.frames(11).size();
        r.click("HT1382TDB1Button");
        QCOMPARE(r.text("TDB1bLabel"), QStringLiteral("252"));
        QVERIFY(!r.enabled("HT1382TDB1Button"));
        // Reading the trim back also sends the date and time once more, one extra frame 11.
        QCOMPARE(r.frames(11).size(), years + 1); // the date and time go in again
        QVERIFY(r.ui.texts().empty());

        r.click("STOPButton");
        QCOMPARE(r.ui.texts(), std::vector<std::string>{Message(195).en});
        const auto modes = r.frames(3);
        // STOP's last three mode frames carry 1, 2 and 4, in that order.
        QCOMPARE(int(modes[modes.size() - 3][2]), 1);
        QCOMPARE(int(modes[modes.size() - 2][2]), 2);
        QCOMPARE(int(modes[modes.size() - 1][2]), 4);
        verifyIdle(r);
        QVERIFY(!r.enabled("HT1382TDB1Button"));
    }

    void loadDateTimeAlone() {
        Rig r;
        r.click("STARTButton");
        r.click("LoadDateTimeButton");
        // Loading the date alone sends one frame 11 and one frame 17 but no frame 18, and clock
        // out stays available.
        QCOMPARE(r.frames(11).size(), std::size_t{1});
        QCOMPARE(r.frames(17).size(), std::size_t{1});
        QVERIFY(r.frames(18).empty());
        QVERIFY(r.enabled("RTCClockOutButton"));
    }

    void stopOnFirmware514EndsWith34() {
        Rig r;
        // 0x0202 is firmware 514: STOP sends three frames and ends with message 34 instead of 195.
        r.device.config().firmware = 0x0202;
        r.click("STARTButton");
        const std::size_t before = r.device.calibrationFrames().size();
        r.click("STOPButton");
        QCOMPARE(r.device.calibrationFrames().size(), before + 3);
        QCOMPARE(r.ui.texts(), std::vector<std::string>{Message(34).en});
        verifyIdle(r);
    }

    void deviceFallingSilentEndsTheRun() {
        Rig r;
        r.click("STARTButton");
        r.form->Timer1Timer();
        QCOMPARE(r.text("Ch0"), QStringLiteral("512"));
        // Replies stop from the current frame count on, so the next poll gets no answer.
        r.device.config().faults.silentAfterFrames = r.device.framesReceived();
        // While STOP's message is up, the window already shows the idle controls.
        bool idleDuringMessage = false;
        // Overwritten at every message, so it holds the state seen during the last one.
        r.ui.whileShown = [&] {
            idleDuringMessage = !r.form->timer()->isActive() && r.enabled("STARTButton");
        };
        r.form->Timer1Timer();
        QVERIFY(idleDuringMessage);
        QCOMPARE(r.ui.texts(), (std::vector<std::string>{Message(34).en, Message(34).en}));
        verifyIdle(r);
    }

    void oneFailureBudgetForTheRun() {
        Rig r;
        r.click("STARTButton");
        // Six lost replies: the poll still gets through on a later attempt.
        r.device.config().faults.drop = {0, r.device.framesReceived(), 6};
        r.form->Timer1Timer();
        QVERIFY(r.form->running());
        QCOMPARE(r.form->session()->link().LinkFailureCount, 6);
        // The seventh, much later, ends the run at its first failed attempt.
        const std::size_t channelsBefore = r.frames(4).size();
        // One more drop two frames later spends the run's budget. The channel frames grow by 2
        // with no retry, and the run ends.
        r.device.config().faults.drop = {0, r.device.framesReceived() + 2, 1};
        r.form->Timer1Timer();
        QCOMPARE(r.frames(4).size(), channelsBefore + 2); // no second attempt
        QCOMPARE(r.ui.texts(), (std::vector<std::string>{Message(195).en, Message(34).en}));
        verifyIdle(r);
    }

    void oneExchangeAtATime() {
        Rig r;
        r.click("STARTButton");
        // 1000000 is outside the accepted range, so Calibrate shows a refusal box.
        r.find<QLineEdit>("FrequencyMaskEdit")->setText(QStringLiteral("1000000"));
        r.click("RTCClockOutButton");
        r.click("HT1382TDB0Button");
        // A poll falling due while the refusal's box is open is skipped.
        const std::size_t before = r.device.calibrationFrames().size();
        bool busy = false;
        // While that box is up an exchange is under way, so the poll and the trim step both do
        // nothing: no frame goes out, and the bar stays at 50.
        r.ui.whileShown = [&] {
            busy = r.form->exchangeUnderWay();
            r.form->Timer1Timer();
            r.find<QScrollBar>("V12ScrollBar")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        };
        r.click("HT1382CalibrateButton");
        QVERIFY(busy);
        QCOMPARE(r.device.calibrationFrames().size(), before);
        QCOMPARE(r.find<QScrollBar>("V12ScrollBar")->value(), 50);
        QVERIFY(r.form->running());
    }

    void quittingDuringARunStopsFirst() {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        ManualClock clock;
        DeviceDouble device;
        InMemoryPort port(&device, clock);
        BorrowedPortFactory ports(port);
        TMainForm main(doc, &ui);
        CalibrationServices s;
        s.ports = &ports;
        s.clock = &clock;
        TCalibrationForm* form = installCalibrationForm(main, std::move(s));
        form->STARTButtonClick();
        QVERIFY(form->running());
        // Closing the main window stops the run first, closing the port and showing message 195.
        main.close();
        QVERIFY(!form->running());
        QVERIFY(!port.isOpen());
        QCOMPARE(ui.englishTexts().front(), Message(195).en);
    }

    // The editor's own serial port against "ladder-cli device-sim" on a pseudo-terminal, found
    // through LADDER_COM1 as a user would set it.
    void runOverAPseudoTerminal() {
        QProcess sim;
        sim.start(QStringLiteral(LADDER_CLI_PATH), {QStringLiteral("device-sim")});
        QVERIFY(sim.waitForStarted(5000));
        QVERIFY(sim.waitForReadyRead(5000));
        // The simulator's first line is "port: <path>"; mid(6) drops the six-character prefix.
        const QString first = QString::fromLocal8Bit(sim.readLine()).trimmed();
        QVERIFY2(first.startsWith(QStringLiteral("port: ")), qPrintable(first));
        qputenv("LADDER_COM1", first.mid(6).toLocal8Bit());

        ProjectDocument doc;
        HookedDialogs ui;
        // Built without services, the form uses its own serial port, found through LADDER_COM1.
        TCalibrationForm form(doc, ui);
        form.STARTButtonClick();
        // On failure the first message text explains why the run did not start.
        QVERIFY2(form.running(), ui.texts().empty() ? "" : ui.texts().front().c_str());
        form.Timer1Timer();
        // The simulator reports 12.00 V and 1023 on channel 1.
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("V12Label"))->text(), QStringLiteral("12.00 Volt"));
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Ch1"))->text(), QStringLiteral("1023"));
        form.findChild<QScrollBar*>(QStringLiteral("An1ScrollBar"))
            ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        form.LoadDateTimeButtonClick();
        QVERIFY(form.running());
        form.STOPButtonClick();
        QCOMPARE(ui.texts(), std::vector<std::string>{Message(195).en});
        QVERIFY(!form.running());
        qunsetenv("LADDER_COM1");
        // The simulator must end within 5 seconds with exit code 0.
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 0);
    }
};

QTEST_MAIN(CalibrationTest)
#include "tst_calibration.moc"
