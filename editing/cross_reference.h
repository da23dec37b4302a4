#pragma once
// Where every element of the project is used: ladder contacts and coils, state machine conditions,
// time units and outputs, timers counting pulses, counter and analog comparators, LCD menu lines,
// run-time screen parameters and backlights. The list of all elements with their use counts, and
// the places a user is led to (a grid cell, an element's window on its row, a designer's row).
//
// Everything here reads stored values as untrusted: a kind, number, source, unit or parameter out
// of range is no use of anything and never indexes outside a table.

#include "model/bitext.h"
#include "model/grid_cell.h"
#include "model/operands.h"
#include "model/project.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ladder {

// An element family: the operands that share one name prefix and one number range. A state
// machine's outputs (SmAQ, contacts) and its inputs (SmARst..SmAIn16, coils) are two families
// although the ladder stores both under one kind code; DIn and DInFlt are two families sharing one
// table row, as are Key and KeyFlt. AnIn and PTC are no ladder operands; comparators, menus and
// screens read them.
enum class Family {
    DIn,
    DInFlt,
    DQ,
    Aux,
    Tmr,
    Cnt,
    CntCmp,
    FstCnt,
    SmAQ,
    SmBQ,
    SmAIn,
    SmBIn,
    Key,
    KeyFlt,
    AnCmp,
    Pswd,
    CfgFlg,
    RTCWA,
    RTCYA,
    NetIn,
    Sys,
    Scr,
    TmrTick,
    AnIn,
    PTC,
};
inline constexpr int kFamilyCount = static_cast<int>(Family::PTC) + 1;

struct Element {
    Family family = Family::DIn;
    int number = 0;
    bool operator==(const Element&) const = default;
    auto operator<=>(const Element&) const = default;
};

// What the project knows about each family; the one place the cross reference reads.
struct FamilyInfo {
    Family family;
    std::string_view prefix;  // as the user types it ("Tmr", "SmAIn")
    std::int32_t contactKind; // OperandKind of its contacts, 0 when it has none
    std::int32_t coilKind;    // OperandKind of its coils, 0 when it has none
    int count;                // numbers 1..count
    BiText caption;           // the element list's kind column
};
const FamilyInfo& familyInfo(Family f);

// Whether the element's number lies in its family's range.
bool isValid(const Element& e);
// "Tmr3", "SmAIn2", "SmARst", "ErrRTC", "AnIn4"; the prefix and the number when out of range.
std::string elementName(const Element& e);
// The element a name denotes, case-insensitively ("tmr3", "SMAEN", "ErrPTC1"). A known prefix with
// a number out of range gives that element (isValid false), so that a caller can say what the range
// is; nullopt when the name denotes no family at all.
std::optional<Element> parseElement(std::string_view name);
// "Tmr is numbered 1..32", to say why a number does not exist.
std::string familyRange(Family f);
// The element a contact / coil cell holds; nullopt for empty cells, wires, inverters, unknown kinds
// and numbers out of range.
std::optional<Element> contactElement(std::int32_t kind, std::int32_t number);
std::optional<Element> coilElement(std::int32_t kind, std::int32_t number);
// The ladder comment of an element (AnIn and PTC have none).
LadderCommentView elementLadderComment(const Project& p, const Element& e);

// --- Places ---

// A designer window that shows the use on one of its rows.
enum class Designer { StateMachineA, StateMachineB, MenuDesigner, RunTimeScreens };

struct Place {
    enum class Kind { None, Cell, Element, Designer };
    Kind kind = Kind::None;
    GridCell cell{};     // Cell: the grid cell
    Element element{};   // Element: its own window, on its row
    Designer designer{}; // Designer: the window ...
    int row = 0;         // ... its state line, menu level or screen
    int sub = 0;         // ... and menu line or sub screen
    bool operator==(const Place&) const = default;

    static Place at(GridCell c) { return {Kind::Cell, c, {}, {}, 0, 0}; }
    static Place of(Element e) { return {Kind::Element, {}, e, {}, 0, 0}; }
    static Place in(Designer d, int row, int sub = 0) { return {Kind::Designer, {}, {}, d, row, sub}; }
};

// --- Uses ---

enum class UseKind {
    Contact,           // line, column 1..5, mode = contact mode
    Coil,              // line, mode = coil mode or input
    StateCondition,    // machine, line = state line, column = condition 1/2, mode = status
    StateUnit,         // machine, line = state line: the state timer counts this element's pulses
    StateOutput,       // machine, line = state line, mode = output value 1 ON / 2 PLS
    TimerUnit,         // line = timer number: the timer counts this element's pulses
    CounterComparator, // line = comparator, column 1 = parameter A / 2 = B, mode = parameter kind
    AnalogComparator,  // line = comparator, column 1 = A / 2 = B / 3 = hysteresis, mode = parameter kind
    MenuLine,          // line = level 1..3, column = menu line, mode = parameter kind
    ScreenParameter,   // line = screen 1..32, column = sub screen, mode = parameter kind
    ScreenBacklight,   // line = screen 1..32, column = sub screen; line 0: the I/O states screen
};

struct Use {
    Element element;
    UseKind kind = UseKind::Contact;
    int machine = 0; // state machine 0 (A) / 1 (B)
    int line = 0;
    int column = 0;
    int mode = 0;
    bool operator==(const Use&) const = default;

    // Whether the use reads the element's value (a coil and a state output drive it).
    bool reads() const { return kind != UseKind::Coil && kind != UseKind::StateOutput; }
    bool inLadder() const { return kind == UseKind::Contact || kind == UseKind::Coil; }
};

// Every use in the project, in a fixed order: the ladder line by line (contacts left to right,
// then the coil), state machine A and B line by line, timers, counter comparators, analog
// comparators, menu lines, screens, the I/O states screen. A comparator's parameters count only
// while a contact reads the comparator, menu lines only before the menu's end, sub screens only
// while active.
std::vector<Use> crossReference(const Project& p);
// The uses of one element, in the same order.
std::vector<Use> usesOf(const Project& p, const Element& e);

// Where a use leads: the grid cell of a contact or coil, the comparator's or timer's row, the
// designer's row.
Place placeOf(const Use& u);

// The stable one-word texts of a use for the command line: where ("contact", "coil", "state-a",
// "timer", "counter-comparator", "analog-comparator", "menu", "screen", "io-screen"), the
// position ("12:3", "5", "2:7") and the detail ("NC", "set", "C1:ON", "unit", "A:Cnt", "tA").
std::string useWhere(const Use& u);
std::string usePosition(const Use& u);
std::string useDetail(const Use& u);
// The same in words, for the window ("Line 12, column 3", "Normally Closed").
BiText useDescription(const Use& u);

// --- The element list ---

struct ElementSummary {
    Element element;
    LadderCommentView ladderComment;
    int contacts = 0;   // contact cells
    int coils = 0;      // coil cells
    int references = 0; // uses outside the ladder
    // Read by a contact or a table while nothing drives it (no coil, no condition source).
    bool noCoil = false;
    // Driven by a coil but read by nothing.
    bool neverRead = false;
    bool used() const { return contacts + coils + references > 0; }
};

// Every element of every family, in family order then by number.
std::vector<ElementSummary> elementList(const Project& p);

BiText noCoilText();
BiText neverReadText();

} // namespace ladder
