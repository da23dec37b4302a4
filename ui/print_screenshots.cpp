// ladder-print-screenshots OUTPUT_FOLDER PROJECT.json: the printing window in both languages, and
// pages of printouts of the project (the diagram in both symbol modes, a portrait table, the state
// machine A table, the run-time screens, the weekly alarms, the Turkish menu design) as PDF files and,
// through pdftoppm, as PNG pictures.

#include "model/document.h"
#include "model/project_json.h"
#include "ui/PrintDocUnit.h"
#include "ui/print_documents.h"
#include "ui/screenshot_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>

#include <cstdio>
#include <fstream>

using namespace ladder;

namespace {

// Pending events are processed first so layout and painting reach the widget before it is
// captured; a failed save is reported on stderr and answers false, and a written path is printed
// on stdout.
bool grab(QWidget& w, const QString& path) {
    QApplication::processEvents();
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Prints the documents into name.pdf and makes name-N.png of its first two pages.
bool printout(const ProjectDocument& doc, const QString& folder, const QString& name,
              std::initializer_list<PrintDocument> documents, int startLine, int endLine) {
    // Only the listed documents become true in the value-initialised selection, and today stays
    // empty, so the pages carry the PC's date.
    PrintRequest request;
    request.project = &doc.project();
    request.language = doc.language();
    for (PrintDocument d : documents) {
        request.selected[static_cast<std::size_t>(d)] = true;
    }
    request.startLine = startLine;
    request.endLine = endLine;
    request.caption = QStringLiteral("Ladder Editor V2.4 Rev.B - greenhouse.ldr");
    // With PDF output, printDocuments writes a single file with the portrait pages first instead
    // of two printer jobs.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    printer.setOutputFileName(pdf);
    // Any status but Printed, including Nothing for an empty selection, counts as failure, so
    // pdftoppm never runs on a file that was not written.
    if (printDocuments(printer, request).status != PrintOutcome::Status::Printed) {
        std::fprintf(stderr, "could not print %s\n", qPrintable(pdf));
        return false;
    }
    // pdftoppm renders at 90 dots per inch and stops after page 2, naming each picture after the
    // folder/name prefix and its page number.
    const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-r"), QStringLiteral("90"), QStringLiteral("-l"),
                                      QStringLiteral("2"), QStringLiteral("-png"), pdf,
                                      folder + QLatin1Char('/') + name});
    // The PDF goes whether or not pdftoppm succeeded; only the pictures stay, and the answer is
    // pdftoppm's exit code.
    QFile::remove(pdf);
    std::printf("%s-*.png\n", qPrintable(folder + QLatin1Char('/') + name));
    return rc == 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exit code 2 marks a usage error, apart from the 1 for a failed picture.
    if (argc < 3) {
        std::fprintf(stderr, "usage: ladder-print-screenshots OUTPUT_FOLDER PROJECT.json\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    std::ifstream in(argv[2]);
    ProjectDocument doc;
    doc.replaceWithLoaded(projectFromJson(OrderedJson::parse(in)),
                          QDir::home().filePath(QStringLiteral("greenhouse.ldr")).toStdString());

    ScreenshotDialogs ui;
    bool ok = true;
    // A fresh print window is built after each language change, with two boxes ticked so the
    // picture shows a selection.
    for (const int language : {0, 1}) {
        doc.edit(BlockSet::of({block::LanguageSelection}),
                 [language](Project& p) { p.LanguageSelection = language; });
        TPrintDocForm form(doc, ui);
        form.checkBox(PrintDocument::LadderDiagram)->setChecked(true);
        form.checkBox(PrintDocument::Timers)->setChecked(true);
        form.show();
        // ok comes last in the && so every picture is still attempted after an earlier one failed;
        // the same pattern holds for every later step.
        ok = grab(form, folder + (language == 0 ? QStringLiteral("/window-en.png")
                                                : QStringLiteral("/window-tr.png"))) &&
             ok;
    }
    // Back to language 0 before printing, because each request takes its language from the
    // document.
    doc.edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
    for (const int mode : {0, 1}) {
        doc.edit(BlockSet::of({block::SymbolMode}), [mode](Project& p) { p.SymbolMode = mode; });
        ok = printout(doc, folder,
                      mode == 0 ? QStringLiteral("diagram-ladder") : QStringLiteral("diagram-electrical"),
                      {PrintDocument::LadderDiagram}, 1, 24) &&
             ok;
    }
    // These documents are not the diagram, so the line range is just 1 to 1.
    ok = printout(doc, folder, QStringLiteral("analog-inputs"), {PrintDocument::AnalogInputs}, 1, 1) && ok;
    ok = printout(doc, folder, QStringLiteral("sma-table"), {PrintDocument::SmATable}, 1, 1) && ok;
    ok = printout(doc, folder, QStringLiteral("screens"), {PrintDocument::RunTimeScreens}, 1, 1) && ok;
    ok = printout(doc, folder, QStringLiteral("weekly-alarms"), {PrintDocument::WeeklyAlarms}, 1, 1) && ok;
    // The menu design alone is printed in Turkish.
    doc.edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 1; });
    ok = printout(doc, folder, QStringLiteral("menu-tr"), {PrintDocument::MenuDesign}, 1, 1) && ok;
    // Exit code 1 when any picture or printout failed.
    return ok ? 0 : 1;
}
