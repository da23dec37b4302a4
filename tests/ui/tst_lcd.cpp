// The menu designer and the run-time screens editor driven by object name: opening from the menu
// and from coil ScrN, in-place entries and lists, previews at each keystroke, refusals, languages.

#include "model/codepage.h"
#include "model/ladder_edit.h"
#include "model/operands.h"
#include "support/scripted_dialogs.h"
#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/laddermain.h"
#include "ui/lcd_forms.h"
#include "ui/lcd_grid.h"
#include "ui/lcd_preview.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace ladder;

class LcdFormsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ProjectDocument> doc;
    std::unique_ptr<testing::ScriptedDialogs> ui;
    std::unique_ptr<TMainForm> form;
    LcdForms forms;
    QTemporaryDir settingsDir;

    template <typename T> static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QLatin1String(name));
    }
    // The in-place editor open on a grid.
    template <typename T> static T* editor(TLcdGrid* g, const char* name) {
        T* e = g->window()->findChild<T*>(QLatin1String(name));
        return e != nullptr && e->isVisible() ? e : nullptr;
    }
    static void dblClick(TLcdGrid* g, int row, int column) { emit g->cellDoubleClicked(row, column); }
    static void choose(TLcdGrid* g, const char* name, int index) {
        auto* list = editor<QListWidget>(g, name);
        QVERIFY2(list != nullptr, name);
        emit list->itemClicked(list->item(index));
    }
    void open(const char* menuItem) { form->action(QLatin1String(menuItem))->trigger(); }
    std::string menuLine1(int level, int line) const {
        return text(
            doc->project()
                .MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)]
                .Line1);
    }

  private slots:
    // Exactly the cells the device shows differently are marked, with what it shows.
    void previewMarksWhatTheDeviceShowsDifferently() {
        TLcdPreview preview;
        LcdView v;
        const std::string row = cp1254::fromUtf8("ÖÜİ€\tÇĞŞçğışüö°\"").bytes;
        std::copy(row.begin(), row.end(), v.cells.begin());
        preview.setView(v);
        const QStringList expected = {"ö", "ü", "i", " ", " "};
        for (int i = 0; i < kLcdCells; ++i) {
            QCOMPARE(preview.deviceShows(i), i < 5 ? expected[i] : QString());
        }
    }

    void initTestCase() {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ladder-test"));
    }

    void init() {
        doc = std::make_unique<ProjectDocument>();
        ui = std::make_unique<testing::ScriptedDialogs>();
        form = std::make_unique<TMainForm>(*doc, ui.get());
        forms = createLcdForms(*form);
        doc->edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
        form->resize(1200, 700);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() {
        form.reset();
        doc.reset();
    }

    void bothWindowsOpenFromTheMenuAndDoneRestoresTheMainWindow_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("titleEn");
        QTest::addColumn<QString>("titleTr");
        QTest::newRow("menus") << "KT7MenuDesignerMenuItem"
                               << "Menu Design"
                               << "Menü Tasarımı";
        QTest::newRow("screens") << "RunTimeScreenMenuItem"
                                 << "Run Time Screens"
                                 << "Güncel Ekranlar";
    }
    void bothWindowsOpenFromTheMenuAndDoneRestoresTheMainWindow() {
        QFETCH(QString, menuItem);
        QFETCH(QString, titleEn);
        QFETCH(QString, titleTr);
        QWidget* w = menuItem.startsWith(QLatin1String("KT7")) ? static_cast<QWidget*>(forms.menus)
                                                               : static_cast<QWidget*>(forms.screens);
        open(qPrintable(menuItem));
        QVERIFY(w->isVisible());
        QVERIFY(form->mainFormInert());
        QCOMPARE(w->windowTitle(), titleEn);
        // Turkish captions follow a language switch.
        doc->edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 1; });
        QCOMPARE(w->windowTitle(), titleTr);
        QCOMPARE(child<QPushButton>(w, "DoneButton")->text(), QStringLiteral("Tamam"));
        QTest::mouseClick(child<QPushButton>(w, "DoneButton"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!form->mainFormInert());
    }

    void menuLineCommandsTextsAndPasswordActive() {
        TMenuDesignerForm* w = forms.menus;
        open("KT7MenuDesignerMenuItem");
        auto* g = child<TLcdGrid>(w, "MenuStringGrid");
        doc->edit(BlockSet::of({block::MenuDesignTable}), [](Project& p) {
            for (int n = 0; n < 5; ++n) {
                p.MenuDesignTable[0][static_cast<std::size_t>(n)].EndMark = 0;
                setText(p.MenuDesignTable[0][static_cast<std::size_t>(n)].Line1, "L" + std::to_string(n + 1));
            }
        });
        // Delete line 3 through Seq.No, answering Yes.
        ui->answers = {true};
        dblClick(g, 3, 0);
        choose(g, "CommandListBox", 1);
        QCOMPARE(menuLine1(1, 3), std::string("L4"));
        QCOMPARE(g->item(3, 1)->text(), QStringLiteral("L4"));

        // The kind list is wide enough for its longest name.
        dblClick(g, 1, 3);
        auto* kinds = editor<QListWidget>(g, "ParameterListBox");
        QVERIFY(kinds != nullptr);
        QVERIFY(kinds->viewport()->width() >= kinds->sizeHintForColumn(0));
        g->closeEditor();

        // A double quote typed into Line 1 is stored and previewed as ° at that keystroke.
        dblClick(g, 2, 1);
        auto* e = editor<QLineEdit>(g, "Line1Edit");
        QVERIFY(e != nullptr);
        e->clear();
        QTest::keyClicks(e, QStringLiteral("T=25\""));
        QCOMPARE(menuLine1(1, 2), std::string("T=25°"));
        QVERIFY(child<TLcdPreview>(w, "LinePreview")->text().startsWith(QStringLiteral("T=25°")));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(editor<QLineEdit>(g, "Line1Edit") == nullptr);

        // Level 3 always asks its password; the level tab persists between openings.
        auto* tabs = child<QTabBar>(w, "LevelTabControl");
        tabs->setCurrentIndex(2);
        QVERIFY(child<QLabel>(w, "ReservedHintLabel")->isVisible());
        auto* pg = child<TLcdGrid>(w, "PasswordStringGrid");
        const auto before = doc->project().MenuLevelTable[2].PasswordActive;
        dblClick(pg, 1, 0);
        QCOMPARE(doc->project().MenuLevelTable[2].PasswordActive, before);
        w->close();
        open("KT7MenuDesignerMenuItem");
        QCOMPARE(w->level(), 3);
        w->close();
    }

    void levelPasswordIsCheckedWhenTheEntryIsLeft() {
        TMenuDesignerForm* w = forms.menus;
        open("KT7MenuDesignerMenuItem");
        child<QTabBar>(w, "LevelTabControl")->setCurrentIndex(2);
        auto* pg = child<TLcdGrid>(w, "PasswordStringGrid");
        const std::string stored = text(doc->project().MenuLevelTable[2].Password);
        dblClick(pg, 1, 3);
        auto* e = editor<QLineEdit>(pg, "PasswordMaskEdit");
        QVERIFY(e != nullptr);
        e->clear();
        QTest::keyClicks(e, QStringLiteral("EEE5"));
        QCOMPARE(text(doc->project().MenuLevelTable[2].Password), stored); // nothing while typing
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(text(doc->project().MenuLevelTable[2].Password), stored); // reserved at level 3
        QCOMPARE(ui->shown.size(), std::size_t{1});
        dblClick(pg, 1, 3);
        e = editor<QLineEdit>(pg, "PasswordMaskEdit");
        QVERIFY(e != nullptr);
        e->clear();
        QTest::keyClicks(e, QStringLiteral("1a"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(text(doc->project().MenuLevelTable[2].Password), std::string("001A"));
        w->close();
    }

    void coilScrOpensItsScreenOnce() {
        TRunTimeScreenForm* w = forms.screens;
        doc->edit(block::Ladder, [](Project& p) { coilCell(p, 4) = {kind::Scr, 5, 0}; });
        form->LadderDrawGridDblClick({grid::CoilColumn, 4});
        QVERIFY(w->isVisible());
        QCOMPARE(w->screen(), 5);
        QCOMPARE(child<QLabel>(w, "ScreenLabel")->text(), QStringLiteral("Screen No: 5  -  Scr5"));
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(2);
        w->close();
        open("RunTimeScreenMenuItem");
        QCOMPARE(w->screen(), 2);
        w->close();
    }

    void welcomeScreenHidesItsGroupsAndIgnoresParameterCells() {
        TRunTimeScreenForm* w = forms.screens;
        open("RunTimeScreenMenuItem");
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(0);
        QVERIFY(!child<QGroupBox>(w, "LoopsGroupBox")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "LadderCommentGroupBox")->isVisible());
        QVERIFY(child<QGroupBox>(w, "BacklightGroupBox")->isVisible());
        auto* g = child<TLcdGrid>(w, "SubScreenStringGrid");
        for (int column : {4, 5, 6, 7, 9}) {
            dblClick(g, 1, column);
            QVERIFY2(g->openEditorWidget() == nullptr, qPrintable(QString::number(column)));
        }
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(5);
        QVERIFY(child<QGroupBox>(w, "LoopsGroupBox")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "BacklightGroupBox")->isVisible());
        w->close();
    }

    // Damaged stored values: every cell draws and opens without touching anything outside its table.
    void hostileValuesDrawAndOpenCleanly() {
        doc->edit(BlockSet::all(), [](Project& p) {
            auto& m = p.MenuDesignTable[0][0];
            m.ParamKind = 99;
            m.ParamNo = 500;
            m.Row = 3;
            m.Col = 40;
            p.MenuLevelTable[0].PasswordActive = 1;
            p.MenuLevelTable[0].Col = 0;
            auto& s = p.RunTimeScreenTable[1][0];
            s.Active = 0;
            s.ParamKind = 99;
            s.ParamNo = 0;
            s.Backlight = 7;
            s.Loops = 2147483647;
            p.ScreenSettings.IOScreenBacklight = 7;
        });
        open("KT7MenuDesignerMenuItem");
        auto* lines = child<TLcdGrid>(forms.menus, "MenuStringGrid");
        auto* prompt = child<TLcdGrid>(forms.menus, "PasswordStringGrid");
        for (int c = 3; c <= 6; ++c) {
            dblClick(lines, 1, c);
            lines->closeEditor();
        }
        dblClick(prompt, 1, 5);
        prompt->closeEditor();
        forms.menus->close();
        form->openChildForm(ChildForm::RunTimeScreens, 1);
        auto* g = child<TLcdGrid>(forms.screens, "SubScreenStringGrid");
        for (int c = 4; c <= 9; ++c) {
            dblClick(g, 1, c);
            g->closeEditor();
        }
        QVERIFY(child<QLabel>(forms.screens, "TotalDurationLabel")->text().contains(QLatin1Char(':')));
        forms.screens->close();
        QCOMPARE(doc->project().RunTimeScreenTable[1][0].Backlight, 7);
    }

    void durationRefusalAndActiveUpdateTheTotal() {
        TRunTimeScreenForm* w = forms.screens;
        doc->edit(BlockSet::of({block::RunTimeScreenTable}), [](Project& p) {
            for (auto& s : p.RunTimeScreenTable[5]) {
                s.Duration = 3;
                s.Active = 0;
            }
            p.RunTimeScreenTable[5][0].Active = 1;
            p.RunTimeScreenTable[5][0].Loops = 10;
        });
        open("RunTimeScreenMenuItem");
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(5);
        auto* g = child<TLcdGrid>(w, "SubScreenStringGrid");
        dblClick(g, 1, 8);
        auto* e = editor<QLineEdit>(g, "DurationMaskEdit");
        QVERIFY(e != nullptr);
        e->setText(QStringLiteral("241"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(ui->englishTexts().size(), std::size_t{1});
        QCOMPARE(doc->project().RunTimeScreenTable[5][0].Duration, 3);
        auto* total = child<QLabel>(w, "TotalDurationLabel");
        QCOMPARE(total->text(), QStringLiteral("Total Duration: 00:30 min:sec"));
        dblClick(g, 2, 1);
        QCOMPARE(total->text(), QStringLiteral("Total Duration: 01:00 min:sec"));
        QCOMPARE(child<TScreenCyclePicture>(w, "CyclePicture")->subScreens(), 2);
        // A refused loops entry shows the stored value again.
        auto* loops = child<QLineEdit>(w, "LoopsMaskEdit");
        loops->setFocus();
        loops->setText(QStringLiteral("251"));
        QTest::keyClick(loops, Qt::Key_Return);
        QCOMPARE(doc->project().RunTimeScreenTable[5][0].Loops, 10);
        QCOMPARE(loops->text().trimmed(), QStringLiteral("10"));
        w->close();
    }
};

QTEST_MAIN(LcdFormsTest)
#include "tst_lcd.moc"
