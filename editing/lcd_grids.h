#pragma once
// What a double click on a cell of the menu designer's and the run-time screens editor's grids
// opens, and how an entry there is committed: the menu lines of a level (with the line commands
// in the first column), a level's password prompt, and the four sub screens of a screen. The
// edits go through the designers' own edits (editing/lcd_design.h), which say their messages and
// ask their questions through the message interface.

#include "editing/tables.h"
#include "model/document.h"
#include "model/messages.h"

#include <string>

namespace ladder {

// Columns of a level's menu line grid (rows are lines 1..32).
namespace menu_column {
inline constexpr int Commands = 0, Line1 = 1, Line2 = 2, Parameter = 3, ParamNo = 4, Row = 5, Col = 6,
                     Comment = 7;
} // namespace menu_column

// The line commands: positions of the command column's list. Moving a line takes the target as
// the position in a second list of the lines 1..32: "2 4" moves the line to line 5.
namespace menu_command {
inline constexpr int Insert = 0, Delete = 1, Move = 2, MarkAsLast = 3, EraseLastMark = 4;
} // namespace menu_command

// Columns of a level's password prompt grid (one row).
namespace prompt_column {
inline constexpr int Active = 0, Line1 = 1, Line2 = 2, Password = 3, Row = 4, Col = 5;
} // namespace prompt_column

// Columns of a screen's sub screen grid (rows are sub screens 1..4).
namespace screen_column {
inline constexpr int SubNo = 0, Active = 1, Line1 = 2, Line2 = 3, Parameter = 4, ParamNo = 5, Row = 6,
                     Col = 7, Duration = 8, Backlight = 9, Comment = 10;
} // namespace screen_column

// Level 1..3, line 1..32. The parameter number opens nothing while the kind is unknown.
CellEditor menuLinesCellEditor(const Project& p, int level, int line, int column, Language language);
// Level 1..3, row 1. Only "Password Active" opens while the level asks no password.
CellEditor levelPromptCellEditor(const Project& p, int level, int row, int column, Language language);
// Screen 0..32, sub screen 1..4. The welcome screen (0) has no parameter and no backlight choice;
// row and column open nothing while the sub screen shows no parameter.
CellEditor subScreensCellEditor(const Project& p, int screen, int sub, int column, Language language);

// Commit one entry (the input as applyCellEdit of the tables takes it). Stored when the project
// changed, Unchanged when the rules kept it as it was (a switch that cannot move, a question
// answered No, the same text again), Refused when a message said why not, BadInput for a list
// position out of range, NoEditor where the cell opens nothing. The message of the result is
// empty: it has been said.
EditResult applyMenuLinesEdit(ProjectDocument& doc, int level, int line, int column, const std::string& input,
                              UserDialogs& ui);
EditResult applyLevelPromptEdit(ProjectDocument& doc, int level, int row, int column,
                                const std::string& input, UserDialogs& ui);
EditResult applySubScreensEdit(ProjectDocument& doc, int screen, int sub, int column,
                               const std::string& input, UserDialogs& ui);

} // namespace ladder
