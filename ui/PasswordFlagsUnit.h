/*
 * Declares a child window tied by reference to a ProjectDocument and a UserDialogs object, which
 * must both outlive it. It shows the passwords in a table grid and edits them through masked line
 * edits. It also overrides how the window is shown, closed and rejected.
 */
#pragma once
// The special password flags window: the four passwords behind Pswd1..Pswd4 and their notes.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/table_form.h"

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
    TTableGrid* PswdStringGrid = nullptr;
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
    void PasswordMaskEditChange(const QString& typed);

    // These are held by reference, not owned; the window must not outlive the document or the
    // dialogs object.
    ProjectDocument& doc_;
    UserDialogs& ui_;
};

} // namespace ladder
