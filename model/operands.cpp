/*
 * Maps the stored kind and number of a ladder cell to what the editor shows: the operand text, the
 * element's ladder comment and the kind's pop-up menu name, mostly from the per-kind data that
 * elementKind returns. Ladder comments come from the project table that owns the kind, looked up
 * with recordAt, and any miss gives an empty, unshown view. A link cell stores a code 0..11; its
 * arms are read from a fixed table and turned into a bit mask, and the mask is mapped back to a
 * code when an arm is added.
 */
#include "model/operands.h"

#include "model/codepage.h"

#include <array>

namespace ladder {
namespace {

constexpr std::array<std::string_view, 8> kSystemFlags = {
    "PowerONRst", "ErrRetention", "ErrPTC1", "ErrPTC2", "ErrCommAny", "ErrCommG1", "ErrRTC", "ErrCommMBus"};

// Element numbers start at 1, so 0 and negative numbers are out of range.
bool inRange(std::int32_t number, int max) {
    return number >= 1 && number <= max;
}

// A null record, as recordAt gives for a number outside its table, yields an empty text with shown
// false.
template <typename Record> LadderCommentView fromRecord(const Record* r) {
    if (r == nullptr) {
        return {};
    }
    return {text(r->LadderComment), r->ShowLadderComment != 0};
}

// The flag and the comment are kept in two separate arrays; both must have an entry for the
// number, or the view is empty.
template <typename Notes> LadderCommentView fromNotes(const Notes& notes, std::int32_t number) {
    const auto* flag = recordAt(notes.ShowLadderComment, number);
    const auto* comment = recordAt(notes.LadderComment, number);
    if (flag == nullptr || comment == nullptr) {
        return {};
    }
    return {text(*comment), *flag != 0};
}

// The ladder comment of the kinds that contacts and coils share (DQ, Aux, Tmr, Cnt).
LadderCommentView sharedLadderComment(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::DQ:
        return fromRecord(recordAt(p.DiscreteOutputTable, number));
    case kind::Aux:
        return fromRecord(recordAt(p.AuxiliaryTable, number));
    case kind::Tmr:
        return fromRecord(recordAt(p.TimerTable, number));
    case kind::Cnt:
        return fromRecord(recordAt(p.CounterTable, number));
    default:
        return {};
    }
}

} // namespace

bool isKnownKind(std::int32_t kind) {
    return kind >= 0 && kind <= kind::Last;
}

int contactNumberMax(std::int32_t kind) {
    return elementKind(kind).contactMax;
}

int coilNumberMax(std::int32_t kind) {
    return elementKind(kind).coilMax;
}

std::string_view contactPrefix(std::int32_t kind) {
    const ElementKind& k = elementKind(kind);
    // A kind marked with named numbers gets no prefix, even if its entry holds one.
    return k.namedNumbers ? std::string_view{} : k.prefix;
}

std::string_view systemFlagName(std::int32_t number) {
    return inRange(number, 8) ? kSystemFlags[static_cast<std::size_t>(number - 1)] : std::string_view{"?"};
}

// An unknown kind with number 5 gives "?5". Sys 7 gives "ErrRTC", while Sys 9 falls back to
// "Sys9". Other known kinds get their prefix and the number with no range check, so a number above
// the kind's maximum still shows.
std::string ContactOperandText(std::int32_t kind, std::int32_t number) {
    const std::string digits = std::to_string(number);
    if (!isKnownKind(kind)) {
        return "?" + digits;
    }
    switch (kind) {
    case kind::Inverter:
        return {};
    case kind::Empty:
    case kind::Wire:
        return digits;
    case kind::Sys:
        return inRange(number, 8) ? std::string(systemFlagName(number)) : "Sys" + digits;
    default:
        return std::string(contactPrefix(kind)) + digits;
    }
}

std::string CoilOperandText(std::int32_t kind, std::int32_t number) {
    const ElementKind& k = elementKind(kind);
    if (k.coil == CoilUse::None) {
        return {};
    }
    // Only the two state machine kinds take a name from machineCoilName; when that name is empty,
    // the stored number follows the coil prefix instead.
    const std::string name =
        k.code == kind::SmA || k.code == kind::SmB ? machineCoilName(number) : std::string();
    // Out of a machine's range: the machine and the stored number.
    return std::string(k.coilPrefix) + (name.empty() ? std::to_string(number) : name);
}

// Each kind reads the table that holds its elements; the filtered and plain variants of inputs and
// keys share one table, and kinds without a table give an empty view.
LadderCommentView ContactLadderComment(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::DIn:
    case kind::DInFlt:
        return fromRecord(recordAt(p.DiscreteInputTable, number));
    case kind::DQ:
    case kind::Aux:
    case kind::Tmr:
    case kind::Cnt:
        return sharedLadderComment(p, kind, number);
    case kind::Key:
    case kind::KeyFlt:
        return fromRecord(recordAt(p.KeyTable, number));
    case kind::CntCmp:
        return fromRecord(recordAt(p.CounterComparatorTable, number));
    case kind::FstCnt:
        return fromRecord(recordAt(p.FastCounterTable, number));
    case kind::Sys:
        return inRange(number, 8) ? fromRecord(recordAt(p.SystemFlagTable, number)) : LadderCommentView{};
    case kind::AnCmp:
        return fromRecord(recordAt(p.AnalogComparatorTable, number));
    case kind::Pswd:
        return fromRecord(recordAt(p.PasswordFlagTable, number));
    case kind::CfgFlg:
        return fromRecord(recordAt(p.ConfigurationFlagTable, number));
    case kind::RTCWA: {
        const auto* alarm = recordAt(p.WeeklyAlarmTable, number);
        // An alarm entry is a group of records, and the comment and its flag come from the first
        // one.
        return alarm ? fromRecord(&(*alarm)[0]) : LadderCommentView{};
    }
    case kind::RTCYA: {
        const auto* alarm = recordAt(p.YearlyAlarmTable, number);
        return alarm ? fromRecord(&(*alarm)[0]) : LadderCommentView{};
    }
    case kind::NetIn:
        return fromRecord(recordAt(p.NetworkInputTable, number));
    case kind::SmA:
        // Contacts of a state machine read its output notes, while CoilLadderComment reads its
        // input notes; 0 selects machine A and 1 selects machine B.
        return fromNotes(p.StateMachineTable.outputNotes(0), number);
    case kind::SmB:
        return fromNotes(p.StateMachineTable.outputNotes(1), number);
    default:
        return {};
    }
}

LadderCommentView CoilLadderComment(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::DQ:
    case kind::Aux:
    case kind::Tmr:
    case kind::Cnt:
        return sharedLadderComment(p, kind, number);
    case kind::SmA:
        return fromNotes(p.StateMachineTable.inputNotes(0), number);
    case kind::SmB:
        return fromNotes(p.StateMachineTable.inputNotes(1), number);
    case kind::Scr:
        // Screen coils are Scr1..Scr32; their comments live in sub screen 1 of the screen.
        if (inRange(number, 32)) {
            // The number indexes the table directly rather than as number - 1, because row 0 is
            // the welcome screen and rows 1..32 belong to Scr1..Scr32.
            return fromRecord(&p.RunTimeScreenTable[static_cast<std::size_t>(number)][0]);
        }
        return {};
    case kind::TmrTick:
        return fromRecord(recordAt(p.TimerTickTable, number));
    default:
        return {};
    }
}

BiText kindMenuName(std::int32_t kind, bool inCoilMenu) {
    const ElementKind& k = elementKind(kind);
    // The coil-menu name is used only when it is asked for and is not empty; otherwise both menus
    // show menuName.
    return (inCoilMenu && !k.coilMenuName.empty() ? k.coilMenuName : k.menuName).text();
}

namespace {
// Arms of link codes 0..11: left, right, up, down.
constexpr std::array<std::array<bool, 4>, 12> kLinkArms = {{
    {false, false, false, false}, // 0
    {true, true, false, false},   // 1
    {true, true, false, true},    // 2
    {true, true, true, false},    // 3
    {false, true, true, true},    // 4
    {true, false, true, true},    // 5
    {false, false, true, true},   // 6
    {true, true, true, true},     // 7
    {true, false, false, true},   // 8
    {false, true, false, true},   // 9
    {true, false, true, false},   // 10
    {false, true, true, false},   // 11
}};
bool linkArm(std::int32_t code, std::size_t arm) {
    // Codes outside 1..11, 0 included, have no arms, and the check keeps the table from being
    // indexed out of bounds.
    return code >= 1 && code <= 11 && kLinkArms[static_cast<std::size_t>(code)][arm];
}
} // namespace

std::uint8_t linkArms(std::int32_t code) {
    // Arms become bits in left, right, up, down order; code 1, for example, gives Left | Right.
    constexpr std::array<std::uint8_t, 4> kBits = {link_arm::Left, link_arm::Right, link_arm::Up,
                                                   link_arm::Down};
    std::uint8_t arms = 0;
    for (std::size_t a = 0; a < kBits.size(); ++a) {
        if (linkArm(code, a)) {
            arms = static_cast<std::uint8_t>(arms | kBits[a]);
        }
    }
    return arms;
}

// Returns the first code whose arms equal the mask, or 0 if none does; a single arm matches no
// code, so it gives 0.
std::int32_t linkWithArms(std::uint8_t arms) {
    for (std::int32_t code = 1; code <= 11; ++code) {
        if (linkArms(code) == arms) {
            return code;
        }
    }
    return 0;
}

// Adds one arm to a link: code 6 (up and down) plus Right gives the mask for up, down and right,
// which is code 4. A code with no arms comes back unchanged, so an empty cell never gains an arm
// this way.
std::int32_t linkWithArm(std::int32_t code, std::uint8_t arm) {
    const std::uint8_t arms = linkArms(code);
    return arms == 0 ? code : linkWithArms(static_cast<std::uint8_t>(arms | arm));
}

bool LinkConnectsLeft(std::int32_t code) {
    return linkArm(code, 0);
}
bool LinkConnectsRight(std::int32_t code) {
    return linkArm(code, 1);
}
bool LinkConnectsUp(std::int32_t code) {
    return linkArm(code, 2);
}
bool LinkConnectsDown(std::int32_t code) {
    return linkArm(code, 3);
}

BiText coilModeName(std::int32_t kind, std::int32_t coilMode) {
    const std::span<const Caption> modes = elementKind(kind).coilModes;
    // A negative mode, or one past the end of the kind's mode list, gives an empty caption.
    if (coilMode < 0 || static_cast<std::size_t>(coilMode) >= modes.size()) {
        return {};
    }
    return modes[static_cast<std::size_t>(coilMode)].text();
}

} // namespace ladder
