#pragma once
// The simulation panel: the group boxes over the ladder grid while a run is active, the 100 ms tick,
// the live grid, and the run controls beside the Simulation button. It feeds the simulator with the
// user's inputs and shows its image; every rule lives in the simulator.

#include "sim/coverage.h"
#include "sim/panel.h"
#include "sim/recording.h"
#include "sim/script.h"
#include "sim/session.h"
#include "ui/laddermain.h"

#include <QColor>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;

namespace ladder {

class CoverageOverlay;
class ScriptWindow;
class TimingChartWindow;

// A round lamp; its colour is what tests read. A left click reports clicked().
class SimLamp : public QWidget {
    Q_OBJECT
  public:
    explicit SimLamp(const QString& caption, QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    void setCaption(const QString& caption);
    QSize sizeHint() const override;
    // A ring in this colour says the lamp went through a state since the last refresh that the
    // refresh does not show (a blink faster than the refreshes); invalid for none.
    QColor blinkMark() const { return blinkMark_; }
    void setBlinkMark(const QColor& colour);

  signals:
    void clicked();
    // A right click: the lamp's signal goes to the timing chart.
    void chartRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString caption_;
    QColor colour_ = Qt::black;
    QColor blinkMark_;
};

// An input button that reports presses of every mouse button and never takes the keyboard focus.
class SimInputButton : public QPushButton {
    Q_OBJECT
  public:
    explicit SimInputButton(const QString& caption, QWidget* parent = nullptr);

  signals:
    void mouseDown(Qt::MouseButton button);
    void mouseUp();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The device's 2 x 16 character display.
class LcdStringGrid : public QWidget {
    Q_OBJECT
  public:
    explicit LcdStringGrid(QWidget* parent = nullptr);
    void setView(const sim::LcdView& view); // repaints only on a change
    // The 32 characters as shown, row 1 then row 2.
    QString text() const;
    QColor background() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    sim::LcdView view_;
};

// A group box the user can drag by its body; at least 20 pixels of its title stay in the window.
class PanelGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit PanelGroupBox(QWidget* parent = nullptr);
    void moveClamped(QPoint topLeft);

  protected:
    void mousePressEvent(QMouseEvent* event) override;   // GroupBoxMouseDown
    void mouseMoveEvent(QMouseEvent* event) override;    // GroupBoxMouseMove
    void mouseReleaseEvent(QMouseEvent* event) override; // GroupBoxMouseUp

  private:
    bool dragging_ = false;
    QPoint pressOffset_;
};

class SimulationPanel : public QObject {
    Q_OBJECT
  public:
    // clock: the local time of the LCD's time parameters (null: the computer's).
    explicit SimulationPanel(TMainForm& form, sim::LocalClock* clock = nullptr);
    ~SimulationPanel() override;

    sim::Simulator& simulator() { return session_->simulator(); }
    QTimer* simulationTimer() const { return SimulationTimer; }
    const sim::UsedElements& used() const { return used_; }

    // The 100 ms tick: speed ticks, each with its scan, then one refresh; nothing while paused.
    void SimulationTimerTimer();
    void PauseButtonClick();
    void StepButtonClick();
    void setSpeed(int factor); // 1, 2, 5, 10, 100 or 1000
    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    std::int64_t simulatedTicks() const { return ticks_; }

    // Input handlers; each ends with one scan and a refresh.
    void HandleSimDIMouseDown(int number, Qt::MouseButton button);
    void HandleSimDIMouseUp(int number);
    void HandleSimKeyMouseDown(int number, Qt::MouseButton button);
    void HandleSimKeyMouseUp(int number);
    void HandleSimNetInMouseDown(int number, Qt::MouseButton button);
    void HandleSimNetInMouseUp(int number);
    void HandleSimDQClick(int number);
    void HandleSimMClick(int number);
    void HandleSimPswdMouseDown(int number);
    void AnalogTrackBarChange(int bar);
    void RTCTrackBarChange();

    // Refreshes every box, the LCD and the live grid from the simulator's image.
    void UpdateSimulationResults();

    // The timing chart: its recording, sampled after every tick and every input of a run.
    TimingChartWindow* timingChart() const { return chart_; }
    const sim::Recording& recording() const { return recording_; }
    // Adds a signal by its script name and shows the chart; false for an unknown name.
    bool addChartSignal(const std::string& name);

    // "Play Script...": plays a simulation script on the running panel at the current speed; a
    // failed expectation is shown and play goes on. False (with a message) when the file cannot be
    // read or no run is active.
    bool playScript(const QString& path);
    bool playScriptLines(const QString& name, std::vector<std::string> lines);
    void stopScript();
    bool scriptPlaying() const {
        return player_ != nullptr && player_->state() == sim::ScriptPlayer::State::Playing;
    }
    ScriptWindow* scriptWindow() const { return scriptWindow_; }
    void PlayScriptButtonClick();

    // "Run until...": NAME VALUE or t TIME, optionally "within DURATION"; runs at once, then the
    // panel shows the end. Returns the line that says how it ended.
    std::string runUntil(const std::string& request);
    void RunUntilButtonClick();

    // Coverage of this run (or of the last one until the diagram is edited); null before a run.
    const sim::Coverage* coverage() const { return coverage_ ? &*coverage_ : nullptr; }
    // The marks on the grid now (none while hidden).
    std::vector<sim::CoverageMark> shownCoverageMarks() const;
    void UpdateLanguage();
    void UpdateSimulationItems();

  private:
    enum GroupIndex {
        DIn,
        DQ,
        Aux,
        Tmr,
        Cnt,
        CntCmp,
        SmA,
        SmB,
        Keys,
        AnCmp,
        Pswd,
        Rtc,
        NetIns,
        AnalogInputs,
        Lcd,
        kGroups
    };
    struct InputRow {
        SimInputButton* button = nullptr;
        QCheckBox* permanent = nullptr;
        SimLamp* raw = nullptr;
        SimLamp* filtered = nullptr;
        QLabel* rawCaption = nullptr;      // "DIn:", "Key:", "NetIn:"
        QLabel* filteredCaption = nullptr; // "DInFlt:", "KeyFlt:"
    };
    struct InputList {
        GroupIndex group;
        sim::InputGroup engineGroup;
        std::vector<InputRow> rows;
    };
    struct TimerRow {
        SimLamp* lamp = nullptr;
        QLabel* type = nullptr;
        QLabel* presetA = nullptr;
        QLabel* presetB = nullptr;
        QLabel* running = nullptr;
    };
    struct CounterRow {
        SimLamp* lamp = nullptr;
        QLabel* preset = nullptr;
        QLabel* direction = nullptr;
        QLabel* value = nullptr;
    };
    struct MachineWidgets {
        std::vector<SimLamp*> outputs;
        std::vector<SimLamp*> inputs;
        QLabel* state = nullptr;
        QLabel* tSet = nullptr;
        QLabel* timer = nullptr;
    };
    struct Group {
        PanelGroupBox* box = nullptr;
        QAction* viewItem = nullptr;
        BiText title;
        BiText item;
        bool used = false;
        bool placed = false;
    };

    void start();
    void stop();
    void buildBoxes();
    void buildInputs(InputList& list, const char* prefix, int count, bool filtered);
    std::vector<SimLamp*> buildLamps(GroupIndex g, const char* prefix, int count);
    void buildMachine(GroupIndex g, const char* prefix);
    void buildAnalogInputs();
    void buildClock();
    void buildViewMenu();
    void buildRunControls();
    void layoutInputs(InputList& list, const std::function<bool(std::size_t)>& used);
    void layoutLamps(GroupIndex g, const std::vector<SimLamp*>& lamps,
                     const std::function<bool(std::size_t)>& used, int top = 22);
    void placeBoxes();
    void showBoxes();
    void afterScan();
    void inputDown(InputList& list, int number, Qt::MouseButton button);
    void inputUp(InputList& list, int number);
    void refreshInputs(const InputList& list);
    void refreshBars();
    // Lets n ticks pass: a playing script's, then the panel's own (idle stretches at once).
    void advance(std::int64_t n);
    void tickFree(std::int64_t n);
    // After every tick and input: the chart's recording and the lamps' blinks.
    void stepped();
    void showScriptProgress();
    void buildChart();
    void watchLamp(SimLamp* lamp, const QString& name, const QColor& on, const QString& second = {});
    void refreshCoverage();
    QString coverageSummary() const;

    TMainForm& form_;
    std::unique_ptr<sim::SimulatorSession> session_;
    sim::UsedElements used_;
    std::array<Group, kGroups> groups_{};
    InputList inputs_{DIn, sim::InputGroup::DiscreteInput, {}};
    InputList keys_{Keys, sim::InputGroup::Key, {}};
    InputList netIns_{NetIns, sim::InputGroup::NetworkInput, {}};
    std::vector<SimLamp*> outputs_;
    std::vector<SimLamp*> auxiliaries_;
    std::vector<SimLamp*> counterComparators_;
    std::vector<SimLamp*> analogComparators_;
    std::vector<SimLamp*> weeklyAlarms_;
    std::vector<SimLamp*> yearlyAlarms_;
    std::vector<std::pair<SimInputButton*, SimLamp*>> passwords_;
    std::vector<TimerRow> timers_;
    std::vector<CounterRow> counters_;
    std::array<MachineWidgets, 2> machines_{};
    std::array<QSlider*, 6> analogBars_{};
    std::array<QLabel*, 6> analogCaptions_{};
    std::array<QSlider*, 4> clockBars_{}; // year, month, day, minute
    std::array<QLabel*, 4> clockCaptions_{};
    QLabel* weekdayLabel_ = nullptr;
    QLabel* fastCounterLabel_ = nullptr;
    std::vector<QLabel*> inputNotes_;
    bool refreshing_ = false; // programmatic bar changes start no scan
    LcdStringGrid* LCDDisplayStringGrid = nullptr;
    QTimer* SimulationTimer = nullptr;
    QPushButton* PauseButton = nullptr;
    QPushButton* StepButton = nullptr;
    QComboBox* SpeedBox = nullptr;
    QLabel* SimulatedTimeLabel = nullptr;
    bool paused_ = false;
    int speed_ = 1;
    std::int64_t ticks_ = 0;

    // Lamps whose blinks are counted between refreshes, and their signals for the chart.
    struct LampWatch {
        SimLamp* lamp;
        std::optional<sim::SignalName> name;
        QColor on;
        std::int64_t last = 0;
        int changes = 0;
    };
    std::vector<LampWatch> lamps_;
    std::vector<LampWatch*> watched_; // the used ones, during a run

    sim::Recording recording_;
    TimingChartWindow* chart_ = nullptr;
    QAction* chartItem_ = nullptr;
    QAction* coverageItem_ = nullptr;
    class Host;
    std::unique_ptr<Host> host_;
    std::unique_ptr<sim::ScriptPlayer> player_;
    ScriptWindow* scriptWindow_ = nullptr;
    QPushButton* PlayScriptButton = nullptr;
    QPushButton* RunUntilButton = nullptr;
    QLabel* RunUntilLabel = nullptr;
    std::optional<sim::Coverage> coverage_;
    CoverageOverlay* coverageOverlay_ = nullptr;
    QLabel* CoverageLabel = nullptr;
};

} // namespace ladder
