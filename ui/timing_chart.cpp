/*
 * Draws recorded simulation signals against simulated time in 100 ms ticks, and wraps that chart
 * in a dock window with controls and exports. TimingChart keeps a visible window (start_, span_).
 * zoom, pan, setSpan and setFollowing each call follow(), which, while following, pins the
 * window's end to the recording's last tick; each then schedules a repaint. paintChart draws the
 * axis, the name column and one clipped row per track through paintSignal, and serves both paint
 * events and the PNG export. TimingChartWindow edits the sim::Recording it references and calls
 * recordingChanged so the chart catches up before it emits signalsChanged.
 */
#include "ui/timing_chart.h"

#include "model/file_io.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ladder {

namespace {

const QColor kTrace(0, 90, 200);
// The trace colour over white at a sixth, opaque: a solid fill costs a fraction of a blended one.
const QColor kHighFill(215, 228, 245);
const QColor kSteps(170, 70, 0);
const QColor kCursor(0, 140, 0);
const QColor kGridLine(225, 225, 225);
const QColor kNameBackground(240, 240, 240);

// Any language other than English picks the second string.
QString tr2(Language l, const char* en, const char* tr) {
    return QString::fromUtf8(l == Language::English ? en : tr);
}

// The first change at or after a tick.
std::vector<sim::Recording::Change>::const_iterator firstFrom(const std::vector<sim::Recording::Change>& c,
                                                              std::int64_t tick) {
    // lower_bound needs each track's changes sorted by ascending tick; this returns end() when
    // every change lies before the tick.
    return std::lower_bound(c.begin(), c.end(), tick,
                            [](const sim::Recording::Change& ch, std::int64_t t) { return ch.tick < t; });
}

} // namespace

TimingChart::TimingChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TimingChart"));
    // Without tracking, move events arrive only while a button is held, which is all the drag
    // handling needs.
    setMouseTracking(false);
    // Room for the axis strip and two signal rows.
    setMinimumHeight(kAxisHeight + 2 * kRowHeight);
}

QSize TimingChart::sizeHint() const {
    // With no recording it sizes for four rows, and never for fewer than four; the extra 4 pixels
    // pad below the last row.
    const int rows = recording_ ? static_cast<int>(recording_->tracks().size()) : 4;
    return {900, kAxisHeight + std::max(4, rows) * kRowHeight + 4};
}

void TimingChart::setRecording(const sim::Recording* recording) {
    // The pointer is not owned; recordingChanged re-anchors the window and asks for a new size,
    // since the row count may differ.
    recording_ = recording;
    recordingChanged();
}

void TimingChart::setLanguage(Language language) {
    language_ = language;
    update();
}

void TimingChart::setSpan(std::int64_t ticks) {
    // For example, 5 ticks becomes kMinSpan (10) and anything past ten years becomes kMaxSpan.
    span_ = std::clamp(ticks, kMinSpan, kMaxSpan);
    follow();
    update();
}

void TimingChart::zoom(double factor, std::int64_t about) {
    const double span = std::clamp(static_cast<double>(span_) * factor, static_cast<double>(kMinSpan),
                                   static_cast<double>(kMaxSpan));
    // share is where the anchor tick sits in the old window, from 0 at the left edge to 1 at the
    // right edge. Example: start 0, span 600, about 300, factor 0.5 gives share 0.5, new span 300
    // and start 150, so tick 300 stays centred.
    const double share = span_ > 0 ? static_cast<double>(about - start_) / static_cast<double>(span_) : 0.0;
    span_ = static_cast<std::int64_t>(span);
    // While following, start_ is left to follow(), which ties the window's end to the run's end
    // instead of to the anchor.
    if (!following_) {
        start_ = std::max<std::int64_t>(0, about - static_cast<std::int64_t>(share * span));
    }
    follow();
    update();
}

void TimingChart::pan(std::int64_t ticks) {
    const std::int64_t last = recording_ ? recording_->lastTick() : 0;
    // Start is kept in [0, last tick]; a recording of length zero pins it at 0.
    start_ = std::clamp<std::int64_t>(start_ + ticks, 0, std::max<std::int64_t>(0, last));
    // Panning forward until the window reaches the last tick turns following back on; anything
    // short of that turns it off.
    following_ = start_ + span_ >= last;
    follow();
    update();
}

void TimingChart::setFollowing(bool on) {
    following_ = on;
    follow();
    update();
}

void TimingChart::setCursor(std::optional<std::int64_t> tick) {
    cursor_ = tick;
    update();
}

void TimingChart::follow() {
    if (following_ && recording_) {
        // Example: firstTick 0, lastTick 1000, span 600 gives start 400; a run shorter than the
        // span starts at firstTick, clamped to 0 below.
        start_ = std::max<std::int64_t>(recording_->firstTick(), recording_->lastTick() - span_);
        start_ = std::max<std::int64_t>(start_, 0);
    }
}

void TimingChart::recordingChanged() {
    follow();
    updateGeometry();
    update();
}

int TimingChart::xOfTick(std::int64_t tick) const {
    // Floors, so tick start_ maps to kNameWidth and tick start_+span_ to the plot's right edge;
    // ticks outside the window give x outside the plot.
    const double share = static_cast<double>(tick - start_) / static_cast<double>(span_);
    return kNameWidth + static_cast<int>(std::floor(share * plotWidth()));
}

std::int64_t TimingChart::tickAtX(int x) const {
    // The inverse of xOfTick, also floored; x left of the name column gives ticks before start_.
    const double share = static_cast<double>(x - kNameWidth) / plotWidth();
    return start_ + static_cast<std::int64_t>(std::floor(share * static_cast<double>(span_)));
}

QString TimingChart::timeText(std::int64_t tick) {
    // Ticks are tenths of a second. Example: 125 gives "12.5 s", and 600 gives s=60, so it falls
    // through to the minute form as "1 min".
    const std::int64_t s = tick / 10;
    if (tick < 600) {
        return tick % 10 == 0 ? QStringLiteral("%1 s").arg(s)
                              : QStringLiteral("%1.%2 s").arg(s).arg(tick % 10);
    }
    // A zero second part is dropped. Example: tick 2000 gives s=200, then pair(3, "min", 20, "s")
    // gives "3 min 20 s".
    const auto pair = [](std::int64_t a, const char* ua, std::int64_t b, const char* ub) {
        return b == 0 ? QStringLiteral("%1 %2").arg(a).arg(QLatin1String(ua))
                      : QStringLiteral("%1 %2 %3 %4")
                            .arg(a)
                            .arg(QLatin1String(ua))
                            .arg(b)
                            .arg(QLatin1String(ub));
    };
    if (s < 3600) {
        return pair(s / 60, "min", s % 60, "s");
    }
    if (s < 86400) {
        return pair(s / 3600, "h", s / 60 % 60, "min");
    }
    return pair(s / 86400, "d", s / 3600 % 24, "h");
}

void TimingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter);
}

void TimingChart::paintChart(QPainter& painter) const {
    painter.fillRect(rect(), Qt::white);
    painter.setFont(font());
    const int right = width();
    // The time axis: a label every "nice" step of at least 90 pixels.
    static constexpr std::int64_t kSteps[] = {
        1,    2,     5,     10,    20,     50,     100,    300,     600,     1200,     3000,
        6000, 18000, 36000, 72000, 216000, 432000, 864000, 1728000, 6048000, 25920000, 315360000};
    // The coarsest step is the fallback when even it would be narrower than 90 pixels.
    std::int64_t step = kSteps[std::size(kSteps) - 1];
    for (const std::int64_t s : kSteps) {
        // Picks the finest step at least 90 pixels wide. Example: span 600 and plot width 730 give
        // 50 ticks at about 61 pixels, which is too narrow, and 100 ticks at about 122 pixels, so
        // the step is 100.
        if (static_cast<double>(s) / static_cast<double>(span_) * plotWidth() >= 90) {
            step = s;
            break;
        }
    }
    const int rows = recording_ ? static_cast<int>(recording_->tracks().size()) : 0;
    // Grid lines stop at the last row, or at the widget's bottom if that comes first.
    const int bottom = std::min(height(), kAxisHeight + rows * kRowHeight);
    painter.setPen(Qt::black);
    // Rounds start_ up to a multiple of step. Example: start 250, step 100 begins at 300.
    for (std::int64_t t = (start_ + step - 1) / step * step; t <= start_ + span_; t += step) {
        const int x = xOfTick(t);
        painter.setPen(kGridLine);
        painter.drawLine(x, kAxisHeight, x, bottom);
        painter.setPen(Qt::black);
        painter.drawLine(x, kAxisHeight - 5, x, kAxisHeight);
        painter.drawText(x + 3, kAxisHeight - 7, timeText(t));
    }
    painter.drawLine(kNameWidth, kAxisHeight, right, kAxisHeight);
    // Painted after the grid so the name column covers any line, and before the rows so their
    // separators and texts lie on top.
    painter.fillRect(QRect(0, 0, kNameWidth, height()), kNameBackground);
    if (!recording_) {
        return;
    }
    // The name column shows each value at the cursor, or at the run's end.
    const std::int64_t at = cursor_.value_or(recording_->lastTick());
    for (std::size_t i = 0; i < recording_->tracks().size(); ++i) {
        const sim::Recording::Track& sig = recording_->tracks()[i];
        const int top = rowTop(i);
        // Rows below the widget are skipped; later rows would be lower still.
        if (top > height()) {
            break;
        }
        painter.setPen(kGridLine);
        painter.drawLine(0, top + kRowHeight - 1, right, top + kRowHeight - 1);
        painter.setPen(Qt::black);
        // An empty result is shown as "-"; otherwise numbers print as they are and other signals
        // as on or off.
        const auto v = recording_->valueAt(i, at);
        QString value = QStringLiteral("-");
        if (v) {
            value = sig.name.isNumber()
                        ? QString::number(*v)
                        : (*v != 0 ? tr2(language_, "on", "açık") : tr2(language_, "off", "kapalı"));
        }
        painter.drawText(QRect(4, top, kNameWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(sig.name.text()) + QStringLiteral(" = ") + value);
        painter.save();
        // The clip keeps strokes two pixels tall or wide from spilling into the name column or
        // into neighbouring rows; save and restore drop the clip before the next row.
        painter.setClipRect(QRect(kNameWidth, top, plotWidth(), kRowHeight));
        paintSignal(painter, i);
        painter.restore();
    }
    // Drawn last so it lies over every row, and only when the cursor tick is inside the visible
    // window.
    if (cursor_ && *cursor_ >= start_ && *cursor_ <= start_ + span_) {
        const int x = xOfTick(*cursor_);
        painter.setPen(QPen(kCursor, 1));
        painter.drawLine(x, 0, x, bottom);
        painter.drawText(x + 3, 11, timeText(*cursor_));
    }
}

// One signal walked once over the visible changes, merged per pixel column: a column with many
// changes becomes one vertical stroke, so the cost follows the width, not the changes' count.
void TimingChart::paintSignal(QPainter& painter, std::size_t row) const {
    const sim::Recording::Track& sig = recording_->tracks()[row];
    const auto& c = sig.changes;
    if (c.empty()) {
        return;
    }
    const std::int64_t end = start_ + span_;
    // The first change strictly after start_; the change before it, if any, holds the value in
    // force at the window's left edge.
    auto it = firstFrom(c, start_ + 1);
    // The value at the window's start, or the signal's first value when it begins inside.
    std::int64_t value = it == c.begin() ? it->value : (it - 1)->value;
    const std::int64_t from = it == c.begin() ? it->tick : start_;
    // The signal's first change lies past the window, so nothing of it is visible.
    if (from > end) {
        return;
    }
    const bool number = sig.name.isNumber();
    const int top = highY(row);
    const int low = lowY(row);
    // Numeric rows scale between the smallest and largest values visible, including the value held
    // at the window's start.
    std::int64_t minValue = value, maxValue = value;
    if (number) {
        for (auto j = it; j != c.end() && j->tick <= end; ++j) {
            minValue = std::min(minValue, j->value);
            maxValue = std::max(maxValue, j->value);
        }
    }
    const auto yOf = [&](std::int64_t v) {
        if (!number) {
            return v != 0 ? top : low;
        }
        if (maxValue == minValue) {
            // A constant number is drawn mid-row, since no range exists to scale against.
            return (top + low) / 2;
        }
        const double share = static_cast<double>(v - minValue) / static_cast<double>(maxValue - minValue);
        // Example: top 27, low 44, range 0..10 and v 5 give 44 - lround(8.5) = 35.
        return low - static_cast<int>(std::lround(share * (low - top)));
    };
    // Solid rectangles only (two pixels thick): a run of pixel columns that each hold more than one
    // change becomes one band, a single change a vertical stroke, the value between a horizontal.
    std::vector<QRect> ink;
    // Filled under the high stretches of on/off signals; painted before the ink so the trace stays
    // on top.
    std::vector<QRect> highs;
    // An open run of adjacent busy pixel columns and the value range they cover; from -1 means no
    // band is open.
    struct Band {
        int from = -1, to = -1;
        std::int64_t lo = 0, hi = 0;
    } band;
    const auto horizontal = [&](int x0, int x1, std::int64_t v) {
        if (x1 < x0) {
            return;
        }
        ink.emplace_back(x0, yOf(v), x1 - x0 + 1, 2);
        if (!number && v != 0) {
            highs.emplace_back(x0, top, x1 - x0 + 1, low - top);
        }
    };
    const auto closeBand = [&] {
        if (band.from >= 0) {
            const int y0 = yOf(band.hi);
            const int y1 = yOf(band.lo);
            // The band's width and height each get two extra pixels to match the stroke thickness.
            ink.emplace_back(band.from, std::min(y0, y1), band.to - band.from + 2, std::abs(y1 - y0) + 2);
            band.from = -1;
        }
    };
    // Where the pending horizontal stretch of the current value begins, never left of the plot.
    int runFrom = std::max(kNameWidth, xOfTick(from));
    while (it != c.end() && it->tick <= end) {
        const int cx = xOfTick(it->tick);
        // Every change in this pixel column.
        const std::int64_t before = value;
        std::int64_t lo = value, hi = value;
        int count = 0;
        while (it != c.end() && it->tick <= end && xOfTick(it->tick) == cx) {
            value = it->value;
            lo = std::min(lo, value);
            hi = std::max(hi, value);
            ++count;
            ++it;
        }
        // Two or more changes that differ in value within one column are drawn as a band. A column
        // whose changes all equal each other takes the single-stroke path.
        if (count >= 2 && lo != hi) {
            // A busy column right next to the open band widens it instead of starting a new one.
            if (band.from >= 0 && cx <= band.to + 1) {
                band.to = cx;
                band.lo = std::min(band.lo, lo);
                band.hi = std::max(band.hi, hi);
            } else {
                closeBand();
                horizontal(runFrom, cx - 1, before);
                band = {cx, cx, lo, hi};
            }
            // The next horizontal starts past the band, whose own ink covers this column.
            runFrom = cx + 1;
        } else {
            closeBand();
            horizontal(runFrom, cx, before);
            const int ya = yOf(before);
            const int yb = yOf(value);
            // A two-pixel vertical stroke joins the old level and the new one at column cx.
            ink.emplace_back(cx, std::min(ya, yb), 2, std::abs(yb - ya) + 2);
            // The new value's horizontal begins at the stroke's column, so the corner joins up.
            runFrom = cx;
        }
    }
    closeBand();
    // The last value is drawn only up to the recording's last tick, or to the window's end if that
    // comes first, never past the plot's right edge.
    const int lastX = std::min(xOfTick(std::min(end, recording_->lastTick())), kNameWidth + plotWidth());
    // At least one column is drawn, even when the last tick lies left of runFrom.
    horizontal(runFrom, std::max(lastX, runFrom), value);
    for (const QRect& r : highs) {
        painter.fillRect(r, kHighFill);
    }
    const QColor colour = number ? kSteps : kTrace;
    for (const QRect& r : ink) {
        painter.fillRect(r, colour);
    }
}

void TimingChart::wheelEvent(QWheelEvent* event) {
    // One notch of 120 eighths of a degree is one step; smaller deltas, such as 60 from
    // fine-grained wheels, truncate to zero and are ignored.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        return;
    }
    // Each notch up scales the span by 0.8 (zoom in), each notch down by 1.25, about the tick
    // under the mouse.
    zoom(std::pow(0.8, steps), tickAtX(static_cast<int>(event->position().x())));
}

void TimingChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragged_ = false;
        dragX_ = static_cast<int>(event->position().x());
        // Panning is measured from where the drag began, so rounding does not pile up over many
        // move events.
        dragStart_ = start_;
    } else if (event->button() == Qt::RightButton) {
        setCursor(std::nullopt);
    }
}

void TimingChart::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    const int dx = static_cast<int>(event->position().x()) - dragX_;
    // Movements of up to 3 pixels still count as a click. Once past that, the press stays a drag
    // even if the mouse comes back.
    if (std::abs(dx) > 3) {
        dragged_ = true;
    }
    if (dragged_) {
        const std::int64_t ticks =
            static_cast<std::int64_t>(static_cast<double>(-dx) / plotWidth() * static_cast<double>(span_));
        // pan is relative, so it gets the gap between the target start and the current one.
        pan(dragStart_ + ticks - start_);
    }
}

void TimingChart::mouseReleaseEvent(QMouseEvent* event) {
    // Only a click without drag that lands inside the plot sets the cursor; clicks on the name
    // column do nothing.
    if (dragging_ && !dragged_ && event->position().x() >= kNameWidth) {
        setCursor(tickAtX(static_cast<int>(event->position().x())));
    }
    dragging_ = false;
}

// --- The window ---

TimingChartWindow::TimingChartWindow(sim::Recording& recording, QWidget* parent)
    : QDockWidget(parent), recording_(recording) {
    setObjectName(QStringLiteral("TimingChartWindow"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* name) {
        auto* b = new QPushButton(body);
        b->setObjectName(QLatin1String(name));
        // The buttons do not take keyboard focus when clicked.
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    signalEdit_ = new QLineEdit(body);
    signalEdit_->setObjectName(QStringLiteral("SignalEdit"));
    signalEdit_->setMaximumWidth(160);
    bar->addWidget(signalEdit_);
    zoomIn_ = button("ZoomInButton");
    zoomOut_ = button("ZoomOutButton");
    followButton_ = button("FollowButton");
    followButton_->setCheckable(true);
    // Checked to match the chart's initial following state.
    followButton_->setChecked(true);
    clear_ = button("ClearSignalsButton");
    bar->addStretch();
    vcd_ = button("ExportVcdButton");
    png_ = button("ExportPngButton");
    layout->addLayout(bar);
    chart_ = new TimingChart(body);
    chart_->setRecording(&recording_);
    // Stretch factor 1 gives the chart all height the button bar does not use.
    layout->addWidget(chart_, 1);
    setWidget(body);

    connect(signalEdit_, &QLineEdit::returnPressed, this, [this] {
        if (addSignal(signalEdit_->text().trimmed().toStdString())) {
            // The text is cleared only on success, so an unknown name stays in the field to be
            // corrected.
            signalEdit_->clear();
        }
    });
    // The zoom buttons keep the middle of the visible window in place, halving or doubling the
    // span.
    const auto centre = [this] { return chart_->start() + chart_->span() / 2; };
    connect(zoomIn_, &QPushButton::clicked, this, [this, centre] { chart_->zoom(0.5, centre()); });
    connect(zoomOut_, &QPushButton::clicked, this, [this, centre] { chart_->zoom(2.0, centre()); });
    connect(followButton_, &QPushButton::toggled, chart_, &TimingChart::setFollowing);
    connect(clear_, &QPushButton::clicked, this, [this] {
        // Removes tracks by index from the back until none remain.
        while (!recording_.tracks().empty()) {
            recording_.remove(recording_.tracks().size() - 1);
        }
        chart_->recordingChanged();
        emit signalsChanged();
    });
    connect(vcd_, &QPushButton::clicked, this, &TimingChartWindow::exportVcdClicked);
    connect(png_, &QPushButton::clicked, this, &TimingChartWindow::exportPngClicked);
    // Sets every caption; until this call the buttons have no text.
    updateLanguage(Language::English);
}

void TimingChartWindow::updateLanguage(Language l) {
    language_ = l;
    setWindowTitle(tr2(l, "Timing Chart", "Zaman Diyagramı"));
    signalEdit_->setPlaceholderText(
        tr2(l, "Add signal (DQ1, Tmr1.remaining)", "Sinyal ekle (DQ1, Tmr1.remaining)"));
    zoomIn_->setText(tr2(l, "Zoom In", "Yakınlaştır"));
    zoomOut_->setText(tr2(l, "Zoom Out", "Uzaklaştır"));
    followButton_->setText(tr2(l, "Follow", "Takip Et"));
    clear_->setText(tr2(l, "Clear", "Temizle"));
    vcd_->setText(tr2(l, "Export VCD...", "VCD Kaydet..."));
    png_->setText(tr2(l, "Export PNG...", "PNG Kaydet..."));
    chart_->setLanguage(l);
}

bool TimingChartWindow::addSignal(const std::string& name) {
    const auto signal = sim::SignalName::bind(name);
    // An unbound name leaves the recording untouched.
    if (!signal) {
        return false;
    }
    recording_.add(*signal);
    chart_->recordingChanged();
    emit signalsChanged();
    return true;
}

bool TimingChartWindow::exportVcd(const QString& path) const {
    const std::string text = recording_.vcd("ladder-editor simulation");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Returns true when writeFileAtomically returns a false value for the VCD text taken as raw
    // bytes.
    return !writeFileAtomically(path.toStdString(), std::span<const std::uint8_t>(bytes, text.size()));
}

bool TimingChartWindow::exportPng(const QString& path) const {
    // Rendered at the chart's current size, so the picture matches what the widget shows.
    QImage image(chart_->size(), QImage::Format_RGB32);
    {
        // The painter is scoped so painting ends before the image is encoded.
        QPainter painter(&image);
        chart_->paintChart(painter);
    }
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded in memory first, so the file is written in one atomic step.
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.constData());
    return !writeFileAtomically(path.toStdString(),
                                std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(png.size())));
}

void TimingChartWindow::exportVcdClicked() {
    const QString path = QFileDialog::getSaveFileName(this, tr2(language_, "Export VCD", "VCD Kaydet"), {},
                                                      QStringLiteral("VCD (*.vcd)"));
    // An empty path means the dialog was cancelled, which is not reported as an error.
    if (!path.isEmpty() && !exportVcd(path)) {
        QMessageBox::warning(this, windowTitle(),
                             tr2(language_, "The file cannot be written: ", "Dosya yazılamadı: ") + path);
    }
}

void TimingChartWindow::exportPngClicked() {
    const QString path = QFileDialog::getSaveFileName(this, tr2(language_, "Export PNG", "PNG Kaydet"), {},
                                                      QStringLiteral("PNG (*.png)"));
    // As with VCD, cancelling the dialog writes nothing and shows no warning.
    if (!path.isEmpty() && !exportPng(path)) {
        QMessageBox::warning(this, windowTitle(),
                             tr2(language_, "The file cannot be written: ", "Dosya yazılamadı: ") + path);
    }
}

} // namespace ladder
