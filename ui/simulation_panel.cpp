#include "ui/simulation_panel.h"

#include "ui/document_signals.h"
#include "ui/ladder_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace ladder {

namespace {

const QColor kLawnGreen(124, 252, 0);
const QColor kGold(255, 215, 0);
const QColor kMoneyGreen(192, 220, 192);
constexpr int kPitch = 25;
constexpr int kLampsPerColumn = 16;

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

QColor redWhen(bool on) {
    return on ? QColor(Qt::red) : QColor(Qt::black);
}
QColor greenWhen(bool on) {
    return on ? kLawnGreen : QColor(Qt::black);
}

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

template <typename T> T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

} // namespace

// --- Lamps, buttons, LCD, boxes ---

SimLamp::SimLamp(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    resize(sizeHint());
}

void SimLamp::setColour(const QColor& colour) {
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

QSize SimLamp::sizeHint() const {
    return {caption_.isEmpty() ? 18 : 44, 18};
}

void SimLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::gray);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(1, 1, 15, 15));
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(20, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft, caption_);
    }
}

void SimLamp::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
    }
}

SimInputButton::SimInputButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
}

void SimInputButton::mousePressEvent(QMouseEvent* event) {
    setDown(true);
    emit mouseDown(event->button());
}

void SimInputButton::mouseReleaseEvent(QMouseEvent*) {
    setDown(false);
    emit mouseUp();
}

LcdStringGrid::LcdStringGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LCDDisplayStringGrid"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(16);
    font.setBold(true);
    setFont(font);
    resize(sizeHint());
}

QSize LcdStringGrid::sizeHint() const {
    return {16 * 17 + 2, 2 * 24 + 2};
}

void LcdStringGrid::setView(const sim::LcdView& view) {
    if (!(view == view_)) {
        view_ = view;
        update();
    }
}

QString LcdStringGrid::text() const {
    return q(view_.rowText(1)) + q(view_.rowText(2));
}

QColor LcdStringGrid::background() const {
    return view_.backlight ? kLawnGreen : kMoneyGreen;
}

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

PanelGroupBox::PanelGroupBox(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
}

void PanelGroupBox::moveClamped(QPoint topLeft) {
    const QWidget* p = parentWidget();
    if (p != nullptr) {
        constexpr int keep = 20;
        topLeft.setX(std::clamp(topLeft.x(), keep - width(), p->width() - keep));
        topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, p->height() - keep)));
    }
    move(topLeft);
}

void PanelGroupBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        pressOffset_ = event->position().toPoint();
        raise();
    }
}

void PanelGroupBox::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        moveClamped(mapToParent(event->position().toPoint()) - pressOffset_);
    }
}

void PanelGroupBox::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

// --- The panel ---

SimulationPanel::SimulationPanel(TMainForm& form, sim::LocalClock* clock)
    : QObject(&form), form_(form), session_(std::make_unique<sim::SimulatorSession>(form.document(), clock)) {
    SimulationTimer = new QTimer(this);
    SimulationTimer->setObjectName(QStringLiteral("SimulationTimer"));
    SimulationTimer->setInterval(100);
    connect(SimulationTimer, &QTimer::timeout, this, &SimulationPanel::SimulationTimerTimer);
    buildBoxes();
    buildViewMenu();
    buildRunControls();
    ShellHooks hooks = form_.shellHooks();
    hooks.simulatorSession = session_.get();
    hooks.SimulationStarted = [this] { start(); };
    hooks.SimulationStopped = [this] { stop(); };
    form_.setHooks(hooks);
    connect(form_.documentSignals(), &DocumentSignals::changed, this,
            [this](ChangeKind kind, BlockSet blocks) {
                if (kind == ChangeKind::Replaced || blocks.contains(block::LanguageSelection)) {
                    UpdateLanguage();
                }
            });
    UpdateLanguage();
}

SimulationPanel::~SimulationPanel() {
    ShellHooks hooks = form_.shellHooks();
    hooks.simulatorSession = nullptr;
    hooks.SimulationStarted = nullptr;
    hooks.SimulationStopped = nullptr;
    form_.setHooks(hooks);
}

void SimulationPanel::buildBoxes() {
    QWidget* host = form_.centralWidget();
    const auto box = [&](GroupIndex g, const char* name, BiText title) {
        groups_[g].box = named(new PanelGroupBox(host), QLatin1String(name));
        groups_[g].title = std::move(title);
        groups_[g].box->hide();
    };
    box(DIn, "DiscreteInputsGroupBox", {"Discrete Inputs", "Sayısal Girişler"});
    box(DQ, "DiscreteOutputsGroupBox", {"DQ - Discrete Outputs", "DQ - Sayısal Çıkışlar"});
    box(Aux, "AuxiliariesGroupBox", {"Aux - Auxiliary Relays", "Aux - Yardımcı Röleler"});
    box(Tmr, "TimersGroupBox", {"Tmr - Timers", "Tmr - Zaman Röleleri"});
    box(Cnt, "CountersGroupBox", {"Cnt - Counters", "Cnt - Sayıcılar"});
    box(Lcd, "LCDDisplayGroupBox", {"Active Screen", "Aktif Ekran"});

    QWidget* din = groups_[DIn].box;
    for (int n = 1; n <= sim::kInputs; ++n) {
        InputRow r;
        r.button = named(new SimInputButton(QString::number(n), din), QStringLiteral("DInButton%1").arg(n));
        r.button->resize(32, 22);
        r.permanent = named(new QCheckBox(din), QStringLiteral("DInPermanentCheckBox%1").arg(n));
        r.permanent->setFocusPolicy(Qt::NoFocus);
        r.raw = named(new SimLamp({}, din), QStringLiteral("DInLamp%1").arg(n));
        r.filtered = named(new SimLamp({}, din), QStringLiteral("DInFltLamp%1").arg(n));
        connect(r.button, &SimInputButton::mouseDown, this,
                [this, n](Qt::MouseButton b) { HandleSimDIMouseDown(n, b); });
        connect(r.button, &SimInputButton::mouseUp, this, [this, n] { HandleSimDIMouseUp(n); });
        inputs_.push_back(r);
    }
    inputNote_ = new QLabel(din);
    for (int n = 1; n <= sim::kOutputs; ++n) {
        auto* lamp =
            named(new SimLamp(QString::number(n), groups_[DQ].box), QStringLiteral("DQLamp%1").arg(n));
        connect(lamp, &SimLamp::clicked, this, [this, n] { HandleSimDQClick(n); });
        outputs_.push_back(lamp);
    }
    for (int n = 1; n <= sim::kAuxiliaries; ++n) {
        auto* lamp =
            named(new SimLamp(QString::number(n), groups_[Aux].box), QStringLiteral("AuxLamp%1").arg(n));
        connect(lamp, &SimLamp::clicked, this, [this, n] { HandleSimMClick(n); });
        auxiliaries_.push_back(lamp);
    }
    const auto label = [](QWidget* parent, const QString& name, int width) {
        auto* l = named(new QLabel(parent), name);
        l->resize(width, 20);
        return l;
    };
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
    LCDDisplayStringGrid = new LcdStringGrid(groups_[Lcd].box);
    LCDDisplayStringGrid->move(8, 22);
    LCDDisplayStringGrid->setAttribute(Qt::WA_TransparentForMouseEvents); // drags move the box
    groups_[Lcd].box->resize(LCDDisplayStringGrid->width() + 16, LCDDisplayStringGrid->height() + 30);
}

void SimulationPanel::buildViewMenu() {
    QMenu* view = form_.viewMenu();
    const auto item = [&](GroupIndex g, const char* name) {
        QAction* a = named(view->addAction(QString()), QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(true);
        groups_[g].viewItem = a;
        connect(a, &QAction::triggered, this, [this, g](bool checked) {
            groups_[g].box->setVisible(checked && groups_[g].viewItem->isEnabled());
            if (checked) {
                groups_[g].box->raise();
            }
        });
    };
    item(DIn, "ShowDInMenuItem");
    item(DQ, "ShowDQMenuItem");
    item(Aux, "ShowAuxMenuItem");
    item(Tmr, "ShowTmrMenuItem");
    item(Cnt, "ShowCntMenuItem");
    item(Lcd, "ShowLCDMenuItem");
}

void SimulationPanel::buildRunControls() {
    QWidget* host = form_.centralWidget();
    PauseButton = named(new QPushButton(host), QStringLiteral("PauseButton"));
    StepButton = named(new QPushButton(host), QStringLiteral("StepButton"));
    SpeedBox = named(new QComboBox(host), QStringLiteral("SpeedBox"));
    for (const int f : {1, 2, 5, 10}) {
        SpeedBox->addItem(QStringLiteral("x%1").arg(f), f);
    }
    SimulatedTimeLabel = named(new QLabel(host), QStringLiteral("SimulatedTimeLabel"));
    SimulatedTimeLabel->setMinimumWidth(90);
    for (QWidget* w :
         std::initializer_list<QWidget*>{PauseButton, StepButton, SpeedBox, SimulatedTimeLabel}) {
        w->setFocusPolicy(Qt::NoFocus);
        w->hide();
        form_.addRunControl(w);
    }
    connect(PauseButton, &QPushButton::clicked, this, &SimulationPanel::PauseButtonClick);
    connect(StepButton, &QPushButton::clicked, this, &SimulationPanel::StepButtonClick);
    connect(SpeedBox, &QComboBox::activated, this,
            [this](int index) { setSpeed(SpeedBox->itemData(index).toInt()); });
}

void SimulationPanel::UpdateLanguage() {
    const Language lang = form_.document().language();
    const bool en = lang == Language::English;
    for (Group& g : groups_) {
        g.box->setTitle(q(g.title.in(lang)));
    }
    static const BiText items[kGroups] = {{"Discrete Inputs", "Sayısal Girişler"},
                                          {"Discrete Outputs", "Sayısal Çıkışlar"},
                                          {"Auxiliaries", "Yardımcı Röleler"},
                                          {"Timers", "Zaman Röleleri"},
                                          {"Counters", "Sayıcılar"},
                                          {"LCD Module", "LCD Modülü"}};
    for (int g = 0; g < kGroups; ++g) {
        groups_[static_cast<std::size_t>(g)].viewItem->setText(q(items[g].in(lang)));
    }
    inputNote_->setText(en ? QStringLiteral("Check box for permanent operation")
                           : QStringLiteral("Sürekli çıkış için kutuyu işaretleyin"));
    inputNote_->adjustSize();
    PauseButton->setText(paused_ ? (en ? QStringLiteral("Continue") : QStringLiteral("Devam"))
                                 : (en ? QStringLiteral("Pause") : QStringLiteral("Duraklat")));
    StepButton->setText(en ? QStringLiteral("Step") : QStringLiteral("Adım"));
    if (form_.simulationRunning()) {
        UpdateSimulationResults();
    }
}

void SimulationPanel::UpdateSimulationItems() {
    used_ = sim::UpdateSimulationItems(form_.document().project());
    // Rows of used elements in ascending order, 25 pixels apart; the rest hidden.
    int row = 0;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const bool on = used_.inputs[i];
        const InputRow& r = inputs_[i];
        for (QWidget* w : std::initializer_list<QWidget*>{r.button, r.permanent, r.raw, r.filtered}) {
            w->setVisible(on);
        }
        if (on) {
            const int y = 24 + row++ * kPitch;
            r.button->move(8, y);
            r.permanent->move(46, y + 2);
            r.raw->move(74, y + 2);
            r.filtered->move(100, y + 2);
        }
    }
    inputNote_->move(8, 24 + row * kPitch);
    groups_[DIn].box->resize(std::max(130, inputNote_->width() + 16), 24 + row * kPitch + 26);

    const auto lamps = [](const std::vector<SimLamp*>& list, auto usedAt, PanelGroupBox* box) {
        int k = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool on = usedAt(i);
            list[i]->setVisible(on);
            if (on) {
                list[i]->move(8 + (k / kLampsPerColumn) * 50, 22 + (k % kLampsPerColumn) * kPitch);
                ++k;
            }
        }
        const int columns = std::max(1, (k + kLampsPerColumn - 1) / kLampsPerColumn);
        const int rows = std::clamp(k, 1, kLampsPerColumn);
        box->resize(std::max(150, 16 + columns * 50), 26 + rows * kPitch);
    };
    lamps(
        outputs_, [this](std::size_t i) { return used_.outputs[i]; }, groups_[DQ].box);
    lamps(
        auxiliaries_, [this](std::size_t i) { return used_.auxiliaries[i]; }, groups_[Aux].box);

    row = 0;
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

    groups_[DIn].used = used_.anyInput();
    groups_[DQ].used = used_.anyOutput();
    groups_[Aux].used = used_.anyAuxiliary();
    groups_[Tmr].used = used_.anyTimer();
    groups_[Cnt].used = used_.anyCounter();
    groups_[Lcd].used = true;
    for (Group& g : groups_) {
        g.viewItem->setEnabled(g.used);
    }
}

void SimulationPanel::placeBoxes() {
    // Boxes not placed yet go in columns from the top right, each below the last; a box keeps its
    // place for the session once it has one.
    QWidget* host = form_.centralWidget();
    int x = host->width() - 10;
    int y = 40;
    int columnWidth = 0;
    for (Group& g : groups_) {
        if (g.placed || !g.box->isVisible()) {
            continue;
        }
        if (y + g.box->height() > host->height() && y > 40) {
            x -= columnWidth + 6;
            y = 40;
            columnWidth = 0;
        }
        g.box->move(std::max(0, x - g.box->width()), y);
        y += g.box->height() + 6;
        columnWidth = std::max(columnWidth, g.box->width());
        g.placed = true;
    }
}

void SimulationPanel::showBoxes() {
    for (Group& g : groups_) {
        const bool show = g.used && g.viewItem->isChecked();
        g.box->setVisible(show);
        if (show) {
            g.box->raise();
        }
    }
    placeBoxes();
}

void SimulationPanel::start() {
    sim::Simulator& s = simulator();
    paused_ = false;
    speed_ = 1;
    ticks_ = 0;
    SpeedBox->setCurrentIndex(0);
    UpdateSimulationItems();
    for (QWidget* w :
         std::initializer_list<QWidget*>{PauseButton, StepButton, SpeedBox, SimulatedTimeLabel}) {
        w->show();
    }
    StepButton->setEnabled(false);
    UpdateLanguage();
    showBoxes();
    s.startRun();
    SimulationTimer->start();
    afterScan();
}

void SimulationPanel::stop() {
    SimulationTimer->stop();
    simulator().stopRun();
    for (Group& g : groups_) {
        g.box->hide();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{PauseButton, StepButton, SpeedBox, SimulatedTimeLabel}) {
        w->hide();
    }
}

void SimulationPanel::SimulationTimerTimer() {
    if (paused_ || !form_.simulationRunning()) {
        return;
    }
    for (int i = 0; i < speed_; ++i) {
        simulator().SimulationTick();
        ++ticks_;
    }
    afterScan();
}

void SimulationPanel::PauseButtonClick() {
    paused_ = !paused_;
    StepButton->setEnabled(paused_);
    UpdateLanguage();
}

void SimulationPanel::StepButtonClick() {
    if (!paused_ || !form_.simulationRunning()) {
        return;
    }
    simulator().SimulationTick();
    ++ticks_;
    afterScan();
}

void SimulationPanel::setSpeed(int factor) {
    speed_ = factor == 2 || factor == 5 || factor == 10 ? factor : 1;
    const int index = SpeedBox->findData(speed_);
    if (index >= 0) {
        SpeedBox->setCurrentIndex(index);
    }
}

void SimulationPanel::HandleSimDIMouseDown(int number, Qt::MouseButton button) {
    if (number < 1 || number > sim::kInputs || !form_.simulationRunning()) {
        return;
    }
    const sim::MouseButton b = button == Qt::LeftButton    ? sim::MouseButton::Left
                               : button == Qt::RightButton ? sim::MouseButton::Right
                                                           : sim::MouseButton::Middle;
    simulator().inputMouseDown(sim::InputGroup::DiscreteInput, number, b,
                               inputs_[static_cast<std::size_t>(number - 1)].permanent->isChecked());
    afterScan();
}

void SimulationPanel::HandleSimDIMouseUp(int number) {
    if (number < 1 || number > sim::kInputs || !form_.simulationRunning()) {
        return;
    }
    simulator().inputMouseUp(sim::InputGroup::DiscreteInput, number,
                             inputs_[static_cast<std::size_t>(number - 1)].permanent->isChecked());
    afterScan();
}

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

void SimulationPanel::afterScan() {
    simulator().takeChanges();
    UpdateSimulationResults();
}

void SimulationPanel::refreshClock() {
    const std::int64_t tenths = ticks_;
    SimulatedTimeLabel->setText(QStringLiteral("t = %1.%2 s").arg(tenths / 10).arg(tenths % 10));
}

void SimulationPanel::UpdateSimulationResults() {
    const sim::Simulator& s = simulator();
    const Language lang = form_.document().language();
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        if (used_.inputs[i]) {
            inputs_[i].raw->setColour(greenWhen(s.inputs()[i].raw.value));
            inputs_[i].filtered->setColour(lampColour(sim::filteredInputLamp(s.inputs()[i])));
        }
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        outputs_[i]->setColour(redWhen(s.outputs()[i].output.value));
    }
    for (std::size_t i = 0; i < auxiliaries_.size(); ++i) {
        auxiliaries_[i]->setColour(redWhen(s.auxiliaries()[i].output.value));
    }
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
    groups_[Lcd].box->setTitle(q(sim::lcdTitle(s.CurrentScreen()).in(lang)));
    LCDDisplayStringGrid->setView(s.lcd());
    refreshClock();

    // The live grid: power flow and operand states, then one repaint of the visible cells.
    LadderSimulationView& view = form_.simulationView();
    for (int c = 0; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            view.PowerFlow[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = s.PowerFlow(c, r);
            if (c >= 1) {
                view.OperandState[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
                    s.OperandState(c, r);
            }
        }
    }
    form_.grid()->viewport()->update();
}

} // namespace ladder
