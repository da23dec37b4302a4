#pragma once
// The syntax check as the editor runs it before simulation and download. Kept in its own unit:
// the checks and the editor each name a grid cell type of their own.

#include "model/messages.h"
#include "model/project.h"

#include <functional>

namespace ladder {

// Runs the check; on a violation moves the current cell first when the fault has a cell (coil-usage
// and LCD-format faults do not), then shows the box. True when the check passed.
bool RunSyntaxCheck(const Project& p, UserDialogs& ui,
                    const std::function<void(int column, int row)>& moveTo);

} // namespace ladder
