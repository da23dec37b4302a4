/*
 * Both grids come from the shared table-grid builder, each naming its TableGrid and passing the
 * language through.
 */
#include "editing/flag_grids.h"

namespace ladder {

GridView passwordFlagsGridView(const Project& p, Language language) {
    return gridView(p, TableGrid::PasswordFlags, language);
}

GridView networkInputsGridView(const Project& p, Language language) {
    return gridView(p, TableGrid::NetworkInputs, language);
}

} // namespace ladder
