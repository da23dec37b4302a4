#pragma once
// The DiscreteOutput window: one grid of the table and the "Done" button.

#include "ui/table_form.h"

namespace ladder {

class TDiscreteOutputForm : public TTableForm {
  public:
    TDiscreteOutputForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    TTableGrid* DiscreteOutputStringGrid = nullptr;
};

} // namespace ladder
