/*
 * Paints two charts of when an alarm is ON, both asking the simulator's alarm functions about each
 * point. TWeekChart draws a 24-hour scale with seven weekday rows labelled by child QLabels, and
 * marks the minutes the weekly alarm is on. TYearChart draws a 12-month scale with ten year rows
 * starting at firstYear_, and marks the days the yearly alarm is on. The setters store the alarm,
 * year or language and call update(); paintEvent then hands its painter to paintChart, which can
 * also be called with any other QPainter.
 */
#include "ui/alarm_charts.h"

#include "sim/alarms.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace ladder {
namespace {

// 24 hours times 60 minutes.
constexpr int kMinutesPerDay = 1440;

} // namespace

QFont alarmChartFont(const QWidget& widget) {
    QFont f = widget.font();
    // A fixed 8.5 point size keeps the scale text matched to the chart's fixed pixel geometry.
    f.setPointSizeF(8.5);
    return f;
}

// --- Week ---

TWeekChart::TWeekChart(const ProjectDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName(QStringLiteral("WeekChart"));
    static constexpr std::array<const char*, 7> kNames = {
        "RTCMondayLabel", "RTCTuesdayLabel",  "RTCWednesdayLabel", "RTCThursdayLabel",
        "RTCFridayLabel", "RTCSaturdayLabel", "RTCSundayLabel"};
    // Day d's label top is at y = 80 + 20(d - 1), so Monday is at 80 and Sunday at 200.
    for (int d = 1; d <= 7; ++d) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(kNames[static_cast<std::size_t>(d - 1)]));
        label->setFont(alarmChartFont(*this));
        // The width kHoursLeft - 2 = 63 stops each label just before the 0 o'clock line at x 65.
        label->setGeometry(0, kOriginY + kRowStep * (d - 1), kHoursLeft - 2, kLabelHeight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dayLabels[static_cast<std::size_t>(d - 1)] = label;
    }
    // The size hint works out to 65 + 576 + 10 = 651 wide and 220 high.
    setFixedSize(sizeHint());
    // The labels start out in English until setLanguage is called again.
    setLanguage(Language::English);
}

QSize TWeekChart::sizeHint() const {
    return {kHoursLeft + 24 * kHourWidth + 10, kOriginY + 140};
}

void TWeekChart::setChartWidth(int width) {
    // The chart is never narrower than the 651-pixel scale.
    setFixedWidth(std::max(width, sizeHint().width()));
}

void TWeekChart::setAlarm(int alarm) {
    alarm_ = alarm;
    update();
}

void TWeekChart::setLanguage(Language language) {
    for (int d = 1; d <= 7; ++d) {
        dayLabels[static_cast<std::size_t>(d - 1)]->setText(
            QString::fromStdString(sim::weekdayName(d).in(language)));
    }
}

void TWeekChart::paintChart(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    painter.setFont(alarmChartFont(*this));
    painter.setPen(Qt::black);
    // 25 hour lines at x = 65, 89, ..., 641, each 141 px tall starting at y 75.
    for (int h = 0; h <= 24; ++h) {
        painter.fillRect(QRect(kHoursLeft + kHourWidth * h, kOriginY - 5, 1, 141), Qt::black);
    }
    // Each hour number is centred over its own 24 px span, in the 15 px band that starts at y 60.
    for (int h = 0; h < 24; ++h) {
        painter.drawText(QRect(kHoursLeft + kHourWidth * h, kOriginY - 20, kHourWidth, 15),
                         Qt::AlignCenter | Qt::TextDontClip, QString::number(h));
    }
    const Project& p = doc_.project();
    for (int d = 1; d <= 7; ++d) {
        // Bottom of row d's label: Monday's is 80 + 16 = 96, so its marks cover y 82 to 93.
        const int bottom = kOriginY + kRowStep * (d - 1) + kLabelHeight;
        int lastX = -1;
        for (int m = 0; m < kMinutesPerDay; ++m) {
            // Minute m sits 24/60 px per minute from the 0 line, so m = 150 gives x = 65 + 60 =
            // 125.
            const int x = kHoursLeft + (m * kHourWidth) / 60;
            // Two and a half minutes share a pixel column: one stroke is enough.
            if (x != lastX && sim::WeeklyAlarmIsOn(p, alarm_, d, m)) {
                painter.fillRect(QRect(x, bottom - 2 - kMarkHeight, 1, kMarkHeight), Qt::red);
                // lastX changes only when a mark is drawn, so a minute that is off never causes
                // the next column to be drawn twice.
                lastX = x;
            }
        }
    }
}

void TWeekChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter);
}

// --- Years ---

TYearChart::TYearChart(const ProjectDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName(QStringLiteral("YearChart"));
    setFixedSize(sizeHint());
}

QSize TYearChart::sizeHint() const {
    // The size hint works out to 70 + 744 + 10 = 824 wide and 315 high.
    return {kMonthsLeft + 12 * kMonthWidth + 10, kOriginY + 205};
}

void TYearChart::setChartWidth(int width) {
    setFixedWidth(std::max(width, sizeHint().width()));
}

void TYearChart::setAlarm(int alarm) {
    alarm_ = alarm;
    update();
}

void TYearChart::setFirstYear(int year) {
    // For example, 2100 is held to 2089, which shows the years 2089 to 2098.
    firstYear_ = std::clamp(year, kFirstYear, kLastFirstYear);
    update();
}

void TYearChart::setLanguage(Language language) {
    language_ = language;
    update();
}

void TYearChart::paintChart(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    painter.setFont(alarmChartFont(*this));
    painter.setPen(Qt::black);
    // 13 month boundary lines at x = 70, 132, ..., 814, each 206 px tall.
    for (int m = 1; m <= 13; ++m) {
        painter.fillRect(QRect(kMonthsLeft + kMonthWidth * (m - 1), kOriginY - 5, 1, 206), Qt::black);
    }
    for (int m = 1; m <= 12; ++m) {
        painter.drawText(QRect(kMonthsLeft + kMonthWidth * (m - 1), kOriginY - 20, kMonthWidth, 15),
                         Qt::AlignCenter | Qt::TextDontClip,
                         QString::fromStdString(sim::monthName(m).in(language_)));
    }
    const QFontMetrics metrics(painter.font());
    for (int k = 0; k < kYears; ++k) {
        const QPoint at = yearTextOrigin(k);
        // The text baseline sits at top + ascent, so yearTextOrigin really is the top-left corner
        // of the text.
        painter.drawText(at.x(), at.y() + metrics.ascent(), QString::number(firstYear_ + k));
    }
    const Project& p = doc_.project();
    for (int k = 0; k < kYears; ++k) {
        // Year codes count from 2008, so 2009 is code 1.
        const int yearCode = firstYear_ + k - 2008;
        for (int m = 1; m <= 12; ++m) {
            // Every month is given 31 days: the days a month lacks are evaluated as well.
            for (int d = 1; d <= 31; ++d) {
                if (sim::YearlyAlarmIsOn(p, alarm_, yearCode, m, d)) {
                    // Day d of month m sits at x = 68 + 62(m - 1) + 2d: 1 January at 70 and 31
                    // January at 130; row k is at y 110 + 18k.
                    painter.fillRect(QRect(kMonthsLeft - 2 + kMonthWidth * (m - 1) + 2 * d,
                                           kOriginY + kRowStep * k, 2, kMarkHeight),
                                     Qt::red);
                }
            }
        }
    }
}

void TYearChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter);
}

} // namespace ladder
