#pragma once
// The alarm windows' charts: when an alarm is ON over a week (one row per weekday across the hours)
// or over ten years (one row per year across the months). The marks come from the simulator's own
// alarm evaluation, so the charts always agree with what a simulation run does.
//
// Both charts stand right under their window's grid: their left edge is the grid's left edge and
// their top its bottom, so the coordinates below are counted from there.

#include "model/bitext.h"
#include "model/document.h"

#include <QWidget>

#include <array>

class QLabel;

namespace ladder {

// The font of the charts' scales and labels.
QFont alarmChartFont(const QWidget& widget);

class TWeekChart : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kOriginY = 80;   // the line the weekday rows start on
    static constexpr int kHoursLeft = 65; // the 0 o'clock line
    static constexpr int kHourWidth = 24; // pixels per hour
    static constexpr int kRowStep = 20;   // weekday label tops
    static constexpr int kLabelHeight = 16;
    static constexpr int kMarkHeight = 12;

    explicit TWeekChart(const ProjectDocument& doc, QWidget* parent = nullptr);

    void setAlarm(int alarm);
    int alarm() const { return alarm_; }
    // The weekday labels' texts.
    void setLanguage(Language language);
    // At least as wide as the scale; wider to span the grid above it.
    void setChartWidth(int width);
    // Draws the hour scale and the alarm's ON minutes (the labels are child widgets).
    void paintChart(QPainter& painter) const;
    QSize sizeHint() const override;

    // Weekday d (1 Monday .. 7 Sunday) at index d - 1.
    std::array<QLabel*, 7> dayLabels{};

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ProjectDocument& doc_;
    int alarm_ = 1;
};

class TYearChart : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kOriginY = 110;
    static constexpr int kMonthsLeft = 70; // the January line
    static constexpr int kMonthWidth = 62;
    static constexpr int kYearLeft = 30;
    static constexpr int kRowStep = 18;
    static constexpr int kMarkHeight = 12;
    static constexpr int kFirstYear = 2009;
    static constexpr int kLastFirstYear = 2089;
    static constexpr int kYears = 10;

    explicit TYearChart(const ProjectDocument& doc, QWidget* parent = nullptr);

    void setAlarm(int alarm);
    int alarm() const { return alarm_; }
    // The first year shown, held to 2009..2089.
    void setFirstYear(int year);
    int firstYear() const { return firstYear_; }
    void setLanguage(Language language);
    void setChartWidth(int width);
    void paintChart(QPainter& painter) const;
    QSize sizeHint() const override;
    // Where the year of row k (0..9) is written: its top left corner.
    static QPoint yearTextOrigin(int k) { return {kYearLeft, kOriginY + kRowStep * k}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ProjectDocument& doc_;
    int alarm_ = 1;
    int firstYear_ = kFirstYear;
    Language language_ = Language::English;
};

} // namespace ladder
