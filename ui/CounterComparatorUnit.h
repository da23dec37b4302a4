#pragma once
// The counter comparator window: the comparator table and the comparator presets on two tabs,
// the format line, the offset hint and the selected comparator's equation.

#include "ui/table_form.h"

class QLabel;
class QTabWidget;

namespace ladder {

class TCounterComparatorForm : public TTableForm {
  public:
    TCounterComparatorForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;
    void takeRequest(int row) override;
    void UpdateEQUText();

    QTabWidget* CntCmpTabControl = nullptr;
    TTableGrid* CounterComparatorStringGrid = nullptr;
    TTableGrid* CntCmpPrstStringGrid = nullptr;
    QLabel* EquationLabel = nullptr;

  protected:
    void afterCommit() override { UpdateEQUText(); }
};

} // namespace ladder
