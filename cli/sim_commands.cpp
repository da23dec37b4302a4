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
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace ladder::cli {
namespace {

using sim::Simulator;

// A ladder kind's name in scripts and the count of its elements, as its contacts name them (the
// coils for coil-only kinds).
constexpr std::string_view nameOf(std::int32_t k) { return elementKind(k).prefix; }
constexpr int countOf(std::int32_t k) {
    return elementKind(k).isContact() ? elementKind(k).contactMax : elementKind(k).coilMax;
}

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
        {nameOf(kind::DIn), "", countOf(kind::DIn),
         [](const Simulator& s, int n) { return onOff(s.inputs()[std::size_t(n - 1)].raw.value); }},
        {nameOf(kind::DInFlt), "", countOf(kind::DInFlt),
         [](const Simulator& s, int n) { return onOff(s.inputs()[std::size_t(n - 1)].filtered.value); }},
        {nameOf(kind::Key), "", countOf(kind::Key),
         [](const Simulator& s, int n) { return onOff(s.keys()[std::size_t(n - 1)].raw.value); }},
        {nameOf(kind::KeyFlt), "", countOf(kind::KeyFlt),
         [](const Simulator& s, int n) { return onOff(s.keys()[std::size_t(n - 1)].filtered.value); }},
        {nameOf(kind::NetIn), "", countOf(kind::NetIn),
         [](const Simulator& s, int n) { return onOff(s.networkInputs()[std::size_t(n - 1)].value); }},
        {nameOf(kind::DQ), "", countOf(kind::DQ),
         [](const Simulator& s, int n) { return onOff(s.outputs()[std::size_t(n - 1)].output.value); }},
        {nameOf(kind::Aux), "", countOf(kind::Aux),
         [](const Simulator& s, int n) { return onOff(s.auxiliaries()[std::size_t(n - 1)].output.value); }},
        {nameOf(kind::Tmr), "", countOf(kind::Tmr),
         [](const Simulator& s, int n) { return onOff(s.timers()[std::size_t(n - 1)].q.value); }},
        {nameOf(kind::Tmr), "remaining", countOf(kind::Tmr),
         [](const Simulator& s, int n) { return std::to_string(s.timers()[std::size_t(n - 1)].remaining); }},
        {nameOf(kind::Cnt), "", countOf(kind::Cnt),
         [](const Simulator& s, int n) { return onOff(s.counters()[std::size_t(n - 1)].q.value); }},
        {nameOf(kind::Cnt), "value", countOf(kind::Cnt),
         [](const Simulator& s, int n) { return std::to_string(s.counters()[std::size_t(n - 1)].value); }},
        {nameOf(kind::CntCmp), "", countOf(kind::CntCmp),
         [](const Simulator& s, int n) { return onOff(s.counterComparators()[std::size_t(n - 1)].value); }},
        {nameOf(kind::FstCnt), "", countOf(kind::FstCnt),
         [](const Simulator& s, int n) { return onOff(s.fastCounterOutputs()[std::size_t(n - 1)].value); }},
        {nameOf(kind::AnCmp), "", countOf(kind::AnCmp),
         [](const Simulator& s, int n) {
             return onOff(s.analogComparators()[std::size_t(n - 1)].filtered.value);
         }},
        {nameOf(kind::SmA), "", countOf(kind::SmA),
         [](const Simulator& s, int n) {
             return onOff(s.stateMachine(0).outputs[std::size_t(n - 1)].value);
         }},
        {nameOf(kind::SmB), "", countOf(kind::SmB),
         [](const Simulator& s, int n) {
             return onOff(s.stateMachine(1).outputs[std::size_t(n - 1)].value);
         }},
        {nameOf(kind::Pswd), "", countOf(kind::Pswd), [](const Simulator& s, int n) { return onOff(s.passwordFlag(n)); }},
        {nameOf(kind::CfgFlg), "", countOf(kind::CfgFlg), [](const Simulator& s, int n) { return onOff(s.configurationFlag(n)); }},
        {nameOf(kind::RTCWA), "", countOf(kind::RTCWA), [](const Simulator& s, int n) { return onOff(s.weeklyAlarm(n)); }},
        {nameOf(kind::RTCYA), "", countOf(kind::RTCYA), [](const Simulator& s, int n) { return onOff(s.yearlyAlarm(n)); }},
        {nameOf(kind::TmrTick), "", countOf(kind::TmrTick),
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
    static constexpr Group kGroups[] = {
        {nameOf(kind::DIn), sim::InputGroup::DiscreteInput, countOf(kind::DIn)},
        {nameOf(kind::Key), sim::InputGroup::Key, countOf(kind::Key)},
        {nameOf(kind::NetIn), sim::InputGroup::NetworkInput, countOf(kind::NetIn)}};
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

// A Value Change Dump of chosen signals, in 100 ms steps of simulated time: on/off names as
// one-bit wires, numbers as 32-bit integers.
class VcdRecorder {
  public:
    // The recording holds at most limit bytes.
    VcdRecorder(std::ostream& out, std::vector<BoundName> signals, std::size_t limit)
        : out_(out), signals_(std::move(signals)), limit_(limit) {
        std::string head = "$version ladder-cli simulate $end\n$timescale 100 ms $end\n$scope module ladder $end\n";
        for (std::size_t i = 0; i < signals_.size(); ++i) {
            ids_.push_back(identifier(i));
            std::string reference = signals_[i].text;
            std::replace(reference.begin(), reference.end(), '.', '_');
            head += "$var " + std::string(isNumber(signals_[i]) ? "integer 32 " : "wire 1 ") + ids_.back() + " " +
                    reference + " $end\n";
        }
        head += "$upscope $end\n$enddefinitions $end\n";
        write(head, 0);
        last_.assign(signals_.size(), std::string());
    }
    void sample(const Simulator& s, std::int64_t tick) {
        std::string changes;
        if (!started_) {
            changes = "#" + std::to_string(tick) + "\n$dumpvars\n";
            for (std::size_t i = 0; i < signals_.size(); ++i) {
                last_[i] = value(s, signals_[i]);
                changes += last_[i] + (isNumber(signals_[i]) ? " " : "") + ids_[i] + "\n";
            }
            changes += "$end\n";
            write(changes, tick);
            started_ = true;
            time_ = tick;
            return;
        }
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < signals_.size(); ++i) {
            std::string v = value(s, signals_[i]);
            if (v == last_[i]) {
                continue;
            }
            if (changes.empty() && tick != time_) {
                changes = "#" + std::to_string(tick) + "\n";
            }
            changes += v + (isNumber(signals_[i]) ? " " : "") + ids_[i] + "\n";
            pending_.push_back(std::move(v));
            changed.push_back(i);
        }
        if (changed.empty()) {
            return;
        }
        write(changes, tick);
        for (std::size_t k = 0; k < changed.size(); ++k) {
            last_[changed[k]] = std::move(pending_[k]);
        }
        pending_.clear();
        time_ = tick;
    }

  private:
    static bool isNumber(const BoundName& b) {
        return !b.readable->suffix.empty() || b.readable->prefix == "PTC" || b.readable->prefix == "AnIn" ||
               b.readable->prefix == "Screen" || b.readable->prefix == "Weekday" || b.readable->prefix == "Passes";
    }
    static std::string value(const Simulator& s, const BoundName& b) {
        const std::string text = b.readable->read(s, b.number);
        if (!isNumber(b)) {
            return text == "on" ? "1" : "0";
        }
        const auto n = static_cast<std::uint32_t>(std::stoll(text));
        std::string bits = "b";
        bool any = false;
        for (int bit = 31; bit >= 0; --bit) {
            const bool one = (n >> bit) & 1U;
            any = any || one;
            if (any || bit == 0)
                bits += one ? '1' : '0';
        }
        return bits;
    }
    // Short identifiers from the printable characters.
    static std::string identifier(std::size_t i) {
        std::string id;
        do {
            id += static_cast<char>('!' + i % 94);
            i /= 94;
        } while (i != 0);
        return id;
    }

    // Writes a step's lines, or nothing when they would take the recording past its limit.
    void write(const std::string& text, std::int64_t tick) {
        if (text.size() > limit_ - std::min(written_, limit_)) {
            pending_.clear();
            const std::string limit = limit_ % (std::size_t{1} << 20) == 0 ? std::to_string(limit_ >> 20) + " MiB"
                                                                            : std::to_string(limit_) + " bytes";
            throw ScriptError{"the recording would grow past " + limit + " at t=" + std::to_string(tick) +
                              "; record fewer signals (--signals) or a shorter run"};
        }
        out_ << text;
        written_ += text.size();
    }

    std::ostream& out_;
    std::vector<BoundName> signals_;
    std::vector<std::string> ids_;
    std::vector<std::string> last_;
    std::vector<std::string> pending_; // a step's new values until its lines are written
    bool started_ = false;
    std::int64_t time_ = 0;
    std::size_t limit_;
    std::size_t written_ = 0;
};

class ScriptRunner {
  public:
    ScriptRunner(const Project& p, std::ostream& out, Language language, const ScriptOptions& options)
        : project_(p), out_(out), language_(language), syntaxCheck_(options.syntaxCheck) {
        if (options.now) {
            clock_ = std::make_unique<ScriptClock>(*options.now);
        }
        sim_ = std::make_unique<Simulator>(p, clock_.get());
        sim_->setObserver(options.coverage);
        if (options.vcd) {
            std::vector<BoundName> signals;
            for (const std::string& name : options.signals) {
                signals.push_back(bindName(name));
                watchesBacklight_ = watchesBacklight_ || flickers(signals.back());
            }
            if (options.signals.empty()) {
                signals = defaultSignals(p);
            }
            vcd_ = std::make_unique<VcdRecorder>(*options.vcd, std::move(signals), options.vcdLimit);
        }
    }
    void setLine(int line) { currentLine_ = line; }
    // Every used output, relay, timer and counter output, input, and the state of each machine used.
    static std::vector<BoundName> defaultSignals(const Project& p) {
        const sim::UsedElements u = sim::UpdateSimulationItems(p);
        std::vector<BoundName> signals;
        const auto add = [&](std::string_view prefix, const auto& used) {
            for (std::size_t i = 0; i < used.size(); ++i) {
                if (used[i])
                    signals.push_back(bindName(std::string(prefix) + std::to_string(i + 1)));
            }
        };
        add(nameOf(kind::DIn), u.inputs);
        add(nameOf(kind::Key), u.keys);
        add(nameOf(kind::NetIn), u.networkInputs);
        add(nameOf(kind::DQ), u.outputs);
        add(nameOf(kind::Aux), u.auxiliaries);
        add(nameOf(kind::Tmr), u.timers);
        add(nameOf(kind::Cnt), u.counters);
        if (u.stateMachineA)
            signals.push_back(bindName("SmA.state"));
        if (u.stateMachineB)
            signals.push_back(bindName("SmB.state"));
        return signals;
    }

    bool start() {
        if (const auto refusal = syntaxCheck_ ? simulationRefusal(project_, language_) : std::nullopt) {
            out_ << *refusal << "\n";
            return false;
        }
        sim_->startRun();
        if (vcd_) {
            vcd_->sample(*sim_, ticks_);
        }
        return true;
    }

    // Executes one line (w its words, line the whole text); returns the exit code when the script
    // must end.
    std::optional<int> execute(const std::vector<std::string>& w, const std::string& line);
    void printUsed(const sim::UsedElements& used);

  private:
    // After every input and every tick: the trace, the recording, then the plant rules.
    void stepped() {
        traced();
        if (vcd_) {
            vcd_->sample(*sim_, ticks_);
        }
        if (!inRules_) {
            runRules();
        }
    }
    void runRules();
    std::int64_t ticksToNextRule() const;
    void addRule(const std::vector<std::string>& w, const std::string& line);
    void runAction(const std::vector<std::string>& action);
    void checkAction(const std::vector<std::string>& action);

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
    static sim::AnalogBar analogBar(const std::string& word) {
        static const std::pair<std::string_view, sim::AnalogBar> kBars[] = {
            {"PTC1", sim::AnalogBar::PTC1},   {"PTC2", sim::AnalogBar::PTC2},
            {"AnIn1", sim::AnalogBar::AnIn1}, {"AnIn2", sim::AnalogBar::AnIn2},
            {"AnIn3", sim::AnalogBar::AnIn3}, {"AnIn4", sim::AnalogBar::AnIn4}};
        const auto* bar =
            std::find_if(std::begin(kBars), std::end(kBars), [&](const auto& b) { return b.first == word; });
        if (bar == std::end(kBars)) {
            throw ScriptError{"unknown track bar " + quote(word)};
        }
        return bar->second;
    }
    std::int32_t currentBar(sim::AnalogBar bar) const {
        const sim::AnalogBars& b = sim_->analogBars();
        switch (bar) {
        case sim::AnalogBar::PTC1:
            return b.ptc[0];
        case sim::AnalogBar::PTC2:
            return b.ptc[1];
        case sim::AnalogBar::AnIn1:
            return b.anIn[0];
        case sim::AnalogBar::AnIn2:
            return b.anIn[1];
        case sim::AnalogBar::AnIn3:
            return b.anIn[2];
        case sim::AnalogBar::AnIn4:
            return b.anIn[3];
        }
        return 0;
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
            if (trace_.empty() && !everyTick && !watchesBacklight_) {
                if (const std::int64_t idle = s.idleTicksAhead(std::min(left, ticksToNextRule())); idle > 1) {
                    if (clock_) {
                        clock_->advance(idle);
                    }
                    s.skipIdleTicks(idle);
                    ticks_ += idle;
                    left -= idle;
                    stepped();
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
            stepped();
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

    // The recording of --vcd, sampled after every step.
    std::unique_ptr<VcdRecorder> vcd_;
    bool watchesBacklight_ = false;

    // Plant rules: how the machine answers the program, evaluated after every step in the order
    // written.
    struct Rule {
        int line;                         // the script line that states it
        std::optional<BoundName> name;    // when NAME VALUE ...; none for every
        std::string value;
        std::int64_t delay = 0;           // after DURATION; the period of every
        std::string text;                 // the line, for the message of a runaway rule
        std::vector<std::string> action;  // set NAME on|off, press NAME, analog BAR [+|-]N
        std::int64_t since = -1;          // the tick the condition came true; -1 while it does not hold
        bool fired = false;               // fired since the condition came true
        std::int64_t due = 0;             // every: the tick of the next firing
    };
    std::vector<Rule> rules_;
    bool inRules_ = false;
    int currentLine_ = 0;
};

namespace {

template <std::size_t N> void usedLine(std::ostream& out, std::string_view kind, const std::array<bool, N>& used) {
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
    usedLine(out_, nameOf(kind::DIn), u.inputs);
    usedLine(out_, nameOf(kind::DQ), u.outputs);
    usedLine(out_, nameOf(kind::Aux), u.auxiliaries);
    usedLine(out_, nameOf(kind::Tmr), u.timers);
    usedLine(out_, nameOf(kind::Cnt), u.counters);
    usedLine(out_, nameOf(kind::CntCmp), u.counterComparators);
    usedLine(out_, nameOf(kind::Key), u.keys);
    usedLine(out_, nameOf(kind::AnCmp), u.analogComparators);
    usedLine(out_, nameOf(kind::Pswd), u.passwordFlags);
    usedLine(out_, nameOf(kind::NetIn), u.networkInputs);
    usedLine(out_, nameOf(kind::RTCWA), u.weeklyAlarms);
    usedLine(out_, nameOf(kind::RTCYA), u.yearlyAlarms);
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

// A rule that fires this often between two ticks never lets the machine settle.
constexpr int kMaxRuleFirings = 100;

void ScriptRunner::checkAction(const std::vector<std::string>& a) {
    if (a.empty()) {
        throw ScriptError{"a rule takes an action after \":\": set NAME on|off, press NAME or analog BAR [+|-]N"};
    }
    if (a[0] == "set") {
        requireWords(a, 3, 3);
        bindInput(a[1]);
        if (a[2] != "on" && a[2] != "off") {
            throw ScriptError{"set takes on or off"};
        }
    } else if (a[0] == "press") {
        requireWords(a, 2, 2);
        bindInput(a[1]);
    } else if (a[0] == "analog") {
        requireWords(a, 3, 3);
        analogBar(a[1]);
        const std::string& v = a[2];
        const bool relative = !v.empty() && (v[0] == '+' || v[0] == '-') && v.size() > 1 && v[1] != '-';
        if (!parseInt(relative && v[0] == '+' ? v.substr(1) : v)) {
            throw ScriptError{"not a number: " + quote(v)};
        }
    } else {
        throw ScriptError{"a rule's action is set, press or analog, not " + quote(a[0])};
    }
}

void ScriptRunner::runAction(const std::vector<std::string>& a) {
    Simulator& s = *sim_;
    if (a[0] == "set") {
        const InputName in = bindInput(a[1]);
        if (inputValue(s, in) != (a[2] == "on")) {
            s.inputMouseDown(in.group, in.number, sim::MouseButton::Left, true);
            s.inputMouseUp(in.group, in.number, true);
        }
    } else if (a[0] == "press") {
        const InputName in = bindInput(a[1]);
        s.inputMouseDown(in.group, in.number, sim::MouseButton::Left, false);
        s.inputMouseUp(in.group, in.number, false);
    } else {
        const sim::AnalogBar bar = analogBar(a[1]);
        const std::string& v = a[2];
        const int n = *parseInt(v[0] == '+' ? v.substr(1) : v);
        const bool relative = v[0] == '+' || v[0] == '-';
        const std::int64_t position = relative ? std::int64_t{currentBar(bar)} + n : n;
        const sim::BarRange range = sim::analogBarRange(bar);
        s.AnalogTrackBarChange(bar, static_cast<std::int32_t>(std::clamp<std::int64_t>(position, range.min, range.max)));
    }
    stepped();
}

void ScriptRunner::addRule(const std::vector<std::string>& w, const std::string& line) {
    const std::string text = line.substr(0, line.find('#'));
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        throw ScriptError{"a rule takes \"when NAME VALUE [after DURATION]: ACTION\" or \"every DURATION: ACTION\""};
    }
    const std::vector<std::string> head = words(text.substr(0, colon));
    Rule r;
    r.line = currentLine_;
    r.text = text;
    r.action = words(text.substr(colon + 1));
    if (w[0] == "every") {
        if (head.size() != 2) {
            throw ScriptError{"every takes DURATION: ACTION"};
        }
        r.delay = ticks(head[1]);
        if (r.delay == 0) {
            throw ScriptError{"every takes a duration of at least one tick"};
        }
        r.due = ticks_ + r.delay;
    } else {
        if (head.size() != 3 && !(head.size() == 5 && head[3] == "after")) {
            throw ScriptError{"when takes NAME VALUE [after DURATION]: ACTION"};
        }
        r.name = bindName(head[1]);
        r.value = head[2];
        r.delay = head.size() == 5 ? ticks(head[4]) : 0;
        watchesBacklight_ = watchesBacklight_ || flickers(*r.name);
    }
    checkAction(r.action);
    rules_.push_back(std::move(r));
    runRules(); // a condition that already holds counts from now
}

std::int64_t ScriptRunner::ticksToNextRule() const {
    std::int64_t next = kMaxTicks;
    for (const Rule& r : rules_) {
        if (!r.name) {
            next = std::min(next, r.due - ticks_);
        } else if (r.since >= 0 && !r.fired) {
            next = std::min(next, r.since + r.delay - ticks_);
        }
    }
    return std::max<std::int64_t>(next, 1);
}

void ScriptRunner::runRules() {
    if (rules_.empty()) {
        return;
    }
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inRules_);
    int firings = 0;
    bool again = true;
    while (again) {
        again = false;
        for (Rule& r : rules_) {
            bool fire = false;
            if (!r.name) {
                if (ticks_ >= r.due) {
                    fire = true;
                    r.due = std::max(r.due + r.delay, ticks_ + 1);
                }
            } else if (r.name->readable->read(*sim_, r.name->number) != r.value) {
                r.since = -1;
                r.fired = false;
            } else {
                if (r.since < 0) {
                    r.since = ticks_;
                }
                if (!r.fired && ticks_ - r.since >= r.delay) {
                    fire = true;
                    r.fired = true;
                }
            }
            if (!fire) {
                continue;
            }
            if (++firings > kMaxRuleFirings) {
                throw ScriptError{"plant rules fired more than " + std::to_string(kMaxRuleFirings) + " times at t=" +
                                  std::to_string(ticks_) + ", the last one on line " + std::to_string(r.line) +
                                  ": " + quote(r.text)};
            }
            runAction(r.action);
            again = true;
            // Every rule sees what the action changed, so that a condition it made false and the
            // next action true again has come true anew.
            for (Rule& other : rules_) {
                if (other.name && other.name->readable->read(*sim_, other.name->number) != other.value) {
                    other.since = -1;
                    other.fired = false;
                }
            }
        }
    }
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
    } else if (cmd == "when" || cmd == "every") {
        addRule(w, line);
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
        stepped();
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
        stepped();
    } else if (cmd == "up") {
        requireWords(w, 2, 2);
        const InputName in = bindInput(w[1]);
        s.inputMouseUp(in.group, in.number, false);
        stepped();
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
        stepped();
    } else if (cmd == "pswd") {
        requireWords(w, 2, 2);
        const int n = number(w[1]);
        if (n < 1 || n > sim::kPasswordFlags) {
            throw ScriptError{"pswd takes 1..4"};
        }
        s.HandleSimPswdMouseDown(n);
        stepped();
    } else if (cmd == "analog") {
        requireWords(w, 3, 3);
        const sim::AnalogBar bar = analogBar(w[1]);
        const int position = number(w[2]);
        const sim::BarRange range = sim::analogBarRange(bar);
        if (position < range.min || position > range.max) {
            throw ScriptError{"position out of range: " + quote(w[2])};
        }
        s.AnalogTrackBarChange(bar, position);
        stepped();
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
        stepped();
    } else if (cmd == "restart") {
        requireWords(w, 1, 1);
        s.stopRun();
        if (!start()) {
            return kExitFailed;
        }
        stepped();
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

std::string coverageJson(const sim::Coverage& cov) {
    using Json = nlohmann::ordered_json;
    const auto kindJson = [](sim::CoverageCount count, Json items) {
        const int percent = sim::coveragePercent(count);
        Json j;
        j["percent"] = percent < 0 ? Json() : Json(percent);
        j["covered"] = count.covered;
        j["total"] = count.total;
        j["items"] = std::move(items);
        return j;
    };
    Json contacts = Json::array(), coils = Json::array(), states = Json::array(), screens = Json::array(),
         alarms = Json::array();
    for (const auto& c : cov.contacts()) {
        contacts.push_back({{"column", c.column}, {"row", c.row}, {"name", c.name}, {"conducted", c.conducted},
                            {"blocked", c.blocked}});
    }
    for (const auto& c : cov.coils()) {
        coils.push_back({{"row", c.row}, {"name", c.name}, {"on", c.on}, {"off", c.off}});
    }
    for (const auto& st : cov.states()) {
        states.push_back({{"machine", st.machine == 0 ? "SmA" : "SmB"}, {"state", st.state}, {"visited", st.visited}});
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
    if (*scriptName == "-" && c.args.positional()[0] == "-") {
        throw UsageError{"standard input holds either FILE or the script, not both"};
    }
    std::error_code ec;
    std::ifstream file;
    if (*scriptName != "-") {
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
    std::istream& script = *scriptName == "-" ? c.in : file;
    const auto vcdName = c.args.value("--vcd");
    const auto coverageName = c.args.value("--coverage");
    if (const auto list = c.args.value("--signals")) {
        if (!vcdName) {
            throw UsageError{"--signals goes with --vcd"};
        }
        std::string name;
        for (std::istringstream in(*list); std::getline(in, name, ',');) {
            options.signals.push_back(name);
        }
        if (options.signals.empty()) {
            throw UsageError{"--signals takes NAME,NAME,..."};
        }
    }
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
    std::ostringstream vcd;
    std::optional<sim::Coverage> coverage;
    if (vcdName) {
        options.vcd = &vcd;
    }
    if (coverageName) {
        coverage.emplace(doc.project());
        options.coverage = &*coverage;
    }
    const int exit = runSimulationScript(doc.project(), script, c.out, c.err, c.dialogs.language(), options);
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
    if (!files.write(c.err)) {
        return kExitFailed;
    }
    if (coverage) {
        c.err << coverage->summary() << "\n";
    }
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
                 hold 128 MiB: a step past that ends the script with exit 2 and
                 "script line K: the recording would grow past 128 MiB at t=T; ..."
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
    std::optional<ScriptRunner> runner;
    try {
        runner.emplace(p, out, language, options);
    } catch (const ScriptError& e) {
        err << "error: --signals: " << e.message << "\n";
        return kExitUsage;
    }
    try {
        if (!runner->start()) {
            return kExitFailed;
        }
    } catch (const ScriptError& e) {
        err << "error: " << e.message << "\n";
        return kExitUsage;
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
            runner->setLine(lineNumber);
            if (const auto exit = runner->execute(w, line)) {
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
             {"--script", "--now", "--vcd", "--signals", "--coverage"},
             {},
             runSimulate}};
}

} // namespace ladder::cli
