#pragma once
// What users of a Linux desktop expect beyond the old program's windows: file dialogs that start in
// the folder used last on this computer, the user's guide behind Help (F1), and controls that
// screen readers can name.

#include <QString>

class QWidget;

namespace ladder {

class TMainForm;

// The folder the Open and Save dialogs start in: the one a file was last chosen in on this computer
// (the user's settings), else the home folder; a folder that has gone since counts as none.
QString fileDialogFolder();
// Remembers the folder of a file just chosen in an Open or Save dialog.
void rememberFileDialogFolder(const QString& chosenFile);

// The user's guide: installed under share/ladder-editor/help beside the program, or the source
// tree's docs/guide.md for a program run from its build folder. Empty when there is none.
QString userGuidePath(const QString& applicationDir);

// Help > "User's Guide" / "Kullanım Kılavuzu" (F1) shows the guide in a window of its own; without
// a guide the entry is disabled.
void installUserGuide(TMainForm& main, const QString& applicationDir);

// Gives every input control under root that has no accessible name one: the text of the label
// that points at it, else the words of its object name ("V12ScrollBar" -> "V12 Scroll Bar").
void nameControlsForAccessibility(QWidget* root);

} // namespace ladder
