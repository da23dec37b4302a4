#pragma once
// The TimerTick window: one grid of the table and the "Done" button.

#include "ui/table_form.h"

namespace ladder {

class TTimerTickForm : public TTableForm {
  public:
    TTimerTickForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    TTableGrid* TimerTickStringGrid = nullptr;
};

} // namespace ladder
