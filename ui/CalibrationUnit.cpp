/*
 * Drives a password-guarded calibration window that runs a CalibrationSession over a serial port
 * and shows what it reads. START creates the session and, if it starts, enables the trim bars, the
 * relay choice and the clock buttons, and starts a 300 ms poll. Each poll, trim-bar move and clock
 * step is one session call under ExchangeGuard, which holds busy_ so no second exchange can begin.
 * The same steps set inRunStep_, so that RunDialogs resets the controls before the session's first
 * message box; afterRunStep restores the idle controls when a step failed and the run has ended.
 * The HT1382 buttons unlock one another in order: Clock Out, TDB0, Calibrate, TDB1. Close events,
 * Escape and reject are swallowed, and Done hides the window only when no run or exchange is under
 * way.
 */
#include "ui/CalibrationUnit.h"

#include "device/serial/qt_serial_port.h"
#include "ui/calibration_codes.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace ladder {
namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Placeholders shown while no reading or trim byte is known; clearReadings, stopControls and
// FormActivate put them back.
const QString kNoReading = QStringLiteral("----");
const QString kNoTrim = QStringLiteral("---");
constexpr int kWidth = 530, kHeight = 375;

// Marks one exchange with the device as under way.
class ExchangeGuard {
  public:
    // The flag is true for the guard's lifetime and false again when it leaves scope, also when
    // the session call throws. Copying is deleted so one guard cannot be duplicated and clear the
    // flag twice.
    explicit ExchangeGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~ExchangeGuard() { busy_ = false; }
    ExchangeGuard(const ExchangeGuard&) = delete;
    ExchangeGuard& operator=(const ExchangeGuard&) = delete;

  private:
    bool& busy_;
};

} // namespace

// The procedures' messages pass through here: a run that ends inside a step shows the idle
// controls (and stops the poll) before its first message box opens, as STOP itself does.
class TCalibrationForm::RunDialogs final : public UserDialogs {
  public:
    RunDialogs(TCalibrationForm& form, UserDialogs& ui) : form_(form), ui_(ui) {}
    bool showMessage(const MessageRequest& request) override {
        // The frequency-range message passes without touching the controls. Every other message
        // raised during a run step calls stopControls before the box opens.
        if (form_.inRunStep_ && request.text != Message(NamedMessage::CalibrationFrequencyRange)) {
            form_.stopControls();
        }
        return ui_.showMessage(request);
    }
    // Text prompts go straight to the window's dialogs and leave the controls as they are.
    std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                       const std::string& initial) override {
        return ui_.askText(title, prompt, initial);
    }

  private:
    TCalibrationForm& form_;
    UserDialogs& ui_;
};

// A null name leaves the label without an object name.
QLabel* TCalibrationForm::label(const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    if (name != nullptr) {
        l->setObjectName(QLatin1String(name));
    }
    return l;
}

QPushButton* TCalibrationForm::button(const char* name, const QString& text,
                                      void (TCalibrationForm::*handler)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, no button becomes the dialog's default when it gets the focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

QScrollBar* TCalibrationForm::scrollBar(const char* name, void (TCalibrationForm::*handler)()) {
    auto* s = new QScrollBar(Qt::Vertical, this);
    s->setObjectName(QLatin1String(name));
    // Each trim bar rests at 50 in 0..100. trimBarChanged sends the new position and snaps the bar
    // back to 50, so every release away from the middle is a single step.
    s->setRange(0, 100);
    s->setValue(50);
    s->setSingleStep(1);
    s->setPageStep(10);
    // A drag counts once, when it is released.
    s->setTracking(false);
    connect(s, &QScrollBar::valueChanged, this, handler);
    return s;
}

TCalibrationForm::TCalibrationForm(ProjectDocument& doc, UserDialogs& ui, CalibrationServices services,
                                   QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("CalibrationForm"));
    // No title-bar buttons: only Done closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    runDialogs_ = std::make_unique<RunDialogs>(*this, ui_);
    // Services left empty fall back to a tick-seeded random source, the system port factory and
    // the system clock. The random source is held in ownRandom_, while the ports and the clock are
    // used by reference.
    ownRandom_ = services.random ? std::move(services.random) : makeTickSeededRandom();
    // The context sends messages through runDialogs_, not ui_, so that session messages can reset
    // the controls; runDialogs_ therefore has to exist before the context is built.
    ctx_ = std::make_unique<DeviceContext>(
        DeviceContext{*runDialogs_, services.ports != nullptr ? *services.ports : systemPortFactory(),
                      *ownRandom_, services.clock != nullptr ? *services.clock : systemClock(), nullptr,
                      nullptr, nullptr, std::nullopt});
    // START opens the port Download, Check and Reset open for the same COM entry.
    ctx_->assignedPort = assignedComPort;

    CalibrationLabel = label("CalibrationLabel", u("Kalibrasyon"));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(20);
    CalibrationLabel->setFont(big);

    QFont bold = font();
    bold.setBold(true);
    // Five channel readings are stacked 20 pixels apart from y 60, and Ch keeps them for
    // clearReadings and showReadings.
    for (int i = 0; i < 5; ++i) {
        label(qPrintable(QStringLiteral("AnCh%1CaptionLabel").arg(i)), QStringLiteral("AnCh%1:").arg(i))
            ->setGeometry(15, 60 + 20 * i, 50, 18);
        QLabel* l = label(qPrintable(QStringLiteral("Ch%1").arg(i)), kNoReading);
        l->setGeometry(65, 60 + 20 * i, 60, 18);
        l->setFont(bold);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(pal);
        Ch[static_cast<std::size_t>(i)] = l;
    }
    // Each caption's object name is the value label's name with Label replaced by CaptionLabel;
    // for example V12Label gives V12CaptionLabel.
    const std::pair<const char*, QLabel**> values[] = {
        {"V12:", &V12Label}, {"An1:", &An1Label}, {"An2:", &An2Label}, {"PTC:", &PTCLabel}};
    const char* valueNames[] = {"V12Label", "An1Label", "An2Label", "PTCLabel"};
    for (int i = 0; i < 4; ++i) {
        label(qPrintable(QString::fromLatin1(valueNames[i])
                             .replace(QStringLiteral("Label"), QStringLiteral("CaptionLabel"))),
              QLatin1String(values[i].first))
            ->setGeometry(140, 60 + 20 * i, 35, 18);
        QLabel* l = label(valueNames[i], kNoReading);
        l->setGeometry(178, 60 + 20 * i, 110, 18);
        l->setFont(bold);
        *values[i].second = l;
    }

    V12ScrollBar = scrollBar("V12ScrollBar", &TCalibrationForm::V12ScrollBarChange);
    An1ScrollBar = scrollBar("An1ScrollBar", &TCalibrationForm::An1ScrollBarChange);
    An2ScrollBar = scrollBar("An2ScrollBar", &TCalibrationForm::An2ScrollBarChange);
    PTCScrollBar = scrollBar("PTCScrollBar", &TCalibrationForm::PTCScrollBarChange);
    const char* barNames[] = {"V12", "An1", "An2", "PTC"};
    int x = 295;
    for (QScrollBar* s : {V12ScrollBar, An1ScrollBar, An2ScrollBar, PTCScrollBar}) {
        s->setGeometry(x + 8, 55, 18, 100);
        // x steps by 30 from 295, so (x - 295) / 30 runs from 0 to 3 in the same order as the
        // bars: 295 gives V12 and 385 gives PTC.
        const char* barName = barNames[(x - 295) / 30];
        QLabel* caption = label(qPrintable(QLatin1String(barName) + QStringLiteral("BarCaptionLabel")),
                                QLatin1String(barName));
        caption->setGeometry(x, 158, 34, 16);
        caption->setAlignment(Qt::AlignCenter);
        x += 30;
    }

    RelaysRadioGroup = new QGroupBox(u("  Röleler / Relays  "), this);
    RelaysRadioGroup->setObjectName(QStringLiteral("RelaysRadioGroup"));
    RelaysRadioGroup->setGeometry(420, 45, 100, 72);
    auto* relays = new QVBoxLayout(RelaysRadioGroup);
    RelaysOffRadioButton = new QRadioButton(QStringLiteral("OFF"), RelaysRadioGroup);
    RelaysOffRadioButton->setObjectName(QStringLiteral("RelaysOffRadioButton"));
    RelaysOnRadioButton = new QRadioButton(QStringLiteral("ON"), RelaysRadioGroup);
    RelaysOnRadioButton->setObjectName(QStringLiteral("RelaysOnRadioButton"));
    // Relays start OFF here, and FormActivate forces OFF again on each opening.
    RelaysOffRadioButton->setChecked(true);
    relays->addWidget(RelaysOffRadioButton);
    relays->addWidget(RelaysOnRadioButton);

    STARTButton = button("STARTButton", QStringLiteral("START"), &TCalibrationForm::STARTButtonClick);
    STARTButton->setGeometry(420, 125, 100, 26);
    STOPButton = button("STOPButton", QStringLiteral("STOP"), &TCalibrationForm::STOPButtonClick);
    STOPButton->setGeometry(420, 155, 100, 26);

    RTCClockOutButton =
        button("RTCClockOutButton", QStringLiteral(" Clock Out"), &TCalibrationForm::RTCClockOutButtonClick);
    RTCClockOutButton->setGeometry(15, 190, 110, 26);
    LoadDateTimeButton =
        button("LoadDateTimeButton", u("Saat/Tarih Yükle"), &TCalibrationForm::LoadDateTimeButtonClick);
    LoadDateTimeButton->setGeometry(135, 190, 130, 26);
    HT1382TDB0Button =
        button("HT1382TDB0Button", QStringLiteral("HT1382 TDB0"), &TCalibrationForm::HT1382TDB0ButtonClick);
    HT1382TDB0Button->setGeometry(15, 222, 110, 26);
    HT1382CalibrateButton = button("HT1382CalibrateButton", QStringLiteral("HT1382 Calibrate"),
                                   &TCalibrationForm::HT1382CalibrateButtonClick);
    HT1382CalibrateButton->setGeometry(135, 222, 130, 26);
    HT1382TDB1Button =
        button("HT1382TDB1Button", QStringLiteral("HT1382 TDB1"), &TCalibrationForm::HT1382TDB1ButtonClick);
    HT1382TDB1Button->setGeometry(275, 222, 110, 26);
    FrequencyMaskEdit = new QLineEdit(this);
    FrequencyMaskEdit->setObjectName(QStringLiteral("FrequencyMaskEdit"));
    // Each of the seven mask places takes a digit, and 3276800 is the starting value.
    FrequencyMaskEdit->setInputMask(QStringLiteral("9999999"));
    FrequencyMaskEdit->setText(QStringLiteral("3276800"));
    FrequencyMaskEdit->setGeometry(275, 190, 110, 26);

    const std::pair<const char*, QLabel**> trims[] = {
        {"TDB0:", &TDB0Label}, {"TDB1a:", &TDB1aLabel}, {"TDB1b:", &TDB1bLabel}};
    const char* trimNames[] = {"TDB0Label", "TDB1aLabel", "TDB1bLabel"};
    for (int i = 0; i < 3; ++i) {
        label(qPrintable(QString::fromLatin1(trimNames[i])
                             .replace(QStringLiteral("Label"), QStringLiteral("CaptionLabel"))),
              QLatin1String(trims[i].first))
            ->setGeometry(15 + 125 * i, 258, 50, 18);
        QLabel* l = label(trimNames[i], kNoTrim);
        l->setGeometry(65 + 125 * i, 258, 60, 18);
        l->setFont(bold);
        *trims[i].second = l;
    }

    DoneButton = button("DoneButton", u("Tamam"), &TCalibrationForm::DoneButtonClick);
    DoneButton->setGeometry(420, 252, 100, 28);

    QLabel* ds = label("DS1307ProcedureLabel", u("DS1307: START -> Clock Out -> Saat/Tarih Yükle -> STOP"));
    ds->setGeometry(10, 300, 515, 18);
    QLabel* ht =
        label("HT1382ProcedureLabel",
              u("HT1382: START -> Clock Out -> HT1382 TDB0 -> HT1382 Calibrate -> HT1382TDB1 -> STOP"));
    ht->setGeometry(10, 322, 515, 18);
    for (QLabel* l : {ds, ht}) {
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Readings are polled every 300 ms, once a START succeeds.
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TCalibrationForm::Timer1Timer);

    // Clock Out is disabled here because FormActivate leaves it alone; a successful START enables
    // it.
    RTCClockOutButton->setEnabled(false);
    FormActivate();
}

TCalibrationForm::~TCalibrationForm() {
    // The poll is stopped before the session is destroyed, so no tick reaches a session that is
    // gone.
    Timer1->stop();
    // The session closes the port if a run is still open.
    session_.reset();
}

void TCalibrationForm::setShell(std::function<void()> activate, std::function<void()> repaintGrid) {
    activate_ = std::move(activate);
    repaintGrid_ = std::move(repaintGrid);
}

bool TCalibrationForm::running() const {
    return session_ && session_->running();
}

// Both passwords must match, in order; a cancel or a wrong first answer skips the second prompt.
// Whatever the outcome, the grid is repainted afterwards.
void TCalibrationForm::CalibrationMenuItemClick() {
    const BiText title = BiText::same("Kalibrasyon / Calibration");
    const auto first = ui_.askText(title, BiText::same("1.Seviye Şifre / Enter 1.Level Password"), "");
    if (first && *first == kCalibrationLevel1Code) {
        const auto second = ui_.askText(title, BiText::same("2.Seviye Şifre / Enter 2.Level Password"), "");
        if (second && *second == kCalibrationLevel2Code) {
            // With a shell installed, the main window activates the form; without one, the form
            // just shows itself.
            if (activate_) {
                activate_();
            } else {
                show();
            }
        }
    }
    if (repaintGrid_) {
        repaintGrid_();
    }
}

void TCalibrationForm::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    // Only shows requested by the program recentre and refresh the window, not spontaneous ones
    // that come from the window system.
    if (!event->spontaneous()) {
        if (const QScreen* screen = this->screen()) {
            // Centres the window on the free area of its screen.
            move(screen->availableGeometry().center() - rect().center());
        }
        FormActivate();
    }
}

void TCalibrationForm::FormActivate() {
    const Language lang = doc_.language();
    const bool en = lang == Language::English;
    DoneButton->setText(en ? QStringLiteral("Done") : QStringLiteral("Tamam"));
    if (!running()) {
        showIdleCaption();
    }
    CalibrationLabel->setText(en ? QStringLiteral("Calibration") : QStringLiteral("Kalibrasyon"));
    CalibrationLabel->adjustSize();
    // The caption is resized and recentred because its width changes with the language.
    CalibrationLabel->move((width() - CalibrationLabel->width()) / 2, 20);
    if (running()) {
        return; // shown again during a run (a second activation): keep the run's controls
    }
    // Every opening starts with the relays OFF: a choice made for the previous device must not
    // switch the relays of the next one.
    RelaysOffRadioButton->setChecked(true);
    STOPButton->setEnabled(false);
    STARTButton->setEnabled(true);
    DoneButton->setEnabled(true);
    Timer1->stop();
    // Clock Out is missing from this list because the constructor and stopControls disable it.
    for (QWidget* w : std::initializer_list<QWidget*>{V12ScrollBar, An1ScrollBar, An2ScrollBar, PTCScrollBar,
                                                      RelaysRadioGroup, LoadDateTimeButton, HT1382TDB0Button,
                                                      HT1382CalibrateButton, HT1382TDB1Button}) {
        w->setEnabled(false);
    }
    clearReadings();
    for (QLabel* l : {TDB0Label, TDB1aLabel, TDB1bLabel}) {
        l->setText(kNoTrim);
    }
}

void TCalibrationForm::DoneButtonClick() {
    // Done does nothing during a run or an exchange; STOP has to end the run first.
    if (running() || busy_) {
        return;
    }
    // closing_ is true only while hide() runs.
    closing_ = true;
    hide(); // FormClose: the main window takes its state back
    closing_ = false;
}

void TCalibrationForm::closeEvent(QCloseEvent* event) {
    // Every close request is refused, so the window leaves only by being hidden.
    event->ignore();
}

void TCalibrationForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TChildForm::keyPressEvent(event);
}

void TCalibrationForm::reject() {
    // Escape and the window manager do not close this window.
}

// installCalibrationForm puts this filter on the main window. A close that arrives during an
// exchange (busy_) is passed on without running STOP.
bool TCalibrationForm::eventFilter(QObject* watched, QEvent* event) {
    // Quitting the program during a run ends the run properly first.
    if (watched == parent() && event->type() == QEvent::Close && running() && !busy_) {
        STOPButtonClick();
    }
    return TChildForm::eventFilter(watched, event);
}

// The five channel labels and the four value labels go back to ----; the trim labels are left to
// the callers.
void TCalibrationForm::clearReadings() {
    for (QLabel* l : Ch) {
        l->setText(kNoReading);
    }
    for (QLabel* l : {V12Label, An1Label, An2Label, PTCLabel}) {
        l->setText(kNoReading);
    }
}

void TCalibrationForm::showIdleCaption() {
    setWindowTitle(doc_.language() == Language::English ? QStringLiteral("Calibration")
                                                        : QStringLiteral("Kalibrasyon"));
}

void TCalibrationForm::stopControls() {
    showIdleCaption(); // no device is attached any more
    STOPButton->setEnabled(false);
    STARTButton->setEnabled(true);
    DoneButton->setEnabled(true);
    Timer1->stop();
    // Unlike FormActivate's list, this one includes Clock Out, so a run that ends midway leaves
    // every step button disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{
             V12ScrollBar, An1ScrollBar, An2ScrollBar, PTCScrollBar, RelaysRadioGroup, LoadDateTimeButton,
             RTCClockOutButton, HT1382TDB0Button, HT1382CalibrateButton, HT1382TDB1Button}) {
        w->setEnabled(false);
    }
    for (QLabel* l : {TDB0Label, TDB1aLabel, TDB1bLabel}) {
        l->setText(kNoTrim);
    }
}

void TCalibrationForm::STARTButtonClick() {
    // A second START while a run or an exchange is on is ignored.
    if (busy_ || running()) {
        return;
    }
    bool started = false;
    {
        ExchangeGuard guard(busy_);
        // A new session replaces the earlier one. Start runs under the guard, so a poll or a click
        // arriving meanwhile is skipped.
        session_ = std::make_unique<CalibrationSession>(doc_.project(), *ctx_);
        started = session_->Start();
        // The title shows the session's caption, when there is one, in the document's language.
        if (!session_->caption().empty()) {
            setWindowTitle(QString::fromStdString(session_->caption().in(doc_.language())));
        }
    }
    if (started) {
        // On success the poll starts and the run's first controls come on; the HT1382 buttons
        // after Clock Out wait for their earlier steps.
        Timer1->start();
        STOPButton->setEnabled(true);
        STARTButton->setEnabled(false);
        DoneButton->setEnabled(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{V12ScrollBar, An1ScrollBar, An2ScrollBar, PTCScrollBar,
                                             RTCClockOutButton, RelaysRadioGroup, LoadDateTimeButton}) {
            w->setEnabled(true);
        }
        return;
    }
    showIdleCaption(); // a device named before the failure is not attached
    STOPButton->setEnabled(false);
    STARTButton->setEnabled(true);
    DoneButton->setEnabled(true);
    Timer1->stop();
    for (QWidget* w : std::initializer_list<QWidget*>{V12ScrollBar, An1ScrollBar, An2ScrollBar, PTCScrollBar,
                                                      RTCClockOutButton, HT1382TDB0Button, RelaysRadioGroup,
                                                      LoadDateTimeButton}) {
        w->setEnabled(false);
    }
}

void TCalibrationForm::STOPButtonClick() {
    if (busy_ || !running()) {
        return;
    }
    // The controls go idle before Stop, as they do when a run step shows a message; the readings
    // are cleared once Stop returns.
    stopControls();
    {
        ExchangeGuard guard(busy_);
        session_->Stop();
    }
    clearReadings();
}

// The end of a step that may have lost the link: the session has already run STOP and shown its
// messages.
void TCalibrationForm::afterRunStep(bool ok) {
    // A failed step whose session still runs keeps the run's controls; only a run that has ended
    // resets them.
    if (!ok && !running()) {
        stopControls();
        clearReadings();
    }
}

void TCalibrationForm::showReadings(const CalibrationReadings& r) {
    for (std::size_t i = 0; i < Ch.size(); ++i) {
        Ch[i]->setText(QString::number(r.channels[i]));
    }
    // values[0] to values[2] are shown as volts for V12, An1 and An2, and values[3] as ohms for
    // PTC.
    V12Label->setText(QString::fromStdString(voltsText(r.values[0])));
    An1Label->setText(QString::fromStdString(voltsText(r.values[1])));
    An2Label->setText(QString::fromStdString(voltsText(r.values[2])));
    PTCLabel->setText(QString::fromStdString(ohmsText(r.values[3])));
}

void TCalibrationForm::Timer1Timer() {
    if (busy_ || !running()) {
        return; // one exchange at a time: this poll is skipped
    }
    std::optional<CalibrationReadings> r;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        // The relay choice goes with every poll, so switching the radio button takes effect on the
        // next tick.
        r = session_->poll(RelaysOnRadioButton->isChecked());
        inRunStep_ = false;
    }
    if (r) {
        showReadings(*r);
    }
    afterRunStep(r.has_value());
}

void TCalibrationForm::trimBarChanged(QScrollBar* bar, TrimControl control) {
    const int position = bar->value();
    // 50 is the rest position: a change back to it, including the snap-back below, sends nothing.
    if (position == 50) {
        return;
    }
    {
        // Blocking signals keeps the snap to 50 from calling the handler again.
        const QSignalBlocker quiet(bar);
        bar->setValue(50);
    }
    bar->update();
    // The bar is reset even when no run is on, so a move while idle is simply undone.
    if (busy_ || !running()) {
        return;
    }
    bool ok = false;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        // The session gets the released position itself: for example 51 or 49 after one arrow
        // step, and 60 or 40 after one page step.
        ok = session_->trimBarChanged(control, position);
        inRunStep_ = false;
    }
    afterRunStep(ok);
}

void TCalibrationForm::V12ScrollBarChange() {
    trimBarChanged(V12ScrollBar, TrimControl::V12);
}

void TCalibrationForm::An1ScrollBarChange() {
    trimBarChanged(An1ScrollBar, TrimControl::An1);
}

void TCalibrationForm::An2ScrollBarChange() {
    trimBarChanged(An2ScrollBar, TrimControl::An2);
}

void TCalibrationForm::PTCScrollBarChange() {
    trimBarChanged(PTCScrollBar, TrimControl::PTC);
}

void TCalibrationForm::LoadDateTimeButtonClick() {
    if (busy_ || !running()) {
        return;
    }
    bool ok = false;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        // Loading the date and time changes no buttons; a failure is handled only by afterRunStep.
        ok = session_->loadDateTime();
        inRunStep_ = false;
    }
    afterRunStep(ok);
}

void TCalibrationForm::RTCClockOutButtonClick() {
    if (busy_ || !running()) {
        return;
    }
    bool ok = false;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        ok = session_->clockOut();
        inRunStep_ = false;
    }
    if (ok) {
        // Clock Out works once per run: success disables it and opens the TDB0 step.
        RTCClockOutButton->setEnabled(false);
        HT1382TDB0Button->setEnabled(true);
    }
    afterRunStep(ok);
}

void TCalibrationForm::HT1382TDB0ButtonClick() {
    if (busy_ || !running()) {
        return;
    }
    std::optional<std::uint8_t> v;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        v = session_->ReadTrimBefore();
        inRunStep_ = false;
    }
    // The trim byte read is shown as TDB0 and unlocks Calibrate.
    if (v) {
        HT1382CalibrateButton->setEnabled(true);
        HT1382TDB0Button->setEnabled(false);
        TDB0Label->setText(QString::number(*v));
    }
    afterRunStep(v.has_value());
}

void TCalibrationForm::HT1382CalibrateButtonClick() {
    if (busy_ || !running()) {
        return;
    }
    // Seven digits in hundredths of a hertz; blanks count as 0.
    std::int64_t f = 0;
    const QString text = FrequencyMaskEdit->displayText();
    // Short text is padded with '0' and blanks count as 0. For example "3276800" gives f =
    // 3276800, which is 32768.00 Hz, and "32768" followed by two blanks gives the same 3276800.
    for (int i = 0; i < 7; ++i) {
        const QChar ch = i < text.size() ? text.at(i) : QChar(u'0');
        f = f * 10 + (ch.isDigit() ? ch.digitValue() : 0);
    }
    std::optional<std::uint8_t> v;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        v = session_->Calibrate(f);
        inRunStep_ = false;
    }
    // Calibrate's byte is shown as TDB1a and unlocks TDB1; a failed call leaves the buttons as
    // they were.
    if (v) {
        HT1382CalibrateButton->setEnabled(false);
        HT1382TDB1Button->setEnabled(true);
        TDB1aLabel->setText(QString::number(*v));
    }
    afterRunStep(v.has_value());
}

void TCalibrationForm::HT1382TDB1ButtonClick() {
    if (busy_ || !running()) {
        return;
    }
    std::optional<std::uint8_t> v;
    {
        ExchangeGuard guard(busy_);
        inRunStep_ = true;
        v = session_->ReadTrimBefore();
        // A failed date load clears v, so the step counts as failed even though TDB1b keeps its
        // byte and the TDB1 button stays off.
        if (v) {
            // The byte is shown before the date and time go in, as the operator reads along.
            HT1382TDB1Button->setEnabled(false);
            TDB1bLabel->setText(QString::number(*v));
            if (!session_->loadDateTime()) {
                v.reset();
            }
        }
        inRunStep_ = false;
    }
    afterRunStep(v.has_value());
}

TCalibrationForm* installCalibrationForm(TMainForm& main, CalibrationServices services) {
    auto* form = new TCalibrationForm(main.document(), main.dialogs(), std::move(services), &main);
    // The activate callback lets the main window bring the form up as one of its child forms. The
    // repaint callback refreshes the ladder grid's viewport when a grid exists.
    form->setShell([&main, form] { main.ActivateAChildForm(form); },
                   [&main] {
                       if (LadderGrid* grid = main.grid()) {
                           grid->viewport()->update();
                       }
                   });
    main.registerChildForm(ChildForm::Calibration, form);
    if (QAction* item = main.action(QStringLiteral("CalibrationMenuItem"))) {
        // The menu item's connections to the main window are dropped, so the main window's own
        // handler no longer runs and the password check runs instead.
        QObject::disconnect(item, &QAction::triggered, &main, nullptr);
        QObject::connect(item, &QAction::triggered, form, &TCalibrationForm::CalibrationMenuItemClick);
    }
    // Filtering the main window's events lets eventFilter stop a run when the main window closes.
    main.installEventFilter(form);
    return form;
}

} // namespace ladder
