/*
 * A read-only table that shows a GridView, with a title row above the data rows and column 0
 * tinted as fixed, plus one in-place editor at a time over a cell. The editor is either a popup
 * list parented to the window or a line entry parented to the viewport. openList and openEntry
 * first close whatever is open, create their editor once and reuse it, and then let place() size
 * it over the cell and record it in open_. Choosing a list item runs chosen_ after the list
 * closes. Leaving the entry by Enter, focus loss or Escape runs left_ once with the entered text.
 * The event filter on both editors turns focus loss and Escape into these closes.
 */
#include "ui/lcd_grid.h"

#include "model/codepage.h"
#include "ui/table_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QValidator>

namespace ladder {

// Accepts input only when cp1254::fromUtf8 reports an exact conversion of the whole text. There is
// no Intermediate state, so a keystroke that adds one character the code page lacks is rejected.
class Cp1254Validator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return cp1254::fromUtf8(input.toStdString()).exact ? Acceptable : Invalid;
    }
};

// The validator is a child of the edit, so Qt deletes it together with the edit.
void setCp1254Validator(QLineEdit* edit) {
    edit->setValidator(new Cp1254Validator(edit));
}

TLcdGrid::TLcdGrid(const QString& objectName, QWidget* parent) : QTableWidget(parent) {
    setObjectName(objectName);
    // Qt's own edit triggers are off; cells change only through openList and openEntry.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

// Widget row 0 holds the column titles and view row r goes to widget row r+1; for example, a view
// of 3 rows by 4 columns makes a 4 by 4 table. Existing items are reused and their text is set
// only when it differs, so the current cell is kept.
void TLcdGrid::showView(const GridView& view) {
    const int rows = view.rows() + 1;
    const int cols = view.columns();
    setRowCount(rows);
    setColumnCount(cols);
    auto put = [this](int r, int c, const std::string& s, bool fixed) {
        QTableWidgetItem* it = item(r, c);
        if (it == nullptr) {
            it = new QTableWidgetItem;
            setItem(r, c, it);
        }
        const QString t = QString::fromStdString(s);
        if (it->text() != t) {
            it->setText(t);
        }
        // Only the title row and column 0 get the button colour; no other background is set here.
        if (fixed) {
            it->setBackground(palette().button());
        }
    };
    for (int c = 0; c < cols; ++c) {
        put(0, c, view.columnTitles[static_cast<std::size_t>(c)], true);
    }
    for (int r = 0; r < view.rows(); ++r) {
        const auto& row = view.cells[static_cast<std::size_t>(r)];
        for (int c = 0; c < cols; ++c) {
            // A row shorter than the column count is padded with empty cells.
            put(r + 1, c, c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : std::string(),
                c == 0);
        }
    }
    resizeColumnsToContents();
    // Each column is fitted to its contents and then given 12 extra pixels.
    for (int c = 0; c < cols; ++c) {
        setColumnWidth(c, columnWidth(c) + 12);
    }
}

void TLcdGrid::place(QWidget* editor, int row, int column, int height, int minWidth) {
    const QRect cell = visualRect(model()->index(row, column));
    // An editor inside the viewport sits exactly on the cell, at least minWidth wide. Any other
    // editor is mapped into its parent's coordinates.
    if (editor->parentWidget() == viewport()) {
        editor->setGeometry(cell.x(), cell.y(), std::max(cell.width(), minWidth), height);
    } else {
        // A list may be taller than a short grid: it lies over the window, above the cell when
        // there is no room below.
        QWidget* host = editor->parentWidget();
        QPoint at = viewport()->mapTo(host, cell.topLeft());
        // Example: host 600 high, cell top at 500 and 30 high, list 206 high. Since 500+206 > 600
        // and 500+30-206 = 324 >= 0, the list moves up to y 324 and its bottom meets the cell's
        // bottom.
        if (at.y() + height > host->height() && at.y() + cell.height() - height >= 0) {
            at.setY(at.y() + cell.height() - height);
        }
        editor->setGeometry(at.x(), at.y(), std::max(cell.width(), minWidth), height);
    }
    editor->show();
    editor->raise();
    // Focus moves into the editor, so the event filter later sees its FocusOut.
    editor->setFocus();
    open_ = editor;
}

void TLcdGrid::openList(int row, int column, const QString& name, const QStringList& items, int current,
                        std::function<void(int)> chosen) {
    // Closing first stores any open entry through its left callback.
    closeEditor();
    if (list_ == nullptr) {
        // The list is parented to the top-level window so that it can reach beyond the grid.
        list_ = new QListWidget(window());
        list_->installEventFilter(this);
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            const int index = list_->row(it);
            // chosen_ is copied first, so a callback that opens another list and replaces chosen_
            // does not destroy the function that is running.
            auto f = chosen_;
            closeEditor();
            if (f) {
                f(index);
            }
        });
    }
    list_->setObjectName(name);
    list_->clear();
    list_->addItems(items);
    list_->setCurrentRow(current); // -1: a stored value the list cannot name selects nothing
    chosen_ = std::move(chosen);
    // At most 10 lines are shown. With 14 items, lines is 10 and a scroll bar's width is added.
    // Each line is the font height plus 4 pixels, and 6 more pixels cover the frame.
    const int lines = std::min(static_cast<int>(items.size()), 10);
    // As wide as its longest item ("AnCmp; Hysteresis"), with room for a scroll bar when the
    // items do not all fit.
    const int scrollBar = items.size() > lines ? list_->verticalScrollBar()->sizeHint().width() : 0;
    const int width = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + scrollBar + 4;
    // The list is never narrower than 120 pixels or than the cell.
    place(list_, row, column, lines * (fontMetrics().height() + 4) + 6, std::max(width, 120));
}

void TLcdGrid::openEntry(int row, int column, const QString& name, const QString& text, int maxLength,
                         const QString& inputMask, std::function<void(const QString&)> edited,
                         std::function<void(const QString&)> left) {
    closeEditor();
    if (entry_ == nullptr) {
        // Parented to the viewport so place() can put it directly on the cell.
        entry_ = new QLineEdit(viewport());
        entry_->installEventFilter(this);
        connect(entry_, &QLineEdit::returnPressed, this, [this] { leaveEntry(); });
    }
    // Dropping every connection from the entry to this grid removes the previous textEdited
    // callback. returnPressed has to be connected again because it was dropped too.
    entry_->disconnect(this);
    connect(entry_, &QLineEdit::returnPressed, this, [this] { leaveEntry(); });
    if (edited) {
        connect(entry_, &QLineEdit::textEdited, this, [edited](const QString& t) { edited(t); });
    }
    entry_->setObjectName(name);
    // With an input mask, the mask governs the characters. Without one, the text must convert
    // exactly to code page 1254 and is capped at maxLength.
    entry_->setInputMask(inputMask);
    if (inputMask.isEmpty()) {
        setCp1254Validator(entry_);
        entry_->setMaxLength(maxLength);
    } else {
        entry_->setValidator(nullptr);
    }
    entry_->setText(text);
    entry_->selectAll();
    left_ = std::move(left);
    // The entry is as high as its row and at least 120 pixels wide.
    place(entry_, row, column, rowHeight(row));
}

void TLcdGrid::leaveEntry() {
    // Does nothing unless the entry is the open editor. leaving_ blocks re-entry while the
    // callback runs.
    if (open_ != entry_ || entry_ == nullptr || leaving_) {
        return;
    }
    leaving_ = true;
    // left_ is moved out and cleared before the call, so it runs once even if the callback opens a
    // new entry that sets left_ again.
    auto f = std::move(left_);
    left_ = nullptr;
    const QString t = enteredText(entry_);
    // open_ is cleared before hiding, so the FocusOut that hiding causes fails the open_ == entry_
    // test in eventFilter.
    open_ = nullptr;
    entry_->hide();
    if (f) {
        f(t);
    }
    leaving_ = false;
    setFocus();
}

void TLcdGrid::closeEditor() {
    // An open entry closes through leaveEntry so that its text is stored. An open list is only
    // hidden, without calling chosen_.
    if (open_ == entry_ && entry_ != nullptr) {
        leaveEntry();
        return;
    }
    if (open_ != nullptr) {
        QWidget* w = open_;
        open_ = nullptr;
        w->hide();
    }
}

bool TLcdGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only Escape on the open editor is consumed, by returning true. Focus events and other keys
    // still go on to the base filter.
    if (watched == entry_ && event->type() == QEvent::FocusOut && open_ == entry_) {
        leaveEntry();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               watched == open_) {
        // A line entry has stored at every keystroke already: Escape only closes.
        if (open_ == entry_) {
            leaveEntry();
        } else {
            closeEditor();
        }
        return true;
    } else if (watched == list_ && event->type() == QEvent::FocusOut && open_ == list_) {
        closeEditor();
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace ladder
