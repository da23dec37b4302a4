/*
 * LadderGrid is a scroll area that draws the ladder diagram as a table. Column 0 (line numbers)
 * and row 0 (header) stay fixed while the body scrolls. Geometry is computed in unzoomed pixels,
 * the unit the scroll bar values, columnLeft and rowTop count in, and is multiplied by scale()
 * only where device pixels are needed, in cellRect, cellAt and painting. The current cell is
 * stored in the LadderEditor. moveTo is the one path that clamps a target, reports it to the
 * editor, scrolls it into view and emits currentCellChanged. anchor_ holds the cell where a range
 * began and is reset on every non-extending move. Key, mouse and wheel handlers all end in moveTo,
 * setZoom or setWireDrawing.
 */
#include "ui/ladder_grid.h"

#include "editing/grid_hints.h"
#include "ui/ladder_render.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ladder {

LadderGrid::LadderGrid(LadderEditor& editor, QWidget* parent) : QAbstractScrollArea(parent), editor_(editor) {
    setObjectName(QStringLiteral("LadderDrawGrid"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(grid::RowHeight);
    horizontalScrollBar()->setSingleStep(grid::LinkWidth);
    // Starting anchor_ at the editor's current cell makes the first selection a single cell.
    anchor_ = editor_.current();
    updateScrollBars();
}

// Converts viewport size to unzoomed pixels. With scale() at 2.0, a viewport 1000 device pixels
// wide counts as 500.
int LadderGrid::viewWidth() const {
    return static_cast<int>(viewport()->width() / scale());
}
int LadderGrid::viewHeight() const {
    return static_cast<int>(viewport()->height() / scale());
}

void LadderGrid::setZoom(int percent) {
    // Out-of-range requests land on the nearest limit, and an unchanged value returns without
    // repainting or signalling.
    percent = zoom::clamped(percent);
    if (percent == zoom_) {
        return;
    }
    zoom_ = percent;
    // Scroll ranges are recomputed before scrollToCell because the view's size in unzoomed pixels
    // changes with the zoom.
    updateScrollBars();
    scrollToCell(editor_.current());
    viewport()->update();
    emit zoomChanged(zoom_);
}

void LadderGrid::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // A plain wheel turn discards any Ctrl-wheel remainder, so a leftover partial step cannot
        // add to a later zoom.
        wheelDelta_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One notch (120) is one step; a touchpad's small deltas add up to one. However large a
    // device's delta, the whole range is a few steps.
    const long long sum = static_cast<long long>(wheelDelta_) + event->angleDelta().y();
    // Example: a remainder of 40 plus a delta of 100 gives sum 140, one step, and 20 carried over.
    // A delta of -130 gives -1 step and -10 carried, because division truncates toward zero. A
    // delta of 5000 is capped at 8 steps.
    const long long steps = std::clamp(sum / 120, -8LL, 8LL);
    wheelDelta_ = static_cast<int>(sum % 120);
    for (long long i = 0; i < steps; ++i) {
        setZoom(zoom::larger(zoom_));
    }
    for (long long i = 0; i > steps; --i) {
        setZoom(zoom::smaller(zoom_));
    }
    event->accept();
}

int LadderGrid::commentColumnWidth() const {
    // The comment column takes all the width left over after the fixed columns, but never less
    // than CommentMinWidth. Below that, the content is wider than the view and can scroll
    // horizontally.
    return std::max(grid::CommentMinWidth, viewWidth() - grid::FixedColumnsWidth);
}

// Adds the widths of the columns before the given one; the cap at grid::Columns makes any column
// past the last return the full content width, and column 0 returns 0.
int LadderGrid::columnLeft(int column) const {
    int x = 0;
    for (int c = 0; c < column && c < grid::Columns; ++c) {
        x += grid::columnWidth(c, commentColumnWidth());
    }
    return x;
}

int LadderGrid::rowTop(int row) const {
    // Row 0 is the header at the top; row n starts at HeaderRowHeight + (n-1)*RowHeight, so row 1
    // starts right below the header.
    return row <= 0 ? 0 : grid::HeaderRowHeight + (row - 1) * grid::RowHeight;
}

int LadderGrid::contentWidth() const {
    return grid::FixedColumnsWidth + commentColumnWidth();
}
int LadderGrid::contentHeight() const {
    return grid::HeaderRowHeight + kLadderLines * grid::RowHeight;
}

QRect LadderGrid::cellRect(int column, int row) const {
    const int w = grid::columnWidth(column, commentColumnWidth());
    const int h = row == 0 ? grid::HeaderRowHeight : grid::RowHeight;
    // Column 0 and row 0 ignore the scroll offsets because they are painted at fixed places.
    const int x = column == 0 ? 0 : columnLeft(column) - horizontalScrollBar()->value();
    const int y = row == 0 ? 0 : rowTop(row) - verticalScrollBar()->value();
    // Zoomed edges are rounded one by one, so neighbouring cells meet without gaps.
    const qreal s = scale();
    const int left = qRound(x * s);
    const int top = qRound(y * s);
    // Example at scale 1.5, with x 33 and width 33: left is qRound(49.5) = 50 and right is
    // qRound(99) = 99, giving width 49. The next cell starts at 99, so no pixel gap opens between
    // them.
    return {left, top, qRound((x + w) * s) - left, qRound((y + h) * s) - top};
}

GridCell LadderGrid::cellAt(const QPoint& devicePos) const {
    GridCell cell{-1, -1};
    // floor rather than truncation sends small negative positions to -1 instead of 0, so a point
    // left of or above the grid is not taken for the fixed column or row.
    const QPoint pos(static_cast<int>(std::floor(devicePos.x() / scale())),
                     static_cast<int>(std::floor(devicePos.y() / scale())));
    if (pos.x() >= 0 && pos.x() < grid::LineNumberWidth) {
        cell.column = 0;
    } else {
        // Body columns are found in scrolled coordinates. A point past the last column leaves
        // column at -1.
        const int x = pos.x() + horizontalScrollBar()->value();
        int left = grid::LineNumberWidth;
        for (int c = 1; c < grid::Columns; ++c) {
            const int w = grid::columnWidth(c, commentColumnWidth());
            if (x >= left && x < left + w) {
                cell.column = c;
                break;
            }
            left += w;
        }
    }
    if (pos.y() >= 0 && pos.y() < grid::HeaderRowHeight) {
        cell.row = 0;
    } else if (pos.y() >= 0) {
        const int y = pos.y() + verticalScrollBar()->value() - grid::HeaderRowHeight;
        const int row = y / grid::RowHeight + 1;
        // A point below the last ladder line leaves row at -1; callers treat any negative
        // component as "no body cell".
        if (y >= 0 && row <= kLadderLines) {
            cell.row = row;
        }
    }
    return cell;
}

bool LadderGrid::isSelected(int column, int row) const {
    const GridRect r = selection();
    return column >= r.left() && column <= r.right() && row >= r.top() && row <= r.bottom();
}

void LadderGrid::updateScrollBars() {
    const QSize view(viewWidth(), viewHeight());
    // Page steps cover the scrolling area without the fixed header and line-number column, with at
    // least one row vertically. The max(0, ...) ranges mean content smaller than the view gives no
    // scrolling.
    verticalScrollBar()->setPageStep(std::max(grid::RowHeight, view.height() - grid::HeaderRowHeight));
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - view.height()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width() - grid::LineNumberWidth));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - view.width()));
}

void LadderGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LadderGrid::scrollContentsBy(int, int) {
    // The whole viewport is repainted, so paintCells draws the fixed row and column again at their
    // fixed places.
    viewport()->update();
}

void LadderGrid::scrollToCell(GridCell cell) {
    // In unzoomed pixels, as the scroll bars count.
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const QRect r(columnLeft(cell.column) - h->value(), rowTop(cell.row) - v->value(),
                  grid::columnWidth(cell.column, commentColumnWidth()), grid::RowHeight);
    // The visible scrolling area excludes the fixed column and row, so a cell hidden behind them
    // counts as out of view.
    const QRect view =
        QRect(0, 0, viewWidth(), viewHeight()).adjusted(grid::LineNumberWidth, grid::HeaderRowHeight, 0, 0);
    // Each direction scrolls by the smallest amount that brings the cell's edge into view.
    if (r.top() < view.top()) {
        v->setValue(v->value() - (view.top() - r.top()));
    } else if (r.bottom() > view.bottom()) {
        v->setValue(v->value() + (r.bottom() - view.bottom()));
    }
    if (r.left() < view.left()) {
        h->setValue(h->value() - (view.left() - r.left()));
    } else if (r.right() > view.right() && r.width() < view.width()) {
        h->setValue(h->value() + (r.right() - view.right()));
    }
}

void LadderGrid::paintCells(QPainter& painter, const QRect& area) {
    const GridInk colours = gridInk(palette());
    const ScopedGridInk ink(colours);
    painter.fillRect(area, colours.base);
    const Project& p = editor_.project();
    const int yOffset = verticalScrollBar()->value();
    const int xOffset = horizontalScrollBar()->value();
    const int view_h = viewport()->height();
    const int view_w = viewport()->width();
    // The row range is generous: it can include rows partly or fully hidden under the header.
    // paint skips any cell whose rect misses the area.
    const int firstRow = std::max(1, (yOffset) / grid::RowHeight + 1);
    const int lastRow = std::min(kLadderLines, (yOffset + viewHeight()) / grid::RowHeight + 1);
    // The fixed row and column in device pixels.
    const int fixedLeft = cellRect(0, 0).width();
    const int fixedTop = cellRect(0, 0).height();
    const GridCell current = editor_.current();
    const bool focused = hasFocus();

    const auto paint = [&](int c, int r) {
        const QRect rect = cellRect(c, r);
        if (!rect.intersects(area)) {
            return;
        }
        CellFlags flags;
        // Only body cells get selection and focus flags; header and line-number cells are always
        // drawn plain.
        if (r > 0 && c > 0) {
            flags.selected = isSelected(c, r);
            flags.focused = focused && current == GridCell{c, r};
        }
        LadderDrawGridDrawCell(painter, p, c, r, rect, flags);
    };
    // Scrolling cells first, then the fixed row and column over them.
    painter.save();
    painter.setClipRect(QRect(fixedLeft, fixedTop, view_w, view_h));
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 1; c < grid::Columns; ++c) {
            const int left = columnLeft(c) - xOffset;
            // Skips columns that lie wholly right of the view or wholly hidden under the
            // line-number column, measured in unzoomed pixels.
            if (left > viewWidth() ||
                left + grid::columnWidth(c, commentColumnWidth()) < grid::LineNumberWidth) {
                continue;
            }
            paint(c, r);
        }
    }
    painter.restore();
    painter.save();
    painter.setClipRect(QRect(0, fixedTop, fixedLeft, view_h));
    for (int r = firstRow; r <= lastRow; ++r) {
        paint(0, r);
    }
    painter.restore();
    painter.save();
    painter.setClipRect(QRect(fixedLeft, 0, view_w, fixedTop));
    for (int c = 1; c < grid::Columns; ++c) {
        paint(c, 0);
    }
    painter.restore();
    paint(0, 0);
}

void LadderGrid::LadderDrawGridDrawCell(QPainter& painter, const Project& p, int column, int row,
                                        const QRect& rect, CellFlags flags) {
    paintLadderCell(painter, p, column, row, rect, flags, sim_);
}

void LadderGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    paintCells(painter, viewport()->rect());
}

void LadderGrid::setCurrentCell(GridCell cell) {
    // A non-extending move collapses the selection to the single new cell.
    moveTo(cell, false);
}

void LadderGrid::selectRect(GridRect r) {
    setWireDrawing(false);
    // moveTo resets anchor_ to r.b, so anchor_ must be set after it. Both corners are clamped to
    // the body range, just as moveTo clamps.
    moveTo(r.b, false);
    anchor_ = {std::clamp(r.a.column, 1, grid::Columns - 1), std::clamp(r.a.row, 1, kLadderLines)};
    viewport()->update();
}

void LadderGrid::moveTo(GridCell cell, bool extend) {
    // Targets are clamped to body cells, columns 1 to Columns-1 and rows 1 to kLadderLines, so
    // arrow keys at an edge stay put.
    cell.column = std::clamp(cell.column, 1, grid::Columns - 1);
    cell.row = std::clamp(cell.row, 1, kLadderLines);
    const bool moved = cell != editor_.current();
    // The editor and listeners hear only of real changes. Scrolling and repainting happen every
    // time, because the selection can change through anchor_ alone.
    if (moved) {
        LadderDrawGridSelection(cell);
    }
    if (!extend) {
        anchor_ = cell;
    }
    scrollToCell(cell);
    viewport()->update();
    if (moved) {
        emit currentCellChanged(cell);
    }
}

void LadderGrid::LadderDrawGridSelection(GridCell cell) {
    editor_.cellSelected(cell);
}

void LadderGrid::setWireDrawing(bool on) {
    // Wire drawing is never switched on while the simulation runs.
    editor_.setWireDrawing(on && !simulationRunning());
}

void LadderGrid::keyPressEvent(QKeyEvent* event) {
    LadderDrawGridKeyDown(event);
}

void LadderGrid::LadderDrawGridKeyDown(QKeyEvent* event) {
    const GridCell c = editor_.current();
    // Shift pressed alone starts wire drawing; keyReleaseEvent ends it when Shift is released.
    if (event->key() == Qt::Key_Shift) {
        setWireDrawing(true);
        return;
    }
    // While wire drawing, Shift moves the cell instead of selecting a range.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && !editor_.WireDrawing();
    // One page is the number of whole rows below the header, at least 1 when the view is shorter
    // than a row.
    const int page = std::max(1, (viewHeight() - grid::HeaderRowHeight) / grid::RowHeight);
    switch (event->key()) {
    case Qt::Key_Left:
        moveTo({c.column - 1, c.row}, extend);
        break;
    case Qt::Key_Right:
        moveTo({c.column + 1, c.row}, extend);
        break;
    case Qt::Key_Up:
        moveTo({c.column, c.row - 1}, extend);
        break;
    case Qt::Key_Down:
        moveTo({c.column, c.row + 1}, extend);
        break;
    case Qt::Key_PageUp:
        moveTo({c.column, c.row - page}, extend);
        break;
    case Qt::Key_PageDown:
        moveTo({c.column, c.row + page}, extend);
        break;
    case Qt::Key_Home:
        moveTo(event->modifiers() & Qt::ControlModifier ? GridCell{1, 1} : GridCell{1, c.row}, extend);
        break;
    case Qt::Key_End:
        moveTo(event->modifiers() & Qt::ControlModifier ? GridCell{grid::Columns - 1, kLadderLines}
                                                        : GridCell{grid::Columns - 1, c.row},
               extend);
        break;
    case Qt::Key_Delete:
        // Deleting is refused while the simulation runs.
        if (!simulationRunning()) {
            emit deleteSelection(selection());
        }
        break;
    case Qt::Key_F3:
        emit findNextContactRequested();
        break;
    case Qt::Key_F4:
        emit findNextCoilRequested();
        break;
    case Qt::Key_Menu:
        openCurrentCellPopup();
        break;
    case Qt::Key_F10:
        if (event->modifiers() & Qt::ShiftModifier) {
            openCurrentCellPopup();
            break;
        }
        // F10 without Shift goes to the base class unhandled, as does any other key.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Only keys handled here are accepted.
    event->accept();
}

void LadderGrid::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift) {
        setWireDrawing(false); // LadderDrawGridKeyUp
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void LadderGrid::focusInEvent(QFocusEvent* event) {
    setWireDrawing(false); // LadderDrawGridEnter
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LadderGrid::focusOutEvent(QFocusEvent* event) {
    // Losing or gaining focus ends wire drawing, so a Shift released while another widget had
    // focus cannot leave it switched on.
    setWireDrawing(false); // LadderDrawGridExit
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LadderGrid::mousePressEvent(QMouseEvent* event) {
    const GridCell cell = cellAt(event->position().toPoint());
    // Presses on the header, the line numbers or outside the grid do nothing.
    if (cell.column < 1 || cell.row < 1) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (event->modifiers() & Qt::ShiftModifier) {
            // Shift+click turns wire drawing on before the move, so the clicked cell is reached in
            // wire mode. A range drag (dragging_) starts only when wire drawing is off.
            setWireDrawing(true);
        }
        moveTo(cell, false);
        dragging_ = !editor_.WireDrawing();
    }
}

void LadderGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const GridCell cell = cellAt(event->position().toPoint());
    if (cell.column < 1 || cell.row < 1 || cell == editor_.current()) {
        return;
    }
    if (editor_.WireDrawing()) {
        // Dragging with Shift draws along the path: the cursor passes every cell on the way, one
        // step at a time, as the arrow keys would move it.
        while (editor_.current() != cell) {
            GridCell next = editor_.current();
            const int dc = cell.column - next.column;
            const int dr = cell.row - next.row;
            // Ties go to the column. Example: from (2,3) to (5,4) the steps are (3,3), (4,3),
            // (5,3) and then (5,4). Each step shortens the distance by one, so the loop ends.
            if (std::abs(dc) >= std::abs(dr)) {
                next.column += dc > 0 ? 1 : -1;
            } else {
                next.row += dr > 0 ? 1 : -1;
            }
            moveTo(next, false);
        }
    } else if (dragging_) {
        // Extending keeps anchor_, so the selection runs from the press cell to the cell under the
        // mouse.
        moveTo(cell, true);
    }
}

void LadderGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const GridCell cell = cellAt(event->position().toPoint());
    if (cell.column >= 1 && cell.row >= 1 && event->button() == Qt::LeftButton) {
        emit cellDoubleClicked(cell);
    }
}

void LadderGrid::openCurrentCellPopup() {
    // The Shift of Shift+F10 draws no wire.
    setWireDrawing(false);
    // The pop-up of the current cell opens below it.
    const GridCell cell = editor_.current();
    const QRect r = cellRect(cell.column, cell.row);
    // The global point is the bottom-left corner of the current cell's device rect, so the pop-up
    // opens just below that cell.
    emit contextMenuAt(cell, viewport()->mapToGlobal(QPoint(r.left(), r.bottom())));
}

void LadderGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openCurrentCellPopup();
        return;
    }
    const GridCell cell = cellAt(event->pos());
    if (cell.column >= 1 && cell.row >= 1) {
        moveTo(cell, false);
    }
    // The signal is sent even for clicks on the header, the line numbers or outside the grid, with
    // the cell's negative or zero components left as cellAt gave them.
    emit contextMenuAt(cell, event->globalPos());
}

} // namespace ladder
