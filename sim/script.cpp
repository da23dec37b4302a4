/*
 * Runs line-based test scripts against the ladder simulator: each line is split into words and
 * handed to ScriptRunner::begin, which either acts at once (inputs, checks, output) or leaves a
 * pending tick or until command that run() then advances within a tick budget. Impl holds the
 * shared state behind the runner: the trace list, the plant rules, the pending command, and the
 * owner's tick, failure and exit counters. After every input and tick, stepped() prints the trace,
 * samples any recording, notifies the host and evaluates the plant rules. loadScript reads and
 * bounds the script text, and ScriptPlayer drives a runner line by line into a string buffer.
 */
#include "sim/script.h"

#include "model/operands.h"
#include "sim/panel.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace ladder::sim {

namespace {

// Accepts only a whole, non-empty decimal text: trailing characters such as "12x" fail the end
// check. A leading '+' is not accepted by from_chars, so callers strip it themselves.
std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return v;
}

const char* onOff(bool b) {
    return b ? "on" : "off";
}

std::string quote(std::string_view text) {
    return quoteScriptText(text);
}

// Returns the bound signal or turns the binder's error text into a ScriptError, so every script
// command reports bad names the same way.
SignalName bindName(const std::string& text) {
    std::string error;
    if (auto name = SignalName::bind(text, &error)) {
        return *name;
    }
    throw ScriptError{error};
}

// An input with a panel button: DIn1..28, Key1..3, NetIn1..48.
struct InputName {
    InputGroup group;
    int number;
};

// Splits the name into a prefix and trailing digits and matches the prefix exactly, so "DIn7"
// gives the discrete-input group with number 7. A bare prefix such as "DIn" yields number 0 and
// fails the range check just like "DIn99" would.
InputName bindInput(const std::string& text) {
    struct Group {
        std::string_view prefix;
        InputGroup group;
        int max;
    };
    static constexpr Group kGroups[] = {
        {nameOf(kind::DIn), InputGroup::DiscreteInput, countOf(kind::DIn)},
        {nameOf(kind::Key), InputGroup::Key, countOf(kind::Key)},
        {nameOf(kind::NetIn), InputGroup::NetworkInput, countOf(kind::NetIn)}};
    // Counts back over trailing digits, so digits ends as the length of the prefix.
    std::size_t digits = text.size();
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') {
        --digits;
    }
    const std::string_view prefix = std::string_view(text).substr(0, digits);
    for (const Group& g : kGroups) {
        if (g.prefix == prefix) {
            const auto n = digits < text.size() ? parseInt(std::string_view(text).substr(digits))
                                                : std::optional<int>(0);
            const int number = n.value_or(-1);
            if (number < 1 || number > g.max) {
                throw ScriptError{"number out of range in " + quote(text)};
            }
            return {g.group, number};
        }
    }
    throw ScriptError{"not an input button: " + quote(text)};
}

// Numbers are one-based, so DIn1 reads index 0; callers pass only names that bindInput has
// range-checked.
bool inputValue(const Simulator& s, const InputName& in) {
    const auto i = static_cast<std::size_t>(in.number - 1);
    switch (in.group) {
    case InputGroup::DiscreteInput:
        return s.inputs()[i].raw.value;
    case InputGroup::Key:
        return s.keys()[i].raw.value;
    case InputGroup::NetworkInput:
        return s.networkInputs()[i].value;
    }
    return false;
}

// Prints the one-based numbers of the used elements of one kind, e.g. "DQ: 1 4" when only indexes
// 0 and 3 are set.
template <std::size_t N> void usedLine(std::ostream& out, const char* kind, const std::array<bool, N>& used) {
    out << kind << ":";
    for (std::size_t i = 0; i < N; ++i) {
        if (used[i]) {
            out << " " << i + 1;
        }
    }
    out << "\n";
}

// A rule that fires this often between two ticks never lets the machine settle.
constexpr int kMaxRuleFirings = 100;

} // namespace

// Drops everything from the first '#' and splits the rest on whitespace, so a comment-only or
// blank line gives no words.
std::vector<std::string> scriptWords(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> w;
    std::string word;
    while (in >> word) {
        w.push_back(word);
    }
    return w;
}

// Converts a count with an optional unit into 100 ms ticks: "15" is 15 ticks, "2s" is 20, "2min"
// is 1200 and "1500ms" is 15. Errors are returned in the result, not thrown.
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
    // The empty unit matches a bare number; names are distinct, so at most one entry matches the
    // suffix.
    static constexpr Unit kUnits[] = {{"", 1},      {"ms", 0},    {"s", 10},
                                      {"min", 600}, {"h", 36000}, {"d", 864000}};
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
    const std::string tooLarge =
        "too large: " + shown + " (at most ten years, " + std::to_string(kMaxScriptTicks) + " ticks)";
    std::int64_t value = 0;
    // Only the digit run is parsed, since the suffix has already been matched as the unit.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + digits, value);
    if (ec == std::errc::result_out_of_range) {
        return {0, tooLarge};
    }
    if (ec != std::errc() || end != word.data() + digits) {
        return {0, "not a number: " + shown};
    }
    std::int64_t ticks = 0;
    // Milliseconds must land on a tick boundary: "250ms" is refused, "300ms" becomes 3 ticks.
    if (unit->tenthsPerUnit == 0) {
        if (value % 100 != 0) {
            return {0, "not a whole number of 100 ms ticks: " + shown};
        }
        ticks = value / 100;
    } else if (value > kMaxScriptTicks / unit->tenthsPerUnit) {
        return {0, tooLarge};
    } else {
        ticks = value * unit->tenthsPerUnit;
    }
    if (ticks > kMaxScriptTicks) {
        return {0, tooLarge};
    }
    return {ticks, {}};
}

struct ScriptRunner::Impl {
    // A recorded signal that flickers needs every tick simulated, so it turns off idle skipping
    // for the whole run.
    Impl(ScriptRunner& o, Simulator& s, ScriptHost& h, std::ostream& o2, ScriptSettings st)
        : owner(o), sim(s), host(h), out(o2), settings(st) {
        if (settings.recording) {
            for (const auto& sig : settings.recording->tracks()) {
                watchesBacklight = watchesBacklight || sig.name.flickers();
            }
        }
    }

    ScriptRunner& owner;
    Simulator& sim;
    ScriptHost& host;
    std::ostream& out;
    ScriptSettings settings;
    std::vector<SignalName> trace;
    bool watchesBacklight = false;
    // The script line being executed, copied into each rule so a runaway rule can name its line.
    int currentLine = 0;

    // A tick or until command still running.
    struct Pending {
        bool active = false;
        bool until = false;
        std::int64_t left = 0;
        std::optional<SignalName> name;
        std::string wanted;
        std::string limitText;
    } pending;

    // Plant rules: how the machine answers the program, evaluated after every step in the order
    // written.
    struct Rule {
        int line;                       // the script line that states it
        std::optional<SignalName> name; // when NAME VALUE ...; none for every
        std::string value;
        std::int64_t delay = 0;          // after DURATION; the period of every
        std::string text;                // the line, for the message of a runaway rule
        std::vector<std::string> action; // set NAME on|off, press NAME, analog BAR [+|-]N
        std::int64_t since = -1;         // the tick the condition came true; -1 while it does not hold
        bool fired = false;              // fired since the condition came true
        std::int64_t due = 0;            // every: the tick of the next firing
    };
    std::vector<Rule> rules;
    bool inRules = false;

    // The tick counter lives on the owning ScriptRunner so that it stays readable from outside
    // Impl.
    std::int64_t& ticks() { return owner.ticks_; }

    // On refusal the host's message is printed and nothing is recorded; on success the starting
    // state is sampled at the current tick.
    bool start() {
        if (const auto refusal = host.startRun(sim)) {
            out << *refusal << "\n";
            return false;
        }
        record();
        return true;
    }

    void record() {
        if (!settings.recording) {
            return;
        }
        try {
            settings.recording->sample(sim, ticks());
        } catch (const Recording::Full& full) {
            throw ScriptError{"the recording would grow past " + std::to_string(full.maxChanges) +
                              " changes at t=" + std::to_string(full.tick) +
                              "; record fewer signals (--signals) or a shorter run"};
        }
    }

    // After every input and every tick: the trace, the recording, the host, then the plant rules.
    void stepped() {
        traced();
        record();
        host.stepped(sim);
        // runAction calls stepped() itself, so while the rules run this guard keeps the actions
        // from re-entering runRules.
        if (!inRules) {
            runRules();
        }
    }
    void traced() {
        if (trace.empty()) {
            return;
        }
        out << "t=" << ticks();
        for (const SignalName& b : trace) {
            out << " " << b.text() << "=" << b.read(sim);
        }
        out << "\n";
    }
    // Every failure counts; only with expectationsEnd set does it also decide the exit code.
    void failed(const std::string& line) {
        out << line << "\n";
        ++owner.failures_;
        if (settings.expectationsEnd) {
            owner.exit_ = kScriptExpectFailed;
        }
    }
    // w is never empty here: the runner skips empty lines and checkAction rejects an empty action
    // first.
    static void requireWords(const std::vector<std::string>& w, std::size_t min, std::size_t max) {
        if (w.size() < min || w.size() > max) {
            throw ScriptError{"wrong number of words for " + quote(w[0])};
        }
    }
    static int number(const std::string& word) {
        const auto v = parseInt(word);
        if (!v) {
            throw ScriptError{"not a number: " + quote(word)};
        }
        return *v;
    }
    static AnalogBar analogBar(const std::string& word) {
        static const std::pair<std::string_view, AnalogBar> kBars[] = {
            {"PTC1", AnalogBar::PTC1},   {"PTC2", AnalogBar::PTC2},   {"AnIn1", AnalogBar::AnIn1},
            {"AnIn2", AnalogBar::AnIn2}, {"AnIn3", AnalogBar::AnIn3}, {"AnIn4", AnalogBar::AnIn4}};
        const auto* bar =
            std::find_if(std::begin(kBars), std::end(kBars), [&](const auto& b) { return b.first == word; });
        if (bar == std::end(kBars)) {
            throw ScriptError{"unknown track bar " + quote(word)};
        }
        return bar->second;
    }
    std::int32_t currentBar(AnalogBar bar) const {
        const AnalogBars& b = sim.analogBars();
        switch (bar) {
        case AnalogBar::PTC1:
            return b.ptc[0];
        case AnalogBar::PTC2:
            return b.ptc[1];
        case AnalogBar::AnIn1:
            return b.anIn[0];
        case AnalogBar::AnIn2:
            return b.anIn[1];
        case AnalogBar::AnIn3:
            return b.anIn[2];
        case AnalogBar::AnIn4:
            return b.anIn[3];
        }
        return 0;
    }
    static std::int64_t ticksOf(const std::string& word) {
        TickCount t = parseTickCount(word);
        if (!t.error.empty()) {
            throw ScriptError{std::move(t.error)};
        }
        return t.ticks;
    }

    // Lets n ticks pass; with done, stops as soon as it holds after a tick and says whether it did.
    // Stretches in which nothing can change pass at once, unless something watches every tick.
    bool advance(std::int64_t n, const std::function<bool()>& done, bool everyTick = false) {
        // With no trace, no per-tick watcher and no flickering signal watched, a stretch the
        // simulator reports as idle is jumped over in one step, capped so that it ends no later
        // than the next rule can fire. A single idle tick is simulated normally.
        std::int64_t left = n;
        while (left > 0) {
            if (trace.empty() && !everyTick && !watchesBacklight) {
                if (const std::int64_t idle = sim.idleTicksAhead(std::min(left, ticksToNextRule()));
                    idle > 1) {
                    host.ticksPassed(idle);
                    sim.skipIdleTicks(idle);
                    ticks() += idle;
                    left -= idle;
                    // The skipped stretch is reported once, at its end, so trace and recording see
                    // a single step for it.
                    stepped();
                    if (done && done()) {
                        return true;
                    }
                    continue;
                }
            }
            host.ticksPassed(1);
            sim.SimulationTick();
            ++ticks();
            --left;
            stepped();
            if (done && done()) {
                return true;
            }
        }
        return false;
    }

    void printUsed(const UsedElements& u);
    void runRules();
    std::int64_t ticksToNextRule() const;
    void addRule(const std::vector<std::string>& w, const std::string& line);
    void runAction(const std::vector<std::string>& action);
    void checkAction(const std::vector<std::string>& action);
    void begin(const std::vector<std::string>& w, const std::string& line);
    std::int64_t run(std::int64_t budget);
};

// The used elements as the panel lists them, and the group boxes a fresh window shows at the start
// of this run (every View item checked except the analog inputs', which follows the comparators).
void ScriptRunner::Impl::printUsed(const UsedElements& u) {
    // Each line lists the one-based numbers of one element kind that the project uses.
    usedLine(out, "DIn", u.inputs);
    usedLine(out, "DQ", u.outputs);
    usedLine(out, "Aux", u.auxiliaries);
    usedLine(out, "Tmr", u.timers);
    usedLine(out, "Cnt", u.counters);
    usedLine(out, "CntCmp", u.counterComparators);
    usedLine(out, "Key", u.keys);
    usedLine(out, "AnCmp", u.analogComparators);
    usedLine(out, "Pswd", u.passwordFlags);
    usedLine(out, "NetIn", u.networkInputs);
    usedLine(out, "RTCWA", u.weeklyAlarms);
    usedLine(out, "RTCYA", u.yearlyAlarms);
    // The group boxes in panel order; the LCD box is always listed.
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
    out << "boxes:";
    for (const auto& [name, shown] : boxes) {
        if (shown) {
            out << " " << name;
        }
    }
    out << "\n";
}

// Validates a rule's action when the rule is added, so a bad action is reported on its own line
// and not when it first fires. The checks repeat what runAction relies on.
void ScriptRunner::Impl::checkAction(const std::vector<std::string>& a) {
    if (a.empty()) {
        throw ScriptError{
            "a rule takes an action after \":\": set NAME on|off, press NAME or analog BAR [+|-]N"};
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
        // A sign makes the value relative unless it stands alone or is doubled: "+5" and "-5" are
        // relative, "--5" is not and then fails parsing.
        const bool relative = !v.empty() && (v[0] == '+' || v[0] == '-') && v.size() > 1 && v[1] != '-';
        // The '+' is stripped because from_chars rejects it, while a leading '-' is parsed as a
        // negative number.
        if (!parseInt(relative && v[0] == '+' ? v.substr(1) : v)) {
            throw ScriptError{"not a number: " + quote(v)};
        }
    } else {
        throw ScriptError{"a rule's action is set, press or analog, not " + quote(a[0])};
    }
}

void ScriptRunner::Impl::runAction(const std::vector<std::string>& a) {
    if (a[0] == "set") {
        const InputName in = bindInput(a[1]);
        // set only clicks when the input differs from the wanted state, so "set DIn1 on" on an
        // input that is already on changes nothing.
        if (inputValue(sim, in) != (a[2] == "on")) {
            sim.inputMouseDown(in.group, in.number, MouseButton::Left, true);
            sim.inputMouseUp(in.group, in.number, true);
        }
    } else if (a[0] == "press") {
        const InputName in = bindInput(a[1]);
        sim.inputMouseDown(in.group, in.number, MouseButton::Left, false);
        sim.inputMouseUp(in.group, in.number, false);
    } else {
        const AnalogBar bar = analogBar(a[1]);
        const std::string& v = a[2];
        // checkAction has already proved that this parses. A relative "-20" parses as -20 and is
        // added to the bar position.
        const int n = *parseInt(v[0] == '+' ? v.substr(1) : v);
        const bool relative = v[0] == '+' || v[0] == '-';
        // Relative moves are clamped, not refused: with a bar at 950 and a range ending at 1000,
        // "+100" sets 1000. The 64-bit sum keeps the addition from overflowing.
        const std::int64_t position = relative ? std::int64_t{currentBar(bar)} + n : n;
        const BarRange range = analogBarRange(bar);
        sim.AnalogTrackBarChange(
            bar, static_cast<std::int32_t>(std::clamp<std::int64_t>(position, range.min, range.max)));
    }
    // The action counts as an input step, so trace, recording and host see its effect immediately.
    stepped();
}

// Parses "when NAME VALUE [after DURATION]: ACTION" or "every DURATION: ACTION" from the raw line,
// splitting at the first colon after comments are removed. head still begins with the keyword, so
// "every 5s" is two words.
void ScriptRunner::Impl::addRule(const std::vector<std::string>& w, const std::string& line) {
    const std::string text = line.substr(0, line.find('#'));
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        throw ScriptError{
            "a rule takes \"when NAME VALUE [after DURATION]: ACTION\" or \"every DURATION: ACTION\""};
    }
    const std::vector<std::string> head = scriptWords(text.substr(0, colon));
    Rule r;
    r.line = currentLine;
    r.text = text;
    r.action = scriptWords(text.substr(colon + 1));
    if (w[0] == "every") {
        if (head.size() != 2) {
            throw ScriptError{"every takes DURATION: ACTION"};
        }
        r.delay = ticksOf(head[1]);
        if (r.delay == 0) {
            throw ScriptError{"every takes a duration of at least one tick"};
        }
        // The first firing of an every rule is one period after the tick on which it is added.
        r.due = ticks() + r.delay;
    } else {
        if (head.size() != 3 && !(head.size() == 5 && head[3] == "after")) {
            throw ScriptError{"when takes NAME VALUE [after DURATION]: ACTION"};
        }
        r.name = bindName(head[1]);
        r.value = head[2];
        r.delay = head.size() == 5 ? ticksOf(head[4]) : 0;
        // A rule on a flickering signal must see every tick, just like a recorded one.
        watchesBacklight = watchesBacklight || r.name->flickers();
    }
    checkAction(r.action);
    rules.push_back(std::move(r));
    runRules(); // a condition that already holds counts from now
}

// Returns how many ticks may pass before any rule could fire, at least 1. Example: a when rule
// that holds since tick 10 with a delay of 30, at tick 25, gives 15; rules whose condition is
// false do not limit the skip.
std::int64_t ScriptRunner::Impl::ticksToNextRule() const {
    std::int64_t next = kMaxScriptTicks;
    for (const Rule& r : rules) {
        if (!r.name) {
            next = std::min(next, r.due - owner.ticks_);
        } else if (r.since >= 0 && !r.fired) {
            next = std::min(next, r.since + r.delay - owner.ticks_);
        }
    }
    return std::max<std::int64_t>(next, 1);
}

void ScriptRunner::Impl::runRules() {
    if (rules.empty()) {
        return;
    }
    // Sets inRules for the whole evaluation and clears it on every exit, including the runaway
    // throw.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inRules);
    int firings = 0;
    bool again = true;
    // Passes repeat until one pass fires nothing, so an action that makes another rule's condition
    // true is answered at the same tick.
    while (again) {
        again = false;
        for (Rule& r : rules) {
            bool fire = false;
            if (!r.name) {
                if (ticks() >= r.due) {
                    fire = true;
                    // Holds the schedule, but never lets due fall to the current tick or earlier:
                    // with due 10, a period of 5 and the clock at 23, the rule fires once and is
                    // next due at 24.
                    r.due = std::max(r.due + r.delay, ticks() + 1);
                }
            } else if (r.name->read(sim) != r.value) {
                r.since = -1;
                r.fired = false;
            } else {
                if (r.since < 0) {
                    r.since = ticks();
                }
                // A when rule fires once per stretch in which its condition holds, after it has
                // held for delay ticks; it can fire again only after the condition turns false.
                if (!r.fired && ticks() - r.since >= r.delay) {
                    fire = true;
                    r.fired = true;
                }
            }
            if (!fire) {
                continue;
            }
            // The cap counts all firings in one call, so two rules that keep switching each other
            // stop the script with the last rule's line.
            if (++firings > kMaxRuleFirings) {
                throw ScriptError{"plant rules fired more than " + std::to_string(kMaxRuleFirings) +
                                  " times at t=" + std::to_string(ticks()) + ", the last one on line " +
                                  std::to_string(r.line) + ": " + quote(r.text)};
            }
            runAction(r.action);
            again = true;
            // Every rule sees what the action changed, so that a condition it made false and the
            // next action true again has come true anew.
            for (Rule& other : rules) {
                if (other.name && other.name->read(sim) != other.value) {
                    other.since = -1;
                    other.fired = false;
                }
            }
        }
    }
}

// Starts one script command. Input commands act at once and call stepped(); tick and until only
// set up pending, which run() advances; rule commands add a plant rule. Any malformed command
// throws ScriptError.
void ScriptRunner::Impl::begin(const std::vector<std::string>& w, const std::string& line) {
    Simulator& s = sim;
    const std::string& cmd = w[0];
    if (cmd == "tick") {
        requireWords(w, 1, 2);
        // Resetting first clears fields left over from an earlier until.
        pending = {};
        pending.active = true;
        pending.left = w.size() == 2 ? ticksOf(w[1]) : 1;
    } else if (cmd == "until") {
        // until NAME VALUE within DURATION
        requireWords(w, 5, 5);
        if (w[3] != "within") {
            throw ScriptError{"until takes NAME VALUE within DURATION"};
        }
        SignalName b = bindName(w[1]);
        const std::int64_t limit = ticksOf(w[4]);
        // An until whose condition already holds finishes without passing any ticks.
        if (b.read(s) == w[2]) {
            return;
        }
        pending = {};
        pending.active = true;
        pending.until = true;
        pending.left = limit;
        pending.name = std::move(b);
        pending.wanted = w[2];
        // The duration text is kept as written for the failure message.
        pending.limitText = w[4];
    } else if (cmd == "when" || cmd == "every") {
        addRule(w, line);
    } else if (cmd == "set") {
        requireWords(w, 3, 3);
        const InputName in = bindInput(w[1]);
        if (w[2] != "on" && w[2] != "off") {
            throw ScriptError{"set takes on or off"};
        }
        if (inputValue(s, in) != (w[2] == "on")) {
            s.inputMouseDown(in.group, in.number, MouseButton::Left, true);
            s.inputMouseUp(in.group, in.number, true);
        }
        stepped();
    } else if (cmd == "press" || cmd == "down") {
        requireWords(w, 2, 3);
        const InputName in = bindInput(w[1]);
        MouseButton button = MouseButton::Left;
        if (w.size() == 3) {
            // The right button is accepted only on DIn1 and DIn2.
            if (w[2] != "right" || in.group != InputGroup::DiscreteInput || in.number > 2) {
                throw ScriptError{"only DIn1 and DIn2 take \"right\""};
            }
            button = MouseButton::Right;
        }
        s.inputMouseDown(in.group, in.number, button, false);
        // down presses without releasing; a later up releases, so the two can span ticks.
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
        const auto name = SignalName::bind(w[1]);
        const std::string& t = w[1];
        // A name that binds and starts with DQ or Aux but contains no '.' is the element itself;
        // the digits after the prefix give its number, e.g. "DQ5" clicks output 5.
        const bool dq = name && t.rfind("DQ", 0) == 0 && t.find('.') == std::string::npos;
        const bool aux = name && t.rfind("Aux", 0) == 0 && t.find('.') == std::string::npos;
        if (dq) {
            s.HandleSimDQClick(number(t.substr(2)));
        } else if (aux) {
            s.HandleSimMClick(number(t.substr(3)));
        } else {
            throw ScriptError{cmd + " takes DQ1..DQ20 or Aux1..Aux48"};
        }
        stepped();
    } else if (cmd == "pswd") {
        requireWords(w, 2, 2);
        const int n = number(w[1]);
        if (n < 1 || n > kPasswordFlags) {
            throw ScriptError{"pswd takes 1..4"};
        }
        s.HandleSimPswdMouseDown(n);
        stepped();
    } else if (cmd == "analog") {
        requireWords(w, 3, 3);
        const AnalogBar bar = analogBar(w[1]);
        const int position = number(w[2]);
        const BarRange range = analogBarRange(bar);
        // Unlike a rule's relative analog action, which clamps, an absolute position outside the
        // bar's range is refused.
        if (position < range.min || position > range.max) {
            throw ScriptError{"position out of range: " + quote(w[2])};
        }
        s.AnalogTrackBarChange(bar, position);
        stepped();
    } else if (cmd == "clock") {
        requireWords(w, 5, 5);
        RtcBars bars;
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
        // The clock bar holds minutes since midnight: 07:30 becomes 450.
        bars.minute = hour * 60 + minute;
        s.RTCTrackBarChange(bars);
        stepped();
    } else if (cmd == "restart") {
        requireWords(w, 1, 1);
        // Stops the current run before starting again; if the host refuses, the exit code is set
        // and no step is reported.
        s.stopRun();
        if (!start()) {
            owner.exit_ = kScriptRunRefused;
            return;
        }
        stepped();
    } else if (cmd == "show") {
        // 1000 serves as the upper word limit, so any practical number of names is accepted.
        requireWords(w, 2, 1000);
        for (std::size_t i = 1; i < w.size(); ++i) {
            const SignalName b = bindName(w[i]);
            out << (i > 1 ? " " : "") << b.text() << "=" << b.read(s);
        }
        out << "\n";
    } else if (cmd == "trace") {
        requireWords(w, 2, 1000);
        for (std::size_t i = 1; i < w.size(); ++i) {
            // Names are appended, so several trace commands add up; from then on every step prints
            // them and idle skipping is off.
            trace.push_back(bindName(w[i]));
        }
    } else if (cmd == "flow") {
        requireWords(w, 2, 2);
        const int row = number(w[1]);
        if (row < 1 || row > kRows) {
            throw ScriptError{"line out of range: " + quote(w[1])};
        }
        out << "power=";
        // Power flow is printed for columns 0 through kColumns, one more character than the
        // operand states, which start at column 1.
        for (int k = 0; k <= kColumns; ++k) {
            out << (s.PowerFlow(k, row) ? '1' : '0');
        }
        out << " operand=";
        for (int k = 1; k <= kColumns; ++k) {
            out << (s.OperandState(k, row) ? '1' : '0');
        }
        out << "\n";
    } else if (cmd == "expect") {
        requireWords(w, 3, 3);
        const SignalName b = bindName(w[1]);
        const std::string actual = b.read(s);
        if (actual != w[2]) {
            failed("expect failed: " + b.text() + "=" + actual + " (wanted " + quote(w[2]) + ")");
        }
    } else if (cmd == "expect-lcd") {
        // The row is compared whole, blanks included, so it is written between bars as "lcd" prints
        // it; a "#" between the bars is text, not a comment.
        if (w.size() < 3) {
            throw ScriptError{"expect-lcd takes a row and |TEXT|"};
        }
        // The expected text is taken from the raw line between the first and the last '|', so
        // blanks are kept: for "expect-lcd 1 |AB  |" wanted is "AB  ".
        const int row = number(w[1]);
        const auto open = line.find('|');
        const auto close = line.rfind('|');
        if (row < 1 || row > 2 || open == std::string::npos || close == open) {
            throw ScriptError{"expect-lcd takes a row (1 or 2) and |TEXT|"};
        }
        const std::string wanted = line.substr(open + 1, close - open - 1);
        const std::string actual = s.lcd().rowText(row);
        if (actual != wanted) {
            failed("expect failed: lcd row " + std::to_string(row) + "=|" + actual + "| (wanted |" +
                   quote(wanted) + "|)");
        }
    } else if (cmd == "used") {
        requireWords(w, 1, 1);
        printUsed(UpdateSimulationItems(s.project()));
    } else if (cmd == "lcd") {
        requireWords(w, 1, 1);
        out << "|" << s.lcd().rowText(1) << "|\n|" << s.lcd().rowText(2) << "|\n";
        out << "backlight=" << onOff(s.lcd().backlight) << "\n";
    } else {
        throw ScriptError{"unknown command " + quote(cmd)};
    }
}

// Advances the pending command by at most budget ticks and returns how many ticks passed. A
// command the budget cuts short stays active for the next call; an until that runs out of ticks
// records a failure.
std::int64_t ScriptRunner::Impl::run(std::int64_t budget) {
    if (!pending.active) {
        return 0;
    }
    const std::int64_t before = ticks();
    const std::int64_t n = std::clamp<std::int64_t>(budget, 0, pending.left);
    if (!pending.until) {
        advance(n, nullptr);
        pending.left -= n;
        pending.active = pending.left > 0;
        return ticks() - before;
    }
    const SignalName& b = *pending.name;
    const std::string& wanted = pending.wanted;
    const bool held = advance(
        n, [&] { return b.read(sim) == wanted; }, b.flickers());
    // Only ticks that really passed are counted, because the until can end early when its
    // condition holds.
    pending.left -= ticks() - before;
    if (held) {
        pending.active = false;
    } else if (pending.left <= 0) {
        pending.active = false;
        failed("until failed: " + b.text() + "=" + b.read(sim) + " after " + quote(pending.limitText) +
               " (wanted " + quote(wanted) + ")");
    }
    return ticks() - before;
}

ScriptRunner::ScriptRunner(Simulator& s, ScriptHost& host, std::ostream& out, ScriptSettings settings)
    : impl_(std::make_unique<Impl>(*this, s, host, out, settings)) {}

ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::start() {
    return impl_->start();
}

// The line number is stored first so that any rule added by this command records its line.
void ScriptRunner::begin(const std::vector<std::string>& w, const std::string& line, int number) {
    impl_->currentLine = number;
    impl_->begin(w, line);
}

std::int64_t ScriptRunner::run(std::int64_t budget) {
    return impl_->run(budget);
}

bool ScriptRunner::pending() const {
    return impl_->pending.active;
}

namespace {

// Throwing counterpart of parseTickCount for the run-until requests.
std::int64_t scriptTicks(const std::string& word) {
    TickCount t = parseTickCount(word);
    if (!t.error.empty()) {
        throw ScriptError{std::move(t.error)};
    }
    return t.ticks;
}

} // namespace

// Turns an interactive "run until" request into script words. "t TIME" becomes a tick command for
// the distance from now, clamped between 0 and the limit: at tick 100, "t 30s" gives "tick 200".
// "NAME VALUE" becomes "until NAME VALUE within LIMIT", one day by default.
std::vector<std::string> runUntilCommand(const std::string& request, std::int64_t now) {
    std::vector<std::string> w = scriptWords(request);
    std::int64_t limit = kDefaultRunUntilLimit;
    std::string limitText = "1d";
    if (w.size() == 4 && w[2] == "within") {
        limit = scriptTicks(w[3]);
        limitText = w[3];
        // The within part is dropped once read, so both forms are checked as two words below.
        w.resize(2);
    }
    if (w.size() != 2) {
        throw ScriptError{"run until takes NAME VALUE or t TIME, then optionally within DURATION"};
    }
    if (w[0] == "t") {
        const std::int64_t target = scriptTicks(w[1]);
        return {"tick", std::to_string(std::clamp<std::int64_t>(target - now, 0, limit))};
    }
    const SignalName name = bindName(w[0]);
    // Numeric signals take an optional leading '-' before digits; every other signal takes on or
    // off. Words from scriptWords are never empty, so front() is safe to call here.
    if (name.isNumber()
            ? !parseInt(w[1].front() == '-' ? std::string_view(w[1]).substr(1) : std::string_view(w[1]))
            : w[1] != "on" && w[1] != "off") {
        throw ScriptError{name.isNumber() ? "not a number: " + quote(w[1])
                                          : name.text() + " reads on or off"};
    }
    return {"until", name.text(), w[1], "within", limitText};
}

// Reads the whole stream byte by byte into lines, failing with an error and no lines when the
// script exceeds kMaxScriptBytes or a line exceeds kMaxScriptLine. A final line without a newline
// is kept; a trailing newline adds no empty line.
LoadedScript loadScript(std::istream& in) {
    LoadedScript s;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) {
        return s;
    }
    std::string line;
    std::size_t bytes = 0;
    bool any = false;
    const auto finish = [&] {
        // Only the first line can carry the mark, hence the check that no line has been stored
        // yet.
        if (s.lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3); // a byte order mark some editors write
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > kMaxScriptLine) {
            s.error = "script line " + std::to_string(s.lines.size() + 1) + ": longer than " +
                      std::to_string(kMaxScriptLine) + " characters: " + quote(line);
            return false;
        }
        s.lines.push_back(std::move(line));
        line.clear();
        any = false;
        return true;
    };
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            break;
        }
        if (++bytes > kMaxScriptBytes) {
            s.error = "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
            s.lines.clear();
            return s;
        }
        any = true;
        if (c == '\n') {
            if (!finish()) {
                s.lines.clear();
                return s;
            }
            continue;
        }
        // Stops storing a line past kMaxScriptLine + 4 bytes; that is still longer than the limit
        // after a mark is removed, so the check in finish fails without holding the whole line.
        if (line.size() <= kMaxScriptLine + 3) {
            line += static_cast<char>(c);
        }
    }
    if (any && !finish()) {
        s.lines.clear();
    }
    return s;
}

// The runner writes into the player's own string stream, which takeOutput drains.
ScriptPlayer::ScriptPlayer(Simulator& s, ScriptHost& host, std::vector<std::string> lines)
    : lines_(std::move(lines)), out_(std::make_unique<std::ostringstream>()),
      runner_(s, host, *out_, ScriptSettings{false, nullptr}) {}

// Plays lines until the budget of ticks is spent, the script ends, or a failure or error stops it,
// and returns the ticks used. A pending command is continued before the next line is read, so one
// call can resume in the middle of a tick or until.
std::int64_t ScriptPlayer::play(std::int64_t budget) {
    std::int64_t used = 0;
    try {
        while (state_ == State::Playing) {
            if (runner_.pending()) {
                used += runner_.run(budget - used);
                if (runner_.pending()) {
                    break; // the budget is spent
                }
                continue;
            }
            // A nonzero exit code, from a refused restart or a failed expectation, ends playback
            // before the next line.
            if (runner_.exitCode()) {
                state_ = State::Stopped;
                break;
            }
            if (next_ >= lines_.size()) {
                state_ = State::Finished;
                current_ = 0;
                break;
            }
            // current_ is one-based and names the line being run for the error message below.
            current_ = static_cast<int>(next_) + 1;
            const std::string& line = lines_[next_++];
            const std::vector<std::string> w = scriptWords(line);
            // Blank and comment-only lines are skipped without starting a command.
            if (!w.empty()) {
                runner_.begin(w, line, current_);
            }
        }
    } catch (const ScriptError& e) {
        *out_ << "script line " << current_ << ": " << e.message << "\n";
        // Any script error stops the player; the message has already been written to the output
        // with its line.
        state_ = State::Stopped;
    }
    return used;
}

// Returns all output gathered since the last call and empties the buffer.
std::string ScriptPlayer::takeOutput() {
    std::string text = out_->str();
    out_->str({});
    return text;
}

} // namespace ladder::sim
