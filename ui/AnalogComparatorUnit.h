#pragma once
// The analog comparator window: the comparator table with its equation lines, the presets and the
// hysteresis values on three tabs; closing it warns about comparators whose LCD formats disagree.

#include "ui/table_form.h"

class QLabel;
class QTabWidget;

namespace ladder {

class TAnalogComparatorForm : public TTableForm {
  public:
    TAnalogComparatorForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;
    void takeRequest(int row) override;
    void UpdateEQUText();

    QTabWidget* AnalogComparatorTabSet = nullptr;
    TTableGrid* AnalogComparatorStringGrid = nullptr;
    TTableGrid* AnalogCmpPrstStringGrid = nullptr;
    TTableGrid* AnalogCmpHysStringGrid = nullptr;
    QLabel* EquationLabel1 = nullptr;
    QLabel* EquationLabel2 = nullptr;

  protected:
    void afterCommit() override { UpdateEQUText(); }
    void beforeClose() override;
};

} // namespace ladder
