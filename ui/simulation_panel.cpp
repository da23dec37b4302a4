/*
 * Builds the simulation panel on the main window and keeps it in step with the simulator. The
 * constructor creates hidden, draggable group boxes of lamps, buttons, track bars and the LCD,
 * then the View menu items, the run controls and the chart and script docks, and puts start and
 * stop into the main window's hooks. start() lays out only the items the program uses, places the
 * boxes and starts a 100 ms timer. Each firing advances the simulator by the speed factor, through
 * a playing script or freely, and calls stepped() after each advance to count lamp changes and
 * sample the recording. afterScan() then repaints every widget from the simulator. The members
 * ticks_, watched_, recording_ and coverage_ are shared by these paths, and refreshing_ keeps
 * track bar updates made by refreshBars() from being sent back to the simulator.
 */
#include "ui/simulation_panel.h"

#include "ui/coverage_overlay.h"
#include "ui/document_signals.h"
#include "ui/ladder_grid.h"
#include "ui/script_view.h"
#include "ui/timing_chart.h"

#include "sim/alarms.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <limits>

namespace ladder {

namespace {

// Lit colour for inputs and for input lamps' blink rings; the others are the filtered-lamp gold
// and the unlit LCD background.
const QColor kLawnGreen(124, 252, 0);
const QColor kGold(255, 215, 0);
const QColor kMoneyGreen(192, 220, 192);
// Vertical distance in pixels between rows in every box; each layout places row k at its top plus
// k times this.
constexpr int kPitch = 25;
// A lamp column wraps after this many lamps, and the next column starts 50 pixels to the right.
constexpr int kLampsPerColumn = 16;

// Maps the simulator's lamp colour to a paint colour; Black, and any value the switch does not
// name, paints black.
QColor lampColour(sim::LampColour c) {
    switch (c) {
    case sim::LampColour::LawnGreen:
        return kLawnGreen;
    case sim::LampColour::Red:
        return Qt::red;
    case sim::LampColour::Gold:
        return kGold;
    case sim::LampColour::Black:
        break;
    }
    return Qt::black;
}

// Outputs, relays, comparators and alarms light red and inputs light green; either one shows black
// when off.
QColor redWhen(bool on) {
    return on ? QColor(Qt::red) : QColor(Qt::black);
}
QColor greenWhen(bool on) {
    return on ? kLawnGreen : QColor(Qt::black);
}

// Style sheet for the running value labels of timers and counters; Blue, and any other value,
// gives blue text.
QString valueStyle(sim::ValueColour c) {
    switch (c) {
    case sim::ValueColour::Red:
        return QStringLiteral("color: red");
    case sim::ValueColour::Yellow:
        return QStringLiteral("color: #b8a000");
    case sim::ValueColour::Blue:
        break;
    }
    return QStringLiteral("color: blue");
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Names a widget and hands back the same pointer, so that it can be created and named in one
// expression. The names matter: buildChart() turns each lamp's object name into the signal name it
// watches, for example "DInFltLamp1" into "DInFlt1".
template <typename T> T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

} // namespace

// --- Lamps, buttons, LCD, boxes ---

SimLamp::SimLamp(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    // The lamp sits in no layout, so it sizes itself; its width follows the caption.
    resize(sizeHint());
}

// A new caption changes the width that sizeHint() returns, so the lamp resizes as well as
// repaints.
void SimLamp::setCaption(const QString& caption) {
    caption_ = caption;
    resize(sizeHint());
    update();
}

// Repaints only on a real change, because the refresh sets the mark on every watched lamp each
// time; an invalid QColor removes the ring.
void SimLamp::setBlinkMark(const QColor& colour) {
    if (colour != blinkMark_) {
        blinkMark_ = colour;
        update();
    }
}

// Repaints only when the colour differs; UpdateSimulationResults sets every lamp's colour on each
// refresh.
void SimLamp::setColour(const QColor& colour) {
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

// A lamp with no caption is just its 18 by 18 circle. With a caption it is 24 pixels plus the text
// width, but at least 44, so a caption 14 pixels wide gives 38, which becomes 44. That keeps the
// 44-pixel grid of the state machine lamps even.
QSize SimLamp::sizeHint() const {
    return {caption_.isEmpty() ? 18 : std::max(44, 24 + fontMetrics().horizontalAdvance(caption_)), 18};
}

// The circle takes the left 16 pixels and the caption starts at x = 20, which leaves the 4-pixel
// gap that sizeHint() counts.
void SimLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::gray);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(1, 1, 15, 15));
    if (blinkMark_.isValid()) {
        // A ring in the ON colour around the lamp's present state.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(blinkMark_, 3));
        painter.drawEllipse(QRectF(2.5, 2.5, 12, 12));
    }
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(20, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft, caption_);
    }
}

// A left click asks to force the item, as wired for DQ and Aux lamps, and a right click asks to
// chart it; other buttons do nothing.
void SimLamp::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
    } else if (event->button() == Qt::RightButton) {
        emit chartRequested();
    }
}

// Input buttons take no focus, so a click leaves keyboard focus where it was.
SimInputButton::SimInputButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
}

// Every mouse button presses the button and is passed on, so the panel can tell left, right and
// middle apart. The base handler is not called, so QPushButton's own clicked signal is never
// emitted here.
void SimInputButton::mousePressEvent(QMouseEvent* event) {
    setDown(true);
    emit mouseDown(event->button());
}

// Release is reported whatever the button was, which ends both the held and the permanent mode on
// the simulator side.
void SimInputButton::mouseReleaseEvent(QMouseEvent*) {
    setDown(false);
    emit mouseUp();
}

// A bold fixed-pitch font, so every character centres in cells of equal size.
LcdStringGrid::LcdStringGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LCDDisplayStringGrid"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(16);
    font.setBold(true);
    setFont(font);
    resize(sizeHint());
}

// 16 cells 17 pixels wide and 2 rows 24 pixels high, plus one pixel of border on each side: 274 by
// 50.
QSize LcdStringGrid::sizeHint() const {
    return {16 * 17 + 2, 2 * 24 + 2};
}

// The view is compared as a whole and the grid repaints only when something in it differs.
void LcdStringGrid::setView(const sim::LcdView& view) {
    if (!(view == view_)) {
        view_ = view;
        update();
    }
}

// Row 1 followed by row 2 as one string; paintEvent cuts it into cells by index alone.
QString LcdStringGrid::text() const {
    return q(view_.rowText(1)) + q(view_.rowText(2));
}

// A lit backlight shows bright green and an unlit one the pale green.
QColor LcdStringGrid::background() const {
    return view_.backlight ? kLawnGreen : kMoneyGreen;
}

// Cell i goes to column i % 16 and row i / 16, so character 17 lands in column 1 of the second
// row. Drawing stops at kLcdCells or at the end of the text, whichever comes first.
void LcdStringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setPen(Qt::black);
    const QString all = text();
    for (int i = 0; i < sim::kLcdCells && i < all.size(); ++i) {
        const QRect cell(1 + (i % 16) * 17, 1 + (i / 16) * 24, 17, 24);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.drawText(cell, Qt::AlignCenter, all.mid(i, 1));
    }
}

// The box fills its own background, so the grid beneath it does not show through.
PanelGroupBox::PanelGroupBox(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
}

// The X limits: if the title ends at 120 pixels, the box may move left to x = 20 − 120 = −100, so
// 20 pixels of title stay visible. On the right it may move to the parent's width minus 20.
// Vertically the box stays between 0 and the parent's height minus 20, and std::max keeps that
// range valid in a parent smaller than 20 pixels. A box without a parent is moved as asked.
void PanelGroupBox::moveClamped(QPoint topLeft) {
    const QWidget* p = parentWidget();
    if (p != nullptr) {
        // The title is what the box is dragged back by: its last 20 pixels stay in on the left, its
        // first 20 on the right and at the bottom.
        constexpr int keep = 20;
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const int titleEnd =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this).right() + 1;
        topLeft.setX(std::clamp(topLeft.x(), keep - std::max(keep, titleEnd), p->width() - keep));
        topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, p->height() - keep)));
    }
    move(topLeft);
}

// Remembers where inside the box it was grabbed, and raises the box above the others so that it is
// dragged on top.
void PanelGroupBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        pressOffset_ = event->position().toPoint();
        raise();
    }
}

// The grab point mapped into the parent, minus the press offset, keeps that same point of the box
// under the cursor.
void PanelGroupBox::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        moveClamped(mapToParent(event->position().toPoint()) - pressOffset_);
    }
}

// Any release ends a drag, including one made with a button other than the one that began it.
void PanelGroupBox::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

// --- The panel ---

// A script played on the panel drives the panel's own run: its ticks are the panel's simulated
// time, and every step feeds the chart and the lamps' blinks.
class SimulationPanel::Host final : public sim::ScriptHost {
  public:
    // Lets the script player run the panel's own simulator and clock, and holds a reference to the
    // panel, which owns it.
    explicit Host(SimulationPanel& panel) : panel_(panel) {}
    // Starts the run on the simulator it is given and reports nothing back.
    std::optional<std::string> startRun(sim::Simulator& s) override {
        s.startRun();
        return std::nullopt;
    }
    // Script time is added to the panel's ticks_, so the time label, the chart and runUntil()
    // follow the script's time.
    void ticksPassed(std::int64_t n) override { panel_.ticks_ += n; }
    // Each script step counts lamp changes and samples the chart, just as a free tick does.
    void stepped(const sim::Simulator&) override { panel_.stepped(); }

  private:
    SimulationPanel& panel_;
};

// The build order matters. The boxes exist before the View menu names and toggles them, and
// chartItem_ exists before buildChart() connects to it. Every lamp exists before buildChart()
// scans them by name, and the chart and script windows exist before UpdateLanguage() sets their
// text.
SimulationPanel::SimulationPanel(TMainForm& form, sim::LocalClock* clock)
    : QObject(&form), form_(form), session_(std::make_unique<sim::SimulatorSession>(form.document(), clock)) {
    // One tick per firing at speed 1; the time label reads ticks as tenths of a second, so at
    // speed n each firing advances n ticks.
    SimulationTimer = new QTimer(this);
    SimulationTimer->setObjectName(QStringLiteral("SimulationTimer"));
    SimulationTimer->setInterval(100);
    connect(SimulationTimer, &QTimer::timeout, this, &SimulationPanel::SimulationTimerTimer);
    buildBoxes();
    buildViewMenu();
    buildRunControls();
    buildChart();
    host_ = std::make_unique<Host>(*this);
    // Takes a copy of the current hooks and changes only the simulator fields, so hooks set
    // elsewhere stay as they are.
    ShellHooks hooks = form_.shellHooks();
    hooks.simulatorSession = session_.get();
    hooks.SimulationStarted = [this] { start(); };
    hooks.SimulationStopped = [this] { stop(); };
    form_.setHooks(hooks);
    // A replaced document or a new language redoes every caption. Coverage from a finished run is
    // dropped once the ladder grids or coil column change, but never while a run goes on.
    connect(form_.documentSignals(), &DocumentSignals::changed, this,
            [this](ChangeKind kind, BlockSet blocks) {
                if (kind == ChangeKind::Replaced || blocks.contains(block::LanguageSelection)) {
                    UpdateLanguage();
                }
                // The marks of the last run hold until its diagram changes.
                const bool ladder = blocks.contains(block::LadderContactGrid) ||
                                    blocks.contains(block::LadderLinkGrid) ||
                                    blocks.contains(block::LadderCoilColumn);
                if (!form_.simulationRunning() && coverage_ && (kind == ChangeKind::Replaced || ladder)) {
                    coverage_.reset();
                    refreshCoverage();
                }
            });
    UpdateLanguage();
    refreshBars();
}

// The order is deliberate. The player is dropped first because it refers to the simulator and to
// host_. The observer is cleared because coverage_ dies with the panel. The hooks are cleared
// because they capture this, and the main window must not call into a destroyed panel.
SimulationPanel::~SimulationPanel() {
    player_.reset();
    simulator().setObserver(nullptr);
    ShellHooks hooks = form_.shellHooks();
    hooks.simulatorSession = nullptr;
    hooks.SimulationStarted = nullptr;
    hooks.SimulationStopped = nullptr;
    form_.setHooks(hooks);
}

namespace {
// A named label 20 pixels high with a fixed width; the callers move it into place.
QLabel* label(QWidget* parent, const QString& name, int width) {
    auto* l = named(new QLabel(parent), name);
    l->resize(width, 20);
    return l;
}
} // namespace

// Each row gets a button, a permanent check box and a raw lamp, and when filtered is set also a
// filtered lamp, all named from the prefix. The lambdas keep a reference to list, so list must be
// a member that outlives the connections. The notes go into inputNotes_ in call order, which
// layoutInputs() reads as DIn, Keys and NetIns, so buildBoxes() must keep that order.
void SimulationPanel::buildInputs(InputList& list, const char* prefix, int count, bool filtered) {
    QWidget* box = groups_[list.group].box;
    const QString p = QLatin1String(prefix);
    for (int n = 1; n <= count; ++n) {
        InputRow r;
        // Keys are captioned F1, F2 and so on; the other inputs show only their number.
        const QString caption = list.group == Keys ? QStringLiteral("F%1").arg(n) : QString::number(n);
        r.button = named(new SimInputButton(caption, box), p + QStringLiteral("Button%1").arg(n));
        r.button->resize(32, 22);
        r.permanent = named(new QCheckBox(box), p + QStringLiteral("PermanentCheckBox%1").arg(n));
        r.permanent->setFocusPolicy(Qt::NoFocus);
        // A dark frame on white, filled when ticked: the panel's grey would swallow the usual box.
        r.permanent->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 12px; height: 12px; border: "
                                                  "2px solid #202020; background: white; }"
                                                  "QCheckBox::indicator:checked { background: #202020; }"));
        r.rawCaption =
            named(new QLabel(p + QLatin1Char(':'), box), p + QStringLiteral("LampCaption%1").arg(n));
        r.rawCaption->adjustSize();
        // The raw lamp has no caption, so it is 18 pixels wide. Its name "DInLamp1" becomes the
        // signal "DIn1", and the filtered one, "DInFltLamp1", becomes "DInFlt1".
        r.raw = named(new SimLamp({}, box), p + QStringLiteral("Lamp%1").arg(n));
        if (filtered) {
            r.filteredCaption = named(new QLabel(p + QStringLiteral("Flt:"), box),
                                      p + QStringLiteral("FltLampCaption%1").arg(n));
            r.filteredCaption->adjustSize();
            r.filtered = named(new SimLamp({}, box), p + QStringLiteral("FltLamp%1").arg(n));
        }
        connect(r.button, &SimInputButton::mouseDown, this,
                [this, &list, n](Qt::MouseButton b) { inputDown(list, n, b); });
        connect(r.button, &SimInputButton::mouseUp, this, [this, &list, n] { inputUp(list, n); });
        list.rows.push_back(r);
    }
    inputNotes_.push_back(named(new QLabel(box), p + QStringLiteral("NoteLabel")));
}

// Numbered lamps in the group's box, named prefix + "Lamp" + n; the caller lays them out later.
std::vector<SimLamp*> SimulationPanel::buildLamps(GroupIndex g, const char* prefix, int count) {
    std::vector<SimLamp*> lamps;
    for (int n = 1; n <= count; ++n) {
        lamps.push_back(named(new SimLamp(QString::number(n), groups_[g].box),
                              QLatin1String(prefix) + QStringLiteral("Lamp%1").arg(n)));
    }
    return lamps;
}

// SmA uses slot 0 and every other group slot 1. Outputs run eight to a row, 44 pixels apart, from
// y = 66. Inputs use the same grid from y = 70 + 2 × 25 = 120, level with the "In:" caption at 66
// + 50 + 4. The box is sized for two rows of outputs and two rows of inputs.
void SimulationPanel::buildMachine(GroupIndex g, const char* prefix) {
    MachineWidgets& m = machines_[g == SmA ? 0 : 1];
    QWidget* box = groups_[g].box;
    const QString p = QLatin1String(prefix);
    m.state = label(box, p + QStringLiteral("StateLabel"), 330);
    m.state->move(8, 20);
    m.tSet = label(box, p + QStringLiteral("TSetLabel"), 120);
    m.tSet->move(8, 42);
    m.timer = label(box, p + QStringLiteral("TimerLabel"), 120);
    m.timer->move(140, 42);
    auto* q = label(box, p + QStringLiteral("QCaption"), 60);
    q->setText(p + QStringLiteral("Q:"));
    q->move(8, 66);
    auto* in = label(box, p + QStringLiteral("InCaption"), 60);
    in->setText(p + QStringLiteral("In:"));
    in->move(8, 66 + 2 * kPitch + 4);
    for (int n = 1; n <= sim::kMachineOutputs; ++n) {
        auto* lamp = named(new SimLamp(QString::number(n), box), p + QStringLiteral("QLamp%1").arg(n));
        lamp->move(60 + ((n - 1) % 8) * 44, 66 + ((n - 1) / 8) * kPitch);
        m.outputs.push_back(lamp);
        auto* input = named(new SimLamp(QString::number(n), box), p + QStringLiteral("InLamp%1").arg(n));
        input->move(60 + ((n - 1) % 8) * 44, 70 + (2 + (n - 1) / 8) * kPitch);
        m.inputs.push_back(input);
    }
    box->resize(60 + 8 * 44 + 8, 70 + 4 * kPitch + 8);
}

// Bar i is cast to AnalogBar, and refreshBars() reads bars 0–1 from ptc and 2–5 from anIn, so the
// names array must keep that order. Each bar takes its range from the simulator, and each row is
// 30 pixels below the last.
void SimulationPanel::buildAnalogInputs() {
    QWidget* box = groups_[AnalogInputs].box;
    static const char* const names[6] = {"PTC1", "PTC2", "AnIn1", "AnIn2", "AnIn3", "AnIn4"};
    for (int i = 0; i < 6; ++i) {
        const sim::BarRange range = sim::analogBarRange(static_cast<sim::AnalogBar>(i));
        auto* caption = label(box, QLatin1String(names[i]) + QStringLiteral("NameLabel"), 46);
        caption->setText(QLatin1String(names[i]) + QStringLiteral(":"));
        caption->move(8, 22 + i * 30);
        auto* bar =
            named(new QSlider(Qt::Horizontal, box), QLatin1String(names[i]) + QStringLiteral("TrackBar"));
        bar->setRange(range.min, range.max);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setGeometry(56, 22 + i * 30, 150, 20);
        analogBars_[static_cast<std::size_t>(i)] = bar;
        analogCaptions_[static_cast<std::size_t>(i)] =
            label(box, QLatin1String(names[i]) + QStringLiteral("ValueLabel"), 110);
        analogCaptions_[static_cast<std::size_t>(i)]->move(212, 22 + i * 30);
        connect(bar, &QSlider::valueChanged, this, [this, i] { AnalogTrackBarChange(i); });
    }
    box->resize(330, 22 + 6 * 30 + 6);
}

// The bars hold the year, the month, the day and the minute of the day (0–1439, that is 24 × 60 −
// 1). refreshBars() narrows the day bar's range to the month's length. chopped(8) removes
// "TrackBar" from each name, so "YearTrackBar" gives "YearLabel".
void SimulationPanel::buildClock() {
    QWidget* box = groups_[Rtc].box;
    static const char* const names[4] = {"YearTrackBar", "MonthTrackBar", "DayTrackBar", "ClockTrackBar"};
    static const std::pair<int, int> ranges[4] = {{2009, 2099}, {1, 12}, {1, 31}, {0, 1439}};
    for (std::size_t i = 0; i < 4; ++i) {
        clockCaptions_[i] = label(box, QLatin1String(names[i]).chopped(8) + QStringLiteral("Label"), 150);
        clockCaptions_[i]->move(8, 22 + static_cast<int>(i) * 30);
        auto* bar = named(new QSlider(Qt::Horizontal, box), QLatin1String(names[i]));
        bar->setRange(ranges[i].first, ranges[i].second);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setGeometry(160, 22 + static_cast<int>(i) * 30, 160, 20);
        clockBars_[i] = bar;
        // All four bars share one handler, which sends the four values together.
        connect(bar, &QSlider::valueChanged, this, [this] { RTCTrackBarChange(); });
    }
    weekdayLabel_ = label(box, QStringLiteral("WeekDayLabel"), 150);
    weekdayLabel_->move(8, 22 + 4 * 30);
    // The alarm lamps are made with numeric captions like any other group and relabelled just
    // below.
    weeklyAlarms_ = buildLamps(Rtc, "RTCWA", sim::kWeeklyAlarms);
    yearlyAlarms_ = buildLamps(Rtc, "RTCYA", sim::kYearlyAlarms);
    // Each alarm lamp names its alarm as the diagram does, so weekly and yearly ones are told apart.
    for (std::size_t i = 0; i < weeklyAlarms_.size(); ++i) {
        weeklyAlarms_[i]->setCaption(QStringLiteral("RTCWA%1").arg(i + 1));
    }
    for (std::size_t i = 0; i < yearlyAlarms_.size(); ++i) {
        yearlyAlarms_[i]->setCaption(QStringLiteral("RTCYA%1").arg(i + 1));
    }
}

// Every box starts hidden, and start() shows the ones the program uses. Each box carries two texts
// in both languages: the box title, and the View menu item.
void SimulationPanel::buildBoxes() {
    QWidget* host = form_.centralWidget();
    const auto box = [&](GroupIndex g, const char* name, BiText title, BiText item) {
        groups_[g].box = named(new PanelGroupBox(host), QLatin1String(name));
        groups_[g].title = std::move(title);
        groups_[g].item = std::move(item);
        groups_[g].box->hide();
    };
    box(DIn, "DiscreteInputsGroupBox", {"Discrete Inputs", "Sayısal Girişler"},
        {"Discrete Inputs", "Sayısal Girişler"});
    box(DQ, "DiscreteOutputsGroupBox", {"DQ - Discrete Outputs", "DQ - Sayısal Çıkışlar"},
        {"Discrete Outputs", "Sayısal Çıkışlar"});
    box(Aux, "AuxiliariesGroupBox", {"Aux - Auxiliary Relays", "Aux - Yardımcı Röleler"},
        {"Auxiliaries", "Yardımcı Röleler"});
    box(Tmr, "TimersGroupBox", {"Tmr - Timers", "Tmr - Zaman Röleleri"}, {"Timers", "Zaman Röleleri"});
    box(Cnt, "CountersGroupBox", {"Cnt - Counters", "Cnt - Sayıcılar"}, {"Counters", "Sayıcılar"});
    box(CntCmp, "CntCmpGroupBox", {"CntCmp - Counter Comparators", "CntCmp - Sayıcı Karşılaştırıcıları"},
        BiText::same("CntCmp"));
    box(SmA, "SmAGroupBox", {"State Machine A", "Durum Makinesi A"}, BiText::same("SmA"));
    box(SmB, "SmBGroupBox", {"State Machine B", "Durum Makinesi B"}, BiText::same("SmB"));
    box(Keys, "KeysGroupBox", {"Front Panel F Keys", "Ön Panel F Tuşları"}, {"Keys", "Ön Panel F Tuşları"});
    box(AnCmp, "AnCmpGroupBox", {"AnCmp - Analog Comparators", "AnCmp - Analog Karşılaştırıcılar"},
        BiText::same("AnCmp"));
    box(Pswd, "PswdGroupBox", {"Pswd - Special Password Flags", "Pswd - Özel Şifre Kontakları"},
        BiText::same("Pswd"));
    box(Rtc, "RTCWAGroupBox", {"Real Time Clock", "Gerçek Zaman Saati"}, BiText::same("RTCWA"));
    box(NetIns, "NetInsGroupBox", {"MODBUS Contacts", "MODBUS Kontakları"}, BiText::same("NetIns"));
    box(AnalogInputs, "AnalogInputsGroupBox", BiText::same("  AnInps  "),
        {"Analog Inputs", "Analog Girişler"});
    box(Lcd, "LCDDisplayGroupBox", {"Active Screen", "Aktif Ekran"}, {"LCD Module", "LCD Modülü"});

    // The fast counter label lives in the DIn box; layoutInputs() shows it only when input 1 or 2
    // is used.
    buildInputs(inputs_, "DIn", sim::kInputs, true);
    fastCounterLabel_ = label(groups_[DIn].box, QStringLiteral("FstCntLabel"), 300);
    buildInputs(keys_, "Key", sim::kKeys, true);
    buildInputs(netIns_, "NetIn", sim::kNetworkInputs, false);
    outputs_ = buildLamps(DQ, "DQ", sim::kOutputs);
    // Lamp n − 1 reports the 1-based number n, which the simulator's click handler takes.
    for (int n = 1; n <= sim::kOutputs; ++n) {
        connect(outputs_[static_cast<std::size_t>(n - 1)], &SimLamp::clicked, this,
                [this, n] { HandleSimDQClick(n); });
    }
    auxiliaries_ = buildLamps(Aux, "Aux", sim::kAuxiliaries);
    for (int n = 1; n <= sim::kAuxiliaries; ++n) {
        connect(auxiliaries_[static_cast<std::size_t>(n - 1)], &SimLamp::clicked, this,
                [this, n] { HandleSimMClick(n); });
    }
    counterComparators_ = buildLamps(CntCmp, "CntCmp", sim::kCounterComparators);
    analogComparators_ = buildLamps(AnCmp, "AnCmp", sim::kAnalogComparators);
    // Password buttons react to the press only; they have no permanent box and no release
    // handling.
    for (int n = 1; n <= sim::kPasswordFlags; ++n) {
        QWidget* b = groups_[Pswd].box;
        auto* button =
            named(new SimInputButton(QString::number(n), b), QStringLiteral("PswdButton%1").arg(n));
        button->resize(32, 22);
        auto* lamp = named(new SimLamp({}, b), QStringLiteral("PswdLamp%1").arg(n));
        connect(button, &SimInputButton::mouseDown, this, [this, n] { HandleSimPswdMouseDown(n); });
        passwords_.emplace_back(button, lamp);
    }
    for (int n = 1; n <= sim::kTimers; ++n) {
        QWidget* b = groups_[Tmr].box;
        TimerRow r;
        r.lamp = named(new SimLamp(QString::number(n), b), QStringLiteral("TmrLamp%1").arg(n));
        r.type = label(b, QStringLiteral("TmrTypeLabel%1").arg(n), 40);
        r.presetA = label(b, QStringLiteral("TmrPresetALabel%1").arg(n), 60);
        r.presetB = label(b, QStringLiteral("TmrPresetBLabel%1").arg(n), 60);
        r.running = label(b, QStringLiteral("TmrRunningLabel%1").arg(n), 60);
        timers_.push_back(r);
    }
    for (int n = 1; n <= sim::kCounters; ++n) {
        QWidget* b = groups_[Cnt].box;
        CounterRow r;
        r.lamp = named(new SimLamp(QString::number(n), b), QStringLiteral("CntLamp%1").arg(n));
        r.preset = label(b, QStringLiteral("CntPresetLabel%1").arg(n), 70);
        r.direction = label(b, QStringLiteral("CntDirectionLabel%1").arg(n), 50);
        r.value = label(b, QStringLiteral("CntValueLabel%1").arg(n), 50);
        counters_.push_back(r);
    }
    buildMachine(SmA, "SmA");
    buildMachine(SmB, "SmB");
    buildAnalogInputs();
    buildClock();
    // The grid is placed below the title, and the box is the grid plus 8 pixels on each side and
    // 30 in height for the title.
    LCDDisplayStringGrid = new LcdStringGrid(groups_[Lcd].box);
    LCDDisplayStringGrid->move(8, 22);
    LCDDisplayStringGrid->setAttribute(Qt::WA_TransparentForMouseEvents); // drags move the box
    groups_[Lcd].box->resize(LCDDisplayStringGrid->width() + 16, LCDDisplayStringGrid->height() + 30);
}

// One checkable item per group. The names array is indexed by GroupIndex, so it must follow the
// enum's order.
void SimulationPanel::buildViewMenu() {
    QMenu* view = form_.viewMenu();
    static const char* const names[kGroups] = {
        "ShowDInMenuItem",    "ShowDQMenuItem",           "ShowAuxMenuItem",  "ShowTmrMenuItem",
        "ShowCntMenuItem",    "ShowCntCmpMenuItem",       "ShowSmAMenuItem",  "ShowSmBMenuItem",
        "ShowKeysMenuItem",   "ShowAnCmpMenuItem",        "ShowPswdMenuItem", "ShowRTCWAMenuItem",
        "ShowNetInsMenuItem", "ShowAnalogInputsMenuItem", "ShowLCDMenuItem"};
    for (int i = 0; i < kGroups; ++i) {
        const auto g = static_cast<GroupIndex>(i);
        QAction* a = named(view->addAction(QString()), QLatin1String(names[i]));
        a->setCheckable(true);
        a->setChecked(true);
        groups_[g].viewItem = a;
        // A checked item shows its box only while the item is enabled, that is while the program
        // uses the group. A newly shown box is raised and placed if it has no place yet.
        connect(a, &QAction::triggered, this, [this, g](bool checked) {
            groups_[g].box->setVisible(checked && groups_[g].viewItem->isEnabled());
            if (checked) {
                groups_[g].box->raise();
                placeBoxes();
            }
        });
    }
    view->addSeparator();
    chartItem_ = named(view->addAction(QString()), QStringLiteral("ShowTimingChartMenuItem"));
    chartItem_->setCheckable(true);
    coverageItem_ = named(view->addAction(QString()), QStringLiteral("ShowCoverageMenuItem"));
    coverageItem_->setCheckable(true);
    // Toggling the item shows or clears the marks at once, even while the run is paused.
    connect(coverageItem_, &QAction::toggled, this, [this] { refreshCoverage(); });
}

// The chart dock reads recording_, which the panel fills.
void SimulationPanel::buildChart() {
    chart_ = new TimingChartWindow(recording_, &form_);
    chart_->hide();
    form_.addDockWidget(Qt::BottomDockWidgetArea, chart_);
    connect(chartItem_, &QAction::triggered, chart_, &QWidget::setVisible);
    // The item is unchecked only when the dock has really gone from view, not whenever the dock
    // reports that it is hidden.
    connect(chart_, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (!shown && !chart_->isVisible()) {
            chartItem_->setChecked(false);
        }
    });
    // With the run going, a new sample at the present tick gives a newly added signal a value at
    // once.
    connect(chart_, &TimingChartWindow::signalsChanged, this, [this] {
        if (form_.simulationRunning()) {
            recording_.sample(simulator(), ticks_);
        }
        chart_->chart()->recordingChanged();
    });
    scriptWindow_ = new ScriptWindow(&form_);
    scriptWindow_->hide();
    form_.addDockWidget(Qt::BottomDockWidgetArea, scriptWindow_);
    connect(scriptWindow_->stopButton(), &QPushButton::clicked, this, &SimulationPanel::stopScript);
    // The overlay draws coverage marks on the ladder grid; refreshCoverage() feeds it.
    coverageOverlay_ = new CoverageOverlay(*form_.grid());

    // Every lamp with a name of the script language: its blinks are counted, a right click charts it.
    for (SimLamp* lamp : form_.findChildren<SimLamp*>()) {
        QString name = lamp->objectName();
        const auto at = name.lastIndexOf(QStringLiteral("Lamp"));
        if (at <= 0) {
            continue;
        }
        const QString kind = name.left(at);
        const QString signal = kind + name.mid(at + 4);
        const bool input = kind == QStringLiteral("DIn") || kind == QStringLiteral("DInFlt") ||
                           kind == QStringLiteral("Key") || kind == QStringLiteral("KeyFlt") ||
                           kind == QStringLiteral("NetIn");
        const QString second = kind == QStringLiteral("Tmr")   ? signal + QStringLiteral(".remaining")
                               : kind == QStringLiteral("Cnt") ? signal + QStringLiteral(".value")
                                                               : QString();
        watchLamp(lamp, signal, input ? kLawnGreen : QColor(Qt::red), second);
    }
}

// A name the simulator cannot bind leaves the lamp neither counted nor chartable. Otherwise the
// lamp is watched with its lit colour, and a right click charts the signal and then its second
// signal, if there is one.
void SimulationPanel::watchLamp(SimLamp* lamp, const QString& name, const QColor& on, const QString& second) {
    auto signal = sim::SignalName::bind(name.toStdString());
    if (!signal) {
        return; // state machine inputs have no name of their own
    }
    lamps_.push_back({lamp, std::move(signal), on});
    connect(lamp, &SimLamp::chartRequested, this, [this, name, second] {
        addChartSignal(name.toStdString());
        if (!second.isEmpty()) {
            addChartSignal(second.toStdString());
        }
    });
}

// The dock is shown and the item checked only when the chart accepts the name.
bool SimulationPanel::addChartSignal(const std::string& name) {
    if (!chart_->addSignal(name)) {
        return false;
    }
    chart_->show();
    chartItem_->setChecked(true);
    return true;
}

// The run controls go into the main window's run area, hidden until start(). Each speed entry
// carries its factor as item data.
void SimulationPanel::buildRunControls() {
    QWidget* host = form_.centralWidget();
    PauseButton = named(new QPushButton(host), QStringLiteral("PauseButton"));
    StepButton = named(new QPushButton(host), QStringLiteral("StepButton"));
    SpeedBox = named(new QComboBox(host), QStringLiteral("SpeedBox"));
    for (const int f : {1, 2, 5, 10, 100, 1000}) {
        SpeedBox->addItem(QStringLiteral("x%1").arg(f), f);
    }
    SimulatedTimeLabel = named(new QLabel(host), QStringLiteral("SimulatedTimeLabel"));
    SimulatedTimeLabel->setMinimumWidth(90);
    PlayScriptButton = named(new QPushButton(host), QStringLiteral("PlayScriptButton"));
    RunUntilButton = named(new QPushButton(host), QStringLiteral("RunUntilButton"));
    RunUntilLabel = named(new QLabel(host), QStringLiteral("RunUntilLabel"));
    CoverageLabel = named(new QLabel(host), QStringLiteral("CoverageLabel"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{PauseButton, StepButton, SpeedBox, SimulatedTimeLabel,
                                         PlayScriptButton, RunUntilButton, RunUntilLabel, CoverageLabel}) {
        w->setFocusPolicy(Qt::NoFocus);
        w->hide();
        form_.addRunControl(w);
    }
    connect(PlayScriptButton, &QPushButton::clicked, this, &SimulationPanel::PlayScriptButtonClick);
    connect(RunUntilButton, &QPushButton::clicked, this, &SimulationPanel::RunUntilButtonClick);
    connect(PauseButton, &QPushButton::clicked, this, &SimulationPanel::PauseButtonClick);
    connect(StepButton, &QPushButton::clicked, this, &SimulationPanel::StepButtonClick);
    // activated fires only on the user's choice, so the setCurrentIndex() call in setSpeed() does
    // not run setSpeed() again.
    connect(SpeedBox, &QComboBox::activated, this,
            [this](int index) { setSpeed(SpeedBox->itemData(index).toInt()); });
}

// Sets every visible text for the document's language. The pause button's text depends on paused_,
// which is why PauseButtonClick() calls this. During a run the results are redrawn too, since
// months, weekdays, directions and state titles are language texts.
void SimulationPanel::UpdateLanguage() {
    const Language lang = form_.document().language();
    const bool en = lang == Language::English;
    for (Group& g : groups_) {
        g.box->setTitle(q(g.title.in(lang)));
        g.viewItem->setText(q(g.item.in(lang)));
    }
    for (QLabel* note : inputNotes_) {
        note->setText(en ? QStringLiteral("Check box for permanent operation")
                         : QStringLiteral("Sürekli çıkış için kutuyu işaretleyin"));
        note->adjustSize();
    }
    PauseButton->setText(paused_ ? (en ? QStringLiteral("Continue") : QStringLiteral("Devam"))
                                 : (en ? QStringLiteral("Pause") : QStringLiteral("Duraklat")));
    StepButton->setText(en ? QStringLiteral("Step") : QStringLiteral("Adım"));
    PlayScriptButton->setText(en ? QStringLiteral("Play Script...") : QStringLiteral("Betik Oynat..."));
    RunUntilButton->setText(en ? QStringLiteral("Run Until...") : QStringLiteral("Şuna Kadar Çalıştır..."));
    chartItem_->setText(en ? QStringLiteral("Timing Chart") : QStringLiteral("Zaman Diyagramı"));
    coverageItem_->setText(en ? QStringLiteral("Coverage While Running")
                              : QStringLiteral("Çalışırken Kapsam"));
    chart_->updateLanguage(lang);
    scriptWindow_->updateLanguage(lang);
    refreshCoverage();
    if (form_.simulationRunning()) {
        UpdateSimulationResults();
    }
}

// Only used rows are shown and they pack upward, so a gap in the numbers leaves no gap on screen.
// Three used inputs sit at y = 24, 49 and 74, and the bottom is 99. If input 1 or 2 is among them,
// the fast counter label takes 99 and the note moves to 124, giving a box 150 pixels high. The DIn
// box is at least 250 wide, for the fast counter text.
void SimulationPanel::layoutInputs(InputList& list, const std::function<bool(std::size_t)>& used) {
    int row = 0;
    int rowsRight = 0;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const bool on = used(i);
        const InputRow& r = list.rows[i];
        for (QWidget* w : std::initializer_list<QWidget*>{r.button, r.permanent, r.rawCaption, r.raw,
                                                          r.filteredCaption, r.filtered}) {
            if (w != nullptr) {
                w->setVisible(on);
            }
        }
        if (on) {
            const int y = 24 + row++ * kPitch;
            r.button->move(8, y);
            r.permanent->move(46, y + 2);
            int x = 70;
            r.rawCaption->move(x, y + 2);
            x += r.rawCaption->width() + 3;
            r.raw->move(x, y + 2);
            x += r.raw->width() + 8;
            if (r.filtered != nullptr) {
                r.filteredCaption->move(x, y + 2);
                x += r.filteredCaption->width() + 3;
                r.filtered->move(x, y + 2);
                x += r.filtered->width();
            }
            rowsRight = std::max(rowsRight, x + 8);
        }
    }
    int bottom = 24 + row * kPitch;
    if (list.group == DIn) {
        const bool fast = used(0) || used(1);
        fastCounterLabel_->setVisible(fast);
        if (fast) {
            fastCounterLabel_->move(8, bottom);
            bottom += kPitch;
        }
    }
    // Picks the note made for this list: DIn's first, then Keys', then NetIns'.
    QLabel* note = inputNotes_[list.group == DIn ? 0 : list.group == Keys ? 1 : 2];
    note->move(8, bottom);
    groups_[list.group].box->resize(
        std::max({130, rowsRight, note->width() + 16, list.group == DIn ? 250 : 0}), bottom + 26);
}

// Fills columns first, 16 to a column. With 20 used lamps, lamps 0–15 take column 0 and 16–19 take
// the column at x = 58, so the width needs 16 + 2 × 50 = 116 and the height 16 rows. The box only
// ever grows here, which is why UpdateSimulationItems() shrinks it to 0 by 0 first.
void SimulationPanel::layoutLamps(GroupIndex g, const std::vector<SimLamp*>& lamps,
                                  const std::function<bool(std::size_t)>& used, int top) {
    int k = 0;
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const bool on = used(i);
        lamps[i]->setVisible(on);
        if (on) {
            lamps[i]->move(8 + (k / kLampsPerColumn) * 50, top + (k % kLampsPerColumn) * kPitch);
            ++k;
        }
    }
    // With no used lamp the box is still sized for one column and one row.
    const int columns = std::max(1, (k + kLampsPerColumn - 1) / kLampsPerColumn);
    const int rows = std::clamp(k, 1, kLampsPerColumn);
    PanelGroupBox* box = groups_[g].box;
    box->resize(std::max({box->width(), 150, 16 + columns * 50}),
                std::max(box->height(), top + 4 + rows * kPitch));
}

// Finds the items the project uses, and lays out and sizes each box for them. The boxes keep their
// positions, but their sizes can change from one run to the next.
void SimulationPanel::UpdateSimulationItems() {
    used_ = sim::UpdateSimulationItems(form_.document().project());
    layoutInputs(inputs_, [this](std::size_t i) { return used_.inputs[i]; });
    layoutInputs(keys_, [this](std::size_t i) { return used_.keys[i]; });
    layoutInputs(netIns_, [this](std::size_t i) { return used_.networkInputs[i]; });
    // layoutLamps() never shrinks a box, so these start from zero, or a box would keep the size of
    // a program that used more lamps.
    for (GroupIndex g : {DQ, Aux, CntCmp, AnCmp, Pswd}) {
        groups_[g].box->resize(0, 0);
    }
    layoutLamps(DQ, outputs_, [this](std::size_t i) { return used_.outputs[i]; });
    layoutLamps(Aux, auxiliaries_, [this](std::size_t i) { return used_.auxiliaries[i]; });
    layoutLamps(CntCmp, counterComparators_, [this](std::size_t i) { return used_.counterComparators[i]; });
    layoutLamps(AnCmp, analogComparators_, [this](std::size_t i) { return used_.analogComparators[i]; });
    int row = 0;
    // Password rows hold a button at x = 8 and its lamp two pixels lower at x = 46, packed like
    // the input rows.
    for (std::size_t i = 0; i < passwords_.size(); ++i) {
        const bool on = used_.passwordFlags[i];
        passwords_[i].first->setVisible(on);
        passwords_[i].second->setVisible(on);
        if (on) {
            passwords_[i].first->move(8, 24 + row * kPitch);
            passwords_[i].second->move(46, 26 + row * kPitch);
            ++row;
        }
    }
    groups_[Pswd].box->resize(150, 28 + std::max(1, row) * kPitch);

    // The clock box: bars, the day of week, then the used alarms' lamps in two columns.
    groups_[Rtc].box->resize(330, 0);
    // The alarms start below four bar rows and the weekday row: 22 + 5 × 30 = 172.
    const int alarmsTop = 22 + 5 * 30;
    const auto alarms = [&](std::vector<SimLamp*>& lamps, const auto& usedArray, int x) {
        int k = 0;
        for (std::size_t i = 0; i < lamps.size(); ++i) {
            lamps[i]->setVisible(usedArray[i]);
            if (usedArray[i]) {
                lamps[i]->move(x, alarmsTop + k++ * kPitch);
            }
        }
        return k;
    };
    // Weekly alarms fill the left column and yearly ones the column at x = 170, and the longer
    // column sets the height. Three weekly and five yearly give 172 + 5 × 25 + 6 = 303.
    const int alarmRows = std::max(alarms(weeklyAlarms_, used_.weeklyAlarms, 8),
                                   alarms(yearlyAlarms_, used_.yearlyAlarms, 170));
    groups_[Rtc].box->resize(330, alarmsTop + alarmRows * kPitch + 6);

    row = 0;
    // Only used timers are shown, in rows: lamp, type, both presets and the running value, the
    // labels one pixel higher than the lamp.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const bool on = used_.timers[i];
        const TimerRow& r = timers_[i];
        for (QWidget* w : std::initializer_list<QWidget*>{r.lamp, r.type, r.presetA, r.presetB, r.running}) {
            w->setVisible(on);
        }
        if (on) {
            const int y = 22 + row++ * kPitch;
            r.lamp->move(8, y);
            r.type->move(56, y - 1);
            r.presetA->move(100, y - 1);
            r.presetB->move(165, y - 1);
            r.running->move(230, y - 1);
        }
    }
    groups_[Tmr].box->resize(300, 26 + std::max(1, row) * kPitch);
    row = 0;
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        const bool on = used_.counters[i];
        const CounterRow& r = counters_[i];
        for (QWidget* w : std::initializer_list<QWidget*>{r.lamp, r.preset, r.direction, r.value}) {
            w->setVisible(on);
        }
        if (on) {
            const int y = 22 + row++ * kPitch;
            r.lamp->move(8, y);
            r.preset->move(56, y - 1);
            r.direction->move(130, y - 1);
            r.value->move(185, y - 1);
        }
    }
    groups_[Cnt].box->resize(250, 26 + std::max(1, row) * kPitch);

    // A group's View item is enabled only when the group is used; the analog inputs and the LCD
    // count as always used.
    groups_[DIn].used = used_.anyInput();
    groups_[DQ].used = used_.anyOutput();
    groups_[Aux].used = used_.anyAuxiliary();
    groups_[Tmr].used = used_.anyTimer();
    groups_[Cnt].used = used_.anyCounter();
    groups_[CntCmp].used = used_.anyCounterComparator();
    groups_[SmA].used = used_.stateMachineA;
    groups_[SmB].used = used_.stateMachineB;
    groups_[Keys].used = used_.anyKey();
    groups_[AnCmp].used = used_.anyAnalogComparator();
    groups_[Pswd].used = used_.anyPasswordFlag();
    groups_[Rtc].used = used_.anyAlarm();
    groups_[NetIns].used = used_.anyNetworkInput();
    groups_[AnalogInputs].used = true;
    groups_[Lcd].used = true;
    for (Group& g : groups_) {
        g.viewItem->setEnabled(g.used);
    }
}

// The search starts at the left edge of the grid's vertical scroll bar, or 10 pixels in from the
// right when the bar is hidden, and each box hangs to the left of x. Rectangles grown by gap − 1
// treat boxes less than 6 pixels apart as in the way. A box that would pass the bottom, unless it
// is already at a column's top, starts a new column left by the widest box so far plus the gap: at
// y = 700 a 200-pixel box in an 800-pixel host moves over. The test on x < size.width() ends the
// search once no column to the left is left.
void SimulationPanel::placeBoxes() {
    // Boxes not placed yet go in columns from the top right, each below the last; a box keeps its
    // place for the session once it has one. A new box goes past the boxes already showing (a later
    // run of another program uses other groups), below one in its way or into the next column.
    QWidget* host = form_.centralWidget();
    std::vector<QRect> taken;
    for (const Group& g : groups_) {
        if (g.placed && g.box->isVisible()) {
            taken.push_back(g.box->geometry());
        }
    }
    constexpr int gap = 6;
    constexpr int top = 40;
    // The columns start left of the grid's vertical scroll bar, which stays usable.
    const QScrollBar* bar = form_.grid()->verticalScrollBar();
    int x = bar->isVisible() ? bar->mapTo(host, QPoint(0, 0)).x() - 2 : host->width() - 10;
    int y = top;
    int columnWidth = 0;
    for (Group& g : groups_) {
        if (g.placed || !g.box->isVisible()) {
            continue;
        }
        const QSize size = g.box->size();
        QRect place;
        for (;;) {
            if (y + size.height() > host->height() && y > top) {
                x -= columnWidth + gap;
                y = top;
                columnWidth = 0;
            }
            place = QRect(QPoint(std::max(0, x - size.width()), y), size);
            const auto inTheWay = std::find_if(taken.begin(), taken.end(), [&](const QRect& r) {
                return r.adjusted(-gap + 1, -gap + 1, gap - 1, gap - 1).intersects(place);
            });
            // With no room left to the left, the box goes where it stands.
            if (inTheWay == taken.end() || x < size.width()) {
                break;
            }
            // Below the box in the way, whose width also widens the column, so the next column
            // clears it.
            y = inTheWay->bottom() + 1 + gap;
            columnWidth = std::max(columnWidth, x - inTheWay->left());
        }
        g.box->move(place.topLeft());
        taken.push_back(place);
        y += size.height() + gap;
        columnWidth = std::max(columnWidth, size.width());
        g.placed = true;
    }
}

// Shows the used and checked boxes, gives new or displaced ones a place, and leaves the rest where
// they were.
void SimulationPanel::showBoxes() {
    for (Group& g : groups_) {
        // Wide enough for its title in either language.
        const QFontMetrics metrics(g.box->font());
        // Each box is made wide enough for its title in both languages, plus 24 pixels, so a
        // change of language never clips a title.
        const int title =
            std::max(metrics.horizontalAdvance(q(g.title.en)), metrics.horizontalAdvance(q(g.title.tr)));
        if (g.box->width() < title + 24) {
            g.box->resize(title + 24, g.box->height());
        }
        const bool show = g.used && g.viewItem->isChecked();
        g.box->setVisible(show);
        if (show) {
            g.box->raise();
        }
    }
    // A kept box that has grown over another (this program uses more of a group) is placed anew.
    std::vector<QRect> kept;
    // Boxes are checked in group order, so when two kept boxes overlap the earlier group keeps its
    // place and the later one is placed again.
    for (Group& g : groups_) {
        if (!g.placed || !g.box->isVisible()) {
            continue;
        }
        const QRect place = g.box->geometry();
        if (std::any_of(kept.begin(), kept.end(), [&](const QRect& r) { return r.intersects(place); })) {
            g.placed = false;
        } else {
            kept.push_back(place);
        }
    }
    placeBoxes();
}

// Resets pause, speed and time, lays out the used items and attaches a fresh coverage record. The
// record is attached as observer before startRun(), and the boxes are shown with their final
// sizes. It then starts a recording and blink counting from the first state and paints that state
// with afterScan() before the first timer firing.
void SimulationPanel::start() {
    paused_ = false;
    speed_ = 1;
    ticks_ = 0;
    SpeedBox->setCurrentIndex(0);
    UpdateSimulationItems();
    // The analog input box opens by itself only for programs with analog comparators.
    groups_[AnalogInputs].viewItem->setChecked(used_.analogInputsChecked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{PauseButton, StepButton, SpeedBox, SimulatedTimeLabel}) {
        w->show();
    }
    StepButton->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{PlayScriptButton, RunUntilButton, RunUntilLabel}) {
        w->show();
    }
    RunUntilLabel->clear();
    player_.reset();
    // A new coverage record for this project replaces the last run's, whose marks held until now.
    coverage_.emplace(form_.document().project());
    simulator().setObserver(&*coverage_);
    UpdateLanguage();
    showBoxes();
    simulator().startRun();
    // The chart keeps its signals and starts a new recording; the lamps' blinks count from here.
    recording_.clear();
    recording_.sample(simulator(), ticks_);
    watched_.clear();
    for (LampWatch& w : lamps_) {
        // Only lamps shown in their box are counted; isVisibleTo() judges the lamp within its box,
        // whether or not the box itself is visible.
        if (w.lamp->isVisibleTo(w.lamp->parentWidget())) {
            w.last = w.name->value(simulator());
            w.changes = 0;
            watched_.push_back(&w);
        }
    }
    SimulationTimer->start();
    afterScan();
}

// The timer stops first, so no firing reaches a stopped simulator. coverage_ stays after the
// observer is detached, so the run's marks can still be shown. All blink rings are removed and all
// panel widgets hidden.
void SimulationPanel::stop() {
    SimulationTimer->stop();
    simulator().stopRun();
    simulator().setObserver(nullptr);
    if (scriptPlaying()) {
        stopScript();
    }
    watched_.clear();
    for (LampWatch& w : lamps_) {
        w.lamp->setBlinkMark({});
    }
    for (QWidget* w : std::initializer_list<QWidget*>{PlayScriptButton, RunUntilButton, RunUntilLabel}) {
        w->hide();
    }
    refreshCoverage(); // the run's marks stay on the diagram until it is edited
    for (Group& g : groups_) {
        g.box->hide();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{PauseButton, StepButton, SpeedBox, SimulatedTimeLabel}) {
        w->hide();
    }
}

// Runs one timer firing: speed_ ticks, then a repaint. It does nothing while paused or while no
// run is going.
void SimulationPanel::SimulationTimerTimer() {
    if (paused_ || !form_.simulationRunning()) {
        return;
    }
    advance(speed_);
    afterScan();
}

// Step is enabled only while paused, and the button's text flips between pause and continue
// through UpdateLanguage().
void SimulationPanel::PauseButtonClick() {
    paused_ = !paused_;
    StepButton->setEnabled(paused_);
    UpdateLanguage();
}

// Exactly one tick, and only while paused during a run.
void SimulationPanel::StepButtonClick() {
    if (!paused_ || !form_.simulationRunning()) {
        return;
    }
    advance(1);
    afterScan();
}

// Accepts only the factors the speed box offers and turns anything else into 1, so setSpeed(3)
// runs at x1. The box is then made to show the chosen entry.
void SimulationPanel::setSpeed(int factor) {
    speed_ = factor == 2 || factor == 5 || factor == 10 || factor == 100 || factor == 1000 ? factor : 1;
    const int index = SpeedBox->findData(speed_);
    if (index >= 0) {
        SpeedBox->setCurrentIndex(index);
    }
}

// number is 1-based and checked against the list. Right and left are passed on as they are, and
// every other button counts as middle. The state of the row's permanent box decides the permanent
// mode, and a repaint follows at once rather than waiting for the timer.
void SimulationPanel::inputDown(InputList& list, int number, Qt::MouseButton button) {
    if (number < 1 || static_cast<std::size_t>(number) > list.rows.size() || !form_.simulationRunning()) {
        return;
    }
    const sim::MouseButton b = button == Qt::LeftButton    ? sim::MouseButton::Left
                               : button == Qt::RightButton ? sim::MouseButton::Right
                                                           : sim::MouseButton::Middle;
    simulator().inputMouseDown(list.engineGroup, number, b,
                               list.rows[static_cast<std::size_t>(number - 1)].permanent->isChecked());
    afterScan();
}

void SimulationPanel::inputUp(InputList& list, int number) {
    if (number < 1 || static_cast<std::size_t>(number) > list.rows.size() || !form_.simulationRunning()) {
        return;
    }
    simulator().inputMouseUp(list.engineGroup, number,
                             list.rows[static_cast<std::size_t>(number - 1)].permanent->isChecked());
    afterScan();
}

// These forward the numbered input of each list to the shared down and up handlers.
void SimulationPanel::HandleSimDIMouseDown(int number, Qt::MouseButton button) {
    inputDown(inputs_, number, button);
}
void SimulationPanel::HandleSimDIMouseUp(int number) {
    inputUp(inputs_, number);
}
void SimulationPanel::HandleSimKeyMouseDown(int number, Qt::MouseButton button) {
    inputDown(keys_, number, button);
}
void SimulationPanel::HandleSimKeyMouseUp(int number) {
    inputUp(keys_, number);
}
void SimulationPanel::HandleSimNetInMouseDown(int number, Qt::MouseButton button) {
    inputDown(netIns_, number, button);
}
void SimulationPanel::HandleSimNetInMouseUp(int number) {
    inputUp(netIns_, number);
}

// Asks the simulator to act on a left click on output lamp number, only during a run, and repaints
// at once.
void SimulationPanel::HandleSimDQClick(int number) {
    if (form_.simulationRunning()) {
        simulator().HandleSimDQClick(number);
        afterScan();
    }
}

void SimulationPanel::HandleSimMClick(int number) {
    if (form_.simulationRunning()) {
        simulator().HandleSimMClick(number);
        afterScan();
    }
}

void SimulationPanel::HandleSimPswdMouseDown(int number) {
    if (form_.simulationRunning()) {
        simulator().HandleSimPswdMouseDown(number);
        afterScan();
    }
}

// refreshing_ is set while refreshBars() moves the bars; the early return keeps those moves from
// being sent back. The value reaches the simulator even when no run is going, and then only the
// bars and their captions are refreshed.
void SimulationPanel::AnalogTrackBarChange(int bar) {
    if (refreshing_ || bar < 0 || bar >= 6) {
        return;
    }
    simulator().AnalogTrackBarChange(static_cast<sim::AnalogBar>(bar),
                                     analogBars_[static_cast<std::size_t>(bar)]->value());
    if (form_.simulationRunning()) {
        afterScan();
    } else {
        refreshBars();
    }
}

// All four clock values are sent together, whichever bar moved; the same refreshing_ rule applies.
void SimulationPanel::RTCTrackBarChange() {
    if (refreshing_) {
        return;
    }
    simulator().RTCTrackBarChange(
        {clockBars_[0]->value(), clockBars_[1]->value(), clockBars_[2]->value(), clockBars_[3]->value()});
    if (form_.simulationRunning()) {
        afterScan();
    } else {
        refreshBars();
    }
}

// Counts lamp changes for the state just reached, takes the simulator's change set, then repaints
// everything. The input, click, step and timer paths all end here.
void SimulationPanel::afterScan() {
    stepped();
    simulator().takeChanges();
    UpdateSimulationResults();
}

// A playing script takes the ticks first, and play() returns how many it used. At speed 10, with a
// script that finishes after 4 ticks, play() returns 4 and the remaining 6 run freely. While a
// script still plays, the remainder is not run freely.
void SimulationPanel::advance(std::int64_t n) {
    if (player_ && player_->state() == sim::ScriptPlayer::State::Playing) {
        n -= player_->play(n);
        showScriptProgress();
    }
    if (n > 0 && !scriptPlaying()) {
        tickFree(n);
    }
}

// When idleTicksAhead() reports more than one idle tick, they pass in a single skip and ticks_
// rises by the same count; otherwise one real tick runs. stepped() runs after every skip or tick,
// so changes inside a firing are counted.
void SimulationPanel::tickFree(std::int64_t n) {
    sim::Simulator& s = simulator();
    while (n > 0) {
        // Stretches in which nothing can change pass at once; no lamp can blink in them.
        if (const std::int64_t idle = s.idleTicksAhead(n); idle > 1) {
            s.skipIdleTicks(idle);
            ticks_ += idle;
            n -= idle;
        } else {
            s.SimulationTick();
            ++ticks_;
            --n;
        }
        stepped();
    }
}

// Counts how often each watched lamp's value changed since the last refresh, and adds a sample to
// the recording only when the chart has tracks.
void SimulationPanel::stepped() {
    if (!form_.simulationRunning()) {
        return;
    }
    const sim::Simulator& s = simulator();
    for (LampWatch* w : watched_) {
        const std::int64_t v = w->name->value(s);
        if (v != w->last) {
            w->last = v;
            ++w->changes;
        }
    }
    if (!recording_.tracks().empty()) {
        recording_.sample(s, ticks_);
    }
}

// The file is read in binary mode and loaded as a script. A read or load error is shown in both
// languages and returns false, and no player is made.
bool SimulationPanel::playScript(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    sim::LoadedScript script;
    if (!in) {
        script.error = "cannot read " + path.toStdString();
    } else {
        script = sim::loadScript(in);
    }
    if (!script.error.empty()) {
        form_.dialogs().showMessage(
            {BiText{"The script cannot be played: " + script.error, "Betik oynatılamıyor: " + script.error},
             MessageKind::Error});
        return false;
    }
    return playScriptLines(QFileInfo(path).fileName(), std::move(script.lines));
}

// Needs a running simulation. Any player already there is replaced, and a new one plays on the
// panel's simulator through host_. advance(0) runs the opening lines that take no time at once;
// later ticks come from the timer at the panel's speed.
bool SimulationPanel::playScriptLines(const QString& name, std::vector<std::string> lines) {
    if (!form_.simulationRunning()) {
        return false;
    }
    scriptWindow_->setScript(name, lines);
    player_ = std::make_unique<sim::ScriptPlayer>(simulator(), *host_, std::move(lines));
    scriptWindow_->show();
    // The lines that take no time run at once; the ticks follow the panel's speed.
    advance(0);
    afterScan();
    return true;
}

// The last output and state are shown before the player is dropped, so the window keeps the final
// output.
void SimulationPanel::stopScript() {
    if (player_) {
        showScriptProgress();
        player_.reset();
        const bool en = form_.document().language() == Language::English;
        scriptWindow_->setState(en ? QStringLiteral("Stopped") : QStringLiteral("Durduruldu"));
        scriptWindow_->setCurrentLine(0);
    }
}

// Moves the player's new output into the window, marks the line it is on, and sets the state text,
// adding the count of failed expectations when there are any.
void SimulationPanel::showScriptProgress() {
    if (!player_) {
        return;
    }
    scriptWindow_->appendOutput(player_->takeOutput());
    scriptWindow_->setCurrentLine(player_->currentLine());
    const bool en = form_.document().language() == Language::English;
    const int failures = player_->failures();
    QString state;
    switch (player_->state()) {
    case sim::ScriptPlayer::State::Playing:
        state = en ? QStringLiteral("Playing") : QStringLiteral("Oynatılıyor");
        break;
    case sim::ScriptPlayer::State::Finished:
        state = en ? QStringLiteral("Finished") : QStringLiteral("Bitti");
        break;
    case sim::ScriptPlayer::State::Stopped:
        state = en ? QStringLiteral("Stopped by an error") : QStringLiteral("Hata ile durdu");
        break;
    }
    if (failures > 0) {
        state += en ? QStringLiteral(", %1 expectation(s) failed").arg(failures)
                    : QStringLiteral(", %1 beklenti tutmadı").arg(failures);
    }
    scriptWindow_->setState(state);
}

// A cancelled dialog returns an empty path, and nothing is played.
void SimulationPanel::PlayScriptButtonClick() {
    const bool en = form_.document().language() == Language::English;
    const QString path = QFileDialog::getOpenFileName(
        &form_, en ? QStringLiteral("Play Script") : QStringLiteral("Betik Oynat"), {},
        en ? QStringLiteral("Simulation scripts (*.sim *.txt);;All files (*)")
           : QStringLiteral("Simülasyon betikleri (*.sim *.txt);;Tüm dosyalar (*)"));
    if (!path.isEmpty()) {
        playScript(path);
    }
}

// Turns the request into script words from the current tick and runs them on the simulator, with
// no tick limit of their own. The result is what the run printed, or "request: t = time" when it
// printed nothing, or the script error's message. Trailing newlines are removed before the result
// goes on the label. With no run going it returns an empty string and changes nothing.
std::string SimulationPanel::runUntil(const std::string& request) {
    if (!form_.simulationRunning()) {
        return {};
    }
    std::ostringstream out;
    std::string result;
    try {
        const std::vector<std::string> w = sim::runUntilCommand(request, ticks_);
        sim::ScriptRunner runner(simulator(), *host_, out, {false, nullptr});
        runner.begin(w, request, 1);
        runner.run(std::numeric_limits<std::int64_t>::max());
        result = out.str();
        if (result.empty()) {
            result = request + ": t = " + TimingChart::timeText(ticks_).toStdString();
        }
    } catch (const sim::ScriptError& e) {
        result = e.message;
    }
    while (!result.empty() && result.back() == '\n') {
        result.pop_back();
    }
    RunUntilLabel->setText(QString::fromStdString(result));
    afterScan();
    return result;
}

// A cancelled or empty answer runs nothing.
void SimulationPanel::RunUntilButtonClick() {
    const auto request = form_.dialogs().askText(
        {"Run Until", "Şuna Kadar Çalıştır"},
        {"A signal and its value (DQ1 on, Cnt1.value 5) or a simulated time (t 90s), optionally "
         "followed by \"within 1h\":",
         "Bir sinyal ve değeri (DQ1 on, Cnt1.value 5) ya da bir simülasyon zamanı (t 90s), isteğe bağlı "
         "olarak ardından \"within 1h\":"},
        "");
    if (request && !request->empty()) {
        runUntil(*request);
    }
}

// The marks the overlay holds, or none while the overlay is hidden.
std::vector<sim::CoverageMark> SimulationPanel::shownCoverageMarks() const {
    return coverageOverlay_->isVisible() ? coverageOverlay_->marks() : std::vector<sim::CoverageMark>{};
}

// One part for each kind of item. A negative percent from coveragePercent() shows as "-". If it
// gives 75 for 3 covered of 4, the part reads "contacts 75% (3/4)". With no coverage record the
// summary is empty.
QString SimulationPanel::coverageSummary() const {
    if (!coverage_) {
        return {};
    }
    const bool en = form_.document().language() == Language::English;
    const auto part = [&](const char* enName, const char* trName, sim::CoverageCount c) {
        const int percent = sim::coveragePercent(c);
        const QString name = QString::fromUtf8(en ? enName : trName);
        if (percent < 0) {
            return name + QStringLiteral(" -");
        }
        return name + QStringLiteral(" %1% (%2/%3)").arg(percent).arg(c.covered).arg(c.total);
    };
    return (en ? QStringLiteral("Coverage: ") : QStringLiteral("Kapsam: ")) +
           QStringList{part("contacts", "kontaklar", coverage_->contactCount()),
                       part("coils", "bobinler", coverage_->coilCount()),
                       part("states", "durumlar", coverage_->stateCount()),
                       part("screens", "ekranlar", coverage_->screenCount()),
                       part("alarms", "alarmlar", coverage_->alarmCount())}
               .join(QStringLiteral(", "));
}

// Marks while a run goes on (when View asks for them) and after it, until the diagram changes.
void SimulationPanel::refreshCoverage() {
    // Marks show after a run for as long as coverage_ is kept, and during a run only while the
    // View item is checked.
    const bool shown = coverage_ && (!form_.simulationRunning() || coverageItem_->isChecked());
    coverageOverlay_->setMarks(shown ? sim::coverageMarks(*coverage_) : std::vector<sim::CoverageMark>{});
    CoverageLabel->setText(shown ? coverageSummary() : QString());
    CoverageLabel->setVisible(shown);
}

// Network inputs have only a raw lamp. Inputs and keys also colour their filtered lamp from the
// simulator's filtered state, using row i of the matching simulator array.
void SimulationPanel::refreshInputs(const InputList& list) {
    const sim::Simulator& s = simulator();
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const InputRow& r = list.rows[i];
        if (list.group == NetIns) {
            r.raw->setColour(greenWhen(s.networkInputs()[i].value));
            continue;
        }
        const sim::FilteredInputState& st = list.group == Keys ? s.keys()[i] : s.inputs()[i];
        r.raw->setColour(greenWhen(st.raw.value));
        r.filtered->setColour(lampColour(sim::filteredInputLamp(st)));
    }
}

// Positions and captions of the track bars from the simulator; never starts a scan.
void SimulationPanel::refreshBars() {
    // The day bar's maximum is set before its value. Moving from February to 31 March, the range
    // first becomes 1–31, so the value 31 is not clipped to 28.
    const sim::Simulator& s = simulator();
    const Language lang = form_.document().language();
    refreshing_ = true;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::int32_t v = i < 2 ? s.analogBars().ptc[i] : s.analogBars().anIn[i - 2];
        analogBars_[i]->setValue(v);
        analogCaptions_[i]->setText(q(sim::analogBarCaption(s, static_cast<int>(i))));
    }
    const sim::RtcBars& rtc = s.rtcBars();
    clockBars_[0]->setValue(rtc.year);
    clockBars_[1]->setValue(rtc.month);
    clockBars_[2]->setMaximum(sim::daysInMonth(rtc.year, rtc.month));
    clockBars_[2]->setValue(rtc.day);
    clockBars_[3]->setValue(rtc.minute);
    const sim::RtcCaptions c = sim::rtcCaptions(s);
    const bool en = lang == Language::English;
    clockCaptions_[0]->setText((en ? QStringLiteral("Year: ") : QStringLiteral("Yıl: ")) + q(c.year));
    clockCaptions_[1]->setText((en ? QStringLiteral("Month: ") : QStringLiteral("Ay: ")) +
                               q(c.month.in(lang)));
    clockCaptions_[2]->setText((en ? QStringLiteral("Day: ") : QStringLiteral("Gün: ")) + q(c.day));
    clockCaptions_[3]->setText((en ? QStringLiteral("Time: ") : QStringLiteral("Saat: ")) + q(c.time));
    weekdayLabel_->setText(q(c.weekday.in(lang)));
    refreshing_ = false;
}

// Copies the simulator's state into every lamp, label, bar, the LCD and the ladder grid, then
// updates the blink rings, the chart and the coverage.
void SimulationPanel::UpdateSimulationResults() {
    const sim::Simulator& s = simulator();
    const Language lang = form_.document().language();
    refreshInputs(inputs_);
    refreshInputs(keys_);
    refreshInputs(netIns_);
    // The fast counter text is built only while its label is shown in the DIn box, that is when
    // input 1 or 2 is used.
    if (fastCounterLabel_->isVisibleTo(groups_[DIn].box)) {
        const sim::FastCounterCaptions f1 = sim::fastCounterCaptions(s, 1);
        const sim::FastCounterCaptions f2 = sim::fastCounterCaptions(s, 2);
        fastCounterLabel_->setText(QStringLiteral("FstCnt: %1 %2   Preset: %3 %4")
                                       .arg(q(f1.prescaler), q(f2.prescaler), q(f1.preset), q(f2.preset)));
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        outputs_[i]->setColour(redWhen(s.outputs()[i].output.value));
    }
    for (std::size_t i = 0; i < auxiliaries_.size(); ++i) {
        auxiliaries_[i]->setColour(redWhen(s.auxiliaries()[i].output.value));
    }
    for (std::size_t i = 0; i < counterComparators_.size(); ++i) {
        counterComparators_[i]->setColour(redWhen(s.counterComparators()[i].value));
    }
    for (std::size_t i = 0; i < analogComparators_.size(); ++i) {
        analogComparators_[i]->setColour(lampColour(sim::analogComparatorLamp(s.analogComparators()[i])));
    }
    for (std::size_t i = 0; i < passwords_.size(); ++i) {
        passwords_[i].second->setColour(redWhen(s.passwordFlag(static_cast<int>(i) + 1)));
    }
    for (std::size_t i = 0; i < weeklyAlarms_.size(); ++i) {
        weeklyAlarms_[i]->setColour(redWhen(s.weeklyAlarm(static_cast<int>(i) + 1)));
    }
    for (std::size_t i = 0; i < yearlyAlarms_.size(); ++i) {
        yearlyAlarms_[i]->setColour(redWhen(s.yearlyAlarm(static_cast<int>(i) + 1)));
    }
    // Unused timers and counters are skipped; their rows are hidden.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (!used_.timers[i]) {
            continue;
        }
        const sim::TimerCaptions c = sim::timerCaptions(s, static_cast<int>(i) + 1);
        timers_[i].lamp->setColour(redWhen(s.timers()[i].q.value));
        timers_[i].type->setText(q(c.type));
        timers_[i].presetA->setText(QStringLiteral("tA:") + q(c.presetA));
        timers_[i].presetB->setText(QStringLiteral("tB:") + q(c.presetB));
        timers_[i].running->setText(q(c.running));
        timers_[i].running->setStyleSheet(valueStyle(c.colour));
    }
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        if (!used_.counters[i]) {
            continue;
        }
        const sim::CounterCaptions c = sim::counterCaptions(s, static_cast<int>(i) + 1);
        counters_[i].lamp->setColour(redWhen(s.counters()[i].q.value));
        counters_[i].preset->setText(QStringLiteral("Pr:") + q(c.preset));
        counters_[i].direction->setText(q(c.direction.in(lang)));
        counters_[i].value->setText(q(c.value));
        counters_[i].value->setStyleSheet(valueStyle(c.colour));
    }
    // The two state machines, A at slot 0 and B at slot 1, as buildMachine() assigned them.
    for (int m = 0; m < 2; ++m) {
        MachineWidgets& w = machines_[static_cast<std::size_t>(m)];
        const sim::StateMachineState& st = s.stateMachine(m);
        for (std::size_t i = 0; i < w.outputs.size(); ++i) {
            w.outputs[i]->setColour(redWhen(st.outputs[i].value));
            // Inputs In1..In16 follow Rst, Jmp, Int and En in the coil list.
            w.inputs[i]->setColour(
                greenWhen(st.inputs[i + static_cast<std::size_t>(sm_coil::FirstInput - 1)].value));
        }
        const sim::StateMachineCaptions c = sim::stateMachineCaptions(s, m);
        w.state->setText(q(c.title.in(lang)));
        w.tSet->setText(q(c.tSet));
        w.timer->setText(q(c.timer));
    }
    refreshBars();
    groups_[Lcd].box->setTitle(q(sim::lcdTitle(s.CurrentScreen()).in(lang)));
    LCDDisplayStringGrid->setView(s.lcd());
    // Ticks are tenths of a second, so 1234 ticks read "t = 123.4 s".
    SimulatedTimeLabel->setText(QStringLiteral("t = %1.%2 s").arg(ticks_ / 10).arg(ticks_ % 10));

    // The live grid: power flow and operand states, then one repaint of the visible cells.
    LadderSimulationView& view = form_.simulationView();
    // Column 0 carries only power flow; operand states start at column 1.
    for (int c = 0; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            view.PowerFlow[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = s.PowerFlow(c, r);
            if (c >= 1) {
                view.OperandState[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
                    s.OperandState(c, r);
            }
        }
    }
    // One repaint of the viewport after all cells are set, rather than one per cell.
    form_.grid()->viewport()->update();

    // A lamp that went through a state this refresh does not show gets its ring.
    for (LampWatch* w : watched_) {
        // Two or more changes since the last refresh mean the lamp went through a state it no
        // longer shows. At x100, an output that switches on and off within one firing counts 2 and
        // gets its ring. The count then starts again for the next refresh.
        w->lamp->setBlinkMark(w->changes >= 2 ? w->on : QColor());
        w->changes = 0;
    }
    // The chart redraws only while it is visible; samples are still taken in stepped().
    if (chart_->isVisible()) {
        chart_->chart()->recordingChanged();
    }
    // During a run the marks follow each refresh only when View asks for them.
    if (coverageItem_->isChecked()) {
        refreshCoverage();
    }
}

} // namespace ladder
