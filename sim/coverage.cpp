/*
 * Records what a simulation run exercised in the project's ladder. The constructor scans the
 * diagram once and lists every contact and coil whose number is in range, the clock alarms that
 * contacts read, the run-time screens that coils drive, and the states each used machine can
 * reach. observe, called after each pass, scan or tick, only ever sets flags, so an outcome once
 * seen stays seen. The count functions turn those flags into covered and total pairs, which
 * summary and coverageMarks present.
 */
#include "sim/coverage.h"

#include "model/operands.h"

#include <set>

namespace ladder::sim {
namespace {

// The value of the element a coil drives; false for a number outside its kind.
bool coilElementOn(const Simulator& s, std::int32_t k, std::int32_t n) {
    // Formed before the range check, but read only after the && has checked n.
    const auto i = static_cast<std::size_t>(n - 1);
    switch (k) {
    case kind::DQ:
        return n >= 1 && n <= kOutputs && s.outputs()[i].output.value;
    case kind::Aux:
        return n >= 1 && n <= kAuxiliaries && s.auxiliaries()[i].output.value;
    case kind::Scr:
        return n >= 1 && n <= kScreens && s.screens()[static_cast<std::size_t>(n)].shown;
    case kind::Tmr:
        return n >= 1 && n <= kTimers && s.timers()[i].q.value;
    case kind::Cnt:
        return n >= 1 && n <= kCounters && s.counters()[i].q.value;
    case kind::SmA:
    case kind::SmB:
        // A machine's coils live in its inputs array; the kind picks machine A (0) or B (1).
        return n >= 1 && n <= kMachineCoils && s.stateMachine(k == kind::SmA ? 0 : 1).inputs[i].value;
    case kind::TmrTick:
        return n >= 1 && n <= kTimerTicks && s.timerTicks()[i].value;
    default:
        return false;
    }
}

// The states a machine can be in: its first, the jump target when a Jmp coil is used, and every
// state a condition leads to from those.
std::set<int> reachableStates(const Project& p, int machine, bool jumpUsed) {
    const auto& lines = p.StateMachineTable.Lines[static_cast<std::size_t>(machine)];
    // Depth-first search with an explicit stack; the set both removes duplicates and keeps any
    // state from being expanded twice, so the search ends after at most kMachineLines states.
    std::set<int> seen{1};
    std::vector<int> open{1};
    if (jumpUsed && seen.insert(2).second) {
        open.push_back(2);
    }
    while (!open.empty()) {
        const StateLine& line = lines[static_cast<std::size_t>(open.back() - 1)];
        open.pop_back();
        for (const auto& [source, next] :
             {std::pair{line.C1Source, line.C1Next}, std::pair{line.C2Source, line.C2Next}}) {
            // A condition leads somewhere only with a source in 1..17 and a next state in
            // 1..kMachineLines.
            if (source >= 1 && source <= 17 && next >= 1 && next <= kMachineLines &&
                seen.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    // std::set yields the states in ascending order, which becomes the order of states_.
    return seen;
}

} // namespace

Coverage::Coverage(const Project& p) : project_(&p) {
    std::array<bool, 2> machineUsed{};
    std::array<bool, 2> jumpUsed{};
    std::set<std::string> alarmNames;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            const ContactCell& c = contactCell(p, col, row);
            // Empty, wire and inverter cells read no element, so they have no outcome to cover.
            if (c.Kind == kind::Empty || c.Kind == kind::Wire || c.Kind == kind::Inverter) {
                continue;
            }
            if (c.Number < 1 || c.Number > contactNumberMax(c.Kind)) {
                continue; // reads nothing
            }
            contacts_.push_back({col, row, ContactOperandText(c.Kind, c.Number), false, false});
            if (c.Kind == kind::SmA || c.Kind == kind::SmB) {
                machineUsed[c.Kind == kind::SmA ? 0U : 1U] = true;
            }
            // An alarm read by several contacts is listed once, in the order it is first met,
            // keyed by its name.
            if ((c.Kind == kind::RTCWA || c.Kind == kind::RTCYA) &&
                alarmNames.insert(contacts_.back().name).second) {
                alarms_.push_back({contacts_.back().name, false});
            }
        }
        const CoilCell& coil = coilCell(p, row);
        if (coil.Kind == kind::Empty || coil.Number < 1 || coil.Number > coilNumberMax(coil.Kind)) {
            continue;
        }
        coils_.push_back({row, CoilOperandText(coil.Kind, coil.Number), false, false});
        // coilSources_ grows in step with coils_, so index i of one describes index i of the
        // other.
        coilSources_.push_back({coil.Kind, coil.Number});
        if (coil.Kind == kind::SmA || coil.Kind == kind::SmB) {
            const std::size_t m = coil.Kind == kind::SmA ? 0U : 1U;
            machineUsed[m] = true;
            // A machine counts as used through a contact or any of its coils; only a Jmp coil
            // makes state 2 reachable from the start.
            jumpUsed[m] = jumpUsed[m] || coil.Number == sm_coil::Jump;
        }
        // A screen driven by several coils is listed once.
        if (coil.Kind == kind::Scr) {
            bool listed = false;
            for (const Screen& s : screens_) {
                listed = listed || s.screen == coil.Number;
            }
            if (!listed) {
                screens_.push_back({coil.Number, false});
            }
        }
    }
    for (int m = 0; m < 2; ++m) {
        if (machineUsed[static_cast<std::size_t>(m)]) {
            for (int state : reachableStates(p, m, jumpUsed[static_cast<std::size_t>(m)])) {
                states_.push_back({m, state, false});
            }
        }
    }
}

void Coverage::observe(const Simulator& s) {
    for (Contact& c : contacts_) {
        // Each call sets exactly one of the two flags per contact, so both flags mean it conducted
        // at one observation and blocked at another.
        if (s.contactConducted(c.column, c.row)) {
            c.conducted = true;
        } else {
            c.blocked = true;
        }
    }
    for (std::size_t i = 0; i < coils_.size(); ++i) {
        if (coilElementOn(s, coilSources_[i].kind, coilSources_[i].number)) {
            coils_[i].on = true;
        } else {
            coils_[i].off = true;
        }
    }
    for (State& st : states_) {
        // A state counts only if the machine sits on it at an observation; a state passed through
        // between observations is not seen.
        st.visited = st.visited || s.stateMachine(st.machine).line == st.state;
    }
    for (Screen& sc : screens_) {
        sc.shown = sc.shown || s.CurrentScreen() == sc.screen;
    }
    for (Alarm& a : alarms_) {
        // The alarm number comes from the name's last digit, so RTCYA1 gives 1; a name starting
        // with RTCWA reads the weekly alarm, any other name the yearly one.
        const int n = a.name.back() - '0';
        a.on = a.on || (a.name.rfind("RTCWA", 0) == 0 ? s.weeklyAlarm(n) : s.yearlyAlarm(n));
    }
}

CoverageCount Coverage::contactCount() const {
    CoverageCount c;
    for (const Contact& x : contacts_) {
        // Example: three contacts, one that only conducted and two seen both ways, give 5 of 6.
        c.covered += int{x.conducted} + int{x.blocked};
        c.total += 2;
    }
    return c;
}
CoverageCount Coverage::coilCount() const {
    CoverageCount c;
    for (const Coil& x : coils_) {
        c.covered += int{x.on} + int{x.off};
        c.total += 2;
    }
    return c;
}
CoverageCount Coverage::stateCount() const {
    CoverageCount c;
    for (const State& x : states_) {
        c.covered += int{x.visited};
        c.total += 1;
    }
    return c;
}
CoverageCount Coverage::screenCount() const {
    CoverageCount c;
    for (const Screen& x : screens_) {
        c.covered += int{x.shown};
        c.total += 1;
    }
    return c;
}
CoverageCount Coverage::alarmCount() const {
    CoverageCount c;
    for (const Alarm& x : alarms_) {
        c.covered += int{x.on};
        c.total += 1;
    }
    return c;
}

int coveragePercent(CoverageCount c) {
    // Integer division rounds down, so 2 of 3 gives 66; -1 is what summary shows as "-".
    return c.total == 0 ? -1 : c.covered * 100 / c.total;
}

std::string Coverage::summary() const {
    std::string line = "coverage:";
    const std::pair<const char*, CoverageCount> kinds[] = {{"contacts", contactCount()},
                                                           {"coils", coilCount()},
                                                           {"states", stateCount()},
                                                           {"screens", screenCount()},
                                                           {"alarms", alarmCount()}};
    bool first = true;
    for (const auto& [name, count] : kinds) {
        // The first kind follows the prefix after a space, each later kind after a comma.
        line += first ? " " : ", ";
        first = false;
        line += name;
        const int percent = coveragePercent(count);
        if (percent < 0) {
            line += " -";
        } else {
            line += " " + std::to_string(percent) + "% (" + std::to_string(count.covered) + " of " +
                    std::to_string(count.total) + ")";
        }
    }
    return line;
}

} // namespace ladder::sim

namespace ladder::sim {

// Contacts come first in diagram order, then coils; a contact that only blocked, or was never
// observed, is marked.
std::vector<CoverageMark> coverageMarks(const Coverage& coverage) {
    std::vector<CoverageMark> marks;
    for (const Coverage::Contact& c : coverage.contacts()) {
        if (!c.conducted) {
            marks.push_back({c.column, c.row, CoverageMark::Kind::NeverConducted});
        }
    }
    for (const Coverage::Coil& c : coverage.coils()) {
        if (!(c.on && c.off)) {
            // A coil's mark goes in the column after the last contact column, which is 6 with five
            // columns.
            marks.push_back({kColumns + 1, c.row, CoverageMark::Kind::NeverChanged});
        }
    }
    return marks;
}

} // namespace ladder::sim
