/*
 * Turns a warning's kind code and number into the place it leads to. Most kinds name an element
 * family and ask for either its first contact or its first coil, found by firstUse; the rest lead
 * to a line of state machine A or B, to an element's row, or to the first RTC alarm contact.
 * Numbers outside 0..1000 become element number 0, and elements that fail isValid lead to an empty
 * Place.
 */
#include "editing/warning_places.h"

namespace ladder {
namespace {

// The first contact or coil cell of an element, else its row.
Place firstUse(const Project& p, const Element& e, UseKind kind) {
    // An element rejected by isValid, such as one whose number element() forced to 0, leads
    // nowhere instead of to a row.
    if (!isValid(e)) {
        return {};
    }
    // The first use of the asked kind, in usesOf's order, wins.
    for (const Use& u : usesOf(p, e)) {
        if (u.kind == kind) {
            return placeOf(u);
        }
    }
    // When the element has no use of that kind, the result falls back to the element's row.
    return Place::of(e);
}

Place stateLine(Designer machine, std::int64_t line) {
    // The warning's number is the line itself. Zero, negative numbers and numbers past kStateLines
    // lead nowhere.
    if (line < 1 || line > static_cast<std::int64_t>(kStateLines)) {
        return {};
    }
    return Place::in(machine, static_cast<int>(line));
}

Element element(Family f, std::int64_t number) {
    // The range check happens before the narrowing cast, so a huge int64 can't wrap into a valid
    // int.
    return {f, number >= 0 && number <= 1000 ? static_cast<int>(number) : 0};
}

} // namespace

Place warningPlace(const Project& p, const Warning& w) {
    const std::int64_t n = w.number;
    switch (w.kind) {
    // The kinds are grouped by family. A kind that is about an undriven element looks for a
    // contact, and the others look for a coil.
    case 1:
        return firstUse(p, element(Family::DQ, n), UseKind::Contact);
    case 2:
    case 3:
        return firstUse(p, element(Family::DQ, n), UseKind::Coil);
    case 4:
        return firstUse(p, element(Family::Aux, n), UseKind::Contact);
    case 5:
    case 6:
    case 7:
        return firstUse(p, element(Family::Aux, n), UseKind::Coil);
    case 8:
        return firstUse(p, element(Family::Tmr, n), UseKind::Contact);
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return firstUse(p, element(Family::Tmr, n), UseKind::Coil);
    case 16:
        return firstUse(p, element(Family::Cnt, n), UseKind::Contact);
    case 17:
    case 18:
    case 19:
    case 20:
        return firstUse(p, element(Family::Cnt, n), UseKind::Coil);
    case 21:
    case 22:
        return firstUse(p, element(Family::Scr, n), UseKind::Coil);
    case 23:
    case 24:
    case 27:
    case 29:
    case 30:
        return stateLine(Designer::StateMachineA, n);
    case 25:
    case 26:
    case 28:
    case 31:
    case 32:
        return stateLine(Designer::StateMachineB, n);
    // These kinds concern a machine as a whole, so they open its first line and ignore the number.
    case 33:
    case 35:
        return stateLine(Designer::StateMachineA, 1);
    case 34:
    case 36:
        return stateLine(Designer::StateMachineB, 1);
    case 37: {
        // A timer tick never appears as a cell, so it leads straight to its row.
        const Element tick = element(Family::TmrTick, n);
        return isValid(tick) ? Place::of(tick) : Place{};
    }
    case 38:
    case 39: {
        const Element cmp = element(Family::AnCmp, n);
        return isValid(cmp) ? Place::of(cmp) : Place{};
    }
    case 43: {
        // The first alarm contact that the missing ErrRTC would guard.
        for (const Use& u : crossReference(p)) {
            if (u.kind == UseKind::Contact &&
                (u.element.family == Family::RTCWA || u.element.family == Family::RTCYA)) {
                return placeOf(u);
            }
        }
        return {};
    }
    case 44: {
        // This kind leads to the timer's row, not to any of its cells.
        const Element timer = element(Family::Tmr, n);
        return isValid(timer) ? Place::of(timer) : Place{};
    }
    default:
        return {};
    }
}

} // namespace ladder
