/*
 * Implements the in-place cell editor grid and the window that holds such grids. TTableGrid draws
 * a GridView of a table or designer page (grid_) and keeps at most one editor open, which open_
 * records. Line edits and lists are created once per name and reused. Each entry goes through
 * apply to applyCellEdit, then finish refreshes, emits committed and shows any message. TTableForm
 * collects grids and captions, relabels and refits them on language change, and stores open
 * entries when it closes.
 */
#include "ui/table_form.h"

#include "model/codepage.h"
#include "ui/grid_palette.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace ladder {

QString qtext(const BiText& text, Language language) {
    return QString::fromStdString(text.in(language));
}

// Converts a mask made of a body, optional ';' fields and a blank character into a Qt input mask.
// A leading '!' is dropped, '9' and '0' swap meaning, and the listed separators stay literal.
// Example: "!99:00;1;_" becomes "00:99; ".
QString qtInputMask(const std::string& mask) {
    std::string body = mask.substr(0, mask.find(';'));
    if (!body.empty() && body.front() == '!') {
        body.erase(0, 1);
    }
    QString out;
    for (char c : body) {
        switch (c) {
        case '9':
            out += QLatin1Char('0');
            break; // a digit that may stay blank
        case '0':
            out += QLatin1Char('9');
            break; // a digit that must be typed
        case '#':
            out += QLatin1Char('#');
            break;
        case '.':
        case ':':
        case '-':
        case '/':
        case ' ':
            out += QLatin1Char(c);
            break;
        // Any other character, letters included, is escaped so Qt reads it as a literal, not a
        // mask code.
        default:
            out += QLatin1Char('\\');
            out += QLatin1Char(c);
            break;
        }
    }
    // The blank character is '0' only when the mask has at least two ';' and ends in ";0". "99;0",
    // with a single ';', still gets a space.
    const std::size_t blankField = mask.rfind(';');
    const bool zeros = blankField != std::string::npos && mask.find(';') != blankField &&
                       mask.compare(blankField, std::string::npos, ";0") == 0;
    return out + (zeros ? QStringLiteral(";0") : QStringLiteral("; "));
}

// A masked entry hands over its displayed text, blank positions and literals included, so apply
// sees the whole field layout.
QString enteredText(const QLineEdit* entry) {
    return entry->inputMask().isEmpty() ? entry->text() : entry->displayText();
}

namespace {
// Accepts input only when cp1254::fromUtf8 reports an exact conversion. There is no Intermediate
// state, so an unconvertible character is refused as it is typed.
class Cp1254Validator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return cp1254::fromUtf8(input.toStdString()).exact ? Acceptable : Invalid;
    }
};
} // namespace

// The edit becomes the validator's parent and so owns it.
void setCp1254Validator(QLineEdit* edit) {
    edit->setValidator(new Cp1254Validator(edit));
}

// --- The grid ---

TTableGrid::TTableGrid(ProjectDocument& doc, UserDialogs& ui, GridRef grid,
                       std::map<int, QString> editorNames, QWidget* parent)
    : QTableWidget(parent), doc_(doc), ui_(ui), grid_(grid), editorNames_(std::move(editorNames)),
      codePage_(new Cp1254Validator(this)) {
    // Editors open only through openEditor (double click, Return, Enter or F2), never through the
    // view's own edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAlternatingRowColors(true);
    // The program's own white and pale blue rows; a dark palette keeps its own base colours.
    if (!isDarkPalette(palette())) {
        QPalette pal = palette();
        pal.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF4, 0xFF));
        pal.setColor(QPalette::Base, Qt::white);
        setPalette(pal);
    }
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(19);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);
    // View rows are 0-based and records 1-based, so openEditor, showRecord and recordSelected take
    // the row plus one.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { openEditor(r + 1, c); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int, int previous, int) {
        // Only a change of row announces a record. Moving across columns of one row, or losing the
        // current cell (r is -1), emits nothing.
        if (r != previous && r >= 0) {
            emit recordSelected(r + 1);
        }
    });
    // The editor belongs to one cell: scrolling the grid ends the entry as leaving it does.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (entryOpen()) {
                // Taking the focus to the grid sends the editor a FocusOut. eventFilter turns that
                // into a commit for a line edit and a drop for a list.
                setFocus();
            }
        });
    }
    refresh();
}

void TTableGrid::setFollowUpEditorName(int column, const QString& name) {
    followUpNames_[column] = name;
}

void TTableGrid::setGrid(const GridRef& grid) {
    // commitEntry stores a line edit against the old grid before grid_ changes. It ignores lists,
    // so dropEntry then hides any open list.
    commitEntry();
    dropEntry();
    grid_ = grid;
    refresh();
}

// Rebuilds the table from gridView on each call: sizes, titles, texts, colours and backgrounds,
// then column widths and height. Existing items are reused, so only new cells are allocated.
void TTableGrid::refresh() {
    const GridView view = gridView(doc_.project(), grid_, doc_.language());
    setColumnCount(view.columns());
    setRowCount(view.rows());
    QStringList titles;
    for (const std::string& t : view.columnTitles) {
        titles << QString::fromStdString(t);
    }
    setHorizontalHeaderLabels(titles);
    const bool dark = isDarkPalette(palette());
    const QColor nameBackground = dark ? palette().color(QPalette::Button) : QColor(0xE4, 0xE4, 0xE4);
    const QColor ink = dark ? palette().color(QPalette::Text) : QColor(Qt::black);
    // Black maps to the ink colour, which is the palette's text colour on a dark palette.
    const auto colourOf = [&](CellColour c) {
        switch (c) {
        case CellColour::Red:
            return QColor(Qt::red);
        case CellColour::Grey:
            return QColor(128, 128, 128);
        case CellColour::Blue:
            return QColor(Qt::blue);
        case CellColour::Black:
            break;
        }
        return ink;
    };
    for (int r = 0; r < view.rows(); ++r) {
        const auto ri = static_cast<std::size_t>(r);
        const auto& row = view.cells[ri];
        const auto& red = view.red[ri];
        for (int c = 0; c < view.columns(); ++c) {
            const auto ci = static_cast<std::size_t>(c);
            QTableWidgetItem* it = item(r, c);
            if (it == nullptr) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            it->setText(QString::fromStdString(row[ci]));
            // A per-cell colour wins where the colours table covers the cell. Otherwise the red
            // flags choose red, and any cell outside both gets the ink colour.
            if (ri < view.colours.size() && ci < view.colours[ri].size()) {
                it->setForeground(colourOf(view.colours[ri][ci]));
            } else {
                it->setForeground(ci < red.size() && red[ci] ? QColor(Qt::red) : ink);
            }
            // The grey look paints every cell. The normal look paints only the name column and
            // leaves other rows to the alternating base colours.
            if (greyLook_) {
                it->setBackground(greyBackground(r + 1, c));
            } else if (c == 0) {
                it->setBackground(nameBackground);
            }
        }
    }
    // fitColumns reads viewWidths_, so it must be set first.
    viewWidths_ = view.columnWidths;
    fitColumns();
    // Short tables take no more room than their rows; long ones scroll.
    const int fitted = horizontalHeader()->height() + view.rows() * verticalHeader()->defaultSectionSize() +
                       2 * frameWidth() + horizontalScrollBar()->sizeHint().height();
    // Example: a 20-pixel header, 5 rows of 19, frame 1 and a 16-pixel scroll bar give 20+95+2+16
    // = 133 for both limits. With 30 rows, the minimum stops at 420.
    setMaximumHeight(fitted);
    setMinimumHeight(std::min(fitted, 420));
}

// Grey backgrounds replace the alternating colours. zebraNames true lets column 0 take the row
// stripes instead of a fixed name colour.
void TTableGrid::setGreyLook(bool zebraNames) {
    greyLook_ = true;
    zebraNames_ = zebraNames;
    setAlternatingRowColors(false);
    if (!isDarkPalette(palette())) {
        horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: rgb(224,224,224); }"));
    }
    refresh();
}

// row is 1-based here. On a light palette, record 1 is 240, record 2 is 248, and names are 224
// unless zebraNames_ is set.
QColor TTableGrid::greyBackground(int row, int column) const {
    const bool names = column == 0 && !zebraNames_;
    if (isDarkPalette(palette())) {
        // A dark palette: the button colour for the names and its own zebra.
        return palette().color(names ? QPalette::Button
                                     : (row % 2 == 0 ? QPalette::Base : QPalette::AlternateBase));
    }
    const int grey = names ? 224 : (row % 2 == 0 ? 248 : 240);
    return {grey, grey, grey};
}

// Measures item texts in the grid font and the header in the header font, then lets
// fittedColumnWidth pick each width. Columns beyond viewWidths_ keep their width.
void TTableGrid::fitColumns() {
    const QFontMetrics fm(font());
    const QFontMetrics hm(horizontalHeader()->font());
    for (int c = 0; c < columnCount() && c < static_cast<int>(viewWidths_.size()); ++c) {
        const int w = viewWidths_[static_cast<std::size_t>(c)];
        int longest = 0;
        for (int r = 0; r < rowCount(); ++r) {
            if (const QTableWidgetItem* it = item(r, c)) {
                longest = std::max(longest, fm.horizontalAdvance(it->text()));
            }
        }
        const QTableWidgetItem* head = horizontalHeaderItem(c);
        setColumnWidth(c, fittedColumnWidth(w, head ? hm.horizontalAdvance(head->text()) : -1, longest));
    }
}

// A positive view width is a floor, a negative one is padding added to the longest text, and zero
// pads it by 14. -1 means no header; otherwise the header needs 12 pixels beyond its text.
// Example: view -6, header 40, longest 70 gives max(52, 76) = 76.
int fittedColumnWidth(int viewWidth, int headerTextWidth, int longestTextWidth) {
    const int headWidth = headerTextWidth >= 0 ? headerTextWidth + 12 : 0;
    if (viewWidth > 0) {
        // The classic widths, widened only where this font's texts would not fit.
        return std::max({viewWidth, headWidth, longestTextWidth + 8});
    }
    if (viewWidth < 0) {
        return std::max(headWidth, longestTextWidth - viewWidth);
    }
    return std::max(headWidth, longestTextWidth + 14);
}

int TTableGrid::fittedWidth() const {
    // Frame on both sides, a vertical scroll bar and 2 pixels, plus every column.
    // TTableForm::fitWidth takes the largest over its grids.
    int w = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 2;
    for (int c = 0; c < columnCount(); ++c) {
        w += columnWidth(c);
    }
    return w;
}

void TTableGrid::showRecord(int row) {
    // Rows outside 1..rowCount are ignored.
    if (row < 1 || row > rowCount()) {
        return;
    }
    // If the current column is the name column or none, column 1 is used, clamped to the last
    // column. recordSelected is emitted here even when the row is already current.
    const int column = currentColumn() >= 1 ? currentColumn() : 1;
    setCurrentCell(row - 1, std::min(column, columnCount() - 1));
    scrollToItem(item(row - 1, 0), QAbstractItemView::EnsureVisible);
    emit recordSelected(row);
}

// Names given at construction win. Otherwise lists get "ListBox", text columns whose header has
// '(' get "LadderCommentMaskEdit", and the rest get "ValueMaskEdit". The name keys editors_, so
// columns that share a name share one widget.
QString TTableGrid::editorName(int column, CellEditorKind kind) const {
    if (auto it = editorNames_.find(column); it != editorNames_.end()) {
        return it->second;
    }
    switch (kind) {
    case CellEditorKind::List:
        return QStringLiteral("ListBox");
    case CellEditorKind::Text: {
        const QTableWidgetItem* head = horizontalHeaderItem(column);
        const QString t = head ? head->text() : QString();
        return t.contains(QLatin1Char('(')) ? QStringLiteral("LadderCommentMaskEdit")
                                            : QStringLiteral("CommentMaskEdit");
    }
    default:
        return QStringLiteral("ValueMaskEdit");
    }
}

// Creates a hidden line edit for a name on first request and reuses it afterwards. The grid
// filters its events and sees every user edit.
QLineEdit* TTableGrid::lineEdit(const QString& name) {
    if (auto it = editors_.find(name); it != editors_.end()) {
        return static_cast<QLineEdit*>(it->second);
    }
    auto* e = new QLineEdit(viewport());
    e->setObjectName(name);
    e->hide();
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this, e] { storeWhileTyping(e); });
    editors_[name] = e;
    return e;
}

void TTableGrid::storeWhileTyping(QLineEdit* entry) {
    // Only the open entry of an editor marked storedWhileTyping stores each keystroke. The entry
    // stays open, and commitEntry stores the final text again when it ends.
    if (open_.widget != entry || !open_.editor.storedWhileTyping) {
        return;
    }
    apply(open_.row, open_.column, enteredText(entry).toStdString());
    refresh();
    emit committed();
}

QListWidget* TTableGrid::listBox(const QString& name) {
    if (auto it = editors_.find(name); it != editors_.end()) {
        return static_cast<QListWidget*>(it->second);
    }
    auto* l = new QListWidget(viewport());
    l->setObjectName(name);
    l->hide();
    l->installEventFilter(this);
    // A click commits only while this list is the open editor.
    connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* it) {
        if (open_.widget == l) {
            commitList(l->row(it));
        }
    });
    editors_[name] = l;
    return l;
}

void TTableGrid::place(QWidget* editor, int row, int column, int height) {
    // A list taller than the grid itself (a grid of one or two rows) opens over the window, as a
    // drop-down does.
    QWidget* host = height > viewport()->height() ? window() : viewport();
    if (editor->parentWidget() != host) {
        editor->setParent(host);
    }
    // The cell rectangle is in viewport coordinates and is mapped into the host, which may be the
    // window.
    QRect r = visualRect(model()->index(row - 1, column));
    r.moveTopLeft(viewport()->mapTo(host, r.topLeft()));
    int width = std::max(r.width(), 60);
    if (auto* l = qobject_cast<QListWidget*>(editor)) {
        // As wide as its longest entry, with room for a scroll bar when the entries do not all fit.
        const bool scrolls = l->count() > 12;
        width = std::max(width, l->sizeHintForColumn(0) + 2 * l->frameWidth() + 4 +
                                    (scrolls ? l->verticalScrollBar()->sizeHint().width() : 0));
    }
    int top = r.top();
    // A list that would run off its host opens upwards.
    if (height > r.height() && top + height > host->height()) {
        // Example: a 200-pixel list under a cell spanning 331 to 349 in a 400-pixel host would end
        // at 531, so it opens at 349-200 = 149.
        top = std::max(0, r.bottom() - height);
    }
    // The editor is at least 60 pixels wide and never shorter than the cell.
    editor->setGeometry(r.left(), top, width, std::max(height, r.height()));
}

void TTableGrid::openList(int row, int column, const QString& name, const std::vector<std::string>& items,
                          int current) {
    QListWidget* l = listBox(name);
    l->clear();
    for (const std::string& s : items) {
        l->addItem(QString::fromStdString(s));
    }
    // 16 is the row height used when the list is empty.
    const int rowHeight = l->count() > 0 ? l->sizeHintForRow(0) : 16;
    // Example: 20 entries of 16-pixel rows with a 1-pixel frame get 12*16+2+2 = 196 pixels and
    // scroll.
    place(l, row, column, std::min(l->count(), 12) * rowHeight + 2 * l->frameWidth() + 2);
    // The caller fills the rest of open_ beforehand. Setting the widget here lets eventFilter and
    // the click handler recognise this list.
    open_.widget = l;
    l->show();
    l->raise();
    l->setFocus();
    // After the focus: a list taking the focus makes its first entry current, but a stored code
    // outside the list must open with nothing selected.
    if (current >= 0 && current < l->count()) {
        l->setCurrentRow(current);
    } else {
        l->setCurrentIndex(QModelIndex());
        l->clearSelection();
    }
    if (l->currentItem() != nullptr) {
        l->scrollToItem(l->currentItem());
    }
}

void TTableGrid::openEditor(int row, int column) {
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount()) {
        return;
    }
    // Any open entry is stored and closed first, so at most one editor is ever open.
    commitEntry();
    dropEntry();
    setCurrentCell(row - 1, column);
    const CellEditor e = cellEditor(doc_.project(), grid_, row, column, doc_.language());
    const QString name = editorName(column, e.kind);
    switch (e.kind) {
    case CellEditorKind::None:
        return;
    case CellEditorKind::Toggle:
        // A toggle has no editor: the literal input "toggle" goes straight to apply.
        finish(apply(row, column, "toggle"));
        return;
    case CellEditorKind::List:
        // chosen starts empty, which tells commitList that this is the first choice of the cell.
        open_ = {nullptr, row, column, e.kind, e, {}};
        openList(row, column, name, e.items, e.currentIndex);
        return;
    case CellEditorKind::Masked:
    case CellEditorKind::Text: {
        QLineEdit* le = lineEdit(name);
        if (e.kind == CellEditorKind::Masked) {
            // One cached edit can serve both kinds, so each branch resets what the other sets. A
            // masked entry drops the validator and returns to QLineEdit's default length of 32767;
            // a text entry drops the mask.
            le->setValidator(nullptr);
            le->setMaxLength(32767);
            le->setInputMask(qtInputMask(e.mask));
            le->setText(QString::fromStdString(e.startText));
        } else {
            le->setInputMask(QString());
            le->setValidator(codePage_);
            // A maxLength of 0 or less leaves the default limit.
            le->setMaxLength(e.maxLength > 0 ? e.maxLength : 32767);
            le->setText(QString::fromStdString(e.startText));
        }
        place(le, row, column, rowHeight(row - 1));
        if (e.kind == CellEditorKind::Text) {
            // A narrow fitted column still offers room for the whole text.
            const int wanted = le->fontMetrics().averageCharWidth() * (e.maxLength + 2);
            QRect g = le->geometry();
            g.setWidth(std::max(g.width(), std::min(wanted, viewport()->width())));
            if (g.right() > viewport()->width()) {
                g.moveRight(viewport()->width() - 1);
            }
            le->setGeometry(g);
        }
        open_ = {le, row, column, e.kind, e, {}};
        le->show();
        le->raise();
        le->setFocus();
        // Text is selected whole so typing replaces it. A masked entry starts with the cursor at
        // its first position.
        if (e.kind == CellEditorKind::Text) {
            le->selectAll();
        } else {
            le->setCursorPosition(0);
        }
        return;
    }
    }
}

void TTableGrid::commitEntry() {
    // Lists are left to commitList and dropEntry.
    if (open_.widget == nullptr || open_.kind == CellEditorKind::List) {
        return;
    }
    const OpenEntry entry = open_;
    // open_ is cleared before the focus moves, so the FocusOut caused by setFocus finds no open
    // entry and does not commit a second time.
    open_ = {};
    auto* le = static_cast<QLineEdit*>(entry.widget);
    const std::string input = enteredText(le).toStdString();
    if (le->hasFocus()) {
        setFocus();
    }
    le->hide();
    finish(apply(entry.row, entry.column, input));
}

void TTableGrid::commitList(int position) {
    if (open_.widget == nullptr || open_.kind != CellEditorKind::List) {
        return;
    }
    const OpenEntry entry = open_;
    open_ = {};
    if (entry.widget->hasFocus()) {
        setFocus();
    }
    entry.widget->hide();
    // A negative position, as currentRow gives with nothing selected, closes the list without
    // storing.
    if (position < 0) {
        return;
    }
    const CellEditor& e = entry.editor;
    // A first choice at followUpAt opens a second list for the same cell and keeps the position
    // plus a space in chosen. The non-empty chosen stops a third list. Example: followUpAt 3, then
    // a pick of 5, stores "3 5".
    if (entry.chosen.empty() && e.followUpAt >= 0 && position == e.followUpAt) {
        // The entry needs a second choice before anything is stored.
        const auto name = followUpNames_.find(entry.column);
        open_ = {nullptr, entry.row, entry.column, CellEditorKind::List, {}, std::to_string(position) + " "};
        // The column's follow-up name is used when set; otherwise it is the ordinary list name,
        // and that widget is cleared and refilled.
        openList(entry.row, entry.column,
                 name != followUpNames_.end() ? name->second : editorName(entry.column, CellEditorKind::List),
                 e.followUpItems, e.followUpIndex);
        return;
    }
    finish(apply(entry.row, entry.column, entry.chosen + std::to_string(position)));
}

// Closes whatever is open without storing. open_ is cleared first, so eventFilter ignores the
// resulting FocusOut.
void TTableGrid::dropEntry() {
    if (open_.widget == nullptr) {
        return;
    }
    QWidget* w = open_.widget;
    open_ = {};
    if (w->hasFocus()) {
        setFocus();
    }
    w->hide();
}

EditResult TTableGrid::apply(int row, int column, const std::string& input) {
    // A table grid stores without the dialogs, and finish shows the returned outcome.
    if (const auto* table = std::get_if<TableGrid>(&grid_)) {
        return applyCellEdit(doc_, *table, row, column, input);
    }
    // A designer says its messages and asks its questions while it stores.
    return applyCellEdit(doc_, std::get<DesignerPage>(grid_), row, column, input, ui_);
}

void TTableGrid::finish(const EditResult& result) {
    // Every edit refreshes and emits committed, including a refused one.
    refresh();
    emit committed();
    if (!std::holds_alternative<TableGrid>(grid_)) {
        return;
    }
    // Only table grids show boxes here: a refusal as an error, an adjustment as information.
    if (result.outcome == EditOutcome::Refused) {
        ShowMessageBox(ui_, result.message, MessageKind::Error);
    } else if (result.outcome == EditOutcome::Adjusted) {
        ShowMessageBox(ui_, result.message, MessageKind::Information);
    }
}

bool TTableGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only the open editor's events are handled; everything else passes to the base class.
    if (open_.widget == nullptr || watched != open_.widget) {
        return QTableWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        // Another application taking the activation is no reason to store an entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Any focus loss other than a window switch or popup commits a line edit and drops a list,
        // so clicking elsewhere never picks a list entry.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (open_.kind == CellEditorKind::List) {
                dropEntry();
            } else {
                commitEntry();
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // Escape discards the entry and is consumed, so it goes no further.
            dropEntry();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (open_.kind == CellEditorKind::List) {
                // currentRow is -1 when nothing is selected, which closes the list unstored.
                commitList(static_cast<QListWidget*>(open_.widget)->currentRow());
            } else {
                commitEntry();
            }
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and F2 open the current cell's editor; other keys keep the view's own
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2) &&
        currentRow() >= 0) {
        openEditor(currentRow() + 1, currentColumn());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// --- The window ---

TTableForm::TTableForm(ProjectDocument& doc, UserDialogs& ui, const QString& objectName, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(objectName);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont f = TitleLabel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    TitleLabel->setFont(f);
    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    // The Done button never becomes the default, so Return is not taken as a click on it.
    DoneButton->setAutoDefault(false);
    DoneButton->setMinimumWidth(90);
    // Done goes through close(), and therefore closeEvent, which stores open entries.
    connect(DoneButton, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel);
    content_ = new QVBoxLayout;
    layout->addLayout(content_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(DoneButton);
    layout->addLayout(bottom);
}

// Unlike addLine, this puts the grid in no layout. Each grid's committed signal runs afterCommit.
TTableGrid* TTableForm::addGrid(TableGrid grid, const QString& name, std::map<int, QString> editorNames) {
    auto* g = new TTableGrid(doc_, ui_, grid, std::move(editorNames), this);
    g->setObjectName(name);
    connect(g, &TTableGrid::committed, this, [this] { afterCommit(); });
    grids_.push_back(g);
    return g;
}

QLabel* TTableForm::addLine(const QString& name, const BiText& text) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setWordWrap(true);
    content_->addWidget(l);
    // An empty English text keeps the label out of captions_, so UpdateLanguage never overwrites
    // text set on it directly.
    if (!text.en.empty()) {
        setCaption(l, text);
    }
    return l;
}

void TTableForm::setCaption(QWidget* control, const BiText& text) {
    captions_.emplace_back(control, text);
}

void TTableForm::setTitle(const BiText& title) {
    title_ = title;
}

// Example: a widest grid of 700 gives 740. A 500 grid still gets 600, and a 2000 grid is held to
// 1600.
void TTableForm::fitWidth() {
    int w = 0;
    for (const TTableGrid* g : grids_) {
        w = std::max(w, g->fittedWidth());
    }
    setMinimumWidth(std::clamp(w + 40, 600, 1600));
}

void TTableForm::takeRequest(int row) {
    if (!grids_.empty()) {
        // Requests go to the first grid only.
        grids_.front()->showRecord(row);
    }
}

void TTableForm::UpdateLanguage() {
    const Language lang = language();
    setWindowTitle(qtext(title_, lang));
    TitleLabel->setText(qtext(title_, lang));
    DoneButton->setText(qtext(Message(24), lang));
    // Captions are applied by widget class (labels, buttons, group boxes); a control of any other
    // class keeps its text.
    for (const auto& [control, text] : captions_) {
        const QString t = qtext(text, lang);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(t);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(t);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            group->setTitle(t);
        }
    }
    // Grids are refreshed because their titles and texts come from gridView in the document's
    // language. The width is then refitted to the new texts.
    for (TTableGrid* g : grids_) {
        g->refresh();
    }
    fitWidth();
}

void TTableForm::showEvent(QShowEvent* event) {
    // Texts and widths are set on every show, before the base show; the first grid takes the focus
    // after it.
    UpdateLanguage();
    TChildForm::showEvent(event);
    if (!grids_.empty()) {
        grids_.front()->setFocus();
    }
}

void TTableForm::closeEvent(QCloseEvent* event) {
    // closing_ is true only inside this handler, which lets reject tell a close in progress from
    // an Escape.
    closing_ = true;
    for (TTableGrid* g : grids_) {
        // Entries are stored and hidden first, so beforeClose sees them.
        g->commitEntry();
        g->dropEntry();
    }
    beforeClose();
    TChildForm::closeEvent(event);
    closing_ = false;
}

void TTableForm::reject() {
    // Escape goes the way of every other close: entries committed, last words said.
    if (closing_) {
        TChildForm::reject();
    } else {
        close();
    }
}

} // namespace ladder
