#pragma once
// A small ladder program built in memory, and a scripted run of it.

#include "cli/sim_script.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ladder::testing {

// Link codes with a downward arm only and with an upward arm only (besides their horizontal arms).
inline std::int32_t linkDown() {
    for (std::int32_t c = 0; c < 12; ++c) {
        if (LinkConnectsDown(c) && !LinkConnectsUp(c))
            return c;
    }
    return -1;
}
// The horizontal link: arms to the left and to the right only.
inline std::int32_t linkAcross() {
    for (std::int32_t c = 0; c < 12; ++c) {
        if (LinkConnectsLeft(c) && LinkConnectsRight(c) && !LinkConnectsUp(c) && !LinkConnectsDown(c))
            return c;
    }
    return -1;
}
inline std::int32_t linkUp() {
    for (std::int32_t c = 0; c < 12; ++c) {
        if (LinkConnectsUp(c) && !LinkConnectsDown(c))
            return c;
    }
    return -1;
}

class Program {
  public:
    Program() : p_(makeNewProject()) {}

    Project& p() { return *p_; }

    // One rung: contacts in columns 1.. (the rest wired through), then the coil; horizontal links
    // join every cell, so a rung without empty cells passes the syntax check.
    Program& rung(int row, std::vector<ContactCell> contacts, CoilCell coil) {
        for (int col = 1; col <= 5; ++col) {
            contactCell(*p_, col, row) = col <= static_cast<int>(contacts.size())
                                             ? contacts[static_cast<std::size_t>(col - 1)]
                                             : ContactCell{kind::Wire, 0, 0};
            linkCell(*p_, col, row) = linkAcross();
        }
        coilCell(*p_, row) = coil;
        return *this;
    }
    Program& contact(int col, int row, ContactCell c) {
        contactCell(*p_, col, row) = c;
        return *this;
    }
    Program& link(int col, int row, std::int32_t code) {
        linkCell(*p_, col, row) = code;
        return *this;
    }
    TimerRecord& timer(int n) { return p_->TimerTable[static_cast<std::size_t>(n - 1)]; }
    CounterRecord& counter(int n) { return p_->CounterTable[static_cast<std::size_t>(n - 1)]; }

    // Runs a script from the start of a run; the output lines (and the exit code).
    struct Result {
        int exit;
        std::string out;
        std::string err;
    };
    // Programs the syntax check refuses still run: the engine's rules are what these tests look at.
    Program& unchecked() {
        syntaxCheck_ = false;
        return *this;
    }

    Result run(const std::string& script,
               std::optional<sim::LocalTime> now = sim::LocalTime{2026, 1, 2, 3, 4, 5}) {
        std::istringstream in(script);
        std::ostringstream out, err;
        cli::ScriptOptions options;
        options.now = now;
        options.syntaxCheck = syntaxCheck_;
        const int exit = cli::runSimulationScript(*p_, in, out, err, Language::English, options);
        return {exit, out.str(), err.str()};
    }

    // The ticks at which a traced value changes, from a script whose only trace has one name:
    // "0:off 10:on 12:off" (the first entry is the value after the first traced step).
    std::string changes(const std::string& script) {
        const Result r = run(script);
        EXPECT_EQ(r.exit, 0) << r.err << r.out;
        std::istringstream lines(r.out);
        std::string line, last, result;
        while (std::getline(lines, line)) {
            if (line.rfind("t=", 0) != 0)
                continue;
            const auto space = line.find(' ');
            const auto eq = line.find('=', space);
            const std::string t = line.substr(2, space - 2);
            const std::string v = line.substr(eq + 1);
            if (v != last) {
                result += (result.empty() ? "" : " ") + t + ":" + v;
                last = v;
            }
        }
        return result;
    }

  private:
    std::unique_ptr<Project> p_;
    bool syntaxCheck_ = true;
};

inline ContactCell no(std::int32_t k, std::int32_t n) {
    return {k, n, 0};
}
inline ContactCell nc(std::int32_t k, std::int32_t n) {
    return {k, n, 1};
}
inline ContactCell rising(std::int32_t k, std::int32_t n) {
    return {k, n, 2};
}
inline ContactCell falling(std::int32_t k, std::int32_t n) {
    return {k, n, 3};
}
inline CoilCell coil(std::int32_t k, std::int32_t n, std::int32_t type = 0) {
    return {k, n, type};
}

} // namespace ladder::testing
