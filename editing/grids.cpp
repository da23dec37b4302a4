/*
 * Gives every grid a name, a view, a cell editor and a commit function. A GridRef holds either a
 * parameter table, which goes to the table functions, or a DesignerPage, which kDesigners
 * describes by its name parts and page range. The designer overloads check the page and then
 * dispatch on the designer kind to that designer's own view, editor and apply function.
 * designerName writes the names, and designerByName accepts only a name that designerName would
 * write, so each grid has one name. Table edits have their result message shown through ui here,
 * while the designer apply functions receive ui themselves.
 */
#include "editing/grids.h"

#include "editing/alarm_grids.h"
#include "editing/designers.h"
#include "editing/lcd_design.h"
#include "editing/lcd_grids.h"
#include "editing/state_grids.h"

#include <array>
#include <charconv>

namespace ladder {
namespace {

// pages is an inclusive range. The order of kDesigners fixes the order of designer pages in
// allGrids.
struct DesignerInfo {
    DesignerGrid grid;
    std::string_view prefix; // the name is prefix + page, or prefix + suffix for the state machines
    std::string_view suffix;
    PageRange pages;
};

// The state machines' names carry the machine as a letter: "sma", "smb-inputs".
constexpr std::array<DesignerInfo, kDesignerGridCount> kDesigners = {{
    {DesignerGrid::MenuLines, "menu", "", {1, 3}},
    {DesignerGrid::LevelPrompt, "prompt", "", {1, 3}},
    {DesignerGrid::SubScreens, "screen", "", {0, 32}},
    {DesignerGrid::StateTable, "sm", "", {0, 1}},
    {DesignerGrid::StateInputs, "sm", "-inputs", {0, 1}},
    {DesignerGrid::StateOutputs, "sm", "-outputs", {0, 1}},
    {DesignerGrid::WeeklyAlarm, "weekly", "", {1, 8}},
    {DesignerGrid::YearlyAlarm, "yearly", "", {1, 8}},
}};

// Linear search. A value not listed gets the MenuLines entry instead of failing.
const DesignerInfo& infoOf(DesignerGrid grid) {
    for (const DesignerInfo& info : kDesigners) {
        if (info.grid == grid) {
            return info;
        }
    }
    return kDesigners[0];
}

bool isStateMachine(DesignerGrid grid) {
    return grid == DesignerGrid::StateTable || grid == DesignerGrid::StateInputs ||
           grid == DesignerGrid::StateOutputs;
}

// For state machines page 0 writes "a" and any other page writes "b", e.g. {StateInputs, 1} gives
// "smb-inputs". Other designers write the page in decimal, e.g. "screen12".
std::string designerName(const DesignerPage& page) {
    const DesignerInfo& info = infoOf(page.grid);
    if (isStateMachine(page.grid)) {
        return std::string(info.prefix) + (page.page == 0 ? "a" : "b") + std::string(info.suffix);
    }
    return std::string(info.prefix) + std::to_string(page.page);
}

// The state machine grids share the prefix "sm", so they are matched by comparing with both
// generated names; the numeric parse is never tried on them.
std::optional<DesignerPage> designerByName(std::string_view name) {
    for (const DesignerInfo& info : kDesigners) {
        if (isStateMachine(info.grid)) {
            for (int machine : {0, 1}) {
                if (designerName({info.grid, machine}) == name) {
                    return DesignerPage{info.grid, machine};
                }
            }
            continue;
        }
        // At least one character must follow the prefix, so "menu" alone is refused before
        // from_chars sees an empty range.
        if (name.size() <= info.prefix.size() || name.substr(0, info.prefix.size()) != info.prefix) {
            continue;
        }
        const std::string_view digits = name.substr(info.prefix.size());
        int page = -1;
        // page starts at -1 so that a failed parse cannot leave a page that passes validPage.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
        const DesignerPage candidate{info.grid, page};
        // "menu01" is not a name: the page is written as gridName writes it.
        if (ec == std::errc() && end == digits.data() + digits.size() && validPage(candidate) &&
            designerName(candidate) == name) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

PageRange designerPages(DesignerGrid grid) {
    return infoOf(grid).pages;
}

bool validPage(const DesignerPage& page) {
    const PageRange range = designerPages(page.grid);
    return page.page >= range.first && page.page <= range.last;
}

// Table grids come first, from 0 to kTableGridCount - 1 cast to the enum. Then come the designer
// pages in kDesigners order: 3 menu, 3 prompt, 33 screen, 2 each for the three state machine grids
// and 8 each for the alarms, which makes 61.
std::vector<GridRef> allGrids() {
    std::vector<GridRef> grids;
    for (int g = 0; g < kTableGridCount; ++g) {
        grids.emplace_back(static_cast<TableGrid>(g));
    }
    for (const DesignerInfo& info : kDesigners) {
        for (int page = info.pages.first; page <= info.pages.last; ++page) {
            grids.emplace_back(DesignerPage{info.grid, page});
        }
    }
    return grids;
}

std::string gridName(const GridRef& grid) {
    if (const auto* table = std::get_if<TableGrid>(&grid)) {
        return std::string(tableGridName(*table));
    }
    return designerName(std::get<DesignerPage>(grid));
}

// Table names are tried first, so a table name would win over an equal designer name.
std::optional<GridRef> gridByName(std::string_view name) {
    if (const auto table = tableGridByName(name)) {
        return GridRef{*table};
    }
    if (const auto page = designerByName(name)) {
        return GridRef{*page};
    }
    return std::nullopt;
}

// Unlike cellEditor and applyCellEdit, this passes the page on without checking it. The return
// after the switch covers a value outside the enum.
GridView gridView(const Project& p, const DesignerPage& grid, Language language) {
    switch (grid.grid) {
    case DesignerGrid::MenuLines:
        return menuGridView(p, grid.page, language);
    case DesignerGrid::LevelPrompt:
        return promptGridView(p, grid.page, language);
    case DesignerGrid::SubScreens:
        return screenGridView(p, grid.page, language);
    case DesignerGrid::StateTable:
        return stateTableGridView(p, grid.page, language);
    case DesignerGrid::StateInputs:
        return stateInputsGridView(p, grid.page, language);
    case DesignerGrid::StateOutputs:
        return stateOutputsGridView(p, grid.page, language);
    case DesignerGrid::WeeklyAlarm:
        return weeklyAlarmGridView(p, grid.page, language);
    case DesignerGrid::YearlyAlarm:
        return yearlyAlarmGridView(p, grid.page, language);
    }
    return {};
}

// A page outside its range gets an empty editor. The inputs and outputs grids share one editor,
// told apart by NoteList::Coils and NoteList::Outputs.
CellEditor cellEditor(const Project& p, const DesignerPage& grid, int row, int column, Language language) {
    if (!validPage(grid)) {
        return {};
    }
    switch (grid.grid) {
    case DesignerGrid::MenuLines:
        return menuLinesCellEditor(p, grid.page, row, column, language);
    case DesignerGrid::LevelPrompt:
        return levelPromptCellEditor(p, grid.page, row, column, language);
    case DesignerGrid::SubScreens:
        return subScreensCellEditor(p, grid.page, row, column, language);
    case DesignerGrid::StateTable:
        return stateTableCellEditor(p, grid.page, row, column, language);
    case DesignerGrid::StateInputs:
        return stateNotesCellEditor(p, grid.page, NoteList::Coils, row, column, language);
    case DesignerGrid::StateOutputs:
        return stateNotesCellEditor(p, grid.page, NoteList::Outputs, row, column, language);
    case DesignerGrid::WeeklyAlarm:
        return weeklyAlarmCellEditor(p, grid.page, row, column, language);
    case DesignerGrid::YearlyAlarm:
        return yearlyAlarmCellEditor(p, grid.page, row, column, language);
    default:
        return {};
    }
}

// An invalid page or an unknown designer gives NoEditor with an empty message, and nothing is
// stored.
EditResult applyCellEdit(ProjectDocument& doc, const DesignerPage& grid, int row, int column,
                         const std::string& input, UserDialogs& ui) {
    if (!validPage(grid)) {
        return {EditOutcome::NoEditor, {}};
    }
    switch (grid.grid) {
    case DesignerGrid::StateTable:
        return applyStateTableEdit(doc, grid.page, row, column, input, ui);
    case DesignerGrid::StateInputs:
        return applyStateNotesEdit(doc, grid.page, NoteList::Coils, row, column, input, ui);
    case DesignerGrid::StateOutputs:
        return applyStateNotesEdit(doc, grid.page, NoteList::Outputs, row, column, input, ui);
    case DesignerGrid::WeeklyAlarm:
        return applyWeeklyAlarmEdit(doc, grid.page, row, column, input, ui);
    case DesignerGrid::YearlyAlarm:
        return applyYearlyAlarmEdit(doc, grid.page, row, column, input, ui);
    case DesignerGrid::MenuLines:
        return applyMenuLinesEdit(doc, grid.page, row, column, input, ui);
    case DesignerGrid::LevelPrompt:
        return applyLevelPromptEdit(doc, grid.page, row, column, input, ui);
    case DesignerGrid::SubScreens:
        return applySubScreensEdit(doc, grid.page, row, column, input, ui);
    default:
        return {EditOutcome::NoEditor, {}};
    }
}

// std::visit calls the TableGrid or DesignerPage overload according to the alternative the variant
// holds.
GridView gridView(const Project& p, const GridRef& grid, Language language) {
    return std::visit([&](const auto& g) { return gridView(p, g, language); }, grid);
}

CellEditor cellEditor(const Project& p, const GridRef& grid, int row, int column, Language language) {
    return std::visit([&](const auto& g) { return cellEditor(p, g, row, column, language); }, grid);
}

// The table overload receives no ui, so its message is shown here and the same result is still
// returned. Designer edits show their own messages.
EditResult applyCellEdit(ProjectDocument& doc, const GridRef& grid, int row, int column,
                         const std::string& input, UserDialogs& ui) {
    if (const auto* table = std::get_if<TableGrid>(&grid)) {
        const EditResult result = applyCellEdit(doc, *table, row, column, input);
        showEditResult(ui, result);
        return result;
    }
    return applyCellEdit(doc, std::get<DesignerPage>(grid), row, column, input, ui);
}

} // namespace ladder
