#pragma once
// The special password flags window: the four passwords behind Pswd1..Pswd4 and their notes.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/note_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ladder {

class TPasswordFlagsForm : public TChildForm {
    Q_OBJECT
  public:
    TPasswordFlagsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage();
    void PswdStringGridDblClick(int row, int column);
    void commitEntries();

    QLabel* PswdLabel = nullptr;
    TNoteGrid* PswdStringGrid = nullptr;
    QLineEdit* PasswordMaskEdit = nullptr;
    QLineEdit* PswdLadderCommentMaskEdit = nullptr;
    QLineEdit* PswdCommentMaskEdit = nullptr;
    QLabel* PasswordLabel = nullptr;
    QPushButton* DoneButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void refreshGrid();
    void PasswordMaskEditChange(const QString& typed);
    void leaveGridEntry(int row, int column, const QString& text);

    ProjectDocument& doc_;
    UserDialogs& ui_;
    int passwordRow_ = 0; // the record the password entry was opened on
};

} // namespace ladder
