#pragma once
// The state machine designer: six tabs over the grids of the two machines (the state table, the
// coils and the outputs) that show machine A on tabs 0..2 and machine B on tabs 3..5, the retentive
// choice of the current machine and the lines that explain how a machine runs. The grids show the
// pages of the core's grid protocol (editing/grids.h): what a cell opens and stores is the core's.

#include "editing/grids.h"
#include "editing/state_grids.h"
#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/table_form.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace ladder {

class TMainForm;

class TStateMachineForm : public TChildForm {
    Q_OBJECT
  public:
    TStateMachineForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    // The main window's request when it opens the window: 0 for machine A's table, 1 for B's,
    // -1 for none. Taken once, on the next activation.
    void takeRequest(int request);
    // Captions in the project's language and the current tab redrawn.
    void UpdateLanguage();
    // The tab shown, 0..5, and the machine it belongs to.
    int currentTab() const;
    int currentMachine() const { return currentTab() / 3; }

    // Double clicks on record `row` (1-based) and a column of the grids (the state table of the
    // current machine; the coils and the outputs only while their tab is shown).
    void StateStringGridDblClick(int line, int column);
    void CoilStringGridDblClick(int row, int column);
    void OutputStringGridDblClick(int row, int column);
    // Leaves whatever entry is open: a typed entry is stored into the machine and record it was
    // opened on, an open list closes without choosing.
    void commitEntries();

    QLabel* TitleLabel = nullptr;
    QLabel* MachineLabel = nullptr;
    QTabBar* StateMachinePageControl = nullptr;
    TTableGrid* StateStringGrid = nullptr;
    // One grid shows the coils or the outputs, whichever tab is chosen: both names reach it.
    TTableGrid* CoilStringGrid = nullptr;
    TTableGrid* OutputStringGrid = nullptr;
    QGroupBox* RetentiveRadioGroup = nullptr;
    std::array<QLabel*, 6> InformationLabels{};
    QPushButton* DoneButton = nullptr;

    // The entries the grids place over their cells.
    QListWidget* StateNoListBox = nullptr;
    QListWidget* SourceListBox = nullptr;
    QListWidget* StatusListBox = nullptr;
    QListWidget* NextListBox = nullptr;
    QListWidget* UnitListBox = nullptr;
    QLineEdit* TimeMaskEdit = nullptr;
    QLineEdit* StateCommentMaskEdit = nullptr;
    QLineEdit* LadderCommentMaskEdit = nullptr;
    QLineEdit* CommentMaskEdit = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void refresh();
    void showPages();
    void fitStateTable();
    void tabChanged(int tab);
    void notesDblClick(DesignerGrid page, int row, int column);

    ProjectDocument& doc_;
    UserDialogs& ui_;
    QStackedWidget* pages_ = nullptr;
    QButtonGroup* retentive_ = nullptr;
    int requestedTab_ = -1;
};

// Creates the designer and registers it with the main window (menu, shortcut, ladder clicks).
TStateMachineForm* createStateMachineForm(TMainForm& main);

} // namespace ladder
