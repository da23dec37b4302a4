// The simulate command: a simulation run driven by a script, for tests and for headless use.

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/output_files.h"
#include "cli/sim_script.h"

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "model/document.h"
#include "model/workfile.h"
#include "sim/coverage.h"
#include "sim/panel.h"
#include "sim/recording.h"
#include "sim/script.h"
#include "sim/simulator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace ladder::cli {
namespace {

using sim::Simulator;

// The computer's clock fixed by --now: it advances one tenth of a second per tick.
class ScriptClock final : public sim::LocalClock {
  public:
    // The start is converted with timegm and read back with gmtime_r, both in UTC, so the
    // computer's time zone and daylight saving never shift what the LCD shows. timegm also
    // normalises out-of-range fields, such as a 31st day in a 30-day month.
    explicit ScriptClock(const sim::LocalTime& start) {
        std::tm tm{};
        tm.tm_year = start.year - 1900;
        tm.tm_mon = start.month - 1;
        tm.tm_mday = start.day;
        tm.tm_hour = start.hour;
        tm.tm_min = start.minute;
        tm.tm_sec = start.second;
        base_ = timegm(&tm);
    }
    sim::LocalTime now() override {
        // Only whole seconds count: after 25 ticks, tenths_ is 25 and the time is base_ + 2 s; the
        // third second appears at tick 30.
        const std::time_t t = base_ + static_cast<std::time_t>(tenths_ / 10);
        std::tm tm{};
        gmtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
    void tick() { ++tenths_; }
    // Adds a whole stretch at once, the way ticksPassed reports ticks the simulator skipped; 36000
    // ticks move the clock one hour.
    void advance(std::int64_t ticks) { tenths_ += ticks; }

  private:
    // Seconds since the epoch of the --now time, read as UTC.
    std::time_t base_ = 0;
    // The ticks counted since that start, in tenths of a second.
    std::int64_t tenths_ = 0;
};

using sim::quoteScriptText;

std::string quote(std::string_view text) {
    return quoteScriptText(text);
}

// Reads one line without its end; a line longer than kMaxLine keeps its first kMaxLine + 1
// characters (the rest is read and dropped). False at the end of the script.
constexpr std::size_t kMaxLine = sim::kMaxScriptLine;
// Reads byte by byte from the stream buffer. Keeping one character past kMaxLine lets the caller
// tell a line that is too long from one exactly kMaxLine long. A '\r' is kept here and stripped by
// the caller, so a line of kMaxLine characters followed by CRLF still fits.
bool readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) {
        return false;
    }
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A final line without a newline is still returned as a line; false comes only when
            // nothing at all was read. The eofbit set here lets the caller's bad() check tell a
            // clean end from a read error.
            return any;
        }
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() <= kMaxLine) {
            line += static_cast<char>(c);
        }
    }
}

// The binder's error text becomes a ScriptError, so a bad name is reported through the same catch
// blocks as a bad script line.
sim::SignalName bindSignal(const std::string& text) {
    std::string error;
    if (auto name = sim::SignalName::bind(text, &error)) {
        return *name;
    }
    throw sim::ScriptError{error};
}

// Every used output, relay, timer and counter output, input, and the state of each machine used.
std::vector<sim::SignalName> defaultSignals(const Project& p) {
    // Slot i of each used list maps to the name prefix + (i + 1), so slot 0 of inputs becomes
    // DIn1. The order of the add calls below is the order of the signals in the recording.
    const sim::UsedElements u = sim::UpdateSimulationItems(p);
    std::vector<sim::SignalName> signals;
    const auto add = [&](std::string_view prefix, const auto& used) {
        for (std::size_t i = 0; i < used.size(); ++i) {
            if (used[i])
                signals.push_back(bindSignal(std::string(prefix) + std::to_string(i + 1)));
        }
    };
    add(sim::nameOf(kind::DIn), u.inputs);
    add(sim::nameOf(kind::Key), u.keys);
    add(sim::nameOf(kind::NetIn), u.networkInputs);
    add(sim::nameOf(kind::DQ), u.outputs);
    add(sim::nameOf(kind::Aux), u.auxiliaries);
    add(sim::nameOf(kind::Tmr), u.timers);
    add(sim::nameOf(kind::Cnt), u.counters);
    if (u.stateMachineA)
        signals.push_back(bindSignal("SmA.state"));
    if (u.stateMachineB)
        signals.push_back(bindSignal("SmB.state"));
    return signals;
}

// The run of a script from the command line: the syntax check before the start, the clock of
// --now moving with the ticks.
class CliHost final : public sim::ScriptHost {
  public:
    CliHost(const Project& p, Language language, bool syntaxCheck, ScriptClock* clock)
        : project_(p), language_(language), syntaxCheck_(syntaxCheck), clock_(clock) {}
    // With the syntax check on, a refusal stops the run before startRun is called, and its text
    // goes back to the runner. Without the check, the run always starts.
    std::optional<std::string> startRun(sim::Simulator& s) override {
        if (const auto refusal = syntaxCheck_ ? simulationRefusal(project_, language_) : std::nullopt) {
            return refusal;
        }
        s.startRun();
        return std::nullopt;
    }
    // clock_ is null without --now; then skipped ticks need no bookkeeping here.
    void ticksPassed(std::int64_t n) override {
        if (clock_) {
            clock_->advance(n);
        }
    }

  private:
    // A reference: the project must outlive the host, which holds because both live in
    // runSimulationScript's scope.
    const Project& project_;
    Language language_;
    bool syntaxCheck_;
    // Not owned; runSimulationScript's unique_ptr owns the clock and outlives the host.
    ScriptClock* clock_;
};

std::string coverageJson(const sim::Coverage& cov) {
    using Json = nlohmann::ordered_json;
    const auto kindJson = [](sim::CoverageCount count, Json items) {
        const int percent = sim::coveragePercent(count);
        Json j;
        // A negative percent is written as JSON null instead of a number.
        j["percent"] = percent < 0 ? Json() : Json(percent);
        j["covered"] = count.covered;
        j["total"] = count.total;
        j["items"] = std::move(items);
        return j;
    };
    Json contacts = Json::array(), coils = Json::array(), states = Json::array(), screens = Json::array(),
         alarms = Json::array();
    for (const auto& c : cov.contacts()) {
        contacts.push_back({{"column", c.column},
                            {"row", c.row},
                            {"name", c.name},
                            {"conducted", c.conducted},
                            {"blocked", c.blocked}});
    }
    for (const auto& c : cov.coils()) {
        coils.push_back({{"row", c.row}, {"name", c.name}, {"on", c.on}, {"off", c.off}});
    }
    for (const auto& st : cov.states()) {
        states.push_back(
            {{"machine", st.machine == 0 ? "SmA" : "SmB"}, {"state", st.state}, {"visited", st.visited}});
    }
    for (const auto& sc : cov.screens()) {
        screens.push_back({{"screen", sc.screen}, {"shown", sc.shown}});
    }
    for (const auto& a : cov.alarms()) {
        alarms.push_back({{"name", a.name}, {"on", a.on}});
    }
    Json j;
    j["contacts"] = kindJson(cov.contactCount(), std::move(contacts));
    j["coils"] = kindJson(cov.coilCount(), std::move(coils));
    j["states"] = kindJson(cov.stateCount(), std::move(states));
    j["screens"] = kindJson(cov.screenCount(), std::move(screens));
    j["alarms"] = kindJson(cov.alarmCount(), std::move(alarms));
    // ordered_json keeps the keys in insertion order. The dump uses two-space indentation and ends
    // with a newline.
    return j.dump(2) + "\n";
}

int runSimulate(CommandContext& c) {
    if (c.args.positional().size() != 1) {
        throw UsageError{c.args.positional().empty() ? "missing FILE" : "too many arguments"};
    }
    const auto scriptName = c.args.value("--script");
    if (!scriptName) {
        throw UsageError{"--script SCRIPT is required"};
    }
    ScriptOptions options;
    if (const auto now = c.args.value("--now")) {
        options.now = parseLocalTime(*now);
        if (!options.now) {
            throw UsageError{"--now takes \"YYYY-MM-DD HH:MM:SS\""};
        }
    }
    // One standard input cannot supply both the project and the script, so the pair is refused
    // before anything is read.
    if (*scriptName == "-" && c.args.positional()[0] == "-") {
        throw UsageError{"standard input holds either FILE or the script, not both"};
    }
    std::error_code ec;
    std::ifstream file;
    if (*scriptName != "-") {
        // ec absorbs filesystem errors, so a missing path is not treated as a folder and falls
        // through to the open failure below.
        if (std::filesystem::is_directory(*scriptName, ec)) {
            c.err << "error: cannot read " << quote(*scriptName) << ": it is a folder\n";
            return kExitUsage;
        }
        file.open(*scriptName, std::ios::binary);
        if (!file) {
            c.err << "error: cannot read " << quote(*scriptName) << "\n";
            return kExitUsage;
        }
    }
    // The script is standard input for "-"; otherwise it is the file opened above.
    std::istream& script = *scriptName == "-" ? c.in : file;
    const auto vcdName = c.args.value("--vcd");
    const auto coverageName = c.args.value("--coverage");
    if (const auto list = c.args.value("--signals")) {
        if (!vcdName) {
            throw UsageError{"--signals goes with --vcd"};
        }
        std::string name;
        // Names are split on commas without further checks; a trailing comma adds no name, and the
        // names are bound later, in runSimulationScript.
        for (std::istringstream in(*list); std::getline(in, name, ',');) {
            options.vcdSignals.push_back(name);
        }
        if (options.vcdSignals.empty()) {
            throw UsageError{"--signals takes NAME,NAME,..."};
        }
    }
    // Both output paths are checked before the project loads and before the script runs, so a
    // folder is refused before any simulation time is spent.
    for (const auto& name : {vcdName, coverageName}) {
        if (name && std::filesystem::is_directory(*name, ec)) {
            c.err << "error: cannot write " << quote(*name) << ": it is a folder\n";
            return kExitUsage;
        }
    }
    ProjectDocument doc;
    const LoadOutcome outcome = openProject(c, c.args.positional()[0], doc);
    if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::Converted) {
        return kExitUsage;
    }
    // The VCD text is built in memory and reaches the disk only after the run, together with the
    // coverage.
    std::ostringstream vcd;
    std::optional<sim::Coverage> coverage;
    if (vcdName) {
        options.vcd = &vcd;
    }
    if (coverageName) {
        // The coverage is built from the project before the run so the simulator can report to it.
        // The pointer stays valid because the optional is not reset afterwards.
        coverage.emplace(doc.project());
        options.coverage = &*coverage;
    }
    const int exit = runSimulationScript(doc.project(), script, c.out, c.err, c.dialogs.language(), options);
    // An expectation failure still keeps both files; only these two codes continue.
    if (exit != kExitOk && exit != kExitExpectFailed) {
        return exit; // the run did not start or did not finish: nothing to keep
    }
    // The recording and the coverage are written together, both or neither.
    OutputFiles files;
    if (vcdName) {
        files.add(*vcdName, vcd.str());
    }
    if (coverage) {
        files.add(*coverageName, coverageJson(*coverage));
    }
    // On a write failure neither file is replaced, and the exit is kExitFailed even when the
    // script itself passed.
    if (!files.write(c.err)) {
        return kExitFailed;
    }
    if (coverage) {
        // The summary goes to stderr only after both files were written.
        c.err << coverage->summary() << "\n";
    }
    // Passing the script's own code on keeps exit 3 for a failed expectation after the files are
    // written.
    return exit;
}

constexpr const char* kSimulateHelp =
    R"help(Usage: ladder-cli simulate FILE --script SCRIPT [--now "YYYY-MM-DD HH:MM:SS"]
                         [--vcd OUT.vcd [--signals NAME,...]] [--coverage OUT.json] [--lang en|tr]

Starts a simulation run of FILE as the "Simulation" button does (the syntax check
must pass, else the line "ladder-cli check" prints for the violation and exit 1;
the warnings are computed), then executes SCRIPT ("-": standard input), one
command a line; "#" starts a comment; a byte order mark at the start is skipped;
a line may hold 4096 characters. Time passes only with "tick" and "until" (100 ms
a tick).
  --now TIME     fixes the computer's clock that the LCD time and date show; it
                 then advances 100 ms per tick (default: the real local time)
  --vcd OUT      writes a Value Change Dump (IEEE 1364) of the run, in steps of
                 100 ms, for waveform viewers: on/off names as 1-bit wires,
                 numbers as 32-bit integers ("." in a name becomes "_"); it may
                 hold 5000000 changes: a step past that ends the script with exit 2
                 and "script line K: the recording would grow past 5000000 changes
                 at t=T; ..."
  --signals LIST the names to record, comma-separated (default: every used input,
                 output, relay, timer and counter output, and SmA.state / SmB.state
                 of a machine in use)
  --coverage OUT writes what the run exercised as JSON and prints on stderr
                 "coverage: contacts P% (C of T), coils ..., states ..., screens ...,
                 alarms ..." ("-" for a kind the program lacks): every contact that
                 reads an element (ever conducted, ever blocked), every coil (its
                 element ever ON, ever OFF), every state a machine can reach
                 (visited), every screen a coil drives (shown), every alarm a contact
                 reads (ever ON). Both files are written whole when the script ends
                 with exit 0 or 3, and not at all otherwise.

Commands:
  tick [N|DURATION]     N ticks of 100 ms (default 1), or a duration: 500ms, 90s,
                        15min, 36h, 7d (whole ticks; at most ten years, 3653d)
  until NAME VALUE within DURATION
                        ticks until NAME reads VALUE (none when it already does);
                        when DURATION passes first, ends with exit 3 and
                        "until failed: NAME=ACTUAL after DURATION (wanted VALUE)"
  set NAME on|off       NAME is DIn1..28, Key1..3 or NetIn1..48: when it must
                        change, a press and release with the permanent box checked
  press NAME [right]    a press and release with the box unchecked; "right" (DIn1,
                        DIn2) counts a fast-counter pulse without changing the input
  down NAME [right]     the press alone (the input stays ON across ticks)
  up NAME               the release alone
  click NAME            the lamp of DQ1..20 or Aux1..48 (inverts the output)
  toggle NAME           the same lamp click
  used                  the used elements by kind ("DIn: 1 3"), then "boxes:" and the group boxes
                        a fresh window shows at this run's start
  pswd N                the special password button N (1..4)
  analog NAME P         track bar PTC1, PTC2 (-50..150) or AnIn1..AnIn4 (0..100)
  clock YYYY MM DD HH:MM the clock track bars (a day past the month's end is
                        pulled back)
  restart               ends the run and starts a new one; the bars keep their places
  show NAME...          prints NAME=VALUE pairs on one line
  trace NAME...         from now on, after every tick and every input, prints
                        "t=TICKS NAME=VALUE ..."
  flow R                line R's power flow (columns 0..5) and contact operands
                        (columns 1..5): "power=111000 operand=11000"
  expect NAME VALUE     ends with exit 3 and "expect failed: NAME=ACTUAL (wanted
                        VALUE)" when the value differs
  lcd                   the two LCD rows between "|", then "backlight=on|off"
  expect-lcd ROW |TEXT| ends with exit 3 unless LCD row ROW (1, 2) reads TEXT, all
                        16 characters between the bars, as "lcd" prints them

Plant rules (how the machine answers the program), checked after every input and
every tick in the order written, each firing once each time its condition comes
true (a condition that holds when the rule is stated counts from then):
  when NAME VALUE [after DURATION]: ACTION
                        ACTION once NAME has read VALUE for DURATION (default 0)
  every DURATION: ACTION
                        ACTION every DURATION from the line on
  ACTION is "set NAME on|off", "press NAME" or "analog BAR P" (P absolute, or
  +N / -N from the bar's place, kept within its range). Rules that fire more than
  100 times between two ticks end the run with a script error:
  "plant rules fired more than 100 times at t=T, the last one on line K: RULE".
  Example, a tank that is full 2 s after the pump starts and drains in 3 s:
    when DQ1 on after 2s: set DIn3 on
    when DQ1 off after 3s: set DIn3 off
    every 1s: analog PTC1 +1

Long runs: stretches in which nothing can change (no timer, input filter, state
timer, pulse, power-on delay or password flag running; only the LCD's clock and
flashing moving) pass at once, so "tick 7d" of a program at rest takes a fraction
of a second. A trace, and an until, rule or --signals that reads Backlight, see
every tick.

Names (on/off): DIn n (raw), DInFlt n, Key n, KeyFlt n, NetIn n, DQ n, Aux n,
  Tmr n (output), Cnt n (output), CntCmp n, FstCnt n, AnCmp n, SmAQ n, SmBQ n,
  Pswd n, CfgFlg n, RTCWA n, RTCYA n, TmrTick n (the coil), PowerONRst, Backlight
  (the LCD's)
Names (integers): Tmr n.remaining, Cnt n.value, SmA.state, SmB.state,
  SmA.remaining, SmB.remaining, PTC n, AnIn n, Screen (-1 I/O states screen,
  0 welcome screen, 1..32), Weekday (1 Monday .. 7 Sunday), Passes (of the last scan)

Example:
  set DIn1 on
  tick 10
  expect Tmr1 on
  show Tmr1.remaining DQ1

Exit codes: 0 the script ran; 1 the run did not start; 2 usage error, a file that
did not load, or a script error ("script line K: ..."); 3 an expectation failed.
)help";

} // namespace

std::optional<std::string> simulationRefusal(const Project& p, Language language) {
    const SyntaxCheckResult syntax = CheckSyntax(p);
    if (!syntax.passed) {
        // The same line as the check command prints.
        std::string line = "syntax error";
        // The cell is optional; with one, the line reads, for example, "syntax error at column 2
        // row 5: TEXT".
        if (syntax.cell) {
            line += " at column " + std::to_string(syntax.cell->column) + " row " +
                    std::to_string(syntax.cell->row);
        }
        return line + ": " + syntax.text.in(language);
    }
    // The warnings are refreshed for the warnings window; they never keep a run from starting.
    (void)CheckWarnings(p, language);
    return std::nullopt;
}

int runSimulationScript(const Project& p, std::istream& script, std::ostream& out, std::ostream& err,
                        Language language, const ScriptOptions& options) {
    // Without --now the simulator receives a null clock pointer.
    std::unique_ptr<ScriptClock> clock;
    if (options.now) {
        clock = std::make_unique<ScriptClock>(*options.now);
    }
    sim::Simulator simulator(p, clock.get());
    // Without --coverage a null observer is set.
    simulator.setObserver(options.coverage);
    std::optional<sim::Recording> recording;
    if (options.vcd) {
        recording.emplace();
        recording->keepWhole(options.vcdLimit);
        try {
            // Names are bound in list order, and the first bad name ends with exit 2. This return
            // comes before flush is declared, so nothing is written to options.vcd.
            for (const std::string& name : options.vcdSignals) {
                recording->add(bindSignal(name));
            }
        } catch (const sim::ScriptError& e) {
            err << "error: --signals: " << e.message << "\n";
            return kExitUsage;
        }
        // An explicit --signals list replaces the default signals entirely.
        if (options.vcdSignals.empty()) {
            for (const sim::SignalName& name : defaultSignals(p)) {
                recording->add(name);
            }
        }
    }
    CliHost host(p, language, options.syntaxCheck, clock.get());
    // The runner receives a null recording when no --vcd was given.
    sim::ScriptRunner runner(simulator, host, out, {true, recording ? &*recording : nullptr});
    // The recording goes out however the script ends, as far as it ran.
    struct Flush {
        const std::optional<sim::Recording>& recording;
        std::ostream* vcd;
        ~Flush() {
            if (recording && vcd) {
                *vcd << recording->vcd("ladder-cli simulate");
            }
        }
    } flush{recording, options.vcd};
    try {
        // A refused start, such as a syntax error, gives exit 1; runSimulate then writes no files.
        if (!runner.start()) {
            return kExitFailed;
        }
    } catch (const sim::ScriptError& e) {
        err << "error: " << e.message << "\n";
        return kExitUsage;
    }
    std::string line;
    int lineNumber = 0;
    while (readLine(script, line)) {
        ++lineNumber;
        // The byte order mark is removed only from the first line; it is taken away before the
        // length check, so it does not count against the limit.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3); // a byte order mark some editors write
        }
        // Stripping '\r' lets scripts with CRLF line endings run; this too happens before the
        // length check.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > kMaxLine) {
            err << "script line " << lineNumber << ": longer than " << kMaxLine
                << " characters: " << quote(line) << "\n";
            return kExitUsage;
        }
        // Blank and comment-only lines give no words and are skipped, but they still count toward
        // lineNumber, so error messages name the line as it stands in the file.
        const std::vector<std::string> w = sim::scriptWords(line);
        if (w.empty()) {
            continue;
        }
        try {
            runner.begin(w, line, lineNumber);
            // begin may already set an exit code, and then run is skipped. Otherwise run gets the
            // largest budget, so the command runs to completion.
            if (!runner.exitCode()) {
                runner.run(std::numeric_limits<std::int64_t>::max());
            }
            // Any exit code, whether 0 or not, ends the script at once.
            if (const auto exit = runner.exitCode()) {
                return *exit;
            }
        } catch (const sim::ScriptError& e) {
            err << "script line " << lineNumber << ": " << e.message << "\n";
            return kExitUsage;
        }
    }
    // bad() means a read error rather than the end of the script; lineNumber + 1 names the line
    // that could not be read.
    if (script.bad()) {
        err << "script line " << lineNumber + 1 << ": the script could not be read on\n";
        return kExitUsage;
    }
    // Reaching the end of the script without an exit code means success.
    return kExitOk;
}

// The fourth list holds the options that take a value; this command has no plain flags.
std::vector<Command> simulationCommands() {
    return {{"simulate",
             "run the program in the simulator under a script",
             kSimulateHelp,
             {"--script", "--now", "--vcd", "--signals", "--coverage"},
             {},
             runSimulate}};
}

} // namespace ladder::cli
