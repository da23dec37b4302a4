#pragma once
// Where a warning leads: the cell of the diagram it is about, or the element's window on its row,
// or the state machine's line. Warnings about the whole program (retention, the expansion module)
// lead nowhere.

#include "checks/warnings.h"
#include "editing/cross_reference.h"

namespace ladder {

// The place of a warning in this project. Element warnings lead to the first cell that shows the
// fault (the contact that nothing drives, the coil without its partner), or to the element's row
// when no cell does; state machine warnings to the state's line; Place::Kind::None where the
// warning names no place. Kinds and numbers out of range lead nowhere.
Place warningPlace(const Project& p, const Warning& w);

} // namespace ladder
