/*
 * Draws simulation coverage marks as outlined cell rectangles over a ladder grid's viewport. It
 * lets the mouse through, tracks the viewport's size with an event filter, and setMarks replaces
 * the marks, hiding the overlay when the list is empty.
 */
#include "ui/coverage_overlay.h"

#include "ui/ladder_grid.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ladder {

CoverageOverlay::CoverageOverlay(LadderGrid& grid) : QWidget(grid.viewport()), grid_(grid) {
    setObjectName(QStringLiteral("CoverageOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(grid.viewport()->rect());
    grid.viewport()->installEventFilter(this);
    hide();
}

int CoverageOverlay::gridColumn(const sim::CoverageMark& mark) {
    // Columns up to kColumns map to 2c − 1: column 1 to 1, column 3 to 5; any larger column maps
    // to 11.
    return mark.column <= sim::kColumns ? 2 * mark.column - 1 : 11;
}

void CoverageOverlay::setMarks(std::vector<sim::CoverageMark> marks) {
    marks_ = std::move(marks);
    setVisible(!marks_.empty());
    raise();
    update();
}

bool CoverageOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_.viewport() && event->type() == QEvent::Resize) {
        setGeometry(grid_.viewport()->rect());
    }
    // Returns false so the resize still reaches the viewport.
    return false;
}

void CoverageOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Never over the fixed header row and line-number column.
    const QRect corner = grid_.cellRect(0, 0);
    painter.setClipRect(QRect(corner.right() + 1, corner.bottom() + 1, width(), height()));
    for (const sim::CoverageMark& m : marks_) {
        const QRect cell = grid_.cellRect(gridColumn(m), m.row);
        // Marks outside the repainted region are skipped.
        if (!cell.intersects(event->rect())) {
            continue;
        }
        const bool contact = m.kind == sim::CoverageMark::Kind::NeverConducted;
        painter.setPen(
            QPen(contact ? kNeverConducted : kNeverChanged, 3, contact ? Qt::SolidLine : Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A solid pen marks contacts that never conducted, a dashed one the other kind; the inset
        // keeps the 3-pixel pen inside the cell.
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

} // namespace ladder
