#pragma once
// The owner-drawn ladder grid: 13 x 257 cells with a fixed header row and line-number column,
// only the visible cells painted. It owns no project logic: moves go to the LadderEditor, which
// runs the wire-drawing rules; everything else is reported by signals.

#include "editing/ladder_edit.h"
#include "editing/ladder_pictures.h"
#include "ui/ladder_render.h"

#include <QAbstractScrollArea>

namespace ladder {

class LadderGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit LadderGrid(LadderEditor& editor, QWidget* parent = nullptr);

    GridCell currentCell() const { return editor_.current(); }
    // Moves the current cell as a click would (the wire rules run while Shift is held).
    void setCurrentCell(GridCell cell);
    GridRect selection() const { return {anchor_, editor_.current()}; }
    // Selects a rectangle: r.b becomes the current cell, r.a the other corner (no wire is drawn).
    void selectRect(GridRect r);
    bool isSelected(int column, int row) const;

    // Simulation mode: no editing, no wire drawing, no yellow selection.
    void setSimulationView(const LadderSimulationView* sim) { sim_ = sim; }
    bool simulationRunning() const { return sim_ != nullptr && sim_->running; }

    // Zoom of the grid in per cent (50..200): cells, pictures and texts are drawn that much larger;
    // the grid's own geometry (columnLeft, rowTop, the scroll bars) stays in unzoomed pixels.
    int zoom() const { return zoom_; }
    void setZoom(int percent);

    int commentColumnWidth() const;
    int columnLeft(int column) const;          // in content coordinates
    int rowTop(int row) const;                 // in content coordinates
    QRect cellRect(int column, int row) const; // in viewport coordinates, fixed headers taken into account
    GridCell cellAt(const QPoint& viewportPos) const; // column or row -1 outside the cells
    void scrollToCell(GridCell cell);

    // Paints every visible cell onto a painter (the grid's paint event, benchmarks, screenshots).
    void paintCells(QPainter& painter, const QRect& area);

  signals:
    void contextMenuAt(ladder::GridCell cell, QPoint globalPos);
    void cellDoubleClicked(ladder::GridCell cell);
    void deleteSelection(ladder::GridRect rect);
    void findNextContactRequested();
    void findNextCoilRequested();
    void zoomChanged(int percent);
    void currentCellChanged(ladder::GridCell cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Shift+F10 and the menu key: the pop-up of the current cell.
    void openCurrentCellPopup();
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Ctrl+wheel zooms.
    void wheelEvent(QWheelEvent* event) override;

  private:
    // LadderDrawGridKeyDown / LadderDrawGridKeyUp / LadderDrawGridEnter / LadderDrawGridExit
    void LadderDrawGridKeyDown(QKeyEvent* event);
    // The current cell moved: the editor runs the wire-drawing rules.
    void LadderDrawGridSelection(GridCell cell);
    void LadderDrawGridDrawCell(QPainter& painter, const Project& p, int column, int row, const QRect& rect,
                                CellFlags flags);
    void setWireDrawing(bool on);
    void moveTo(GridCell cell, bool extend);
    void updateScrollBars();
    int contentWidth() const;
    int contentHeight() const;
    qreal scale() const { return zoom_ / 100.0; }
    // The viewport's size in unzoomed pixels.
    int viewWidth() const;
    int viewHeight() const;

    LadderEditor& editor_;
    const LadderSimulationView* sim_ = nullptr;
    GridCell anchor_{1, 1};
    bool dragging_ = false;
    int zoom_ = 100;
    int wheelDelta_ = 0;
};

} // namespace ladder
