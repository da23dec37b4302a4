// The user's guide's first diagram, followed through the editor's own pop-ups and keys: the
// program it leads to passes the check and behaves as the guide says.

#include "cli/sim_script.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_files.h"
#include "support/temp_dir.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <sstream>

using namespace ladder;
using ladder::testing::ScriptedFiles;

namespace {

QAction* popupItem(QMenu* menu, const QString& name) {
    if (auto* a = menu->findChild<QAction*>(name)) {
        return a;
    }
    for (QMenu* m : menu->findChildren<QMenu*>()) {
        if (m->menuAction()->objectName() == name) {
            return m->menuAction();
        }
    }
    return nullptr;
}

} // namespace

class FirstDiagramTest : public QObject {
    Q_OBJECT

  private slots:
    void theGuidesStepsGiveAWorkingProgram() {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        ScriptedFiles files;
        TMainForm form(doc, &ui, &files);
        form.resize(1200, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        LadderGrid* g = form.grid();

        const auto contact = [&](int column, int row, const char* item) {
            g->setCurrentCell({column, row});
            form.prepareContactPopup(false);
            QAction* a = popupItem(form.contactPopup(), QLatin1String(item));
            QVERIFY2(a != nullptr, item);
            a->trigger();
        };
        const auto coil = [&](int row, const char* item) {
            g->setCurrentCell({11, row});
            form.prepareCoilPopup(false);
            QAction* a = popupItem(form.coilPopup(), QLatin1String(item));
            QVERIFY2(a != nullptr, item);
            a->trigger();
        };
        const auto link = [&](int column, int row, const char* item) {
            g->setCurrentCell({column, row});
            form.prepareLinkPopup();
            QAction* a = popupItem(form.linkPopup(), QLatin1String(item));
            QVERIFY2(a != nullptr, item);
            a->trigger();
        };
        // Shift and the right arrow from the contact to the coil column.
        const auto wireToCoil = [&](int row) {
            g->setFocus();
            g->setCurrentCell({1, row});
            QTest::keyPress(g, Qt::Key_Shift);
            for (int i = 1; i < 11; ++i) {
                QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
            }
            QTest::keyRelease(g, Qt::Key_Shift);
        };

        form.EnglishMenuItemClick();
        // Line 1: DIn1 starts Tmr1; line 2: Tmr1 drives DQ1.
        contact(1, 1, "Contact2_1");
        wireToCoil(1);
        coil(1, "Coil5_1");
        contact(1, 2, "Contact5_1");
        wireToCoil(2);
        coil(2, "Coil3_1");
        QCOMPARE(contactCell(doc.project(), 1, 1).Kind, kind::DIn);
        QCOMPARE(contactCell(doc.project(), 5, 1).Kind, kind::Wire);
        QCOMPARE(coilCell(doc.project(), 1).Kind, kind::Tmr);
        QCOMPARE(coilCell(doc.project(), 1).CoilMode, 0); // START
        QCOMPARE(coilCell(doc.project(), 2).CoilMode, 0); // a level coil

        // A parallel branch: F1 on line 3 joins line 2 in link column 1.
        contact(1, 3, "Contact12_1");
        link(2, 2, "Link3");  // the pop-up's third shape: code 2, left, right and down
        link(2, 3, "Link11"); // code 10, left and up

        // The comment, typed after a double click on the comment cell.
        g->setCurrentCell({12, 1});
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(12, 1).center());
        QLineEdit* comment = form.commentEdit();
        QVERIFY(comment->isVisible());
        comment->insert(QStringLiteral("A push starts the run"));
        g->setFocus();
        QCOMPARE(text(commentCell(doc.project(), 1)), std::string("A push starts the run"));

        // The timer as the guide sets it: mode C, Min:Sec, 02:00.
        doc.edit(BlockSet::of({block::TimerTable}), [](Project& p) {
            p.TimerTable[0].Mode = 2;
            p.TimerTable[0].Unit = 2;
            p.TimerTable[0].TA = 120;
            p.TimerTable[0].TAMax = 5999;
            p.TimerTable[0].TBMax = 5999;
        });

        testing::TempDir dir;
        files.names.push_back(dir.file("stairs.ldr"));
        form.FileSaveAsItemClick();
        ProjectDocument saved;
        QCOMPARE(OpenLadderFile(saved, dir.file("stairs.ldr"), ui), LoadOutcome::Loaded);

        std::istringstream script("press DIn1\nexpect DQ1 on\ntick 1199\nexpect DQ1 on\ntick 1\n"
                                  "expect DQ1 off\ndown Key1\nexpect DQ1 on\nup Key1\nexpect DQ1 off\n");
        std::ostringstream out, err;
        const int exit = cli::runSimulationScript(saved.project(), script, out, err, Language::English, {});
        QVERIFY2(exit == 0, (out.str() + err.str()).c_str());
        doc.takeSavedSnapshot();
    }
};

QTEST_MAIN(FirstDiagramTest)
#include "tst_first_diagram.moc"
