#pragma once
// The Auxiliary window: one grid of the table and the "Done" button.

#include "ui/table_form.h"

namespace ladder {

class TAuxiliaryForm : public TTableForm {
  public:
    TAuxiliaryForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    TTableGrid* AuxiliaryStringGrid = nullptr;
};

} // namespace ladder
