#pragma once
// Painting ladder cells as vector shapes. Every function takes any painter and any rectangle, so
// the grid, printing and image exports share them; shapes are laid out in the cell's nominal
// pixel size (100 x 60 contacts and coils, 30 x 60 links, 32 x 16 markers) and scaled to the
// rectangle.

#include "editing/ladder_pictures.h"
#include "model/bitext.h"
#include "model/project.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPalette;

namespace ladder {

namespace colors {
inline const QColor Editor{Qt::black};
inline const QColor NoPower{Qt::blue};
inline const QColor Power{Qt::red};
inline const QColor NoLeftPower{0xE0, 0xC0, 0x00}; // a contact that conducts without power from its left
inline const QColor Placeholder{0xA0, 0xA0, 0xA0};
inline const QColor Selection{Qt::yellow};
inline const QColor FixedCell{0xE8, 0xE8, 0xE8};
} // namespace colors

// The colours a grid on screen takes from its palette where the program fixes none: the ink of
// wires and text, the background, the fixed row and column with their lines, and the selection.
// The defaults are the program's own; printing and picture exports never change them.
struct GridInk {
    QColor base{Qt::white};
    QColor text = colors::Editor;
    QColor header = colors::FixedCell;
    QColor headerText = colors::Editor;
    QColor line = colors::Placeholder;
    QColor selection = colors::Selection;
};

// The program's own colours under a light palette; the palette's under a dark one.
GridInk gridInk(const QPalette& palette);

// The ink of the painting functions below on this thread while the guard lives.
class ScopedGridInk {
  public:
    explicit ScopedGridInk(const GridInk& ink);
    ~ScopedGridInk();
    ScopedGridInk(const ScopedGridInk&) = delete;
    ScopedGridInk& operator=(const ScopedGridInk&) = delete;

  private:
    GridInk ink_;
    const GridInk* previous_;
};

// One picture of a set, scaled to fill the rectangle.
void drawPicture(QPainter& painter, const QRectF& rect, CellPicture picture);

// The coil-type marker of a coil cell, placed at (65, 10) of the cell rectangle.
void DrawCoilImageOnACanvas(QPainter& painter, const QRectF& cellRect, std::int32_t coilMode,
                            std::int32_t coilKind);
// One marker, scaled to the rectangle (nominal 32 x 16).
void drawMarker(QPainter& painter, const QRectF& rect, CoilMarker marker);

// The caption of a header cell (row 0) of a grid column: the core's column caption.
QString headerCaption(int column, Language language);

struct CellFlags {
    bool selected = false;
    bool focused = false;
};

// The grid's font: Arial, 11 pixels high.
QFont ladderFont();

// LadderDrawGridDrawCell: paints one cell of the ladder grid (fixed cells included).
void paintLadderCell(QPainter& painter, const Project& p, int column, int row, const QRectF& rect,
                     CellFlags flags, const LadderSimulationView* sim);

} // namespace ladder
