/*
 * Paints the explanatory diagrams of the parameter windows with QPainter on every repaint instead
 * of using stored images. TablePicture holds a subject, a language and a timer mode; each setter
 * stores its value and calls update. paintEvent then clears the background, insets the rectangle
 * by 4 pixels and hands it to the painter for the subject. The timer painter takes its lanes and
 * spans from timerModePicture, while the counter, fast counter, analog and warning painters draw
 * fixed shapes. Captions go through pick, so the language chooses between the English and Turkish
 * text.
 */
#include "ui/table_pictures.h"

#include "editing/timer_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ladder {

namespace {

// English gets the first text; every other language gets the Turkish one.
QString pick(Language language, const char* en, const char* tr) {
    return QString::fromUtf8(language == Language::English ? en : tr);
}

// A logic signal from a string of '0' and '1' between x0 and x1, high at yHigh, low at yLow.
void drawWave(QPainter& p, const std::string& levels, double x0, double dx, double yHigh, double yLow) {
    QPainterPath path;
    // The path starts low for an empty string or a leading '0'. Each character is one dx step, and
    // any character other than '1' counts as low.
    double y = levels.empty() || levels[0] == '0' ? yLow : yHigh;
    path.moveTo(x0, y);
    for (std::size_t t = 0; t < levels.size(); ++t) {
        const double ny = levels[t] == '1' ? yHigh : yLow;
        const double x = x0 + static_cast<double>(t) * dx;
        // A vertical edge is drawn only where the level changes, so runs of equal levels merge
        // into one horizontal stroke. Example: "0110" with x0 0 and dx 10 runs low to x 10, rises,
        // runs high to x 30, falls, and the final line ends low at x 40.
        if (ny != y) {
            path.lineTo(x, y);
            path.lineTo(x, ny);
            y = ny;
        }
    }
    // Carries the last level out to the end of the final step.
    path.lineTo(x0 + static_cast<double>(levels.size()) * dx, y);
    p.drawPath(path);
}

// Draws a double arrow from xa to xb with heads 4.5 pixels long and 3 high, and 12-pixel end bars.
// The label is centred in a 300-pixel box just below the line, so it may reach past a short span.
void drawArrowSpan(QPainter& p, double xa, double xb, double y, const QString& label) {
    p.drawLine(QPointF(xa, y), QPointF(xb, y));
    const double h = 3;
    p.drawLine(QPointF(xa, y), QPointF(xa + h * 1.5, y - h));
    p.drawLine(QPointF(xa, y), QPointF(xa + h * 1.5, y + h));
    p.drawLine(QPointF(xb, y), QPointF(xb - h * 1.5, y - h));
    p.drawLine(QPointF(xb, y), QPointF(xb - h * 1.5, y + h));
    p.drawLine(QPointF(xa, y - 6), QPointF(xa, y + 6));
    p.drawLine(QPointF(xb, y - 6), QPointF(xb, y + 6));
    const QRectF box((xa + xb) / 2 - 150, y + 2, 300, 14);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, label);
}

// Nothing is drawn when timerModePicture gives no picture for the mode. The first 60 pixels hold
// the lane names, and the remaining width less 8 is split into one dx per tick. The height is
// divided by 4.2 so that three lanes leave room below for the span arrows.
void paintTimer(QPainter& p, const QRectF& r, std::int32_t mode, Language language) {
    const auto picture = timerModePicture(mode);
    if (!picture) {
        return;
    }
    const double labelWidth = 60;
    const double x0 = r.left() + labelWidth;
    const double dx = (r.width() - labelWidth - 8) / picture->ticks();
    const double lane = r.height() / 4.2;
    struct Lane {
        QString name;
        const std::string* levels;
        QColor colour;
    };
    // In modes that do not use START, both START and RESET are drawn as constant low lines with
    // the same tick count as the output.
    const std::string flat(static_cast<std::size_t>(picture->ticks()), '0');
    const Lane lanes[] = {
        {QStringLiteral("START"), picture->usesStart ? &picture->start : &flat, QColor(0, 90, 200)},
        {QStringLiteral("RESET"), picture->usesStart ? &picture->reset : &flat, QColor(200, 90, 0)},
        {QStringLiteral("Tx"), &picture->output, QColor(0, 140, 0)}};
    // Faint tick marks help reading the spans.
    p.setPen(QPen(QColor(225, 225, 225), 1));
    // Grid marks fall every 5 ticks, from tick 0 up to and including the last tick.
    for (int t = 0; t <= picture->ticks(); t += 5) {
        p.drawLine(QPointF(x0 + t * dx, r.top() + 4), QPointF(x0 + t * dx, r.top() + 3 * lane));
    }
    for (int i = 0; i < 3; ++i) {
        // Each wave runs from 20% below its lane's top to 15% above its lane's bottom. The name is
        // aligned to the bottom, level with the low line.
        const double top = r.top() + i * lane + lane * 0.2;
        const double bottom = r.top() + (i + 1) * lane - lane * 0.15;
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), top, labelWidth - 6, bottom - top), Qt::AlignRight | Qt::AlignBottom,
                   lanes[i].name);
        p.setPen(QPen(lanes[i].colour, 2));
        drawWave(p, *lanes[i].levels, x0, dx, top, bottom);
    }
    // Without START, "not used" is written across the first two lanes and a power-on caption goes
    // below the diagram.
    if (!picture->usesStart) {
        p.setPen(Qt::gray);
        p.drawText(QRectF(x0, r.top(), r.right() - x0, 2 * lane), Qt::AlignCenter,
                   pick(language, "not used", "kullanılmaz"));
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), r.top() + 3 * lane + 22, labelWidth * 2, 16), Qt::AlignLeft,
                   pick(language, "Power ON", "Enerji"));
    }
    p.setPen(QPen(Qt::black, 1));
    // Span arrows sit 10 pixels below the lanes, and tB spans sit 16 pixels lower than tA spans so
    // their labels do not overlap.
    const double y = r.top() + 3 * lane + 10;
    for (const TimerPictureSpan& s : picture->spans) {
        drawArrowSpan(p, x0 + s.from * dx, x0 + s.to * dx, y + (s.isB ? 16 : 0),
                      s.isB ? QStringLiteral("tB") : QStringLiteral("tA"));
    }
}

// Draws four lanes of fixed drawings over 16 steps of (width − 80) / 16 each: count pulses, RESET,
// the stepped value and the output Cx.
void paintCounter(QPainter& p, const QRectF& r, Language language) {
    const double x0 = r.left() + 70;
    const double w = r.width() - 80;
    const double lane = r.height() / 4;
    p.setPen(Qt::black);
    const QString names[] = {pick(language, "Count", "Sayma"), QStringLiteral("RESET"),
                             pick(language, "Value", "Değer"), QStringLiteral("Cx")};
    for (int i = 0; i < 4; ++i) {
        p.drawText(QRectF(r.left(), r.top() + i * lane, 64, lane - 4), Qt::AlignRight | Qt::AlignVCenter,
                   names[i]);
    }
    const int pulses = 6;
    const double dx = w / 16;
    p.setPen(QPen(QColor(0, 90, 200), 2));
    std::string count(16, '0');
    // Sets positions 1, 3, 5, 7, 9 and 11, which gives six one-step pulses.
    for (int i = 0; i < pulses; ++i) {
        count[static_cast<std::size_t>(1 + 2 * i)] = '1';
    }
    drawWave(p, count, x0, dx, r.top() + 6, r.top() + lane - 6);
    p.setPen(QPen(QColor(200, 90, 0), 2));
    // RESET is high at steps 13 and 14.
    drawWave(p, "0000000000000110", x0, dx, r.top() + lane + 6, r.top() + 2 * lane - 6);
    // The value climbs one step per pulse up to the preset, then waits for RESET.
    p.setPen(QPen(Qt::darkGray, 2));
    QPainterPath stairs;
    const double base = r.top() + 3 * lane - 6;
    const double step = (lane * 0.6) / 4;
    stairs.moveTo(x0, base);
    double level = 0;
    for (int t = 0; t < 16; ++t) {
        // The value rises only at a pulse and stops at level 4, the height of the Preset line. The
        // pulses at 1, 3, 5 and 7 climb to 4; those at 9 and 11 leave it there.
        const bool rising = t >= 1 && count[static_cast<std::size_t>(t)] == '1' && level < 4;
        if (rising) {
            stairs.lineTo(x0 + t * dx, base - level * step);
            level += 1;
            stairs.lineTo(x0 + t * dx, base - level * step);
        }
        // At step 13, where RESET goes high, the value drops back to the base.
        if (t == 13) {
            stairs.lineTo(x0 + t * dx, base - level * step);
            level = 0;
            stairs.lineTo(x0 + t * dx, base);
        }
    }
    stairs.lineTo(x0 + 16 * dx, base);
    p.drawPath(stairs);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawLine(QPointF(x0, base - 4 * step), QPointF(x0 + 16 * dx, base - 4 * step));
    p.drawText(QPointF(x0 + 16 * dx - 44, base - 4 * step + 12), QStringLiteral("Preset"));
    p.setPen(QPen(QColor(0, 140, 0), 2));
    // Cx is high from step 7, where the fourth pulse brings the value to the preset, until step
    // 13, where RESET clears it.
    drawWave(p, "0000000111111000", x0, dx, r.top() + 3 * lane + 6, r.top() + 4 * lane - 6);
}

void paintFastCounter(QPainter& p, const QRectF& r, Language language) {
    const double x0 = r.left() + 80;
    const double w = r.width() - 90;
    const double lane = r.height() / 2.6;
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.top(), 74, lane), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("In(x)"));
    p.drawText(QRectF(r.left(), r.top() + lane, 74, lane), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("FstCnt(x)"));
    // The input is 32 steps of alternating high and low, with 16 rising edges at the even
    // positions.
    std::string in;
    for (int i = 0; i < 16; ++i) {
        in += "10";
    }
    const double dx = w / static_cast<double>(in.size());
    p.setPen(QPen(QColor(0, 90, 200), 2));
    drawWave(p, in, x0, dx, r.top() + 6, r.top() + lane - 6);
    std::string out(in.size(), '0');
    // A one-step output pulse follows each fifth rising edge: the 5th edge is at 8, the 10th at 18
    // and the 15th at 28, so the pulses fall at 9, 19 and 29.
    out[9] = '1';
    out[19] = '1';
    out[29] = '1';
    p.setPen(QPen(QColor(0, 140, 0), 2));
    drawWave(p, out, x0, dx, r.top() + lane + 6, r.top() + 2 * lane - 6);
    p.setPen(Qt::black);
    // The arrow spans steps 0 to 10: the first five rising edges and the first output pulse.
    drawArrowSpan(p, x0 + 0 * dx, x0 + 10 * dx, r.top() + 2 * lane + 8,
                  pick(language, "'Preset' rising edges", "'Preset' adet yükselen kenar"));
}

void paintAnalogInput(QPainter& p, const QRectF& r, Language language) {
    // The plot is inset 60 pixels on the left, 20 on the right, 10 at the top and 30 at the
    // bottom. The scaling line runs from 20% of the height at 0 V to 90% at 10 V, with dashed
    // guides from its 10 V end to both axes.
    const QRectF plot(r.left() + 60, r.top() + 10, r.width() - 80, r.height() - 40);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawText(QRectF(plot.left() - 20, plot.bottom() + 2, 40, 16), Qt::AlignCenter, QStringLiteral("0V"));
    p.drawText(QRectF(plot.right() - 20, plot.bottom() + 2, 40, 16), Qt::AlignCenter, QStringLiteral("10V"));
    p.drawText(QRectF(plot.left(), plot.bottom() + 16, plot.width(), 16), Qt::AlignCenter,
               pick(language, "Input voltage", "Giriş gerilimi"));
    const QPointF a(plot.left(), plot.bottom() - plot.height() * 0.2);
    const QPointF b(plot.right(), plot.top() + plot.height() * 0.1);
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawLine(a, b);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), b.y()), b);
    p.drawLine(QPointF(b.x(), plot.bottom()), b);
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), a.y() - 20, 58, 40), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
               pick(language, "0V value", "0V değeri"));
    p.drawText(QRectF(r.left(), b.y() - 20, 58, 40), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
               pick(language, "10V value", "10V değeri"));
}

void paintWarning(QPainter& p, const QRectF& r) {
    // The sign fills the largest square that fits, less 4 pixels. The outline width, bar and dot
    // are all scaled from the side s, and the outline is never thinner than 1.5.
    const double s = std::min(r.width(), r.height()) - 4;
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    QPainterPath tri;
    tri.moveTo(box.center().x(), box.top());
    tri.lineTo(box.right(), box.bottom());
    tri.lineTo(box.left(), box.bottom());
    tri.closeSubpath();
    p.setPen(QPen(Qt::black, std::max(1.5, s / 24), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 204, 0));
    p.drawPath(tri);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const double bar = s / 9;
    p.drawRoundedRect(QRectF(box.center().x() - bar / 2, box.top() + s * 0.32, bar, s * 0.36), bar / 3,
                      bar / 3);
    p.drawEllipse(QPointF(box.center().x(), box.top() + s * 0.8), bar * 0.6, bar * 0.6);
}

} // namespace

TablePicture::TablePicture(Subject subject, QWidget* parent) : QWidget(parent), subject_(subject) {
    // Diagrams take any width but keep a fixed height from sizeHint; the warning sign is fixed in
    // both directions.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (subject_ == Subject::Warning) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

void TablePicture::setLanguage(Language language) {
    language_ = language;
    update();
}

void TablePicture::setMode(std::int32_t mode) {
    mode_ = mode;
    update();
}

QSize TablePicture::sizeHint() const {
    switch (subject_) {
    case Subject::TimerMode:
        return {420, 170};
    case Subject::Counter:
        return {420, 150};
    case Subject::FastCounter:
        return {420, 110};
    case Subject::AnalogInput:
        return {320, 170};
    case Subject::Warning:
        return {48, 48};
    }
    // Reached only for a Subject value outside the five enumerators.
    return {100, 100};
}

void TablePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The warning sign is painted on the window's background colour; every diagram is painted on
    // white.
    p.fillRect(rect(), subject_ == Subject::Warning ? palette().window() : QBrush(Qt::white));
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    switch (subject_) {
    case Subject::TimerMode:
        paintTimer(p, r, mode_, language_);
        break;
    case Subject::Counter:
        paintCounter(p, r, language_);
        break;
    case Subject::FastCounter:
        paintFastCounter(p, r, language_);
        break;
    case Subject::AnalogInput:
        paintAnalogInput(p, r, language_);
        break;
    case Subject::Warning:
        paintWarning(p, r);
        break;
    }
}

} // namespace ladder
