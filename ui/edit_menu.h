#pragma once
// The "Edit" menu of the main window: undo and redo of every change of the project, the clipboard
// of ladder lines and rectangles, and the line commands over the grid's selection. The rules live
// in the core (ProjectDocument's history, editing/ladder_clipboard.h); this only wires them to
// menu entries, keys, the system clipboard and the windows that show a change.

#include "editing/ladder_clipboard.h"
#include "model/bitext.h"

#include <QObject>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMimeData;
class QWidget;

namespace ladder {

class TMainForm;

class EditMenu : public QObject {
    Q_OBJECT
  public:
    // Fills the menu (made by the main window between "File" and "Settings").
    EditMenu(TMainForm& main, QMenu* menu);

    QMenu* menu() const { return menu_; }

    // The commands, as the menu entries and their keys run them.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectLines();
    void insertCopiedLines();
    void DeleteLines();

    // Undo and redo keys in a secondary window: the window shows the project again afterwards,
    // with the changed row made current where it is one of its table rows.
    void installInWindow(QWidget* window);

    // Entries enabled as the editor's state allows (nothing during the simulation).
    void updateEntries();

    // The clipboard forms of a fragment: the private type and the same text as plain text.
    static QMimeData* mimeDataOf(const LadderFragment& fragment);

  private:
    QAction* addEntry(const char* name, const BiText& caption, const QList<QKeySequence>& keys,
                      void (EditMenu::*command)());
    void moveInWindow(QWidget* window, bool forward);
    void showPlace(EditPlace place);
    void updateCaptions();
    bool editingAllowed() const;

    TMainForm& main_;
    QMenu* menu_;
    std::vector<std::pair<QAction*, BiText>> captions_;
};

} // namespace ladder
