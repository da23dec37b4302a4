// Timers, counters, comparators and state machines: their share of a pass and of the tick.

#include "sim/reference/simulator.h"
#include "sim/unit_timing.h"

#include <algorithm>

namespace ladder::sim::reference {
namespace {

namespace mode {
// Timer modes by their table numbers, 0 to 11; any other Mode value falls to the default cases and
// does nothing.
inline constexpr std::int32_t A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, I = 8, J = 9, K = 10,
                              L = 11;
}

// Shared by the counter comparators and the plain operators of the analog comparators. A code
// outside 0 to 5 is always false, so such a comparator never turns on.
bool compare(std::int32_t op, std::int64_t a, std::int64_t b) {
    switch (op) {
    case 0:
        return a > b;
    case 1:
        return a >= b;
    case 2:
        return a == b;
    case 3:
        return a != b;
    case 4:
        return a < b;
    case 5:
        return a <= b;
    default:
        return false;
    }
}

} // namespace

// Units 0 to 4 count on every tick. Units 5 to 8 count only while their entry in pending_ is set;
// for example, unit 6 reads pending_[1]. Both timers and state machines ask this before counting
// down.
bool Simulator::unitCounts(std::int32_t unit) const {
    if (unit >= 0 && unit <= 4) {
        return true;
    }
    if (unit >= 5 && unit <= 8) {
        return pending_[static_cast<std::size_t>(unit - 5)] != 0;
    }
    return false; // an unknown unit never counts
}

// ---------------------------------------------------------------------------------------------
// Timers

void Simulator::StopTimer(TimerState& t, const TimerRecord& r) {
    // Stops the timer and clears its output, reloading prescaler and remaining so that a later
    // start begins from TA.
    t.q.value = false;
    t.running = false;
    t.prescaler = t.reload;
    t.remaining = r.TA;
}

// Starting leaves the output as it is; callers that need it on set q themselves.
void Simulator::StartWithTA(TimerState& t, const TimerRecord& r) {
    t.running = true;
    t.prescaler = t.reload;
    t.remaining = r.TA;
}

// Same as StartWithTA, but the run lasts TB.
void Simulator::StartWithTB(TimerState& t, const TimerRecord& r) {
    t.running = true;
    t.prescaler = t.reload;
    t.remaining = r.TB;
}

void Simulator::TickTimer(TimerState& t, const TimerRecord& r, bool valueAtExpiry) {
    if (!t.running) {
        return;
    }
    // Expiry stops the timer with nothing left and sets the output to the value the mode wants at
    // the end of its time.
    const auto expire = [&] {
        t.running = false;
        t.prescaler = 0;
        t.remaining = 0;
        t.q.value = valueAtExpiry;
    };
    // Expiry is tested before counting, so a time of 0 ends at the first tick.
    if (t.remaining < 1) {
        expire();
        return;
    }
    // A non-counting unit or a paused timer holds its time; the expiry test above still runs, so a
    // time already used up still ends.
    if (!unitCounts(r.Unit) || t.pause) {
        return;
    }
    // The prescaler divides ticks: remaining falls by step once every reload ticks. With reload 1
    // and step 1, remaining 3 becomes 2, then 1, then 0, and the third tick expires.
    t.prescaler -= 1;
    if (t.prescaler < 1) {
        t.prescaler = t.reload;
        t.remaining -= t.step;
    }
    if (t.remaining < 1) {
        expire();
    }
}

// Evaluates every timer's START and RESET once per pass, starting, stopping or arming it according
// to its mode; time itself passes only in tickTimers.
bool Simulator::timersPass() {
    bool changed = false;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerState& t = timers_[i];
        const TimerRecord& r = project_->TimerTable[i];
        // Edges are not taken on the first scan, so a START already on when the run begins is not
        // a rising edge. The edges are cleared at the end of each timer's turn, so they last one
        // pass.
        if (!firstScan_) {
            t.startRising = t.start && !t.previousStart;
            t.startFalling = !t.start && t.previousStart;
            t.resetRising = t.reset && !t.previousReset;
        }
        switch (r.Mode) {
        // A: while START holds, the timer runs once from TA, and tickTimers turns the output on at
        // expiry; START off stops it and clears the output.
        case mode::A:
            if (!t.start) {
                StopTimer(t, r);
            } else if (!t.q.value && !t.running) {
                StartWithTA(t, r);
            }
            break;
        // B: a rising edge starts TA only when the timer is idle and off; nothing here stops it
        // when START goes off.
        case mode::B:
            if (t.startRising && !t.running && !t.q.value)
                StartWithTA(t, r);
            break;
        // C: every rising edge restarts TA with the output on; the output goes off at expiry.
        case mode::C:
            if (t.startRising) {
                StartWithTA(t, r);
                t.q.value = true;
            }
            break;
        // D: like C, but a rising edge is ignored while the pulse runs.
        case mode::D:
            if (!t.q.value && !t.running && t.startRising) {
                StartWithTA(t, r);
                t.q.value = true;
            }
            break;
        // E: restarts itself whenever it is idle with the output off, without reading START.
        case mode::E:
            if (!t.q.value && !t.running)
                StartWithTA(t, r);
            break;
        // F: while START is held, the output stays on and the time is stopped; the falling edge
        // starts TA, and the output goes off at expiry.
        case mode::F:
            if (t.start) {
                StopTimer(t, r);
                t.q.value = true;
            }
            if (t.startFalling)
                StartWithTA(t, r);
            break;
        // G: the falling edge starts TA with the output on; START coming on again stops it at
        // once, with the output off.
        case mode::G:
            if (t.startFalling) {
                StartWithTA(t, r);
                t.q.value = true;
            }
            if (t.start)
                StopTimer(t, r);
            break;
        // H: either edge of START restarts a pulse.
        case mode::H:
            if (t.startRising || t.startFalling) {
                StartWithTA(t, r);
                t.q.value = true;
            }
            break;
        // I: while START holds, the output alternates, TA on then TB off, with the switching done
        // in tickTimers; START off stops it.
        case mode::I:
            if (!t.start) {
                StopTimer(t, r);
            } else if (!t.running) {
                StartWithTA(t, r);
                t.q.value = true;
            }
            break;
        // J: a rising edge starts the same alternation, which then runs on without START until
        // RESET.
        case mode::J:
            if (t.startRising && !t.running) {
                StartWithTA(t, r);
                t.q.value = true;
            }
            break;
        // K: the falling edge starts TA with the output off; tickTimers turns the output on for TB
        // afterwards.
        case mode::K:
            if (t.startFalling && !t.running)
                StartWithTA(t, r);
            break;
        // L: an ON delay of TA from the rising edge and an OFF delay of TB from the falling edge.
        case mode::L:
            if (t.startRising && !t.running) {
                StartWithTA(t, r);
                t.savedPrescaler = 0;
                t.savedRemaining = 0;
                t.offPending = false;
            }
            // On the falling edge, if the output is already on, TB starts now. If TB is shorter
            // than the TA still left, the timer stops; for example, TB 2 with 5 units of TA left
            // stops it. Otherwise the TA progress is saved, and tickTimers finishes the OFF delay
            // when TA ends.
            if (t.startFalling) {
                if (t.q.value) {
                    StartWithTB(t, r);
                } else if (r.TB < t.remaining) {
                    StopTimer(t, r);
                } else {
                    t.savedPrescaler = t.prescaler;
                    t.savedRemaining = t.remaining;
                    t.offPending = true;
                }
            }
            break;
        default:
            break; // an unknown mode does nothing
        }
        // RESET stops every mode but E, which uses neither START nor RESET.
        if (r.Mode != mode::E && r.Mode >= mode::A && r.Mode <= mode::L && t.reset) {
            // This runs after the mode's own step, so RESET wins over a start in the same pass.
            StopTimer(t, r);
        }
        // The pass reports a change when updateEdges reports one for this timer's output.
        if (updateEdges(t.q)) {
            changed = true;
        }
        t.startRising = false;
        t.startFalling = false;
        t.resetRising = false;
        // Saved after this pass's edges were taken, so the next pass compares against this pass's
        // inputs.
        t.previousStart = t.start;
        t.previousReset = t.reset;
    }
    return changed;
}

// Advances every timer by one tick. changes_ gets Timers for any timer running at the start of the
// tick, even when its output stays the same.
bool Simulator::tickTimers() {
    bool changed = false;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerState& t = timers_[i];
        const TimerRecord& r = project_->TimerTable[i];
        if (t.running) {
            changes_ |= changed::Timers;
        }
        switch (r.Mode) {
        // A, B and E end with the output on (delays); C, D, F, G and H end with it off (pulses,
        // and the OFF delay of F).
        case mode::A:
        case mode::B:
        case mode::E:
            TickTimer(t, r, true);
            break;
        case mode::C:
        case mode::D:
        case mode::F:
        case mode::G:
        case mode::H:
            TickTimer(t, r, false);
            break;
        case mode::I:
        case mode::J:
            if (t.running) {
                TickTimer(t, r, !t.q.value);
                if (!t.running) {
                    if (t.q.value || r.TB == 0) {
                        StartWithTA(t, r);
                    } else {
                        StartWithTB(t, r);
                    }
                }
            }
            break;
        // K: the TA delay ends with the output on and starts TB; TB's expiry turns the output off
        // and leaves the timer idle.
        case mode::K:
            if (t.running) {
                TickTimer(t, r, !t.q.value);
                if (!t.running && t.q.value) {
                    StartWithTB(t, r);
                }
            }
            break;
        case mode::L:
            if (t.running) {
                // L: TA's expiry turns the output on; without offPending the timer rests there
                // until the falling edge starts TB.
                TickTimer(t, r, !t.q.value);
                if (!t.running && t.q.value && t.offPending) {
                    // The OFF delay runs from the START falling edge: the part of tB that passed
                    // while tA was still running is taken off, to the 100 ms tick.
                    StartWithTB(t, r);
                    // Trace with TB 10, step 1 and reload 10, and the falling edge seen at
                    // savedRemaining 4 and savedPrescaler 10: remaining becomes 10-4+1 = 7 and
                    // prescaler 0, which the check below turns into prescaler 10 and remaining 6.
                    t.remaining = std::int64_t{r.TB} - t.savedRemaining + t.step;
                    t.prescaler = t.reload - t.savedPrescaler;
                    if (t.prescaler < 1) {
                        t.prescaler = t.reload;
                        t.remaining -= t.step;
                    }
                }
            }
            break;
        default:
            break;
        }
        if (updateEdges(t.q)) {
            changed = true;
            changes_ |= changed::Timers;
        }
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Counters and comparators

bool Simulator::countersPass() {
    // Counts each counter at most once per pass on the rising edge of its count input, then
    // applies RESET and sets the output according to the table's direction.
    bool changed = false;
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        CounterState& c = counters_[i];
        const CounterRecord& r = project_->CounterTable[i];
        // The table's Direction picks the counter's kind. The direction input only flips which way
        // a count goes, so a down counter that counts up still resets to its preset and is on at
        // 0.
        const bool down = r.Direction == 1;
        bool up = !down;
        if (c.direction) {
            up = !up;
        }
        // No count on the first scan, so a count input already on at the start is not an edge. The
        // value stays within 0 to 65535, and changes_ is flagged on each counting edge even when
        // the value is at its limit.
        if (!firstScan_ && c.count && !c.previousCount) {
            c.counted = true;
            if (up && c.value < 65535) {
                ++c.value;
            } else if (!up && c.value > 0) {
                --c.value;
            }
            changes_ |= changed::Counters;
        }
        // RESET comes after the count, so a count and a RESET in the same pass leave the reset
        // value.
        if (!down) {
            if (c.reset) {
                c.value = 0;
                c.counted = false;
            }
            // Up counter: for example, preset 5 turns the output on at 5 and keeps it on above
            // that.
            c.q.value = c.value >= r.Preset;
        } else {
            if (c.reset) {
                c.value = r.Preset;
                c.counted = false;
            }
            c.q.value = c.value == 0;
        }
        if (updateEdges(c.q)) {
            changed = true;
        }
        c.previousCount = c.count;
    }
    return changed;
}

// Counter comparator value sources: kind 0 is a counter's current value, 1 a counter's preset, and
// 2 a comparator's preset. Any other kind, or a number recordAt does not resolve, reads as 0.
bool Simulator::counterComparatorsPass() {
    const auto value = [&](std::int32_t kind, std::int32_t number) -> std::int64_t {
        switch (kind) {
        case 0:
            if (const auto* c = recordAt(counters_, number))
                return c->value;
            break;
        case 1:
            if (const auto* r = recordAt(project_->CounterTable, number))
                return r->Preset;
            break;
        case 2:
            if (const auto* r = recordAt(project_->CounterComparatorTable, number))
                return r->Preset;
            break;
        default:
            break;
        }
        return 0;
    };
    bool changed = false;
    for (std::size_t i = 0; i < cntCmp_.size(); ++i) {
        const CounterComparatorRecord& r = project_->CounterComparatorTable[i];
        // The offset is added to A only. Example: counter value 7, offset -2 and operator 0
        // against preset 5 gives 5 > 5, which is false.
        const std::int64_t a = value(r.ParamAKind, r.ParamANo) + std::int64_t{r.Offset};
        const std::int64_t b = value(r.ParamBKind, r.ParamBNo);
        cntCmp_[i].value = compare(r.Operator, a, b);
        if (updateEdges(cntCmp_[i])) {
            changed = true;
        }
    }
    return changed;
}

// Feeds one raw comparator result through its ON and OFF filter. The change flag is taken before
// the edges are updated, so edges left from the last pass still count as a change.
bool Simulator::filterStep(FilteredInputState& s, std::int64_t filterOn, std::int64_t filterOff) {
    bool changed = s.raw.value != s.raw.previous || s.raw.rising || s.raw.falling || s.filtered.rising ||
                   s.filtered.falling;
    updateEdges(s.raw);
    // An edge of the raw value loads the countdown for that direction, clamped to 0 to 255; for
    // example, FilterOn 300 loads 255. This step only loads the countdown. The filtered value
    // copies raw once the countdown is 0, so a filter of 0 passes the edge in the same pass.
    if (s.raw.rising) {
        s.countdown = static_cast<std::int32_t>(std::clamp<std::int64_t>(filterOn, 0, 255));
    } else if (s.raw.falling) {
        s.countdown = static_cast<std::int32_t>(std::clamp<std::int64_t>(filterOff, 0, 255));
    }
    if (s.countdown == 0) {
        s.filtered.value = s.raw.value;
    }
    if (s.raw.value != s.filtered.value) {
        changed = true; // the filter is running
    }
    if (s.filtered.value != s.filtered.previous) {
        changed = true;
    }
    updateEdges(s.filtered);
    return changed;
}

// Analog comparator sources: kind 0 is a PTC value, 1 an analog input, and 2 a comparator's
// preset; anything else, or an unresolved preset, reads as 0.
std::int64_t Simulator::analogParameter(std::int32_t kind, std::int32_t number) const {
    switch (kind) {
    case 0:
        return ptcValue(number);
    case 1:
        return anInValue(number);
    case 2:
        if (const auto* r = recordAt(project_->AnalogComparatorTable, number))
            return r->Preset;
        break;
    default:
        break;
    }
    return 0;
}

bool Simulator::analogComparatorsPass() {
    bool changed = false;
    for (std::size_t i = 0; i < anCmp_.size(); ++i) {
        FilteredInputState& s = anCmp_[i];
        const AnalogComparatorRecord& r = project_->AnalogComparatorTable[i];
        const std::int64_t a = analogParameter(r.ParamAKind, r.ParamANo);
        const std::int64_t b = analogParameter(r.ParamBKind, r.ParamBNo);
        // The hysteresis comes from the comparator named by HysteresisNo, which need not be this
        // one; without one it is 0.
        const auto* hysteresis = recordAt(project_->AnalogComparatorTable, r.HysteresisNo);
        const std::int64_t h = hysteresis ? hysteresis->Hysteresis : 0;
        bool result = false;
        // Operators 6 and 7 keep the last pass's raw result between their two thresholds. With b
        // 100 and h 10, operator 6 turns on at a >= 110, off at a <= 100, and holds from 101 to
        // 109. When h is 0 and a equals b, off is tested last and wins.
        if (r.Operator == 6) {
            result = s.raw.value;
            if (a >= b + h)
                result = true;
            if (a <= b)
                result = false;
        } else if (r.Operator == 7) {
            // Operator 7 mirrors operator 6 below b: on at a <= b - h, off at a >= b.
            result = s.raw.value;
            if (a <= b - h)
                result = true;
            if (a >= b)
                result = false;
        } else {
            result = compare(r.Operator, a, b);
        }
        // The new result becomes the filter's raw input, which also keeps the value the next pass
        // starts from.
        s.raw.value = result;
        if (filterStep(s, r.FilterOn, r.FilterOff)) {
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// State machines

void Simulator::EnterState(int machine, std::int32_t line) {
    // Machine 0 is A and any other number is B. line is 1-based and must be a valid state, which
    // callers ensure with validLine or the fixed states 1 and 2.
    StateMachineState& s = machines_[machine == 0 ? 0U : 1U];
    const StateLine& l =
        project_->StateMachineTable.Lines[machine == 0 ? 0U : 1U][static_cast<std::size_t>(line - 1)];
    // Entering a state, including the current one, restarts its pass count and restarts its time
    // from TSet in the line's unit.
    s.PassesSinceEntry = 0;
    s.line = line;
    s.remaining = l.TSet;
    const UnitTiming u = unitTiming(l.Unit);
    s.reload = u.reload;
    s.step = u.step;
    s.prescaler = s.reload;
}

// Source 1 means the state's time has run out. Sources 2 to 17 read inputs[4] to inputs[19], after
// the first four inputs; anything else is false. Status 0 to 3 means on, off, rising edge and
// falling edge.
bool Simulator::conditionHolds(int machine, std::int32_t source, std::int32_t status) const {
    const StateMachineState& s = machines_[machine == 0 ? 0U : 1U];
    if (source == 1) {
        return s.remaining <= 0;
    }
    if (source < 2 || source > 17) {
        return false;
    }
    const EdgeState& in = s.inputs[static_cast<std::size_t>(source - 2 + 4)];
    switch (status) {
    case 0:
        return in.value;
    case 1:
        return !in.value;
    case 2:
        return in.rising;
    case 3:
        return in.falling;
    default:
        return false;
    }
}

// Runs one pass of a machine: updates its input edges, picks the next state, then sets the outputs
// for whatever state the machine is now in.
bool Simulator::stateMachinePass(int machine) {
    const auto m = machine == 0 ? 0U : 1U;
    StateMachineState& s = machines_[m];
    const auto& lines = project_->StateMachineTable.Lines[m];
    bool changed = false;
    // Edges come first, so conditions on rising or falling inputs see this pass's edges.
    for (EdgeState& e : s.inputs) {
        updateEdges(e);
    }
    const bool rst = s.inputs[0].value;
    const bool jmp = s.inputs[1].value;
    const bool en = s.inputs[3].value;

    const StateLine& current = lines[static_cast<std::size_t>(s.line - 1)];
    std::int32_t next = s.line;
    bool move = false;
    const auto validLine = [](std::int32_t l) { return l >= 1 && l <= kMachineLines; };
    // Transitions need the machine enabled and a scan after the first. JMP to state 2 overrides
    // both conditions. RST to state 1, tested last, overrides everything and needs neither enable
    // nor a later scan.
    if (!firstScan_ && en) {
        // C1 is tested after C2, so C1 wins when both hold.
        if (conditionHolds(machine, current.C2Source, current.C2Status) && validLine(current.C2Next)) {
            next = current.C2Next;
            move = true;
        }
        if (conditionHolds(machine, current.C1Source, current.C1Status) && validLine(current.C1Next)) {
            next = current.C1Next;
            move = true;
        }
        if (jmp) {
            next = 2;
            move = true;
        }
    }
    if (rst) {
        next = 1;
        move = true;
    }
    // A move always re-enters the target, even when it is the current state, which restarts its
    // time.
    if (move) {
        EnterState(machine, next);
        changed = true;
    }

    // Read again after a move, since current still refers to the state that was left.
    const StateLine& line = lines[static_cast<std::size_t>(s.line - 1)];
    for (std::size_t q = 0; q < s.outputs.size(); ++q) {
        const std::int32_t v = line.Outputs[q];
        // Output value 1 is on for the whole state, and 2 only on the pass in which the state was
        // entered (PassesSinceEntry 0); both need enable.
        s.outputs[q].value = en && (v == 1 || (v == 2 && s.PassesSinceEntry == 0));
        if (updateEdges(s.outputs[q])) {
            changed = true;
        }
    }
    // PassesSinceEntry stops at 5, and each of those first passes reports a change. The increment
    // comes after the outputs, so a value-2 output drops on the next pass.
    if (!firstScan_ && s.PassesSinceEntry < 5) {
        ++s.PassesSinceEntry;
        changed = true;
    }
    return changed;
}

// Counts down each machine's state time by one tick, only while time remains, RST and JMP are off,
// the machine is enabled and its unit counts. changes_ is flagged for that machine on each
// counting tick.
bool Simulator::tickStateMachines() {
    bool changed = false;
    for (std::size_t m = 0; m < machines_.size(); ++m) {
        StateMachineState& s = machines_[m];
        const StateLine& line = project_->StateMachineTable.Lines[m][static_cast<std::size_t>(s.line - 1)];
        const bool rst = s.inputs[0].value;
        const bool jmp = s.inputs[1].value;
        const bool en = s.inputs[3].value;
        if (s.remaining > 0 && !rst && !jmp && en && unitCounts(line.Unit)) {
            changes_ |= m == 0 ? changed::StateMachineA : changed::StateMachineB;
            s.prescaler -= 1;
            if (s.prescaler < 1) {
                s.prescaler = s.reload;
                s.remaining -= s.step;
            }
            // Running out clamps remaining and prescaler to 0 and reports a change; from then on a
            // source-1 condition holds.
            if (s.remaining < 1) {
                s.remaining = 0;
                s.prescaler = 0;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace ladder::sim::reference
