/*
 * Works out which numbered elements a project's program uses, and builds the caption texts the
 * simulation panel shows for the running timers, counters, fast counters, state machines, analog
 * bars, clock and LCD title. UpdateSimulationItems walks the contact grid, the coil column, the
 * timer table and the state-machine lines, setting one flag per used element in UsedElements; the
 * any* queries then only read those flags. Each caption function combines a project record with
 * the Simulator's current state. The timer, counter and fast-counter captions come back
 * default-constructed when recordAt finds no record for the asked number.
 */
#include "sim/panel.h"

#include "model/cell_texts.h"
#include "model/operands.h"
#include "sim/alarms.h"
#include "sim/simulator.h"

#include <algorithm>

namespace ladder::sim {
namespace {

// Flags 1-based element n. Numbers outside 1..N are ignored, so 0 or an out-of-range number from
// the project cannot write past the array: with N = 16, n = 16 sets used[15] and n = 17 does
// nothing.
template <std::size_t N> void mark(std::array<bool, N>& used, std::int64_t n) {
    if (n >= 1 && n <= static_cast<std::int64_t>(N)) {
        used[static_cast<std::size_t>(n - 1)] = true;
    }
}

template <std::size_t N> bool any(const std::array<bool, N>& a) {
    return std::any_of(a.begin(), a.end(), [](bool b) { return b; });
}

// Pads the magnitude with zeros and then puts the minus sign in front, so the sign does not count
// toward the width: (-3, 5) gives "-00003" and (123456, 5) gives "123456" unchanged.
std::string zeroPadded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Marks element n in the list a contact or coil of its kind belongs to (a state machine as a whole).
void markUsed(UsedElements& u, UsedList list, std::int64_t n) {
    // elementKind gives separate lists for the contact and the coil side of a kind. None marks
    // nothing, and the state-machine cases ignore n.
    switch (list) {
    case UsedList::None:
        break;
    case UsedList::Inputs:
        mark(u.inputs, n);
        break;
    case UsedList::Outputs:
        mark(u.outputs, n);
        break;
    case UsedList::Auxiliaries:
        mark(u.auxiliaries, n);
        break;
    case UsedList::Timers:
        mark(u.timers, n);
        break;
    case UsedList::Counters:
        mark(u.counters, n);
        break;
    case UsedList::CounterComparators:
        mark(u.counterComparators, n);
        break;
    case UsedList::Keys:
        mark(u.keys, n);
        break;
    case UsedList::AnalogComparators:
        mark(u.analogComparators, n);
        break;
    case UsedList::PasswordFlags:
        mark(u.passwordFlags, n);
        break;
    case UsedList::NetworkInputs:
        mark(u.networkInputs, n);
        break;
    case UsedList::WeeklyAlarms:
        mark(u.weeklyAlarms, n);
        break;
    case UsedList::YearlyAlarms:
        mark(u.yearlyAlarms, n);
        break;
    case UsedList::StateMachineA:
        u.stateMachineA = true;
        break;
    case UsedList::StateMachineB:
        u.stateMachineB = true;
        break;
    }
}

// Units 5 and 6 tie a timer or a state line to a fast counter input; see the unit - 4 below.
bool isFastCounterUnit(std::int32_t unit) {
    return unit == 5 || unit == 6;
}

} // namespace

bool UsedElements::anyInput() const {
    return any(inputs);
}
bool UsedElements::anyOutput() const {
    return any(outputs);
}
bool UsedElements::anyAuxiliary() const {
    return any(auxiliaries);
}
bool UsedElements::anyTimer() const {
    return any(timers);
}
bool UsedElements::anyCounter() const {
    return any(counters);
}
bool UsedElements::anyCounterComparator() const {
    return any(counterComparators);
}
bool UsedElements::anyKey() const {
    return any(keys);
}
bool UsedElements::anyAnalogComparator() const {
    return any(analogComparators);
}
bool UsedElements::anyPasswordFlag() const {
    return any(passwordFlags);
}
bool UsedElements::anyNetworkInput() const {
    return any(networkInputs);
}
// Weekly and yearly alarms share the one clock box, so either kind enables it.
bool UsedElements::anyAlarm() const {
    return any(weeklyAlarms) || any(yearlyAlarms);
}

// Walks every contact cell, coil, timer and state line once; flags only accumulate, so an element
// that appears several times is simply marked again.
UsedElements UpdateSimulationItems(const Project& p) {
    UsedElements u;
    for (const auto& column : p.LadderContactGrid) {
        for (const ContactCell& c : column) {
            markUsed(u, elementKind(c.Kind).contactUsed, c.Number);
        }
    }
    for (const CoilCell& c : p.LadderCoilColumn) {
        markUsed(u, elementKind(c.Kind).coilUsed, c.Number);
    }
    for (const TimerRecord& t : p.TimerTable) {
        // Unit 5 marks input 1 and unit 6 marks input 2, so the input is listed even when no
        // contact names it.
        if (isFastCounterUnit(t.Unit)) {
            mark(u.inputs, t.Unit - 4);
        }
    }
    for (const auto& machine : p.StateMachineTable.Lines) {
        for (const StateLine& l : machine) {
            if (isFastCounterUnit(l.Unit)) {
                mark(u.inputs, l.Unit - 4);
            }
        }
    }
    return u;
}

LampColour filteredInputLamp(const FilteredInputState& s) {
    // Gold takes precedence while the filter still holds back a raw change; otherwise the filtered
    // value alone picks the colour.
    if (s.raw.value != s.filtered.value) {
        return LampColour::Gold;
    }
    return s.filtered.value ? LampColour::LawnGreen : LampColour::Black;
}

LampColour analogComparatorLamp(const FilteredInputState& s) {
    if (s.raw.value != s.filtered.value) {
        return LampColour::Gold;
    }
    // Differs from filteredInputLamp only in showing red for on.
    return s.filtered.value ? LampColour::Red : LampColour::Black;
}

TimerCaptions timerCaptions(const Simulator& s, int timer) {
    TimerCaptions c;
    const TimerRecord* r = recordAt(s.project().TimerTable, timer);
    if (!r) {
        return c;
    }
    // Indexes the state with timer - 1. This relies on recordAt having found a record for the same
    // number.
    const TimerState& t = s.timers()[static_cast<std::size_t>(timer - 1)];
    const std::string letter =
        r->Mode >= 0 && r->Mode <= 11 ? std::string(1, static_cast<char>('A' + r->Mode)) : "?";
    c.type = std::to_string(timer) + ":" + letter;
    c.presetA = TimerValueText(*r, r->TA, false);
    c.presetB = "  " + TimerValueText(*r, r->TB, true);
    c.running = TimerValueText(r->Unit, t.remaining);
    // Blue while stopped, yellow while running but paused, red while running.
    c.colour = !t.running ? ValueColour::Blue : t.pause ? ValueColour::Yellow : ValueColour::Red;
    return c;
}

CounterCaptions counterCaptions(const Simulator& s, int counter) {
    CounterCaptions c;
    const CounterRecord* r = recordAt(s.project().CounterTable, counter);
    if (!r) {
        return c;
    }
    const CounterState& state = s.counters()[static_cast<std::size_t>(counter - 1)];
    c.id = std::to_string(counter);
    // Both the preset and the value are padded to five digits, so a preset of 10 becomes "00010".
    c.preset = zeroPadded(r->Preset, 5);
    c.direction = counterDirectionName(r->Direction);
    c.value = zeroPadded(state.value, 5);
    c.colour = state.counted ? ValueColour::Red : ValueColour::Blue;
    return c;
}

FastCounterCaptions fastCounterCaptions(const Simulator& s, int n) {
    const FastCounterRecord* r = recordAt(s.project().FastCounterTable, n);
    if (!r) {
        return {};
    }
    // Both numbers are padded to three digits, so 3 becomes "003".
    return {zeroPadded(r->Preset, 3), zeroPadded(s.FastCounterPrescaler(n), 3)};
}

StateMachineCaptions stateMachineCaptions(const Simulator& s, int machine) {
    // Any machine number other than 0 selects the second table.
    const auto m = machine == 0 ? 0U : 1U;
    const StateMachineState& state = s.stateMachine(machine);
    // state.line is 1-based.
    const StateLine& line = s.project().StateMachineTable.Lines[m][static_cast<std::size_t>(state.line - 1)];
    // The fourth input of the machine decides the Enabled/Disabled word in the title.
    const bool enabled = state.inputs[3].value;
    const std::string number = std::to_string(state.line);
    StateMachineCaptions c;
    c.title = BiText{"  State No: " + number + " / " + (enabled ? "Enabled  " : "Disabled  "),
                     "  Durum No: " + number + " / " + (enabled ? "Etkin  " : "Etkin Değil  ")};
    c.tSet = "t.Set: " + TimerValueText(line.Unit, line.TSet);
    c.timer = "Timer: " + TimerValueText(line.Unit, state.remaining);
    return c;
}

std::string analogBarCaption(const Simulator& s, int bar) {
    // Bars 0 and 1 are the PTC temperatures. Bars 2..5 read anIn[bar - 2] and anInValue(bar - 1),
    // and any other number gives an empty caption.
    if (bar == 0 || bar == 1) {
        return std::to_string(s.analogBars().ptc[static_cast<std::size_t>(bar)]) + "°C";
    }
    if (bar < 2 || bar > 5) {
        return {};
    }
    // The position is in tenths of a volt. It is zero-padded to two digits and then a point goes
    // before the last digit: 5 gives "0.5", 10 gives "1.0" and 123 gives "12.3".
    const std::int32_t position = s.analogBars().anIn[static_cast<std::size_t>(bar - 2)];
    std::string volts = std::to_string(position);
    if (position < 10) {
        volts.insert(0, "0");
    }
    volts.insert(volts.size() - 1, ".");
    return volts + "V -> " + std::to_string(s.anInValue(bar - 1));
}

RtcCaptions rtcCaptions(const Simulator& s) {
    const RtcBars& b = s.rtcBars();
    RtcCaptions c;
    c.year = std::to_string(b.year);
    c.month = monthName(b.month);
    c.day = std::to_string(b.day);
    // b.minute counts the minutes of the day, so 1439 gives "23:59".
    c.time = zeroPadded(b.minute / 60, 2) + ":" + zeroPadded(b.minute % 60, 2);
    c.weekday = weekdayName(s.weekday());
    return c;
}

// A negative number is the I/O states screen, 0 is the welcome screen, and anything above is a
// numbered run-time screen.
BiText lcdTitle(int currentScreen) {
    if (currentScreen < 0) {
        return {"I/O States Screen", "G/Ç Durum Ekranı"};
    }
    if (currentScreen == 0) {
        return {"Welcome Screen", "Açılış Ekranı"};
    }
    const std::string n = std::to_string(currentScreen);
    return {"Active Screen No: " + n, "Aktif Ekran No: " + n};
}

} // namespace ladder::sim
