// The main window driven by object name: pop-ups, questions, languages, caption, secondary windows,
// the comment box, keyboard wire drawing and the mode switch.

#include "model/codepage.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/temp_dir.h"
#include "support/ui_shell.h"
#include "ui/LadderMessage.h"
#include "ui/child_form.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/port_settings.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace ladder;

// Each private slot drives the window through a shell that init starts and cleanup stops, so every
// slot begins with a fresh form and document. It reaches widgets and actions by object name and
// reads the result back from the project held by doc. As the tests use them, ui->shown collects
// every message the window shows and ui->answers supplies the replies to its questions in order.
// files.names supplies the names that file dialogs return, and files.titles records the titles of
// the dialogs opened.
class MainFormTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // Finds a pop-up entry by object name. findChild searches all descendants, so an entry inside
    // a sub-menu is found too. A sub-menu's own entry is its menuAction, which need not be a child
    // carrying that name. So when no QAction matches, the sub-menus are searched by their menu
    // action's name. Returns null when neither search matches.
    QAction* popupItem(QMenu* menu, const QString& name) const {
        QAction* a = menu->findChild<QAction*>(name);
        if (a == nullptr) {
            for (QMenu* m : menu->findChildren<QMenu*>()) {
                if (m->menuAction()->objectName() == name) {
                    return m->menuAction();
                }
            }
        }
        return a;
    }
    // Puts each test's setup through the document's own edit path for the Ladder block, so the
    // window sees the change as it would see a user's edit.
    void edit(const std::function<void(Project&)>& change) { doc->edit(block::Ladder, change); }

  private slots:
    // Runs once before the first slot, unlike init, which runs before each slot.
    void initTestCase() { keepSettingsApart(); }

    // A shell that fails to start fails only the current slot; cleanup still stops it before the
    // next slot.
    void init() { QVERIFY(startShell()); }
    void cleanup() { stopShell(); }

    // Cell coordinates map one way throughout. Contact k of a row sits in grid column 2k-1, the
    // link after it in column 2k, the coil in column 11 and the comment in column 12; the row
    // number stays the same. For example, contactCell(p, 2, 4) appears at grid cell {3, 4}, and
    // contactCell(p, 4, 4) at {7, 4}.
    void contactPopupTicksAndEnabledStates() {
        edit([](Project& p) {
            contactCell(p, 2, 4) = {kind::Tmr, 4, 1};
            contactCell(p, 3, 4) = {kind::Pswd, 2, 0};
            contactCell(p, 4, 4) = {kind::Inverter, 0, 0};
        });
        // There is one contact pop-up for the whole window. Each prepareContactPopup call re-ticks
        // and re-enables its entries for the current cell. That is why every check below follows a
        // fresh prepare.
        QMenu* m = form->contactPopup();

        // This is the Tmr contact with number 4 and mode 1. Its ticks follow the entry names:
        // ContactKind5 for its kind, Contact5_4 for kind and number, and NormallyClosedItem for
        // mode 1, with no other entry of each group ticked.
        form->grid()->setCurrentCell({3, 4});
        form->prepareContactPopup(false);
        QVERIFY(popupItem(m, QStringLiteral("ContactKind5"))->isChecked());
        QVERIFY(!popupItem(m, QStringLiteral("ContactKind2"))->isChecked());
        QVERIFY(popupItem(m, QStringLiteral("Contact5_4"))->isChecked());
        QVERIFY(!popupItem(m, QStringLiteral("Contact5_3"))->isChecked());
        QVERIFY(popupItem(m, QStringLiteral("NormallyClosedItem"))->isChecked());
        QVERIFY(!popupItem(m, QStringLiteral("NormallyOpenItem"))->isChecked());
        QVERIFY(popupItem(m, QStringLiteral("RisingEdgeItem"))->isEnabled());
        QVERIFY(popupItem(m, QStringLiteral("DeleteContactItem"))->isEnabled());

        form->grid()->setCurrentCell({5, 4}); // Pswd: no edge modes
        form->prepareContactPopup(false);
        QVERIFY(popupItem(m, QStringLiteral("NormallyClosedItem"))->isEnabled());
        QVERIFY(!popupItem(m, QStringLiteral("RisingEdgeItem"))->isEnabled());
        QVERIFY(!popupItem(m, QStringLiteral("FallingEdgeItem"))->isEnabled());

        form->grid()->setCurrentCell({7, 4}); // inverter: no modes, "Inverter" ticked
        form->prepareContactPopup(false);
        QVERIFY(popupItem(m, QStringLiteral("InverterItem"))->isChecked());
        QVERIFY(!popupItem(m, QStringLiteral("LinkItem"))->isChecked());
        QVERIFY(!popupItem(m, QStringLiteral("NormallyOpenItem"))->isEnabled());
        QVERIFY(!popupItem(m, QStringLiteral("NormallyOpenItem"))->isChecked());

        // On an empty cell nothing can be deleted, but a line can still be inserted there.
        form->grid()->setCurrentCell({1, 9}); // empty
        form->prepareContactPopup(false);
        QVERIFY(!popupItem(m, QStringLiteral("DeleteContactItem"))->isEnabled());
        QVERIFY(popupItem(m, QStringLiteral("InsertLineItem"))->isEnabled());

        form->grid()->setCurrentCell({3, 4}); // find mode: as an empty cell, editing entries off
        form->prepareContactPopup(true);
        QVERIFY(!popupItem(m, QStringLiteral("ContactKind5"))->isChecked());
        QVERIFY(!popupItem(m, QStringLiteral("Contact5_4"))->isChecked());
        // QVERIFY2 reports which entry was wrongly left enabled.
        for (const char* name : {"LinkItem", "InverterItem", "InsertLineItem", "DeleteLineItem",
                                 "DeleteContactItem", "NormallyOpenItem", "RisingEdgeItem"}) {
            QVERIFY2(!popupItem(m, QLatin1String(name))->isEnabled(), name);
        }

        // Sub-menus hold the numbers of their kind.
        QCOMPARE(
            m->findChild<QMenu*>(QStringLiteral("ContactKind2Menu"))->findChildren<QToolButton*>().size(),
            28);
        // Long sub-menus break into columns: DIn every 14 entries, Aux every 16.
        const auto columns = [m](const char* menu) {
            // Reads the size of the grid layout of the "<menu>Numbers" panel. For example,
            // ContactKind2's 28 number buttons at 14 per column fill 14 rows and 2 columns. Aux's
            // 16 rows and 3 columns mean more than 32 and at most 48 numbers.
            auto* layout = qobject_cast<QGridLayout*>(
                m->findChild<QWidget*>(QLatin1String(menu) + QStringLiteral("Numbers"))->layout());
            return std::pair{layout->rowCount(), layout->columnCount()};
        };
        QCOMPARE(columns("ContactKind2Menu"), (std::pair{14, 2}));
        QCOMPARE(columns("ContactKind4Menu"), (std::pair{16, 3}));
        QCOMPARE(columns("ContactKind3Menu"), (std::pair{10, 2}));
        // Number entries show the operand's label, not just its index, as the texts of Contact12_3
        // and Contact16_7 show.
        QCOMPARE(popupItem(m, QStringLiteral("Contact12_3"))->text(), QStringLiteral("F3"));
        QCOMPARE(popupItem(m, QStringLiteral("Contact16_7"))->text(), QStringLiteral("ErrRTC"));
    }

    // The coil pop-up follows the same naming: CoilKind<kind>, Coil<kind>_<number> and
    // CoilType<kind>_<mode>. Only the current kind's type entries are enabled. Link entries are
    // numbered one above the value stored in the cell: stored 9 ticks Link10, and triggering Link8
    // stores 7.
    void coilAndLinkPopups() {
        edit([](Project& p) {
            coilCell(p, 6) = {kind::DQ, 3, 2};
            linkCell(p, 2, 6) = 9;
        });
        QMenu* m = form->coilPopup();
        // Column 11 is the coil column, so this is the DQ coil of row 6 with number 3 and mode 2.
        form->grid()->setCurrentCell({11, 6});
        form->prepareCoilPopup(false);
        QVERIFY(popupItem(m, QStringLiteral("CoilKind3"))->isChecked());
        QVERIFY(popupItem(m, QStringLiteral("Coil3_3"))->isChecked());
        QVERIFY(popupItem(m, QStringLiteral("CoilType3_2"))->isChecked());
        QVERIFY(popupItem(m, QStringLiteral("CoilType3_0"))->isEnabled());
        QVERIFY(!popupItem(m, QStringLiteral("CoilType4_2"))->isEnabled()); // Aux's types: another kind
        QVERIFY(!popupItem(m, QStringLiteral("CoilType5_0"))->isEnabled());
        QVERIFY(popupItem(m, QStringLiteral("DeleteCoilItem"))->isEnabled());
        QCOMPARE(popupItem(m, QStringLiteral("Coil10_1"))->text(), QStringLiteral("SmARst"));
        QCOMPARE(popupItem(m, QStringLiteral("Coil10_5"))->text(), QStringLiteral("1"));

        // Triggering an entry edits the cell under the cursor at once: first the mode becomes 4,
        // then the kind changes through a number entry of kind 6.
        popupItem(m, QStringLiteral("CoilType3_4"))->trigger();
        QCOMPARE(coilCell(doc->project(), 6).CoilMode, 4);
        popupItem(m, QStringLiteral("Coil6_2"))->trigger();
        QCOMPARE(coilCell(doc->project(), 6).Kind, kind::Cnt);

        // Row 7 has no coil, so there is nothing to delete and no type to choose.
        form->grid()->setCurrentCell({11, 7});
        form->prepareCoilPopup(false);
        QVERIFY(!popupItem(m, QStringLiteral("DeleteCoilItem"))->isEnabled());
        QVERIFY(!popupItem(m, QStringLiteral("CoilType3_0"))->isEnabled());

        // Links have their own pop-up, and prepareLinkPopup takes no find flag. Cell {4, 6} is the
        // link after contact 2, which holds 9.
        QMenu* links = form->linkPopup();
        form->grid()->setCurrentCell({4, 6});
        form->prepareLinkPopup();
        QVERIFY(popupItem(links, QStringLiteral("Link10"))->isChecked());
        QVERIFY(!popupItem(links, QStringLiteral("Link1"))->isChecked());
        popupItem(links, QStringLiteral("Link8"))->trigger();
        QCOMPARE(linkCell(doc->project(), 2, 6), 7);
    }

    // Entries place operands, modes apply only where they are enabled, and find mode turns the
    // same entries into a search.
    void popupEntriesEditAndSearch() {
        QMenu* m = form->contactPopup();
        form->grid()->setCurrentCell({3, 2});
        form->prepareContactPopup(false);
        // Cell {3, 2} is contact 2 of row 2, which starts empty. Choosing Contact4_7 makes it Aux
        // number 7.
        popupItem(m, QStringLiteral("Contact4_7"))->trigger();
        QCOMPARE(contactCell(doc->project(), 2, 2).Kind, kind::Aux);
        QCOMPARE(contactCell(doc->project(), 2, 2).Number, 7);
        // The pop-up was prepared while the cell was empty, so the edge entry is still disabled
        // from that prepare and the mode stays 0. Preparing again on the now-filled cell enables
        // it, and the falling edge stores mode 3.
        popupItem(m, QStringLiteral("FallingEdgeItem"))->trigger(); // disabled on the empty cell it opened on
        QCOMPARE(contactCell(doc->project(), 2, 2).Mode, 0);
        form->prepareContactPopup(false);
        popupItem(m, QStringLiteral("FallingEdgeItem"))->trigger();
        QCOMPARE(contactCell(doc->project(), 2, 2).Mode, 3);

        // Find mode: choosing a number searches instead of editing, and F3 repeats it.
        form->grid()->setCurrentCell({1, 1});
        // Starting from {1, 1}, the search lands on the only Aux 7 placed, at {3, 2}. The cell it
        // started from is left untouched.
        form->prepareContactPopup(true);
        popupItem(m, QStringLiteral("Contact4_7"))->trigger();
        QCOMPARE(form->grid()->currentCell(), (GridCell{3, 2}));
        QCOMPARE(contactCell(doc->project(), 1, 1).Kind, 0);
        form->grid()->setCurrentCell({1, 1});
        // F3 runs the remembered contact search again from the cursor. A successful search shows
        // no message, so ui->shown stays empty.
        QTest::keyClick(form->grid(), Qt::Key_F3);
        QCOMPARE(form->grid()->currentCell(), (GridCell{3, 2}));
        QVERIFY(ui->shown.empty());
        QTest::keyClick(form->grid(), Qt::Key_F4); // no coil search remembered: nothing
        QVERIFY(ui->shown.empty());
    }

    // The pop-ups work from the keyboard alone: Shift+F10 or the menu key opens the current
    // cell's pop-up, arrows move among the entries and the numbers, Enter places, Escape closes.
    void popupsFromTheKeyboard_data() {
        // Each row gives a grid column (3 for contact 2, 4 for the link after it, 11 for the
        // coil), the key that opens the pop-up and a key script. The scripts "drde" and "drre"
        // differ only in their third key. Down picks DIn 2, while right jumps one column of 14
        // numbers to DIn 15.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("keys"); // d u l r: arrows, e: Enter, x: Escape
        QTest::newRow("contact DIn2 by Shift+F10") << 3 << "shift+f10"
                                                   << "drde";
        QTest::newRow("contact DIn15 by the menu key") << 3 << "menu"
                                                       << "drre";
        QTest::newRow("link 8 by the menu key") << 4 << "menu"
                                                << "drde";
        QTest::newRow("coil Aux3 by Shift+F10") << 11 << "shift+f10"
                                                << "ddrdde";
        // Two Escapes are needed, one for the inner panel and one for the pop-up. The contact
        // stays empty.
        QTest::newRow("escape places nothing") << 3 << "menu"
                                               << "drdxx";
    }
    // Every key of the script is sent from a timer, not inline. The pop-up may run its own event
    // loop, so the key that opens it may not return until the pop-up has closed.
    void popupsFromTheKeyboard() {
        QFETCH(int, column);
        QFETCH(QString, opener);
        QFETCH(QString, keys);
        LadderGrid* g = form->grid();
        g->setFocus();
        g->setCurrentCell({column, 2});
        // Each key goes where the keyboard is: a focused button of a pop-up's panel, else the
        // innermost open pop-up. The last key's pop-up closing ends the script.
        QStringList script = keys.split(QString(), Qt::SkipEmptyParts);
        // Held in a std::function and captured by reference so that each run can schedule the next
        // one. The chain stops, arming no timer, once no pop-up is open or the script is spent.
        std::function<void()> step = [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (popup == nullptr || script.isEmpty()) {
                return;
            }
            // Panel buttons inside the pop-up take the keyboard focus and must get arrows and
            // Enter themselves. A focus widget outside the pop-up would never see the key, so the
            // pop-up gets it instead.
            QWidget* target = QApplication::focusWidget();
            if (target == nullptr || !popup->isAncestorOf(target)) {
                target = popup;
            }
            static const QHash<QString, Qt::Key> codes{{"d", Qt::Key_Down},   {"u", Qt::Key_Up},
                                                       {"l", Qt::Key_Left},   {"r", Qt::Key_Right},
                                                       {"e", Qt::Key_Return}, {"x", Qt::Key_Escape}};
            // takeFirst consumes the key, so a script left non-empty after every pop-up has closed
            // shows that keys were lost.
            QTest::keyClick(target, codes.value(script.takeFirst()));
            QTimer::singleShot(20, form.get(), step);
        };
        // Armed before the opening key, for the reason given above: that key press may only return
        // once the pop-up is gone.
        QTimer::singleShot(20, form.get(), step);
        if (opener == QLatin1String("menu")) {
            QTest::keyClick(g, Qt::Key_Menu);
        } else {
            QTest::keyClick(g, Qt::Key_F10, Qt::ShiftModifier);
        }
        // Retries until no pop-up remains open. A script that never closes its pop-up fails here
        // on timeout instead of hanging.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY2(script.isEmpty(), qPrintable(script.join(QString())));
        const Project& p = doc->project();
        // The data tag selects what to expect: only the Escape row leaves contact 2 of row 2
        // empty.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        if (name.startsWith(QLatin1String("escape"))) {
            QCOMPARE(contactCell(p, 2, 2).Kind, 0);
        } else if (column == 3) {
            QCOMPARE(contactCell(p, 2, 2).Kind, kind::DIn);
            QCOMPARE(contactCell(p, 2, 2).Number, keys == QLatin1String("drde") ? 2 : 15);
        } else if (column == 4) {
            QCOMPARE(linkCell(p, 2, 2), 7); // entry 8: the second row's second shape
        } else {
            QCOMPARE(coilCell(p, 2).Kind, kind::Aux);
            QCOMPARE(coilCell(p, 2).Number, 3);
        }
        // The contact pop-up opens with Shift+F10 while Shift draws wires from the keyboard.
        // Opening the pop-up, or closing it, must not leave wire drawing on.
        QVERIFY(!form->editor().WireDrawing());
    }

    // Any command that would discard a changed project asks first. Only a Yes lets the command go
    // on.
    void unsavedDataQuestions() {
        // This edit makes the project differ from its snapshot, which is what triggers the
        // questions below.
        edit([](Project& p) { contactCell(p, 1, 1) = {kind::DIn, 1, 0}; });
        ui->answers = {false};
        // The reply No keeps the work: exactly one question is shown and the DIn contact survives.
        form->FileNewItemClick();
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(
            QString::fromStdString(ui->shown[0].text.en),
            QStringLiteral("There exists unsaved data and all unsaved data will be lost. Would you like to "
                           "start a new work?"));
        QCOMPARE(ui->shown[0].buttons, buttons::YesNo);
        QCOMPARE(contactCell(doc->project(), 1, 1).Kind, kind::DIn);
        // Enter alone never throws work away: No is the default of every such question.
        QCOMPARE(ui->shown[0].defaultButton, DefaultButton::Second);

        // Exit refused: the window stays.
        ui->answers = {false};
        // close() returns false because the refused question keeps the window open.
        QVERIFY(!form->close());
        QCOMPARE(
            QString::fromStdString(ui->shown.back().text.en),
            QStringLiteral("There exists unsaved data and all unsaved data will be lost. Do you want to exit "
                           "application?"));
        QCOMPARE(ui->shown.back().defaultButton, DefaultButton::Second);
        QVERIFY(form->isVisible());

        // Open asks message 53; No opens no dialog.
        ui->answers = {false};
        form->FileOpenItemClick();
        // The question is compared with the catalogue's text for that message number, not with a
        // literal string.
        QCOMPARE(ui->shown.back().text.en, Message(53).en);
        QCOMPARE(ui->shown.back().defaultButton, DefaultButton::Second);
        // No file dialog was opened, since the title list is still empty.
        QVERIFY(files.titles.isEmpty());

        // New in English on a changed project: Yes gives a new project, in Turkish.
        form->EnglishMenuItemClick();
        ui->answers = {true};
        form->FileNewItemClick();
        QCOMPARE(contactCell(doc->project(), 1, 1).Kind, 0);
        QCOMPARE(doc->project().LanguageSelection, 1);
        QVERIFY(!doc->ProjectDiffersFromSnapshot());
        const std::size_t asked = ui->shown.size();
        // Right after New the project matches its snapshot, so a second New asks nothing and the
        // count of shown messages stays the same.
        form->FileNewItemClick(); // nothing unsaved: no question
        QCOMPARE(ui->shown.size(), asked);

        // The language is part of the project: switching it counts as unsaved.
        form->EnglishMenuItemClick();
        ui->answers = {true};
        QVERIFY(form->close());
        QCOMPARE(ui->shown.size(), asked + 1);
    }

    // Every visible text follows the language selection: menu items, buttons, pop-up entries and
    // file-dialog titles. Language 0 is English and 1 is Turkish.
    void languageSwitchAndCaption() {
        QCOMPARE(item("FileMenuItem")->text(), QStringLiteral("&Dosya"));
        QCOMPARE(item("FileSaveAsItem")->text(), QStringLiteral("Yeni &İsimle Sakla"));
        QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("SimulationButton"))->text(),
                 QStringLiteral("Simülasyon"));
        QVERIFY(item("TurkishMenuItem")->isChecked());
        // The Ctrl+Alt+E shortcut does the same as the English menu entry, as the stored language
        // shows.
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
        QCOMPARE(doc->project().LanguageSelection, 0);
        QCOMPARE(item("FileMenuItem")->text(), QStringLiteral("&File"));
        QCOMPARE(item("FindContactItem")->text(), QStringLiteral("Search Contac&t   (F3 for next)"));
        // The language menu's caption names both languages, so it reads the same in English and in
        // Turkish.
        QCOMPARE(item("LanguageMenu")->text(), QStringLiteral("Dil/&Language"));
        QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("EditorButton"))->text(),
                 QStringLiteral("Editor"));
        QVERIFY(item("EnglishMenuItem")->isChecked());
        QVERIFY(!item("TurkishMenuItem")->isChecked());
        // Pop-up entries are retranslated as well as the menu bar, in both directions.
        QCOMPARE(form->contactPopup()->findChild<QAction*>(QStringLiteral("DeleteLineItem"))->text(),
                 QStringLiteral("Delete Line"));
        form->TurkishMenuItemClick();
        QCOMPARE(form->contactPopup()->findChild<QAction*>(QStringLiteral("DeleteLineItem"))->text(),
                 QStringLiteral("Satır Sil"));

        QCOMPARE(form->windowTitle(), QStringLiteral("FASNIK® Ladder Editor V2.4 Rev.B"));
        testing::TempDir dir;
        files.names = {dir.file("plant.ldr")};
        // A project without a name saves through the Save As dialog, titled in the current
        // language, with the name taken from files.names. The caption then gains " - plant.ldr"
        // and the project matches its snapshot.
        form->FileSaveItemClick(); // untitled: "Save As"
        QCOMPARE(files.titles.back(), QStringLiteral("Farklı Kaydet"));
        QCOMPARE(form->windowTitle(), QStringLiteral("FASNIK® Ladder Editor V2.4 Rev.B - plant.ldr"));
        QVERIFY(!doc->ProjectDiffersFromSnapshot());

        // Save onto the name keeps a backup; reopening restores the diagram.
        edit([](Project& p) { coilCell(p, 2) = {kind::Aux, 9, 0}; });
        // Saving again onto an existing file first keeps a copy beside it, named
        // plant_backup_.ldr.
        form->FileSaveItemClick();
        QVERIFY(QFile::exists(QString::fromStdString(dir.file("plant_backup_.ldr"))));
        // Nothing is unsaved after the save, so New asks no question and the caption drops the
        // file name.
        form->FileNewItemClick();
        QCOMPARE(form->windowTitle(), QStringLiteral("FASNIK® Ladder Editor V2.4 Rev.B"));
        files.names = {dir.file("plant.ldr")};
        // Reopening restores the coil's number 9 and puts the file name back in the caption.
        form->FileOpenItemClick();
        QCOMPARE(files.titles.back(), QStringLiteral("Aç"));
        QCOMPARE(coilCell(doc->project(), 2).Number, 9);
        QCOMPARE(form->windowTitle(), QStringLiteral("FASNIK® Ladder Editor V2.4 Rev.B - plant.ldr"));
    }

    // Each settings window is registered together with a callback that receives the request it was
    // opened with. While any such window is open the main window is inert. Its state comes back
    // exactly as it was only when the last of them closes.
    void childFormsMakeTheMainWindowInertAndRestoreIt() {
        // Settings entries stay disabled until their window registers.
        QVERIFY(!item("TimersMenuItem")->isEnabled());
        TChildForm timers(form.get());
        std::vector<int> requests;
        // Registering enables the matching menu entry.
        form->registerChildForm(ChildForm::Timers, &timers, [&](int r) { requests.push_back(r); });
        QVERIFY(item("TimersMenuItem")->isEnabled());

        item("DiagramMenuItem")->setEnabled(false); // a state to be restored exactly
        // View is disabled in editor mode, and Diagram has just been disabled by hand. The restore
        // must bring back both states as they were, not enable everything.
        QVERIFY(!item("ViewMenuItem")->isEnabled());
        // Opening the window from its shortcut passes request -1.
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QVERIFY(timers.isVisible());
        QCOMPARE(requests, std::vector<int>{-1});
        // While inert, every top-level menu, the grid and the mode buttons are disabled.
        QVERIFY(form->mainFormInert());
        for (QAction* top : form->menuBar()->actions()) {
            QVERIFY2(!top->isEnabled(), qPrintable(top->objectName()));
        }
        QVERIFY(!form->grid()->isEnabled());
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("SimulationButton"))->isEnabled());

        // Shortcuts of the disabled menus do nothing.
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
        QCOMPARE(doc->project().LanguageSelection, 1);

        // A second window over the inert main window: both must close before it comes back.
        form->AboutMenuItemClick();
        QWidget* about = form->findChild<QWidget*>(QStringLiteral("HakkindaForm"));
        QVERIFY(about->isVisible());
        about->close();
        QVERIFY(form->mainFormInert());
        timers.close();
        QVERIFY(!form->mainFormInert());
        QVERIFY(item("FileMenuItem")->isEnabled());
        // These are the exact states from before: Diagram stays disabled as set by hand, View and
        // the Editor button are disabled as in editor mode, and Simulation is enabled.
        QVERIFY(!item("DiagramMenuItem")->isEnabled());
        QVERIFY(!item("ViewMenuItem")->isEnabled());
        QVERIFY(form->grid()->isEnabled());
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("EditorButton"))->isEnabled());
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("SimulationButton"))->isEnabled());
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
        QCOMPARE(doc->project().LanguageSelection, 0);

        // A double click routes to the window with its request; unregistered windows open nothing.
        TChildForm machines(form.get());
        std::vector<int> machineRequests;
        form->registerChildForm(ChildForm::StateMachines, &machines,
                                [&](int r) { machineRequests.push_back(r); });
        edit([](Project& p) {
            contactCell(p, 1, 3) = {kind::SmB, 2, 0};
            contactCell(p, 2, 3) = {kind::DIn, 2, 0};
        });
        // A double click on contact 2 of row 3 (a DIn) opens no window and leaves the main window
        // usable. A double click on contact 1 (SmB number 2) opens the registered state-machine
        // window with request 1.
        form->LadderDrawGridDblClick({3, 3});
        QVERIFY(!form->mainFormInert());
        form->LadderDrawGridDblClick({1, 3});
        QVERIFY(machines.isVisible());
        QCOMPARE(machineRequests, std::vector<int>{1});
        machines.close();
        QVERIFY(!form->mainFormInert());
    }

    // The About window's form depends on the language: "HakkindaForm" in Turkish, without a
    // visible FeedbackLabel, and "AboutForm" in English.
    void aboutWindowsFollowTheLanguage() {
        form->AboutMenuItemClick();
        QWidget* tr = form->findChild<QWidget*>(QStringLiteral("HakkindaForm"));
        QVERIFY(tr && tr->isVisible());
        QCOMPARE(tr->windowTitle(), QStringLiteral("Hakkında"));
        QVERIFY(!tr->findChild<QWidget*>(QStringLiteral("FeedbackLabel"))->isVisible());
        tr->close();
        form->EnglishMenuItemClick();
        form->AboutMenuItemClick();
        QWidget* en = form->findChild<QWidget*>(QStringLiteral("AboutForm"));
        QVERIFY(en && en->isVisible());
        QCOMPARE(en->findChild<QLabel*>(QStringLiteral("VersionLabel"))->text(),
                 QStringLiteral("V2.4 Rev.B, March 2017"));
        // Closing through OK also restores the main window, so it is not left inert.
        QTest::mouseClick(en->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY(!en->isVisible());
        QVERIFY(!form->mainFormInert());
    }

    // The comment box opens on a double click in column 12 and accepts at most 38 characters.
    void commentBoxStoresOnLeavingAndCutsTo38() {
        QLineEdit* edit = form->commentEdit();
        form->LadderDrawGridDblClick({12, 3});
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->maxLength(), 38);
        edit->setText(QStringLiteral("Pompa çalışıyor"));
        // While it has the focus, Ctrl+X and Ctrl+A act on its text, not as menu shortcuts.
        edit->setFocus();
        // Ctrl+A selects the whole text and Ctrl+X cuts it, leaving the box empty. The window is
        // still visible afterwards, so the shortcuts did not reach the menus.
        QTest::keySequence(edit, QKeySequence(Qt::CTRL | Qt::Key_A));
        QTest::keySequence(edit, QKeySequence(Qt::CTRL | Qt::Key_X));
        QVERIFY(form->isVisible());
        QCOMPARE(edit->text(), QString());
        // The insert is 16 characters of text plus 40 x's, 56 in all. The 38-character limit
        // truncates it to the text plus 22 x's.
        edit->insert(QStringLiteral("Pompa çalışıyor ") + QString(40, QLatin1Char('x')));
        // Moving the focus away from the box stores its text and hides the box.
        form->grid()->setFocus();
        QVERIFY(!edit->isVisible());
        // The stored comment is decoded as UTF-8 before counting, so 38 counts characters. The
        // Turkish letters take more than one byte each, so the byte count is higher.
        const std::string stored = text(commentCell(doc->project(), 3));
        QCOMPARE(QString::fromStdString(stored).size(), 38);
        QVERIFY(QString::fromStdString(stored).startsWith(QStringLiteral("Pompa çalışıyor x")));
    }

    void escapeInTheCommentBoxKeepsTheStoredComment() {
        edit([](Project& p) { setText(commentCell(p, 4), "Pump"); });
        // Taking the snapshot after the setup means only the keys typed below could make the
        // project differ.
        doc->takeSavedSnapshot();
        form->LadderDrawGridDblClick({12, 4});
        QLineEdit* box = form->commentEdit();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral(" and fan"));
        // Escape drops " and fan" and keeps the stored "Pump". The project still matches its
        // snapshot.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        QCOMPARE(text(commentCell(doc->project(), 4)), std::string("Pump"));
        QVERIFY(!doc->ProjectDiffersFromSnapshot());
        // Enter keeps what was typed.
        form->LadderDrawGridDblClick({12, 4});
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Fan"));
        // Return stores the box's text and hides it.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(text(commentCell(doc->project(), 4)), std::string("Fan"));
    }

    // A command run while the comment box is open (by its shortcut, so the box keeps the focus)
    // sees the comment as typed.
    void commandsStoreTheCommentBeingTyped_data() {
        QTest::addColumn<QString>("command");
        for (const char* c : {"save", "close", "new", "open", "child window", "download", "simulation"}) {
            QTest::newRow(c) << QString::fromLatin1(c);
        }
    }
    // Each command is run while the comment box still holds "Pump". The text in the cell must then
    // be "Pump", both when the command acts and afterwards.
    void commandsStoreTheCommentBeingTyped() {
        QFETCH(QString, command);
        testing::TempDir dir;
        files.names = {dir.file("plant.ldr")};
        std::string seenByDownload;
        ShellHooks hooks;
        // The hook reads the comment when Download is called, so it sees what the command saw.
        hooks.Download = [&] { seenByDownload = text(commentCell(doc->project(), 3)); };
        form->setHooks(hooks);
        TChildForm timers(form.get());
        form->registerChildForm(ChildForm::Timers, &timers);

        form->LadderDrawGridDblClick({12, 3});
        QLineEdit* box = form->commentEdit();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Pump"));
        ui->answers = {false}; // keep the work when asked
        if (command == QLatin1String("save")) {
            // Ctrl+S is sent to the box. The file is then read back into a separate document with
            // its own dialogs; reading it shows no message and the comment is there.
            QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_S));
            QVERIFY(!doc->ProjectDiffersFromSnapshot());
            ProjectDocument reread;
            testing::ScriptedDialogs quiet;
            OpenLadderFile(reread, dir.file("plant.ldr"), quiet);
            QVERIFY(quiet.shown.empty());
            QCOMPARE(text(commentCell(reread.project(), 3)), std::string("Pump"));
        } else if (command == QLatin1String("close")) {
            // Storing the comment makes the project unsaved, so closing asks the exit question
            // exactly once. The queued No keeps the window open.
            QVERIFY(!form->close()); // the title bar's close and Alt+F4 alike
            QCOMPARE(ui->shown.size(), std::size_t{1});
            QCOMPARE(ui->shown[0].text.en, Message(NamedMessage::UnsavedDataExit).en);
        } else if (command == QLatin1String("new")) {
            form->FileNewItemClick();
            QCOMPARE(ui->shown.size(), std::size_t{1});
        } else if (command == QLatin1String("open")) {
            form->FileOpenItemClick();
            QCOMPARE(ui->shown.size(), std::size_t{1});
        } else if (command == QLatin1String("child window")) {
            // The shortcut is sent to the box, and the child window still opens. It is closed
            // again so the window is usable for the final checks.
            QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_T));
            QVERIFY(timers.isVisible());
            timers.close();
        } else if (command == QLatin1String("download")) {
            item("DownloadMenuItem")->trigger();
            QCOMPARE(seenByDownload, std::string("Pump"));
        } else if (command == QLatin1String("simulation")) {
            form->SimulationButtonClick();
            form->EditorButtonClick();
        }
        // Whichever command ran, the box is closed and the comment is stored.
        QVERIFY(!box->isVisible());
        QCOMPARE(text(commentCell(doc->project(), 3)), std::string("Pump"));
    }

    // Wires drawn by keyboard and by mouse go through link cells and contact cells alike.
    void keyboardWireDrawingAndDelete() {
        LadderGrid* g = form->grid();
        g->setFocus();
        g->setCurrentCell({1, 5});
        // Shift is pressed as a key of its own, not only as a modifier of the arrows, so the grid
        // knows it is held.
        QTest::keyPress(g, Qt::Key_Shift);
        QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyRelease(g, Qt::Key_Shift);
        // From {1, 5}, two steps reach {3, 5}. Link 1 (column 2) becomes 1 and contact 2 (column
        // 3) becomes a wire. Contact 1 in the starting column is left as it was.
        QCOMPARE(g->currentCell(), (GridCell{3, 5}));
        QCOMPARE(linkCell(doc->project(), 1, 5), 1);
        QCOMPARE(contactCell(doc->project(), 2, 5).Kind, kind::Wire);
        QCOMPARE(contactCell(doc->project(), 1, 5).Kind, 0);
        // Without Shift held the cursor draws nothing.
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Right);
        QCOMPARE(contactCell(doc->project(), 3, 5).Kind, 0);

        // Dragging with Shift held draws through every cell on the way.
        g->setCurrentCell({1, 9});
        QTest::keyPress(g, Qt::Key_Shift);
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, g->cellRect(1, 9).center());
        const QPoint end = g->cellRect(7, 9).center();
        // The move event is built by hand so that it carries the held left button and Shift. From
        // {1, 9} to {7, 9} it fills links 1 to 3 (columns 2, 4, 6) and contacts 2 to 4 (columns 3,
        // 5, 7).
        QMouseEvent drag(QEvent::MouseMove, QPointF(end), g->viewport()->mapToGlobal(QPointF(end)),
                         Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(g->viewport(), &drag);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, end);
        QTest::keyRelease(g, Qt::Key_Shift);
        for (int k : {1, 2, 3}) {
            QCOMPARE(linkCell(doc->project(), k, 9), 1);
        }
        for (int k : {2, 3, 4}) {
            QCOMPARE(contactCell(doc->project(), k, 9).Kind, kind::Wire);
        }

        // Delete clears the selected rectangle, dragged with the mouse.
        const QRect from = g->cellRect(3, 5);
        const QRect to = g->cellRect(6, 5);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, from.center());
        QMouseEvent move(QEvent::MouseMove, QPointF(to.center()),
                         g->viewport()->mapToGlobal(QPointF(to.center())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &move);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, to.center());
        QVERIFY(g->isSelected(4, 5));
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(contactCell(doc->project(), 2, 5).Kind, 0);
        QCOMPARE(linkCell(doc->project(), 1, 5), 1); // left of the rectangle
    }

    // The simulation starts only after the syntax hook passes. While it runs, editing is locked,
    // the cursor sits in the comment column, and the editor puts the cursor back where it was.
    void simulationModeLocksEditing() {
        bool checked = false;
        ShellHooks hooks;
        hooks.CheckSyntax = [&] {
            checked = true;
            return false;
        };
        form->setHooks(hooks);
        // An open comment is stored before the check, even when the check then fails.
        form->LadderDrawGridDblClick({12, 2});
        form->commentEdit()->setText(QStringLiteral("Pump on"));
        form->SimulationButtonClick();
        QVERIFY(checked);
        QVERIFY(!form->simulationRunning()); // a failed check keeps the editor
        QVERIFY(!form->commentEdit()->isVisible());
        QCOMPARE(text(commentCell(doc->project(), 2)), std::string("Pump on"));

        form->setHooks({});
        // The cursor at {3, 8} moves to {12, 8} when the simulation starts and returns to {3, 8}
        // in the editor.
        form->grid()->setCurrentCell({3, 8});
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        // During simulation, View and Language are enabled while File and data transfer are
        // disabled.
        QVERIFY(item("ViewMenuItem")->isEnabled());
        QVERIFY(!item("FileMenuItem")->isEnabled());
        QVERIFY(!item("DataTransferMenuItem")->isEnabled());
        QVERIFY(item("LanguageMenu")->isEnabled());
        QCOMPARE(form->grid()->currentCell(), (GridCell{12, 8}));
        form->grid()->setFocus();
        // Neither Delete nor a double click on the comment column opens the comment box during
        // simulation.
        QTest::keyClick(form->grid(), Qt::Key_Delete);
        form->LadderDrawGridDblClick({12, 8});
        QVERIFY(!form->commentEdit()->isVisible());

        form->EditorButtonClick();
        QVERIFY(!form->simulationRunning());
        QVERIFY(!item("ViewMenuItem")->isEnabled());
        QVERIFY(item("FileMenuItem")->isEnabled());
        QCOMPARE(form->grid()->currentCell(), (GridCell{3, 8}));
        // The device entries wait for their procedures.
        QVERIFY(!item("DownloadMenuItem")->isEnabled());
    }

    // A port's path comes from the LADDER_COM<n> environment variable if set, else from its
    // assignment, else /dev/ttyS<n-1>. For example, COM4 with an empty assignment gives
    // /dev/ttyS3, and COM20 gives /dev/ttyS19.
    void portEntriesShowWhereTheyLead() {
        qunsetenv("LADDER_COM2");
        qputenv("LADDER_COM3", "/tmp/from-environment");
        assignPort(2, QStringLiteral("/dev/pts/7"));
        assignPort(3, QStringLiteral("/dev/pts/8"));
        assignPort(4, QString());
        QCOMPARE(portPathFor(2), QStringLiteral("/dev/pts/7"));
        QCOMPARE(portPathFor(3), QStringLiteral("/tmp/from-environment")); // the environment wins
        QCOMPARE(portPathFor(4), QStringLiteral("/dev/ttyS3"));
        // Menu captions show each port's path after a tab. COM2's caption carries a mnemonic and
        // COM20's does not.
        form->updatePortCaptions();
        QCOMPARE(item("COM2MenuItem")->text(), QStringLiteral("COM&2\t/dev/pts/7"));
        QCOMPARE(item("COM20MenuItem")->text(), QStringLiteral("COM20\t/dev/ttyS19"));

        TPortAssignForm dialog(true);
        QCOMPARE(dialog.portBox(2)->currentText(), QStringLiteral("/dev/pts/7"));
        // Emptying COM2's box brings back its default path, /dev/ttyS1, once store() is called.
        dialog.portBox(2)->setEditText(QString());
        dialog.portBox(21)->setEditText(QStringLiteral("/dev/ttyUSB0"));
        dialog.store();
        QCOMPARE(portPathFor(2), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(portPathFor(21), QStringLiteral("/dev/ttyUSB0"));
        // Removed here so the variable does not reach later slots.
        qunsetenv("LADDER_COM3");

        // Choosing a port is a project setting, ticked in the menu.
        item("COM20MenuItem")->trigger();
        QCOMPARE(doc->project().ComPortSelection, 20);
        QVERIFY(item("COM20MenuItem")->isChecked());
        QVERIFY(!item("COM1MenuItem")->isChecked());
        item("CommNormalMenuItem")->trigger();
        QCOMPARE(doc->project().CommSpeedSelection, 2);
        QVERIFY(item("CommNormalMenuItem")->isChecked());
    }

    // The warning panel appears when the warning check passes on entering simulation. It cycles
    // through one word per Timer2Timer tick, and a click on it checks again and opens the list.
    void warningPanelWordsAndWindow() {
        auto* panel = form->findChild<QLabel*>(QStringLiteral("WarningPanel"));
        QVERIFY(!panel->isVisible());
        bool present = true;
        int checks = 0;
        ShellHooks hooks;
        hooks.CheckWarnings = [&] {
            ++checks;
            return present;
        };
        hooks.WarningList = [](Language) {
            return std::vector<std::string>{"Total 1 Warning(s)...", "", "1. x"};
        };
        form->setHooks(hooks);
        form->EnglishMenuItemClick();
        form->SimulationButtonClick();
        QCOMPARE(checks, 1);
        QVERIFY(panel->isVisible());
        QVERIFY(form->warningTimer()->isActive());
        // The four words repeat in the order Press, to, view, Warnings!, one per tick.
        QCOMPARE(panel->text(), QStringLiteral("Press"));
        QStringList words;
        for (int i = 0; i < 4; ++i) {
            form->Timer2Timer();
            words << panel->text();
        }
        QCOMPARE(words, (QStringList{"to", "view", "Warnings!", "Press"}));
        // The language switch shows the first Turkish word at once, without waiting for a tick.
        form->TurkishMenuItemClick();
        QCOMPARE(panel->text(), QStringLiteral("Uyarıları"));

        // A click checks again and shows the list.
        QTest::mouseClick(panel, Qt::LeftButton);
        QCOMPARE(checks, 2);
        auto* warnings = form->findChild<QDialog*>(QStringLiteral("WarningForm"));
        QVERIFY(warnings->isVisible());
        QCOMPARE(warnings->windowTitle(), QStringLiteral("Uyarılar"));
        // Over a running simulation too, every menu is dead while the window is open.
        for (QAction* top : form->menuBar()->actions()) {
            QVERIFY2(!top->isEnabled(), qPrintable(top->objectName()));
        }
        // The memo holds the list's lines joined by newlines, the empty line included.
        QCOMPARE(warnings->findChild<QPlainTextEdit*>(QStringLiteral("WarningMemo"))->toPlainText(),
                 QStringLiteral("Total 1 Warning(s)...\n\n1. x"));
        QTest::mouseClick(warnings->findChild<QPushButton*>(QStringLiteral("DoneButton")), Qt::LeftButton);
        // Done restores the simulation-mode menus, so View is enabled again.
        QVERIFY(!form->mainFormInert());
        QVERIFY(item("ViewMenuItem")->isEnabled());

        present = false;
        // With no warnings left, a click hides the panel and stops its timer.
        QTest::mouseClick(panel, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(!form->warningTimer()->isActive());
        warnings->close();
        form->EditorButtonClick();
    }

    // The Editor and Simulation buttons keep their places whether the warning panel shows or not,
    // so a second click lands on the same button.
    void modeButtonsNeverMove() {
        auto* panel = form->findChild<QLabel*>(QStringLiteral("WarningPanel"));
        auto* editor = form->findChild<QPushButton*>(QStringLiteral("EditorButton"));
        auto* simulation = form->findChild<QPushButton*>(QStringLiteral("SimulationButton"));
        // Activating the layout first makes the positions reflect the panel's current visibility.
        // The three points must stay the same in both languages, whether the panel is shown or
        // hidden.
        const auto places = [&] {
            form->centralWidget()->layout()->activate();
            return QList<QPoint>{panel->pos(), editor->pos(), simulation->pos()};
        };
        const QList<QPoint> expected{{16, 2}, {226, 2}, {300, 2}};
        for (bool english : {false, true}) {
            if (english) {
                form->EnglishMenuItemClick();
            }
            form->showWarningPanel(false);
            QCOMPARE(places(), expected);
            form->showWarningPanel(true);
            QVERIFY(panel->isVisible());
            QCOMPARE(places(), expected);
        }
        form->showWarningPanel(false);
    }

    // Download runs only after the syntax check passes, and then only if there are no warnings or
    // the user declines to review them. Erase always asks first.
    void dataTransferCommandsAskFirst() {
        int downloads = 0, erases = 0;
        bool syntaxOk = false, warnings = true;
        ShellHooks hooks;
        hooks.CheckSyntax = [&] { return syntaxOk; };
        hooks.CheckWarnings = [&] { return warnings; };
        hooks.Download = [&] { ++downloads; };
        hooks.EraseSoftware = [&] { ++erases; };
        form->setHooks(hooks);
        QVERIFY(item("DownloadMenuItem")->isEnabled());

        // A failed syntax check stops before any question is asked.
        item("DownloadMenuItem")->trigger(); // the syntax check fails: nothing
        QCOMPARE(downloads, 0);
        QVERIFY(ui->shown.empty());
        syntaxOk = true;
        // Yes to reviewing opens the warning window and skips the download. Here the default
        // button is the first one, unlike the discard questions.
        ui->answers = {true}; // review the warnings: the window opens, no download
        item("DownloadMenuItem")->trigger();
        QCOMPARE(downloads, 0);
        QCOMPARE(ui->shown.back().text.en,
                 std::string("Would you like to review \"Warnings\" before download?"));
        QCOMPARE(ui->shown.back().defaultButton, DefaultButton::First);
        QVERIFY(form->findChild<QDialog*>(QStringLiteral("WarningForm"))->isVisible());
        form->findChild<QDialog*>(QStringLiteral("WarningForm"))->close();
        ui->answers = {false};
        item("DownloadMenuItem")->trigger();
        QCOMPARE(downloads, 1);
        warnings = false;
        // Two questions in total were shown, each answered once, and the last download asked
        // nothing.
        item("DownloadMenuItem")->trigger(); // no warnings: no question
        QCOMPARE(downloads, 2);
        QCOMPARE(ui->shown.size(), std::size_t{2});

        ui->answers = {false};
        // The erase question defaults to No. The queued No erases nothing, and the later Yes
        // erases once.
        item("EraseSoftwareMenuItem")->trigger();
        QCOMPARE(erases, 0);
        QCOMPARE(ui->shown.back().text.en, Message(64).en);
        QCOMPARE(ui->shown.back().defaultButton, DefaultButton::Second);
        ui->answers = {true};
        item("EraseSoftwareMenuItem")->trigger();
        QCOMPARE(erases, 1);
    }

    // The window title follows the message kind and the language, the button texts follow the
    // language, and the default follows the request. A request with a single button hides the
    // second one.
    void messageWindowKindsAndButtons() {
        TLadderInformationForm* box = form->messageForm();
        box->prepare({Message(NamedMessage::LineWillBeDeleted), MessageKind::Warning,
                      buttons::OK | buttons::Cancel, DefaultButton::First});
        QCOMPARE(box->windowTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(box->textLabel()->text(), QStringLiteral("Satır silinecek..."));
        QCOMPARE(box->firstButton()->text(), QStringLiteral("Tamam"));
        QCOMPARE(box->secondButton()->text(), QStringLiteral("İptal"));
        QVERIFY(box->firstButton()->isDefault());

        form->EnglishMenuItemClick();
        box->prepare({Message(64), MessageKind::Error, buttons::YesNo, DefaultButton::Second});
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->firstButton()->text(), QStringLiteral("Yes"));
        QCOMPARE(box->secondButton()->text(), QStringLiteral("No"));
        QVERIFY(box->secondButton()->isDefault());

        box->prepare({Message(44), MessageKind::Information, buttons::OK, DefaultButton::First});
        QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
        QVERIFY(box->secondButton()->isHidden());

        // The box waits for its answer: Yes gives true, No false.
        QTimer::singleShot(0, box, [box] { box->firstButton()->click(); });
        QVERIFY(box->showMessage({Message(64), MessageKind::Warning, buttons::YesNo, DefaultButton::Second}));
        QTimer::singleShot(0, box, [box] { box->secondButton()->click(); });
        QVERIFY(
            !box->showMessage({Message(64), MessageKind::Warning, buttons::YesNo, DefaultButton::Second}));
        // From the keyboard: Enter presses the default button, Escape answers No whatever the default.
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        QVERIFY(!box->showMessage({Message(NamedMessage::UnsavedDataExit), MessageKind::Warning,
                                   buttons::YesNo, DefaultButton::Second}));
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        QVERIFY(box->showMessage({Message(64), MessageKind::Warning, buttons::YesNo, DefaultButton::First}));
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
        QVERIFY(!box->showMessage({Message(64), MessageKind::Warning, buttons::YesNo, DefaultButton::First}));
    }

    // A box shows its whole word-wrapped text, the sentence that says which button does what
    // included, above the buttons and inside the screen.
    void messageBoxesShowTheirWholeText_data() {
        // Eight rows in all, each of four messages in both languages, tagged for example "247 en".
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("english");
        for (int number : {247, 248, 53, 64}) {
            for (bool english : {false, true}) {
                QTest::addRow("%d %s", number, english ? "en" : "tr") << number << english;
            }
        }
    }
    void messageBoxesShowTheirWholeText() {
        QFETCH(int, number);
        QFETCH(bool, english);
        if (english) {
            form->EnglishMenuItemClick();
        }
        TLadderInformationForm* box = form->messageForm();
        // Queues a No click that fires once the box is waiting for its answer.
        const auto answerNo = [box] { QTimer::singleShot(0, box, [box] { box->secondButton()->click(); }); };
        // The one box is reused: a short message before must not leave it too small.
        answerNo();
        // A short message shown first leaves the reused box at a small size.
        box->showMessage({Message(44), MessageKind::Information, buttons::YesNo, DefaultButton::First});
        QRect textArea, needed, onBox, buttonRow, boxRect;
        // The sizes are measured while the box is waiting, as it is shown to the user. The No
        // click then ends the wait.
        QTimer::singleShot(0, box, [&] {
            QLabel* label = box->textLabel();
            textArea = label->contentsRect();
            // The text laid out with word wrap inside the label's contents must fit that area in
            // both height and width.
            needed = label->fontMetrics().boundingRect(textArea, Qt::TextWordWrap, label->text());
            onBox = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
            buttonRow = QRect(box->firstButton()->mapTo(box, QPoint(0, 0)), box->firstButton()->size());
            boxRect = box->frameGeometry();
            box->secondButton()->click();
        });
        box->showMessage({Message(number), MessageKind::Warning, buttons::YesNo, DefaultButton::Second});
        QVERIFY2(needed.height() <= textArea.height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(textArea.height())));
        QVERIFY(needed.width() <= textArea.width());
        // The label lies inside the box and above the button row, and the box fits the available
        // screen.
        QVERIFY(QRect(QPoint(0, 0), boxRect.size()).contains(onBox));
        QVERIFY(onBox.bottom() < buttonRow.top());
        QVERIFY(boxRect.width() <= box->screen()->availableGeometry().width());
        QVERIFY(boxRect.height() <= box->screen()->availableGeometry().height());

        // At 1920 x 1080 the box stays within the screen as well.
        box->prepare({Message(number), MessageKind::Warning, buttons::YesNo, DefaultButton::Second});
        // fitTo is checked against a fixed 1920 by 1080 area. The label must be at least as tall
        // as its text needs at its width.
        box->fitTo(QRect(0, 0, 1920, 1080));
        QVERIFY(box->width() <= 1920 && box->height() <= 1080);
        QVERIFY(box->textLabel()->height() >= box->textLabel()->heightForWidth(box->textLabel()->width()));
    }

    // A transfer shows the progress bar and label and disables the grid and the menus. Ending it
    // restores the grid at once but the menus only later.
    void transferFrameDisablesAndRestores() {
        form->EnglishMenuItemClick();
        form->beginTransfer();
        auto* bar = form->findChild<QProgressBar*>(QStringLiteral("CommProgressBar"));
        auto* label = form->findChild<QLabel*>(QStringLiteral("DownloadLabel"));
        QVERIFY(bar->isVisible() && label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Downloading to device : "));
        QVERIFY(!form->grid()->isEnabled());
        for (const char* name : {"FileMenuItem", "ParametersMenuItem", "DiagramMenuItem", "LanguageMenu",
                                 "DataTransferMenuItem", "MiscellaneousMenuItem"}) {
            QVERIFY2(!item(name)->isEnabled(), name);
        }
        // The bar counts from 0 to 200 and then starts again at 0. Steps 1 to 200 reach 200, step
        // 201 goes back to 0, and step 205 gives 4.
        for (int i = 0; i < 205; ++i) {
            form->advanceTransferProgress();
        }
        QCOMPARE(bar->value(), 4); // 0..200, then round again
        // The device name is added after the label's fixed text.
        form->appendTransferDeviceName(QStringLiteral("HBQ-R1410-y-x"));
        QCOMPARE(label->text(), QStringLiteral("Downloading to device : HBQ-R1410-y-x"));
        form->endTransfer();
        QVERIFY(!bar->isVisible() && !label->isVisible());
        QVERIFY(form->grid()->isEnabled());
        // The menus stay disabled after endTransfer until endTransferMenus, which comes after the
        // result message.
        QVERIFY(!item("FileMenuItem")->isEnabled()); // until after the result message
        form->endTransferMenus();
        QVERIFY(item("FileMenuItem")->isEnabled());
        QVERIFY(item("LanguageMenu")->isEnabled());
    }

    // The welcome window appears within a second and makes the main window inert. The file named
    // in the arguments is opened at least 1900 ms after the start. A missing file gives an error
    // whose Turkish text names the file, and by then the main window is usable again.
    void startUpOpensTheArgumentAfterTheWelcomeWindow() {
        QElapsedTimer clock;
        clock.start();
        form->startWelcome({QStringLiteral("/nonexistent/plant.ldr")});
        QTRY_VERIFY_WITH_TIMEOUT(form->findChild<QWidget*>(QStringLiteral("WellcomeForm")) != nullptr, 1000);
        QVERIFY(form->mainFormInert());
        QTRY_VERIFY_WITH_TIMEOUT(!ui->shown.empty(), 5000);
        QVERIFY(clock.elapsed() >= 1900);
        QVERIFY(!form->mainFormInert());
        QCOMPARE(ui->shown[0].kind, MessageKind::Error);
        QVERIFY(QString::fromStdString(ui->shown[0].text.tr).contains(QStringLiteral("plant.ldr")));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
