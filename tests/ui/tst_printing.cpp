// The printing window and its printouts, read back from PDF files with poppler's tools: which pages
// a selection gives in which orientation and with which texts, the ladder line entries, a failed
// print, and the pixels of a diagram page.

#include "editing/text_fields.h"
#include "model/operands.h"
#include "support/scripted_dialogs.h"
#include "ui/PrintDocUnit.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ladder;

namespace {

// Fixed title text that the caption source returns, so every page header that carries the window
// caption can be matched exactly; the selections rows append it to their expected texts.
const QString kCaption = QString::fromUtf8("Ladder Editor V2.4 Rev.B - plant.ldr");

// Runs a program and returns its standard output. On timeout, failure to start or a nonzero exit
// it returns a "<program failed: stderr>" text instead, so a missing or failing poppler tool shows
// up as an unmatched text or an empty page list rather than an exception.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    // waitForFinished gives false after the 60 s timeout or when the process could not be started;
    // both cases take the failure text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What one PDF page turned into: its orientation, taken from the reported size in points, and its
// text as pdftotext lays it out.
struct PdfPage {
    bool landscape = false;
    QString text;
};

// Every page's orientation and text.
std::vector<PdfPage> readPdf(const QString& file) {
    // The first pdfinfo call only yields the page count. The second asks for pages 1..count, which
    // makes pdfinfo print one "Page N size:" line per page for the size pattern below. If the
    // count is not found, that second call fails and no page is returned.
    static const QRegularExpression count(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const QString last = count.match(run(QStringLiteral("pdfinfo"), {file})).captured(1);
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), last, file});
    std::vector<PdfPage> pages;
    static const QRegularExpression size(QStringLiteral("^Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    // One entry per size line, in page order. pdftotext then runs once per page (-f n -l n) and
    // writes to standard output ("-"); -layout keeps the columns, so a line number stays alone on
    // its row for lineNumbers.
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        PdfPage page;
        // Width greater than height means landscape; for example, A4 portrait reports about 595 x
        // 842 pts, which gives false.
        page.landscape = m.captured(2).toDouble() > m.captured(3).toDouble();
        const QString n = m.captured(1);
        page.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                      QStringLiteral("-l"), n, file, QStringLiteral("-")});
        pages.push_back(page);
    }
    return pages;
}

// The diagram's line numbers on a page: the rows that hold nothing but a number.
QList<int> lineNumbers(const QString& text) {
    // With the multiline option, ^ and $ match at each row. A row "   10  " gives 10, while a row
    // such as "10  DIn4" is not counted, so only the diagram's number column is collected.
    QList<int> lines;
    static const QRegularExpression only(QStringLiteral("^\\s*(\\d+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = only.globalMatch(text); it.hasNext();) {
        lines << it.next().captured(1).toInt();
    }
    return lines;
}

// Inclusive list first..last; range(58, 60) is {58, 59, 60}, and first > last gives an empty list.
QList<int> range(int first, int last) {
    QList<int> r;
    for (int i = first; i <= last; ++i) {
        r << i;
    }
    return r;
}

} // namespace

// The temporary directory holds every PDF and PNG these tests write. It is checked once in
// initTestCase and removed with the test object.
class PrintingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Members are built in declaration order, so doc and ui exist before form is constructed from
    // them. The constructor sets the project language (Turkish stores 1, anything else 0) and
    // fixes the caption and the clock so header texts are the same on every run. It also sends
    // output to the given PDF on A4, so page counts and orientations depend only on the selection.
    struct Fixture {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        TPrintDocForm form{doc, ui};
        explicit Fixture(const QString& pdf, Language language = Language::English) {
            doc.edit(BlockSet::of({block::LanguageSelection}),
                     [language](Project& p) { p.LanguageSelection = language == Language::Turkish ? 1 : 0; });
            form.setCaptionSource([] { return kCaption; });
            form.setClock([] { return QDate(2026, 3, 4); });
            form.printer().setOutputFormat(QPrinter::PdfFormat);
            form.printer().setOutputFileName(pdf);
            form.printer().setPageSize(QPageSize(QPageSize::A4));
        }
        // Ticking a document is done through its check box, the same way the window's own controls
        // are driven.
        void tick(PrintDocument d) { form.checkBox(d)->setChecked(true); }
    };

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each row: the ticked documents as int values, the start and end line, and the language.
    // pages holds one "P|..." or "L|..." entry per expected page. lineRanges holds two ints per
    // page, where a first value of 0 skips the line-number check.
    void selections_data() {
        QTest::addColumn<QList<int>>("documents"); // PrintDocument values
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("turkish");
        // Per page: "P" or "L", then texts the page must hold, separated by "|".
        QTest::addColumn<QStringList>("pages");
        // Per page: the first and last diagram line, or none.
        QTest::addColumn<QList<int>>("lineRanges");

        const int diagram = static_cast<int>(PrintDocument::LadderDiagram);
        QTest::newRow("lines 10..60") << QList<int>{diagram} << 10 << 60 << false
                                      << QStringList{"P|1. Page|04-03-2026|Ladder Diagram|" + kCaption,
                                                     "P|2. Page|04-03-2026|Ladder Diagram|" + kCaption,
                                                     "P|3. Page|04-03-2026|Ladder Diagram|" + kCaption}
                                      << QList<int>{10, 33, 34, 57, 58, 60};
        // The landscape timer table follows the three portrait diagram pages as page 4, and the
        // page count carries on across documents.
        QTest::newRow("diagram and timers")
            << QList<int>{diagram, static_cast<int>(PrintDocument::Timers)} << 10 << 60 << false
            << QStringList{"P|1. Page", "P|2. Page", "P|3. Page",
                           "L|4. Page|Timer Parameters|Tmr1|Tmr32|04-03-2026"}
            << QList<int>{10, 33, 34, 57, 58, 60, 0, 0};
        QTest::newRow("turkish") << QList<int>{diagram} << 1 << 24 << true
                                 << QStringList{"P|1. Sayfa|\"Ladder\" Diyagram|Notlar"} << QList<int>{1, 24};
        // The start and end lines do not limit this table. Its rows run over two landscape pages,
        // and each page repeats the title and the column header.
        QTest::newRow("SmA table: header on both pages")
            << QList<int>{static_cast<int>(PrintDocument::SmATable)} << 1 << 256 << false
            << QStringList{"L|1. Page|State Machine A - Sm_A Table|State No|Comment",
                           "L|2. Page|State Machine A - Sm_A Table|State No|Comment"}
            << QList<int>{0, 0, 0, 0};
        QTest::newRow("a table continues the count of the diagram")
            << QList<int>{static_cast<int>(PrintDocument::NetInputs), diagram} << 1 << 30 << false
            << QStringList{"P|1. Page|Ladder Diagram", "P|2. Page", "P|3. Page|NetIn1|NetIn48|MODBUS"}
            << QList<int>{1, 24, 25, 30, 0, 0};
    }

    void selections() {
        QFETCH(QList<int>, documents);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, turkish);
        QFETCH(QStringList, pages);
        QFETCH(QList<int>, lineRanges);
        // The PDF is named after the data tag with spaces replaced, so each row writes its own
        // file and a failing row's output can be found.
        const QString pdf =
            dir_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".pdf");
        Fixture f(pdf, turkish ? Language::Turkish : Language::English);
        for (int d : documents) {
            f.tick(static_cast<PrintDocument>(d));
        }
        f.form.PrintStartLine = start;
        f.form.PrintEndLine = end;
        f.form.PrintButtonClick();
        // Any message to the user during a print counts as a failure here.
        QVERIFY(f.ui.shown.empty());

        const std::vector<PdfPage> read = readPdf(pdf);
        // An empty result usually means pdfinfo failed; its raw output becomes the failure
        // message.
        QVERIFY2(!read.empty(), qPrintable(run(QStringLiteral("pdfinfo"), {pdf})));
        QCOMPARE(static_cast<int>(read.size()), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList want = pages[i].split('|');
            const PdfPage& page = read[static_cast<std::size_t>(i)];
            // want[0] is "P" or "L" and must match the page's width-versus-height test; the
            // remaining entries must each appear somewhere in the page text.
            QVERIFY2(page.landscape == (want[0] == "L"), qPrintable(QStringLiteral("page %1").arg(i + 1)));
            for (int t = 1; t < want.size(); ++t) {
                QVERIFY2(
                    page.text.contains(want[t]),
                    qPrintable(QStringLiteral("page %1 lacks %2:\n%3").arg(i + 1).arg(want[t], page.text)));
            }
            const int first = lineRanges[2 * i];
            if (first > 0) {
                QCOMPARE(lineNumbers(page.text), range(first, lineRanges[2 * i + 1]));
            }
        }
    }

    // The texts of a diagram line: operands, ladder comments only where shown, the rung comment.
    void diagramTexts() {
        const QString pdf = dir_.filePath("texts.pdf");
        Fixture f(pdf);
        f.doc.edit(block::Ladder | BlockSet::of({block::DiscreteInputTable, block::DiscreteOutputTable}),
                   [](Project& p) {
                       contactCell(p, 1, 1) = {kind::DIn, 4, 0};
                       coilCell(p, 1) = {kind::DQ, 2, 0};
                       coilCell(p, 2) = {kind::DQ, 3, 0};
                       setText(commentCell(p, 1), "Pump starts on low level");
                       storeLadderComment(p.DiscreteInputTable[3].LadderComment,
                                          p.DiscreteInputTable[3].ShowLadderComment, "Level low");
                       storeLadderComment(p.DiscreteOutputTable[1].LadderComment,
                                          p.DiscreteOutputTable[1].ShowLadderComment, "Pump motor");
                       // A comment switched off stays off the paper.
                       setText(p.DiscreteOutputTable[2].LadderComment, "Hidden note");
                       p.DiscreteOutputTable[2].ShowLadderComment = 0;
                   });
        f.tick(PrintDocument::LadderDiagram);
        f.form.PrintStartLine = 1;
        f.form.PrintEndLine = 2;
        f.form.PrintButtonClick();
        const std::vector<PdfPage> read = readPdf(pdf);
        // Two diagram lines fit on a single page.
        QCOMPARE(read.size(), std::size_t{1});
        for (const char* shown :
             {"DIn4", "Level low", "DQ2", "Pump motor", "DQ3", "Pump starts on low level", "Comment"}) {
            QVERIFY2(read[0].text.contains(QLatin1String(shown)), shown);
        }
        QVERIFY(!read[0].text.contains("Hidden note"));
    }

    // Everything: the whole diagram and all 28 tables, portrait pages first.
    void everythingTicked() {
        const QString pdf = dir_.filePath("all.pdf");
        Fixture f(pdf);
        // Every document value from 0 to kPrintDocumentCount - 1 is ticked. No start or end line
        // is set, so the diagram prints with the form's own range.
        for (int d = 0; d < kPrintDocumentCount; ++d) {
            f.tick(static_cast<PrintDocument>(d));
        }
        f.form.PrintButtonClick();
        QVERIFY(f.ui.shown.empty());
        const std::vector<PdfPage> read = readPdf(pdf);
        // 51 pages: indexes 0..34 are portrait (35 pages) and 35..50 are landscape (16 pages). The
        // page number text runs on across all of them.
        QCOMPARE(static_cast<int>(read.size()), 51);
        for (int i = 0; i < 51; ++i) {
            QCOMPARE(read[static_cast<std::size_t>(i)].landscape, i >= 35);
            QVERIFY(read[static_cast<std::size_t>(i)].text.contains(QStringLiteral("%1. Page").arg(i + 1)));
        }
        // The last portrait document and the run-time screens, four to a page, at the end.
        QVERIFY(read[34].text.contains("NetIn48"));
        // Screens go four to a page, so screen 32 lands on the last page, index 50.
        QVERIFY(read[50].text.contains("Screen No: 32") && read[50].text.contains("Scr32"));
        QVERIFY(read[42].text.contains("Welcome Screen"));
    }

    // On short paper a table's rows go on as many pages as they need, each with title and header
    // (the layout scales with the paper's width, so only its shape matters).
    void tableOffThePaper() {
        // 210 x 150 mm leaves too little height for the 48 NetInputs rows, so they spill over
        // three pages. Each page must repeat the title and the header.
        const QString pdf = dir_.filePath("short.pdf");
        Fixture f(pdf);
        f.form.printer().setPageSize(QPageSize(QSizeF(210, 150), QPageSize::Millimeter));
        f.tick(PrintDocument::NetInputs);
        f.form.PrintButtonClick();
        const std::vector<PdfPage> read = readPdf(pdf);
        QCOMPARE(read.size(), std::size_t{3});
        QList<int> inputs;
        // Collecting NetIn numbers in page order must give 1..48 exactly once each: a row lost or
        // repeated at a page break changes the list.
        static const QRegularExpression name(QStringLiteral("NetIn(\\d+)"));
        for (const PdfPage& page : read) {
            QVERIFY(page.text.contains("MODBUS Settings"));
            QVERIFY(page.text.contains("Ladder Comment (LC)"));
            for (auto it = name.globalMatch(page.text); it.hasNext();) {
                inputs << it.next().captured(1).toInt();
            }
        }
        QCOMPARE(inputs, range(1, 48));
    }

    // The window is shown first so that its closing can be observed: with nothing ticked, a click
    // writes no file, shows no message and still closes the window.
    void nothingTickedWritesNothing() {
        const QString pdf = dir_.filePath("none.pdf");
        Fixture f(pdf);
        f.form.show();
        f.form.PrintButtonClick();
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(f.ui.shown.empty());
        QVERIFY(!f.form.isVisible());
    }

    // Writing into a folder that does not exist makes the print fail.
    void failedPrintIsReported() {
        const QString pdf = dir_.filePath("missing-folder/x.pdf");
        Fixture f(pdf);
        f.tick(PrintDocument::LadderDiagram);
        f.form.show();
        f.form.PrintButtonClick();
        // englishTexts lists every message shown, so this one-element comparison also proves that
        // exactly one message appeared. That message carries both an English and a Turkish text
        // naming the file, and it is an error. The window stays open after it.
        QCOMPARE(f.ui.englishTexts(), std::vector<std::string>{"Printing failed: " + pdf.toStdString()});
        QCOMPARE(f.ui.shown.front().text.tr, "Yazdırma başarısız: " + pdf.toStdString());
        QCOMPARE(f.ui.shown.front().kind, MessageKind::Error);
        QVERIFY(f.form.isVisible());
    }

    // startEdit true means text is typed into the start edit and then focus leaves it; start and
    // end are the values before the edit.
    void lineEntries_data() {
        QTest::addColumn<bool>("startEdit"); // which edit is left
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("start"); // before
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("startAfter");
        QTest::addColumn<int>("endAfter");
        // 300 is out of range: it is rejected and both values stay.
        QTest::newRow("start 300") << true << "300" << 1 << 256 << false << 1 << 256;
        QTest::newRow("start empty") << true << "" << 3 << 9 << false << 3 << 9;
        QTest::newRow("end 0") << false << "0" << 3 << 9 << false << 3 << 9;
        // An accepted start above the end pulls the end up to the same value; the next row does
        // the reverse, pulling the start down to 5.
        QTest::newRow("start 200 over end 150") << true << "200" << 1 << 150 << true << 200 << 200;
        QTest::newRow("end 5 under start 10") << false << "005" << 10 << 256 << true << 5 << 5;
        // Blank positions count as 0, as the entry shows them: "07_" is line 70, "7__" line 700.
        QTest::newRow("start 07 typed") << true << "07" << 1 << 256 << true << 70 << 256;
        // "7" with two blanks reads as 700, which is rejected like 300.
        QTest::newRow("start 7 typed") << true << "7" << 1 << 256 << false << 1 << 256;
    }

    void lineEntries() {
        QFETCH(bool, startEdit);
        QFETCH(QString, typed);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, accepted);
        QFETCH(int, startAfter);
        QFETCH(int, endAfter);
        Fixture f(dir_.filePath("unused.pdf"));
        f.tick(PrintDocument::LadderDiagram);
        f.form.PrintStartLine = start;
        f.form.PrintEndLine = end;
        f.form.show();
        // Focus only moves inside an active window, and the exit rule runs on a focus change, so
        // the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        auto* startLine = f.form.findChild<QLineEdit*>("StartLineMaskEdit");
        auto* endLine = f.form.findChild<QLineEdit*>("EndLineMaskEdit");
        // Values display as three zero-padded digits: 1 shows "001" and 10 shows "010".
        QCOMPARE(startLine->displayText(), QString::number(start).rightJustified(3, QLatin1Char('0')));
        QLineEdit* edit = startEdit ? startLine : endLine;
        edit->setFocus();
        edit->setText(typed);
        // Leaving the edit for the other one runs its exit rule.
        (startEdit ? endLine : startLine)->setFocus();
        // The short wait lets queued focus events and the exit handling run before the values are
        // read.
        QTest::qWait(20);
        QCOMPARE(f.form.PrintStartLine, startAfter);
        QCOMPARE(f.form.PrintEndLine, endAfter);
        if (accepted) {
            QCOMPARE(startLine->displayText(),
                     QString::number(startAfter).rightJustified(3, QLatin1Char('0')));
            QCOMPARE(endLine->displayText(), QString::number(endAfter).rightJustified(3, QLatin1Char('0')));
        } else {
            // Back in the edit, which shows the kept value selected.
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(),
                     QString::number(startEdit ? start : end).rightJustified(3, QLatin1Char('0')));
        }
        // Neither accepting nor rejecting an entry shows a message.
        QVERIFY(f.ui.shown.empty());
    }

    void windowControls() {
        Fixture f(dir_.filePath("unused.pdf"), Language::Turkish);
        f.form.show();
        QCOMPARE(f.form.windowTitle(), QString::fromUtf8("Yazdır"));
        // The check box count equals kPrintDocumentCount: one box per document and no other check
        // box in the window.
        QCOMPARE(f.form.findChildren<QCheckBox*>().size(), kPrintDocumentCount);
        QCOMPARE(f.form.checkBox(PrintDocument::LadderDiagram)->text(),
                 QString::fromUtf8("\"Ladder\" Diyagram"));
        QCOMPARE(f.form.checkBox(PrintDocument::RunTimeScreens)->text(),
                 QString::fromUtf8("Güncel Ekranlar"));
        QCOMPARE(f.form.findChild<QPushButton*>("PrinterSetUpButton")->text(),
                 QString::fromUtf8("Yazıcı Ayarları"));
        // With PDF output the printer label shows "PDF: " followed by the output file name.
        QCOMPARE(f.form.findChild<QLabel*>("PrinterNameLabel")->text(),
                 QString::fromUtf8("Seçilen Yazıcı: PDF: ") + dir_.filePath("unused.pdf"));
        // The line entries follow the diagram's check box.
        auto* startLine = f.form.findChild<QLineEdit*>("StartLineMaskEdit");
        // The line entries stay disabled until the diagram is ticked; the end label follows the
        // same box.
        QVERIFY(!startLine->isEnabled());
        f.tick(PrintDocument::LadderDiagram);
        QVERIFY(startLine->isEnabled());
        QVERIFY(f.form.findChild<QLabel*>("EndRowLabel")->isEnabled());
        // Landscape documents stand right of the portrait ones.
        QVERIFY(f.form.checkBox(PrintDocument::Timers)->x() >
                f.form.checkBox(PrintDocument::NetInputs)->x() + 100);
        // The job title drops the ® sign and collapses runs of spaces, so "Brand®  Ladder Editor
        // V2.4" becomes "Brand Ladder Editor V2.4".
        QCOMPARE(printJobTitle(QString::fromUtf8("Brand®  Ladder Editor  V2.4")),
                 QString("Brand Ladder Editor V2.4"));
    }

    // File > Print opens the window over an inert main window; closing it gives the state back.
    // Without a printer the output is a PDF beside the work file.
    void openedFromTheFileMenu() {
        // Uses a real main window; installPrintDocForm returns the print window that the File
        // menu's PrintItem opens.
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        TMainForm main(doc, &ui);
        TPrintDocForm* form = installPrintDocForm(main);
        QAction* item = main.action("PrintItem");
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(form->isVisible());
        QVERIFY(main.mainFormInert());
        // The file name is checked only when the default printer is PDF output. With no work file
        // name, that file is Ladder.pdf in the home folder.
        if (form->printer().outputFormat() == QPrinter::PdfFormat) {
            QCOMPARE(form->printer().outputFileName(), QDir(QDir::homePath()).filePath("Ladder.pdf"));
        }
        // Cancel hides the window and makes the main window usable again.
        form->findChild<QPushButton*>("CancelButton")->click();
        QVERIFY(!form->isVisible());
        QVERIFY(!main.mainFormInert());
    }

    // The diagram page's pixels: the power rail, and the coil-type marker that tells a set coil
    // from a reset coil.
    void diagramPixels() {
        // Renders the same one-line diagram twice: pass 0 with coil mode 2 (set) and pass 1 with
        // mode 3 (reset). Full-page mode puts the drawing origin at the paper corner, so pixel
        // positions do not shift with printer margins.
        QImage pictures[2];
        for (int mode = 0; mode < 2; ++mode) {
            const QString pdf = dir_.filePath(QStringLiteral("coil%1.pdf").arg(mode));
            Fixture f(pdf);
            f.form.printer().setFullPage(true);
            f.doc.edit(block::Ladder, [mode](Project& p) {
                contactCell(p, 1, 1) = {kind::DIn, 1, 0};
                coilCell(p, 1) = {kind::DQ, 1, mode == 0 ? 2 : 3}; // set, reset
            });
            f.tick(PrintDocument::LadderDiagram);
            f.form.PrintStartLine = 1;
            f.form.PrintEndLine = 1;
            f.form.PrintButtonClick();
            const QString png = dir_.filePath(QStringLiteral("coil%1").arg(mode));
            // With -singlefile, pdftoppm appends ".png" to the given name and renders only the
            // first page; 100 dpi fixes the scale of the coordinates below.
            run("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, png});
            QVERIFY(pictures[mode].load(png + ".png"));
        }
        const QImage& set = pictures[0];
        // A4 is 8.27 in wide, so 100 dpi gives 827 pixels.
        QCOMPARE(set.width(), 827);
        // A4 at 100 dpi: L 33, W 769, T 46, H 1087; row 41, contact 79, link 23; rail ends at L + k.
        const auto dark = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; };
        QVERIFY(dark(set, 56, 120));
        QVERIFY(!dark(set, 50, 120));
        // Below the one printed line the rail stops.
        QVERIFY(!dark(set, 56, 160));
        // The marker box of the coil (x 626..651, y 108..119): drawn, and different for R.
        int inked = 0, differing = 0;
        // The scanned box is a few pixels larger than the marker on each side. inked counts dark
        // pixels of the set coil; differing counts pixels where the set and reset pictures
        // disagree. The loose thresholds allow for anti-aliasing.
        for (int y = 106; y < 122; ++y) {
            for (int x = 622; x < 655; ++x) {
                inked += dark(set, x, y) ? 1 : 0;
                differing += dark(set, x, y) != dark(pictures[1], x, y) ? 1 : 0;
            }
        }
        QVERIFY2(inked > 10, qPrintable(QString::number(inked)));
        QVERIFY2(differing > 5, qPrintable(QString::number(differing)));
    }

    // Empty contact, link and coil cells print blank: the editor's dotted placeholders stay on
    // the screen, in both symbol modes.
    void emptyCellsPrintBlank() {
        for (int mode = 0; mode < 2; ++mode) {
            const QString pdf = dir_.filePath(QStringLiteral("empty%1.pdf").arg(mode));
            Fixture f(pdf);
            f.form.printer().setFullPage(true);
            f.doc.edit(block::Ladder | BlockSet::of({block::SymbolMode}), [mode](Project& p) {
                p.SymbolMode = mode;
                contactCell(p, 1, 1) = {kind::DIn, 1, 0}; // line 1: one contact, the rest empty
            });
            f.tick(PrintDocument::LadderDiagram);
            f.form.PrintStartLine = 1;
            f.form.PrintEndLine = 1;
            f.form.PrintButtonClick();
            const QString png = dir_.filePath(QStringLiteral("empty%1").arg(mode));
            run("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, png});
            QImage page;
            QVERIFY(page.load(png + ".png"));
            // A4 at 100 dpi: line 1 spans y 100..141; contact columns are 79 wide, links 23, from
            // x 56; the coil column starts at 566.
            const auto inked = [&](int left, int right) {
                int n = 0;
                for (int y = 103; y < 139; ++y) {
                    for (int x = left; x < right; ++x) {
                        // Grey below 230 counts as ink, stricter than the 128 used for the rail,
                        // so even light dotted placeholders would be caught.
                        n += qGray(page.pixel(x, y)) < 230 ? 1 : 0;
                    }
                }
                return n;
            };
            // Each range is inset about 2 pixels from its cell: contact 1 covers x 56..135, link 1
            // 135..158, contact 2 158..237, link 2 237..260, and the coil starts at 566.
            QVERIFY(inked(58, 133) > 20); // the contact that is there
            QCOMPARE(inked(137, 156), 0); // link 1
            QCOMPARE(inked(160, 235), 0); // contact 2
            QCOMPARE(inked(239, 258), 0); // link 2
            QCOMPARE(inked(568, 643), 0); // the coil
        }
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
