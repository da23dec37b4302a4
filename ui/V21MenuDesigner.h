#pragma once
// The menu designer: the three levels' menu lines and password prompts, with LCD previews.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"

class QLabel;
class QPushButton;
class QTabBar;

namespace ladder {

class DocumentSignals;
class TTableGrid;
class TLcdPreview;

class TMenuDesignerForm : public TChildForm {
    Q_OBJECT
  public:
    TMenuDesignerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    int level() const;
    int selectedLine() const { return line_; }
    // Redraws grids, previews and captions (after fitting the parameter columns).
    void refresh();

    // The main window's request when it opens the window (none for this window).
    void takeRequest(int) {}

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void updatePreviews();
    QString tr2(const char* en, const char* tr) const;

    ProjectDocument& doc_;
    UserDialogs& ui_;
    DocumentSignals* signals_ = nullptr;
    QLabel* TitleLabel = nullptr;
    QTabBar* LevelTabControl = nullptr;
    QLabel* LevelLabel = nullptr;
    TTableGrid* MenuStringGrid = nullptr;
    TTableGrid* PasswordStringGrid = nullptr;
    TLcdPreview* LinePreview = nullptr;
    TLcdPreview* PromptPreview = nullptr;
    QLabel* DegreeHintLabel = nullptr;
    QLabel* PasswordHintLabel = nullptr;
    QLabel* ReservedHintLabel = nullptr;
    QPushButton* DoneButton = nullptr;
    int line_ = 1;
    bool refreshing_ = false;
};

} // namespace ladder
