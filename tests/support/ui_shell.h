#pragma once
// The editor's main window as the widget tests start it, with its document, a scripted dialogs
// double, scripted file dialogs and settings in a folder of the test's own; and the helpers the
// tests share for windows, entries and grids.
//
// A test class derives from UiShellTest, calls keepSettingsApart() in its initTestCase(),
// startShell() (or buildShell(), its own windows, then showShell()) in its init() and stopShell()
// in its cleanup(), and reaches the window through doc, ui, files and form.

#include "support/focus_taking_dialogs.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_files.h"
#include "ui/laddermain.h"

#include <QColor>
#include <QDebug>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace ladder::testing {

struct ShellOptions {
    // The main window's messages go through dialogs, a FocusTakingDialogs over ui: while its
    // takeFocus is set, a message takes the focus away as a real message box does.
    bool focusTakingDialogs = false;
    // The main window's messages go here instead (a test's own double, which may forward to ui).
    UserDialogs* messages = nullptr;
    QSize size{1200, 700};
};

class UiShellTest : public QObject {
  protected:
    // The settings of this computer (port assignments, window places) go to settingsDir.
    void keepSettingsApart(const QString& organization = QStringLiteral("ladder-test"));

    // The document, the doubles and the main window, not shown yet.
    void buildShell(const ShellOptions& options = {});
    // True when the main window is up and exposed.
    bool showShell();
    bool startShell(const ShellOptions& options = {}) {
        buildShell(options);
        return showShell();
    }
    // Leaves nothing unsaved, so that closing asks no question, and drops the window and doubles.
    // A test drops what it built on the window (wiring, its own windows) first.
    void stopShell();

    // Through the one edit path, as the Settings menu does.
    void setLanguage(int lang);
    QAction* item(const char* objectName) const;
    template <typename T = QWidget> T* widget(const QString& objectName) const {
        T* w = form->findChild<T*>(objectName);
        if (w == nullptr) {
            qWarning() << "no widget" << objectName;
        }
        return w;
    }
    // Opens a window by its menu entry; true when it shows and has the keyboard focus.
    bool openByMenu(const char* menuItem, QWidget* window);

    // Raises a window so that it takes the keyboard (the focus moves, entries commit on leaving,
    // its shortcuts answer); true once it is the active window.
    static bool focusWindow(QWidget* window);
    // Replaces an entry's whole text by typing, as a user does.
    static void retype(QLineEdit* entry, const QString& typed);
    // A grid cell's text and colour; rows count from 1 as the records do, columns from 0.
    static QString cell(const QTableWidget* grid, int row, int column);
    static QColor colour(const QTableWidget* grid, int row, int column);
    static bool red(const QTableWidget* grid, int row, int column) {
        return colour(grid, row, column) == Qt::red;
    }
    // The in-place editor of that name a double click opened on a grid (on the grid or elsewhere in
    // its window), or nullptr while it is hidden.
    template <typename T> static T* editor(const QWidget* grid, const char* objectName) {
        T* e = grid->findChild<T*>(QLatin1String(objectName));
        if (e == nullptr) {
            e = grid->window()->findChild<T*>(QLatin1String(objectName));
        }
        return e != nullptr && e->isVisible() ? e : nullptr;
    }
    // Clicks an entry of the list the last double click opened; the list closes.
    static void choose(QListWidget* list, int position);

    QTemporaryDir settingsDir;
    std::unique_ptr<ProjectDocument> doc;
    std::unique_ptr<ScriptedDialogs> ui;
    std::unique_ptr<FocusTakingDialogs> dialogs;
    ScriptedFiles files;
    std::unique_ptr<TMainForm> form;
};

} // namespace ladder::testing
