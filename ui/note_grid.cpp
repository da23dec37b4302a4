/*
 * A read-only table filled from a GridView: column 0 is tinted as the names column, the other rows
 * alternate two shades, and flagged cells get red text. It can also place a QLineEdit given by the
 * caller over a cell. setCell and openEntry count rows from 1 and use widget row row-1.
 * commitEntry hides the entry and passes the row, the column and the entered text to onLeave.
 * Enter and a real loss of focus commit the entry, while Escape drops the typed text.
 */
#include "ui/note_grid.h"

#include "ui/grid_palette.h"
#include "ui/table_form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace ladder {

TNoteGrid::TNoteGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    if (!isDarkPalette(palette())) {
        // Only light palettes get a fixed light grey header.
        horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: rgb(224,224,224); }"));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Every cell gets an item up front, so setCell finds one for any in-range cell.
            setItem(r, c, new QTableWidgetItem);
        }
    }
}

void TNoteGrid::setCell(int row, int column, const QString& text, bool red) {
    // Row 1 is widget row 0. A cell outside the table has no item and is ignored.
    QTableWidgetItem* it = item(row - 1, column);
    if (it == nullptr) {
        return;
    }
    it->setText(text);
    if (isDarkPalette(palette())) {
        // A dark palette: its own text, button colour for the names and its zebra.
        const QPalette& pal = palette();
        it->setForeground(red ? QColor(Qt::red) : pal.color(QPalette::Text));
        // In a dark palette, column 0 uses Button, even row numbers use Base and odd ones
        // AlternateBase.
        it->setBackground(pal.color(column == 0 ? QPalette::Button
                                                : (row % 2 == 0 ? QPalette::Base : QPalette::AlternateBase)));
        return;
    }
    it->setForeground(red ? QColor(Qt::red) : QColor(Qt::black));
    // In a light palette, column 0 is grey 224, even rows 248 and odd rows 240; for example, row
    // 3, column 2 gets 240.
    const int grey = column == 0 ? 224 : (row % 2 == 0 ? 248 : 240);
    it->setBackground(QColor(grey, grey, grey));
}

void TNoteGrid::showView(const GridView& view) {
    QStringList titles;
    for (const std::string& t : view.columnTitles) {
        titles << QString::fromStdString(t);
    }
    setHorizontalHeaderLabels(titles);
    for (int r = 0; r < view.rows(); ++r) {
        const auto& cells = view.cells[static_cast<std::size_t>(r)];
        const auto& red = view.red[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // View row r is passed as row r+1, that is widget row r. A cell beyond the row's red
            // flags counts as not red.
            setCell(r + 1, static_cast<int>(c), QString::fromStdString(cells[c]), c < red.size() && red[c]);
        }
    }
}

void TNoteGrid::openEntry(QLineEdit* entry, int row, int column, const QString& text) {
    // Any entry already open is committed before the new one is placed.
    commitEntry();
    // Reparenting to the viewport puts the entry in the coordinates that visualRect returns.
    entry->setParent(viewport());
    entry->setText(text);
    entry->setGeometry(visualRect(model()->index(row - 1, column)));
    entry->installEventFilter(this);
    entry->show();
    entry->setFocus();
    open_ = entry;
    row_ = row;
    column_ = column;
}

void TNoteGrid::commitEntry() {
    if (open_ == nullptr) {
        return;
    }
    QLineEdit* e = open_;
    // open_ is cleared before hiding, so the FocusOut that hiding causes does not commit a second
    // time.
    open_ = nullptr;
    e->hide();
    if (onLeave) {
        onLeave(row_, column_, enteredText(e));
    }
    viewport()->update();
}

bool TNoteGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == open_) {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Losing focus because another window became active or a popup opened keeps the entry
            // open.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                commitEntry();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitEntry();
                // After Enter, focus returns to the grid once onLeave has run.
                setFocus();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Escape leaves the entry without storing what was typed into it.
                QLineEdit* e = open_;
                open_ = nullptr;
                e->hide();
                setFocus();
                return true;
            }
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace ladder
