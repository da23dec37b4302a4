#pragma once
// The simulation script language: a run driven line by line (inputs, ticks, expectations, plant
// rules). One interpreter serves the command-line tool, which runs a script to its end, and the
// editor's panel, which plays one on a running simulation a few ticks per refresh.

#include "sim/recording.h"
#include "sim/signal_names.h"
#include "sim/simulator.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ladder::sim {

// Exit code of a script whose expectation failed.
inline constexpr int kScriptExpectFailed = 3;
// Exit code of a run that may not start.
inline constexpr int kScriptRunRefused = 1;

// The longest stretch one command may run: ten years of device time (3653 days), in 100 ms ticks.
inline constexpr std::int64_t kMaxScriptTicks = std::int64_t{3653} * 24 * 3600 * 10;
// The longest line of a script.
inline constexpr std::size_t kMaxScriptLine = 4096;

// A tick count ("25") or a duration ("500ms", "90s", "15min", "36h", "7d") in 100 ms ticks; error
// is empty when the word is one, else what is wrong with it.
struct TickCount {
    std::int64_t ticks = 0;
    std::string error;
};
TickCount parseTickCount(std::string_view word);

// A line the script cannot run: the message goes after "script line K: ".
struct ScriptError {
    std::string message;
};

// The words of a script line, its comment ("#" on) left out.
std::vector<std::string> scriptWords(const std::string& line);

// What the runner needs from the one who holds the run.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // (Re)starts the run as the "Simulation" button does; the refusal's line when it may not start.
    virtual std::optional<std::string> startRun(Simulator& s) = 0;
    // n ticks of device time passed, by ticking or by skipping an idle stretch.
    virtual void ticksPassed(std::int64_t n) { (void)n; }
    // After every input and every tick, before the plant rules.
    virtual void stepped(const Simulator& s) { (void)s; }
};

struct ScriptSettings {
    // A failed expect or until ends the script (exit 3); otherwise it is reported and play goes on.
    bool expectationsEnd = true;
    // Sampled at the start and after every step; null for none.
    Recording* recording = nullptr;
};

class ScriptRunner {
  public:
    // The simulator, the host and out must outlive the runner. Results go to out.
    ScriptRunner(Simulator& s, ScriptHost& host, std::ostream& out, ScriptSettings settings);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Starts the run (host's startRun) and takes the recording's first sample; false (the refusal
    // printed to out) when the run may not start.
    bool start();

    // Begins one line (w its words, not empty; line the whole text; number for messages). Commands
    // that take no time run at once; tick and until are left pending for run(). Throws ScriptError.
    void begin(const std::vector<std::string>& w, const std::string& line, int number);
    // Lets up to budget ticks of the pending command pass; returns the ticks that passed. Throws
    // ScriptError (plant rules that never settle).
    std::int64_t run(std::int64_t budget);
    bool pending() const;
    // The exit code when the script must end (a failed expectation that ends it, a refused restart).
    std::optional<int> exitCode() const { return exit_; }
    // Expectations (expect, expect-lcd, until) that failed so far.
    int failures() const { return failures_; }
    // Ticks since the script started.
    std::int64_t ticks() const { return ticks_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::optional<int> exit_;
    int failures_ = 0;
    std::int64_t ticks_ = 0;
};

// "Run until...": "NAME VALUE [within DURATION]" (a signal reaching a value) or "t TIME [within
// DURATION]" (a simulated time, TIME counted from the run's start as a duration). The script line
// that runs it from tick `now`: "until NAME VALUE within DURATION" or "tick TICKS"; within defaults
// to a day ("1d"). Throws ScriptError for a request it cannot read.
inline constexpr std::int64_t kDefaultRunUntilLimit = 864000;
std::vector<std::string> runUntilCommand(const std::string& request, std::int64_t now);

// A script loaded whole for playing: its lines as written (a byte order mark and line ends taken
// off). Reading stops with an error (nothing loaded) past kMaxScriptBytes or at a line longer than
// kMaxScriptLine.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
struct LoadedScript {
    std::vector<std::string> lines;
    std::string error;
};
LoadedScript loadScript(std::istream& in);

// Plays a loaded script on a running simulation, a budget of ticks at a time.
class ScriptPlayer {
  public:
    enum class State { Playing, Finished, Stopped };
    ScriptPlayer(Simulator& s, ScriptHost& host, std::vector<std::string> lines);

    // Runs lines until budget ticks have passed or the script ends; returns the ticks that passed.
    std::int64_t play(std::int64_t budget);
    State state() const { return state_; }
    // The line being executed (1-based), 0 before the first.
    int currentLine() const { return current_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // What the script printed since the last call ("show", "lcd", failed expectations, the error
    // that stopped it as "script line K: ...").
    std::string takeOutput();
    int failures() const { return runner_.failures(); }

  private:
    std::vector<std::string> lines_;
    std::unique_ptr<std::ostringstream> out_;
    ScriptRunner runner_;
    std::size_t next_ = 0;
    int current_ = 0;
    State state_ = State::Playing;
};

} // namespace ladder::sim
