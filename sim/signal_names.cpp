/*
 * Binds the script's signal names to readers of a simulator. A fixed table of kinds, each a
 * prefix, an optional suffix after a dot, an element count and a reader function, is searched by
 * bind. bind splits the text into a prefix, trailing digits and a suffix. A bound SignalName keeps
 * a pointer into that table, so value and read call the kind's reader directly with a 0-based
 * element index. quoteScriptText shortens and escapes text for the error messages bind produces.
 */
#include "sim/signal_names.h"

#include "model/operands.h"

#include <charconv>
#include <vector>

namespace ladder::sim {

// Copies at most kQuoted bytes. Bytes below 0x20 and 0x7f become "\x" plus two lowercase hex
// digits, so a byte 0x0a is written as "\x0a". Bytes from 0x80 up pass through unchanged.
std::string quoteScriptText(std::string_view text) {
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
    // The "..." depends only on the length of the input, not on how long the escapes made q.
    if (text.size() > kQuoted) {
        q += "...";
    }
    return q;
}

// prefix and suffix are matched exactly against the split name. read takes the simulator and the
// element index.
struct SignalName::Kind {
    std::string_view prefix;
    std::string_view suffix;
    int max;                                             // 0: a single value without a number
    bool number;                                         // an integer, not on/off
    std::int64_t (*read)(const Simulator&, std::size_t); // the element index, 0-based
};

namespace {

using Kind = SignalName::Kind;

// Turns an on/off level into 0 or 1, so on/off kinds and number kinds share one reader signature.
std::int64_t b(bool v) {
    return v ? 1 : 0;
}

// Some simulator accessors take 1-based element numbers, while readers get a 0-based index; this
// converts index 0 into element 1.
int element(std::size_t i) {
    return static_cast<int>(i) + 1;
}

// A function-local static built once, so the addresses of its entries stay fixed for the program's
// life; SignalName's kind_ pointer depends on that. bind takes the first entry whose prefix and
// suffix both match. Tmr and Cnt therefore appear twice, told apart only by their suffix. Entries
// with max 0 take no number.
const std::vector<SignalName::Kind>& kinds() {
    static const std::vector<Kind> all = {
        {nameOf(kind::DIn), "", countOf(kind::DIn), false,
         [](const Simulator& s, std::size_t i) { return b(s.inputs()[i].raw.value); }},
        {nameOf(kind::DInFlt), "", countOf(kind::DInFlt), false,
         [](const Simulator& s, std::size_t i) { return b(s.inputs()[i].filtered.value); }},
        {nameOf(kind::Key), "", countOf(kind::Key), false,
         [](const Simulator& s, std::size_t i) { return b(s.keys()[i].raw.value); }},
        {nameOf(kind::KeyFlt), "", countOf(kind::KeyFlt), false,
         [](const Simulator& s, std::size_t i) { return b(s.keys()[i].filtered.value); }},
        {nameOf(kind::NetIn), "", countOf(kind::NetIn), false,
         [](const Simulator& s, std::size_t i) { return b(s.networkInputs()[i].value); }},
        {nameOf(kind::DQ), "", countOf(kind::DQ), false,
         [](const Simulator& s, std::size_t i) { return b(s.outputs()[i].output.value); }},
        {nameOf(kind::Aux), "", countOf(kind::Aux), false,
         [](const Simulator& s, std::size_t i) { return b(s.auxiliaries()[i].output.value); }},
        {nameOf(kind::Tmr), "", countOf(kind::Tmr), false,
         [](const Simulator& s, std::size_t i) { return b(s.timers()[i].q.value); }},
        {nameOf(kind::Tmr), "remaining", countOf(kind::Tmr), true,
         [](const Simulator& s, std::size_t i) { return std::int64_t{s.timers()[i].remaining}; }},
        {nameOf(kind::Cnt), "", countOf(kind::Cnt), false,
         [](const Simulator& s, std::size_t i) { return b(s.counters()[i].q.value); }},
        {nameOf(kind::Cnt), "value", countOf(kind::Cnt), true,
         [](const Simulator& s, std::size_t i) { return std::int64_t{s.counters()[i].value}; }},
        {nameOf(kind::CntCmp), "", countOf(kind::CntCmp), false,
         [](const Simulator& s, std::size_t i) { return b(s.counterComparators()[i].value); }},
        {nameOf(kind::FstCnt), "", countOf(kind::FstCnt), false,
         [](const Simulator& s, std::size_t i) { return b(s.fastCounterOutputs()[i].value); }},
        {nameOf(kind::AnCmp), "", countOf(kind::AnCmp), false,
         [](const Simulator& s, std::size_t i) { return b(s.analogComparators()[i].filtered.value); }},
        {"SmAQ", "", 16, false,
         [](const Simulator& s, std::size_t i) { return b(s.stateMachine(0).outputs[i].value); }},
        {"SmBQ", "", 16, false,
         [](const Simulator& s, std::size_t i) { return b(s.stateMachine(1).outputs[i].value); }},
        {nameOf(kind::Pswd), "", countOf(kind::Pswd), false,
         [](const Simulator& s, std::size_t i) { return b(s.passwordFlag(element(i))); }},
        {nameOf(kind::CfgFlg), "", countOf(kind::CfgFlg), false,
         [](const Simulator& s, std::size_t i) { return b(s.configurationFlag(element(i))); }},
        {nameOf(kind::RTCWA), "", countOf(kind::RTCWA), false,
         [](const Simulator& s, std::size_t i) { return b(s.weeklyAlarm(element(i))); }},
        {nameOf(kind::RTCYA), "", countOf(kind::RTCYA), false,
         [](const Simulator& s, std::size_t i) { return b(s.yearlyAlarm(element(i))); }},
        {nameOf(kind::TmrTick), "", countOf(kind::TmrTick), false,
         [](const Simulator& s, std::size_t i) { return b(s.timerTicks()[i].value); }},
        {"PTC", "", 2, true, [](const Simulator& s, std::size_t i) { return s.ptcValue(element(i)); }},
        {"AnIn", "", 4, true, [](const Simulator& s, std::size_t i) { return s.anInValue(element(i)); }},
        {"PowerONRst", "", 0, false,
         [](const Simulator& s, std::size_t) { return b(s.PowerOnFlag().value); }},
        {"SmA", "state", 0, true,
         [](const Simulator& s, std::size_t) { return std::int64_t{s.stateMachine(0).line}; }},
        {"SmB", "state", 0, true,
         [](const Simulator& s, std::size_t) { return std::int64_t{s.stateMachine(1).line}; }},
        {"SmA", "remaining", 0, true,
         [](const Simulator& s, std::size_t) { return std::int64_t{s.stateMachine(0).remaining}; }},
        {"SmB", "remaining", 0, true,
         [](const Simulator& s, std::size_t) { return std::int64_t{s.stateMachine(1).remaining}; }},
        {"Screen", "", 0, true,
         [](const Simulator& s, std::size_t) { return std::int64_t{s.CurrentScreen()}; }},
        {"Weekday", "", 0, true, [](const Simulator& s, std::size_t) { return std::int64_t{s.weekday()}; }},
        {"Passes", "", 0, true,
         [](const Simulator& s, std::size_t) { return std::int64_t{s.passesOfLastScan()}; }},
        {"Backlight", "", 0, false, [](const Simulator& s, std::size_t) { return b(s.lcd().backlight); }},
    };
    return all;
}

} // namespace

// Example "Tmr2.remaining": the split at the first dot gives head "Tmr2" and suffix "remaining".
// The digit scan gives prefix "Tmr" and number 2. That matches the Tmr entry with suffix
// "remaining", and 2 is then checked against that kind's count.
std::optional<SignalName> SignalName::bind(const std::string& text, std::string* error) {
    // An element kind with its number, then an optional part after a dot.
    std::string_view head = text;
    std::string_view suffix;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        head = std::string_view(text).substr(0, dot);
        suffix = std::string_view(text).substr(dot + 1);
    }
    std::size_t digits = head.size();
    // Scans backwards from the end of head, so only trailing digits count as the number: "SmAQ3"
    // gives prefix "SmAQ" and number 3.
    while (digits > 0 && head[digits - 1] >= '0' && head[digits - 1] <= '9') {
        --digits;
    }
    const std::string_view prefix = head.substr(0, digits);
    int number = 0;
    if (digits < head.size()) {
        const std::string_view n = head.substr(digits);
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), number);
        // Digits that do not fit an int set number to -1. A numbered kind then rejects it as out
        // of range, and an unnumbered kind rejects it as unknown.
        if (ec != std::errc() || end != n.data() + n.size()) {
            number = -1;
        }
    }
    for (const Kind& k : kinds()) {
        if (k.prefix != prefix || k.suffix != suffix) {
            continue;
        }
        if (k.max == 0) {
            // A number on a kind that takes none ends the search, so "Screen1" is reported as an
            // unknown name, not as out of range.
            if (number != 0) {
                break;
            }
            return SignalName(text, &k, 0);
        }
        // A numbered kind written without digits has number 0. For example, "DIn" alone gives
        // "number out of range in DIn".
        if (number < 1 || number > k.max) {
            if (error) {
                *error = "number out of range in " + quoteScriptText(text);
            }
            return std::nullopt;
        }
        return SignalName(text, &k, number);
    }
    if (error) {
        *error = "unknown name " + quoteScriptText(text);
    }
    return std::nullopt;
}

bool SignalName::isNumber() const {
    return kind_->number;
}

// Unnumbered kinds have number_ 0 and get index 0, which their readers ignore.
std::int64_t SignalName::value(const Simulator& s) const {
    return kind_->read(s, number_ > 0 ? static_cast<std::size_t>(number_ - 1) : 0);
}

// Number kinds print the integer. On/off kinds print "on" for any nonzero value.
std::string SignalName::read(const Simulator& s) const {
    const std::int64_t v = value(s);
    if (isNumber()) {
        return std::to_string(v);
    }
    return v != 0 ? "on" : "off";
}

// Compares the bound kind's prefix, not the text, so only the Backlight entry flickers.
bool SignalName::flickers() const {
    return kind_->prefix == "Backlight";
}

} // namespace ladder::sim
