#pragma once
// Every grid of every window under one protocol: what it shows (gridView), what a double click on
// a cell opens (cellEditor) and how an entry is committed (applyCellEdit). A parameter table is one
// grid; a designer has one grid per page: a menu level, a run-time screen, a state machine, an
// alarm. The grid widget of the windows, the printout and ladder-cli all go through here.
//
// Rows count from 1 (the first record or line), columns from 0 (the name or number column, which
// opens nothing, or the line commands where a designer offers them).

#include "editing/tables.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ladder {

enum class DesignerGrid {
    MenuLines,    // the lines of menu level 1..3
    LevelPrompt,  // the password prompt of menu level 1..3, one row
    SubScreens,   // the four sub screens of run-time screen 0..32 (0 is the welcome screen)
    StateTable,   // the 48 lines of state machine 0 (A) or 1 (B)
    StateInputs,  // the coils of state machine 0 or 1: Rst, Jmp, Int, En, In1..In16
    StateOutputs, // the outputs Q1..Q16 of state machine 0 or 1
    WeeklyAlarm,  // the four channels of weekly alarm 1..8
    YearlyAlarm,  // yearly alarm 1..8, one row
};
inline constexpr int kDesignerGridCount = 8;

// One page of a designer grid.
struct DesignerPage {
    DesignerGrid grid = DesignerGrid::MenuLines;
    int page = 1;
    friend bool operator==(const DesignerPage&, const DesignerPage&) = default;
};

// The pages a designer grid has: first..last.
struct PageRange {
    int first = 0;
    int last = 0;
};
PageRange designerPages(DesignerGrid grid);
bool validPage(const DesignerPage& page);

using GridRef = std::variant<TableGrid, DesignerPage>;

// Every grid, tables first, then every page of every designer grid.
std::vector<GridRef> allGrids();

// The ladder-cli names: the tables' names ("timers"), then "menu1".."menu3", "prompt1".."prompt3",
// "screen0".."screen32", "sma", "sma-inputs", "sma-outputs", "smb", "smb-inputs", "smb-outputs",
// "weekly1".."weekly8", "yearly1".."yearly8".
std::string gridName(const GridRef& grid);
std::optional<GridRef> gridByName(std::string_view name);

// The designers' grids as the protocol sees them. A page outside its range gives the column
// titles and no rows, no editor, and stores nothing.
GridView gridView(const Project& p, const DesignerPage& grid, Language language);
CellEditor cellEditor(const Project& p, const DesignerPage& grid, int row, int column, Language language);
// Says its messages and asks its questions (an insert or a delete asks first) through ui, so the
// result's message is empty; the outcome tells what happened.
EditResult applyCellEdit(ProjectDocument& doc, const DesignerPage& grid, int row, int column,
                         const std::string& input, UserDialogs& ui);

// Any grid. For a table the message of the result is said through ui as well.
GridView gridView(const Project& p, const GridRef& grid, Language language);
CellEditor cellEditor(const Project& p, const GridRef& grid, int row, int column, Language language);
EditResult applyCellEdit(ProjectDocument& doc, const GridRef& grid, int row, int column,
                         const std::string& input, UserDialogs& ui);

} // namespace ladder
