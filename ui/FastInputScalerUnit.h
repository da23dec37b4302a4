#pragma once
// The fast input counter window: picture, warning sign with its four lines, and the table.

#include "ui/table_form.h"

namespace ladder {

class TablePicture;

class TFastInputScalerForm : public TTableForm {
  public:
    TFastInputScalerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;

    TTableGrid* FastInputScalerStringGrid = nullptr;
    TablePicture* FastCounterPicture = nullptr;
    TablePicture* WarningSign = nullptr;
};

} // namespace ladder
