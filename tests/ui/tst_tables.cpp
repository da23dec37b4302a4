// The parameter table windows driven by object name: opening from the menu and from the ladder,
// the in-place entries' commit rules, messages, lists, the analog comparator's closing warning,
// languages and the clock choices.

#include "model/operands.h"
#include "support/click.h"
#include "support/ui_shell.h"
#include "ui/AnalogComparatorUnit.h"
#include "ui/CounterComparatorUnit.h"
#include "ui/SystemFlagCommentsUnit.h"
#include "ui/TimerUnit.h"
#include "ui/laddermain.h"
#include "ui/table_forms.h"
#include "ui/table_pictures.h"

#include <QAction>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <cstring>

using namespace ladder;

// Drives the parameter table windows by object name. forms pairs each ChildForm id with the window
// created for it. It is filled in init and cleared in cleanup before the shell stops, so no
// pointer outlives its shell. Each test opens its window either through the main form's child-form
// id, a menu action or a ladder double click.
class TablesTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // Looks the window up by object name under the main form. The result is nullptr when no child
    // has that name.
    TTableForm* window(const char* name) const { return form->findChild<TTableForm*>(QLatin1String(name)); }
    static TTableGrid* gridOf(QWidget* w, const char* name) {
        return w->findChild<TTableGrid*>(QLatin1String(name));
    }
    // Opens through the window's ChildForm id, then requires it to hold the focus. A failed
    // QVERIFY returns only from this helper.
    void openWindow(TTableForm* w) {
        QVERIFY(form->openChildForm(childOf(w)));
        QVERIFY(focusWindow(w));
    }
    // Linear search of forms. A window not found there yields ChildForm::Printing.
    ChildForm childOf(TTableForm* w) const {
        for (const auto& [id, f] : forms) {
            if (f == w) {
                return id;
            }
        }
        return ChildForm::Printing;
    }
    std::vector<std::pair<ChildForm, TTableForm*>> forms;

  private slots:
    void initTestCase() { keepSettingsApart(); }

    // The table forms are created on the main form before it is shown.
    void init() {
        buildShell();
        forms = createTableForms(*form);
        QVERIFY(showShell());
    }
    void cleanup() {
        forms.clear();
        stopShell();
    }

    // One row per window. kind and number describe the ladder element that leads there, and coil
    // picks the coil column over contact column 1. Kind 0 marks the analog inputs, which no
    // element reaches. Titles are English because the test selects English first.
    void everyWindowOpensFromItsMenuAndFromTheLadder_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("coil");
        QTest::addColumn<QString>("titleEn");
        const auto row = [](const char* tag, const char* menu, const char* win, const char* grid, int k,
                            int n, bool coil, const char* title) {
            QTest::newRow(tag) << QString::fromLatin1(menu) << QString::fromLatin1(win)
                               << QString::fromLatin1(grid) << k << n << coil << QString::fromUtf8(title);
        };
        row("DIn", "DiscreteInputsMenuItem", "DiscreteInputForm", "DiscreteInputStringGrid", kind::DIn, 27,
            false, "Discrete Input Settings");
        row("DInFlt", "DiscreteInputsMenuItem", "DiscreteInputForm", "DiscreteInputStringGrid", kind::DInFlt,
            5, false, "Discrete Input Settings");
        row("DQ", "DiscreteOutputsMenuItem", "DiscreteOutputForm", "DiscreteOutputStringGrid", kind::DQ, 20,
            true, "Discrete Output Notes");
        row("Aux", "AuxillariesMenuItem", "AuxiliaryForm", "AuxiliaryStringGrid", kind::Aux, 48, true,
            "Auxiliary Relay Settings");
        row("Tmr", "TimersMenuItem", "TimerForm", "TimerStringGrid", kind::Tmr, 31, false,
            "Timer Parameters");
        row("TmrTick", "TimerTicksMenuItem", "TimerTickForm", "TimerTickStringGrid", kind::TmrTick, 2, true,
            "Timer Tick Notes");
        row("Cnt", "CountersMenuItem", "CounterForm", "CounterStringGrid", kind::Cnt, 30, true,
            "Counter Parameters");
        row("CntCmp", "CounterComparatorsMenuItem", "CounterComparatorForm", "CounterComparatorStringGrid",
            kind::CntCmp, 29, false, "Counter Comparator Parameters");
        row("FstCnt", "FastInputScalerMenuItem", "FastInputScalerForm", "FastInputScalerStringGrid",
            kind::FstCnt, 2, false, "Fast Input Counter Parameters");
        row("KeyFlt", "KeysMenuItem", "KeysForm", "KeysStringGrid", kind::KeyFlt, 3, false,
            "Front Panel F Keys");
        row("AnIn", "_0_10V_AnalogInputsMenuItem", "_0_10V_AnalogInputsForm", "_0_10V_AnalogInputsStringGrid",
            0, 0, false, "0 - 10V Analog Input Parameters");
        row("AnCmp", "AnalogComparatorsMenuItem", "AnalogComparatorForm", "AnalogComparatorStringGrid",
            kind::AnCmp, 16, false, "Analog Comparator Parameters");
        row("CfgFlg", "CfgFlgMenuItem", "ConfigurationFlagsForm", "ConfigurationFlagsStringGrid",
            kind::CfgFlg, 4, false, "Configuration Flags Power On Values");
        row("Sys", "SystemFlagsMenuItem", "SystemFlagCommentsForm", "SystemFlagCommentsStringGrid", kind::Sys,
            7, false, "System Settings");
    }
    void everyWindowOpensFromItsMenuAndFromTheLadder() {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(QString, gridName);
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(bool, coil);
        QFETCH(QString, titleEn);
        // Set before opening so the title is read in English.
        doc->edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
        auto* w = form->findChild<TTableForm*>(windowName);
        QVERIFY(w != nullptr);
        TTableGrid* g = gridOf(w, qPrintable(gridName));
        QVERIFY(g != nullptr);

        QAction* item = form->action(menuItem);
        QVERIFY(item != nullptr && item->isEnabled());
        item->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(form->mainFormInert());
        QCOMPARE(w->windowTitle(), titleEn);
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("DoneButton"))->text(), QStringLiteral("Done"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("DoneButton")), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!form->mainFormInert());
        // The main menu is usable again once the window is done.
        QVERIFY(form->action(QStringLiteral("FileMenuItem"))->isEnabled());

        if (kind == 0) {
            return; // no ladder element leads to the analog inputs
        }
        // The element sits on ladder row 4. Double clicking it opens the window on record number,
        // with row number − 1, the zero-based index, scrolled into view.
        doc->edit(block::Ladder, [&](Project& p) {
            if (coil) {
                coilCell(p, 4) = {kind, number, 0};
            } else {
                contactCell(p, 1, 4) = {kind, number, 0};
            }
        });
        form->LadderDrawGridDblClick({coil ? grid::CoilColumn : 1, 4});
        QVERIFY(w->isVisible());
        QCOMPARE(g->currentRecord(), number);
        QVERIFY(g->isVisible());
        QVERIFY(g->viewport()->rect().intersects(g->visualItemRect(g->item(number - 1, 0))));
        w->close();
        QVERIFY(!form->mainFormInert());
        // From the menu the last row stays.
        item->trigger();
        QCOMPARE(g->currentRecord(), number);
        w->close();
    }

    // Aux 4000 is beyond the table's rows. The window still opens, and the record shown
    // beforehand, 7, stays current.
    void aNumberOutsideTheTableOpensTheWindowAndKeepsTheRow() {
        TTableForm* w = window("AuxiliaryForm");
        TTableGrid* g = gridOf(w, "AuxiliaryStringGrid");
        g->showRecord(7);
        doc->edit(block::Ladder, [](Project& p) { coilCell(p, 2) = {kind::Aux, 4000, 0}; });
        form->LadderDrawGridDblClick({grid::CoilColumn, 2});
        QVERIFY(w->isVisible());
        QCOMPARE(g->currentRecord(), 7);
        w->close();
    }

    // how names the way the filter entry is left, and stored whether the typed value must reach
    // the project.
    void entriesCommitOnLeavingEnterAndCloseButNotOnEscapeOrDeactivation_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::newRow("focus to another control") << "focus" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Done") << "done" << true;
        QTest::newRow("title-bar close") << "close" << true;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("application deactivated") << "deactivate" << false;
    }
    // openEditor takes the 1-based record, so record 3 is DiscreteInputTable[2]. Typing "007" into
    // the "0.00" mask gives 0.07, stored as 7 hundredths and shown red. The deactivation case
    // sends FocusOut with the active-window reason straight to the editor. The editor then stays
    // open and nothing is stored.
    void entriesCommitOnLeavingEnterAndCloseButNotOnEscapeOrDeactivation() {
        QFETCH(QString, how);
        QFETCH(bool, stored);
        TTableForm* w = window("DiscreteInputForm");
        openWindow(w);
        TTableGrid* g = gridOf(w, "DiscreteInputStringGrid");
        g->openEditor(3, 1);
        auto* e = editor<QLineEdit>(g, "FilterMaskEdit");
        QVERIFY(e != nullptr);
        QCOMPARE(e->displayText(), QStringLiteral("0.00"));
        QTest::keyClicks(e, QStringLiteral("007"));
        if (how == "focus") {
            w->findChild<QPushButton*>(QStringLiteral("DoneButton"))->setFocus(Qt::TabFocusReason);
        } else if (how == "enter") {
            QTest::keyClick(e, Qt::Key_Return);
        } else if (how == "done") {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("DoneButton")), Qt::LeftButton);
        } else if (how == "close") {
            w->close();
        } else if (how == "escape") {
            QTest::keyClick(e, Qt::Key_Escape);
            QVERIFY(w->isVisible()); // Escape drops the entry, not the window
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(e, &out);
            QVERIFY(e->isVisible());
        }
        QCOMPARE(doc->project().DiscreteInputTable[2].FilterOn, stored ? 7 : 0);
        QVERIFY(ui->shown.empty());
        if (how != "deactivate") {
            QVERIFY(!e->isVisible());
        }
        // Checked only while the window is still visible, since the Done and close cases have
        // hidden it.
        if (stored && w->isVisible()) {
            QCOMPARE(g->item(2, 1)->text(), QStringLiteral("0.07"));
            QCOMPARE(g->item(2, 1)->foreground().color(), QColor(Qt::red));
        }
        w->close();
        QVERIFY(!form->mainFormInert());
    }

    // "251" gives 2.51, which is refused with Message(68) as an error. memcmp on the whole Project
    // proves no byte of it changed.
    void messagesGoThroughTheMessageInterfaceOncePerEntry() {
        TTableForm* w = window("DiscreteInputForm");
        openWindow(w);
        TTableGrid* g = gridOf(w, "DiscreteInputStringGrid");
        const Project before = doc->project();
        g->openEditor(1, 1);
        auto* e = editor<QLineEdit>(g, "FilterMaskEdit");
        QTest::keyClicks(e, QStringLiteral("251"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(ui->shown[0].kind, MessageKind::Error);
        QCOMPARE(ui->shown[0].text.en, Message(68).en);
        QCOMPARE(std::memcmp(&doc->project(), &before, sizeof(Project)), 0);
        // The box took the focus; the entry is not committed a second time when it comes back.
        w->findChild<QPushButton*>(QStringLiteral("DoneButton"))->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        w->close();

        // An adjustment is information, and both fields are stored.
        TTableForm* counters = window("CounterForm");
        openWindow(counters);
        TTableGrid* cg = gridOf(counters, "CounterStringGrid");
        // Preset starts at 500. Entering 100 in the maximum's column stores 100 in both MaxSet and
        // Preset, and reports this as the test's second message, an Information.
        doc->edit(BlockSet::of({block::CounterTable}), [](Project& p) { p.CounterTable[0].Preset = 500; });
        cg->openEditor(1, 5);
        auto* m = editor<QLineEdit>(cg, "CounterPresetMaskEdit");
        QVERIFY(m != nullptr);
        m->setText(QStringLiteral("00100"));
        QTest::keyClick(m, Qt::Key_Return);
        QCOMPARE(ui->shown.size(), std::size_t{2});
        QCOMPARE(ui->shown[1].kind, MessageKind::Information);
        QCOMPARE(doc->project().CounterTable[0].MaxSet, 100);
        QCOMPARE(doc->project().CounterTable[0].Preset, 100);
        QCOMPARE(cg->item(0, 3)->text(), QStringLiteral("100"));
        counters->close();
    }

    // Ladder comments are capped at 20 characters, so the long insert is cut. Storing a non-empty
    // comment turns the show flag on. The column reads "Var" because this window is in Turkish
    // here.
    void textEntriesAndToggles() {
        TTableForm* w = window("AuxiliaryForm");
        openWindow(w);
        TTableGrid* g = gridOf(w, "AuxiliaryStringGrid");
        g->openEditor(5, 2);
        auto* lc = editor<QLineEdit>(g, "LadderCommentMaskEdit");
        QVERIFY(lc != nullptr);
        QCOMPARE(lc->maxLength(), 20);
        lc->insert(QStringLiteral("Pompa çalışıyor, çok uzun bir açıklama"));
        QTest::keyClick(lc, Qt::Key_Return);
        QCOMPARE(doc->project().AuxiliaryTable[4].ShowLadderComment, 1);
        QCOMPARE(g->item(4, 3)->text(), QStringLiteral("Var"));
        // Retentive toggles on a double click, red while "Yes".
        g->openEditor(5, 1);
        QCOMPARE(doc->project().AuxiliaryTable[4].Retentive, 1);
        QCOMPARE(g->item(4, 1)->foreground().color(), QColor(Qt::red));
        g->openEditor(5, 1);
        QCOMPARE(doc->project().AuxiliaryTable[4].Retentive, 0);
        // The name column opens nothing.
        g->openEditor(5, 0);
        QVERIFY(editor<QLineEdit>(g, "LadderCommentMaskEdit") == nullptr);
        QVERIFY(ui->shown.empty());
        w->close();
    }

    // The mode list holds 12 entries. A click on row 8 stores 8 and closes the list, and the
    // description and picture follow mode 8. Moving the current row and then leaving the list
    // stores nothing, while Return stores the current row.
    void listsStoreOnClickOrEnterAndNothingOnLeaving() {
        auto* w = static_cast<TTimerForm*>(window("TimerForm"));
        openWindow(w);
        TTableGrid* g = w->TimerStringGrid;
        g->openEditor(2, 1);
        auto* list = editor<QListWidget>(g, "TimerFunctionListBox");
        QVERIFY(list != nullptr);
        QCOMPARE(list->count(), 12);
        QCOMPARE(list->currentRow(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(8)).center());
        QCOMPARE(doc->project().TimerTable[1].Mode, 8);
        QVERIFY(!list->isVisible());
        // The description and picture follow the current row's mode.
        QVERIFY(w->ModeDescriptionLabel->text().startsWith(QStringLiteral("Mod I:")));
        QCOMPARE(w->ModePicture->mode(), 8);

        g->openEditor(2, 1);
        list->setCurrentRow(3);
        w->findChild<QPushButton*>(QStringLiteral("DoneButton"))->setFocus(Qt::TabFocusReason);
        QCOMPARE(doc->project().TimerTable[1].Mode, 8);
        QVERIFY(!list->isVisible());

        g->openEditor(2, 1);
        list->setCurrentRow(3);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(doc->project().TimerTable[1].Mode, 3);

        // A unit list with an unknown stored unit opens with nothing selected.
        doc->edit(BlockSet::of({block::TimerTable}), [](Project& p) { p.TimerTable[1].Unit = 77; });
        g->openEditor(2, 5);
        auto* units = editor<QListWidget>(g, "TimerUnitListBox");
        QVERIFY(units != nullptr);
        QCOMPARE(units->currentRow(), -1);
        QTest::keyClick(units, Qt::Key_Escape);
        QCOMPARE(doc->project().TimerTable[1].Unit, 77);
        QVERIFY(w->isVisible());
        w->close();
        QVERIFY(ui->shown.empty());
    }

    // Unit 2 reads times as mm:ss, so "01:30" is 90 seconds. "01:75" is refused with its message
    // and TA keeps 90.
    void timeEntryWithTwoFields() {
        auto* w = static_cast<TTimerForm*>(window("TimerForm"));
        openWindow(w);
        doc->edit(BlockSet::of({block::TimerTable}), [](Project& p) {
            p.TimerTable[0].Unit = 2;
            p.TimerTable[0].TAMax = 5999;
        });
        enterValue(w->TimerStringGrid, 1, 3, "01:30");
        QCOMPARE(doc->project().TimerTable[0].TA, 90);
        enterValue(w->TimerStringGrid, 1, 3, "01:75");
        QCOMPARE(doc->project().TimerTable[0].TA, 90);
        QCOMPARE(ui->englishTexts(), std::vector<std::string>{"Wrong time value..."});
        w->close();
    }

    void maskedEntriesTakeWhatTheirMaskTakes() {
        // The masks' last field shows blank positions as 0.
        QCOMPARE(qtInputMask("!9.99;0;0"), QStringLiteral("0.00;0"));
        QCOMPARE(qtInputMask("!#9999;0;0"), QStringLiteral("#0000;0"));
        QCOMPARE(qtInputMask("!99:99;0;0"), QStringLiteral("00:00;0"));
        QCOMPARE(qtInputMask("!999"), QStringLiteral("000; "));

        // With Offset −5 the equation reads "(Cnt1 - 5)". The "#0000" mask shows it as "-0005",
        // and typing "+0012" from position 0 overwrites it to +12.
        doc->edit(BlockSet::of({block::LanguageSelection, block::CounterComparatorTable}), [](Project& p) {
            p.LanguageSelection = 0;
            p.CounterComparatorTable[0].Offset = -5;
        });
        auto* w = static_cast<TCounterComparatorForm*>(window("CounterComparatorForm"));
        openWindow(w);
        QCOMPARE(w->EquationLabel->text(), QStringLiteral("CntCmp1 = ON, if;   (Cnt1 - 5) > (Cnt1)"));
        TTableGrid* g = w->CounterComparatorStringGrid;
        g->openEditor(1, 3);
        auto* e = editor<QLineEdit>(g, "CounterComparatorOffsetMaskEdit");
        QVERIFY(e != nullptr);
        QCOMPARE(e->displayText(), QStringLiteral("-0005"));
        e->setCursorPosition(0);
        QTest::keyClicks(e, QStringLiteral("+0012"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(doc->project().CounterComparatorTable[0].Offset, 12);
        QCOMPARE(w->EquationLabel->text(), QStringLiteral("CntCmp1 = ON, if;   (Cnt1 + 12) > (Cnt1)"));
        // A blank left in the field counts as 0, as it shows: "0003_" is 30.
        g->openEditor(1, 3);
        e->setText(QStringLiteral("0003"));
        QCOMPARE(e->displayText(), QStringLiteral("00030"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(doc->project().CounterComparatorTable[0].Offset, 30);
        QVERIFY(ui->shown.empty());
        w->close();
    }

    // marked seeds analog input 1 with LCD format 1 and comparator 3 comparing it against PTC1.
    // This marks grid row 2 red and makes Done show Message(185) once as a warning; the window
    // still closes.
    void analogComparatorWarnsOnCloseExactlyWhenARowIsMarked_data() {
        QTest::addColumn<bool>("marked");
        QTest::newRow("consistent") << false;
        QTest::newRow("formats differ") << true;
    }
    void analogComparatorWarnsOnCloseExactlyWhenARowIsMarked() {
        QFETCH(bool, marked);
        if (marked) {
            doc->edit(BlockSet::of({block::AnalogInputTable, block::AnalogComparatorTable}), [](Project& p) {
                p.AnalogInputTable[0].LcdFormat = 1;
                p.AnalogComparatorTable[2].ParamAKind = 1; // AnIn1 against PTC1
                p.AnalogComparatorTable[2].ParamANo = 1;
            });
        }
        auto* w = static_cast<TAnalogComparatorForm*>(window("AnalogComparatorForm"));
        openWindow(w);
        QCOMPARE(w->AnalogComparatorStringGrid->item(2, 0)->foreground().color(),
                 marked ? QColor(Qt::red) : QColor(Qt::black));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("DoneButton")), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!form->mainFormInert());
        if (marked) {
            QCOMPARE(ui->shown.size(), std::size_t{1});
            QCOMPARE(ui->shown[0].kind, MessageKind::Warning);
            QCOMPARE(ui->shown[0].text.en, Message(185).en);
        } else {
            QVERIFY(ui->shown.empty());
        }
    }

    // Comparator 2 has operator 6, hysteresis 3 and AnIn1 as B, so it has an ON line and an OFF
    // line. Comparator 1 needs only one line, and the second label is hidden.
    void equationLinesFollowTheSelectedComparator() {
        doc->edit(BlockSet::of({block::AnalogComparatorTable}), [](Project& p) {
            p.AnalogComparatorTable[1].Operator = 6;
            p.AnalogComparatorTable[1].ParamBKind = 1;
            p.AnalogComparatorTable[1].HysteresisNo = 3;
        });
        doc->edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
        auto* w = static_cast<TAnalogComparatorForm*>(window("AnalogComparatorForm"));
        openWindow(w);
        QCOMPARE(w->EquationLabel1->text(), QStringLiteral("AnCmp1 = ON, if;   (PTC1) > (PTC1)"));
        QVERIFY(w->EquationLabel2->isHidden());
        w->AnalogComparatorStringGrid->showRecord(2);
        QCOMPARE(w->EquationLabel1->text(),
                 QStringLiteral("AnCmp2 = ON, if;     (PTC1) >= (AnIn1  +  AnCmpHys3)"));
        QCOMPARE(w->EquationLabel2->text(), QStringLiteral("AnCmp2 = OFF, if;   (PTC1) <= (AnIn1)"));
        QVERIFY(!w->EquationLabel2->isHidden());
        w->close();
    }

    // The window opens first in Turkish. After English is selected, it is reopened and the
    // captions are read again on showing.
    void captionsFollowTheLanguageWhenShown() {
        TTableForm* w = window("KeysForm");
        openWindow(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ön Panel F Tuşları"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("FtOnLabel"))->text(),
                 QStringLiteral("FtON: OFF -> ON filtre süresi (0 - 2.50 saniye)"));
        QCOMPARE(gridOf(w, "KeysStringGrid")->horizontalHeaderItem(3)->text(),
                 QStringLiteral("Çizim Açıklaması (ÇA)"));
        w->close();
        doc->edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
        openWindow(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Front Panel F Keys"));
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("DoneButton"))->text(), QStringLiteral("Done"));
        QCOMPARE(gridOf(w, "KeysStringGrid")->horizontalHeaderItem(3)->text(),
                 QStringLiteral("Ladder Comment (LC)"));
        w->close();
    }

    // 9 names no time zone, so no button is ticked. Clicking a button's indicator stores its
    // index: 3 for the zone and 1 for daylight saving.
    void systemSettingsStoreTheClockChoices() {
        auto* w = static_cast<TSystemFlagCommentsForm*>(window("SystemFlagCommentsForm"));
        doc->edit(BlockSet::of({block::TimeZoneSelection}), [](Project& p) { p.TimeZoneSelection = 9; });
        openWindow(w);
        for (QRadioButton* b : w->timeZone) {
            QVERIFY(!b->isChecked()); // an unknown stored choice ticks nothing
        }
        testing::clickIndicator(w->findChild<QRadioButton*>(QStringLiteral("TimeZone3")));
        QCOMPARE(doc->project().TimeZoneSelection, 3);
        QCOMPARE(w->TimeZoneRadioGroup->title(), QStringLiteral(" RTC-Zaman Dilimi "));
        QCOMPARE(w->timeZone[3]->text(), QStringLiteral("GMT +3; Bağdat"));
        testing::clickIndicator(w->daylightSaving[1]);
        QCOMPARE(doc->project().DaylightSavingSelection, 1);
        w->close();
    }

  private:
    // Opens the 1-based record's cell, requires an editor named "PresetMaskEdit", replaces its
    // text and commits with Return. A failed QVERIFY returns only from this helper.
    void enterValue(TTableGrid* g, int row, int column, const char* text) {
        g->openEditor(row, column);
        auto* e = editor<QLineEdit>(g, "PresetMaskEdit");
        QVERIFY(e != nullptr);
        e->setText(QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_Return);
    }
};

QTEST_MAIN(TablesTest)
#include "tst_tables.moc"
