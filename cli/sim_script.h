#pragma once
// The script language of "ladder-cli simulate": a simulation run driven line by line.

#include "model/bitext.h"
#include "model/project.h"
#include "sim/image.h"
#include "sim/script.h"
#include "sim/simulator.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ladder::cli {

// Exit code of a script whose expectation failed.
inline constexpr int kExitExpectFailed = 3;

// The longest stretch one command may run: ten years of device time, in 100 ms ticks.
inline constexpr std::int64_t kMaxTicks = sim::kMaxScriptTicks;

// A tick count or a duration in 100 ms ticks (the script language lives in sim/script.h).
using sim::parseTickCount;
using sim::TickCount;

// The bound of a recording kept whole until the run ends: 5 million changes (about 120 MB).
inline constexpr std::size_t kMaxRecordingChanges = 5'000'000;

struct ScriptOptions {
    // Fixes the computer's local time at the start; it then advances 100 ms per tick.
    std::optional<sim::LocalTime> now;
    // false: the run starts without the syntax check and the warnings, so that the engine's own
    // rules can be exercised on programs the check refuses (damaged or deliberately odd ones).
    bool syntaxCheck = true;
    // Told after every pass and tick of the run (the coverage); null for none.
    sim::PassObserver* coverage = nullptr;
    // Where the Value Change Dump of the run goes, and its signals (script names; empty: the
    // default set); null for none.
    std::ostream* vcd = nullptr;
    std::vector<std::string> vcdSignals;
    // The most changes the recording may hold, all signals together (about 24 bytes each in memory
    // while the run lasts); a step that would go past it ends the script with a script error (exit
    // 2) and nothing is written.
    std::size_t vcdLimit = kMaxRecordingChanges;
};

// Parses "YYYY-MM-DD HH:MM:SS"; nullopt when malformed.
std::optional<sim::LocalTime> parseLocalTime(const std::string& text);

// What the "Simulation" button checks before a run: the syntax check, then the warnings (kept
// silently). When the program may not run, the line the check command prints for the violation.
std::optional<std::string> simulationRefusal(const Project& p, Language language);

// Starts a run and executes the script; results go to out, script errors to err. Exit codes:
// 0, 1 (the run did not start: the check's line on out), 2 (a script error), 3 (an expectation failed).
int runSimulationScript(const Project& p, std::istream& script, std::ostream& out, std::ostream& err,
                        Language language, const ScriptOptions& options);

} // namespace ladder::cli
