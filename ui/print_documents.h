#pragma once
// Printouts of the ladder diagram and of the parameter tables, without a window: the documents a
// print can hold, the page frame, ruled tables and the diagram pages, and the two print jobs
// (portrait documents, then landscape ones) on a printer or into one PDF file. Tables come from the
// headless grid views, so printing opens no window and changes nothing in the project.

#include "editing/tables.h"
#include "model/bitext.h"
#include "model/project.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

class QPainter;
class QPrinter;

namespace ladder {

// The documents in printing order: the portrait ones, then the landscape ones.
enum class PrintDocument {
    LadderDiagram,
    DiscreteInputs,
    DiscreteOutputs,
    Auxiliaries,
    TimerTicks,
    Counters,
    CounterComparatorPresets,
    FastInputCounters,
    SmAInputs,
    SmAOutputs,
    SmBInputs,
    SmBOutputs,
    FKeys,
    AnalogInputs,
    AnalogComparatorPresets,
    AnalogComparatorHysteresis,
    SystemFlags,
    MenuDesign,
    PasswordFlags,
    ConfigurationFlags,
    WeeklyAlarms,
    YearlyAlarms,
    NetInputs,
    Timers,
    CounterComparatorTable,
    SmATable,
    SmBTable,
    AnalogComparatorTable,
    RunTimeScreens,
};
inline constexpr int kPrintDocumentCount = static_cast<int>(PrintDocument::RunTimeScreens) + 1;

struct PrintDocumentInfo {
    const char* checkBoxName; // the printing window's check box
    BiText caption;           // its caption
    bool landscape = false;   // printed in the landscape job
};
const PrintDocumentInfo& printDocumentInfo(PrintDocument document);

using PrintSelection = std::array<bool, kPrintDocumentCount>;

struct PrintRequest {
    const Project* project = nullptr;
    Language language = Language::English;
    PrintSelection selected{};
    int startLine = 1; // ladder lines, 1 <= startLine <= endLine <= 256
    int endLine = kLadderLines;
    QString caption;              // the main window's caption, on every page and in the job title
    std::function<QDate()> today; // the date on the pages; the PC's date when empty
};

// The print job's title: the caption with "®" as a blank and no double blanks.
QString printJobTitle(const QString& caption);

struct PrintOutcome {
    enum class Status { Nothing, Printed, Failed };
    Status status = Status::Nothing;
    int pages = 0; // pages begun, both jobs together
};

// Prints the selected documents on the printer: a printer gets a portrait job and a landscape job,
// a PDF file one document with the portrait pages first. A job begins with its first document, so
// an empty selection touches neither printer nor file. Failed: the printer or file could not be
// opened or a page could not be begun.
PrintOutcome printDocuments(QPrinter& printer, const PrintRequest& request);

// The drawing of one print: page geometry, the drawing units and the page counter, over any
// painter. newPage is asked for every page after the first of a job; it answers false on failure.
class PrintPages {
  public:
    PrintPages(QPainter& painter, const PrintRequest& request, int firstPage, std::function<bool()> newPage);

    // Page geometry from the painter's device; V := 800.
    void SetupPage();
    void PrintPageFrame();
    void PrintTitle(const QString& text);
    // Header row 0 and the rows first..end - 1 (1-based records) at top units below the margin.
    // Rows that would pass the footer continue on a new page with frame, title and header row.
    // Answers the table's bottom in pixels (on its last page), or -1 when a page failed.
    int PrintStringGrid(const GridView& grid, int top, int first, int end, const QString& title);
    void PrintLadderDiagram();
    // One document; false when a page could not be begun.
    bool printDocument(PrintDocument document);

    int pageCounter() const { return pageCounter_; }
    bool failed() const { return failed_; }

  private:
    int px(int units) const; // units x W / V
    QFont font(int units) const;
    void textOut(int x, int y, const QString& text);
    bool nextPage();
    int footerTop() const;
    void printTable(const GridView& grid, int v, int top);
    void printOwnTitledTable(const GridView& grid, const QString& title, int v, int top);
    void printStateTable(int machine);
    void printAlarms(bool weekly);
    void printRunTimeScreens();
    void printMenuDesign();
    bool landscape() const;

    QPainter& painter_;
    const PrintRequest& request_;
    std::function<bool()> newPage_;
    int pageCounter_;
    bool failed_ = false;
    int W_ = 0, H_ = 0, L_ = 0, T_ = 0, V_ = 800;
};

} // namespace ladder
