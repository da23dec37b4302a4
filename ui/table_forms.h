#pragma once
// Creates the parameter table windows in their start-up order and registers them with the main
// window, so that their Settings entries and the ladder's double clicks open them.

#include "ui/child_form.h"

#include <utility>
#include <vector>

namespace ladder {

class TMainForm;
class TTableForm;

std::vector<std::pair<ChildForm, TTableForm*>> createTableForms(TMainForm& main);

} // namespace ladder
