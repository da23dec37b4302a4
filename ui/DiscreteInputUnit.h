#pragma once
// The DiscreteInput window: one grid of the table and the "Done" button.

#include "ui/table_form.h"

namespace ladder {

class TDiscreteInputForm : public TTableForm {
  public:
    TDiscreteInputForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    TTableGrid* DiscreteInputStringGrid = nullptr;
};

} // namespace ladder
