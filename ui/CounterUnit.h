#pragma once
// The counter window: an explanatory picture and the counter table.

#include "ui/table_form.h"

namespace ladder {

class TablePicture;

class TCounterForm : public TTableForm {
  public:
    TCounterForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;

    TTableGrid* CounterStringGrid = nullptr;
    TablePicture* CounterPicture = nullptr;
};

} // namespace ladder
