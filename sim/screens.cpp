// Run-time screens: their coils, their timing in the tick, and what the LCD shows.

#include "model/codepage.h"
#include "sim/simulator.h"

#include <algorithm>
#include <cstdio>

namespace ladder::sim {
namespace {

// A stored duration or flash time below 1 would stop the LCD for good: it counts as 1.
std::int64_t atLeastOne(std::int64_t v) {
    return v < 1 ? 1 : v;
}

// Elapsed part of a preset: preset - remaining while remaining is below it, else 0.
std::int64_t elapsed(std::int64_t preset, std::int64_t remaining) {
    // Example: a preset of 50 with 20 remaining gives 30; with 60 remaining it gives 0.
    return remaining < preset ? preset - remaining : 0;
}

std::string twoDigits(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// Two 16-cell rows. Cells 1..14 take the input marks, cells 17..26 the output marks, and cells 15
// and 31 take the blinking asterisk.
constexpr std::string_view kIoTemplate = "I00000000000000 Q0000000000 run ";

} // namespace

// Runs each screen coil 1..kScreens like an output coil, using its type flags. Edges are ignored
// on the first scan. On a rising output the screen restarts at sub-screen 1. Returns true when any
// screen output's edge state changed.
bool Simulator::screensPass() {
    bool changed = false;
    for (int n = 1; n <= kScreens; ++n) {
        RunTimeScreenState& s = screens_[static_cast<std::size_t>(n)];
        CoilOutputState& c = s.coil;
        if (coilAtRest(c)) {
            continue;
        }
        const bool rose0 = c.input0 && !c.previousInput0 && !firstScan_;
        const bool rose1 = c.input1 && !c.previousInput1 && !firstScan_;
        bool q = c.output.value;
        const auto assign = [&](bool v) {
            q = v;
            s.shown = v;
        };
        // Later assignments override earlier ones, so the resets from flags 3 and 5 win over a set
        // in the same pass. Every assignment also sets shown.
        if (c.typeFlags[0])
            assign(c.input0);
        // A timed coil starts the screen for its loops instead of toggling it.
        if (c.typeFlags[1] && rose0)
            assign(true);
        if (c.typeFlags[2] && c.input0)
            assign(true);
        if (c.typeFlags[4] && rose0)
            assign(true);
        if (c.typeFlags[3] && c.input1)
            assign(false);
        if (c.typeFlags[5] && rose1)
            assign(false);
        c.output.value = q;
        if (updateEdges(c.output)) {
            changed = true;
        }
        c.previousInput0 = c.input0;
        c.previousInput1 = c.input1;
        if (c.output.rising) {
            const auto& subs = project_->RunTimeScreenTable[static_cast<std::size_t>(n)];
            s.subScreen = 1;
            s.remainingSeconds = atLeastOne(subs[0].Duration);
            // A timed coil drops its output at once but keeps shown, so tickScreens ends the
            // screen after the loops count down.
            if (c.typeFlags[1]) {
                s.remainingLoops = subs[0].Loops;
                c.output.value = false; // shown stays: the loops now decide
            } else {
                s.remainingLoops = 0;
            }
            // When the I/O screen (negative) or a screen numbered no higher than n is current, the
            // flash restarts in its on phase and the second prescaler is reset to 10, so the new
            // screen gets a full first second.
            if (currentScreen_ != 0 && currentScreen_ <= n) {
                secondPrescaler_ = 10;
                flashCountdown_ = atLeastOne(project_->ScreenSettings.FlashOnTime);
                flashPhase_ = true;
            }
        }
    }
    return changed;
}

bool Simulator::tickScreens() {
    const ScreenSettingsRecord& settings = project_->ScreenSettings;
    // The flash countdown alternates between an on phase and an off phase, each reloaded from the
    // screen settings when it reaches 0.
    flashCountdown_ -= 1;
    if (flashCountdown_ <= 0) {
        if (!flashPhase_) {
            flashCountdown_ = atLeastOne(settings.FlashOnTime);
            flashPhase_ = true;
        } else {
            flashCountdown_ = atLeastOne(settings.FlashOffTime);
            flashPhase_ = false;
        }
    }
    // Every 10 ticks is one second. On that boundary every screen, the welcome screen 0 included,
    // counts down its remaining seconds.
    secondPrescaler_ -= 1;
    if (secondPrescaler_ <= 0) {
        secondPrescaler_ = 10;
        for (int n = 0; n <= kScreens; ++n) {
            RunTimeScreenState& s = screens_[static_cast<std::size_t>(n)];
            if (s.remainingSeconds == 0) {
                continue;
            }
            s.remainingSeconds -= 1;
            if (s.remainingSeconds != 0) {
                continue;
            }
            const auto& subs = project_->RunTimeScreenTable[static_cast<std::size_t>(n)];
            // After sub-screen 4, or when the next sub-screen is not active, the screen goes back
            // to sub-screen 1. With only sub-screens 1 and 2 active, the sequence is 1, 2, 1.
            if (s.subScreen >= 4) {
                s.subScreen = 1;
            } else {
                s.subScreen += 1;
                if (subs[static_cast<std::size_t>(s.subScreen - 1)].Active == 0) {
                    s.subScreen = 1;
                }
            }
            s.remainingSeconds = atLeastOne(subs[static_cast<std::size_t>(s.subScreen - 1)].Duration);
            if (n == currentScreen_) {
                flashCountdown_ = atLeastOne(settings.FlashOnTime);
                flashPhase_ = true;
            }
            // Returning to sub-screen 1 completes a loop. The welcome screen then hands over by
            // setting currentScreen_ from 0 to -1. A timed screen counts one loop off, and at zero
            // it is hidden and its coil output cleared.
            if (s.subScreen == 1) {
                if (n == 0 && currentScreen_ == 0) {
                    currentScreen_ = -1;
                }
                if (s.remainingLoops != 0) {
                    s.remainingLoops -= 1;
                    if (s.remainingLoops == 0) {
                        s.shown = false;
                        s.coil.output.value = false;
                    }
                }
            }
        }
    }
    if (currentScreen_ != 0) {
        // The welcome screen plays uninterrupted; after it the highest shown screen wins.
        currentScreen_ = -1;
        // With no screen shown, -1 remains and the I/O states screen is drawn.
        for (int n = kScreens; n >= 1; --n) {
            if (screens_[static_cast<std::size_t>(n)].shown) {
                currentScreen_ = n;
                break;
            }
        }
    }
    return false;
}

// Counts how many of the next ticks, up to limit, would only move the flash and second counters,
// so skipIdleTicks can jump over them in one step. Any filter countdown, power-on delay, non-zero
// pending_ or pswdTimer_ entry, running timer, unsettled timer edge, counting state machine or
// stale screen choice gives 0.
std::int64_t Simulator::idleTicksAhead(std::int64_t limit) const {
    if (limit <= 0) {
        return 0;
    }
    if (!active_) {
        return limit; // the tick does nothing outside a run
    }
    // Everything the tick counts down must be at rest.
    const auto atRest = [](const auto& states) {
        for (const FilteredInputState& f : states) {
            if (f.countdown != 0)
                return false;
        }
        return true;
    };
    if (powerOnTicks_ != 0 || !atRest(inputs_) || !atRest(keys_) || !atRest(anCmp_)) {
        return 0;
    }
    for (std::int32_t n : pending_) {
        if (n != 0)
            return 0;
    }
    for (std::int32_t t : pswdTimer_) {
        if (t != 0)
            return 0;
    }
    for (const TimerState& t : timers_) {
        if (t.running || t.q.value != t.q.previous || t.q.rising || t.q.falling)
            return 0;
    }
    for (std::size_t m = 0; m < machines_.size(); ++m) {
        const StateMachineState& s = machines_[m];
        const StateLine& line = project_->StateMachineTable.Lines[m][static_cast<std::size_t>(s.line - 1)];
        if (s.remaining > 0 && !s.inputs[0].value && !s.inputs[1].value && s.inputs[3].value &&
            unitCounts(line.Unit))
            return 0;
    }
    // The screen shown must be the one the next tick would pick.
    if (currentScreen_ != 0) {
        int highest = -1;
        for (int n = kScreens; n >= 1; --n) {
            if (screens_[static_cast<std::size_t>(n)].shown) {
                highest = n;
                break;
            }
        }
        if (highest != currentScreen_)
            return 0;
    }
    // The jump arithmetic in skipIdleTicks needs the prescaler in 1..10 and a positive flash
    // countdown.
    if (secondPrescaler_ < 1 || secondPrescaler_ > 10 || flashCountdown_ < 1) {
        return 0;
    }
    // The first second boundary at which some screen's sub-screen ends is a tick with work.
    std::int64_t ticks = limit;
    std::int64_t fewestSeconds = 0;
    for (const RunTimeScreenState& sc : screens_) {
        if (sc.remainingSeconds > 0 && (fewestSeconds == 0 || sc.remainingSeconds < fewestSeconds))
            fewestSeconds = sc.remainingSeconds;
    }
    if (fewestSeconds > 0) {
        // Example: with a prescaler of 3 and fewest seconds 2, the second boundaries fall after 3
        // and 13 ticks. 3 + 10 - 1 = 12 idle ticks, so the 13th tick, where the sub-screen ends,
        // runs normally.
        ticks = std::min(ticks, secondPrescaler_ + (fewestSeconds - 1) * 10 - 1);
    }
    return std::max<std::int64_t>(ticks, 0);
}

std::int64_t Simulator::skipIdleTicks(std::int64_t limit) {
    const std::int64_t ticks = idleTicksAhead(limit);
    if (ticks <= 0 || !active_) {
        return ticks;
    }
    // The flashing: the countdown reaches 0 after as many ticks as it holds, then the phase turns.
    const ScreenSettingsRecord& settings = project_->ScreenSettings;
    const std::int64_t on = atLeastOne(settings.FlashOnTime);
    const std::int64_t off = atLeastOne(settings.FlashOffTime);
    const auto turn = [&] {
        flashPhase_ = !flashPhase_;
        flashCountdown_ = flashPhase_ ? on : off;
    };
    std::int64_t left = ticks;
    // Example: on 3, off 2, countdown 1 in the on phase, 8 ticks. The first turn leaves 7 in the
    // off phase with countdown 2. 7 % 5 = 2, which turns once more to on with 0 left, and the
    // countdown stays 3. This matches eight tickScreens calls.
    if (left >= flashCountdown_) {
        left -= flashCountdown_;
        turn();
        // After the first turn, whole on-plus-off cycles return to the same phase and countdown,
        // so they can be dropped.
        left %= on + off;
        while (left >= flashCountdown_) {
            left -= flashCountdown_;
            turn();
        }
    }
    flashCountdown_ -= left;
    // The second prescaler, and the seconds of the screens it counts down.
    const std::int64_t prescaler = secondPrescaler_;
    // Example: prescaler 4 and 25 ticks. Boundaries fall at 4, 14 and 24, so 1 + 21 / 10 = 3
    // seconds pass, and the prescaler becomes 10 - 21 % 10 = 9.
    const std::int64_t seconds = ticks >= prescaler ? 1 + (ticks - prescaler) / 10 : 0;
    secondPrescaler_ =
        static_cast<int>(ticks < prescaler ? prescaler - ticks : 10 - (ticks - prescaler) % 10);
    // The bound from idleTicksAhead keeps every screen's count above 0 here, so no sub-screen
    // change is passed over.
    for (RunTimeScreenState& sc : screens_) {
        if (sc.remainingSeconds > 0)
            sc.remainingSeconds -= seconds;
    }
    redrawLcd();
    changes_ |= changed::Lcd;
    return ticks;
}

// Kinds 1..5 are timer values (remaining, tA, tB, elapsed of tA, elapsed of tB). Kinds 6..9 are
// counter values. Kinds 10..12 and 13..15 are the same three values for machines A and B. Then 16
// is PTC, 17 an analog input, 18 a comparator preset, 19 the time and 20 the date. Unknown kinds
// and missing records give an empty string.
std::string Simulator::parameterText(std::int32_t kind, std::int32_t number) {
    const Project& p = *project_;
    const auto timer = [&](auto value) -> std::string {
        const TimerRecord* r = recordAt(p.TimerTable, number);
        const TimerState* t = recordAt(timers_, number);
        return r && t ? LcdTimerText(r->Unit, value(*r, *t)) : std::string();
    };
    const auto machine = [&](int m, auto value) -> std::string {
        const StateMachineState& s = machines_[static_cast<std::size_t>(m)];
        const StateLine& line =
            p.StateMachineTable.Lines[static_cast<std::size_t>(m)][static_cast<std::size_t>(s.line - 1)];
        return LcdTimerText(line.Unit, value(line, s));
    };
    switch (kind) {
    case 1:
        return timer([](const TimerRecord&, const TimerState& t) { return t.remaining; });
    case 2:
        return timer([](const TimerRecord& r, const TimerState&) { return std::int64_t{r.TA}; });
    case 3:
        return timer([](const TimerRecord& r, const TimerState&) { return std::int64_t{r.TB}; });
    case 4:
        return timer([](const TimerRecord& r, const TimerState& t) { return elapsed(r.TA, t.remaining); });
    case 5:
        return timer([](const TimerRecord& r, const TimerState& t) { return elapsed(r.TB, t.remaining); });
    case 6:
        if (const auto* c = recordAt(counters_, number))
            return LcdCounterText(c->value);
        return {};
    case 7:
        if (const auto* r = recordAt(p.CounterTable, number))
            return LcdCounterText(r->Preset);
        return {};
    case 8:
        if (const auto* r = recordAt(p.CounterTable, number)) {
            // Shows preset minus the current value while below the preset: a preset of 10 with a
            // value of 3 gives 7.
            return LcdCounterText(elapsed(r->Preset, counters_[static_cast<std::size_t>(number - 1)].value));
        }
        return {};
    case 9:
        if (const auto* r = recordAt(p.CounterComparatorTable, number))
            return LcdCounterText(r->Preset);
        return {};
    case 10:
    case 13:
        return machine(kind == 10 ? 0 : 1,
                       [](const StateLine&, const StateMachineState& s) { return s.remaining; });
    case 11:
    case 14:
        return machine(kind == 11 ? 0 : 1,
                       [](const StateLine& l, const StateMachineState&) { return std::int64_t{l.TSet}; });
    case 12:
    case 15:
        return machine(kind == 12 ? 0 : 1, [](const StateLine& l, const StateMachineState& s) {
            return elapsed(l.TSet, s.remaining);
        });
    case 16: {
        // PTC numbers other than 1 and 2 show "###". The text is right-aligned to three characters
        // before the degree sign, so 25 gives " 25" followed by the degree sign and "C".
        std::string s = number == 1 || number == 2 ? std::to_string(ptcValue(number)) : std::string("###");
        if (s.size() < 3) {
            s.insert(0, 3 - s.size(), ' ');
        }
        return s + cp1254::kDegreeSign + "C";
    }
    case 17: {
        const auto* r = recordAt(p.AnalogInputTable, number);
        // An analog input without a record is shown in integer format.
        return LcdAnalogText(anInValue(number), r ? r->LcdFormat : 0);
    }
    case 18:
        if (const auto* r = recordAt(p.AnalogComparatorTable, number))
            return LcdAnalogText(r->Preset, r->PresetLcdFormat);
        return {};
    case 19: {
        const LocalTime t = clock_->now();
        return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
    }
    case 20: {
        const LocalTime t = clock_->now();
        return twoDigits(t.day) + "/" + twoDigits(t.month) + "/" + std::to_string(t.year);
    }
    default:
        return {};
    }
}

// Builds the whole view afresh each time and stores it only when it differs from the last one, so
// the Lcd change flag means something really changed.
void Simulator::redrawLcd() {
    const Project& p = *project_;
    LcdView view;
    // The last auxiliary's output drives the backlight modes that follow an auxiliary.
    const bool aux48 = aux_[kAuxiliaries - 1].output.value;
    if (currentScreen_ < 0 || currentScreen_ > kScreens) {
        std::copy(kIoTemplate.begin(), kIoTemplate.end(), view.cells.begin());
        // The I/O states screen shows the raw inputs, not the filtered ones.
        for (std::size_t n = 1; n <= 14; ++n) {
            if (inputs_[n - 1].raw.value)
                view.cells[n] = 'X';
        }
        for (std::size_t n = 1; n <= 10; ++n) {
            if (outputs_[n - 1].output.value)
                view.cells[n + 16] = 'X';
        }
        // The asterisk sits at the end of row 1 while the prescaler is 1..5 and at the end of row
        // 2 while it is 6..10, so it moves once per half second.
        view.cells[secondPrescaler_ < 6 ? 15U : 31U] = '*';
        switch (p.ScreenSettings.IOScreenBacklight) {
        case 1:
            view.backlight = true;
            break;
        case 2:
            view.backlight = aux48;
            break;
        default:
            view.backlight = false;
            break;
        }
    } else {
        const RunTimeScreenState& s = screens_[static_cast<std::size_t>(currentScreen_)];
        const SubScreen& sub =
            p.RunTimeScreenTable[static_cast<std::size_t>(currentScreen_)]
                                [static_cast<std::size_t>(std::clamp(s.subScreen, 1, 4) - 1)];
        placeLcdText(view, 1, 1, sub.Line1.bytes());
        placeLcdText(view, 2, 1, sub.Line2.bytes());
        switch (sub.Backlight) {
        case 1:
            view.backlight = true;
            break;
        case 2:
            view.backlight = flashPhase_;
            break;
        case 3:
            view.backlight = aux48;
            break;
        default:
            view.backlight = false;
            break;
        }
        if (sub.ParamKind != 0) {
            // The parameter is placed after both lines, so it overwrites their cells at its row
            // and column.
            placeLcdText(view, sub.Row, sub.Col, parameterText(sub.ParamKind, sub.ParamNo));
        }
    }
    if (!(view == lcd_)) {
        lcd_ = view;
        changes_ |= changed::Lcd;
    }
}

} // namespace ladder::sim
