#pragma once
// The scan engine: runs the project's ladder program on the PC, element by element as the device
// does, driven by the user's inputs and by the 100 ms tick. It reads the project and never writes
// it; everything that decides a result is here, so the panel and the command-line tool agree.

#include "model/project.h"
#include "sim/image.h"
#include "sim/lcd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ladder::sim {

// What a call changed, so that a panel repaints only that.
namespace changed {
inline constexpr unsigned Inputs = 1U << 0, Outputs = 1U << 1, Auxiliaries = 1U << 2, Timers = 1U << 3,
                          Counters = 1U << 4, CounterComparators = 1U << 5, StateMachineA = 1U << 6,
                          StateMachineB = 1U << 7, Keys = 1U << 8, AnalogComparators = 1U << 9,
                          PasswordFlags = 1U << 10, Rtc = 1U << 11, NetworkInputs = 1U << 12,
                          AnalogInputs = 1U << 13, Lcd = 1U << 14, Grid = 1U << 15, FastCounters = 1U << 16;
inline constexpr unsigned All = (1U << 17) - 1;
} // namespace changed

// The panel groups whose buttons drive an input.
enum class InputGroup { DiscreteInput, Key, NetworkInput };
enum class MouseButton { Left, Right, Middle };

// Analog track bars: PTC1, PTC2, AnIn1..AnIn4.
enum class AnalogBar { PTC1, PTC2, AnIn1, AnIn2, AnIn3, AnIn4 };
struct BarRange {
    std::int32_t min, max;
};
BarRange analogBarRange(AnalogBar bar);

class Simulator;

// Told after every pass and every tick, for what watches a whole run (coverage).
class PassObserver {
  public:
    virtual ~PassObserver() = default;
    virtual void observe(const Simulator& s) = 0;
};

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
    // Lets up to `limit` ticks pass at once while nothing can change: no timer, filter, state
    // machine timer, pulse, power-on countdown or password flag running, and no screen's sub-screen
    // ending before then. The LCD's flashing, its second prescaler and the screens' seconds move on
    // as tick by tick; no scan runs, as none would. Returns the ticks that passed: 0 when the next
    // tick has work to do (then SimulationTick it), `limit` when the run is not active.
    std::int64_t skipIdleTicks(std::int64_t limit);
    // How many ticks skipIdleTicks(limit) would let pass.
    std::int64_t idleTicksAhead(std::int64_t limit) const;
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
    void ladderChanged() {
        decodeLadder();
        clearAllCoilInputs();
    }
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
    // Whether the contact of column 1..5, row 1..256 conducted in the last pass; false outside.
    bool contactConducted(int column, int row) const;
    int passesOfLastScan() const { return lastPasses_; }
    // The observer told after every pass and tick; null for none. It must outlive its use here.
    void setObserver(PassObserver* observer) { observer_ = observer; }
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
    void clearAllCoilInputs();
    void powerFlow();
    void refreshOperandTable();
    void refreshLevelOperands();
    // The element state a contact of kind k, element index i (0-based) reads with its edges;
    // null for level-only kinds and numbers outside the kind.
    const EdgeState* edgeOperand(std::int32_t k, std::size_t i) const;
    // A contact cell decoded once per ladder: where its operand lies in the operand table and how
    // its mode reads it.
    struct DecodedContact {
        std::uint16_t slot = 0;
        std::uint8_t shift = 0;
        std::uint8_t flags = 0; // DecodedFlag bits
    };
    static DecodedContact decodeContact(const ContactCell& cell);
    bool evaluateContact(DecodedContact c) const;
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
        if (atRest(e)) {
            return false;
        }
        e.rising = !firstScan_ && e.value && !e.previous;
        e.falling = !firstScan_ && !e.value && e.previous;
        e.previous = e.value;
        return true;
    }
    // Unchanged since the last pass and without edges: a pass leaves it as it is.
    // (Read flag by flag: the value has often just been stored, and a wider read of a byte just
    // stored stalls the processor.)
    static bool atRest(const EdgeState& e) { return (e.value == e.previous) & !(e.rising | e.falling); }
    // One pass of an ON/OFF filter; true when the input or its filter changed or is running.
    bool filterStep(FilteredInputState& s, std::int64_t filterOn, std::int64_t filterOff) {
        // At rest, its filter stopped and passing the input as it is: the pass changes nothing.
        if (s.countdown == 0 && atRest(s.raw) && atRest(s.filtered) && s.raw.value == s.filtered.value) {
            return false;
        }
        return filterChange(s, filterOn, filterOff);
    }
    bool filterChange(FilteredInputState& s, std::int64_t filterOn, std::int64_t filterOff);
    // An output, relay or screen no coil has driven since the run started (or the ladder changed),
    // its output at rest: a pass leaves it as it is.
    static bool coilAtRest(const CoilOutputState& s) {
        const auto& f = s.typeFlags;
        return !(f[0] | f[1] | f[2] | f[3] | f[4] | f[5]) && s.input0 == s.previousInput0 &&
               s.input1 == s.previousInput1 && atRest(s.output);
    }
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

    // Every contact operand's readings, refreshed before the contacts are read: 1 or 0 per slot for
    // its level, then its rising edge, then its falling edge (edges 0 while the power-on flag holds,
    // as edge contacts then never conduct); slots by kind and number.
    std::array<std::uint8_t, 1200> operandTable_{};

    // The program as a run reads it, decoded when the run starts: what a pass cannot change.
    // Per column, one bit per row (row r is bit r - 1).
    using RowBits = std::array<std::uint64_t, kRows / 64>;
    // The links' downward arms, and their upward arms in reversed row order.
    std::array<RowBits, kColumns> armDown_{};
    std::array<RowBits, kColumns> armUpReversed_{};
    // Inverters; cells that are not empty; cells of a known contact mode; normally-closed contacts
    // (wires aside); wires read as a level, whose operand is always 1.
    std::array<RowBits, kColumns> inverters_{};
    std::array<RowBits, kColumns> occupied_{};
    std::array<RowBits, kColumns> validMode_{};
    std::array<RowBits, kColumns> normallyClosed_{};
    std::array<RowBits, kColumns> wires_{};
    // The contacts that read an element, per column: for each 64-row word of the column its level
    // contacts, then its edge contacts (skipped while edges cannot conduct). readingStart_[c][2w]
    // tells where word w's level contacts begin in the column's list, [2w + 1] its edge contacts.
    struct ReadingContact {
        const bool* source; // the element's level or edge flag, or its entry in levelOperands_
        std::uint8_t bit;   // the row's bit in its word, 0..63
    };
    std::array<std::vector<ReadingContact>, kColumns> readingContacts_{};
    std::array<std::array<std::uint32_t, 2 * (kRows / 64) + 1>, kColumns> readingStart_{};
    // The levels of the operands without edges (password flags, configuration flags, alarms, the
    // system flags other than the first), by slot.
    std::array<bool, 400> levelOperands_{};
    // The coils that drive something, in row order, by what a powered or unpowered row does to
    // their element: typed coils (DQ, Aux, Scr) set the flag of their type and hand their input the
    // power; timer and counter coils keep a true from any row (the first row of an input starts it
    // afresh in every pass); the rest follow the last row.
    struct CoilAction {
        std::uint8_t row; // 0..255
        bool first;       // the first latching coil of its input
        bool* flag;
        bool* input;
    };
    std::vector<CoilAction> typedCoils_, latchCoils_, followCoils_;

    // The conduction of each contact in the last pass; column 1..5 at index 0..4.
    std::array<RowBits, kColumns> conducted_{};
    PassObserver* observer_ = nullptr;

    // Power at the right of each contact column 0..5, one bit per row.
    std::array<RowBits, kColumns + 1> powerFlow_{};
    // The operand of each contact, before a normally-closed inversion; column 1..5 at index 0..4.
    std::array<RowBits, kColumns> operandState_{};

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

} // namespace ladder::sim
