// The state machine designer driven by object name: captions in both languages, what a double
// click on each kind of cell does, inserting and deleting states, entries that outlive their tab
// or the window, opening from the menu and the ladder, and codes a damaged file may hold.

#include "editing/ladder_edit.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "support/ui_shell.h"
#include "ui/StateMachineUnit.h"
#include "ui/designer_forms.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

using namespace ladder;
using namespace ladder::state_column;

// Drives the state machine designer form by object name against a fresh shell for each test. The
// tests check state through doc->project() and seed it through doc->edit, so the form's grids are
// compared with the stored table. Tabs come in threes per machine: table, inputs, outputs. Tabs 0
// to 2 belong to machine A and tabs 3 to 5 to machine B, which is why the damaged-codes test takes
// the machine as tab / 3.
class StateMachineTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // Rebuilt in every init from createDesignerForms, so no test sees another test's form. Every
    // grid, list box and mask edit the tests touch is reached through it.
    TStateMachineForm* w = nullptr;

    // A failing QVERIFY inside this helper returns only from the helper. The test is already
    // marked failed, but the caller's next statements still run.
    void openFromMenu() { QVERIFY(openByMenu("StateMachineMenuItem", w)); }
    // machine is 0 for A and 1 for B, and n is the 1-based line number the grid shows. For
    // example, line(0, 4) reads Lines[0][3]. The reference points into the document's current
    // project, so it is read straight after the call.
    const StateLine& line(int machine, int n) const {
        return doc->project()
            .StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(n - 1)];
    }
    // Goes through doc->edit with only the StateMachineTable block, the same path the form's own
    // edits take. It uses the same machine and 1-based line indexing as line().
    template <typename F> void editLine(int machine, int n, F&& f) {
        doc->edit(BlockSet::of({block::StateMachineTable}), [&](Project& p) {
            f(p.StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(n - 1)]);
        });
    }

  private slots:
    // Runs once before all tests, so stored settings from this run stay separate from any other.
    void initTestCase() { keepSettingsApart(); }

    // Order matters: the designer forms are created on the shell's main form before it is shown,
    // and English is selected before showing. A test that wants another language sets it again
    // before opening the window.
    void init() {
        buildShell({.focusTakingDialogs = true});
        w = createDesignerForms(*form).stateMachines;
        setLanguage(0);
        QVERIFY(showShell());
    }
    // Tears the shell down after every test, including failed ones, so each init starts from
    // nothing.
    void cleanup() { stopShell(); }

    // One row per language: 0 gives English captions and 1 gives Turkish. firstInfo is the text of
    // the first information label on tab 0, and lcTitle is the ladder comment column header on the
    // inputs grid.
    void freshCaptionsAndValues_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QStringList>("texts"); // title, tab 0, tab 4, state no, unit, retentive, no, done
        QTest::addColumn<QString>("firstInfo");
        QTest::addColumn<QString>("lcTitle");
        QTest::newRow("en") << 0 << QStringList{"State Machine Designer",
                                                "Sm_A Table",
                                                "Sm_B Inputs",
                                                "State No",
                                                "1/10 sec.",
                                                " State Machine A; Retentive: ",
                                                "No",
                                                "Done"}
                            << "When SmARst is ON; execution jumps to the State at Line 1 (from any State)."
                            << "Ladder Comment (LC)";
        QTest::newRow("tr") << 1 << QStringList{"Durum Makinesi Tasarımı",
                                                "Sm_A Tablosu",
                                                "Sm_B Girişler",
                                                "Durum No",
                                                "1/10 san.",
                                                " Durum Makinesi A; Rezerv: ",
                                                "Yok",
                                                "Tamam"}
                            << "SmARst girişi ON iken, akış 1 numaralı satırdaki Duruma atlar (herhangi bir "
                               "Durumdan)."
                            << "Çizim Açıklaması (ÇA)";
    }
    // Opening from the menu makes the main form inert until Done hides the designer. The captions
    // are read after the language is set and the window opened, so they reflect the language at
    // the moment of showing.
    void freshCaptionsAndValues() {
        QFETCH(int, lang);
        QFETCH(QStringList, texts);
        QFETCH(QString, firstInfo);
        QFETCH(QString, lcTitle);
        setLanguage(lang);
        QAction* item = form->action(QStringLiteral("StateMachineMenuItem"));
        QVERIFY(item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
        openFromMenu();
        QVERIFY(form->mainFormInert());
        QCOMPARE(w->windowTitle(), texts[0]);
        QCOMPARE(w->TitleLabel->text(), texts[0]);
        // Six tabs: three per machine, A first.
        QCOMPARE(w->StateMachinePageControl->count(), 6);
        QCOMPARE(w->StateMachinePageControl->tabText(0), texts[1]);
        QCOMPARE(w->StateMachinePageControl->tabText(4), texts[2]);
        QCOMPARE(w->currentTab(), 0);
        QCOMPARE(w->MachineLabel->text(), QStringLiteral("A:"));
        QTableWidget* g = w->StateStringGrid;
        QVERIFY(g->isVisible());
        QCOMPARE(g->rowCount(), 48);
        QCOMPARE(g->columnCount(), 28);
        QCOMPARE(g->horizontalHeaderItem(StateNo)->text(), texts[3]);
        QCOMPARE(cell(g, 1, StateNo), QStringLiteral("1 (Rst)"));
        QCOMPARE(colour(g, 2, StateNo), QColor(Qt::red));
        QCOMPARE(colour(g, 3, StateNo), QColor(Qt::black));
        QCOMPARE(g->item(1, 5)->background().color(), QColor(248, 248, 248)); // line 2
        QCOMPARE(g->item(2, 5)->background().color(), QColor(240, 240, 240)); // line 3
        QCOMPARE(cell(g, 9, C1Next), QStringLiteral("---"));
        QCOMPARE(cell(g, 9, Q1), QStringLiteral("OFF"));
        QCOMPARE(colour(g, 9, Q1), QColor(128, 128, 128));
        QCOMPARE(cell(g, 9, TSet), QStringLiteral("001.0"));
        QCOMPARE(cell(g, 9, Unit), texts[4]);
        QCOMPARE(cell(g, 9, TMax), QStringLiteral("999.9"));
        // With "No" checked, the group title keeps the window's text colour. In the coil test,
        // choosing "Yes" turns it red.
        QCOMPARE(w->RetentiveRadioGroup->title(), texts[5]);
        auto* no = w->findChild<QRadioButton*>(QStringLiteral("RetentiveRadioGroup0"));
        QVERIFY(no->isChecked());
        QCOMPARE(no->text(), texts[6]);
        QCOMPARE(w->RetentiveRadioGroup->palette().color(QPalette::WindowText),
                 w->palette().color(QPalette::WindowText));
        QCOMPARE(w->InformationLabels[0]->text(), firstInfo);
        QCOMPARE(w->DoneButton->text(), texts[7]);

        // Changing the tab alone switches the machine label to B and shows that machine's inputs
        // grid. Row 1 is the reset input and row 20 the sixteenth input.
        w->StateMachinePageControl->setCurrentIndex(4);
        QCOMPARE(w->MachineLabel->text(), QStringLiteral("B:"));
        QVERIFY(w->CoilStringGrid->isVisible());
        QCOMPARE(w->CoilStringGrid->rowCount(), 20);
        QCOMPARE(w->CoilStringGrid->horizontalHeaderItem(1)->text(), lcTitle);
        QCOMPARE(cell(w->CoilStringGrid, 1, 0), QStringLiteral("SmBRst"));
        QCOMPARE(cell(w->CoilStringGrid, 20, 0), QStringLiteral("SmBIn16"));
        QVERIFY(w->InformationLabels[5]->text().contains(QStringLiteral("SmBIn16")));
        // Tab 2 is machine A's outputs; row 16 is its sixteenth output.
        w->StateMachinePageControl->setCurrentIndex(2);
        QCOMPARE(cell(w->OutputStringGrid, 16, 0), QStringLiteral("SmAQ16"));
        QTest::mouseClick(w->DoneButton, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!form->mainFormInert());
    }

    void stateTableCellsOpenTheirEntries() {
        openFromMenu();
        QTableWidget* g = w->StateStringGrid;
        // A real double click on the C1 cell of line 4.
        g->scrollToItem(g->item(3, C1));
        const QPoint at = g->visualItemRect(g->item(3, C1)).center();
        // The first click of the pair selects the cell; the view takes the second one as the double click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        // The source list opens on row 0 while the line has no source. Row 3 stores source 3,
        // shown as "In2", and choosing a source makes its status show "ON".
        QVERIFY(w->SourceListBox->isVisible());
        QCOMPARE(w->SourceListBox->count(), 18);
        QCOMPARE(w->SourceListBox->currentRow(), 0);
        choose(w->SourceListBox, 3);
        QCOMPARE(line(0, 4).C1Source, 3);
        QCOMPARE(cell(g, 4, C1), QStringLiteral("In2"));
        QCOMPARE(cell(g, 4, C1Status), QStringLiteral("ON"));

        // Status row 2 is stored as 2 unchanged.
        w->StateStringGridDblClick(4, C1Status);
        choose(w->StatusListBox, 2);
        QCOMPARE(line(0, 4).C1Status, 2);
        // The next-state list stores row + 1: row 9 becomes state 10, shown as "10. State" in
        // blue. For this line, which has no next state yet, the list opens on row 4.
        w->StateStringGridDblClick(4, C1Next);
        QCOMPARE(w->NextListBox->currentRow(), 4);
        choose(w->NextListBox, 9);
        QCOMPARE(line(0, 4).C1Next, 10);
        QCOMPARE(cell(g, 4, C1Next), QStringLiteral("10. State"));
        QCOMPARE(colour(g, 4, C1Next), QColor(Qt::blue));
        // Without a source there is no status or next line to choose.
        w->StateStringGridDblClick(4, C2Status);
        w->StateStringGridDblClick(4, C2Next);
        QVERIFY(!w->StatusListBox->isVisible() && !w->NextListBox->isVisible());

        // Unit row 2 is Min:Sec. TMax becomes 5999, which is 99:59 counted in seconds (99 × 60 +
        // 59).
        w->StateStringGridDblClick(4, Unit);
        choose(w->UnitListBox, 2);
        QCOMPARE(line(0, 4).Unit, 2);
        QCOMPARE(line(0, 4).TMax, 5999);
        QCOMPARE(cell(g, 4, Unit), QStringLiteral("Min:Sec"));

        // One time entry: the column opened, the digits typed into the mask, the TSet and TMin
        // expected afterwards, and the English message expected, or none.
        struct TimeCase {
            int column;
            const char* typed;
            std::int32_t tSet, tMin;
            const char* message;
        };
        // Under Min:Sec, "1275" would be 12:75, so it is refused and TSet keeps the 0 left by the
        // unit change. "1259" is 12 × 60 + 59 = 779. "1300" typed into TMin gives 780, which
        // exceeds TSet 779, so TSet is raised to 780 with a notice.
        const std::vector<TimeCase> times = {
            {TSet, "1275", 0, 0, "Wrong time value..."},
            {TSet, "1259", 779, 0, nullptr},
            {TMin, "1300", 780, 780,
             "t.Min. value, you have entered, is GREATER than t.SET. t.SET value will be set "
             "to t.Min. value."},
        };
        for (const TimeCase& t : times) {
            // Cleared on each pass, so each case is judged only on its own messages.
            ui->shown.clear();
            w->StateStringGridDblClick(4, t.column);
            QVERIFY(w->TimeMaskEdit->isVisible());
            retype(w->TimeMaskEdit, QString::fromLatin1(t.typed));
            QTest::keyClick(w->TimeMaskEdit, Qt::Key_Return);
            QVERIFY(!w->TimeMaskEdit->isVisible());
            QCOMPARE(line(0, 4).TSet, t.tSet);
            QCOMPARE(line(0, 4).TMin, t.tMin);
            // The whole English sequence is compared, so an extra message fails the case as surely
            // as a missing one.
            QVERIFY(ui->englishTexts() ==
                    (t.message ? std::vector<std::string>{t.message} : std::vector<std::string>{}));
        }
        QCOMPARE(cell(g, 4, TSet), QStringLiteral("13:00"));
        QCOMPARE(colour(g, 4, TMin), QColor(Qt::red));

        // Outputs toggle from line 2 on; line 1 explains why not.
        ui->shown.clear();
        // Q1 + 4 is the fifth output column. On the reset line the toggle is refused with one
        // Information message and Outputs[4] stays 0.
        w->StateStringGridDblClick(1, Q1 + 4);
        QCOMPARE(line(0, 1).Outputs[4], 0);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(ui->shown[0].kind, MessageKind::Information);
        QVERIFY(ui->shown[0].text.en.starts_with("1.Line is RESET State."));
        w->StateStringGridDblClick(4, Q1 + 4);
        QCOMPARE(line(0, 4).Outputs[4], 1);
        QCOMPARE(cell(g, 4, Q1 + 4), QStringLiteral("ON"));
        QCOMPARE(colour(g, 4, Q1 + 4), QColor(Qt::red));
        w->StateStringGridDblClick(4, Q1 + 4);
        QCOMPARE(line(0, 4).Outputs[4], 0);

        w->StateStringGridDblClick(4, Comment);
        retype(w->StateCommentMaskEdit, QStringLiteral("Fill the tank"));
        QTest::keyClick(w->StateCommentMaskEdit, Qt::Key_Return);
        QCOMPARE(text(line(0, 4).Comment), std::string("Fill the tank"));
        // Lines 1 and 2 cannot be inserted at or deleted.
        w->StateStringGridDblClick(2, StateNo);
        QVERIFY(!w->StateNoListBox->isVisible());
        // Enter opens a cell as a double click does; Escape closes a list without choosing.
        g->setCurrentCell(3, C1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w->SourceListBox->isVisible());
        QTest::keyClick(w->SourceListBox, Qt::Key_Escape);
        QVERIFY(!w->SourceListBox->isVisible());
        QCOMPARE(line(0, 4).C1Source, 3);
        // The single message is still the reset-line notice. The comment entry, the toggles and
        // Escape added none.
        QCOMPARE(ui->shown.size(), std::size_t{1});
    }

    // On machine A's inputs tab, column 1 is the ladder comment, column 2 its show flag and column
    // 3 the plain comment. Grid row 5 is index 4 of the notes.
    void coilAndOutputNotesFollowTheLcRule() {
        openFromMenu();
        w->StateMachinePageControl->setCurrentIndex(1);
        TNoteGrid* coils = w->CoilStringGrid;
        const auto& notes = doc->project().StateMachineTable.InputNotesA;
        // An empty ladder comment: the LC cell stays "No".
        w->CoilStringGridDblClick(5, 2);
        QCOMPARE(notes.ShowLadderComment[4], 0);
        w->CoilStringGridDblClick(5, 1);
        QVERIFY(w->LadderCommentMaskEdit->isVisible());
        QCOMPARE(w->LadderCommentMaskEdit->maxLength(), 20);
        retype(w->LadderCommentMaskEdit, QStringLiteral("Start button"));
        QTest::keyClick(w->LadderCommentMaskEdit, Qt::Key_Return);
        QCOMPARE(text(notes.LadderComment[4]), std::string("Start button"));
        // Storing a non-empty ladder comment switches the flag to "Yes" in red. After that, double
        // clicks toggle it: "No", then back to 1.
        QCOMPARE(cell(coils, 5, 2), QStringLiteral("Yes"));
        QCOMPARE(colour(coils, 5, 2), QColor(Qt::red));
        w->CoilStringGridDblClick(5, 2);
        QCOMPARE(cell(coils, 5, 2), QStringLiteral("No"));
        w->CoilStringGridDblClick(5, 2);
        QCOMPARE(notes.ShowLadderComment[4], 1);
        // Emptying the ladder comment and leaving it by opening another cell commits the empty
        // text, which forces the show flag back to 0.
        w->CoilStringGridDblClick(5, 1);
        retype(w->LadderCommentMaskEdit, QString());
        w->CoilStringGridDblClick(6, 3); // opening another entry leaves this one
        QCOMPARE(notes.ShowLadderComment[4], 0);
        QVERIFY(w->CommentMaskEdit->isVisible());
        // Escape drops the comment entry opened on row 6 without storing it.
        QTest::keyClick(w->CommentMaskEdit, Qt::Key_Escape);

        // Tab 5 is machine B's outputs. Its comment takes up to 45 characters and is stored only
        // in B's notes, index 15 for row 16.
        w->StateMachinePageControl->setCurrentIndex(5);
        w->OutputStringGridDblClick(16, 3);
        QCOMPARE(w->CommentMaskEdit->maxLength(), 45);
        retype(w->CommentMaskEdit, QStringLiteral("Alarm horn"));
        QTest::keyClick(w->CommentMaskEdit, Qt::Key_Return);
        QCOMPARE(text(doc->project().StateMachineTable.OutputNotesB.Comment[15]), std::string("Alarm horn"));
        QVERIFY(text(doc->project().StateMachineTable.OutputNotesA.Comment[15]).empty());
        QCOMPARE(cell(w->OutputStringGrid, 16, 3), QStringLiteral("Alarm horn"));

        // The retentive choice belongs to the machine of the tab.
        auto* yes = w->findChild<QRadioButton*>(QStringLiteral("RetentiveRadioGroup1"));
        // x = 8 lands on the radio indicator rather than its text. On a B tab, the click stores
        // into Retentive[1] and turns the group title red.
        QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(8, yes->height() / 2)); // on the indicator
        QCOMPARE(doc->project().StateMachineTable.Retentive[1], 1);
        QCOMPARE(doc->project().StateMachineTable.Retentive[0], 0);
        QCOMPARE(w->RetentiveRadioGroup->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Back on machine A, the group shows A's own "No" with the normal title colour.
        w->StateMachinePageControl->setCurrentIndex(0);
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("RetentiveRadioGroup0"))->isChecked());
        QVERIFY(w->RetentiveRadioGroup->palette().color(QPalette::WindowText) != QColor(Qt::red));
    }

    void insertAndDeleteAskFirst_data() {
        QTest::addColumn<int>("position"); // 0 insert, 1 delete
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("atFive");
        QTest::addColumn<QString>("atSix");
        const QString ins = QStringLiteral("A new state will be inserted at line 5");
        const QString del = QStringLiteral("The state at line 5 will be deleted");
        QTest::newRow("insert yes") << 0 << true << ins << ""
                                    << "five";
        QTest::newRow("insert no") << 0 << false << ins << "five"
                                   << "six";
        QTest::newRow("delete yes") << 1 << true << del << "six"
                                    << "";
        QTest::newRow("delete no") << 1 << false << del << "five"
                                   << "six";
    }
    void insertAndDeleteAskFirst() {
        QFETCH(int, position);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QString, atFive);
        QFETCH(QString, atSix);
        // Seeded before opening, so the grid is filled from the stored comments.
        editLine(1, 5, [](StateLine& s) { setText(s.Comment, "five"); });
        editLine(1, 6, [](StateLine& s) { setText(s.Comment, "six"); });
        openFromMenu();
        w->StateMachinePageControl->setCurrentIndex(3);
        // A single queued answer for the single question the choice raises.
        ui->answers = {yes};
        w->StateStringGridDblClick(5, StateNo);
        // The list opens with no row selected, so nothing is chosen until a row is picked.
        QCOMPARE(w->StateNoListBox->count(), 2);
        QCOMPARE(w->StateNoListBox->item(0)->text(), QStringLiteral("Insert State"));
        QCOMPARE(w->StateNoListBox->currentRow(), -1);
        choose(w->StateNoListBox, position);
        // The question is the only message in every row, whether it is answered yes or no.
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(ui->shown[0].text.en).startsWith(question));
        QCOMPARE(QString::fromStdString(text(line(1, 5).Comment)), atFive);
        QCOMPARE(QString::fromStdString(text(line(1, 6).Comment)), atSix);
        QCOMPARE(cell(w->StateStringGrid, 5, Comment), atFive);
        QCOMPARE(text(line(0, 5).Comment), std::string()); // machine A untouched
    }

    // An open entry is committed to the machine and line it was opened on, even when leaving it
    // changes the tab, the machine or the scroll position.
    void anEntryIsStoredWhereItWasOpened() {
        openFromMenu();
        // A comment typed on machine A, then a tab of machine B chosen.
        w->StateStringGridDblClick(7, Comment);
        retype(w->StateCommentMaskEdit, QStringLiteral("A only"));
        w->StateMachinePageControl->setCurrentIndex(3);
        QVERIFY(!w->StateCommentMaskEdit->isVisible());
        QCOMPARE(text(line(0, 7).Comment), std::string("A only"));
        QVERIFY(text(line(1, 7).Comment).empty());
        QCOMPARE(cell(w->StateStringGrid, 7, Comment), QString());
        // A time typed on B, then A's inputs.
        w->StateStringGridDblClick(7, TSet);
        retype(w->TimeMaskEdit, QStringLiteral("0025"));
        w->StateMachinePageControl->setCurrentIndex(1);
        QCOMPARE(line(1, 7).TSet, 25);
        QCOMPARE(line(0, 7).TSet, 10);
        // Scrolling the grid leaves the entry over it.
        w->StateMachinePageControl->setCurrentIndex(0);
        w->StateStringGridDblClick(8, Comment);
        retype(w->StateCommentMaskEdit, QStringLiteral("scrolled"));
        // Scrolling commits the entry and hides it, since it would no longer sit over its cell.
        w->StateStringGrid->verticalScrollBar()->setValue(10);
        QVERIFY(!w->StateCommentMaskEdit->isVisible());
        QCOMPARE(text(line(0, 8).Comment), std::string("scrolled"));
        // A list left open chooses nothing.
        w->StateMachinePageControl->setCurrentIndex(0);
        w->StateStringGridDblClick(7, C1);
        w->StateMachinePageControl->setCurrentIndex(3);
        QVERIFY(!w->SourceListBox->isVisible());
        QCOMPARE(line(0, 7).C1Source, 0);
        QVERIFY(ui->shown.empty());
    }

    // Tab 4 is machine B's inputs, and grid row 3 is notes index 2. Closing from the title bar
    // commits the typed ladder comment and switches its show flag on.
    void closingTheWindowStoresTheEntryOnce() {
        openFromMenu();
        w->StateMachinePageControl->setCurrentIndex(4);
        w->CoilStringGridDblClick(3, 1);
        retype(w->LadderCommentMaskEdit, QStringLiteral("Interrupt"));
        w->close(); // the title bar's close
        QVERIFY(!form->mainFormInert());
        QCOMPARE(text(doc->project().StateMachineTable.InputNotesB.LadderComment[2]),
                 std::string("Interrupt"));
        QCOMPARE(doc->project().StateMachineTable.InputNotesB.ShowLadderComment[2], 1);

        // A refused time: its message is shown once, and the value stays.
        openFromMenu();
        w->StateMachinePageControl->setCurrentIndex(0);
        editLine(0, 9, [](StateLine& s) { s.TMax = 100; });
        w->StateStringGridDblClick(9, TSet);
        retype(w->TimeMaskEdit, QStringLiteral("0500"));
        w->close();
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(ui->shown[0].text.en, std::string("Valid range: t.Min ... t.Max. Enter a new value..."));
        QCOMPARE(line(0, 9).TSet, 10);
    }

    // A message box takes the focus from the entry: that is not leaving it, so a refused time is
    // neither stored nor refused a second time, on the box or when the window closes.
    void aMessageBoxTakingTheFocusCommitsNothingMore() {
        // Makes the message box stub take the focus away from the entry, as a real box would.
        dialogs->takeFocus = true;
        editLine(0, 9, [](StateLine& s) { s.TMax = 100; });
        openFromMenu();
        w->StateStringGridDblClick(9, TSet);
        retype(w->TimeMaskEdit, QStringLiteral("0500"));
        // Checked first, so the focus loss that follows comes only from the message box.
        QCOMPARE(QApplication::focusWidget(), w->TimeMaskEdit);
        QTest::keyClick(w->TimeMaskEdit, Qt::Key_Return);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(line(0, 9).TSet, 10);
        w->close();
        QCOMPARE(ui->shown.size(), std::size_t{1});
    }

    // The ladder opens the designer on the tab of the element's machine: a contact naming SmB
    // opens tab 3, and a coil naming SmA opens tab 0.
    void ladderDoubleClicksAskForTheirMachinesTable() {
        // SmBQ3 as a contact, SmARst as a coil.
        doc->edit(block::Ladder, [](Project& p) {
            contactCell(p, 1, 3) = {kind::SmB, 3, 0};
            coilCell(p, 4) = {kind::SmA, 1, 0};
        });
        // The cell is given as column then row, matching contactCell(p, 1, 3).
        form->LadderDrawGridDblClick({1, 3});
        QVERIFY(w->isVisible());
        QCOMPARE(w->currentTab(), 3);
        w->StateMachinePageControl->setCurrentIndex(5);
        w->close();
        // The request is taken once: the menu opens the tab last shown.
        openFromMenu();
        QCOMPARE(w->currentTab(), 5);
        w->close();
        form->LadderDrawGridDblClick({grid::CoilColumn, 4});
        QVERIFY(w->isVisible());
        QCOMPARE(w->currentTab(), 0);
        QCOMPARE(w->MachineLabel->text(), QStringLiteral("A:"));
        w->close();
        QVERIFY(!form->mainFormInert());
    }

    // Out-of-range codes in both machines must still open, paint and accept edits. Each damaged
    // value is shown as "?" or as its raw number, and a stored Retentive code is left as it is.
    void damagedCodesOpenPaintAndEdit() {
        doc->edit(BlockSet::of({block::StateMachineTable}), [](Project& p) {
            auto& sm = p.StateMachineTable;
            // Neither 5 nor -1 names a radio button, so no tab of either machine ticks one.
            sm.Retentive = {5, -1};
            for (auto& lines : sm.Lines) {
                StateLine& s = lines[3];
                s.Unit = 12;
                s.C1Source = 99;
                s.C1Next = 0;
                s.C2Source = 1;
                s.C2Next = 49;
                s.C2Status = -3;
                s.Outputs[0] = 7;
                s.TMin = -5;
                lines[0].Outputs[1] = 9;
            }
            sm.InputNotesA.ShowLadderComment[0] = 9;
            sm.OutputNotesB.ShowLadderComment[15] = -2;
        });
        openFromMenu();
        // machine is tab / 3, and tab % 3 selects the table, inputs or outputs grid.
        for (int tab = 0; tab < 6; ++tab) {
            w->StateMachinePageControl->setCurrentIndex(tab);
            // A null grab would mean the tab could not be painted with these values.
            QVERIFY(!w->grab().isNull());
            for (auto* b : w->RetentiveRadioGroup->findChildren<QRadioButton*>()) {
                QVERIFY(!b->isChecked());
            }
            const int machine = tab / 3;
            if (tab % 3 == 0) {
                QTableWidget* g = w->StateStringGrid;
                QCOMPARE(cell(g, 4, Unit), QStringLiteral("?"));
                QCOMPARE(cell(g, 4, C1), QStringLiteral("?"));
                QCOMPARE(cell(g, 4, C1Next), QStringLiteral("0. State"));
                QCOMPARE(cell(g, 4, C2Next), QStringLiteral("49. State"));
                QCOMPARE(cell(g, 4, Q1), QStringLiteral("?"));
                for (int column = 0; column < 28; ++column) {
                    w->StateStringGridDblClick(4, column);
                    w->StateStringGridDblClick(1, column);
                    w->commitEntries();
                }
                QVERIFY(!w->TimeMaskEdit->isVisible());
                w->StateStringGridDblClick(4, C2Next);
                // 49 has no row in the list, so nothing is selected. Choosing row 47 stores state
                // 48.
                QCOMPARE(w->NextListBox->currentRow(), -1);
                choose(w->NextListBox, 47);
                QCOMPARE(line(machine, 4).C2Next, 48);
                w->StateStringGridDblClick(4, Unit);
                // Unit 12 has no row either. Choosing row 0 shows that unit's maximum, 99.99.
                QCOMPARE(w->UnitListBox->currentRow(), -1);
                choose(w->UnitListBox, 0);
                QCOMPARE(cell(g, 4, TMax), QStringLiteral("99.99"));
            } else {
                // Tabs 1 and 4 hold input notes and tabs 2 and 5 output notes. Every row and all
                // four columns are opened and committed.
                TNoteGrid* g = tab % 3 == 1 ? w->CoilStringGrid : w->OutputStringGrid;
                for (int row = 1; row <= g->rowCount(); ++row) {
                    for (int column = 0; column < 4; ++column) {
                        if (tab % 3 == 1) {
                            w->CoilStringGridDblClick(row, column);
                        } else {
                            w->OutputStringGridDblClick(row, column);
                        }
                        w->commitEntries();
                    }
                }
            }
        }
        QCOMPARE(cell(w->OutputStringGrid, 16, 2), QStringLiteral("No")); // the damaged flag was cleared
        // Editing the other fields left machine A's stored Retentive code unchanged.
        QCOMPARE(doc->project().StateMachineTable.Retentive[0], 5);
        w->close();
    }
};

QTEST_MAIN(StateMachineTest)
#include "tst_statemachine.moc"
