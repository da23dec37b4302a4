/*
 * Paints a 2 by 16 grid of character cells from an LcdView in a bold fixed-pitch font, with the
 * colour chosen by the view's backlight flag. Each cell whose character the device shows as
 * something else is filled orange. The cell size comes from the font's advance for 'W' and its
 * line height, and sizeHint adds gaps and margins around the 32 cells. A tooltip over a marked
 * cell says what the device shows there. setView repaints only when the view changed.
 */
#include "ui/lcd_preview.h"

#include "device/lcd_shown.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace ladder {

namespace {
constexpr int kColumns = 16;
constexpr int kRows = 2;
// Pixels between neighbouring cells and around the whole grid.
constexpr int kGap = 2;
constexpr int kMargin = 6;
} // namespace

TLcdPreview::TLcdPreview(QWidget* parent) : QWidget(parent) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(13);
    f.setBold(true);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor TLcdPreview::litColor() {
    return QColor(0x9c, 0xd2, 0x3c);
}
QColor TLcdPreview::unlitColor() {
    return QColor(0x6e, 0x78, 0x64);
}

void TLcdPreview::setView(const LcdView& view) {
    if (view == view_) {
        return;
    }
    view_ = view;
    update();
}

QString TLcdPreview::text() const {
    // Cell i is drawn with character i of this text.
    return QString::fromStdString(view_.rowText(1)) + QString::fromStdString(view_.rowText(2));
}

QSize TLcdPreview::cellSize() const {
    const QFontMetrics m(font());
    // Each cell is the width of 'W' plus 4 pixels by the line height plus 6 pixels.
    return {m.horizontalAdvance(QLatin1Char('W')) + 4, m.height() + 6};
}

QSize TLcdPreview::sizeHint() const {
    const QSize c = cellSize();
    // Example: 20 by 30 pixel cells give a width of 12 + 16*22 - 2 = 362 and a height of 12 + 2*32
    // - 2 = 74; the gap after the last cell is taken off.
    return {2 * kMargin + kColumns * (c.width() + kGap) - kGap,
            2 * kMargin + kRows * (c.height() + kGap) - kGap};
}

QString TLcdPreview::deviceShows(int cell) const {
    // Cells outside 0..31 count as shown as they are.
    if (cell < 0 || cell >= kLcdCells) {
        return {};
    }
    return QString::fromStdString(
        deviceShownInstead(static_cast<std::uint8_t>(view_.cells[static_cast<std::size_t>(cell)])));
}

QRect TLcdPreview::cellRect(int cell) const {
    const QSize c = cellSize();
    // For example, cell 17 lies in row 1, column 1.
    const int row = cell / kColumns;
    const int col = cell % kColumns;
    return {kMargin + col * (c.width() + kGap), kMargin + row * (c.height() + kGap), c.width(), c.height()};
}

bool TLcdPreview::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        for (int i = 0; i < kLcdCells; ++i) {
            const QString shows = deviceShows(i);
            // The first marked cell under the pointer gets the tooltip; unmarked cells get none.
            if (!shows.isEmpty() && cellRect(i).contains(at)) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                   shows == QStringLiteral(" ")
                                       ? tr("The device shows a blank here")
                                       : tr("The device shows \"%1\" here").arg(shows),
                                   this);
                return true;
            }
        }
        // When no marked cell is under the pointer, any tooltip is hidden. The event still returns
        // true, so QWidget::event shows no tooltip of its own.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void TLcdPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor background = view_.backlight ? litColor() : unlitColor();
    // The frame behind the cells is the background darkened to 80 percent brightness.
    p.fillRect(rect(), background.darker(125));
    const QSize c = cellSize();
    const QString all = text();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const QRect cell(kMargin + col * (c.width() + kGap), kMargin + row * (c.height() + kGap),
                             c.width(), c.height());
            const int i = row * kColumns + col;
            // A character the device shows differently is marked before it is downloaded.
            p.fillRect(cell, deviceShows(i).isEmpty() ? background : QColor(0xf0, 0x90, 0x30));
            // Cells past the end of the text stay empty.
            if (i < all.size()) {
                p.setPen(QColor(0x10, 0x18, 0x10));
                p.drawText(cell, Qt::AlignCenter, all.mid(i, 1));
            }
        }
    }
}

} // namespace ladder
