#pragma once
// The 0-10 V analog input window: picture, LCD format note and the input table.

#include "ui/table_form.h"

namespace ladder {

class TablePicture;

class T_0_10V_AnalogInputsForm : public TTableForm {
  public:
    T_0_10V_AnalogInputsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;

    TTableGrid* _0_10V_AnalogInputsStringGrid = nullptr;
    TablePicture* AnalogInputPicture = nullptr;
};

} // namespace ladder
