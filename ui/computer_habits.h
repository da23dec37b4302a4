#pragma once
// Habits the editor keeps per computer (in the user's settings), beside the project: the recent
// files of the File menu, work files dropped on the main window, the main window's size and place,
// and the language new projects start in.

#include "model/bitext.h"

#include <QStringList>

class QMenu;
class QWidget;

namespace ladder {

class TMainForm;

// --- Recent files ---

// The stored list, checked as untrusted input (at most 8, no repeats, no empty names).
QStringList storedRecentFiles();
void storeRecentFiles(const QStringList& files);

// File > "Recent Files" / "Son Dosyalar", after "Open": the last 8 files opened or saved on this
// computer, the latest first. An entry opens its file as "Open" does (unsaved-data question
// included); an entry whose file has gone says so, changes nothing and leaves the list. Files that
// are opened or saved join the list; an example opened as an untitled copy does not.
QMenu* installRecentFiles(TMainForm& main);

// --- Dropping a work file ---

// A single .ldr file dropped on the main window opens as "Open" would (unsaved-data question
// included); anything else, and any drop while the File menu is dead (simulation, a secondary
// window, a download), is refused.
void acceptDroppedWorkFiles(TMainForm& main);
// Whether a drop of these files would be taken: exactly one local file whose name ends in .ldr.
bool isDroppableWorkFile(const QStringList& localFiles);

// --- The main window's size and place ---

// Puts the window where it was when the program last ended on this computer; false when nothing
// usable is stored (the caller then maximises it, as on the first start).
bool restoreMainWindowPlace(QWidget& window);
void rememberMainWindowPlace(const QWidget& window);

// --- The language of new projects ---

// Dil/Language > "New projects in English" / "Yeni projeler İngilizce": a per-computer choice of the
// language "New" starts in (Turkish without it). Changing it never changes the open project; at
// start-up the untouched first project follows it.
void installNewProjectLanguage(TMainForm& main);
Language storedNewProjectLanguage();

// All of the above that add to the main window (recent files, drops, the language of new projects).
void installComputerHabits(TMainForm& main);

} // namespace ladder
