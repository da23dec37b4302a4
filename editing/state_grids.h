#pragma once
// The state machine designer's three grids without a window: the state table of a machine, the
// notes of its coils and those of its outputs, as the designer shows them and printing copies
// them. Also what a double click on a state table cell opens and the texts around the grids.
// Machine 0 is A, 1 is B; any other machine gives the column titles and no rows.

#include "editing/designers.h"
#include "editing/tables.h"
#include "model/bitext.h"
#include "model/project.h"

#include <array>
#include <string>

namespace ladder {

// Columns of the state table grid.
namespace state_column {
inline constexpr int StateNo = 0, C1 = 1, C1Status = 2, C1Next = 3, C2 = 4, C2Status = 5, C2Next = 6, Q1 = 7,
                     Q16 = 22, TSet = 23, Unit = 24, TMin = 25, TMax = 26, Comment = 27;
inline constexpr int Count = 28;
} // namespace state_column

// Columns of the coil and output grids.
namespace note_column {
inline constexpr int Name = 0, LadderComment = 1, LC = 2, Comment = 3;
inline constexpr int Count = 4;
} // namespace note_column

// 48 rows (lines 1..48), 28 columns; red marks the red texts of the colour rules, colours every
// cell's text colour as stateTableCellColour gives it.
GridView stateTableGridView(const Project& p, int machine, Language language);
// The 20 coils SmARst, SmAJmp, SmAInt, SmAEn, SmAIn1..SmAIn16 (SmB.. for machine B).
GridView stateInputsGridView(const Project& p, int machine, Language language);
// The 16 outputs SmAQ1..SmAQ16.
GridView stateOutputsGridView(const Project& p, int machine, Language language);

// The text colour of a state table cell (line 1..48): outputs are grey when OFF and blue when
// PLS, a used next line is blue when it leaves the usual order; everything else red or black as
// the grid view marks it.
using StateCellColour = CellColour;
StateCellColour stateTableCellColour(const Project& p, int machine, int line, int column);

// What a double click on a state table cell opens. "State No" offers insert and delete from
// line 3 on; the outputs toggle (line 1 only explains why not); times open nothing while the
// line's unit is unknown.
CellEditor stateTableCellEditor(const Project& p, int machine, int line, int column, Language language);
// The coil or output grid: ladder comment and comment open text entries, LC toggles.
CellEditor stateNotesCellEditor(const Project& p, int machine, NoteList list, int row, int column,
                                Language language);

// Commits what the cell's editor took: a list position (from 0; "State No" 0 inserts, 1 deletes),
// a masked time as it stands, a text, or anything for a toggle. Messages and questions go to ui
// as the edits say them; the outcome tells what happened and the message stays empty.
EditResult applyStateTableEdit(ProjectDocument& doc, int machine, int line, int column,
                               const std::string& input, UserDialogs& ui);
EditResult applyStateNotesEdit(ProjectDocument& doc, int machine, NoteList list, int row, int column,
                               const std::string& input, UserDialogs& ui);

// "State Machine Designer" / "Durum Makinesi Tasarımı".
BiText stateMachineDesignerTitle();
// Tabs 0..5: "Sm_A Table", "Sm_A Inputs", "Sm_A Outputs", then the same for B.
BiText stateMachineTabCaption(int tab);
// " State Machine A; Retentive: "
BiText stateMachineRetentiveCaption(int machine);
// The six lines under the grids, for a machine.
std::array<BiText, 6> stateMachineInformation(int machine);

} // namespace ladder
