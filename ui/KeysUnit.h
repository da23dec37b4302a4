#pragma once
// The Keys window: one grid of the table and the "Done" button.

#include "ui/table_form.h"

namespace ladder {

class TKeysForm : public TTableForm {
  public:
    TKeysForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    TTableGrid* KeysStringGrid = nullptr;
};

} // namespace ladder
