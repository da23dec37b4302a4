#pragma once
// The ConfigurationFlags window: one grid of the table and the "Done" button.

#include "ui/table_form.h"

namespace ladder {

class TConfigurationFlagsForm : public TTableForm {
  public:
    TConfigurationFlagsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    TTableGrid* ConfigurationFlagsStringGrid = nullptr;
};

} // namespace ladder
