#pragma once
// What the ladder grid tells the user beyond its pictures: the tooltip of a cell (the operand, its
// ladder comment and its main parameters), the status line under the grid, and the zoom steps of
// the grid. Every text comes from the stored project and is total over stored values: a kind or a
// number outside its table gives the operand alone.

#include "model/bitext.h"
#include "model/grid_cell.h"
#include "model/project.h"

namespace ladder {

namespace zoom {
inline constexpr int Minimum = 50;
inline constexpr int Maximum = 200;
inline constexpr int Normal = 100;
// The steps Ctrl++ and Ctrl+- go through: 50, 75, ..., 200 %.
inline constexpr int Step = 25;

// A zoom brought into 50..200 % (a stored or typed value may be anything).
int clamped(int percent);
// The next step up or down; the ends stay where they are.
int larger(int percent);
int smaller(int percent);
} // namespace zoom

// The caption of a grid column as the header row shows it: "No", "Contact1".."Contact5",
// "Link1".."Link5", "Coil", "Comment"; empty outside 0..12.
BiText gridColumnCaption(int column);

// The tooltip of a cell, one line per item:
//   "Tmr3  (Normally Closed)" / the coil "DQ2  (SET)"   the operand and its contact or coil type
//   "Pump delay"                                       its ladder comment, when it has one
//   "Mode: A:ON delay" / "tA = 12.34  (1/100 sec.)"     a timer's mode and times with their unit
//   "Preset = 100  (Up)"                               a counter's or fast counter's preset
//   "CntCmp1 = ON, if;   (Cnt1) > (Cnt2)"              a comparator's equation
// Empty for empty cells, wires, links, the line numbers and the header row; in the comment column
// the line's comment.
BiText cellHint(const Project& p, GridCell cell);

// The status line: "Line 12   Contact3   Zoom 150 %" / "Satır 12   Kontak3   Yakınlaştırma %150".
BiText gridStatusText(GridCell current, int zoomPercent);

} // namespace ladder
