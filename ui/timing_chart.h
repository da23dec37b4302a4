#pragma once
// The timing chart: the recorded signals of a simulation run over simulated time, as a logic
// analyser shows them. On/off signals are traces, numbers (timer and counter values, states) are
// steps. The chart follows the run's end unless the user pans; the wheel zooms about the mouse, a
// drag pans, a click sets the cursor whose values the name column shows.

#include "model/bitext.h"
#include "sim/recording.h"

#include <QDockWidget>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace ladder {

class TimingChart : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kNameWidth = 170;
    static constexpr int kAxisHeight = 22;
    static constexpr int kRowHeight = 28;
    static constexpr std::int64_t kMinSpan = 10;                          // 1 s
    static constexpr std::int64_t kMaxSpan = std::int64_t{3653} * 864000; // ten years

    explicit TimingChart(QWidget* parent = nullptr);

    // The recording drawn (it must outlive the chart); null draws nothing.
    void setRecording(const sim::Recording* recording);
    const sim::Recording* recording() const { return recording_; }
    void setLanguage(Language language);

    // The visible stretch of time: [start, start + span) in 100 ms ticks.
    std::int64_t start() const { return start_; }
    std::int64_t span() const { return span_; }
    void setSpan(std::int64_t ticks);
    // Zooms by a factor (below 1 in, above 1 out) about a tick, which stays where it is.
    void zoom(double factor, std::int64_t about);
    // Moves the window by ticks; moving back stops following the run.
    void pan(std::int64_t ticks);
    // Following: the window's end stays at the recording's last tick.
    bool following() const { return following_; }
    void setFollowing(bool follow);
    std::optional<std::int64_t> cursor() const { return cursor_; }
    void setCursor(std::optional<std::int64_t> tick);

    // New samples or signals: scrolls when following, then repaints.
    void recordingChanged();

    // Geometry, for tests and the name column.
    int xOfTick(std::int64_t tick) const;
    std::int64_t tickAtX(int x) const;
    int rowTop(std::size_t row) const { return kAxisHeight + static_cast<int>(row) * kRowHeight; }
    int highY(std::size_t row) const { return rowTop(row) + 5; }
    int lowY(std::size_t row) const { return rowTop(row) + kRowHeight - 6; }
    // "12.5 s", "3 min 20 s", "2 h 5 min", "3 d 4 h".
    static QString timeText(std::int64_t tick);

    // Paints the whole chart at this widget's size (paint events, the PNG export, benchmarks).
    void paintChart(QPainter& painter) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void follow();
    void paintSignal(QPainter& painter, std::size_t row) const;
    int plotWidth() const { return std::max(1, width() - kNameWidth); }

    const sim::Recording* recording_ = nullptr;
    Language language_ = Language::English;
    std::int64_t start_ = 0;
    std::int64_t span_ = 600; // one minute
    bool following_ = true;
    std::optional<std::int64_t> cursor_;
    bool dragging_ = false;
    bool dragged_ = false;
    int dragX_ = 0;
    std::int64_t dragStart_ = 0;
};

// The dockable window around the chart: zoom, follow, a field to add a signal by name, clearing,
// and the exports.
class TimingChartWindow : public QDockWidget {
    Q_OBJECT
  public:
    // recording: what the chart draws and the exports write (owned by the panel).
    TimingChartWindow(sim::Recording& recording, QWidget* parent = nullptr);
    TimingChart* chart() const { return chart_; }
    void updateLanguage(Language language);

    // Adds a signal by its script name (DQ1, Tmr1.remaining); false (nothing added) for a name the
    // simulator does not know.
    bool addSignal(const std::string& name);
    // The recording as a Value Change Dump, as "ladder-cli simulate --vcd" writes one; false when
    // the file cannot be written.
    bool exportVcd(const QString& path) const;
    // The chart as shown, as a PNG picture; false when the file cannot be written.
    bool exportPng(const QString& path) const;

  signals:
    // A signal was added or the signals were cleared: the owner takes a sample.
    void signalsChanged();

  private:
    void exportVcdClicked();
    void exportPngClicked();

    sim::Recording& recording_;
    Language language_ = Language::English;
    TimingChart* chart_ = nullptr;
    QLineEdit* signalEdit_ = nullptr;
    QPushButton* zoomIn_ = nullptr;
    QPushButton* zoomOut_ = nullptr;
    QPushButton* followButton_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* vcd_ = nullptr;
    QPushButton* png_ = nullptr;
};

} // namespace ladder
