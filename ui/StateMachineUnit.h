#pragma once
// The state machine designer: six tabs over three grids (the state table, the coils and the
// outputs) that show machine A on tabs 0..2 and machine B on tabs 3..5, the retentive choice of
// the current machine and the lines that explain how a machine runs. The grids' texts, colours
// and entries come from editing/state_grids.h; every edit goes through editing/designers.h.

#include "editing/state_grids.h"
#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/note_grid.h"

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

    // Double clicks on record `row` (1-based) and a column of the grids.
    void StateStringGridDblClick(int line, int column);
    void CoilStringGridDblClick(int row, int column);
    void OutputStringGridDblClick(int row, int column);
    // Leaves whatever entry is open: a typed entry is stored into the machine and record it was
    // opened on, an open list closes without choosing.
    void commitEntries();

    QLabel* TitleLabel = nullptr;
    QLabel* MachineLabel = nullptr;
    QTabBar* StateMachinePageControl = nullptr;
    TNoteGrid* StateStringGrid = nullptr;
    TNoteGrid* CoilStringGrid = nullptr;
    TNoteGrid* OutputStringGrid = nullptr;
    QGroupBox* RetentiveRadioGroup = nullptr;
    std::array<QLabel*, 6> InformationLabels{};
    QPushButton* DoneButton = nullptr;

    // The entries placed over the grids.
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void refresh();
    void fitStateTable();
    bool anyEntryOpen() const;
    void refreshStateGrid();
    void refreshNotesGrid(TNoteGrid* grid, const GridView& view);
    void tabChanged(int tab);
    void openList(QListWidget* list, int line, int column, const CellEditor& editor);
    void chooseFromList(int position);
    void dropList();
    void leaveStateEntry(int line, int column, const QString& text);
    void leaveNoteEntry(NoteList list, int row, int column, const QString& text);
    void notesDblClick(NoteList list, int row, int column);

    ProjectDocument& doc_;
    UserDialogs& ui_;
    QStackedWidget* pages_ = nullptr;
    QButtonGroup* retentive_ = nullptr;
    int requestedTab_ = -1;
    // The entry open over a grid belongs to the machine it was opened on, whatever tab shows later.
    int entryMachine_ = 0;
    struct OpenList {
        QListWidget* list = nullptr;
        int machine = 0;
        int line = 0;
        int column = 0;
    } openList_;
};

// Creates the designer and registers it with the main window (menu, shortcut, ladder clicks).
TStateMachineForm* createStateMachineForm(TMainForm& main);

} // namespace ladder
