/*
 * Implements UiShellTest: buildShell() makes a new document, dialog doubles and main window for
 * each test, showShell() shows it, stopShell() drops them in reverse; the other helpers drive
 * windows, entries and grids through QTest and report failure by return value or QVERIFY.
 */
#include "support/ui_shell.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

namespace ladder::testing {

void UiShellTest::keepSettingsApart(const QString& organization) {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // QSettings objects made after this, by the window or the test, keep INI files under
    // settingsDir rather than the user's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(organization);
}

void UiShellTest::buildShell(const ShellOptions& options) {
    doc = std::make_unique<ProjectDocument>();
    ui = std::make_unique<ScriptedDialogs>();
    dialogs = std::make_unique<FocusTakingDialogs>(*ui);
    // files is a plain member that lives across tests, so leftover names and titles from the last
    // test are emptied here.
    files.names.clear();
    files.titles.clear();
    // An explicit messages double wins over focusTakingDialogs; without either, messages go
    // straight to ui.
    UserDialogs* messages = options.messages != nullptr  ? options.messages
                            : options.focusTakingDialogs ? static_cast<UserDialogs*>(dialogs.get())
                                                         : ui.get();
    form = std::make_unique<TMainForm>(*doc, messages, &files);
    form->resize(options.size);
}

bool UiShellTest::showShell() {
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

void UiShellTest::stopShell() {
    if (doc != nullptr) {
        doc->takeSavedSnapshot();
    }
    // The window goes before the doubles and the document it was built on.
    form.reset();
    dialogs.reset();
    ui.reset();
    doc.reset();
}

void UiShellTest::setLanguage(int lang) {
    doc->edit(BlockSet::of({block::LanguageSelection}), [lang](Project& p) { p.LanguageSelection = lang; });
}

QAction* UiShellTest::item(const char* objectName) const {
    return form->action(QLatin1String(objectName));
}

bool UiShellTest::openByMenu(const char* menuItem, QWidget* window) {
    QAction* a = item(menuItem);
    if (a == nullptr) {
        qWarning() << "no menu entry" << menuItem;
        return false;
    }
    a->trigger();
    // isVisible() comes first, so a window the menu entry did not open fails at once instead of
    // waiting for exposure.
    return window->isVisible() && QTest::qWaitForWindowExposed(window) && focusWindow(window);
}

bool UiShellTest::focusWindow(QWidget* window) {
    // QWindow::isActive() holds for a dialog while its main window is active, before the dialog
    // has the keyboard, so wait for the application's own word.
    QWidget* top = window->window();
    top->activateWindow();
    return QTest::qWaitFor([top] { return QApplication::activeWindow() == top; });
}

void UiShellTest::retype(QLineEdit* entry, const QString& typed) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, typed);
}

QString UiShellTest::cell(const QTableWidget* grid, int row, int column) {
    // Row 1 is the grid's row 0.
    return grid->item(row - 1, column)->text();
}

QColor UiShellTest::colour(const QTableWidget* grid, int row, int column) {
    return grid->item(row - 1, column)->foreground().color();
}

void UiShellTest::choose(QListWidget* list, int position) {
    QVERIFY(list->isVisible());
    QListWidgetItem* it = list->item(position);
    QVERIFY(it != nullptr);
    // Scrolling first puts the item inside the viewport, so the centre of its rectangle is a point
    // the click can reach; a failed QVERIFY returns from choose() early.
    list->scrollToItem(it);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(it).center());
    QVERIFY(!list->isVisible());
}

} // namespace ladder::testing
