// The cross reference window, the replace dialog, Find Text with F3, and warnings that lead to
// their place, on the main window with the checks behind it.

#include "checks/diagram.h"
#include "device/device_double.h"
#include "device/procedures.h"
#include "model/codepage.h"
#include "support/ui_shell.h"
#include "ui/CrossReferenceUnit.h"
#include "ui/WarningUnit.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace ladder;
using ladder::testing::Diagram;

namespace {

class NoPorts final : public PortFactory {
  public:
    // Hands out no port, so the wiring has no serial port to open.
    std::unique_ptr<SerialPort> create() override { return nullptr; }
};

// A stand-in for a table window: remembers what it was asked to show.
class RecordingForm final : public TChildForm {
  public:
    // Each request the main window passed when opening this window, in order; the timer window
    // gets the timer's number, such as 3 for Tmr3.
    std::vector<int> requests;
};

// Counts only Edited notifications, so a replace that lands as a single edit adds exactly one.
struct Counter final : ProjectListener {
    int edits = 0;
    void projectChanged(const ChangeEvent& e) override { edits += e.kind == ChangeKind::Edited ? 1 : 0; }
};

} // namespace

// Lets GridCell serve as a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(ladder::GridCell)

class CrossReferenceTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    ManualClock clock;
    NoPorts ports;
    std::unique_ptr<ShellWiring> wiring;
    // Refilled in each init; the forms are owned by the main window as their parent.
    std::map<ChildForm, RecordingForm*> windows;

    // Replaces the open project with a new Project built from the diagram, as though it were read
    // from test.ldr.
    void load(Diagram& d) { doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "test.ldr"); }
    CrossReferenceActions& actions() { return *form->crossReferenceActions(); }
    TCrossReferenceForm& xref() { return *actions().form(); }

    // DIn1 -> Tmr3 (START) on line 1; Tmr3 -> DQ2 on line 2; DQ2 read on line 3; Tmr6 retentive in
    // mode A; Tmr3's ladder comment "pump delay".
    Diagram program() {
        Diagram d;
        d.rung(1, {kind::DIn, 1, 0}, {kind::Tmr, 3, 0});
        d.rung(2, {kind::Tmr, 3, 0}, {kind::DQ, 2, 0});
        d.rung(3, {kind::DQ, 2, 0}, {kind::Aux, 5, 0});
        d.rung(4, {kind::Aux, 5, 0}, {kind::DQ, 4, 0});
        d.rung(5, {kind::DQ, 7, 0}, {kind::DQ, 8, 0}); // DQ7 read, never driven
        // TimerTable is zero-based: index 5 is Tmr6, and index 2 below is Tmr3.
        d->TimerTable[5].Retentive = 1;
        setText(d->TimerTable[2].LadderComment, "pump delay");
        d->TimerTable[2].ShowLadderComment = 1;
        setText(commentCell(d.project(), 2), "pump runs");
        return d;
    }

  private slots:
    // Stores this test's settings under their own name, apart from other tests.
    void initTestCase() { keepSettingsApart(QStringLiteral("ladder-crossref-test")); }

    void init() {
        QVERIFY(startShell());
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{ports, clock, [] { return makeFixedSeedRandom(7); }});
        windows.clear();
        for (ChildForm id : {ChildForm::Timers, ChildForm::DiscreteOutputs, ChildForm::StateMachines,
                             ChildForm::AnalogComparators, ChildForm::RunTimeScreens}) {
            auto* w = new RecordingForm;
            // Qt::Dialog makes each recorder a separate window that the main window owns, so the
            // tests can read its visibility.
            w->setParent(form.get(), Qt::Dialog);
            windows[id] = w;
            // The callback appends each request to that recorder's list.
            form->registerChildForm(id, w, [w](int request) { w->requests.push_back(request); });
        }
        Diagram d = program();
        load(d);
    }
    void cleanup() {
        // The wiring was built on *form, so it is released before the shell that holds the main
        // window stops.
        wiring.reset();
        stopShell();
    }

    void warningsLeadToTheirPlace_data() {
        QTest::addColumn<int>("line"); // line of the warnings window
        QTest::addColumn<GridCell>("cell");
        QTest::addColumn<int>("window"); // -1: none opened
        QTest::addColumn<int>("request");
        // Warning 1: DQ7 read, never driven (its contact); 2: retention; 3: Tmr6 retentive in mode A.
        QTest::newRow("contact without coil") << 2 << GridCell{1, 5} << -1 << 0;
        QTest::newRow("retentive timer: its row")
            << 4 << GridCell{5, 30} << static_cast<int>(ChildForm::Timers) << 6;
        QTest::newRow("the total line leads nowhere") << 0 << GridCell{5, 30} << -1 << 0;
        // A line past the end of the list changes nothing.
        QTest::newRow("past the list") << 40 << GridCell{5, 30} << -1 << 0;
    }
    void warningsLeadToTheirPlace() {
        QFETCH(int, line);
        QFETCH(GridCell, cell);
        QFETCH(int, window);
        QFETCH(int, request);
        // Starting from an empty cell tells a row that leads nowhere apart from one that moves the
        // cursor.
        form->grid()->setCurrentCell({5, 30});
        form->WarningPanelClick();
        auto* warnings = form->findChild<TWarningForm*>(QStringLiteral("WarningForm"));
        QVERIFY(warnings->isVisible());
        // The list as the user sees it: which warnings come where.
        const QStringList lines = warnings->memo()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(2).left(3), QStringLiteral("1. "));
        QVERIFY(lines.value(2).contains(QStringLiteral("DQ7")));
        QVERIFY(lines.value(4).contains(QStringLiteral("Timer6")));

        warnings->activateLine(line);
        QCOMPARE(form->editor().current(), cell);
        if (window >= 0) {
            RecordingForm* w = windows[static_cast<ChildForm>(window)];
            QVERIFY(w->isVisible());
            QCOMPARE(w->requests, std::vector<int>{request});
            // Opening a table window closes the warnings list.
            QVERIFY(!warnings->isVisible());
        } else {
            // When no window opens, the list stays open only if the cursor did not move; a jump to
            // a cell closes it.
            QCOMPARE(warnings->isVisible(), cell == (GridCell{5, 30}));
        }
    }

    void warningsInSimulationReachOnlyCells() {
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        form->WarningPanelClick();
        auto* warnings = form->findChild<TWarningForm*>(QStringLiteral("WarningForm"));
        warnings->activateLine(4); // the retentive timer's row: no window in simulation
        QVERIFY(!windows[ChildForm::Timers]->isVisible());
        // While simulating, a cell warning still moves the cursor.
        warnings->activateLine(2);
        QCOMPARE(form->editor().current(), (GridCell{1, 5}));
        // Returns to the editor before cleanup stops the shell.
        form->EditorButtonClick();
    }

    void crossReferenceFromTheGridAndBack() {
        form->grid()->setCurrentCell({1, 2}); // the Tmr3 contact
        // Builds the pop-up for the current cell, and this decides whether the cross reference
        // entry is enabled.
        form->prepareContactPopup(false);
        QAction* popupEntry =
            form->contactPopup()->findChild<QAction*>(QStringLiteral("ContactCrossReferenceItem"));
        QVERIFY(popupEntry->isEnabled());
        popupEntry->trigger();
        QVERIFY(xref().isVisible());
        QVERIFY(!form->grid()->isEnabled()); // the main window is inert meanwhile
        // Tab 1 holds the uses of one element, and tab 0 the element list.
        QCOMPARE(xref().tabs()->currentIndex(), 1);
        QCOMPARE(xref().elementEdit()->text(), QStringLiteral("Tmr3"));
        QTableWidget* uses = xref().useGrid();
        QCOMPARE(uses->rowCount(), 2);
        QCOMPARE(uses->item(0, 1)->text(), QStringLiteral("Coil, line 1: START"));
        QCOMPARE(uses->item(1, 1)->text(), QStringLiteral("Contact, line 2, column 1: Normally Open"));
        // Column 2 carries the element's ladder comment.
        QCOMPARE(uses->item(0, 2)->text(), QStringLiteral("pump delay"));

        xref().activateUse(0);
        QVERIFY(!xref().isVisible());
        QVERIFY(form->grid()->isEnabled());
        QCOMPARE(form->editor().current(), (GridCell{11, 1}));

        // An empty cell has no cross reference; nor has the pop-up of a search.
        form->grid()->setCurrentCell({9, 100});
        // The entry is the same QAction, so each prepare must set its enabled state again.
        form->prepareContactPopup(false);
        QVERIFY(!popupEntry->isEnabled());
    }

    void elementListSortsAndFilters() {
        // With no element given, the window opens on the element list.
        actions().showCrossReference(std::nullopt);
        QCOMPARE(xref().tabs()->currentIndex(), 0);
        QTableWidget* grid = xref().elementGrid();
        // Reads the visible rows as name plus note (columns 1 and 6), so a filter or sort can be
        // checked as one list.
        const auto shown = [grid] {
            QStringList names;
            for (int row = 0; row < grid->rowCount(); ++row) {
                if (!grid->isRowHidden(row)) {
                    names << grid->item(row, 1)->text() + QLatin1Char(' ') + grid->item(row, 6)->text();
                }
            }
            return names;
        };
        // Only used elements are listed, grouped DIn, DQ, Aux, Tmr with numbers ascending; DQ7
        // carries the "no coil" note.
        QCOMPARE(shown(), (QStringList{"DIn1 ", "DQ2 ", "DQ4 ", "DQ7 no coil", "DQ8 ", "Aux5 ", "Tmr3 "}));
        // The upper-case filter PUMP still finds Tmr3 through its ladder comment "pump delay".
        xref().filterEdit()->setText(QStringLiteral("PUMP"));
        QCOMPARE(shown(), QStringList{"Tmr3 "});
        xref().filterEdit()->clear();
        xref().usedOnlyCheckBox()->setChecked(false);
        // Unticking used-only shows every element, more than 400 rows.
        QVERIFY(shown().size() > 400);
        xref().usedOnlyCheckBox()->setChecked(true);
        // Sorting by the kind column keeps numbers in order (DQ2 before DQ10), by names not text.
        grid->sortItems(1, Qt::DescendingOrder);
        // Sorting by name in descending order puts Tmr3 first and DIn1 last.
        QCOMPARE(shown().first(), QStringLiteral("Tmr3 "));
        QCOMPARE(shown().last(), QStringLiteral("DIn1 "));
        grid->sortItems(3, Qt::DescendingOrder); // by contacts
        // Column 3 is the contact count; sorted descending, the top row has one contact.
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("1"));
        // A double click on an element shows its uses.
        grid->sortItems(1, Qt::AscendingOrder);
        const QList<QTableWidgetItem*> dq7 = grid->findItems(QStringLiteral("DQ7"), Qt::MatchExactly);
        QCOMPARE(dq7.size(), 1);
        // Emitting cellDoubleClicked runs the same handler a double click would, here on the DQ7
        // row.
        emit grid->cellDoubleClicked(dq7.first()->row(), 1);
        QCOMPARE(xref().tabs()->currentIndex(), 1);
        QCOMPARE(xref().elementEdit()->text(), QStringLiteral("DQ7"));
        xref().close();
    }

    void replaceDialogPreviewsAndIsOneEdit() {
        Counter counter;
        doc->addListener(&counter);
        // The dialog opens on Tmr3 with no new element chosen yet.
        TReplaceOperandDialog dialog(*doc, Element{Family::Tmr, 3}, form.get());
        QVERIFY(!dialog.replaceButton()->isEnabled()); // no new element yet
        dialog.toEdit()->setText(QStringLiteral("Tmr40"));
        QVERIFY(!dialog.replaceButton()->isEnabled());
        // A target outside the range is refused, and the label gives the family's numbering.
        QCOMPARE(dialog.previewLabel()->text(),
                 QStringLiteral("Tmr40 does not exist: Tmr is numbered 1..32."));
        // DQ2's coil stands in the way of moving DQ4's coil onto it.
        dialog.fromEdit()->setText(QStringLiteral("DQ4"));
        dialog.toEdit()->setText(QStringLiteral("DQ2"));
        QVERIFY(!dialog.replaceButton()->isEnabled());
        QCOMPARE(dialog.placeList()->count(), 2);
        QCOMPARE(dialog.placeList()->item(0)->text(), QStringLiteral("DQ2: Coil, line 2: Coil"));

        dialog.fromEdit()->setText(QStringLiteral("Tmr3"));
        // The lower-case tmr7 is accepted as Tmr7.
        dialog.toEdit()->setText(QStringLiteral("tmr7"));
        // With parameters ticked, the timer's table row moves too, and the preview lists it.
        dialog.parametersCheckBox()->setChecked(true);
        QVERIFY(dialog.replaceButton()->isEnabled());
        QCOMPARE(dialog.previewLabel()->text(),
                 QStringLiteral("Will change: 1 contact, 1 coil, 0 references, the table row"));
        QCOMPARE(dialog.placeList()->count(), 2);
        // apply succeeds, and the whole change arrives as one Edited notification.
        QVERIFY(dialog.apply());
        QCOMPARE(counter.edits, 1);
        QCOMPARE(coilCell(doc->project(), 1).Number, 7);
        QCOMPARE(text(doc->project().TimerTable[6].LadderComment), std::string("pump delay"));
        doc->removeListener(&counter);
    }

    void findTextAndF3() {
        // The scripted answer to the Find Text prompt.
        ui->textAnswers = {std::string("PUMP")};
        form->action(QStringLiteral("FindTextItem"))->trigger();
        QCOMPARE(form->editor().current(), (GridCell{12, 2})); // the line comment comes first
        QVERIFY(actions().textSearchActive());
        // While the text search is active, F3 repeats it.
        QTest::keyClick(form->grid(), Qt::Key_F3);
        // Tmr3's ladder comment: the timer window on its row.
        QVERIFY(windows[ChildForm::Timers]->isVisible());
        // Request 3 is the timer's number, not its zero-based row.
        QCOMPARE(windows[ChildForm::Timers]->requests, std::vector<int>{3});
        windows[ChildForm::Timers]->close();
        QTest::keyClick(form->grid(), Qt::Key_F3); // wraps to the first
        QCOMPARE(form->editor().current(), (GridCell{12, 2}));

        // A contact search takes F3 back.
        form->editor().ContactSearch = {kind::DQ, 2};
        actions().stopTextSearch();
        QTest::keyClick(form->grid(), Qt::Key_F3);
        QCOMPARE(form->editor().current(), (GridCell{1, 3}));

        ui->textAnswers = {std::string("valve")};
        form->action(QStringLiteral("FindTextItem"))->trigger();
        // A text found nowhere produces only this message through the scripted dialogs.
        QCOMPARE(ui->englishTexts().back(), std::string("Could not find text..."));
    }
};

QTEST_MAIN(CrossReferenceTest)
#include "tst_crossref.moc"
