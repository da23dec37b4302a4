#pragma once
// Operand kinds of ladder cells, link arms, and the display texts of operands and their ladder comments.
// Every function here takes stored (untrusted) kinds and numbers and is total: an unknown kind or an
// out-of-range number never reads outside a table.

#include "model/bitext.h"
#include "model/element_kinds.h"
#include "model/project.h"

#include <cstdint>
#include <string>

namespace ladder {

// ContactMode codes.
namespace contact_mode {
inline constexpr std::int32_t NormallyOpen = 0, NormallyClosed = 1, RisingEdge = 2, FallingEdge = 3;
}

bool isKnownKind(std::int32_t kind);

// Highest element number of a kind in a contact cell / a coil cell; 0 where the kind cannot stand
// there (or takes no number, as the wire and the inverter).
int contactNumberMax(std::int32_t kind);
int coilNumberMax(std::int32_t kind);

// Display prefix of a contact kind ("Tmr"); empty for kinds without one (0, 1, 7, 16, unknown).
std::string_view contactPrefix(std::int32_t kind);

// The eight system flag names, numbers 1..8; "?" outside.
std::string_view systemFlagName(std::int32_t number);

// "Tmr12", "ErrRTC", "KeyFlt2"; empty for the inverter; the number alone for kinds 0 and 1.
// An unknown kind shows "?" and the number; a known kind shows its prefix and any number.
std::string ContactOperandText(std::int32_t kind, std::int32_t number);

// "DQ3", "SmAIn1", "SmBJmp", "Scr32"; empty for kinds that cannot be coils.
std::string CoilOperandText(std::int32_t kind, std::int32_t number);

// The ladder comment of an element (UTF-8) and its LC flag; empty and not shown for kinds without
// a table and for numbers outside their table.
struct LadderCommentView {
    std::string text;
    bool shown = false;
};
LadderCommentView ContactLadderComment(const Project& p, std::int32_t kind, std::int32_t number);
LadderCommentView CoilLadderComment(const Project& p, std::int32_t kind, std::int32_t number);

// The name of a kind in the editor's pop-up menus; the coil pop-up names some kinds differently.
BiText kindMenuName(std::int32_t kind, bool inCoilMenu);

// --- Link cells ---

bool LinkConnectsLeft(std::int32_t code);
bool LinkConnectsRight(std::int32_t code);
bool LinkConnectsUp(std::int32_t code);
bool LinkConnectsDown(std::int32_t code);

// --- Coil modes ---

// Caption of a coil mode for a coil kind (the coil-type sub-menus and legends); empty where the kind
// has no such mode.
BiText coilModeName(std::int32_t kind, std::int32_t coilMode);

} // namespace ladder
