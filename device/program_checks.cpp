// The seam between the device commands and the program checks.

#include "device/procedures.h"

namespace ladder {

DownloadChecks programChecks() { return {}; }

} // namespace ladder
