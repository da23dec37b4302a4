// The editor's desktop additions: Qt's own dialogs in the project's language, and the File menu's
// example projects.

#include "model/operands.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/scripted_dialogs.h"
#include "support/ui_shell.h"
#include "ui/command_line.h"
#include "ui/computer_habits.h"
#include "ui/designer_forms.h"
#include "ui/desktop_habits.h"
#include "ui/example_menu.h"
#include "ui/grid_view.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_render.h"
#include "ui/laddermain.h"
#include "ui/qt_translations.h"
#include "ui/table_form.h"
#include "ui/table_forms.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>
#include <QtTest>

#include <sstream>

using namespace ladder;

namespace {

// Removes every '&', so menu mnemonics play no part in caption comparisons. Captions whose '&' is
// part of the expected text are compared without it.
QString plain(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

// Whether some pixel of the rectangle is light: text drawn in a dark palette's text colour.
bool holdsLightPixel(const QImage& image, const QRect& rect) {
    // Clipped to the image, so a cell rectangle reaching past the painted area never reads outside
    // it.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // A lightness above 0xB0 (176 of 255) counts as light. The dark palette's text grey
            // 0xF0 has lightness 240 and passes, while its base 0x20 does not.
            if (image.pixelColor(x, y).lightness() > 0xB0) {
                return true;
            }
        }
    }
    // Also false when the rectangle does not overlap the image at all.
    return false;
}

} // namespace

// Most tests here work on the shell built by init. Some make their own windows or documents and
// leave the shell's main window hidden.
class DesktopTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // A saved work file at path, in the language given, so that opening it is visible.
    void writeProject(const QString& path, Language language) {
        // LanguageSelection 0 is English and 1 is Turkish, so a reopened file shows its language.
        ProjectDocument source;
        source.edit(BlockSet::of({block::LanguageSelection}),
                    [language](Project& p) { p.LanguageSelection = language == Language::English ? 0 : 1; });
        testing::ScriptedDialogs quiet;
        testing::FixedRandom random;
        WorkFileServices services{quiet, random};
        // Parent folders are made first, so paths such as examples/x.ldr work inside an empty
        // temporary folder.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Saving uses scripted dialogs and a fixed random source instead of the window's services.
        // The test fails if SaveFile reports no success.
        QVERIFY(SaveFile(source, path.toStdString(), 516, services));
    }

  private slots:
    // Answered or refused before any window: a wrong command line is told on stderr, not in a box.
    void editorCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode"); // -1: the editor starts
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString usage =
            QStringLiteral("Usage: ladder-editor [FILE.ldr]; ladder-editor --help tells more\n");
        // No words at all: the editor starts with no file and prints nothing.
        QTest::newRow("nothing") << QStringList{} << -1 << QString() << QString() << QString();
        QTest::newRow("a file") << QStringList{"plant.ldr"} << -1 << "plant.ldr" << QString() << QString();
        // Qt's own options are passed over, with -platform also taking its value "offscreen". The
        // one word left is the file.
        QTest::newRow("Qt's options pass")
            << QStringList{"-platform", "offscreen", "--style=fusion", "-reverse", "a.ldr"} << -1 << "a.ldr"
            << QString() << QString();
        // After "--", a word beginning with '-' is taken as the file, not as an option.
        QTest::newRow("-- ends the options")
            << QStringList{"--", "-odd.ldr"} << -1 << "-odd.ldr" << QString() << QString();
        // Help wins even after a file: exit code 0, the full usage on standard output, and no file
        // reported.
        QTest::newRow("help after a file") << QStringList{"a.ldr", "-h"} << 0 << QString()
                                           << QString::fromLatin1(editorUsage()) << QString();
        // An unknown option exits with 2. Standard error gets the reason followed by the short
        // usage line.
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "a.ldr"} << 2 << QString() << QString()
                                        << "ladder-editor: unknown option --frobnicate\n" + usage;
        QTest::newRow("two files") << QStringList{"a.ldr", "b.ldr"} << 2 << QString() << QString()
                                   << "ladder-editor: one work file at most, not 2\n" + usage;
        // -platform with no word after it is refused, because the option needs a value.
        QTest::newRow("Qt option without value") << QStringList{"-platform"} << 2 << QString() << QString()
                                                 << "ladder-editor: option -platform needs a value\n" + usage;
    }
    void editorCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, file);
        QFETCH(QString, out);
        QFETCH(QString, err);
        std::vector<std::string> words;
        for (const QString& a : args) {
            words.push_back(a.toStdString());
        }
        // The two streams stand in for standard output and standard error, so their texts can be
        // compared exactly.
        std::ostringstream o, e;
        const EditorCommandLine line = readEditorCommandLine(words, o, e);
        // value_or maps an absent exit code to the table's -1 and an absent file to the empty
        // string.
        QCOMPARE(line.exitCode.value_or(-1), exitCode);
        QCOMPARE(QString::fromStdString(line.file.value_or("")), file);
        QCOMPARE(QString::fromStdString(o.str()), out);
        QCOMPARE(QString::fromStdString(e.str()), err);
    }

    void initTestCase() { keepSettingsApart(); }

    void fileDialogsStartInTheFolderLastUsed() {
        // With no stored folder, the dialogs start in the home folder.
        QSettings().remove(QStringLiteral("dialogs/lastFolder"));
        QCOMPARE(fileDialogFolder(), QDir::homePath());
        QTemporaryDir dir;
        // Remembering a file path stores the folder that holds it, not the file.
        rememberFileDialogFolder(dir.filePath(QStringLiteral("plant.ldr")));
        QCOMPARE(fileDialogFolder(), dir.path());
        rememberFileDialogFolder(QString()); // a cancelled dialog changes nothing
        QCOMPARE(fileDialogFolder(), dir.path());
        dir.remove(); // a folder that has gone since
        // A remembered folder that no longer exists falls back to home.
        QCOMPARE(fileDialogFolder(), QDir::homePath());
    }

    // Open and Save As have the usual keys; no key is taken twice.
    void everyShortcutIsUnique() {
        QCOMPARE(form->action(QStringLiteral("FileOpenItem"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(form->action(QStringLiteral("FileSaveAsItem"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        // F1 is the user guide's key.
        QCOMPARE(form->action(QStringLiteral("UserGuideItem"))->shortcut(), QKeySequence(Qt::Key_F1));
        // Maps each key's text to the object name of the first action holding it. A second action
        // with the same text fails, naming both actions.
        QMap<QString, QString> owners;
        for (QAction* a : form->findChildren<QAction*>()) {
            // Every alternative key of an action is checked, not only the main one.
            for (const QKeySequence& key : a->shortcuts()) {
                const QString text = key.toString();
                QVERIFY2(!owners.contains(text), qPrintable(text + QStringLiteral(": ") + owners.value(text) +
                                                            QStringLiteral(" and ") + a->objectName()));
                owners.insert(text, a->objectName());
            }
        }
    }

    void helpShowsTheUserGuide() {
        // The shell's new project is Turkish, so the captions start in Turkish until
        // EnglishMenuItemClick.
        QCOMPARE(plain(form->action(QStringLiteral("HelpMenuItem"))->text()), QStringLiteral("Yardım"));
        QCOMPARE(plain(form->action(QStringLiteral("UserGuideItem"))->text()),
                 QStringLiteral("Kullanım Kılavuzu"));
        form->EnglishMenuItemClick();
        QCOMPARE(plain(form->action(QStringLiteral("HelpMenuItem"))->text()), QStringLiteral("Help"));
        // The About entries stay in Miscellaneous.
        QVERIFY(form->action(QStringLiteral("MiscellaneousMenuItem"))
                    ->menu()
                    ->actions()
                    .contains(form->action(QStringLiteral("AboutMenuItem"))));

        // The test lays out an installation: root/bin next to
        // root/share/ladder-editor/help/guide.md. userGuidePath(bin) finds the guide one level up
        // from bin.
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("share/ladder-editor/help"))));
        QFile guide(root.filePath(QStringLiteral("share/ladder-editor/help/guide.md")));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.write("# The guide\n\nDraw the *first* diagram.\n");
        guide.close();
        QCOMPARE(userGuidePath(bin), guide.fileName());
        // With a guide found, the menu item is enabled, and triggering it opens a dialog named
        // UserGuideForm.
        installUserGuide(*form, bin);
        QVERIFY(form->action(QStringLiteral("UserGuideItem"))->isEnabled());
        form->action(QStringLiteral("UserGuideItem"))->trigger();
        auto* window = form->findChild<QDialog*>(QStringLiteral("UserGuideForm"));
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("User's Guide"));
        const auto* text = window->findChild<QTextBrowser*>(QStringLiteral("UserGuideBrowser"));
        // The guide is Markdown, so "*first*" is shown as plain "first" and the plain text has no
        // asterisks.
        QVERIFY(text->toPlainText().contains(QStringLiteral("Draw the first diagram.")));
        window->close();
    }

    // Every input control a screen reader meets has a name.
    void controlsCarryAccessibleNames() {
        // The table and designer windows are made so that their controls are checked too. They are
        // then reached through topLevelWidgets.
        createTableForms(*form);
        createDesignerForms(*form);
        QWidgetList windows{form.get()};
        for (QWidget* w : QApplication::topLevelWidgets()) {
            windows << w;
        }
        for (QWidget* window : windows) {
            nameControlsForAccessibility(window);
            for (QWidget* w : window->findChildren<QWidget*>()) {
                // Scroll areas (grids and tables), sliders, combo boxes and line edits count as
                // controls. A combo box's own line edit does not count.
                const bool control =
                    qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                    qobject_cast<QComboBox*>(w) ||
                    (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()));
                // Widgets without an object name, and Qt's internal ones named "qt_...", are not
                // checked.
                if (control && !w->objectName().isEmpty() &&
                    !w->objectName().startsWith(QStringLiteral("qt_"))) {
                    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                }
            }
        }
        QCOMPARE(form->grid()->accessibleName(), QStringLiteral("Ladder Draw Grid"));
    }

    // The main window is shown only by the tests that need it.
    void init() { buildShell(); }
    void cleanup() { stopShell(); }

    void qtDialogsFollowTheProjectLanguage() {
        // Without Qt's Turkish translation file installed, the test fails with a message saying
        // what to install.
        QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_tr.qm")),
                 "qt6-translations-l10n is not installed");
        // followProjectLanguage installs Qt's Turkish translation while the project is Turkish and
        // removes it when the project turns English.
        QtTranslations* translations = followProjectLanguage(*form);
        QCOMPARE(doc->language(), Language::Turkish); // a new project
        QVERIFY(translations->turkishInstalled());

        // A box made while Turkish is on, and one already open while the language changes.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        // The caption is read again on every call, so a later language switch is seen on the same
        // box.
        const auto cancel = [&box] { return plain(box.button(QMessageBox::Cancel)->text()); };
        // A box made while Turkish is installed shows Turkish at once, with no waiting.
        QCOMPARE(cancel(), QStringLiteral("İptal"));
        QInputDialog input;
        input.show();
        const auto inputCancel = [&input] {
            return plain(input.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text());
        };
        // QTRY_COMPARE keeps processing events until the text matches or time runs out, so
        // captions updated through events are seen.
        QTRY_COMPARE(inputCancel(), QStringLiteral("İptal"));

        form->EnglishMenuItemClick();
        QVERIFY(!translations->turkishInstalled());
        QTRY_COMPARE(cancel(), QStringLiteral("Cancel"));
        QTRY_COMPARE(inputCancel(), QStringLiteral("Cancel"));

        form->TurkishMenuItemClick();
        QTRY_COMPARE(cancel(), QStringLiteral("İptal"));
        QTRY_COMPARE(inputCancel(), QStringLiteral("İptal"));

        // A loaded project brings its own language.
        QTemporaryDir dir;
        writeProject(dir.filePath(QStringLiteral("english.ldr")), Language::English);
        // The loaded file is English, and the Qt translation must follow it just as it follows the
        // menu.
        form->openWorkFile(dir.filePath(QStringLiteral("english.ldr")).toStdString());
        QCOMPARE(doc->language(), Language::English);
        QTRY_COMPARE(cancel(), QStringLiteral("Cancel"));
        // Hides the input dialog shown earlier before the test ends.
        input.hide();
    }

    // Zoom from the Diagram menu, in both languages, with the status line following the current
    // cell and the zoom.
    void zoomCommandsAndTheStatusLine() {
        LadderGrid* grid = form->grid();
        QAction* in = form->action(QStringLiteral("ZoomInItem"));
        QAction* out = form->action(QStringLiteral("ZoomOutItem"));
        QAction* reset = form->action(QStringLiteral("ZoomResetItem"));
        const QList<QAction*> diagram = form->action(QStringLiteral("DiagramMenuItem"))->menu()->actions();
        QVERIFY(diagram.contains(in) && diagram.contains(out) && diagram.contains(reset));
        // The three zoom keys are Ctrl with plus, minus and zero.
        QCOMPARE(in->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(out->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QCOMPARE(reset->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(plain(in->text()), QStringLiteral("Yakınlaştır"));
        QLabel* status = gridStatusLabel(*form);
        QVERIFY(status != nullptr && form->statusBar()->isAncestorOf(status));
        // The Turkish status line shows the line, the cell's column caption and the zoom, with the
        // percent sign before the number.
        QCOMPARE(status->text(), QStringLiteral("Satır 1   Kontak1   Yakınlaştırma %100"));

        // Each step in from 100 adds 25: 100 becomes 125, then 150.
        in->trigger();
        QCOMPARE(grid->zoom(), 125);
        in->trigger();
        grid->setCurrentCell({11, 7});
        QCOMPARE(status->text(), QStringLiteral("Satır 7   Çıkış   Yakınlaştırma %150"));
        form->EnglishMenuItemClick();
        QCOMPARE(plain(in->text()), QStringLiteral("Zoom In"));
        // The English status line puts the percent sign after the number.
        QCOMPARE(status->text(), QStringLiteral("Line 7   Coil   Zoom 150 %"));
        reset->trigger();
        QCOMPARE(grid->zoom(), 100);
        // Five steps out from 100 reach the lowest zoom, 50. There Zoom Out is disabled.
        for (int i = 0; i < 5; ++i) {
            out->trigger();
        }
        QCOMPARE(grid->zoom(), 50);
        QVERIFY(!out->isEnabled());
        QCOMPARE(status->text(), QStringLiteral("Line 7   Coil   Zoom 50 %"));
        // A new project speaks Turkish again; the zoom is the computer's, not the project's.
        ui->answers = {true};
        form->FileNewItemClick();
        // The new project brings Turkish back, but the zoom of 50 survives because it belongs to
        // the computer.
        QCOMPARE(status->text(), QStringLiteral("Satır 7   Çıkış   Yakınlaştırma %50"));

        // The comment box keeps inside its cell when zoomed out.
        form->LadderDrawGridDblClick({grid::CommentColumn, 3});
        // At 50 % the comment entry's geometry must lie inside its cell's rectangle.
        QVERIFY(grid->cellRect(grid::CommentColumn, 3).contains(form->commentEdit()->geometry()));
        // Leaves the comment entry before the test ends.
        form->CommentMaskEditExit();
    }

    // The tooltip of the cell under the mouse is the cell's hint, in the project's language.
    void tooltipsTellTheCell() {
        doc->edit(block::Ladder | BlockSet::of({block::CounterTable}), [](Project& p) {
            contactCell(p, 1, 1) = {kind::Cnt, 2, 1};
            p.CounterTable[1].Preset = 40;
        });
        LadderGrid* grid = form->grid();
        form->show();
        grid->setZoom(150);
        // Sends a tooltip help event at the cell's centre to the grid's viewport. It returns the
        // tooltip shown, or an empty string if none is shown.
        const auto tipAt = [grid](GridCell cell) {
            // Any tooltip left from an earlier call is hidden first, so its text is never read by
            // mistake.
            QToolTip::hideText();
            const QPoint pos = grid->cellRect(cell.column, cell.row).center();
            QHelpEvent help(QEvent::ToolTip, pos, grid->viewport()->mapToGlobal(pos));
            QApplication::sendEvent(grid->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt({1, 1}), QStringLiteral("Cnt2  (Normalde Kapalı)\nPreset = 40  (İleri)"));
        tipAt({3, 1}); // an empty cell tells nothing
        // QTRY_VERIFY waits until the tooltip has gone, since the empty cell gives none.
        QTRY_VERIFY(!QToolTip::isVisible());
        form->EnglishMenuItemClick();
        QCOMPARE(tipAt({1, 1}), QStringLiteral("Cnt2  (Normally Closed)\nPreset = 40  (Up)"));
        QToolTip::hideText();
        form->hide();
    }

    // File > Recent Files: the files opened and saved on this computer, the latest first.
    void recentFilesKeepTheFilesLastUsed() {
        // Starts from an empty stored list.
        storeRecentFiles({});
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.ldr"));
        const QString b = dir.filePath(QStringLiteral("b.ldr"));
        writeProject(a, Language::English);
        writeProject(b, Language::Turkish);
        // A second main form on the same document, message and file services. Its recent menu must
        // sit right after File > Open.
        TMainForm main(*doc, ui.get(), &files);
        QMenu* recent = installRecentFiles(main);
        const QList<QAction*> file = main.action(QStringLiteral("FileMenuItem"))->menu()->actions();
        QCOMPARE(file.indexOf(recent->menuAction()),
                 file.indexOf(main.action(QStringLiteral("FileOpenItem"))) + 1);
        // Only visible entries are listed. Hidden ones are left out of the captions.
        const auto shown = [recent] {
            QStringList captions;
            for (QAction* entry : recent->actions()) {
                if (entry->isVisible()) {
                    captions << entry->text();
                }
            }
            return captions;
        };
        // An empty list shows a single placeholder caption, in Turkish.
        QCOMPARE(shown(), QStringList{QStringLiteral("(yok)")});

        main.openWorkFile(a.toStdString());
        QTRY_COMPARE(storedRecentFiles(), QStringList{a});
        main.openWorkFile(b.toStdString());
        // The latest file opened comes first: b before a.
        QTRY_COMPARE(storedRecentFiles(), (QStringList{b, a}));
        // Captions carry a mnemonic number and the file name only, without its folder.
        QCOMPARE(shown(), (QStringList{QStringLiteral("&1  b.ldr"), QStringLiteral("&2  a.ldr")}));
        QCOMPARE(plain(recent->menuAction()->text()), QStringLiteral("Son Dosyalar"));

        // Save As adds the new name; the entry opens its file as "Open" does.
        const QString c = dir.filePath(QStringLiteral("c.ldr"));
        // c is queued as the answer to the Save As file dialog.
        files.names = {c.toStdString()};
        main.FileSaveAsItemClick();
        QTRY_COMPARE(storedRecentFiles(), (QStringList{c, b, a}));
        // The list is now c, b, a, so entry 2 is a.ldr. Opening it moves a to the front.
        recent->actions()[2]->trigger(); // a.ldr
        QCOMPARE(QString::fromStdString(doc->fileName()), a);
        QCOMPARE(doc->language(), Language::English);
        QTRY_COMPARE(storedRecentFiles(), (QStringList{a, c, b}));

        // With unsaved data the question comes first; "No" keeps the project.
        doc->edit(block::Ladder, [](Project& p) { contactCell(p, 1, 1) = {kind::DIn, 1, 0}; });
        ui->shown.clear();
        // A "no" is queued for the unsaved-data question, so entry 1 (c.ldr) must not open.
        ui->answers = {false};
        recent->actions()[1]->trigger(); // c.ldr
        QCOMPARE(ui->shown.size(), std::size_t{1});
        // The one message shown is Message(53), the unsaved-data question.
        QCOMPARE(ui->shown.back().text.en, Message(53).en);
        QCOMPARE(QString::fromStdString(doc->fileName()), a);

        // A file that has gone says so, changes nothing and leaves the list.
        QVERIFY(QFile::remove(b));
        ui->shown.clear();
        // The list is a, c, b, so entry 2 is the b.ldr just deleted.
        recent->actions()[2]->trigger(); // b.ldr
        QCOMPARE(ui->shown.size(), std::size_t{1});
        // The message's English text contains Message(196)'s.
        QVERIFY(ui->shown.back().text.en.find(Message(196).en) != std::string::npos);
        QCOMPARE(QString::fromStdString(doc->fileName()), a);
        // The unsaved edit made earlier is still there: the failed open changed nothing.
        QVERIFY(doc->ProjectDiffersFromSnapshot());
        QCOMPARE(storedRecentFiles(), (QStringList{a, c}));
        QCOMPARE(shown().size(), 2);

        // A damaged list in the settings is cut down to what the menu can show.
        QStringList stored{QString(), a, a};
        for (int i = 0; i < 12; ++i) {
            stored << dir.filePath(QStringLiteral("x%1.ldr").arg(i));
        }
        QSettings().setValue(QStringLiteral("files/recent"), stored);
        QCOMPARE(storedRecentFiles().size(), 8);
        QCOMPARE(storedRecentFiles().front(), a);
        // The menu rebuilds from the stored list when it is about to show, and then shows all 8.
        emit recent->aboutToShow();
        QCOMPARE(shown().size(), 8);
        // Marks the project as saved, so the edit made above no longer counts as unsaved when the
        // test ends.
        doc->takeSavedSnapshot();
    }

    // A work file dropped on the main window opens as "Open" would; other drops are refused.
    void droppedWorkFilesOpen() {
        // Drops are handled only after acceptDroppedWorkFiles has been called on the form.
        acceptDroppedWorkFiles(*form);
        QTemporaryDir dir;
        // The upper-case extension must still count as a work file.
        const QString plant = dir.filePath(QStringLiteral("plant.LDR"));
        writeProject(plant, Language::English);
        // Sends a drag-enter and, only if that is accepted, a drop. processEvents lets work
        // started by the drop run before the result is read.
        const auto drag = [this](const QStringList& paths) {
            QMimeData mime;
            QList<QUrl> urls;
            for (const QString& path : paths) {
                urls << QUrl::fromLocalFile(path);
            }
            mime.setUrls(urls);
            QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &enter);
            if (!enter.isAccepted()) {
                return false;
            }
            QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &drop);
            QCoreApplication::processEvents();
            return drop.isAccepted();
        };
        // An empty list of files is not droppable.
        QVERIFY(!isDroppableWorkFile({}));
        QVERIFY(!drag({dir.filePath(QStringLiteral("notes.txt"))}));
        // A text file is refused, and so are two work files at once, even two copies of the same
        // one.
        QVERIFY(!drag({plant, plant}));

        // Unsaved data: the question first; "No" keeps the project.
        doc->edit(block::Ladder, [](Project& p) { contactCell(p, 1, 1) = {kind::DIn, 1, 0}; });
        ui->answers = {false};
        // The drop is accepted even when the answer is "No". Acceptance alone does not mean the
        // file was opened.
        QVERIFY(drag({plant}));
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(ui->shown.back().text.en, Message(53).en);
        QVERIFY(doc->fileName().empty());
        ui->answers = {true};
        QVERIFY(drag({plant}));
        QCOMPARE(QString::fromStdString(doc->fileName()), plant);
        QCOMPARE(doc->language(), Language::English);

        // Not while the simulation runs, nor while a secondary window holds the main window.
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        QVERIFY(!drag({plant}));
        form->EditorButtonClick();
        // ActivateAChildForm(nullptr) puts the main form into its held state.
        // RetrieveMainFormState releases it, and drops are accepted again.
        form->ActivateAChildForm(nullptr);
        QVERIFY(!drag({plant}));
        form->RetrieveMainFormState();
        QVERIFY(drag({plant}));
    }

    void theMainWindowComesBackWhereItWas() {
        QSettings().remove(QStringLiteral("window/mainPlace"));
        QMainWindow first;
        QVERIFY(!restoreMainWindowPlace(first)); // the first start: the caller maximises
        first.setGeometry(120, 90, 900, 640);
        // The place is stored in the settings, so a fresh window can read it back. Only the size
        // is compared.
        rememberMainWindowPlace(first);
        QMainWindow second;
        QVERIFY(restoreMainWindowPlace(second));
        QCOMPARE(second.size(), QSize(900, 640));
        // Settings that are not a window place change nothing.
        QSettings().setValue(QStringLiteral("window/mainPlace"), QByteArray("not a place"));
        QMainWindow third;
        third.resize(300, 200);
        // Bytes that are not a window place are refused, and the window keeps its own size.
        QVERIFY(!restoreMainWindowPlace(third));
        QCOMPARE(third.size(), QSize(300, 200));
    }

    // Dil/Language > "New projects in English": new projects start in English on this computer;
    // a project already open or loaded keeps its language.
    void newProjectsInEnglishOnThisComputer() {
        // The entry starts unticked when the setting is absent.
        QSettings().remove(QStringLiteral("newProjects/english"));
        installNewProjectLanguage(*form);
        QAction* entry = form->action(QStringLiteral("NewProjectsInEnglishItem"));
        QVERIFY(entry != nullptr && entry->isCheckable() && !entry->isChecked());
        QVERIFY(form->action(QStringLiteral("LanguageMenu"))->menu()->actions().contains(entry));
        QCOMPARE(plain(entry->text()), QStringLiteral("Yeni projeler İngilizce"));
        entry->trigger();
        QCOMPARE(doc->language(), Language::Turkish); // the open project stays as it is
        // New now makes an English project, and the entry's caption follows it into English.
        form->FileNewItemClick();
        QCOMPARE(doc->language(), Language::English);
        QCOMPARE(plain(entry->text()), QStringLiteral("New projects in English"));
        // The fresh English project counts as saved.
        QVERIFY(!doc->ProjectDiffersFromSnapshot());

        // A loaded Turkish project stays Turkish.
        QTemporaryDir dir;
        writeProject(dir.filePath(QStringLiteral("turkish.ldr")), Language::Turkish);
        form->openWorkFile(dir.filePath(QStringLiteral("turkish.ldr")).toStdString());
        QCOMPARE(doc->language(), Language::Turkish);

        // The next start: the untouched first project is English and counts as saved.
        ProjectDocument next;
        testing::ScriptedDialogs quiet;
        // A second form on an untouched document plays the next start. installNewProjectLanguage
        // reads the stored tick and turns the document English without marking it changed.
        TMainForm nextForm(next, &quiet);
        installNewProjectLanguage(nextForm);
        QCOMPARE(next.language(), Language::English);
        QVERIFY(!next.ProjectDiffersFromSnapshot());
        QVERIFY(nextForm.action(QStringLiteral("NewProjectsInEnglishItem"))->isChecked());

        // Unticked: "New" is Turkish again.
        entry->trigger();
        form->FileNewItemClick();
        QCOMPARE(doc->language(), Language::Turkish);
        // Removes the setting so that it does not carry into later tests.
        QSettings().remove(QStringLiteral("newProjects/english"));
    }

    void examplesFromTheInstalledOrTheBuildFolder() {
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        // A bin folder with nothing next to it finds no examples.
        QVERIFY(findExamples(bin).isEmpty());

        // The build tree: bin/../examples; only work files count, sorted by name.
        writeProject(root.filePath(QStringLiteral("examples/traffic-light.ldr")), Language::English);
        writeProject(root.filePath(QStringLiteral("examples/pump-alternation.ldr")), Language::English);
        // A file that is not a work file in the examples folder is ignored.
        QFile notes(root.filePath(QStringLiteral("examples/pump-alternation.json")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        // The examples are sorted by name: pump-alternation before traffic-light.
        QCOMPARE(findExamples(bin),
                 (QStringList{root.filePath(QStringLiteral("examples/pump-alternation.ldr")),
                              root.filePath(QStringLiteral("examples/traffic-light.ldr"))}));

        // An installation: bin/../share/ladder-editor/examples comes first.
        const QString installed = root.filePath(QStringLiteral("share/ladder-editor/examples/staircase.ldr"));
        writeProject(installed, Language::English);
        // Once the installed folder holds an example, only that folder is used, and the build
        // folder's examples are left out.
        QCOMPARE(findExamples(bin), QStringList{installed});
    }

    void openExampleAsksAndOpens() {
        QTemporaryDir root;
        // bin itself is never created: the example is found through bin/../examples.
        const QString bin = root.filePath(QStringLiteral("bin"));
        const QString example = root.filePath(QStringLiteral("examples/greenhouse.ldr"));
        writeProject(example, Language::Turkish);
        // installExampleMenu returns the submenu. It holds one entry per example, captioned with
        // the file's base name.
        QMenu* menu = installExampleMenu(*form, bin);
        QAction* item = form->action(QStringLiteral("OpenExampleItem"));
        QVERIFY(item != nullptr && item->isEnabled());

        // After "Open" in the File menu, captioned in the project's language.
        const QList<QAction*> file = form->action(QStringLiteral("FileMenuItem"))->menu()->actions();
        QCOMPARE(file.indexOf(item), file.indexOf(form->action(QStringLiteral("FileOpenItem"))) + 1);
        QCOMPARE(plain(item->text()), QStringLiteral("Örnek Aç"));
        form->EnglishMenuItemClick();
        QCOMPARE(plain(item->text()), QStringLiteral("Open Example"));
        QCOMPARE(menu->actions().size(), 1);
        QAction* greenhouse = menu->actions().front();
        QCOMPARE(greenhouse->text(), QStringLiteral("greenhouse"));

        // Unsaved data: "No" keeps the project, "Yes" opens the example.
        ui->answers = {false};
        greenhouse->trigger();
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(ui->shown.back().text.en, Message(53).en);
        QVERIFY(doc->fileName().empty());
        ui->answers = {true};
        // "Yes" loads the greenhouse example.
        greenhouse->trigger();
        // The example is loaded but belongs to no file: "Save" must not write over it.
        QCOMPARE(doc->language(), Language::Turkish);
        QVERIFY(doc->fileName().empty());
        // The loaded example counts as unchanged, so no question comes until it is edited.
        QVERIFY(!doc->ProjectDiffersFromSnapshot());

        // Dead in simulation, like the rest of the File menu.
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
        QVERIFY(!item->isEnabled());
        QVERIFY(!greenhouse->isEnabled());
        form->EditorButtonClick();
        QVERIFY(item->isEnabled());
        QVERIFY(greenhouse->isEnabled());
    }

    void withoutExamplesTheEntryIsDisabled() {
        QTemporaryDir root;
        // A root with no examples at all leaves the submenu empty and the item disabled.
        QMenu* menu = installExampleMenu(*form, root.filePath(QStringLiteral("bin")));
        QVERIFY(menu->actions().isEmpty());
        QVERIFY(!form->action(QStringLiteral("OpenExampleItem"))->isEnabled());
    }

    // Under a dark palette the grids are dark with light text; the colours that mean something
    // (the selection aside) stay the program's own.
    void gridsFollowADarkPalette() {
        // The scope guard puts the palette back on every exit, including a failed check, so later
        // tests draw with the normal palette.
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::Button, QColor(0x38, 0x38, 0x38));
        dark.setColor(QPalette::ButtonText, QColor(0xE8, 0xE8, 0xE8));
        dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
        dark.setColor(QPalette::Highlight, QColor(0x2A, 0x50, 0x80));
        QApplication::setPalette(dark);

        ProjectDocument ladderDoc;
        ladderDoc.edit(block::Ladder, [](Project& q) {
            contactCell(q, 1, 1) = {kind::DIn, 1, 0};
            coilCell(q, 1) = {kind::DQ, 1, 0};
        });
        LadderEditor editor(ladderDoc);
        LadderGrid g(editor);
        g.resize(900, 300);
        // The grid lays out and paints without appearing on screen.
        g.setAttribute(Qt::WA_DontShowOnScreen);
        g.show();
        g.setCurrentCell({5, 2});
        // The image is the size of the viewport. paintCells draws straight into it, and each call
        // to paint redraws it.
        QImage image(g.viewport()->size(), QImage::Format_RGB32);
        const auto paint = [&] {
            QPainter painter(&image);
            g.paintCells(painter, image.rect());
        };
        paint();
        // Reads the pixel dx, dy from a cell's top-left corner.
        const auto inCell = [&](int column, int row, int dx, int dy) {
            const QRect r = g.cellRect(column, row);
            return image.pixelColor(r.left() + dx, r.top() + dy);
        };
        QCOMPARE(inCell(3, 2, 3, 3), dark.color(QPalette::Base));
        QCOMPARE(inCell(1, 0, 3, 3), dark.color(QPalette::Button)); // the header row
        QCOMPARE(inCell(1, 1, 10, 29), dark.color(QPalette::Text)); // DIn1's left stub
        QCOMPARE(inCell(5, 2, 3, 3), dark.color(QPalette::Highlight));
        QVERIFY(holdsLightPixel(image, g.cellRect(1, 0)));                        // "Contact1"
        QVERIFY(holdsLightPixel(image, g.cellRect(1, 1).adjusted(0, 0, 0, -40))); // "I1"
        // The power flow keeps its colours.
        LadderSimulationView view;
        view.running = true;
        view.PowerFlow[0][1] = true;
        view.OperandState[1][1] = true;
        g.setSimulationView(&view);
        paint();
        QCOMPARE(inCell(1, 1, 10, 29), colors::Power);
        // The view is declared after the grid, so it is destroyed first. Clearing the pointer
        // keeps the grid from holding a destroyed view.
        g.setSimulationView(nullptr);

        // A parameter table: dark rows, light names on the button colour, red stays red.
        testing::ScriptedDialogs quiet;
        // A parameter table on the shell's document, showing the auxiliaries table.
        TTableGrid table(*doc, quiet, TableGrid::Auxiliaries, {});
        table.resize(500, 300);
        table.setAttribute(Qt::WA_DontShowOnScreen);
        table.show();
        // No current cell, so no cell is painted in the selection colour.
        table.setCurrentCell(-1, -1);
        QVERIFY(table.rowCount() > 2 && table.columnCount() > 1);
        QVERIFY(!table.item(0, 0)->text().isEmpty());
        // grab renders the viewport into an image the checks below read from.
        const QImage cells = table.viewport()->grab().toImage();
        const QRect blank = table.visualRect(table.model()->index(0, 1));
        const QRect name = table.visualRect(table.model()->index(0, 0));
        // Both pixels are read 3 pixels in from the cell's right edge at mid-height, away from the
        // text: the blank value cell shows base, and the name cell shows the button colour.
        QCOMPARE(cells.pixelColor(blank.right() - 3, blank.center().y()), dark.color(QPalette::Base));
        QCOMPARE(cells.pixelColor(name.right() - 3, name.center().y()), dark.color(QPalette::Button));
        QVERIFY(holdsLightPixel(cells, name));
    }
};

// QTEST_MAIN makes main, which creates the application object and runs every test slot of
// DesktopTest.
QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
