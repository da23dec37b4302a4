// The menu designer and the run-time screens editor driven by object name: opening from the menu
// and from coil ScrN, in-place entries and lists, previews at each keystroke, refusals, languages.

#include "cli/cli.h"
#include "editing/ladder_edit.h"
#include "editing/lcd_design.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "support/ui_shell.h"
#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/laddermain.h"
#include "ui/lcd_forms.h"
#include "ui/lcd_preview.h"
#include "ui/table_form.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace ladder;

namespace {

// What "ladder-cli ARGS..." prints, and its exit code.
std::pair<int, std::string> runCli(const std::vector<std::string>& args) {
    // Runs the command-line tool in this process. Standard output is returned first and error
    // output after it, so a comparison also catches any error text.
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return {code, out.str() + err.str()};
}

} // namespace

class LcdFormsTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // Holds the menu designer and screens windows; it is rebuilt in each init for the new shell.
    LcdForms forms;

    template <typename T> static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QLatin1String(name));
    }
    // The in-place editor open on a grid.
    template <typename T> static T* editor(TTableGrid* g, const char* name) {
        // Searches the grid's whole window, because an entry list can be placed over the window
        // instead of inside the grid. A hidden editor counts as closed, so after Return or
        // dropEntry this returns null.
        T* e = g->window()->findChild<T*>(QLatin1String(name));
        return e != nullptr && e->isVisible() ? e : nullptr;
    }
    // Rows count as the grid's records: line 1, sub screen 1, the level's prompt.
    static void dblClick(TTableGrid* g, int row, int column) { emit g->cellDoubleClicked(row - 1, column); }
    // These helpers emit the grid's signals directly instead of sending mouse events, so no cell
    // has to be on screen. The column is passed 0-based and unchanged, so dblClick(g, 3, 0)
    // reaches grid row 2, column 0.
    static void click(TTableGrid* g, int row, int column) { emit g->cellClicked(row - 1, column); }
    static QString cell(TTableGrid* g, int row, int column) { return g->item(row - 1, column)->text(); }
    // The index is 0-based. A failed QVERIFY2 returns only from this helper, but QtTest still
    // records the failure.
    static void choose(TTableGrid* g, const char* name, int index) {
        auto* list = editor<QListWidget>(g, name);
        QVERIFY2(list != nullptr, name);
        emit list->itemClicked(list->item(index));
    }
    void open(const char* menuItem) { form->action(QLatin1String(menuItem))->trigger(); }
    // Level and line are 1-based and converted to table indices; the Line1 field is returned as
    // text.
    std::string menuLine1(int level, int line) const {
        return text(
            doc->project()
                .MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)]
                .Line1);
    }

  private slots:
    // Exactly the cells the device shows differently are marked, with what it shows.
    void previewMarksWhatTheDeviceShowsDifferently() {
        // The bytes start at cell 0. Ö, Ü and İ are marked with ö, ü and i, € and the tab with a
        // blank, and every later cell, from Ç on, returns an empty string because it is shown as
        // stored.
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

    void initTestCase() { keepSettingsApart(); }

    void init() {
        buildShell();
        // The LCD forms are created after the shell is built and before it is shown.
        forms = createLcdForms(*form);
        setLanguage(0);
        QVERIFY(showShell());
    }

    void cleanup() { stopShell(); }

    void bothWindowsOpenFromTheMenuAndDoneRestoresTheMainWindow_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("titleEn");
        QTest::addColumn<QString>("titleTr");
        // Each row gives the menu item's object name and the window title expected in English and
        // in Turkish.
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
        // Only the menu designer's item name starts with "KT7", so the prefix picks which window
        // to check.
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
        auto* g = child<TTableGrid>(w, "MenuStringGrid");
        // Clears EndMark on the first five lines of level 1 and names them L1 to L5, so the
        // commands have known lines to act on.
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
        QCOMPARE(cell(g, 3, 1), QStringLiteral("L4"));

        // The kind list is wide enough for its longest name.
        dblClick(g, 1, 3);
        // Column 3 opens the kind list; dropEntry closes it without choosing anything, so nothing
        // is stored.
        auto* kinds = editor<QListWidget>(g, "ParameterListBox");
        QVERIFY(kinds != nullptr);
        QVERIFY(kinds->viewport()->width() >= kinds->sizeHintForColumn(0));
        g->dropEntry();

        // A double quote typed into Line 1 is stored and previewed as ° at that keystroke.
        dblClick(g, 2, 1);
        // The stored line is compared before Return is pressed, which proves that each keystroke
        // is written and previewed at once.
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
        // Tab index 2 is level 3. Double-clicking column 0 of its password row must leave
        // PasswordActive unchanged.
        tabs->setCurrentIndex(2);
        QVERIFY(child<QLabel>(w, "ReservedHintLabel")->isVisible());
        auto* pg = child<TTableGrid>(w, "PasswordStringGrid");
        const auto before = doc->project().MenuLevelTable[2].PasswordActive;
        dblClick(pg, 1, 0);
        QCOMPARE(doc->project().MenuLevelTable[2].PasswordActive, before);
        w->close();
        open("KT7MenuDesignerMenuItem");
        QCOMPARE(w->level(), 3);
        w->close();
    }

    // "Move Line" asks for its target in a second list before anything moves; a list taller than
    // the short sub screen grid opens whole over the window; a text entry takes no character the
    // device lacks.
    void moveLineTargetListsAndCodePage() {
        TMenuDesignerForm* w = forms.menus;
        open("KT7MenuDesignerMenuItem");
        auto* g = child<TTableGrid>(w, "MenuStringGrid");
        doc->edit(BlockSet::of({block::MenuDesignTable}), [](Project& p) {
            for (int n = 0; n < 5; ++n) {
                p.MenuDesignTable[0][static_cast<std::size_t>(n)].EndMark = 0;
                setText(p.MenuDesignTable[0][static_cast<std::size_t>(n)].Line1, "L" + std::to_string(n + 1));
            }
        });
        dblClick(g, 2, 0);
        choose(g, "CommandListBox", 2);
        QCOMPARE(menuLine1(1, 2), std::string("L2")); // nothing moved yet
        auto* targets = editor<QListWidget>(g, "MoveLineListBox");
        QVERIFY(targets != nullptr);
        QCOMPARE(targets->count(), 32);
        QCOMPARE(targets->currentRow(), 1);
        choose(g, "MoveLineListBox", 4);
        QCOMPARE(menuLine1(1, 2), std::string("L3"));
        QCOMPARE(menuLine1(1, 5), std::string("L2"));
        QCOMPARE(cell(g, 5, 1), QStringLiteral("L2"));

        dblClick(g, 1, 1);
        auto* e = editor<QLineEdit>(g, "Line1Edit");
        QVERIFY(e != nullptr);
        // selectAll makes the typed "T" replace the old text. The snowman then arrives as a raw
        // key event with its text, is dropped, and no message is shown.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("T"));
        QKeyEvent snowman(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("☃"));
        QApplication::sendEvent(e, &snowman);
        QCOMPARE(e->text(), QStringLiteral("T"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(menuLine1(1, 1), std::string("T"));
        QVERIFY(ui->shown.empty());
        w->close();

        TRunTimeScreenForm* s = forms.screens;
        // The window opens on screen 5. Column 4 of sub screen 1 opens a kind list taller than the
        // grid's viewport, yet still inside its parent's rectangle.
        form->openChildForm(ChildForm::RunTimeScreens, 5);
        auto* subs = child<TTableGrid>(s, "SubScreenStringGrid");
        dblClick(subs, 1, 4);
        auto* kinds = editor<QListWidget>(subs, "ParameterListBox");
        QVERIFY(kinds != nullptr);
        QVERIFY(kinds->height() > subs->viewport()->height());
        QVERIFY(kinds->parentWidget()->rect().contains(kinds->geometry()));
        subs->dropEntry();
        s->close();
    }

    void levelPasswordIsCheckedWhenTheEntryIsLeft() {
        TMenuDesignerForm* w = forms.menus;
        open("KT7MenuDesignerMenuItem");
        child<QTabBar>(w, "LevelTabControl")->setCurrentIndex(2);
        auto* pg = child<TTableGrid>(w, "PasswordStringGrid");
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

    // A new user's first LCD design, made in the windows: a three-line level-1 menu offering
    // timer presets and a counter preset, a level-2 password, screen 5 with three sub screens and
    // two loops. Saved and opened again, the windows show it all; the previews are what
    // "ladder-cli preview" prints from the file, what the simulated device shows and what the
    // image "ladder-cli image" writes holds.
    void newUserDesignsMenusAndAScreenAndEverythingAgrees() {
        doc->edit(block::Ladder, [](Project& p) {
            contactCell(p, 1, 1) = {kind::DIn, 1, 0};
            for (int c = 1; c <= kContactColumns; ++c) {
                if (c > 1) {
                    contactCell(p, c, 1) = {kind::Wire, 0, 0};
                }
                linkCell(p, c, 1) = 1; // a horizontal wire
            }
            coilCell(p, 1) = {kind::Scr, 5, 0};
        });
        // A failed QVERIFY returns only from this lambda, so a missing editor skips the typing and
        // the test goes on.
        const auto type = [](QLineEdit* e, const QString& typed) {
            QVERIFY(e != nullptr);
            e->selectAll();
            QTest::keyClicks(e, typed);
            QTest::keyClick(e, Qt::Key_Return);
        };

        // The menu: lines 1..3 join the list, each with its texts and parameter at row 2, column 8.
        TMenuDesignerForm* m = forms.menus;
        // Ctrl+D on the main window opens the menu designer.
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QVERIFY(m->isVisible());
        auto* lines = child<TTableGrid>(m, "MenuStringGrid");
        dblClick(lines, 3, 0);
        choose(lines, "CommandListBox", 4); // "Erase Last Line Mark"
        const QStringList texts = {"Fill time", "tA:", "Rinse time", "tB:", "Batches", "Count:"};
        for (int n = 1; n <= 3; ++n) {
            for (int r = 1; r <= 2; ++r) {
                dblClick(lines, n, r);
                type(editor<QLineEdit>(lines, r == 1 ? "Line1Edit" : "Line2Edit"),
                     texts[2 * (n - 1) + r - 1]);
            }
            dblClick(lines, n, 3);
            choose(lines, "ParameterListBox", n - 1); // "Tmr; tA", "Tmr; tB", "Cnt; Preset"
            dblClick(lines, n, 6);
            // Column 6 opens the column list; index 7 places each parameter at column 8, as the
            // comment above says.
            choose(lines, "ColListBox", 7);
        }
        QCOMPARE(cell(lines, 3, 0), QStringLiteral("3"));
        QCOMPARE(cell(lines, 4, 0), QStringLiteral("4 - End"));
        child<QTabBar>(m, "LevelTabControl")->setCurrentIndex(1);
        auto* prompt = child<TTableGrid>(m, "PasswordStringGrid");
        // Column 0 switches the password on. The typed "12ab" is stored and shown as "12AB".
        dblClick(prompt, 1, 0); // "Password Active"
        dblClick(prompt, 1, 3);
        type(editor<QLineEdit>(prompt, "PasswordMaskEdit"), QStringLiteral("12ab"));
        QCOMPARE(cell(prompt, 1, 3), QStringLiteral("12AB"));
        QTest::mouseClick(child<QPushButton>(m, "DoneButton"), Qt::LeftButton);

        // Screen 5, opened from its coil: sub screens 2 and 3 join, each shown two seconds, twice.
        TRunTimeScreenForm* s = forms.screens;
        form->LadderDrawGridDblClick({grid::CoilColumn, 1});
        QCOMPARE(s->screen(), 5);
        auto* subs = child<TTableGrid>(s, "SubScreenStringGrid");
        // Column 1 makes sub screens 2 and 3 active. Texts go in columns 2 and 3, and the duration
        // in column 8.
        dblClick(subs, 2, 1);
        dblClick(subs, 3, 1);
        const QStringList screenTexts = {"Filling",   "tank 1",   "Temp. 21\"C",
                                         "in tank 1", "Rinse in", "5 minutes"};
        for (int k = 1; k <= 3; ++k) {
            for (int r = 1; r <= 2; ++r) {
                dblClick(subs, k, r + 1);
                type(editor<QLineEdit>(subs, r == 1 ? "Line1Edit" : "Line2Edit"),
                     screenTexts[2 * (k - 1) + r - 1]);
            }
            dblClick(subs, k, 8);
            type(editor<QLineEdit>(subs, "DurationMaskEdit"), QStringLiteral("002"));
        }
        auto* loops = child<QLineEdit>(s, "LoopsMaskEdit");
        loops->setFocus();
        // The total below follows from these entries: three sub screens of 2 s each, shown twice,
        // make 12 s, which prints as 00:12.
        type(loops, QStringLiteral("002"));
        QVERIFY2(ui->shown.empty(), ui->shown.empty() ? "" : ui->shown.front().text.en.c_str());
        QCOMPARE(child<QLabel>(s, "TotalDurationLabel")->text(),
                 QStringLiteral("Total Duration: 00:12 min:sec"));
        QTest::mouseClick(child<QPushButton>(s, "DoneButton"), Qt::LeftButton);

        // Saved, a new project, the file opened again.
        QTemporaryDir dir;
        // The temporary directory and its files are removed when the test ends. files.names
        // supplies the name that the save and open dialogs return.
        const std::string file = dir.filePath(QStringLiteral("first.ldr")).toStdString();
        files.names = {file};
        form->FileSaveItemClick();
        form->FileNewItemClick();
        // After File New, sub screen 1 of screen 5 is inactive again, so finding the design
        // afterwards proves it came from the file.
        QCOMPARE(doc->project().RunTimeScreenTable[5][1].Active, 0);
        files.names = {file};
        form->FileOpenItemClick();

        // The windows show the design; their previews are what the tool prints from the file.
        const auto printed = [](const TLcdPreview* v) {
            // Puts each of the two rows between bars, one row per line, as the comparisons with
            // "ladder-cli preview" output expect.
            return "|" + v->view().rowText(1) + "|\n|" + v->view().rowText(2) + "|\n";
        };
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_D));
        child<QTabBar>(m, "LevelTabControl")->setCurrentIndex(0);
        for (int n = 1; n <= 3; ++n) {
            click(lines, n, 1);
            const auto [code, shown] = runCli({"preview", file, "menu", "1", std::to_string(n)});
            QCOMPARE(code, 0);
            QCOMPARE(printed(child<TLcdPreview>(m, "LinePreview")), shown);
        }
        QCOMPARE(child<TLcdPreview>(m, "LinePreview")->text(),
                 QStringLiteral("Batches         Count: #####    "));
        child<QTabBar>(m, "LevelTabControl")->setCurrentIndex(1);
        QCOMPARE(cell(prompt, 1, 3), QStringLiteral("12AB"));
        QCOMPARE(printed(child<TLcdPreview>(m, "PromptPreview")),
                 runCli({"preview", file, "prompt", "2"}).second);
        m->close();

        // Ctrl+R reopens the screens window, still on screen 5.
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(s->screen(), 5);
        QCOMPARE(child<QLineEdit>(s, "LoopsMaskEdit")->displayText(), QStringLiteral("002"));
        // Keeps the three printed previews in order, so the simulated display can be compared with
        // them.
        std::vector<std::string> screens;
        for (int k = 1; k <= 3; ++k) {
            click(subs, k, 2);
            const TLcdPreview* preview = child<TLcdPreview>(s, "ScreenPreview");
            QCOMPARE(printed(preview), runCli({"preview", file, "screen", "5", std::to_string(k)}).second);
            screens.push_back(printed(preview));
        }
        QCOMPARE(child<TLcdPreview>(s, "ScreenPreview")->text(),
                 QStringLiteral("Rinse in        5 minutes       "));
        s->close();

        // The simulated device: each sub screen for two seconds, twice over.
        const std::string script = dir.filePath(QStringLiteral("lcd.txt")).toStdString();
        // The script switches DIn1 on and then takes four lcd snapshots. They must show sub
        // screens 1, 2 and 3 and then sub screen 1 again as the second loop begins; backlight
        // lines are dropped so that only the rows are compared.
        std::ofstream(script)
            << "tick 30\nset DIn1 on\ntick\nlcd\ntick 20\nlcd\ntick 20\nlcd\ntick 20\nlcd\n";
        const auto [code, simulated] = runCli({"simulate", file, "--script", script});
        QCOMPARE(code, 0);
        std::string display;
        std::istringstream simulatedLines(simulated);
        for (std::string l; std::getline(simulatedLines, l);) {
            if (l.rfind("backlight=", 0) != 0) {
                display += l + "\n";
            }
        }
        QCOMPARE(display, screens[0] + screens[1] + screens[2] + screens[0]);

        // The image holds the texts of the menu lines and sub screens (° as the device's own
        // code), the length of the level-1 list and the loops.
        const std::string prefix = dir.filePath(QStringLiteral("first")).toStdString();
        // The image must be 2*7520 bytes. Each level-1 Line1 is read 32 bytes after the previous
        // one, as 16 bytes padded with spaces.
        QCOMPARE(runCli({"image", file, "--out", prefix, "--date", "2024-06-01"}).first, 0);
        std::ifstream in(prefix + ".image.bin", std::ios::binary);
        const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        QCOMPARE(image.size(), std::size_t{2 * 7520});
        for (int n = 1; n <= 3; ++n) {
            const std::string line1 = texts[2 * (n - 1)].toStdString();
            QCOMPARE(image.substr(9490 + 32 * static_cast<std::size_t>(n - 1), 16),
                     line1 + std::string(16 - line1.size(), ' '));
        }
        const std::string rows2[3] = {"tank 1          ", "in tank 1       ", "5 minutes       "};
        for (std::size_t k = 0; k < 3; ++k) {
            // Each sub screen's row-2 text is read 1024 bytes after the previous one. Row 1 of sub
            // screen 2 is read 16 bytes earlier, where ° is stored as the byte 0xDF.
            QCOMPARE(image.substr(4253 + 1024 * k + 32 * 4 + 16, 16), rows2[k]);
        }
        QCOMPARE(image.substr(4253 + 1024 + 32 * 4, 16), std::string("Temp. 21\xDF"
                                                                     "C      "));
        QCOMPARE(static_cast<int>(image[9487]), 3);     // lines in the level-1 list
        QCOMPARE(static_cast<int>(image[4089 + 4]), 2); // loops of screen 5
    }

    void coilScrOpensItsScreenOnce() {
        TRunTimeScreenForm* w = forms.screens;
        doc->edit(block::Ladder, [](Project& p) { coilCell(p, 4) = {kind::Scr, 5, 0}; });
        form->LadderDrawGridDblClick({grid::CoilColumn, 4});
        QVERIFY(w->isVisible());
        QCOMPARE(w->screen(), 5);
        QCOMPARE(child<QLabel>(w, "ScreenLabel")->text(), QStringLiteral("Screen No: 5  -  Scr5"));
        // Picking tab 2 before closing makes the menu open on screen 2. The coil's screen 5 is
        // used only for the opening made from the coil.
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(2);
        w->close();
        open("RunTimeScreenMenuItem");
        QCOMPARE(w->screen(), 2);
        w->close();
    }

    void welcomeScreenHidesItsGroupsAndIgnoresParameterCells() {
        TRunTimeScreenForm* w = forms.screens;
        open("RunTimeScreenMenuItem");
        // Tab 0 hides the Loops and Ladder Comment groups and shows Backlight. Tab 5 shows Loops
        // and hides Backlight.
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(0);
        QVERIFY(!child<QGroupBox>(w, "LoopsGroupBox")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "LadderCommentGroupBox")->isVisible());
        QVERIFY(child<QGroupBox>(w, "BacklightGroupBox")->isVisible());
        auto* g = child<TTableGrid>(w, "SubScreenStringGrid");
        // On tab 0, no parameter, duration or column 9 cell opens an entry when double-clicked.
        for (int column : {4, 5, 6, 7, 9}) {
            dblClick(g, 1, column);
            QVERIFY2(!g->entryOpen(), qPrintable(QString::number(column)));
        }
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(5);
        QVERIFY(child<QGroupBox>(w, "LoopsGroupBox")->isVisible());
        QVERIFY(!child<QGroupBox>(w, "BacklightGroupBox")->isVisible());
        w->close();
    }

    // Damaged stored values: every cell draws and opens without touching anything outside its table.
    void hostileValuesDrawAndOpenCleanly() {
        // Stores values that are out of range in every field the windows read. Each parameter cell
        // is then opened and dropped, and the unchanged Backlight of 7 afterwards shows that
        // nothing was written back.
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
            p.RunTimeScreenTable[1][1].Active = 1; // after an inactive sub screen 1
            p.ScreenSettings.IOScreenBacklight = 7;
        });
        open("KT7MenuDesignerMenuItem");
        auto* lines = child<TTableGrid>(forms.menus, "MenuStringGrid");
        auto* prompt = child<TTableGrid>(forms.menus, "PasswordStringGrid");
        for (int c = 3; c <= 6; ++c) {
            dblClick(lines, 1, c);
            lines->dropEntry();
        }
        dblClick(prompt, 1, 5);
        prompt->dropEntry();
        forms.menus->close();
        form->openChildForm(ChildForm::RunTimeScreens, 1);
        auto* g = child<TTableGrid>(forms.screens, "SubScreenStringGrid");
        for (int c = 4; c <= 9; ++c) {
            dblClick(g, 1, c);
            g->dropEntry();
        }
        // Sub screen 1 counts, active or not, in the picture as in the total.
        QCOMPARE(child<TScreenCyclePicture>(forms.screens, "CyclePicture")->subScreens(), 2);
        // The expected text is built from a 64-bit product, because 6 times 2147483647 does not
        // fit in a 32-bit int.
        QCOMPARE(child<QLabel>(forms.screens, "TotalDurationLabel")->text(),
                 QStringLiteral("Total Duration: %1 min:sec")
                     .arg(QString::fromStdString(totalDurationText(std::int64_t{6} * 2147483647))));
        forms.screens->close();
        QCOMPARE(doc->project().RunTimeScreenTable[1][0].Backlight, 7);
    }

    // The entries read every blank position as the digit 0, as they show it: "25_" is 250 and a
    // flashing time "1._" is 1.0 s.
    void maskedEntriesCountBlanksAsZero_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -1: refused, the stored value kept
        // With three positions, "12" reads as 12_, which is 120. A lone "3" reads as 300 and is
        // refused, just as "241" is in durationRefusalAndActiveUpdateTheTotal.
        QTest::newRow("duration 12_") << "DurationMaskEdit"
                                      << "12" << 120;
        QTest::newRow("duration 3__") << "DurationMaskEdit"
                                      << "3" << -1;
        QTest::newRow("duration 005") << "DurationMaskEdit"
                                      << "005" << 5;
        QTest::newRow("loops 25_") << "LoopsMaskEdit"
                                   << "25" << 250;
        QTest::newRow("loops 3__") << "LoopsMaskEdit"
                                   << "3" << -1;
        // Flash times have one decimal place. "1" reads as 1._, which is 10 tenths, and "05" is
        // 0.5 s, stored as 5.
        QTest::newRow("flash on 1._") << "FlashOnMaskEdit"
                                      << "1" << 10;
        QTest::newRow("flash off 0.5") << "FlashOffMaskEdit"
                                       << "05" << 5;
        QTest::newRow("flash on blank") << "FlashOnMaskEdit"
                                        << "" << -1;
    }
    void maskedEntriesCountBlanksAsZero() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        TRunTimeScreenForm* w = forms.screens;
        // Known starting values let a refused entry be checked against the value it must keep.
        doc->edit(BlockSet::of({block::RunTimeScreenTable, block::ScreenSettings}), [](Project& p) {
            p.RunTimeScreenTable[5][0].Active = 1;
            p.RunTimeScreenTable[5][0].Duration = 3;
            p.RunTimeScreenTable[5][0].Loops = 7;
            p.ScreenSettings.FlashOnTime = 4;
            p.ScreenSettings.FlashOffTime = 6;
        });
        const bool flash = entry.startsWith(QLatin1String("Flash"));
        const auto value = [&]() -> int {
            const Project& p = doc->project();
            if (entry == QLatin1String("DurationMaskEdit")) {
                return p.RunTimeScreenTable[5][0].Duration;
            }
            if (entry == QLatin1String("LoopsMaskEdit")) {
                return p.RunTimeScreenTable[5][0].Loops;
            }
            return entry == QLatin1String("FlashOnMaskEdit") ? p.ScreenSettings.FlashOnTime
                                                             : p.ScreenSettings.FlashOffTime;
        };
        const int before = value();
        open("RunTimeScreenMenuItem");
        // Flash entries are on tab 0 and the others on screen 5. The duration is edited in the
        // grid's column 8 entry, and every other entry is found by name.
        child<QTabBar>(w, "ScreenTabControl")->setCurrentIndex(flash ? 0 : 5);
        QLineEdit* e = nullptr;
        if (entry == QLatin1String("DurationMaskEdit")) {
            dblClick(child<TTableGrid>(w, "SubScreenStringGrid"), 1, 8);
            e = editor<QLineEdit>(child<TTableGrid>(w, "SubScreenStringGrid"), "DurationMaskEdit");
        } else {
            e = child<QLineEdit>(w, entry.toLatin1().constData());
        }
        QVERIFY(e != nullptr);
        // Blank positions show as 0.
        QVERIFY(!e->displayText().contains(QLatin1Char(' ')));
        // selectAll followed by Delete empties the entry, so only the typed digits fill it, with
        // blank positions read as 0.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, typed);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(value(), stored < 0 ? before : stored);
        // A refusal shows exactly one message; an accepted entry shows none.
        QCOMPARE(ui->shown.size(), stored < 0 ? std::size_t{1} : std::size_t{0});
        w->close();
    }

    void durationRefusalAndActiveUpdateTheTotal() {
        TRunTimeScreenForm* w = forms.screens;
        // Sub screen 1 is the only active one, with 3 s and 10 loops, so the total starts at
        // 00:30. The entry 241 is refused and 3 is kept.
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
        auto* g = child<TTableGrid>(w, "SubScreenStringGrid");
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
        // The refused 251 is replaced by the stored 10, shown with three digits as "010".
        loops->setFocus();
        loops->setText(QStringLiteral("251"));
        QTest::keyClick(loops, Qt::Key_Return);
        QCOMPARE(doc->project().RunTimeScreenTable[5][0].Loops, 10);
        QCOMPARE(loops->displayText(), QStringLiteral("010"));
        w->close();
    }
};

QTEST_MAIN(LcdFormsTest)
#include "tst_lcd.moc"
