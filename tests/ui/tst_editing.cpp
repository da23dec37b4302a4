// The Edit menu: its place and captions, the keys of undo, redo and the clipboard on the grid and in
// the parameter windows, and the old shortcuts of the Settings and File menus beside them.

#include "editing/ladder_clipboard.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "support/ui_shell.h"
#include "ui/RTCYearlyAlarmsUnit.h"
#include "ui/designer_forms.h"
#include "ui/edit_menu.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/table_form.h"
#include "ui/table_forms.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <map>

using namespace ladder;

namespace {

// Takes a snapshot of the whole project, so comparing two images with == catches any change at
// all, not only the cells a test reads.
ProjectImage imageOf(const Project& p) {
    ProjectImage image;
    TakeProjectSnapshot(p, image);
    return image;
}

// Walks depth-first and adds each action before the actions of its submenu, so shortcuts on nested
// items are collected too.
void collectActions(QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        out.push_back(a);
        if (QMenu* sub = a->menu()) {
            collectActions(sub, out);
        }
    }
}

} // namespace

class EditingTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // Filled in init from the table forms plus the yearly alarms designer, and cleared in cleanup
    // so no window pointer outlives the shell it belonged to.
    std::map<ChildForm, QWidget*> windows;

    LadderGrid* grid() const { return form->grid(); }
    // Sends a press and release straight to the widget, so the shortcut is resolved from that
    // widget's focus rather than from whatever window happens to be active.
    void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(w, key, modifiers);
    }
    void fillLines() {
        doc->edit(block::Ladder, [](Project& p) {
            for (int line = 1; line <= 3; ++line) {
                contactCell(p, 1, line) = {kind::DIn, line, 0};
                contactCell(p, 2, line) = {kind::Tmr, line, 1};
                linkCell(p, 2, line) = 1;
                coilCell(p, line) = {kind::DQ, line, 0};
                setText(commentCell(p, line), "Hat " + std::to_string(line));
            }
        });
        doc->takeSavedSnapshot();
    }

  private slots:
    void initTestCase() { keepSettingsApart(); }

    void init() {
        // The table forms and the designer are created before the shell is shown, so the windows
        // map is complete before any test starts.
        buildShell();
        for (const auto& [which, window] : createTableForms(*form)) {
            windows[which] = window;
        }
        const DesignerForms designers = createDesignerForms(*form);
        windows[ChildForm::YearlyAlarms] = designers.yearlyAlarms;
        QVERIFY(showShell());
        // The keys under test go to the grid of the active main window.
        QVERIFY(focusWindow(form.get()));
        grid()->setFocus();
    }
    void cleanup() {
        stopShell();
        windows.clear();
    }

    void menuStandsBetweenFileAndSettingsInBothLanguages() {
        // Menus are told apart by object name, because their captions change with the language;
        // the same QAction pointers are read again after the switch and must show the new
        // captions.
        const QList<QAction*> top = form->menuBar()->actions();
        QVERIFY(top.size() >= 3);
        QCOMPARE(top[0]->objectName(), QStringLiteral("FileMenuItem"));
        QCOMPARE(top[1]->objectName(), QStringLiteral("EditMenuItem"));
        QCOMPARE(top[2]->objectName(), QStringLiteral("ParametersMenuItem"));
        // A new project speaks Turkish.
        QCOMPARE(top[1]->text(), QStringLiteral("Dü&zen"));
        QCOMPARE(item("UndoItem")->text(), QStringLiteral("&Geri Al"));
        QCOMPARE(item("PasteItem")->text(), QStringLiteral("&Yapıştır"));
        form->EnglishMenuItemClick();
        QCOMPARE(top[1]->text(), QStringLiteral("&Edit"));
        QCOMPARE(item("UndoItem")->text(), QStringLiteral("&Undo"));
        QCOMPARE(item("InsertCopiedLinesItem")->text(), QStringLiteral("&Insert Copied Lines"));
        // The keys show in the menu.
        QCOMPARE(item("UndoItem")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));
        QCOMPARE(item("RedoItem")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)}));
        QCOMPARE(item("CutItem")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QCOMPARE(item("CopyItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(item("PasteItem")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    }

    // A key taken twice fires neither command.
    void noKeyIsTakenTwiceAndTheOldShortcutsStay() {
        // Gathers every action under each top-level menu; a top-level action without a menu has no
        // items to collect and is skipped.
        std::vector<QAction*> all;
        for (QAction* top : form->menuBar()->actions()) {
            if (top->menu() != nullptr) {
                collectActions(top->menu(), all);
            }
        }
        // emplace fails when a key text already has an owner, and the message then reads
        // owner[key], which is the earlier action, so both claimants are named.
        std::map<QString, QString> owner;
        for (QAction* a : all) {
            for (const QKeySequence& k : a->shortcuts()) {
                const QString key = k.toString();
                QVERIFY2(owner.emplace(key, a->objectName()).second,
                         qPrintable(key + " is taken by " + owner[key] + " and " + a->objectName()));
            }
        }
        // The Settings and File items keep Ctrl+Z, C, V, X, A and Y, which is why the Edit keys
        // checked in menuStandsBetweenFileAndSettingsInBothLanguages use Alt+Backspace and the
        // Insert and Delete combinations instead.
        const std::pair<const char*, QKeyCombination> old[] = {
            {"TimerTicksMenuItem", Qt::CTRL | Qt::Key_Z},   {"CountersMenuItem", Qt::CTRL | Qt::Key_C},
            {"YearlyAlarmsMenuItem", Qt::CTRL | Qt::Key_V}, {"FileExitItem", Qt::CTRL | Qt::Key_X},
            {"AuxillariesMenuItem", Qt::CTRL | Qt::Key_A},  {"SystemFlagsMenuItem", Qt::CTRL | Qt::Key_Y},
        };
        for (const auto& [name, key] : old) {
            QVERIFY2(item(name) != nullptr, name);
            QCOMPARE(item(name)->shortcut(), QKeySequence(key));
        }
    }

    void oldShortcutsStillOpenTheirWindows() {
        const std::pair<QKeyCombination, ChildForm> keys[] = {
            {Qt::CTRL | Qt::Key_Z, ChildForm::TimerTicks},     {Qt::CTRL | Qt::Key_C, ChildForm::Counters},
            {Qt::CTRL | Qt::Key_V, ChildForm::YearlyAlarms},   {Qt::CTRL | Qt::Key_A, ChildForm::Auxiliaries},
            {Qt::CTRL | Qt::Key_Y, ChildForm::SystemSettings},
        };
        // The image taken before any window opens proves that opening them changes nothing in the
        // project.
        const ProjectImage before = imageOf(doc->project());
        for (const auto& [key, which] : keys) {
            QWidget* window = windows.at(which);
            // The window must be hidden beforehand, so that it is the key press that shows it.
            QVERIFY(!window->isVisible());
            press(grid(), key.key(), key.keyboardModifiers());
            QTRY_VERIFY(window->isVisible());
            window->close();
            // Closing the window releases the main window, and the grid gets focus again so that
            // the next key reaches it and not the closed window.
            QTRY_VERIFY(!form->mainFormInert());
            QVERIFY(focusWindow(form.get()));
            grid()->setFocus();
        }
        QVERIFY(!doc->canUndo()); // none of them changed the project
        QVERIFY(imageOf(doc->project()) == before);
    }

    void editKeysCopyPasteUndoAndRedoOnTheGrid() {
        fillLines();
        const ProjectImage saved = imageOf(doc->project());
        grid()->selectRect({{grid::CommentColumn, 3}, {1, 1}});
        press(grid(), Qt::Key_Insert, Qt::ControlModifier);
        const std::string text = QGuiApplication::clipboard()->text().toStdString();
        const std::optional<LadderFragment> copied = fragmentFromText(text);
        QVERIFY(copied && copied->wholeLines && copied->lines.size() == 3);

        grid()->setCurrentCell({5, 10});
        press(grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(coilCell(doc->project(), 12).Number, 3);
        QCOMPARE(commentCell(doc->project(), 10).bytes(), std::string_view("Hat 1"));
        const ProjectImage pasted = imageOf(doc->project());

        // Undoing the paste returns exactly to the saved image. The cursor goes back to column 1
        // of the line where the paste began.
        press(grid(), Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(imageOf(doc->project()) == saved);
        QVERIFY(!doc->ProjectDiffersFromSnapshot()); // no unsaved question
        QCOMPARE(grid()->currentCell(), (GridCell{1, 10}));
        press(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(imageOf(doc->project()) == pasted);
        // An undo followed by the second redo key, Alt+Shift+Backspace, must give the same result
        // as Ctrl+Shift+Z did.
        press(grid(), Qt::Key_Backspace, Qt::AltModifier);
        press(grid(), Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(imageOf(doc->project()) == pasted);

        // Cut: the rectangle goes to the clipboard and its cells are cleared, one step.
        grid()->selectRect({{3, 2}, {3, 1}});
        press(grid(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(contactCell(doc->project(), 2, 1).Kind, 0);
        QCOMPARE(contactCell(doc->project(), 2, 2).Kind, 0);
        QCOMPARE(contactCell(doc->project(), 2, 3).Kind, kind::Tmr);
        const std::optional<LadderFragment> cut =
            fragmentFromText(QGuiApplication::clipboard()->text().toStdString());
        QVERIFY(cut && !cut->wholeLines && cut->firstColumn == 3 && cut->lastColumn == 3);
        // A single undo restores the pasted image, which shows that the cut was recorded as one
        // history step.
        item("UndoItem")->trigger();
        QVERIFY(imageOf(doc->project()) == pasted);
    }

    void foreignClipboardTextChangesNothing() {
        fillLines();
        // The undo count taken before the paste shows that refused clipboard text adds no history
        // step.
        const std::size_t steps = doc->history().undoCount();
        QGuiApplication::clipboard()->setText(QStringLiteral("Tmr1 Cnt2"));
        grid()->setCurrentCell({1, 5});
        press(grid(), Qt::Key_Insert, Qt::ShiftModifier);
        // Exactly one message is shown. It is compared with starts_with, so the message may carry
        // more text after the named one.
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QVERIFY(ui->shown[0].text.en.starts_with(Message(NamedMessage::ClipboardNotLadder).en));
        QVERIFY(!doc->ProjectDiffersFromSnapshot());
        QCOMPARE(doc->history().undoCount(), steps);
    }

    void undoInAParameterWindowShowsTheRow() {
        QVERIFY(form->openChildForm(ChildForm::Timers));
        auto* timers = qobject_cast<TTableForm*>(windows.at(ChildForm::Timers));
        QTRY_VERIFY(timers->isVisible());
        // While the Timers window is open, the whole Edit menu of the inert main window is
        // disabled.
        QVERIFY(!form->editMenu()->menu()->isEnabled()); // the main window is inert
        // The change is made through the document, not in the window. showRecord(1) then moves the
        // window away, so undo has to bring it back to record 7, the 1-based record of index 6.
        const std::int32_t before = doc->project().TimerTable[6].TA;
        doc->edit(BlockSet::of({block::TimerTable}),
                  [before](Project& p) { p.TimerTable[6].TA = before + 5; });
        QVERIFY(focusWindow(timers)); // the offscreen platform leaves the main window active
        timers->grid()->showRecord(1);
        press(timers->grid(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(doc->project().TimerTable[6].TA, before);
        QCOMPARE(timers->grid()->currentRecord(), 7);
        press(timers->grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(doc->project().TimerTable[6].TA, before + 5);
        timers->close();
        QTRY_VERIFY(!form->mainFormInert());

        // Undone from the main window, the change opens its window at its row.
        item("UndoItem")->trigger();
        // Undone from the main window, the change reopens the closed Timers window and places it
        // on the changed record.
        QCOMPARE(doc->project().TimerTable[6].TA, before);
        QTRY_VERIFY(timers->isVisible());
        QCOMPARE(timers->grid()->currentRecord(), 7);
        timers->close();
    }

    void nothingIsUndoneDuringTheSimulationOrADownload() {
        fillLines();
        grid()->setCurrentCell({1, 1});
        form->editor().SetContact(kind::Aux, 4);
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        QVERIFY(!item("UndoItem")->isEnabled());
        QVERIFY(!item("PasteItem")->isEnabled());
        // Both the direct Undo call and the key must be ignored while the simulation runs.
        form->editMenu()->Undo();
        press(grid(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(contactCell(doc->project(), 1, 1).Kind, kind::Aux);
        form->EditorButtonClick();
        QVERIFY(item("UndoItem")->isEnabled());
        // Nor while a download sends the project.
        form->beginTransfer();
        // The key is sent to the main window itself during the transfer; the undo works again only
        // after both endTransfer and endTransferMenus have run.
        press(form.get(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(contactCell(doc->project(), 1, 1).Kind, kind::Aux);
        form->endTransfer();
        form->endTransferMenus();
        press(grid(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(contactCell(doc->project(), 1, 1).Kind, kind::DIn);
    }

    void selectLinesInsertCopiedLinesAndDeleteLines() {
        fillLines();
        grid()->selectRect({{3, 2}, {3, 1}});
        item("SelectLinesItem")->trigger();
        const GridRect s = grid()->selection();
        QCOMPARE((std::pair{s.left(), s.right()}), (std::pair{1, grid::CommentColumn}));
        QCOMPARE((std::pair{s.top(), s.bottom()}), (std::pair{1, 2}));
        item("CopyItem")->trigger();
        grid()->setCurrentCell({1, 3});
        item("InsertCopiedLinesItem")->trigger();
        QCOMPARE(contactCell(doc->project(), 1, 3).Number, 1);
        QCOMPARE(contactCell(doc->project(), 1, 5).Number, 3); // line 3 moved down by two
        grid()->selectRect({{1, 4}, {1, 3}});
        item("DeleteLinesItem")->trigger(); // the question is answered with OK
        QCOMPARE(contactCell(doc->project(), 1, 3).Number, 3);
        QCOMPARE(doc->history().undoCount(), std::size_t{3}); // the filled lines, the insert, the delete
        // Two undos remove the delete and the insert and leave only the fillLines step, whose
        // state is the saved snapshot.
        item("UndoItem")->trigger();
        item("UndoItem")->trigger();
        QVERIFY(!doc->ProjectDiffersFromSnapshot());
    }
};

QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
