#pragma once
// The names of the simulation script language (DIn3, Tmr2.remaining, SmA.state, Screen): what each
// reads from the simulator. The script, its recordings, the timing chart and the panel's lamps all
// name a signal this way, so a chart shows what a script's "show" prints.

#include "model/element_kinds.h"
#include "sim/simulator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ladder::sim {

// A ladder kind's name in scripts and the count of its elements, as its contacts name them (the
// coils for coil-only kinds).
constexpr std::string_view nameOf(std::int32_t k) {
    return elementKind(k).prefix;
}
constexpr int countOf(std::int32_t k) {
    return elementKind(k).isContact() ? elementKind(k).contactMax : elementKind(k).coilMax;
}

// A piece of script text as a message quotes it: at most the first 80 characters, control bytes
// written as \xNN, so that neither a huge line nor terminal escapes reach the screen.
std::string quoteScriptText(std::string_view text);

// A name bound to what it reads.
class SignalName {
  public:
    // The name bound; nullopt with *error set ("unknown name X", "number out of range in X").
    static std::optional<SignalName> bind(const std::string& text, std::string* error = nullptr);

    const std::string& text() const { return text_; }
    // Integers (Tmr1.remaining, Cnt1.value, PTC1, Screen ...); the others read on or off.
    bool isNumber() const;
    // The value: 0 or 1 for an on/off name.
    std::int64_t value(const Simulator& s) const;
    // As a script prints it: "on", "off" or the number.
    std::string read(const Simulator& s) const;
    // The LCD's backlight may flash while nothing else moves: watching it needs every tick.
    bool flickers() const;

    // What a kind of name reads (in signal_names.cpp).
    struct Kind;

  private:
    SignalName(std::string text, const Kind* kind, int number)
        : text_(std::move(text)), kind_(kind), number_(number) {}
    std::string text_;
    const Kind* kind_ = nullptr;
    int number_ = 0;
};

} // namespace ladder::sim
