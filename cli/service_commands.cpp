// The utilities: calc-4-20.

#include "cli/cli.h"
#include "cli/command.h"

#include "editing/current_loop.h"

#include <cctype>
#include <ostream>

namespace ladder::cli {
namespace {

constexpr const char* kCalcHelp = R"(Usage: ladder-cli calc-4-20 SHUNT Y4 Y20

The 4..20 mA -> 0..10 V conversion calculator: a current-loop sensor read through a 0-10 V
analog input with an external shunt resistor.

  SHUNT  the shunt resistor in ohms with at most one decimal, 400.0 to 599.9 (nominal 500.0)
  Y4     the value to read at 4 mA, -999 to 1999
  Y20    the value to read at 20 mA, -999 to 1999

Prints, one per line: R= the effective resistance (the shunt in parallel with the input),
A= the slope, B= the value at 0 V, V10= the value at 10 V, then 0V= and 10V=, the reading values
to enter in the 0-10 V analog input table (B and V10 rounded half away from zero), each followed by
" LIMIT" when it lies outside -999..1000. Exit 0; 2 for an argument out of range.

    $ ladder-cli calc-4-20 500.0 -100 500
    R=488.0
    A=76.84
    B=-250.0
    V10=518.4
    0V=-250
    10V=518
)";

// The empty string is refused, so an empty whole part (".5") or an empty tenth ("500.") cannot
// pass. The cast to unsigned char keeps bytes above 127 from reaching isdigit as negative values.
bool allDigits(const std::string& s) {
    if (s.empty()) {
        return false;
    }
    for (const char ch : s) {
        if (std::isdigit(static_cast<unsigned char>(ch)) == 0) {
            return false;
        }
    }
    return true;
}

// "500.0" or "500" in tenths of an ohm.
std::int32_t shuntTenths(const std::string& text) {
    // The text is split at the first point only, so a second point ends up in the tenth part and
    // fails the digit test.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    // Without a point the tenth defaults to "0", so "500" is read as 5000 tenths. With a point,
    // exactly one digit must follow, so "500.05" is refused.
    const std::string tenth = point == std::string::npos ? "0" : text.substr(point + 1);
    // The limit of at most four whole digits keeps stoi far from overflow. Leading zeros pass, so
    // "0500.0" gives 5000.
    if (!allDigits(whole) || whole.size() > 4 || !allDigits(tenth) || tenth.size() != 1) {
        throw UsageError{"SHUNT takes ohms like 500.0, not \"" + text + "\""};
    }
    // For example, "488.5" gives 488 * 10 + 5 = 4885 tenths.
    const std::int32_t v = std::stoi(whole) * 10 + (tenth[0] - '0');
    if (v < kShuntTenthsMin || v > kShuntTenthsMax) {
        throw UsageError{"SHUNT must lie in 400.0..599.9, not " + text};
    }
    return v;
}

std::int32_t loopValue(const char* name, const std::string& text) {
    // Only a leading minus is accepted; "+5" fails the digit test, and "-" alone leaves empty
    // digits, which are refused.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // The limit of four digits bounds the value to -9999..9999 before the narrower range check, so
    // stoi cannot overflow.
    if (!allDigits(digits) || digits.size() > 4) {
        throw UsageError{std::string(name) + " takes a whole number, not \"" + text + "\""};
    }
    const std::int32_t v = (negative ? -1 : 1) * std::stoi(digits);
    if (v < kLoopValueMin || v > kLoopValueMax) {
        throw UsageError{std::string(name) + " must lie in -999..1999, not " + text};
    }
    return v;
}

int runCalc(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() != 3) {
        throw UsageError{"calc-4-20 takes SHUNT Y4 Y20"};
    }
    const auto r =
        currentLoopConversion(shuntTenths(words[0]), loopValue("Y4", words[1]), loopValue("Y20", words[2]));
    // An empty result from currentLoopConversion is reported as a usage error, exit 2, like a
    // single bad argument.
    if (!r) {
        throw UsageError{"arguments out of range"};
    }
    // R, B and V10 are printed with one decimal and A with two; the two readings are whole
    // numbers, each followed by " LIMIT" when its violation flag is set.
    c.out << "R=" << r->R.text(1) << "\nA=" << r->a.text(2) << "\nB=" << r->b.text(1)
          << "\nV10=" << r->c.text(1) << "\n0V=" << r->reading0V << (r->violation0V ? " LIMIT" : "")
          << "\n10V=" << r->reading10V << (r->violation10V ? " LIMIT" : "") << "\n";
    return kExitOk;
}

} // namespace

std::vector<Command> serviceCommands() {
    // calc-4-20 takes no options or flags, only the three positional words.
    return {{"calc-4-20", "the 4..20 mA -> 0..10 V conversion calculator", kCalcHelp, {}, {}, runCalc}};
}

} // namespace ladder::cli
