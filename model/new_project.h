#pragma once
// The values of a new project.

#include "model/project.h"

namespace ladder {

// The data part of InitializeLadder: every block except FileVersion, DeviceCode, LanguageSelection,
// ComPortSelection, SymbolMode and CommSpeedSelection is zero-filled, then given its new-project
// values, so nothing of a previous project survives.
void resetTablesToNewProjectValues(Project& p);

// The data part of Initialize_All: the tables as above, then port COM1, fast speed, the language
// of new projects (Turkish unless this computer asks for English) and ladder symbols. FileVersion
// and DeviceCode keep what they hold.
void resetToNewProject(Project& p, Language language = Language::Turkish);

// A project as a new one is, with FileVersion and DeviceCode 0 (as before the first save or load).
std::unique_ptr<Project> makeNewProject();

} // namespace ladder
