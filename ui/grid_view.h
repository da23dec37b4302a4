#pragma once
// How the ladder grid is looked at: zoom (Diagram menu, Ctrl++ / Ctrl+- / Ctrl+0, Ctrl+wheel),
// the tooltip of the cell under the mouse and the status line with the current cell and the zoom.
// The texts come from the editing rules (editing/grid_hints.h); this module only shows them.

class QLabel;

namespace ladder {

class TMainForm;

// Adds "Zoom In", "Zoom Out" and "Actual Size" to the Diagram menu below the symbol modes, the
// status line and the grid's tooltips. The main window calls it once while it is built.
void installGridView(TMainForm& main);

// The status line's label (object name "GridStatusLabel").
QLabel* gridStatusLabel(const TMainForm& main);

} // namespace ladder
