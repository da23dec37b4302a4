#pragma once
// "Open Example" in the File menu: the example projects that come with the program.

#include <QStringList>

class QMenu;

namespace ladder {

class TMainForm;

// Where the examples may be, for a program in applicationDir: the installed data folder first
// (bin/../share/ladder-editor/examples), then the build tree's (bin/../examples).
QStringList exampleFolders(const QString& applicationDir);

// The work files of the first of those folders that holds any, sorted by name.
QStringList findExamples(const QString& applicationDir);

// Adds the sub-menu after "Open", one entry per example; an entry opens its file as "Open" does,
// unsaved-data question included. Without examples the sub-menu is disabled.
QMenu* installExampleMenu(TMainForm& main, const QString& applicationDir);

} // namespace ladder
