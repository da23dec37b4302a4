#pragma once
// The timer window: the timer table, the range hints, and the current row's mode described in
// words and shown as a timing diagram.

#include "ui/table_form.h"

class QLabel;

namespace ladder {

class TablePicture;

class TTimerForm : public TTableForm {
  public:
    TTimerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;
    // TimerStringGridClick: the picture and description of a row's mode.
    void showMode(int row);

    TTableGrid* TimerStringGrid = nullptr;
    QLabel* InfoLabel1 = nullptr;
    QLabel* InfoLabel2 = nullptr;
    QLabel* ModeDescriptionLabel = nullptr;
    TablePicture* ModePicture = nullptr;

  protected:
    void afterCommit() override;
};

} // namespace ladder
