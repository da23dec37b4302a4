/*
 * Simulates a ladder program. InitializeSimulation resets every element from the project's tables,
 * then decodeLadder turns the grid into per-column row bit masks, lists of contacts to read, and
 * coil actions. These point into the simulator's own element arrays. PerformSimulation repeats
 * ScanPass until a pass changes nothing or kMaxPasses is reached. Each pass filters inputs,
 * spreads power through the columns with word-wide bit operations, applies the coils to their
 * elements, and runs the function blocks. SimulationTick advances one tick of countdowns and
 * rescans only when something ran out. The input handlers change one element and rescan at once.
 * changes_ gathers which groups changed.
 */
#include "sim/simulator.h"
#include "sim/unit_timing.h"

#include "model/operands.h"
#include "sim/alarms.h"

#include <algorithm>
#include <ctime>

namespace ladder::sim {
namespace {

// Keeps a countdown from starting at zero or below, so a Duration or FlashOnTime of 0 still counts
// as 1.
std::int64_t atLeastOne(std::int64_t v) {
    return v < 1 ? 1 : v;
}

} // namespace

LocalTime SystemLocalClock::now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r converts to the local time zone. tm_year counts from 1900 and tm_mon from 0,
    // hence the offsets.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

BarRange analogBarRange(AnalogBar bar) {
    // PTC bars span -50 to 150, all other bars 0 to 100. AnalogTrackBarChange clamps positions to
    // these ranges.
    return bar == AnalogBar::PTC1 || bar == AnalogBar::PTC2 ? BarRange{-50, 150} : BarRange{0, 100};
}

Simulator::Simulator(const Project& project, LocalClock* clock) : project_(&project), clock_(clock) {
    // Without a clock from the caller, the simulator owns a system clock, and clock_ points at it.
    if (!clock_) {
        ownClock_ = std::make_unique<SystemLocalClock>();
        clock_ = ownClock_.get();
    }
    InitializeSimulation();
}

// ---------------------------------------------------------------------------------------------
// A run

void Simulator::InitializeSimulation() {
    // Element arrays are emptied first. decodeLadder then rebinds the reading contacts and coil
    // actions into them. Later steps fill timers, counters and machines from the project tables.
    const Project& p = *project_;
    inputs_ = {};
    keys_ = {};
    netIns_ = {};
    outputs_ = {};
    aux_ = {};
    cntCmp_ = {};
    fstCnt_ = {};
    anCmp_ = {};
    timerTicks_ = {};
    pending_ = {};
    pswdTimer_ = {};
    weekly_ = {};
    yearly_ = {};
    decodeLadder();
    for (auto& column : powerFlow_) {
        column.fill(0);
    }
    for (auto& column : operandState_) {
        column.fill(0);
    }
    for (auto& column : conducted_) {
        column.fill(0);
    }

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const TimerRecord& r = p.TimerTable[i];
        TimerState t;
        const UnitTiming u = unitTiming(r.Unit);
        t.reload = u.reload;
        t.step = u.step;
        // A timer starts a full prescaler period before its first step, with its preset TA
        // remaining.
        t.prescaler = t.reload;
        t.remaining = r.TA;
        timers_[i] = t;
    }
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        CounterState c;
        const CounterRecord& r = p.CounterTable[i];
        // A counter whose Direction is 1 starts at its Preset; every other counter starts at 0.
        c.value = r.Direction == 1 ? r.Preset : 0;
        counters_[i] = c;
    }
    for (std::size_t i = 0; i < fstCntPrescaler_.size(); ++i) {
        fstCntPrescaler_[i] = p.FastCounterTable[i].Preset;
    }
    // Each state machine takes its outputs from its first table line, set as both current and
    // previous values so no edge shows at the start, and then enters state 1.
    for (int m = 0; m < 2; ++m) {
        StateMachineState& s = machines_[static_cast<std::size_t>(m)];
        s = StateMachineState{};
        const StateLine& first = p.StateMachineTable.Lines[static_cast<std::size_t>(m)][0];
        for (std::size_t q = 0; q < s.outputs.size(); ++q) {
            const bool on = first.Outputs[q] != 0;
            s.outputs[q] = EdgeState{on, on, false, false};
        }
        EnterState(m, 1);
    }

    for (auto& s : screens_) {
        s = RunTimeScreenState{};
    }
    // Only screen 0 is shown at the start, for its first entry's Duration (at least 1) and one
    // loop.
    screens_[0].shown = true;
    screens_[0].remainingSeconds = atLeastOne(p.RunTimeScreenTable[0][0].Duration);
    screens_[0].remainingLoops = 1;
    currentScreen_ = 0;
    secondPrescaler_ = 10;
    lcd_.backlight = true;
    flashCountdown_ = atLeastOne(p.ScreenSettings.FlashOnTime);
    flashPhase_ = true;

    // The power-on flag holds for 5 ticks. SimulationTick counts powerOnTicks_ down, and ScanPass
    // drops the flag once it reaches 0. Edge contacts are blocked until then.
    powerOnTicks_ = 5;
    powerOn_ = EdgeState{true, true, false, false};
    firstScan_ = true;
    lastPasses_ = 0;

    updateAnalogInputTrackBarsInternal();
    UpdateRTCCurrentValues();
    redrawLcd();
    // Marks every group as changed, so a display redraws everything after a reset.
    changes_ = changed::All;
}

void Simulator::setProject(const Project& project) {
    // Only a pointer is kept, so the project must outlive its use. Switching projects ends the run
    // and rebuilds all state from the new tables.
    project_ = &project;
    active_ = false;
    InitializeSimulation();
}

// The first scan runs at once, with firstScan_ set so rising edges of coil inputs are ignored in
// its first pass.
void Simulator::startRun() {
    InitializeSimulation();
    active_ = true;
    firstScan_ = true;
    PerformSimulation();
}

// A pass that changes nothing ends the scan, so a settled ladder always takes one quiet pass after
// its last change. lastPasses_ reaching kMaxPasses means the ladder did not settle. The "Passes"
// signal reads lastPasses_.
void Simulator::PerformSimulation() {
    int passes = 0;
    bool again = true;
    while (again && passes < kMaxPasses) {
        again = ScanPass();
        ++passes;
    }
    lastPasses_ = passes;
    ++scans_;
    UpdateSimulationResults();
}

void Simulator::UpdateSimulationResults() {
    changes_ |= changed::Grid;
    updateAnalogInputTrackBarsInternal();
    UpdateRTCCurrentValues();
    redrawLcd();
}

// ---------------------------------------------------------------------------------------------
// One pass

bool Simulator::ScanPass() {
    // The numbered steps run in a fixed order. Elements later in the pass see this pass's results
    // of earlier ones, while earlier ones see them only in the next pass. Any change makes
    // PerformSimulation run another pass.
    bool changed = false;

    // 1. The clock was set: the alarms follow it.
    if (rtcChanged_) {
        // UpdateRTCCurrentValues sets rtcChanged_, so the alarms are recomputed once, in the next
        // pass after the clock moved.
        rtcChanged_ = false;
        changed = true;
        recomputeAlarms();
    }

    // 2. Discrete inputs, then keys.
    const auto filterPass = [&](auto& states, bool isKey) {
        // Discrete inputs take their filter times from DiscreteInputTable, keys from KeyTable, by
        // the same index. A true result from filterStep counts as a change.
        bool c = false;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const DiscreteInputRecord& r = isKey ? project_->KeyTable[i] : project_->DiscreteInputTable[i];
            if (filterStep(states[i], r.FilterOn, r.FilterOff)) {
                c = true;
            }
        }
        return c;
    };
    if (filterPass(inputs_, false)) {
        changed = true;
        changes_ |= changed::Inputs;
    }
    if (filterPass(keys_, true)) {
        changed = true;
        changes_ |= changed::Keys;
    }

    // 3. Network inputs and fast counter outputs.
    for (EdgeState& e : netIns_) {
        // A true result from updateEdges counts as a change for the pass.
        if (updateEdges(e)) {
            changed = true;
            changes_ |= changed::NetworkInputs;
        }
    }
    for (EdgeState& e : fstCnt_) {
        if (updateEdges(e)) {
            changed = true;
            changes_ |= changed::FastCounters;
        }
    }

    // 4.-6.
    powerFlow();
    applyCoils();

    // 7. Outputs, then relays.
    const auto coilOutputs = [&](auto& states) {
        // The assignments run in a fixed order, and the last one that applies wins. Follow (flag
        // 0), toggle on rise (1), set while powered (2) and set on rise (4) go first. Reset while
        // powered (3) and reset on rise (5) come last, so reset beats set. For example, with set
        // and reset both powered, the output goes off.
        bool c = false;
        for (CoilOutputState& s : states) {
            if (coilAtRest(s)) {
                continue;
            }
            bool q = s.output.value;
            // No rising edge counts in the first pass of a run, so a coil powered from the start
            // does not toggle or fire on rise.
            const bool rose0 = s.input0 && !s.previousInput0 && !firstScan_;
            const bool rose1 = s.input1 && !s.previousInput1 && !firstScan_;
            if (s.typeFlags[0]) {
                q = s.input0;
            }
            if (s.typeFlags[1] && rose0) {
                q = !q;
            }
            if (s.typeFlags[2] && s.input0) {
                q = true;
            }
            if (s.typeFlags[4] && rose0) {
                q = true;
            }
            if (s.typeFlags[3] && s.input1) {
                q = false;
            }
            if (s.typeFlags[5] && rose1) {
                q = false;
            }
            s.output.value = q;
            if (updateEdges(s.output)) {
                c = true;
            }
            // Previous inputs are updated only for coils that are not at rest, so edges are
            // measured between the passes in which the coil was processed.
            s.previousInput0 = s.input0;
            s.previousInput1 = s.input1;
        }
        return c;
    };
    if (coilOutputs(outputs_)) {
        changed = true;
        changes_ |= changed::Outputs;
    }
    if (coilOutputs(aux_)) {
        changed = true;
        changes_ |= changed::Auxiliaries;
    }

    // 8. Function blocks.
    if (timersPass()) {
        changed = true;
        changes_ |= changed::Timers;
    }
    if (countersPass()) {
        changed = true;
        changes_ |= changed::Counters;
    }
    if (counterComparatorsPass()) {
        changed = true;
        changes_ |= changed::CounterComparators;
    }
    if (analogComparatorsPass()) {
        changed = true;
        changes_ |= changed::AnalogComparators;
    }
    if (screensPass()) {
        changed = true;
        changes_ |= changed::Lcd;
    }
    if (stateMachinePass(0)) {
        changed = true;
        changes_ |= changed::StateMachineA;
    }
    if (stateMachinePass(1)) {
        changed = true;
        changes_ |= changed::StateMachineB;
    }
    if (timerTicksPass()) {
        changed = true;
        changes_ |= changed::Timers;
    }

    // 9. The power-on flag.
    if (powerOnTicks_ == 0) {
        // The flag falls only once SimulationTick has counted powerOnTicks_ to 0. updateEdges then
        // reports the falling change.
        powerOn_.value = false;
    }
    if (updateEdges(powerOn_)) {
        changed = true;
    }

    // 10. A fast counter pulse lasts one pass.
    for (EdgeState& e : fstCnt_) {
        e.value = false;
    }
    // Only the first pass of a run sees firstScan_; every later pass and scan counts edges.
    firstScan_ = false;
    if (observer_) {
        observer_->observe(*this);
    }
    return changed;
}

// Only coils set the coil inputs, and a typed coil sets its type flag and its input in every pass,
// a state machine or timer tick coil its element's value, a timer or counter coil its input from
// false: inputs no coil drives stay false from the start of a run (or from clearAllCoilInputs when
// the ladder changes).
void Simulator::clearAllCoilInputs() {
    // Only inputs that coils drive are cleared. Outputs, previous inputs, and element values such
    // as timer remaining or counter value keep their state.
    const auto clear = [](CoilOutputState& s) {
        s.input0 = false;
        s.input1 = false;
        s.typeFlags.fill(false);
    };
    std::for_each(outputs_.begin(), outputs_.end(), clear);
    std::for_each(aux_.begin(), aux_.end(), clear);
    for (RunTimeScreenState& s : screens_) {
        clear(s.coil);
    }
    for (TimerState& t : timers_) {
        t.start = false;
        t.reset = false;
        t.pause = false;
    }
    for (CounterState& c : counters_) {
        c.count = false;
        c.reset = false;
        c.direction = false;
    }
    for (StateMachineState& m : machines_) {
        for (EdgeState& e : m.inputs) {
            e.value = false;
        }
    }
}

namespace {

// How many elements of each kind a contact can read; 0 where a contact reads none.
constexpr std::array<std::int32_t, kind::Count> kOperandCount = [] {
    // A kind's slot count is its contactMax; kinds no contact reads get 0 slots.
    std::array<std::int32_t, kind::Count> counts{};
    for (std::size_t k = 0; k < counts.size(); ++k) {
        counts[k] = elementKind(static_cast<std::int32_t>(k)).contactMax;
    }
    return counts;
}();
constexpr std::array<std::int32_t, kind::Count> kOperandOffset = [] {
    // Running sums: each kind's slots follow the previous kind's. If the first two kinds had 8 and
    // 4 contacts, their offsets would be 0 and 8, and the third kind's would be 12. A contact's
    // slot is its offset + kFirstElementSlot + Number - 1.
    std::array<std::int32_t, kind::Count> offsets{};
    std::int32_t next = 0;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        offsets[k] = next;
        next += kOperandCount[k];
    }
    return offsets;
}();
// Slot 0 is a constant 0 for everything a contact cannot read, slot 1 a constant 1 for the wire.
constexpr std::size_t kWireSlot = 1, kFirstElementSlot = 2;
// The end of kind::Last's range, plus the two constant slots.
constexpr std::int32_t kOperandSlots = kOperandOffset[kind::Last] + kOperandCount[kind::Last] + 2;

constexpr std::uint8_t kLevel = 1, kRising = 2, kFalling = 4;

// The operand table holds one byte per slot and reading: level, rising edge, falling edge.
constexpr std::size_t kSlots = 400;

// Packs an edge state into the three reading bits, so one byte carries its level, rising and
// falling flags.
std::uint8_t bits(const EdgeState& e) {
    return static_cast<std::uint8_t>((e.value ? kLevel : 0) | (e.rising ? kRising : 0) |
                                     (e.falling ? kFalling : 0));
}

} // namespace

// Returns the edge state that contact kind k, element i, reads, or null for kinds this switch does
// not list and for out-of-range indexes. Pswd, CfgFlg, RTCWA and RTCYA are left out, so
// decodeLadder binds their level contacts to levelOperands_ instead. Sys has only element 0, the
// power-on flag.
const EdgeState* Simulator::edgeOperand(std::int32_t k, std::size_t i) const {
    switch (k) {
    case kind::DIn:
        return i < inputs_.size() ? &inputs_[i].raw : nullptr;
    case kind::DInFlt:
        return i < inputs_.size() ? &inputs_[i].filtered : nullptr;
    case kind::Key:
        return i < keys_.size() ? &keys_[i].raw : nullptr;
    case kind::KeyFlt:
        return i < keys_.size() ? &keys_[i].filtered : nullptr;
    case kind::DQ:
        return i < outputs_.size() ? &outputs_[i].output : nullptr;
    case kind::Aux:
        return i < aux_.size() ? &aux_[i].output : nullptr;
    case kind::Tmr:
        return i < timers_.size() ? &timers_[i].q : nullptr;
    case kind::Cnt:
        return i < counters_.size() ? &counters_[i].q : nullptr;
    case kind::CntCmp:
        return i < cntCmp_.size() ? &cntCmp_[i] : nullptr;
    case kind::FstCnt:
        return i < fstCnt_.size() ? &fstCnt_[i] : nullptr;
    case kind::SmA:
    case kind::SmB:
        return i < kMachineOutputs ? &machines_[k == kind::SmA ? 0U : 1U].outputs[i] : nullptr;
    case kind::NetIn:
        return i < netIns_.size() ? &netIns_[i] : nullptr;
    case kind::AnCmp:
        return i < anCmp_.size() ? &anCmp_[i].filtered : nullptr;
    case kind::Sys:
        return i == 0 ? &powerOn_ : nullptr;
    default:
        return nullptr;
    }
}

// Before the contacts are read: the levels of the operands without edges. (The others are read
// straight from their elements.)
void Simulator::refreshLevelOperands() {
    // Writes at the same slot numbering as the operand table. The level contacts of these kinds
    // read levelOperands_ through pointers, so this must run before the contacts are read in each
    // pass.
    const auto put = [this](std::int32_t k, std::size_t i, bool level) {
        levelOperands_[static_cast<std::size_t>(kOperandOffset[static_cast<std::size_t>(k)]) +
                       kFirstElementSlot + i] = level;
    };
    for (std::size_t i = 0; i < pswdTimer_.size(); ++i)
        put(kind::Pswd, i, pswdTimer_[i] != 0);
    for (std::size_t i = 0; i < weekly_.size(); ++i)
        put(kind::RTCWA, i, weekly_[i]);
    for (std::size_t i = 0; i < yearly_.size(); ++i)
        put(kind::RTCYA, i, yearly_[i]);
    for (std::size_t i = 0; i < project_->ConfigurationFlagTable.size(); ++i)
        put(kind::CfgFlg, i, project_->ConfigurationFlagTable[i].PowerOnValue == 1);
}

// Fills three planes of kSlots bytes: levels at slot, rising edges at kSlots + slot, falling edges
// at 2 * kSlots + slot. A contact's mode picks the plane. The static_assert guarantees every slot
// and plane fits the table.
void Simulator::refreshOperandTable() {
    static_assert(kOperandSlots <= kSlots && 3 * kSlots <= std::tuple_size_v<decltype(operandTable_)>);
    auto& t = operandTable_;
    t[0] = 0;
    t[kWireSlot] = 1;
    // While the power-on flag holds, edge contacts never conduct: their readings stay 0.
    const std::uint8_t edges = powerOn_.value ? 0 : 1;
    // edges is 0 or 1, so masking with it keeps just the rising or falling bit, or drops it while
    // the power-on flag holds.
    const auto put = [&t, edges](std::int32_t k, std::size_t i, std::uint8_t b) {
        const std::size_t slot =
            static_cast<std::size_t>(kOperandOffset[static_cast<std::size_t>(k)]) + kFirstElementSlot + i;
        t[slot] = static_cast<std::uint8_t>(b & kLevel);
        t[kSlots + slot] = static_cast<std::uint8_t>((b >> 1) & edges);
        t[2 * kSlots + slot] = static_cast<std::uint8_t>((b >> 2) & edges);
    };
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        put(kind::DIn, i, bits(inputs_[i].raw));
        put(kind::DInFlt, i, bits(inputs_[i].filtered));
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        put(kind::Key, i, bits(keys_[i].raw));
        put(kind::KeyFlt, i, bits(keys_[i].filtered));
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        put(kind::DQ, i, bits(outputs_[i].output));
    for (std::size_t i = 0; i < aux_.size(); ++i)
        put(kind::Aux, i, bits(aux_[i].output));
    for (std::size_t i = 0; i < timers_.size(); ++i)
        put(kind::Tmr, i, bits(timers_[i].q));
    for (std::size_t i = 0; i < counters_.size(); ++i)
        put(kind::Cnt, i, bits(counters_[i].q));
    for (std::size_t i = 0; i < cntCmp_.size(); ++i)
        put(kind::CntCmp, i, bits(cntCmp_[i]));
    for (std::size_t i = 0; i < fstCnt_.size(); ++i)
        put(kind::FstCnt, i, bits(fstCnt_[i]));
    for (std::size_t i = 0; i < kMachineOutputs; ++i) {
        put(kind::SmA, i, bits(machines_[0].outputs[i]));
        put(kind::SmB, i, bits(machines_[1].outputs[i]));
    }
    for (std::size_t i = 0; i < netIns_.size(); ++i)
        put(kind::NetIn, i, bits(netIns_[i]));
    for (std::size_t i = 0; i < anCmp_.size(); ++i)
        put(kind::AnCmp, i, bits(anCmp_[i].filtered));
    // Only system flag 1 is simulated; the others read false.
    for (std::size_t i = 0; i < 8; ++i)
        put(kind::Sys, i, i == 0 ? bits(powerOn_) : 0);
    // Level-only operands: their edge contacts never conduct.
    for (std::size_t i = 0; i < pswdTimer_.size(); ++i)
        put(kind::Pswd, i, pswdTimer_[i] != 0 ? kLevel : 0);
    for (std::size_t i = 0; i < project_->ConfigurationFlagTable.size(); ++i) {
        put(kind::CfgFlg, i, project_->ConfigurationFlagTable[i].PowerOnValue == 1 ? kLevel : 0);
    }
    for (std::size_t i = 0; i < weekly_.size(); ++i)
        put(kind::RTCWA, i, weekly_[i] ? kLevel : 0);
    for (std::size_t i = 0; i < yearly_.size(); ++i)
        put(kind::RTCYA, i, yearly_[i] ? kLevel : 0);
}

namespace decoded {
// Bits of DecodedContact::flags.
inline constexpr std::uint8_t ValidMode = 1, Edge = 2, Invert = 4, Empty = 8, Inverter = 16;
}

Simulator::DecodedContact Simulator::decodeContact(const ContactCell& cell) {
    // A kind or Number this cannot resolve leaves d.slot at its default. Modes outside 0..3 get no
    // ValidMode, so such a contact never conducts. shift picks the plane: 0 for level, 1 for
    // rising, 2 for falling. For example, a normally closed DIn2 contact reads the level plane at
    // DIn's offset + 3, inverted.
    DecodedContact d;
    const std::int32_t k = cell.Kind;
    if (k == kind::Wire) {
        d.slot = kWireSlot;
    } else if (k >= 0 && k <= kind::Last) {
        const auto known = static_cast<std::size_t>(k);
        if (cell.Number >= 1 && cell.Number <= kOperandCount[known]) {
            d.slot = static_cast<std::uint16_t>(
                static_cast<std::size_t>(kOperandOffset[known] + cell.Number - 1) + kFirstElementSlot);
        }
    }
    if (cell.Mode >= 0 && cell.Mode <= 3) {
        d.flags |= decoded::ValidMode;
        d.shift = cell.Mode == contact_mode::RisingEdge ? 1 : cell.Mode == contact_mode::FallingEdge ? 2 : 0;
        if (cell.Mode >= contact_mode::RisingEdge)
            d.flags |= decoded::Edge;
        if (cell.Mode == contact_mode::NormallyClosed && k != kind::Wire)
            d.flags |= decoded::Invert;
    }
    if (k == kind::Empty)
        d.flags |= decoded::Empty;
    if (k == kind::Inverter)
        d.flags |= decoded::Inverter;
    return d;
}

// Masking before and after the XOR keeps a contact without a valid mode false, even when inverted.
// A valid normally closed contact with operand 0 gives (0 ^ 1) & 1 = 1, so it conducts.
bool Simulator::evaluateContact(DecodedContact c) const {
    const unsigned valid = c.flags & decoded::ValidMode;
    const unsigned operand = unsigned{operandTable_[c.shift * kSlots + c.slot]} & valid;
    const unsigned invert = c.flags & decoded::Invert ? 1U : 0U;
    return ((operand ^ invert) & valid) != 0;
}

// Rebuilds every column's masks with one bit per row, in 64-row words, and the lists of contacts
// to read. Upward arms are stored bit-reversed, so powerFlow can spread power upward with the same
// carry trick it uses downward. For each word, the column's list holds the level contacts, then
// the edge contacts. readingStart_ [2w], [2w+1] and [2w+2] mark the word's start, the end of its
// levels, and its end. Coil actions follow, bound to the element fields they drive.
void Simulator::decodeLadder() {
    typedCoils_.clear();
    latchCoils_.clear();
    followCoils_.clear();
    for (std::size_t col = 0; col < kColumns; ++col) {
        for (auto* bits : {&armDown_[col], &armUpReversed_[col], &inverters_[col], &occupied_[col],
                           &validMode_[col], &normallyClosed_[col], &wires_[col]}) {
            bits->fill(0);
        }
        readingContacts_[col].clear();
        readingStart_[col][0] = 0;
        std::vector<ReadingContact> levels, edges;
        for (std::size_t row = 0; row < kRows; ++row) {
            const ContactCell& cell = project_->LadderContactGrid[col][row];
            const DecodedContact d = decodeContact(cell);
            const std::int32_t link = project_->LadderLinkGrid[col][row];
            const std::uint64_t bit = std::uint64_t{1} << (row % 64);
            // Row r goes to position kRows - 1 - r of the reversed mask, so row 0 lands in the
            // last bit of the last word.
            const std::uint64_t reversedBit = std::uint64_t{1} << ((kRows - 1 - row) % 64);
            const std::size_t word = row / 64;
            if (LinkConnectsDown(link))
                armDown_[col][word] |= bit;
            if (LinkConnectsUp(link))
                armUpReversed_[col][(kRows - 1 - row) / 64] |= reversedBit;
            if (cell.Kind == kind::Inverter)
                inverters_[col][word] |= bit;
            if (cell.Kind != kind::Empty)
                occupied_[col][word] |= bit;
            // Only contacts with a valid mode take part in the masks for normally closed, wires
            // and readings. An occupied cell with an invalid mode never conducts.
            if (d.flags & decoded::ValidMode) {
                validMode_[col][word] |= bit;
                if (d.flags & decoded::Invert)
                    normallyClosed_[col][word] |= bit;
                // A wire reads a constant level: 1 as a level contact, 0 as an edge contact.
                if (d.slot == kWireSlot && d.shift == 0)
                    wires_[col][word] |= bit;
                // A contact that reads an element reads its level or edge flag where it lies; the
                // level-only operands from their table (their edge contacts read 0: left out).
                if (d.slot >= kFirstElementSlot) {
                    // Edge-state kinds are read through a pointer to the level, rising or falling
                    // field. Level-only kinds point at levelOperands_ for their level contacts.
                    // Their edge contacts get no source, so they read 0.
                    const bool* source = nullptr;
                    if (const EdgeState* e =
                            edgeOperand(cell.Kind, static_cast<std::size_t>(cell.Number - 1))) {
                        source = d.shift == 0 ? &e->value : d.shift == 1 ? &e->rising : &e->falling;
                    } else if (d.shift == 0) {
                        source = &levelOperands_[d.slot];
                    }
                    if (source) {
                        (d.shift == 0 ? levels : edges)
                            .push_back({source, static_cast<std::uint8_t>(row % 64)});
                    }
                }
            }
            // At a word's last row, its levels and then its edges are appended. Each word's start
            // is the previous word's end, since readingStart_[col][0] is 0.
            if (row % 64 == 63) {
                auto& list = readingContacts_[col];
                list.insert(list.end(), levels.begin(), levels.end());
                readingStart_[col][2 * word + 1] = static_cast<std::uint32_t>(list.size());
                list.insert(list.end(), edges.begin(), edges.end());
                readingStart_[col][2 * word + 2] = static_cast<std::uint32_t>(list.size());
                levels.clear();
                edges.clear();
            }
        }
    }
    for (std::size_t r = 0; r < kRows; ++r) {
        // There is one coil per row. DQ, Aux and Scr coils with a type of 0..5 are typed: types 3
        // and 5 drive input1 (the reset side), the others input0. A screen coil looks up entry n +
        // 1, and only numbers from 1 on are bound.
        const CoilCell& coil = project_->LadderCoilColumn[r];
        const std::int64_t n = coil.Number;
        const std::int32_t type = coil.CoilMode;
        const auto row = static_cast<std::uint8_t>(r);
        switch (coil.Kind) {
        case kind::DQ:
        case kind::Aux:
        case kind::Scr: {
            CoilOutputState* s = nullptr;
            if (coil.Kind == kind::DQ) {
                s = recordAt(outputs_, n);
            } else if (coil.Kind == kind::Aux) {
                s = recordAt(aux_, n);
            } else if (auto* screen = recordAt(screens_, n + 1); screen && n >= 1) {
                s = &screen->coil;
            }
            if (s && type >= 0 && type <= 5) {
                typedCoils_.push_back({row, false, &s->typeFlags[static_cast<std::size_t>(type)],
                                       type == 3 || type == 5 ? &s->input1 : &s->input0});
            }
            break;
        }
        case kind::Tmr:
            if (auto* t = recordAt(timers_, n); t && type >= 0 && type <= 2) {
                // Timer coil types 0, 1 and 2 drive start, reset and pause; counter coils drive
                // count, reset and direction. Both latch within a pass (see applyCoils).
                bool* flag = type == 0 ? &t->start : type == 1 ? &t->reset : &t->pause;
                latchCoils_.push_back({row, false, flag, nullptr});
            }
            break;
        case kind::Cnt:
            if (auto* c = recordAt(counters_, n); c && type >= 0 && type <= 2) {
                bool* flag = type == 0 ? &c->count : type == 1 ? &c->reset : &c->direction;
                latchCoils_.push_back({row, false, flag, nullptr});
            }
            break;
        case kind::SmA:
        case kind::SmB:
            // State machine inputs and timer-tick elements simply follow their coil's power.
            if (auto* e = recordAt(machines_[coil.Kind == kind::SmA ? 0U : 1U].inputs, n)) {
                followCoils_.push_back({row, false, &e->value, nullptr});
            }
            break;
        case kind::TmrTick:
            if (auto* e = recordAt(timerTicks_, n)) {
                followCoils_.push_back({row, false, &e->value, nullptr});
            }
            break;
        default:
            break;
        }
    }
    // Marks the first latch coil of each flag. applyCoils lets that first coil overwrite the flag
    // and ORs the later ones in, so two rows driving Tmr1's start act as OR within one pass.
    for (auto a = latchCoils_.begin(); a != latchCoils_.end(); ++a) {
        a->first =
            std::none_of(latchCoils_.begin(), a, [&](const CoilAction& b) { return b.flag == a->flag; });
    }
}

namespace {

std::uint64_t reverseBits(std::uint64_t v) {
    // Swaps neighbouring bits, then pairs, nibbles, bytes and half-words, and finally the two
    // 32-bit halves. Bit 0 ends up at bit 63.
    v = ((v >> 1) & 0x5555555555555555ULL) | ((v & 0x5555555555555555ULL) << 1);
    v = ((v >> 2) & 0x3333333333333333ULL) | ((v & 0x3333333333333333ULL) << 2);
    v = ((v >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((v & 0x0F0F0F0F0F0F0F0FULL) << 4);
    v = ((v >> 8) & 0x00FF00FF00FF00FFULL) | ((v & 0x00FF00FF00FF00FFULL) << 8);
    v = ((v >> 16) & 0x0000FFFF0000FFFFULL) | ((v & 0x0000FFFF0000FFFFULL) << 16);
    return (v >> 32) | (v << 32);
}

template <std::size_t N> std::array<std::uint64_t, N> reversed(const std::array<std::uint64_t, N>& a) {
    // Reverses the word order and each word's bits, so the whole multiword row set is reversed:
    // the last row becomes row 0.
    std::array<std::uint64_t, N> r{};
    for (std::size_t i = 0; i < N; ++i) {
        r[N - 1 - i] = reverseBits(a[i]);
    }
    return r;
}

// Power spreads from every powered row with an arm to the next row, on through runs of arms: adding
// the powered arms to the arms carries a bit along each run, as far as the first row without one.
template <std::size_t N>
std::array<std::uint64_t, N> spread(const std::array<std::uint64_t, N>& flow,
                                    const std::array<std::uint64_t, N>& arms) {
    std::array<std::uint64_t, N> out{};
    bool carry = false;
    for (std::size_t i = 0; i < N; ++i) {
        // Example: arms at rows 1 and 2 (0b0110) and power at row 1 (0b0010). Then flow & arms =
        // 0b0010, sum = 0b1000, sum ^ arms = 0b1110, and out = 0b1110, so rows 1 to 3 are powered.
        // An overflow carries into the next word.
        std::uint64_t sum = 0;
        const bool c1 = __builtin_add_overflow(flow[i] & arms[i], arms[i], &sum);
        const bool c2 = __builtin_add_overflow(sum, std::uint64_t{carry}, &sum);
        carry = c1 || c2;
        out[i] = flow[i] | (sum ^ arms[i]);
    }
    return out;
}

} // namespace

bool Simulator::ContactState(const ContactCell& cell, int column, int row) {
    // Evaluates a given cell against the current operand table, not the decoded ladder. It also
    // records its operand in operandState_ for display. Column and row are 1-based; anything
    // outside the grid reads false.
    if (column < 1 || column > kColumns || row < 1 || row > kRows) {
        return false;
    }
    refreshOperandTable();
    const DecodedContact d = decodeContact(cell);
    const auto bit = static_cast<std::size_t>(row - 1);
    std::uint64_t& word = operandState_[static_cast<std::size_t>(column - 1)][bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    const bool operand = (d.flags & decoded::ValidMode) && operandTable_[d.shift * kSlots + d.slot] != 0;
    word = operand ? word | mask : word & ~mask;
    return evaluateContact(d);
}

void Simulator::powerFlow() {
    // Runs every pass. Column 0 is the left rail, fully powered, and powerFlow_[c + 1] is the
    // power to the right of column c.
    refreshLevelOperands();
    // Edge contacts never conduct while the power-on flag is set.
    const bool blocked = powerOn_.value;
    powerFlow_[0].fill(~std::uint64_t{0});
    for (std::size_t c = 0; c < kColumns; ++c) {
        // Every contact is read, with power or without, so that the diagram shows its operand.
        RowBits operand{};
        const ReadingContact* contacts = readingContacts_[c].data();
        const auto& start = readingStart_[c];
        for (std::size_t w = 0; w < operand.size(); ++w) {
            std::uint64_t bits = wires_[c][w];
            // While the power-on flag holds, each word's reading stops at the end of its levels,
            // so edge contacts read 0.
            const std::uint32_t end = blocked ? start[2 * w + 1] : start[2 * w + 2];
            for (std::uint32_t i = start[2 * w]; i < end; ++i) {
                bits |= std::uint64_t{*contacts[i].source} << contacts[i].bit;
            }
            operand[w] = bits;
        }
        operandState_[c] = operand;
        const RowBits& left = powerFlow_[c];
        RowBits flow{};
        for (std::size_t w = 0; w < flow.size(); ++w) {
            // A cell conducts when its operand, inverted for normally closed contacts, is 1 and
            // its mode is valid. conducted_ records this whether or not the cell has power.
            const std::uint64_t conducts = (operand[w] ^ normallyClosed_[c][w]) & validMode_[c][w];
            conducted_[c][w] = conducts & occupied_[c][w];
            const std::uint64_t inverters = inverters_[c][w];
            // Power passes a conducting occupied cell only if it has power on its left. An
            // inverter outputs the inverse of its left power whatever its operand, so an inverter
            // with no power on its left powers its right. An empty cell passes nothing.
            flow[w] = (conducts & occupied_[c][w] & left[w] & ~inverters) | (~left[w] & inverters);
        }
        // Power first runs down through arms, then up through the reversed upward arms, once each
        // per column.
        flow = spread(flow, armDown_[c]);
        flow = reversed(spread(reversed(flow), armUpReversed_[c]));
        powerFlow_[c + 1] = flow;
    }
}

void Simulator::applyCoils() {
    // A copy, so that the coils' stores cannot make the compiler read the flow again.
    const RowBits flow = powerFlow_[kColumns];
    const auto power = [&flow](const CoilAction& a) {
        return (flow[a.row / 64U] & (std::uint64_t{1} << (a.row % 64U))) != 0;
    };
    for (const CoilAction& a : typedCoils_) {
        // Every pass, a typed coil marks its type flag and sets its input to the row's power.
        const bool on = power(a);
        *a.flag = true;
        *a.input = on;
    }
    for (const CoilAction& a : latchCoils_) {
        // The first coil of a flag sets it to its own power; later coils for the same flag can
        // only add power.
        const bool on = power(a) || (!a.first && *a.flag);
        *a.flag = on;
    }
    for (const CoilAction& a : followCoils_) {
        *a.flag = power(a);
    }
}

bool Simulator::timerTicksPass() {
    bool changed = false;
    for (std::size_t i = 0; i < timerTicks_.size(); ++i) {
        EdgeState& e = timerTicks_[i];
        // A rising tick coil input, outside the first pass, adds one to its pending pulse count.
        // SimulationTick counts pending_ down by one per tick.
        if (!firstScan_ && e.value && !e.previous) {
            changed = true;
            ++pending_[pulse::TmrTick1 + i];
        }
        e.previous = e.value;
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// The tick

void Simulator::SimulationTick() {
    // Until startRun, ticks do nothing, not even the observer call.
    if (!active_) {
        return;
    }
    bool changed = false;
    if (tickStateMachines()) {
        changed = true;
    }
    if (tickTimers()) {
        changed = true;
    }
    for (std::int32_t& n : pending_) {
        if (n > 0) {
            --n;
        }
    }
    // A countdown that is at most the amount reaches 0 and counts as a change. Inputs and keys
    // drop by 10 per tick, comparators by 1. For example, an input countdown of 25 goes to 15,
    // then 5, then 0 on the third tick.
    const auto tickFilters = [&](auto& states, std::int32_t amount) {
        bool c = false;
        for (FilteredInputState& s : states) {
            if (s.countdown > 0) {
                if (s.countdown < amount + 1) {
                    s.countdown = 0;
                    c = true;
                } else {
                    s.countdown -= amount;
                }
            }
        }
        return c;
    };
    // Every countdown runs, whatever the others did.
    const bool inputsDone = tickFilters(inputs_, 10);
    const bool keysDone = tickFilters(keys_, 10);
    const bool comparatorsDone = tickFilters(anCmp_, 1);
    if (inputsDone || keysDone || comparatorsDone) {
        changed = true;
    }
    if (tickScreens()) {
        changed = true;
    }
    // Reaching 0 is a change, so the scan that follows runs ScanPass, which drops the flag. From
    // the initial 5, that happens on the fifth tick.
    if (powerOnTicks_ > 0) {
        --powerOnTicks_;
        if (powerOnTicks_ == 0) {
            changed = true;
        }
    }
    // The LCD is redrawn every tick, whether or not anything changed.
    redrawLcd();
    // HandleSimPswdMouseDown sets a timer to 2, so the flag reads on until the second tick after
    // the press.
    for (std::int32_t& t : pswdTimer_) {
        if (t > 0) {
            --t;
            if (t == 0) {
                changed = true;
                changes_ |= changed::PasswordFlags;
            }
        }
    }
    // A tick with no expiry runs no scan.
    if (changed) {
        PerformSimulation();
    }
    if (observer_) {
        observer_->observe(*this);
    }
}

// ---------------------------------------------------------------------------------------------
// Inputs

void Simulator::fastCounterPulse(int n) {
    // Each press of discrete input n counts its prescaler down. At 0 or below, the prescaler
    // reloads from Preset, a pulse is queued, and the output is set for one pass. With Preset 3,
    // every third press pulses. A Preset of 1 or less makes every press pulse.
    std::int64_t& prescaler = fstCntPrescaler_[static_cast<std::size_t>(n - 1)];
    prescaler -= 1;
    if (prescaler <= 0) {
        prescaler = project_->FastCounterTable[static_cast<std::size_t>(n - 1)].Preset;
        ++pending_[static_cast<std::size_t>(pulse::FstCnt1 + n - 1)];
        fstCnt_[static_cast<std::size_t>(n - 1)].value = true;
    }
    changes_ |= changed::FastCounters;
}

// Numbers are 1-based. An unknown number still marks the group as changed but runs no scan. The
// fast counter counts any button's press; only the left button sets the input, or toggles it when
// permanent.
void Simulator::inputMouseDown(InputGroup group, int number, MouseButton button, bool permanent) {
    EdgeState* e = nullptr;
    switch (group) {
    case InputGroup::DiscreteInput:
        if (auto* s = recordAt(inputs_, number)) {
            e = &s->raw;
            if (number <= kFastCounters) {
                fastCounterPulse(number);
            }
        }
        changes_ |= changed::Inputs;
        break;
    case InputGroup::Key:
        if (auto* s = recordAt(keys_, number))
            e = &s->raw;
        changes_ |= changed::Keys;
        break;
    case InputGroup::NetworkInput:
        e = recordAt(netIns_, number);
        changes_ |= changed::NetworkInputs;
        break;
    }
    if (!e) {
        return;
    }
    if (button == MouseButton::Left) {
        e->value = permanent ? !e->value : true;
    }
    PerformSimulation();
}

// A momentary press is released here; a permanent one keeps the value set on mouse-down.
void Simulator::inputMouseUp(InputGroup group, int number, bool permanent) {
    EdgeState* e = nullptr;
    switch (group) {
    case InputGroup::DiscreteInput:
        if (auto* s = recordAt(inputs_, number))
            e = &s->raw;
        changes_ |= changed::Inputs;
        break;
    case InputGroup::Key:
        if (auto* s = recordAt(keys_, number))
            e = &s->raw;
        changes_ |= changed::Keys;
        break;
    case InputGroup::NetworkInput:
        e = recordAt(netIns_, number);
        changes_ |= changed::NetworkInputs;
        break;
    }
    if (!e) {
        return;
    }
    if (!permanent) {
        e->value = false;
    }
    PerformSimulation();
}

// Toggles the output itself and rescans; unknown numbers do nothing.
void Simulator::HandleSimDQClick(int number) {
    if (auto* s = recordAt(outputs_, number)) {
        s->output.value = !s->output.value;
        changes_ |= changed::Outputs;
        PerformSimulation();
    }
}

void Simulator::HandleSimMClick(int number) {
    if (auto* s = recordAt(aux_, number)) {
        s->output.value = !s->output.value;
        changes_ |= changed::Auxiliaries;
        PerformSimulation();
    }
}

// Turns the password flag on for two ticks (see SimulationTick) and rescans.
void Simulator::HandleSimPswdMouseDown(int number) {
    if (auto* t = recordAt(pswdTimer_, number)) {
        *t = 2;
        changes_ |= changed::PasswordFlags;
        PerformSimulation();
    }
}

void Simulator::AnalogTrackBarChange(AnalogBar bar, std::int32_t position) {
    const BarRange range = analogBarRange(bar);
    // Out-of-range positions are clamped, so a PTC position of 200 becomes 150.
    position = std::clamp(position, range.min, range.max);
    switch (bar) {
    case AnalogBar::PTC1:
        bars_.ptc[0] = position;
        break;
    case AnalogBar::PTC2:
        bars_.ptc[1] = position;
        break;
    case AnalogBar::AnIn1:
        bars_.anIn[0] = position;
        break;
    case AnalogBar::AnIn2:
        bars_.anIn[1] = position;
        break;
    case AnalogBar::AnIn3:
        bars_.anIn[2] = position;
        break;
    case AnalogBar::AnIn4:
        bars_.anIn[3] = position;
        break;
    }
    updateAnalogInputTrackBarsInternal();
    changes_ |= changed::AnalogInputs;
    PerformSimulation();
}

// A PTC reads its bar position as it is. An analog input scales its percentage between the values
// for 0 V and 10 V, with integer division: ZeroVoltValue 0, TenVoltValue 1000 and position 37 give
// 370; ZeroVoltValue 100, TenVoltValue 0 and position 50 give 50.
void Simulator::updateAnalogInputTrackBarsInternal() {
    for (std::size_t i = 0; i < 2; ++i) {
        ptc_[i] = bars_.ptc[i];
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const AnalogInputRecord& r = project_->AnalogInputTable[i];
        const std::int64_t zero = r.ZeroVoltValue;
        const std::int64_t ten = r.TenVoltValue;
        anIn_[i] = zero + (std::int64_t{bars_.anIn[i]} * (ten - zero)) / 100;
    }
}

void Simulator::RTCTrackBarChange(const RtcBars& bars) {
    // The day is clamped to daysInMonth for the already clamped year and month. minute is the
    // minute of the day, 0 to 1439.
    rtc_.year = std::clamp(bars.year, 2009, 2099);
    rtc_.month = std::clamp(bars.month, 1, 12);
    rtc_.day = std::clamp(bars.day, 1, daysInMonth(rtc_.year, rtc_.month));
    rtc_.minute = std::clamp(bars.minute, 0, 1439);
    UpdateRTCCurrentValues();
    PerformSimulation();
}

// The alarms are not recomputed here: rtcChanged_ has the next pass do it.
void Simulator::UpdateRTCCurrentValues() {
    weekday_ = dayOfWeek(rtc_.year, rtc_.month, rtc_.day);
    rtcChanged_ = true;
    changes_ |= changed::Rtc;
}

void Simulator::recomputeAlarms() {
    for (int n = 1; n <= kWeeklyAlarms; ++n) {
        weekly_[static_cast<std::size_t>(n - 1)] = WeeklyAlarmIsOn(*project_, n, weekday_, rtc_.minute);
    }
    for (int n = 1; n <= kYearlyAlarms; ++n) {
        // Yearly alarms get the year counted from 2008, so 2009 is passed as 1.
        yearly_[static_cast<std::size_t>(n - 1)] =
            YearlyAlarmIsOn(*project_, n, rtc_.year - 2008, rtc_.month, rtc_.day);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::int64_t Simulator::FastCounterPrescaler(int n) const {
    // Query numbers are 1-based; an unknown number reads 0 or false.
    const auto* p = recordAt(fstCntPrescaler_, n);
    return p ? *p : 0;
}
bool Simulator::passwordFlag(int n) const {
    const auto* t = recordAt(pswdTimer_, n);
    return t && *t != 0;
}
bool Simulator::configurationFlag(int n) const {
    const auto* r = recordAt(project_->ConfigurationFlagTable, n);
    return r && r->PowerOnValue == 1;
}
bool Simulator::weeklyAlarm(int n) const {
    const auto* a = recordAt(weekly_, n);
    return a && *a;
}
bool Simulator::yearlyAlarm(int n) const {
    const auto* a = recordAt(yearly_, n);
    return a && *a;
}
// Unlike the other grid queries, column 0 is valid here: it is the left rail, and column c is the
// power to the right of grid column c.
bool Simulator::PowerFlow(int column, int row) const {
    if (column < 0 || column > kColumns || row < 1 || row > kRows) {
        return false;
    }
    const auto bit = static_cast<std::size_t>(row - 1);
    return (powerFlow_[static_cast<std::size_t>(column)][bit / 64] >> (bit % 64)) & 1U;
}
bool Simulator::contactConducted(int column, int row) const {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) {
        return false;
    }
    const auto bit = static_cast<std::size_t>(row - 1);
    return (conducted_[static_cast<std::size_t>(column - 1)][bit / 64] >> (bit % 64)) & 1U;
}
bool Simulator::OperandState(int column, int row) const {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) {
        return false;
    }
    const auto bit = static_cast<std::size_t>(row - 1);
    return (operandState_[static_cast<std::size_t>(column - 1)][bit / 64] >> (bit % 64)) & 1U;
}
std::int64_t Simulator::ptcValue(int n) const {
    const auto* v = recordAt(ptc_, n);
    return v ? *v : 0;
}
std::int64_t Simulator::anInValue(int n) const {
    const auto* v = recordAt(anIn_, n);
    return v ? *v : 0;
}

} // namespace ladder::sim
