#pragma once
// Where an undone or redone change lies, in the terms of the window that shows it: the cell of the
// ladder grid, or the row of a parameter table.

#include "editing/ladder_edit.h"
#include "editing/tables.h"
#include "model/history.h"

#include <optional>

namespace ladder {

// The grid cell of a change of the ladder blocks; nullopt for other blocks.
std::optional<GridCell> gridCellOfPlace(EditPlace place);

// The row (1-based) of a table grid that shows the changed record; nullopt when the change lies in
// another block or beyond the grid's rows.
std::optional<int> tableRowOfPlace(EditPlace place, TableGrid grid);

} // namespace ladder
