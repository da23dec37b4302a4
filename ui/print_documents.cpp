/*
 * Lays out and paints a project's printable documents onto a QPainter, page by page.
 * printDocuments makes two passes, portrait then landscape. For each selected document whose
 * landscape flag matches the pass, it starts a page, builds a PrintPages over the shared painter
 * and hands it the running page number. PrintPages works in units: V_ units span the drawing width
 * W_, so px turns units into device pixels. Grids switch V_ to their own width, while frames and
 * titles need kFrameUnits. A failed page break sets failed_, which stops the printing methods and
 * makes printDocument return false.
 */
#include "ui/print_documents.h"

#include "editing/alarm_grids.h"
#include "editing/flag_grids.h"
#include "editing/lcd_design.h"
#include "editing/state_grids.h"
#include "editing/text_fields.h"
#include "model/operands.h"
#include "ui/ladder_render.h"
#include "ui/table_form.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace ladder {
namespace {

// With V_ at this value, px(800) equals W_: the frame, titles and diagram span the full drawing
// width.
constexpr int kFrameUnits = 800;   // V of the page frame, the titles and the diagram
constexpr int kRowUnits = 19;      // a table row
constexpr int kLinesPerPage = 24;  // diagram lines on a page
constexpr int kScreensPerPage = 4; // run-time screens on a page

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Joins two captions language by language, for example "State Machine A - Sm_A Inputs".
BiText joined(const BiText& a, const BiText& b) {
    return {a.en + " - " + b.en, a.tr + " - " + b.tr};
}

// Indexed by the PrintDocument value, so the entries must follow that enum's order. The third
// field picks the pass that prints the document: true means the landscape pass. The local BiText
// values are read only when the static table is first built.
const std::array<PrintDocumentInfo, kPrintDocumentCount>& documentTable() {
    const BiText cntCmp{"Counter Comparator Parameters", "Sayıcı Karşılaştırıcı Ayarları"};
    const BiText anCmp{"Analog Comparator Parameters", "Analog Karşılaştırıcı Ayarları"};
    const BiText smA{"State Machine A", "Durum Makinesi A"};
    const BiText smB{"State Machine B", "Durum Makinesi B"};
    static const std::array<PrintDocumentInfo, kPrintDocumentCount> table = {{
        {"LadderDiagramCheckBox", {"Ladder Diagram", "\"Ladder\" Diyagram"}, false},
        {"DiscreteInputCheckBox", {"Discrete Input Settings", "Sayısal Giriş Ayarları"}, false},
        {"DiscreteOutputCheckBox", {"Discrete Output Notes", "Sayısal Çıkış Notları"}, false},
        {"AuxiliaryCheckBox", {"Auxiliary Relay Settings", "Yardımcı Röle Ayarları"}, false},
        {"TmrTickCheckBox", {"Timer Tick Notes", "Zaman Tiki Notları"}, false},
        {"CounterCheckBox", {"Counter Parameters", "Sayıcı Ayarları"}, false},
        {"CntCmpPresetCheckBox", joined(cntCmp, {"Comparator Presets", "Karşılaştırıcı Preset Değerleri"}),
         false},
        {"FstInpCntCheckBox", {"Fast Input Counter Parameters", "Hızlı Sayıcı Ayarları"}, false},
        {"SmAInputsCheckBox", joined(smA, {"Sm_A Inputs", "Sm_A Girişler"}), false},
        {"SmAOutputsCheckBox", joined(smA, {"Sm_A Outputs", "Sm_A Çıkışlar"}), false},
        {"SmBInputsCheckBox", joined(smB, {"Sm_B Inputs", "Sm_B Girişler"}), false},
        {"SmBOutputsCheckBox", joined(smB, {"Sm_B Outputs", "Sm_B Çıkışlar"}), false},
        {"FKeysCheckBox", {"Front Panel F Keys", "Ön Panel F Tuşları"}, false},
        {"_0_10VInputsCheckBox", {"0 - 10V Analog Input Parameters", "0 - 10V Analog Giriş Ayarları"}, false},
        {"AnalogComparatorPresetsCheckBox",
         joined(anCmp, {"Comparator Presets", "Karşılaştırıcı Preset Değerleri"}), false},
        {"AnalogComparatorHysCheckBox",
         joined(anCmp, {"Comparator Hysteresis Values", "Karşılaştırıcı Histeresiz Değerleri"}), false},
        {"SystemFlagsCheckBox", {"System Settings", "Sistem Ayarları"}, false},
        {"MenuDesignCheckBox", {"Menu Design", "Menü Tasarımı"}, false},
        {"PswdFlagsCheckBox", {"Special Password Flags", "Özel Şifre Kontakları"}, false},
        {"CfgFlgCheckBox", {"Configuration Flags", "Konfigürasyon Kontakları"}, false},
        {"RTCWeeklyAlarmsCheckBox", {"Weekly Alarms", "Haftalık Alarmlar"}, false},
        {"RTCYearlyAlarmsCheckBox", {"Yearly Alarms", "Yıllık Alarmlar"}, false},
        {"NetInsCheckBox", {"MODBUS Contacts", "MODBUS Kontakları"}, false},
        {"TimerCheckBox", {"Timers", "Zaman Röleleri"}, true},
        {"CntCmpTableCheckBox", joined(cntCmp, {"Comparator Table", "Karşılaştırıcı Tablosu"}), true},
        {"SmATableCheckBox", joined(smA, {"Sm_A Table", "Sm_A Tablosu"}), true},
        {"SmBTableCheckBox", joined(smB, {"Sm_B Table", "Sm_B Tablosu"}), true},
        {"AnalogComparatorTableCheckBox", joined(anCmp, {"Comparator Table", "Karşılaştırıcı Tablosu"}),
         true},
        {"RunTimeScreensCheckBox", {"Run Time Screens", "Güncel Ekranlar"}, true},
    }};
    return table;
}

// A table document that prints one grid view with its own V and top.
struct TableDocument {
    // The grid's width in units, which becomes V_ before the grid is drawn.
    int v;
    // The grid's distance below T_, in units of v; for example, {700, 53} puts it 53 × W_ / 700
    // pixels down.
    int top;
};

// Gives each single-table document its unit width and top; any other document gets {0, 0}.
TableDocument tableLayout(PrintDocument d) {
    switch (d) {
    case PrintDocument::DiscreteInputs:
        return {700, 53};
    case PrintDocument::DiscreteOutputs:
        return {650, 50};
    case PrintDocument::Auxiliaries:
        return {720, 55};
    case PrintDocument::TimerTicks:
        return {700, 53};
    case PrintDocument::Counters:
        return {750, 57};
    case PrintDocument::CounterComparatorPresets:
        return {720, 55};
    case PrintDocument::FastInputCounters:
        return {700, 53};
    case PrintDocument::SmAInputs:
    case PrintDocument::SmAOutputs:
    case PrintDocument::SmBInputs:
    case PrintDocument::SmBOutputs:
        return {650, 50};
    case PrintDocument::FKeys:
        return {700, 53};
    case PrintDocument::AnalogInputs:
        return {750, 57};
    case PrintDocument::AnalogComparatorPresets:
    case PrintDocument::AnalogComparatorHysteresis:
        return {700, 53};
    case PrintDocument::SystemFlags:
    case PrintDocument::PasswordFlags:
    case PrintDocument::ConfigurationFlags:
        return {650, 50};
    case PrintDocument::NetInputs:
        return {720, 55};
    case PrintDocument::Timers:
    case PrintDocument::CounterComparatorTable:
        return {1010, 56};
    case PrintDocument::AnalogComparatorTable:
        return {980, 54};
    default:
        return {0, 0};
    }
}

// State-machine views take 0 for machine A and 1 for machine B, matching printStateTable's
// numbering.
GridView tableView(const Project& p, PrintDocument d, Language lang) {
    switch (d) {
    case PrintDocument::DiscreteInputs:
        return gridView(p, TableGrid::DiscreteInputs, lang);
    case PrintDocument::DiscreteOutputs:
        return gridView(p, TableGrid::DiscreteOutputs, lang);
    case PrintDocument::Auxiliaries:
        return gridView(p, TableGrid::Auxiliaries, lang);
    case PrintDocument::TimerTicks:
        return gridView(p, TableGrid::TimerTicks, lang);
    case PrintDocument::Counters:
        return gridView(p, TableGrid::Counters, lang);
    case PrintDocument::CounterComparatorPresets:
        return gridView(p, TableGrid::CounterComparatorPresets, lang);
    case PrintDocument::FastInputCounters:
        return gridView(p, TableGrid::FastCounters, lang);
    case PrintDocument::SmAInputs:
        return stateInputsGridView(p, 0, lang);
    case PrintDocument::SmAOutputs:
        return stateOutputsGridView(p, 0, lang);
    case PrintDocument::SmBInputs:
        return stateInputsGridView(p, 1, lang);
    case PrintDocument::SmBOutputs:
        return stateOutputsGridView(p, 1, lang);
    case PrintDocument::FKeys:
        return gridView(p, TableGrid::Keys, lang);
    case PrintDocument::AnalogInputs:
        return gridView(p, TableGrid::AnalogInputs, lang);
    case PrintDocument::AnalogComparatorPresets:
        return gridView(p, TableGrid::AnalogComparatorPresets, lang);
    case PrintDocument::AnalogComparatorHysteresis:
        return gridView(p, TableGrid::AnalogComparatorHysteresis, lang);
    case PrintDocument::SystemFlags:
        return gridView(p, TableGrid::SystemFlags, lang);
    case PrintDocument::PasswordFlags:
        return passwordFlagsGridView(p, lang);
    case PrintDocument::ConfigurationFlags:
        return gridView(p, TableGrid::ConfigurationFlags, lang);
    case PrintDocument::NetInputs:
        return networkInputsGridView(p, lang);
    case PrintDocument::Timers:
        return gridView(p, TableGrid::Timers, lang);
    case PrintDocument::CounterComparatorTable:
        return gridView(p, TableGrid::CounterComparators, lang);
    case PrintDocument::AnalogComparatorTable:
        return gridView(p, TableGrid::AnalogComparators, lang);
    default:
        return {};
    }
}

} // namespace

const PrintDocumentInfo& printDocumentInfo(PrintDocument document) {
    return documentTable()[static_cast<std::size_t>(document)];
}

// Each U+00AE sign becomes a space, and runs of spaces shrink to one. One replace pass turns three
// spaces into two, so the loop repeats until no double space is left: "A ® B" becomes "A B".
QString printJobTitle(const QString& caption) {
    QString title = caption;
    title.replace(QChar(0x00AE), QLatin1Char(' '));
    while (title.contains(QStringLiteral("  "))) {
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    return title;
}

// --- Pages ---

PrintPages::PrintPages(QPainter& painter, const PrintRequest& request, int firstPage,
                       std::function<bool()> newPage)
    : painter_(painter), request_(request), newPage_(std::move(newPage)), pageCounter_(firstPage) {}

// The product is taken in long long so units × W_ cannot overflow int before the division; the
// result truncates. With W_ = 4000 and V_ = 800, px(19) = 95.
int PrintPages::px(int units) const {
    return static_cast<int>(static_cast<long long>(units) * W_ / V_);
}

QFont PrintPages::font(int units) const {
    QFont f(QStringLiteral("Arial"));
    // A floor of 1 pixel keeps a very small scale from giving a zero font size.
    f.setPixelSize(std::max(1, px(units)));
    return f;
}

bool PrintPages::landscape() const {
    const QPaintDevice* d = painter_.device();
    // The device's shape decides orientation, not the printer setting; a null device counts as
    // portrait.
    return d != nullptr && d->width() > d->height();
}

void PrintPages::textOut(int x, int y, const QString& text) {
    // drawText places text by its baseline; adding the ascent makes y the top of the text, which
    // is what every caller passes.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}

int PrintPages::footerTop() const {
    // The page number's top, in the frame font.
    QFont f(QStringLiteral("Arial"));
    // The scale uses kFrameUnits directly instead of px, so the result does not depend on whatever
    // table width V_ holds when a grid asks for the footer.
    f.setPixelSize(
        std::max(1, static_cast<int>(static_cast<long long>(landscape() ? 10 : 12) * W_ / kFrameUnits)));
    return T_ + H_ - QFontMetrics(f, painter_.device()).height();
}

bool PrintPages::nextPage() {
    // Once failed_ is set, newPage_ is never called again; a missing callback also counts as a
    // failure.
    if (failed_ || !newPage_ || !newPage_()) {
        failed_ = true;
        return false;
    }
    return true;
}

void PrintPages::SetupPage() {
    const QPaintDevice* d = painter_.device();
    // The drawing area is 93% of the device, with 4% margins on the left and top; a device 2000
    // pixels wide gets W_ 1860 and L_ 80.
    W_ = d->width() * 93 / 100;
    H_ = d->height() * 93 / 100;
    L_ = d->width() / 25;
    T_ = d->height() / 25;
    // Every document starts at frame scale; grids widen V_ later.
    V_ = kFrameUnits;
    painter_.setPen(QPen(Qt::black, 1));
}

void PrintPages::PrintPageFrame() {
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setFont(font(landscape() ? 10 : 12));
    const QFontMetrics fm = painter_.fontMetrics();
    textOut(L_, T_, request_.caption);
    // request_.today lets the caller supply the date; without it the current date is used.
    const QDate date = request_.today ? request_.today() : QDate::currentDate();
    const QString dateText = date.toString(QStringLiteral("dd-MM-yyyy"));
    // The date is right-aligned to the drawing area's right edge, on the caption's line.
    textOut(L_ + W_ - fm.horizontalAdvance(dateText), T_, dateText);
    const QString page =
        QString::number(pageCounter_) +
        (request_.language == Language::Turkish ? QStringLiteral(". Sayfa") : QStringLiteral(". Page"));
    // The page number is centred on the bottom line; footerTop gives the same top so grids stop
    // above it.
    textOut((W_ - fm.horizontalAdvance(page)) / 2 + L_, T_ + H_ - fm.height(), page);
    // Each frame drawn counts one page, so every page must draw exactly one frame for the numbers
    // to stay right.
    ++pageCounter_;
}

void PrintPages::PrintTitle(const QString& text) {
    painter_.setFont(font(landscape() ? 16 : 20));
    const QFontMetrics fm = painter_.fontMetrics();
    // The title's top sits one title line below T_, clear of the caption and date line.
    textOut((W_ - fm.horizontalAdvance(text)) / 2 + L_, T_ + fm.height(), text);
}

// Prints the grid's records first to end - 1, which are 1-based, under a header row, and continues
// on new pages when they pass the footer. top is in units of the current V_. Returns the pixel
// bottom of the last piece, or -1 when a page break fails.
int PrintPages::PrintStringGrid(const GridView& grid, int top, int first, int end, const QString& title) {
    const QFont cellFont = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        return f;
    }();
    // Column widths in units, fitted as the table windows fit theirs, measured in the cell font.
    const QFontMetrics unitMetrics(cellFont);
    const int n = grid.columns();
    std::vector<int> x(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        int longest = 0;
        for (const auto& row : grid.cells) {
            longest = std::max(longest, unitMetrics.horizontalAdvance(q(row[static_cast<std::size_t>(i)])));
        }
        const int head = unitMetrics.horizontalAdvance(q(grid.columnTitles[static_cast<std::size_t>(i)]));
        const int viewWidth = i < static_cast<int>(grid.columnWidths.size())
                                  ? grid.columnWidths[static_cast<std::size_t>(i)]
                                  : 0;
        // Each column's right edge is its left edge plus the fitted width plus 1 unit for the
        // rule, so x[n] is the table's total width in units.
        x[static_cast<std::size_t>(i) + 1] =
            x[static_cast<std::size_t>(i)] + fittedColumnWidth(viewWidth, head, longest) + 1;
    }
    // A table wider than the page shrinks to fit it; it keeps its place under the title.
    const int topPx = T_ + px(top);
    // A table wider than V_ becomes the new scale: with V_ 700 and x[n] 900, V_ becomes 900 and
    // the table fills exactly W_. The widened V_ stays in place after this call returns.
    V_ = std::max(V_, x[static_cast<std::size_t>(n)]);
    const int tableWidth = px(x[static_cast<std::size_t>(n)]);
    // c is the left offset that centres the table in the drawing area.
    const int c = (W_ - tableWidth) / 2;

    const int footer = footerTop();
    int bottom = topPx;
    // The loop runs at least once, so a grid with no records still prints its header row.
    for (int from = first; from < end || from == first;) {
        int rows = end - from;
        // Rows are dropped until the header plus the rows fit above the footer, but never below
        // one row. For example, with 10 rows left and room for the header plus 6, this page takes
        // 6.
        while (rows > 1 && topPx + px(kRowUnits * (rows + 1)) > footer) {
            --rows;
        }
        // rows is 0 or negative when first is not below end, and the clamp then leaves only the
        // header.
        const int last = from + std::max(rows, 0); // rows from..last - 1 on this page
        painter_.setPen(QPen(Qt::black, 1));
        // The height covers the header plus the rows printed on this page.
        const int height = px(kRowUnits * (last - from + 1));
        for (int i = 0; i <= n; ++i) {
            const int xi = L_ + c + px(x[static_cast<std::size_t>(i)]);
            painter_.drawLine(xi, topPx, xi, topPx + height);
        }
        for (int j = 0; j <= last - from + 1; ++j) {
            const int yj = topPx + px(kRowUnits * j);
            painter_.drawLine(L_ + c, yj, L_ + c + tableWidth, yj);
        }
        painter_.setFont(font(10));
        for (int i = 0; i < n; ++i) {
            const int xi = L_ + c + px(x[static_cast<std::size_t>(i)] + 2);
            textOut(xi, topPx + px(4), q(grid.columnTitles[static_cast<std::size_t>(i)]));
            for (int r = from; r < last; ++r) {
                // Record r sits r - from + 1 rows below the header's top, with a 4-unit inset;
                // cells is 0-based, hence r - 1.
                textOut(xi, topPx + px(kRowUnits * (r - from + 1) + 4),
                        q(grid.cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(i)]));
            }
        }
        bottom = topPx + height;
        from = last;
        if (from >= end) {
            break;
        }
        // The rest on a new page, under the same frame and title.
        if (!nextPage()) {
            return -1;
        }
        // The frame and title are drawn at frame scale, then the table's scale is restored so the
        // rest keeps the same column widths and the same topPx.
        const int v = V_;
        V_ = kFrameUnits;
        PrintPageFrame();
        PrintTitle(title);
        V_ = v;
    }
    return bottom;
}

void PrintPages::printTable(const GridView& grid, int v, int top) {
    printOwnTitledTable(grid, q(grid.title), v, top);
}

// The frame and title use the V_ that is current on entry, frame scale after SetupPage, before V_
// switches to the table's width.
void PrintPages::printOwnTitledTable(const GridView& grid, const QString& title, int v, int top) {
    PrintPageFrame();
    PrintTitle(title);
    V_ = v;
    PrintStringGrid(grid, top, 1, grid.rows() + 1, title);
}

void PrintPages::PrintLadderDiagram() {
    const Project& p = *request_.project;
    V_ = kFrameUnits;
    // Geometry for a ladder page: the line height is 1/26 of H_, the title band is 1.3 lines, and
    // contact (w), link gap (k) and comment widths are fixed shares of W_ out of 966.
    const int h = H_ / 26;
    const int w = W_ * 100 / 966;
    const int k = W_ * 30 / 966;
    const int t = h * 130 / 100;
    const int commentWidth = W_ * 186 / 966;
    const int start = std::clamp(request_.startLine, 1, kLadderLines);
    const int end = std::clamp(request_.endLine, start, kLadderLines);
    const QString title = q(BiText{"Ladder Diagram", "\"Ladder\" Diyagram"}.in(request_.language));
    const QString heading = q(BiText{"Comment", "Notlar"}.in(request_.language));

    for (int first = start;; first += kLinesPerPage) {
        const bool lastPage = first + kLinesPerPage - 1 >= end;
        const int lastLine = lastPage ? end : first + kLinesPerPage - 1;
        // Lines are placed relative to the first line of the current page, under the title band.
        const auto lineTop = [&](int line) { return T_ + t + (line - first) * h; };
        PrintPageFrame();
        PrintTitle(title);
        painter_.setFont(font(10));
        const QFontMetrics fm = painter_.fontMetrics();
        for (int line = first; line <= lastLine; ++line) {
            textOut(L_, lineTop(line) + (h - fm.height()) / 2, QString::number(line));
        }
        for (int col = 1; col <= kContactColumns; ++col) {
            const int x = L_ + k + (col - 1) * (w + k);
            for (int line = first; line <= lastLine; ++line) {
                const int y = lineTop(line);
                const ContactCell& cell = contactCell(p, col, line);
                // The picture goes down first, then the operand over its top and the ladder
                // comment at 45/60 of the line height.
                drawPicture(painter_, QRectF(x, y, w, h),
                            printedPicture(contactPicture(p, col, line, nullptr)));
                painter_.setPen(QPen(Qt::black, 1));
                // Empty and wire cells have no operand to label.
                if (cell.Kind != kind::Empty && cell.Kind != kind::Wire) {
                    textOut(x + w / 100, y, q(ContactOperandText(cell.Kind, cell.Number)));
                }
                const LadderCommentView comment = ContactLadderComment(p, cell.Kind, cell.Number);
                if (comment.shown) {
                    textOut(x, y + h * 45 / 60, q(comment.text));
                }
            }
        }
        for (int col = 1; col <= kContactColumns; ++col) {
            // Link pictures fill the k-wide gap to the right of each contact.
            const int x = L_ + k + (col - 1) * (w + k) + w;
            for (int line = first; line <= lastLine; ++line) {
                drawPicture(painter_, QRectF(x, lineTop(line), k, h),
                            printedPicture(linkPicture(p, col, line, nullptr)));
            }
        }
        // The coil column follows the last contact column and its gap.
        const int coilX = L_ + k + kContactColumns * (w + k);
        for (int line = first; line <= lastLine; ++line) {
            const int y = lineTop(line);
            const CoilCell& cell = coilCell(p, line);
            drawPicture(painter_, QRectF(coilX, y, w, h), printedPicture(coilPicture(p, line, nullptr)));
            if (cell.Kind == kind::Empty) {
                continue;
            }
            // The coil-type marker tells set, reset and the other coil modes apart.
            drawMarker(painter_,
                       QRectF(coilX + w * 65.0 / 100, y + h * 10.0 / 60, w * 32.0 / 100, h * 16.0 / 60),
                       coilMarker(cell.Kind, cell.CoilMode));
            painter_.setPen(QPen(Qt::black, 1));
            textOut(coilX + w / 100, y, q(CoilOperandText(cell.Kind, cell.Number)));
            const LadderCommentView comment = CoilLadderComment(p, cell.Kind, cell.Number);
            if (comment.shown) {
                textOut(coilX + w / 100, y + h * 45 / 60, q(comment.text));
            }
        }
        // Rung comments under their heading.
        const int commentX = L_ + (kContactColumns + 1) * (w + k);
        painter_.setFont(font(landscape() ? 10 : 12));
        const QFontMetrics hm = painter_.fontMetrics();
        textOut(commentX + (186 * w / 100 - hm.horizontalAdvance(heading)) / 2, T_ + t - hm.height(),
                heading);
        painter_.setFont(font(10));
        for (int line = first; line <= lastLine; ++line) {
            const QString text = q(ladder::text(commentCell(p, line)));
            if (text.isEmpty()) {
                continue;
            }
            // Each comment is clipped to its own line box so long text cannot run past it; save
            // and restore keep the clip from affecting later drawing.
            painter_.save();
            painter_.setClipRect(QRect(commentX + w / 100, lineTop(line), commentWidth, h));
            // fm was measured in font(10), the same font set just above, so the vertical centring
            // still holds.
            textOut(commentX + 2 * (w / 100), lineTop(line) + (h - fm.height()) / 2, text);
            painter_.restore();
        }
        // The left power rail.
        const int railLeft = L_ + k - 2 * (w / 100) - 1;
        painter_.fillRect(QRect(railLeft, T_ + t, L_ + k - railLeft, (lastLine - first + 1) * h), Qt::black);
        // The loop stops after the last page, or when a page break fails and sets failed_.
        if (lastPage || !nextPage()) {
            break;
        }
    }
}

void PrintPages::printStateTable(int machine) {
    const GridView grid = stateTableGridView(*request_.project, machine, request_.language);
    const QString title =
        q(printDocumentInfo(machine == 0 ? PrintDocument::SmATable : PrintDocument::SmBTable)
              .caption.in(request_.language));
    // The first page holds at most 32 records; a 40-record table prints 1 to 32 and then 33 to 40
    // on a second page. Both pages use 1080 units with the table's top at 60.
    constexpr int kFirstPageRows = 32;
    PrintPageFrame();
    PrintTitle(title);
    V_ = 1080;
    // Stops when the grid fails, when all records fit on the first page, or when the page break
    // fails.
    if (PrintStringGrid(grid, 60, 1, std::min(grid.rows(), kFirstPageRows) + 1, title) < 0 ||
        grid.rows() <= kFirstPageRows || !nextPage()) {
        return;
    }
    // The second page's frame and title need frame scale before V_ returns to the table's 1080.
    V_ = kFrameUnits;
    PrintPageFrame();
    PrintTitle(title);
    V_ = 1080;
    PrintStringGrid(grid, 60, kFirstPageRows + 1, grid.rows() + 1, title);
}

void PrintPages::printAlarms(bool weekly) {
    const Project& p = *request_.project;
    // Alarms have no page title; each one is a heading followed by its grid, stacked down the
    // page, eight in all.
    const int v = weekly ? 880 : 910;
    PrintPageFrame();
    V_ = v;
    painter_.setFont(font(landscape() ? 16 : 20));
    int y = T_ + painter_.fontMetrics().height();
    const int footer = footerTop();
    for (int alarm = 1; alarm <= 8; ++alarm) {
        const GridView grid = weekly ? weeklyAlarmGridView(p, alarm, request_.language)
                                     : yearlyAlarmGridView(p, alarm, request_.language);
        const QString heading = q(grid.title) + QStringLiteral(" - ") + QString::number(alarm);
        painter_.setFont(font(landscape() ? 16 : 20));
        const QFontMetrics fm = painter_.fontMetrics();
        // The space one alarm needs: the heading, a 4-unit gap, and the header row plus its
        // records.
        const int needed = fm.height() + px(4 + kRowUnits * (grid.rows() + 1));
        if (y + needed > footer) {
            // Another alarm would pass the footer: it starts a new page.
            if (!nextPage()) {
                return;
            }
            V_ = kFrameUnits;
            PrintPageFrame();
            V_ = v;
            painter_.setFont(font(landscape() ? 16 : 20));
            y = T_ + painter_.fontMetrics().height();
        }
        textOut((W_ - fm.horizontalAdvance(heading)) / 2 + L_, y, heading);
        y += fm.height() + px(4);
        // PrintStringGrid takes its top in units of V_ relative to T_, so the pixel y is turned
        // back into units. For example, 500 pixels below T_ with V_ 880 and W_ 4000 gives 110
        // units.
        const int bottom = PrintStringGrid(grid, (y - T_) * V_ / W_, 1, grid.rows() + 1, heading);
        if (bottom < 0) {
            return;
        }
        y = bottom + px(12);
    }
}

void PrintPages::printRunTimeScreens() {
    const Project& p = *request_.project;
    // Screen 0's view supplies the page title used for all screens.
    const QString title = q(screenGridView(p, 0, request_.language).title);
    constexpr int kScreenUnits = 1160;
    int y = 0;
    // Screens 0 to 32, four per page, so nine pages, the last holding only screen 32.
    for (int screen = 0; screen <= 32; ++screen) {
        if (screen % kScreensPerPage == 0) {
            // The first page was already started by printDocuments, so only later groups of four
            // break the page.
            if (screen > 0 && !nextPage()) {
                return;
            }
            V_ = kFrameUnits;
            PrintPageFrame();
            PrintTitle(title);
            painter_.setFont(font(landscape() ? 16 : 20));
            // The first screen starts two title lines below T_, under the title.
            y = T_ + 2 * painter_.fontMetrics().height();
            V_ = kScreenUnits;
        }
        const QString heading = q(screenCaption(screen).in(request_.language));
        painter_.setFont(font(10));
        textOut(L_ + px(22), y, heading);
        y += painter_.fontMetrics().height() + px(4);
        const GridView grid = screenGridView(p, screen, request_.language);
        const int bottom = PrintStringGrid(grid, (y - T_) * V_ / W_, 1, grid.rows() + 1, title);
        if (bottom < 0) {
            return;
        }
        // A 16-unit gap separates one screen's grid from the next heading.
        y = bottom + px(16);
    }
}

void PrintPages::printMenuDesign() {
    const Project& p = *request_.project;
    for (int level = 1; level <= 3; ++level) {
        if (level > 1) {
            if (!nextPage()) {
                return;
            }
            // Level 1 relies on the frame scale set by SetupPage; later levels reset V_ so their
            // frame and title are not drawn at the previous grid's width.
            V_ = kFrameUnits;
        }
        const GridView prompt = promptGridView(p, level, request_.language);
        const GridView lines = menuGridView(p, level, request_.language);
        const QString title =
            q(lines.title) + QStringLiteral(" - ") + q(menuLevelCaption(level).in(request_.language));
        PrintPageFrame();
        PrintTitle(title);
        V_ = 850;
        const int promptBottom = PrintStringGrid(prompt, 80, 1, prompt.rows() + 1, title);
        if (promptBottom < 0) {
            return;
        }
        if (PrintStringGrid(lines, (promptBottom - T_) * V_ / W_ + 50, 1, lines.rows() + 1, title) < 0) {
            return;
        }
    }
}

// Seven documents have their own layouts; every other one prints as a single table using the width
// and top from tableLayout.
bool PrintPages::printDocument(PrintDocument document) {
    const Project& p = *request_.project;
    switch (document) {
    case PrintDocument::LadderDiagram:
        PrintLadderDiagram();
        break;
    case PrintDocument::SmATable:
        printStateTable(0);
        break;
    case PrintDocument::SmBTable:
        printStateTable(1);
        break;
    case PrintDocument::WeeklyAlarms:
        printAlarms(true);
        break;
    case PrintDocument::YearlyAlarms:
        printAlarms(false);
        break;
    case PrintDocument::RunTimeScreens:
        printRunTimeScreens();
        break;
    case PrintDocument::MenuDesign:
        printMenuDesign();
        break;
    default: {
        const TableDocument layout = tableLayout(document);
        printTable(tableView(p, document, request_.language), layout.v, layout.top);
        break;
    }
    }
    // False once any page break has failed while this document printed.
    return !failed_;
}

// --- Jobs ---

PrintOutcome printDocuments(QPrinter& printer, const PrintRequest& request) {
    // Counts every page started: the first page that painter.begin opens, plus each successful
    // newPage.
    PrintOutcome outcome;
    printer.setDocName(printJobTitle(request.caption));
    // One PDF file holds both orientations: a second job would write over the first.
    const bool oneFile = printer.outputFormat() == QPrinter::PdfFormat;
    QPainter painter;
    int pageCounter = 1;
    bool failed = false;
    const auto newPage = [&printer, &outcome] {
        if (!printer.newPage()) {
            return false;
        }
        ++outcome.pages;
        return true;
    };
    // All portrait documents print before any landscape ones, each group in the table's order.
    for (const bool landscape : {false, true}) {
        const QPageLayout::Orientation orientation =
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        bool jobStarted = false;
        for (int i = 0; i < kPrintDocumentCount && !failed; ++i) {
            const auto document = static_cast<PrintDocument>(i);
            if (!request.selected[static_cast<std::size_t>(i)] ||
                printDocumentInfo(document).landscape != landscape) {
                continue;
            }
            // The first selected document opens the job. In a PDF job still open from the portrait
            // pass, the orientation is set before the page break that starts the landscape
            // documents.
            if (!painter.isActive()) {
                printer.setPageOrientation(orientation);
                if (!painter.begin(&printer)) {
                    failed = true;
                    break;
                }
                ++outcome.pages;
            } else if (!jobStarted) {
                printer.setPageOrientation(orientation);
                failed = !newPage();
            } else {
                failed = !newPage();
            }
            jobStarted = true;
            if (failed) {
                break;
            }
            // Each document gets a fresh PrintPages carrying the running page number, so numbering
            // continues across documents and passes. SetupPage reads the device size, which
            // changes with orientation.
            PrintPages pages(painter, request, pageCounter, newPage);
            pages.SetupPage();
            failed = !pages.printDocument(document);
            pageCounter = pages.pageCounter();
        }
        // Non-PDF output ends a job after each pass; on failure the job is aborted first. A PDF
        // painter stays open into the landscape pass.
        if (painter.isActive() && (failed || !oneFile)) {
            if (failed) {
                printer.abort();
            }
            failed = !painter.end() || failed;
        }
        if (failed) {
            break;
        }
    }
    // Closes the PDF job, which is left open after the passes.
    if (painter.isActive()) {
        failed = !painter.end() || failed;
    }
    // Nothing means no page was ever started, because no selected document matched either pass.
    outcome.status = failed              ? PrintOutcome::Status::Failed
                     : outcome.pages > 0 ? PrintOutcome::Status::Printed
                                         : PrintOutcome::Status::Nothing;
    return outcome;
}

} // namespace ladder
