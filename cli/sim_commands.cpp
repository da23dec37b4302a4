// The simulate command: a simulation run driven by a script, for tests and for headless use.

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/sim_script.h"

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "model/document.h"
#include "model/workfile.h"
#include "sim/panel.h"
#include "sim/simulator.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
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
        const std::time_t t = base_ + static_cast<std::time_t>(tenths_ / 10);
        std::tm tm{};
        gmtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
    void tick() { ++tenths_; }
    void advance(std::int64_t ticks) { tenths_ += ticks; }

  private:
    std::time_t base_ = 0;
    std::int64_t tenths_ = 0;
};

struct ScriptError {
    std::string message;
};

// A piece of a script line as an error message quotes it: at most the first 80 characters, control
// bytes written as \xNN, so that neither a huge line nor terminal escapes reach the screen.
std::string quote(std::string_view text) {
    constexpr std::size_t kQuoted = 80;
    std::string q;
    for (std::size_t i = 0; i < text.size() && i < kQuoted; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            q += "\\x";
            q += kHex[c >> 4];
            q += kHex[c & 15];
        } else {
            q += static_cast<char>(c);
        }
    }
    if (text.size() > kQuoted) {
        q += "...";
    }
    return q;
}

std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return v;
}

// Reads one line without its end; a line longer than kMaxLine keeps its first kMaxLine + 1
// characters (the rest is read and dropped). False at the end of the script.
constexpr std::size_t kMaxLine = 4096;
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

const char* onOff(bool b) {
    return b ? "on" : "off";
}

// A name of the script: an element kind with its number (DIn3, Tmr2.remaining) or a single value.
struct Name {
    std::string prefix;
    std::string suffix; // after a dot
    int number = 0;     // 0 for names without a number
};

Name splitName(const std::string& text) {
    Name n;
    std::string head = text;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        head = text.substr(0, dot);
        n.suffix = text.substr(dot + 1);
    }
    std::size_t digits = head.size();
    while (digits > 0 && head[digits - 1] >= '0' && head[digits - 1] <= '9') {
        --digits;
    }
    n.prefix = head.substr(0, digits);
    if (digits < head.size()) {
        const auto number = parseInt(std::string_view(head).substr(digits));
        n.number = number.value_or(-1);
    }
    return n;
}

struct Readable {
    std::string_view prefix;
    std::string_view suffix;
    int max; // 0: a single value without a number
    std::function<std::string(const Simulator&, int)> read;
};

const std::vector<Readable>& readables() {
    static const std::vector<Readable> all = {
        {"DIn", "", 28,
         [](const Simulator& s, int n) { return onOff(s.inputs()[std::size_t(n - 1)].raw.value); }},
        {"DInFlt", "", 28,
         [](const Simulator& s, int n) { return onOff(s.inputs()[std::size_t(n - 1)].filtered.value); }},
        {"Key", "", 3,
         [](const Simulator& s, int n) { return onOff(s.keys()[std::size_t(n - 1)].raw.value); }},
        {"KeyFlt", "", 3,
         [](const Simulator& s, int n) { return onOff(s.keys()[std::size_t(n - 1)].filtered.value); }},
        {"NetIn", "", 48,
         [](const Simulator& s, int n) { return onOff(s.networkInputs()[std::size_t(n - 1)].value); }},
        {"DQ", "", 20,
         [](const Simulator& s, int n) { return onOff(s.outputs()[std::size_t(n - 1)].output.value); }},
        {"Aux", "", 48,
         [](const Simulator& s, int n) { return onOff(s.auxiliaries()[std::size_t(n - 1)].output.value); }},
        {"Tmr", "", 32,
         [](const Simulator& s, int n) { return onOff(s.timers()[std::size_t(n - 1)].q.value); }},
        {"Tmr", "remaining", 32,
         [](const Simulator& s, int n) { return std::to_string(s.timers()[std::size_t(n - 1)].remaining); }},
        {"Cnt", "", 32,
         [](const Simulator& s, int n) { return onOff(s.counters()[std::size_t(n - 1)].q.value); }},
        {"Cnt", "value", 32,
         [](const Simulator& s, int n) { return std::to_string(s.counters()[std::size_t(n - 1)].value); }},
        {"CntCmp", "", 32,
         [](const Simulator& s, int n) { return onOff(s.counterComparators()[std::size_t(n - 1)].value); }},
        {"FstCnt", "", 2,
         [](const Simulator& s, int n) { return onOff(s.fastCounterOutputs()[std::size_t(n - 1)].value); }},
        {"AnCmp", "", 16,
         [](const Simulator& s, int n) {
             return onOff(s.analogComparators()[std::size_t(n - 1)].filtered.value);
         }},
        {"SmAQ", "", 16,
         [](const Simulator& s, int n) {
             return onOff(s.stateMachine(0).outputs[std::size_t(n - 1)].value);
         }},
        {"SmBQ", "", 16,
         [](const Simulator& s, int n) {
             return onOff(s.stateMachine(1).outputs[std::size_t(n - 1)].value);
         }},
        {"Pswd", "", 4, [](const Simulator& s, int n) { return onOff(s.passwordFlag(n)); }},
        {"CfgFlg", "", 4, [](const Simulator& s, int n) { return onOff(s.configurationFlag(n)); }},
        {"RTCWA", "", 8, [](const Simulator& s, int n) { return onOff(s.weeklyAlarm(n)); }},
        {"RTCYA", "", 8, [](const Simulator& s, int n) { return onOff(s.yearlyAlarm(n)); }},
        {"TmrTick", "", 2,
         [](const Simulator& s, int n) { return onOff(s.timerTicks()[std::size_t(n - 1)].value); }},
        {"PTC", "", 2, [](const Simulator& s, int n) { return std::to_string(s.ptcValue(n)); }},
        {"AnIn", "", 4, [](const Simulator& s, int n) { return std::to_string(s.anInValue(n)); }},
        {"PowerONRst", "", 0, [](const Simulator& s, int) { return onOff(s.PowerOnFlag().value); }},
        {"SmA", "state", 0, [](const Simulator& s, int) { return std::to_string(s.stateMachine(0).line); }},
        {"SmB", "state", 0, [](const Simulator& s, int) { return std::to_string(s.stateMachine(1).line); }},
        {"SmA", "remaining", 0,
         [](const Simulator& s, int) { return std::to_string(s.stateMachine(0).remaining); }},
        {"SmB", "remaining", 0,
         [](const Simulator& s, int) { return std::to_string(s.stateMachine(1).remaining); }},
        {"Screen", "", 0, [](const Simulator& s, int) { return std::to_string(s.CurrentScreen()); }},
        {"Weekday", "", 0, [](const Simulator& s, int) { return std::to_string(s.weekday()); }},
        {"Passes", "", 0, [](const Simulator& s, int) { return std::to_string(s.passesOfLastScan()); }},
        {"Backlight", "", 0, [](const Simulator& s, int) { return onOff(s.lcd().backlight); }},
    };
    return all;
}

struct BoundName {
    std::string text;
    const Readable* readable;
    int number;
};

BoundName bindName(const std::string& text) {
    const Name n = splitName(text);
    for (const Readable& r : readables()) {
        if (r.prefix != n.prefix || r.suffix != n.suffix) {
            continue;
        }
        if (r.max == 0) {
            if (n.number != 0) {
                break;
            }
            return {text, &r, 0};
        }
        if (n.number < 1 || n.number > r.max) {
            throw ScriptError{"number out of range in " + quote(text)};
        }
        return {text, &r, n.number};
    }
    throw ScriptError{"unknown name " + quote(text)};
}

// An input with a panel button: DIn1..28, Key1..3, NetIn1..48.
struct InputName {
    sim::InputGroup group;
    int number;
};

InputName bindInput(const std::string& text) {
    const Name n = splitName(text);
    struct Group {
        std::string_view prefix;
        sim::InputGroup group;
        int max;
    };
    static constexpr Group kGroups[] = {{"DIn", sim::InputGroup::DiscreteInput, 28},
                                        {"Key", sim::InputGroup::Key, 3},
                                        {"NetIn", sim::InputGroup::NetworkInput, 48}};
    for (const Group& g : kGroups) {
        if (g.prefix == n.prefix && n.suffix.empty()) {
            if (n.number < 1 || n.number > g.max) {
                throw ScriptError{"number out of range in " + quote(text)};
            }
            return {g.group, n.number};
        }
    }
    throw ScriptError{"not an input button: " + quote(text)};
}

bool inputValue(const Simulator& s, const InputName& in) {
    const auto i = static_cast<std::size_t>(in.number - 1);
    switch (in.group) {
    case sim::InputGroup::DiscreteInput:
        return s.inputs()[i].raw.value;
    case sim::InputGroup::Key:
        return s.keys()[i].raw.value;
    case sim::InputGroup::NetworkInput:
        return s.networkInputs()[i].value;
    }
    return false;
}

class ScriptRunner {
  public:
    ScriptRunner(const Project& p, std::ostream& out, Language language, const ScriptOptions& options)
        : project_(p), out_(out), language_(language), syntaxCheck_(options.syntaxCheck) {
        if (options.now) {
            clock_ = std::make_unique<ScriptClock>(*options.now);
        }
        sim_ = std::make_unique<Simulator>(p, clock_.get());
    }

    bool start() {
        if (const auto refusal = syntaxCheck_ ? simulationRefusal(project_, language_) : std::nullopt) {
            out_ << *refusal << "\n";
            return false;
        }
        sim_->startRun();
        return true;
    }

    // Executes one line (w its words, line the whole text); returns the exit code when the script
    // must end.
    std::optional<int> execute(const std::vector<std::string>& w, const std::string& line);
    void printUsed(const sim::UsedElements& used);

  private:
    void traced() {
        if (trace_.empty()) {
            return;
        }
        out_ << "t=" << ticks_;
        for (const BoundName& b : trace_) {
            out_ << " " << b.text << "=" << b.readable->read(*sim_, b.number);
        }
        out_ << "\n";
    }
    void requireWords(const std::vector<std::string>& w, std::size_t min, std::size_t max) {
        if (w.size() < min || w.size() > max) {
            throw ScriptError{"wrong number of words for " + quote(w[0])};
        }
    }
    int number(const std::string& word) {
        const auto v = parseInt(word);
        if (!v) {
            throw ScriptError{"not a number: " + quote(word)};
        }
        return *v;
    }
    static std::int64_t ticks(const std::string& word) {
        TickCount t = parseTickCount(word);
        if (!t.error.empty()) {
            throw ScriptError{std::move(t.error)};
        }
        return t.ticks;
    }
    // Lets n ticks pass; with done, stops as soon as it holds after a tick and says whether it did.
    // Stretches in which nothing can change pass at once, unless something watches every tick.
    bool advance(std::int64_t n, const std::function<bool()>& done, bool everyTick = false) {
        Simulator& s = *sim_;
        std::int64_t left = n;
        while (left > 0) {
            if (trace_.empty() && !everyTick) {
                if (const std::int64_t idle = s.idleTicksAhead(left); idle > 1) {
                    if (clock_) {
                        clock_->advance(idle);
                    }
                    s.skipIdleTicks(idle);
                    ticks_ += idle;
                    left -= idle;
                    if (done && done()) {
                        return true;
                    }
                    continue;
                }
            }
            if (clock_) {
                clock_->tick();
            }
            s.SimulationTick();
            ++ticks_;
            --left;
            traced();
            if (done && done()) {
                return true;
            }
        }
        return false;
    }
    // The LCD's backlight may flash while nothing else moves: watching it needs every tick.
    static bool flickers(const BoundName& b) { return b.readable->prefix == "Backlight"; }

    const Project& project_;
    std::ostream& out_;
    Language language_;
    bool syntaxCheck_;
    std::unique_ptr<ScriptClock> clock_;
    std::unique_ptr<Simulator> sim_;
    std::vector<BoundName> trace_;
    std::int64_t ticks_ = 0;
};

namespace {

template <std::size_t N> void usedLine(std::ostream& out, const char* kind, const std::array<bool, N>& used) {
    out << kind << ":";
    for (std::size_t i = 0; i < N; ++i) {
        if (used[i]) {
            out << " " << i + 1;
        }
    }
    out << "\n";
}

} // namespace

// The used elements as the panel lists them, and the group boxes a fresh window shows at the start
// of this run (every View item checked except the analog inputs', which follows the comparators).
void ScriptRunner::printUsed(const sim::UsedElements& u) {
    usedLine(out_, "DIn", u.inputs);
    usedLine(out_, "DQ", u.outputs);
    usedLine(out_, "Aux", u.auxiliaries);
    usedLine(out_, "Tmr", u.timers);
    usedLine(out_, "Cnt", u.counters);
    usedLine(out_, "CntCmp", u.counterComparators);
    usedLine(out_, "Key", u.keys);
    usedLine(out_, "AnCmp", u.analogComparators);
    usedLine(out_, "Pswd", u.passwordFlags);
    usedLine(out_, "NetIn", u.networkInputs);
    usedLine(out_, "RTCWA", u.weeklyAlarms);
    usedLine(out_, "RTCYA", u.yearlyAlarms);
    const std::pair<const char*, bool> boxes[] = {
        {"DiscreteInputsGroupBox", u.anyInput()},
        {"DiscreteOutputsGroupBox", u.anyOutput()},
        {"AuxiliariesGroupBox", u.anyAuxiliary()},
        {"TimersGroupBox", u.anyTimer()},
        {"CountersGroupBox", u.anyCounter()},
        {"CntCmpGroupBox", u.anyCounterComparator()},
        {"SmAGroupBox", u.stateMachineA},
        {"SmBGroupBox", u.stateMachineB},
        {"KeysGroupBox", u.anyKey()},
        {"AnCmpGroupBox", u.anyAnalogComparator()},
        {"PswdGroupBox", u.anyPasswordFlag()},
        {"RTCWAGroupBox", u.anyAlarm()},
        {"NetInsGroupBox", u.anyNetworkInput()},
        {"AnalogInputsGroupBox", u.analogInputsChecked()},
        {"LCDDisplayGroupBox", true},
    };
    out_ << "boxes:";
    for (const auto& [name, shown] : boxes) {
        if (shown) {
            out_ << " " << name;
        }
    }
    out_ << "\n";
}

std::optional<int> ScriptRunner::execute(const std::vector<std::string>& w, const std::string& line) {
    Simulator& s = *sim_;
    const std::string& cmd = w[0];
    if (cmd == "tick") {
        requireWords(w, 1, 2);
        const std::int64_t n = w.size() == 2 ? ticks(w[1]) : 1;
        advance(n, nullptr);
    } else if (cmd == "until") {
        // until NAME VALUE within DURATION
        requireWords(w, 5, 5);
        if (w[3] != "within") {
            throw ScriptError{"until takes NAME VALUE within DURATION"};
        }
        const BoundName b = bindName(w[1]);
        const std::string& wanted = w[2];
        const std::int64_t limit = ticks(w[4]);
        const auto holds = [&] { return b.readable->read(s, b.number) == wanted; };
        if (!holds() && !advance(limit, holds, flickers(b))) {
            out_ << "until failed: " << b.text << "=" << b.readable->read(s, b.number) << " after "
                 << quote(w[4]) << " (wanted " << quote(wanted) << ")\n";
            return kExitExpectFailed;
        }
    } else if (cmd == "set") {
        requireWords(w, 3, 3);
        const InputName in = bindInput(w[1]);
        if (w[2] != "on" && w[2] != "off") {
            throw ScriptError{"set takes on or off"};
        }
        if (inputValue(s, in) != (w[2] == "on")) {
            s.inputMouseDown(in.group, in.number, sim::MouseButton::Left, true);
            s.inputMouseUp(in.group, in.number, true);
        }
        traced();
    } else if (cmd == "press" || cmd == "down") {
        requireWords(w, 2, 3);
        const InputName in = bindInput(w[1]);
        sim::MouseButton button = sim::MouseButton::Left;
        if (w.size() == 3) {
            if (w[2] != "right" || in.group != sim::InputGroup::DiscreteInput || in.number > 2) {
                throw ScriptError{"only DIn1 and DIn2 take \"right\""};
            }
            button = sim::MouseButton::Right;
        }
        s.inputMouseDown(in.group, in.number, button, false);
        if (cmd == "press") {
            s.inputMouseUp(in.group, in.number, false);
        }
        traced();
    } else if (cmd == "up") {
        requireWords(w, 2, 2);
        const InputName in = bindInput(w[1]);
        s.inputMouseUp(in.group, in.number, false);
        traced();
    } else if (cmd == "click" || cmd == "toggle") {
        requireWords(w, 2, 2);
        const Name n = splitName(w[1]);
        if (n.prefix == "DQ" && n.suffix.empty() && n.number >= 1 && n.number <= sim::kOutputs) {
            s.HandleSimDQClick(n.number);
        } else if (n.prefix == "Aux" && n.suffix.empty() && n.number >= 1 && n.number <= sim::kAuxiliaries) {
            s.HandleSimMClick(n.number);
        } else {
            throw ScriptError{cmd + " takes DQ1..DQ20 or Aux1..Aux48"};
        }
        traced();
    } else if (cmd == "pswd") {
        requireWords(w, 2, 2);
        const int n = number(w[1]);
        if (n < 1 || n > sim::kPasswordFlags) {
            throw ScriptError{"pswd takes 1..4"};
        }
        s.HandleSimPswdMouseDown(n);
        traced();
    } else if (cmd == "analog") {
        requireWords(w, 3, 3);
        static const std::pair<std::string_view, sim::AnalogBar> kBars[] = {
            {"PTC1", sim::AnalogBar::PTC1},   {"PTC2", sim::AnalogBar::PTC2},
            {"AnIn1", sim::AnalogBar::AnIn1}, {"AnIn2", sim::AnalogBar::AnIn2},
            {"AnIn3", sim::AnalogBar::AnIn3}, {"AnIn4", sim::AnalogBar::AnIn4}};
        const auto* bar =
            std::find_if(std::begin(kBars), std::end(kBars), [&](const auto& b) { return b.first == w[1]; });
        if (bar == std::end(kBars)) {
            throw ScriptError{"unknown track bar " + quote(w[1])};
        }
        const int position = number(w[2]);
        const sim::BarRange range = sim::analogBarRange(bar->second);
        if (position < range.min || position > range.max) {
            throw ScriptError{"position out of range: " + quote(w[2])};
        }
        s.AnalogTrackBarChange(bar->second, position);
        traced();
    } else if (cmd == "clock") {
        requireWords(w, 5, 5);
        sim::RtcBars bars;
        bars.year = number(w[1]);
        bars.month = number(w[2]);
        bars.day = number(w[3]);
        const auto colon = w[4].find(':');
        if (colon == std::string::npos) {
            throw ScriptError{"time must be HH:MM"};
        }
        const int hour = number(w[4].substr(0, colon));
        const int minute = number(w[4].substr(colon + 1));
        if (bars.year < 2009 || bars.year > 2099 || bars.month < 1 || bars.month > 12 || bars.day < 1 ||
            bars.day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
            throw ScriptError{"clock out of range"};
        }
        bars.minute = hour * 60 + minute;
        s.RTCTrackBarChange(bars);
        traced();
    } else if (cmd == "restart") {
        requireWords(w, 1, 1);
        s.stopRun();
        if (!start()) {
            return kExitFailed;
        }
        traced();
    } else if (cmd == "show") {
        requireWords(w, 2, 1000);
        for (std::size_t i = 1; i < w.size(); ++i) {
            const BoundName b = bindName(w[i]);
            out_ << (i > 1 ? " " : "") << b.text << "=" << b.readable->read(s, b.number);
        }
        out_ << "\n";
    } else if (cmd == "trace") {
        requireWords(w, 2, 1000);
        for (std::size_t i = 1; i < w.size(); ++i) {
            trace_.push_back(bindName(w[i]));
        }
    } else if (cmd == "flow") {
        requireWords(w, 2, 2);
        const int row = number(w[1]);
        if (row < 1 || row > sim::kRows) {
            throw ScriptError{"line out of range: " + quote(w[1])};
        }
        out_ << "power=";
        for (int k = 0; k <= sim::kColumns; ++k) {
            out_ << (s.PowerFlow(k, row) ? '1' : '0');
        }
        out_ << " operand=";
        for (int k = 1; k <= sim::kColumns; ++k) {
            out_ << (s.OperandState(k, row) ? '1' : '0');
        }
        out_ << "\n";
    } else if (cmd == "expect") {
        requireWords(w, 3, 3);
        const BoundName b = bindName(w[1]);
        const std::string actual = b.readable->read(s, b.number);
        if (actual != w[2]) {
            out_ << "expect failed: " << b.text << "=" << actual << " (wanted " << quote(w[2]) << ")\n";
            return kExitExpectFailed;
        }
    } else if (cmd == "expect-lcd") {
        // The row is compared whole, blanks included, so it is written between bars as "lcd" prints
        // it; a "#" between the bars is text, not a comment.
        if (w.size() < 3) {
            throw ScriptError{"expect-lcd takes a row and |TEXT|"};
        }
        const int row = number(w[1]);
        const auto open = line.find('|');
        const auto close = line.rfind('|');
        if (row < 1 || row > 2 || open == std::string::npos || close == open) {
            throw ScriptError{"expect-lcd takes a row (1 or 2) and |TEXT|"};
        }
        const std::string wanted = line.substr(open + 1, close - open - 1);
        const std::string actual = s.lcd().rowText(row);
        if (actual != wanted) {
            out_ << "expect failed: lcd row " << row << "=|" << actual << "| (wanted |" << quote(wanted) << "|)\n";
            return kExitExpectFailed;
        }
    } else if (cmd == "used") {
        requireWords(w, 1, 1);
        printUsed(sim::UpdateSimulationItems(s.project()));
    } else if (cmd == "lcd") {
        requireWords(w, 1, 1);
        out_ << "|" << s.lcd().rowText(1) << "|\n|" << s.lcd().rowText(2) << "|\n";
        out_ << "backlight=" << onOff(s.lcd().backlight) << "\n";
    } else {
        throw ScriptError{"unknown command " + quote(cmd)};
    }
    return std::nullopt;
}

std::vector<std::string> words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> w;
    std::string word;
    while (in >> word) {
        w.push_back(word);
    }
    return w;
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
    std::error_code ec;
    if (std::filesystem::is_directory(*scriptName, ec)) {
        c.err << "error: cannot read " << quote(*scriptName) << ": it is a folder\n";
        return kExitUsage;
    }
    std::ifstream script(*scriptName, std::ios::binary);
    if (!script) {
        c.err << "error: cannot read " << quote(*scriptName) << "\n";
        return kExitUsage;
    }
    ProjectDocument doc;
    const LoadOutcome outcome = OpenLadderFile(doc, c.args.positional()[0], c.dialogs);
    if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::Converted) {
        return kExitUsage;
    }
    return runSimulationScript(doc.project(), script, c.out, c.err, c.dialogs.language(), options);
}

constexpr const char* kSimulateHelp =
    R"help(Usage: ladder-cli simulate FILE --script SCRIPT [--now "YYYY-MM-DD HH:MM:SS"] [--lang en|tr]

Starts a simulation run of FILE as the "Simulation" button does (the syntax check
must pass, else the line "ladder-cli check" prints for the violation and exit 1;
the warnings are computed), then executes SCRIPT, one command a line;
"#" starts a comment; a byte order mark at the start is skipped; a line may hold
4096 characters. Time passes only with "tick" and "until" (100 ms a tick).
  --now TIME     fixes the computer's clock that the LCD time and date show; it
                 then advances 100 ms per tick (default: the real local time)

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

std::optional<sim::LocalTime> parseLocalTime(const std::string& text) {
    sim::LocalTime t;
    char dash1 = 0, dash2 = 0, colon1 = 0, colon2 = 0;
    std::istringstream in(text);
    if (!(in >> t.year >> dash1 >> t.month >> dash2 >> t.day >> t.hour >> colon1 >> t.minute >> colon2 >>
          t.second) ||
        dash1 != '-' || dash2 != '-' || colon1 != ':' || colon2 != ':') {
        return std::nullopt;
    }
    in >> std::ws;
    if (!in.eof() || t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
        t.second > 59) {
        return std::nullopt;
    }
    return t;
}

TickCount parseTickCount(std::string_view word) {
    const std::string shown = quote(word);
    if (!word.empty() && word[0] == '-') {
        return {0, "a tick count cannot be negative"};
    }
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') {
        ++digits;
    }
    if (digits == 0) {
        return {0, "not a number: " + shown};
    }
    struct Unit {
        std::string_view name;
        std::int64_t tenthsPerUnit; // 0: milliseconds, a tenth is 100 of them
    };
    static constexpr Unit kUnits[] = {{"", 1}, {"ms", 0}, {"s", 10}, {"min", 600}, {"h", 36000}, {"d", 864000}};
    const std::string_view unitName = word.substr(digits);
    const Unit* unit = nullptr;
    for (const Unit& u : kUnits) {
        if (u.name == unitName) {
            unit = &u;
        }
    }
    if (!unit) {
        return {0, "not a number or a duration (ms, s, min, h, d): " + shown};
    }
    const std::string tooLarge = "too large: " + shown + " (at most ten years, " + std::to_string(kMaxTicks) + " ticks)";
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + digits, value);
    if (ec == std::errc::result_out_of_range) {
        return {0, tooLarge};
    }
    if (ec != std::errc() || end != word.data() + digits) {
        return {0, "not a number: " + shown};
    }
    std::int64_t ticks = 0;
    if (unit->tenthsPerUnit == 0) {
        if (value % 100 != 0) {
            return {0, "not a whole number of 100 ms ticks: " + shown};
        }
        ticks = value / 100;
    } else if (value > kMaxTicks / unit->tenthsPerUnit) {
        return {0, tooLarge};
    } else {
        ticks = value * unit->tenthsPerUnit;
    }
    if (ticks > kMaxTicks) {
        return {0, tooLarge};
    }
    return {ticks, {}};
}

std::optional<std::string> simulationRefusal(const Project& p, Language language) {
    const SyntaxCheckResult syntax = CheckSyntax(p);
    if (!syntax.passed) {
        // The same line as the check command prints.
        std::string line = "syntax error";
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
    ScriptRunner runner(p, out, language, options);
    if (!runner.start()) {
        return kExitFailed;
    }
    std::string line;
    int lineNumber = 0;
    while (readLine(script, line)) {
        ++lineNumber;
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3); // a byte order mark some editors write
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > kMaxLine) {
            err << "script line " << lineNumber << ": longer than " << kMaxLine << " characters: " << quote(line)
                << "\n";
            return kExitUsage;
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        try {
            if (const auto exit = runner.execute(w, line)) {
                return *exit;
            }
        } catch (const ScriptError& e) {
            err << "script line " << lineNumber << ": " << e.message << "\n";
            return kExitUsage;
        }
    }
    if (script.bad()) {
        err << "script line " << lineNumber + 1 << ": the script could not be read on\n";
        return kExitUsage;
    }
    return kExitOk;
}

std::vector<Command> simulationCommands() {
    return {{"simulate",
             "run the program in the simulator under a script",
             kSimulateHelp,
             {"--script", "--now"},
             {},
             runSimulate}};
}

} // namespace ladder::cli
