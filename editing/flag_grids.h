#pragma once
// The grids of the special password flags window and of the MODBUS contacts in the MODBUS
// settings window, without a window: what the windows and the printout show.

#include "editing/tables.h"
#include "model/project.h"

namespace ladder {

// Pswd1..Pswd4: "No", "Password", "Ladder Comment (LC)", "LC", "Comment". A password other than
// "0000" and a shown ladder comment are red.
GridView passwordFlagsGridView(const Project& p, Language language);
// NetIn1..NetIn48: "No", "Ladder Comment (LC)", "LC", "Comment"; a shown ladder comment is red.
GridView networkInputsGridView(const Project& p, Language language);

} // namespace ladder
