// The printing window in both languages, and pages of printouts of a project (the diagram in both
// symbol modes, a portrait table, the state machine A table, the run-time screens, the weekly
// alarms, the Turkish menu design) as PDF files and, through pdftoppm, as PNG pictures.

#include "model/project_json.h"
#include "tools/screenshots/families.h"
#include "ui/PrintDocUnit.h"
#include "ui/print_documents.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <cstdio>
#include <initializer_list>
#include <memory>

namespace ladder::shots {
namespace {

// The project of a JSON file (as "ladder-cli dump" writes it); null, with the reason on stderr,
// when the file cannot be read or holds no project.
std::unique_ptr<Project> readProject(PictureFolder& out, const std::string& path) {
    const QString name = QString::fromStdString(path);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        out.fail(QStringLiteral("could not read %1: %2").arg(name, file.errorString()));
        return nullptr;
    }
    if (file.size() > static_cast<qint64>(kMaxProjectJsonBytes)) {
        out.fail(QStringLiteral("could not read %1: larger than a project").arg(name));
        return nullptr;
    }
    const QByteArray text = file.readAll();
    try {
        return projectFromJson(
            parseProjectJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
    } catch (const ProjectJsonError& e) {
        out.fail(QStringLiteral("could not read %1: %2").arg(name, QString::fromUtf8(e.what())));
        return nullptr;
    }
}

// Prints the documents into NAME.pdf and makes NAME-N.png of its first two pages.
void printout(PictureFolder& out, const ProjectDocument& doc, const QString& name,
              std::initializer_list<PrintDocument> documents, int startLine = 1, int endLine = 1) {
    PrintRequest request;
    request.project = &doc.project();
    request.language = doc.language();
    for (PrintDocument d : documents) {
        request.selected[static_cast<std::size_t>(d)] = true;
    }
    request.startLine = startLine;
    request.endLine = endLine;
    request.caption = QStringLiteral("Ladder Editor V2.4 Rev.B - greenhouse.ldr");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
    printer.setOutputFileName(pdf);
    if (printDocuments(printer, request).status != PrintOutcome::Status::Printed) {
        out.fail(QStringLiteral("could not print %1").arg(pdf));
        return;
    }
    const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-r"), QStringLiteral("90"), QStringLiteral("-l"),
                                      QStringLiteral("2"), QStringLiteral("-png"), pdf, out.filePath(name)});
    QFile::remove(pdf);
    if (rc != 0) {
        out.fail(QStringLiteral("pdftoppm could not make pictures of %1").arg(pdf));
        return;
    }
    std::printf("%s-*.png\n", qPrintable(out.filePath(name)));
}

} // namespace

void takePrintPictures(PictureFolder& out, const std::string& projectJson) {
    std::unique_ptr<Project> project = readProject(out, projectJson);
    if (project == nullptr) {
        return;
    }
    ProjectDocument doc;
    doc.replaceWithLoaded(std::move(project),
                          QDir::home().filePath(QStringLiteral("greenhouse.ldr")).toStdString());

    ScreenshotDialogs ui;
    inBothLanguages(doc, [&](Language language) {
        TPrintDocForm form(doc, ui);
        form.checkBox(PrintDocument::LadderDiagram)->setChecked(true);
        form.checkBox(PrintDocument::Timers)->setChecked(true);
        form.show();
        out.save(form, QStringLiteral("window-") + languageTag(language) + QStringLiteral(".png"));
    });
    setLanguage(doc, Language::English);
    for (const int mode : {0, 1}) {
        doc.edit(BlockSet::of({block::SymbolMode}), [mode](Project& p) { p.SymbolMode = mode; });
        printout(out, doc,
                 mode == 0 ? QStringLiteral("diagram-ladder") : QStringLiteral("diagram-electrical"),
                 {PrintDocument::LadderDiagram}, 1, 24);
    }
    printout(out, doc, QStringLiteral("analog-inputs"), {PrintDocument::AnalogInputs});
    printout(out, doc, QStringLiteral("sma-table"), {PrintDocument::SmATable});
    printout(out, doc, QStringLiteral("screens"), {PrintDocument::RunTimeScreens});
    printout(out, doc, QStringLiteral("weekly-alarms"), {PrintDocument::WeeklyAlarms});
    setLanguage(doc, Language::Turkish);
    printout(out, doc, QStringLiteral("menu-tr"), {PrintDocument::MenuDesign});
}

} // namespace ladder::shots
