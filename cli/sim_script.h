#pragma once
// The script language of "ladder-cli simulate": a simulation run driven line by line.

#include "model/messages.h"
#include "model/project.h"
#include "sim/image.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace ladder::cli {

// Exit code of a script whose expectation failed.
inline constexpr int kExitExpectFailed = 3;

struct ScriptOptions {
    // Fixes the computer's local time at the start; it then advances 100 ms per tick.
    std::optional<sim::LocalTime> now;
};

// Parses "YYYY-MM-DD HH:MM:SS"; nullopt when malformed.
std::optional<sim::LocalTime> parseLocalTime(const std::string& text);

// What the "Simulation" button checks before a run: false when the program may not run (the one
// message has been shown).
bool simulationMayStart(const Project& p, UserDialogs& ui);

// Starts a run and executes the script; results go to out, messages and script errors to err.
// Exit codes: 0, 1 (the run did not start), 2 (a script error), 3 (an expectation failed).
int runSimulationScript(const Project& p, std::istream& script, std::ostream& out, std::ostream& err,
                        UserDialogs& ui, const ScriptOptions& options);

} // namespace ladder::cli
