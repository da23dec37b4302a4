// Printing everything to a PDF file: the whole diagram (256 full lines) and all 28 tables, 51 pages.

#include "model/document.h"
#include "model/operands.h"
#include "ui/print_documents.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace ladder;

// Fills every ladder line with contacts, links and a coil, then prints every document the request
// can select into one PDF.
void printEverything(benchmark::State& state) {
    ProjectDocument doc;
    doc.edit(block::Ladder, [](Project& p) {
        for (int line = 1; line <= kLadderLines; ++line) {
            for (int k = 1; k <= kContactColumns; ++k) {
                contactCell(p, k, line) = {kind::DIn, (line + k) % 28 + 1, (line + k) % 4};
                linkCell(p, k, line) = (line * k) % 12;
            }
            coilCell(p, line) = {kind::DQ, line % 20 + 1, line % 6};
        }
    });
    // The directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    PrintRequest request;
    request.project = &doc.project();
    request.selected.fill(true);
    request.caption = QStringLiteral("Ladder Editor V2.4 Rev.B - bench.ldr");
    int pages = 0;
    for (auto _ : state) {
        // A new printer on every iteration writes over the same file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
        const PrintOutcome outcome = printDocuments(printer, request);
        if (outcome.status != PrintOutcome::Status::Printed) {
            // On failure the loop stops, and the pages counter keeps the last successful count, or
            // 0.
            state.SkipWithError("printing failed");
            break;
        }
        pages = outcome.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(printEverything)->Unit(benchmark::kMillisecond);

} // namespace
