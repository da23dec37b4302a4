#pragma once
// The scan engine as it was before the pass was rebuilt on a precomputed program: kept here only so
// that the differential test can hold the engine to the same image, tick for tick.

#include "model/project.h"
#include "sim/image.h"
#include "sim/lcd.h"
#include "sim/simulator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ladder::sim::reference {

class Simulator {
  public:
    // The project must outlive the simulator; clock may be null (then the platform's local time).
    explicit Simulator(const Project& project, LocalClock* clock = nullptr);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // --- A run ---

    // Resets the image for a new run (the track bars keep their positions).
    void InitializeSimulation();
    // Starts a run once the checks have passed: the image reset, then the first scan.
    void startRun();
    // Ends a run: the tick stops; the image stays as it is until the next start.
    void stopRun() { active_ = false; }
    bool SimulationActive() const { return active_; }

    // One scan: passes until nothing changes, at most 15; then the results are refreshed.
    void PerformSimulation();
    // One pass over the whole program; true when something changed.
    bool ScanPass();
    // The 100 ms tick.
    void SimulationTick();
    // The conduction of one contact cell (1-based column and row); records OperandState.
    bool ContactState(const ContactCell& cell, int column, int row);

    // --- The panel's inputs; each ends with a scan ---

    void inputMouseDown(InputGroup group, int number, MouseButton button, bool permanent);
    void inputMouseUp(InputGroup group, int number, bool permanent);
    void HandleSimDQClick(int number);
    void HandleSimMClick(int number);
    void HandleSimPswdMouseDown(int number);
    // Moves one analog bar (clamped to its range), then scans.
    void AnalogTrackBarChange(AnalogBar bar, std::int32_t position);
    // Takes over the clock bars (each clamped to its range, the day to the month's end), then scans.
    void RTCTrackBarChange(const RtcBars& bars);

    // --- The image, read by the panel, the grid and the tests ---

    const Project& project() const { return *project_; }
    // Another project replaced the one read so far (a new project or a loaded file): the run ends
    // and the image is reset for it.
    void setProject(const Project& project);
    // The ladder grid was edited: read it again. (The editor keeps the grid unchanged during a run.)
    void ladderChanged() { decodeLadder(); }
    const std::array<FilteredInputState, kInputs>& inputs() const { return inputs_; }
    const std::array<FilteredInputState, kKeys>& keys() const { return keys_; }
    const std::array<EdgeState, kNetworkInputs>& networkInputs() const { return netIns_; }
    const std::array<CoilOutputState, kOutputs>& outputs() const { return outputs_; }
    const std::array<CoilOutputState, kAuxiliaries>& auxiliaries() const { return aux_; }
    const std::array<TimerState, kTimers>& timers() const { return timers_; }
    const std::array<CounterState, kCounters>& counters() const { return counters_; }
    const std::array<EdgeState, kCounterComparators>& counterComparators() const { return cntCmp_; }
    const std::array<EdgeState, kFastCounters>& fastCounterOutputs() const { return fstCnt_; }
    std::int64_t FastCounterPrescaler(int n) const; // n = 1, 2; 0 outside
    const std::array<FilteredInputState, kAnalogComparators>& analogComparators() const { return anCmp_; }
    const StateMachineState& stateMachine(int machine) const { return machines_[machine == 0 ? 0U : 1U]; }
    const std::array<RunTimeScreenState, kScreens + 1>& screens() const { return screens_; }
    const std::array<EdgeState, kTimerTicks>& timerTicks() const { return timerTicks_; }
    const std::array<std::int32_t, 4>& PendingPulses() const { return pending_; }
    const EdgeState& PowerOnFlag() const { return powerOn_; }
    int PowerOnTicks() const { return powerOnTicks_; }
    bool FirstScan() const { return firstScan_; }
    bool passwordFlag(int n) const;      // n = 1..4
    bool configurationFlag(int n) const; // n = 1..4
    bool weeklyAlarm(int n) const;       // n = 1..8
    bool yearlyAlarm(int n) const;       // n = 1..8
    // Power at the right of contact column 0..5 of row 1..256; false outside.
    bool PowerFlow(int column, int row) const;
    // The operand of contact column 1..5, row 1..256, before a normally-closed inversion.
    bool OperandState(int column, int row) const;
    int passesOfLastScan() const { return lastPasses_; }
    // Scans since the simulator was made: what shows whether a user action scanned exactly once.
    std::int64_t scanCount() const { return scans_; }

    // Analog values as the bars and the analog input table give them.
    std::int64_t ptcValue(int n) const;  // n = 1, 2; 0 outside
    std::int64_t anInValue(int n) const; // n = 1..4; 0 outside
    const AnalogBars& analogBars() const { return bars_; }

    // The simulated clock.
    const RtcBars& rtcBars() const { return rtc_; }
    int weekday() const { return weekday_; } // 1 Monday .. 7 Sunday
    bool RtcChanged() const { return rtcChanged_; }

    // The LCD as last drawn.
    const LcdView& lcd() const { return lcd_; }
    int CurrentScreen() const { return currentScreen_; }
    int SecondPrescaler() const { return secondPrescaler_; }
    bool FlashPhase() const { return flashPhase_; }

    // What changed since the last call (bits of `changed`).
    unsigned takeChanges() {
        const unsigned c = changes_;
        changes_ = 0;
        return c;
    }

  private:
    // Pass steps.
    void clearCoilInputs();
    void powerFlow();
    void refreshOperandTable();
    // A contact cell decoded once per ladder: where its operand lies in the operand table and how
    // its mode reads it.
    struct DecodedContact {
        std::uint16_t slot = 0;
        std::uint8_t shift = 0;
        std::uint8_t flags = 0; // DecodedFlag bits
    };
    static DecodedContact decodeContact(const ContactCell& cell);
    bool evaluateContact(DecodedContact c, int column, int row);
    void applyCoils();
    bool timersPass();
    bool countersPass();
    bool counterComparatorsPass();
    bool analogComparatorsPass();
    bool screensPass();
    bool stateMachinePass(int machine);
    bool timerTicksPass();
    // Edges from the value and the previous value (none in the first pass); true when the element
    // changed or still carried an edge from the last pass, which this pass clears.
    bool updateEdges(EdgeState& e) const {
        const bool changed = e.value != e.previous || e.rising || e.falling;
        e.rising = !firstScan_ && e.value && !e.previous;
        e.falling = !firstScan_ && !e.value && e.previous;
        e.previous = e.value;
        return changed;
    }
    bool filterStep(FilteredInputState& s, std::int64_t filterOn, std::int64_t filterOff);
    bool unitCounts(std::int32_t unit) const;
    std::int64_t analogParameter(std::int32_t kind, std::int32_t number) const;
    std::string parameterText(std::int32_t kind, std::int32_t number);

    // Timers.
    void StopTimer(TimerState& t, const TimerRecord& r);
    void StartWithTA(TimerState& t, const TimerRecord& r);
    void StartWithTB(TimerState& t, const TimerRecord& r);
    void TickTimer(TimerState& t, const TimerRecord& r, bool valueAtExpiry);
    bool tickTimers();

    // State machines.
    void EnterState(int machine, std::int32_t line);
    bool conditionHolds(int machine, std::int32_t source, std::int32_t status) const;
    bool tickStateMachines();

    // Screens and LCD.
    bool tickScreens();
    void redrawLcd();

    void decodeLadder();

    // Results after a scan.
    void UpdateSimulationResults();
    void UpdateRTCCurrentValues();
    void updateAnalogInputTrackBarsInternal();
    void recomputeAlarms();
    void fastCounterPulse(int n);

    const Project* project_;
    std::unique_ptr<LocalClock> ownClock_;
    LocalClock* clock_;

    bool active_ = false;
    bool firstScan_ = true;
    EdgeState powerOn_;
    int powerOnTicks_ = 5;
    int lastPasses_ = 0;
    std::int64_t scans_ = 0;
    unsigned changes_ = 0;

    std::array<FilteredInputState, kInputs> inputs_{};
    std::array<FilteredInputState, kKeys> keys_{};
    std::array<EdgeState, kNetworkInputs> netIns_{};
    std::array<CoilOutputState, kOutputs> outputs_{};
    std::array<CoilOutputState, kAuxiliaries> aux_{};
    std::array<TimerState, kTimers> timers_{};
    std::array<CounterState, kCounters> counters_{};
    std::array<EdgeState, kCounterComparators> cntCmp_{};
    std::array<EdgeState, kFastCounters> fstCnt_{};
    std::array<std::int64_t, kFastCounters> fstCntPrescaler_{};
    std::array<FilteredInputState, kAnalogComparators> anCmp_{};
    std::array<StateMachineState, 2> machines_{};
    std::array<RunTimeScreenState, kScreens + 1> screens_{};
    std::array<EdgeState, kTimerTicks> timerTicks_{};
    std::array<std::int32_t, 4> pending_{};
    std::array<std::int32_t, kPasswordFlags> pswdTimer_{};
    std::array<bool, kWeeklyAlarms> weekly_{};
    std::array<bool, kYearlyAlarms> yearly_{};

    // Every contact operand's level and edges, refreshed before the contacts are read: bit 0 the
    // level, bit 1 the rising edge, bit 2 the falling edge; indexed by kind and number.
    std::array<std::uint8_t, 400> operandTable_{};

    // The ladder decoded: contacts and the vertical arms of the links, [column 0..4][row 0..255].
    std::array<std::array<DecodedContact, kRows>, kColumns> decoded_{};
    // Per column, one bit per row (row r is bit r - 1): the links' downward arms, their upward arms
    // in reversed row order, the inverters, and the cells that are not empty.
    using RowBits = std::array<std::uint64_t, kRows / 64>;
    std::array<RowBits, kColumns> armDown_{};
    std::array<RowBits, kColumns> armUpReversed_{};
    std::array<RowBits, kColumns> inverters_{};
    std::array<RowBits, kColumns> occupied_{};

    // Power at the right of each contact column 0..5, one bit per row.
    std::array<RowBits, kColumns + 1> powerFlow_{};
    // [column 0..5][row 0..256]; row 0 unused.
    std::array<std::array<bool, kRows + 1>, kColumns + 1> operandState_{};

    AnalogBars bars_;
    std::array<std::int64_t, 2> ptc_{25, 25};
    std::array<std::int64_t, 4> anIn_{};

    RtcBars rtc_;
    int weekday_ = 4;
    bool rtcChanged_ = false;

    int currentScreen_ = 0;
    int secondPrescaler_ = 10;
    std::int64_t flashCountdown_ = 5;
    bool flashPhase_ = true;
    LcdView lcd_;
};

} // namespace ladder::sim::reference
