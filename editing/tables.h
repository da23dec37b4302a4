#pragma once
// The parameter tables as their editor windows show them, without a window: what every grid
// shows, what a double click on a cell opens, and how an entry is committed. The windows, the
// printer and ladder-cli all use this one description.

#include "model/bitext.h"
#include "model/document.h"
#include "model/messages.h"
#include "model/project.h"

#include <optional>
#include <string>
#include <vector>

namespace ladder {

// One id per grid (a window with tabs has one grid per tab).
enum class TableGrid {
    DiscreteInputs,
    DiscreteOutputs,
    Auxiliaries,
    Keys,
    ConfigurationFlags,
    SystemFlags,
    TimerTicks,
    Timers,
    Counters,
    CounterComparators,
    CounterComparatorPresets,
    FastCounters,
    AnalogInputs,
    AnalogComparators,
    AnalogComparatorPresets,
    AnalogComparatorHysteresis,
    PasswordFlags,  // Pswd1..Pswd4 of the special password flags window
    NetworkInputs,  // NetIn1..NetIn48 of the MODBUS window
    ModbusSettings, // the MODBUS window's slave settings, as one row
};
inline constexpr int kTableGridCount = 19;

// The columns of the MODBUS settings row, which its window shows as radio buttons, check boxes and
// number entries rather than as a grid.
namespace modbus_column {
inline constexpr int BaudRate = 1;
inline constexpr int StopBitParity = 2;
inline constexpr int MasterCanWrite = 3;
inline constexpr int MasterCanRead = 4;
inline constexpr int SlaveAddress = 5;
inline constexpr int ResponseDelay = 6;
} // namespace modbus_column

// The ladder-cli names of the grids ("inputs", "timers", "ancmp-hys", ...).
std::string_view tableGridName(TableGrid grid);
std::optional<TableGrid> tableGridByName(std::string_view name);
// The block a grid edits.
int tableGridBlock(TableGrid grid);

// The line a window shows under a grid about a column's entries, made of the same range the
// column's mask, checks and messages use ("Offset : -9999 ... 9999"); empty for most columns.
BiText columnHint(TableGrid grid, int column);

// The text colours of a grid that has more than red and black.
enum class CellColour { Black, Red, Grey, Blue };

struct GridView {
    std::string title;
    std::vector<std::string> columnTitles;       // column 0 is the element name column
    std::vector<int> columnWidths;               // pixels; 0: fitted to the texts by the window
    std::vector<std::vector<std::string>> cells; // [row][column], rows are the records in order
    std::vector<std::vector<bool>> red;          // [row][column]: drawn with red text
    // [row][column] where the grid has further text colours (red marked in `red` as well); empty
    // for the grids of red and black.
    std::vector<std::vector<CellColour>> colours;

    int rows() const { return static_cast<int>(cells.size()); }
    int columns() const { return static_cast<int>(columnTitles.size()); }
};

// The whole grid in a language. Red cells follow the tables' rules, recomputed on every call
// (analog comparators whose LCD formats disagree are red on their whole row).
GridView gridView(const Project& p, TableGrid grid, Language language);

// A view with its title and column titles in a language and no rows yet; the columns are any range
// of records with en, tr and width (pixels) fields.
template <class Columns>
GridView emptyGridView(const BiText& title, const Columns& columns, Language language) {
    GridView view;
    view.title = title.in(language);
    for (const auto& c : columns) {
        view.columnTitles.emplace_back(language == Language::English ? c.en : c.tr);
        view.columnWidths.push_back(c.width);
    }
    return view;
}

enum class CellEditorKind { None, Toggle, List, Masked, Text };

struct CellEditor {
    CellEditorKind kind = CellEditorKind::None;
    std::vector<std::string> items; // List: the entries, in the language
    int currentIndex = -1;          // List: the entry of the stored value, -1 when it has none
    std::string mask;               // Masked: the edit mask ("!99.99;0;0")
    std::string startText;          // Masked and Text: what the field shows when it opens
    int maxLength = 0;              // Text: capacity in characters
    // Text: every change is stored as it is typed (an LCD row follows its preview), and the entry
    // as left once more.
    bool storedWhileTyping = false;
    // List: the entry at this position opens a second list before anything is stored (a menu line's
    // "Move Line" asks for the line to move to); the input is then both positions, "2 4".
    int followUpAt = -1;
    std::vector<std::string> followUpItems;
    int followUpIndex = -1; // the second list's entry of the stored value, -1 when it has none
};

// The editors a cell opens, as every grid makes them. A list opens on the entry of the stored
// value, or with nothing chosen when the stored value is not one of its entries (a damaged file).
CellEditor listCellEditor(std::vector<std::string> items, std::int64_t stored);
CellEditor maskedCellEditor(std::string mask, std::string start);
CellEditor textCellEditor(std::string start, int capacity);
CellEditor toggleCellEditor();

// What a double click on the cell opens. row 1..rows, column 1..columns-1 (the name column and
// the header open nothing).
CellEditor cellEditor(const Project& p, TableGrid grid, int row, int column, Language language);

enum class EditOutcome {
    Stored,    // stored, nothing to say
    Adjusted,  // stored, and another field followed: message is information
    Unchanged, // a toggle that the rules keep as it is
    Refused,   // nothing stored: message is an error
    NoEditor,  // the cell has no editor (or none for its current value)
    BadInput,  // a list position out of range: nothing stored, nothing to say
};

struct EditResult {
    EditOutcome outcome = EditOutcome::NoEditor;
    BiText message;
    int times = 1; // how often the message is given: a password gets one per character it refuses
    bool changedProject() const { return outcome == EditOutcome::Stored || outcome == EditOutcome::Adjusted; }
};

// Commits one entry: for a masked field its whole text as it stands (blanks count as 0, an empty
// field as "0"), for a text field the text, for a list the position chosen (from 0), for a toggle
// anything. A refused entry leaves the project byte for byte as it was.
EditResult applyCellEdit(Project& p, TableGrid grid, int row, int column, const std::string& input);
// The same through the document's edit path: one notification when something was stored.
EditResult applyCellEdit(ProjectDocument& doc, TableGrid grid, int row, int column, const std::string& input);

// Tells the user what an entry came to: a refused entry's error (as often as it is given), an
// adjusted one's information; nothing otherwise.
void showEditResult(UserDialogs& ui, const EditResult& result);

// The equation lines under the comparator grids ("CntCmp1 = ON, if;   (Cnt1) > (Cnt1)").
BiText counterComparatorEquation(const Project& p, int comparator);
// One line, or two for the hysteresis operators (the second is empty otherwise).
std::pair<BiText, BiText> analogComparatorEquation(const Project& p, int comparator);

// The description the timer window shows in bold for a mode; "?" for an unknown mode.
BiText timerModeDescription(std::int32_t mode);

} // namespace ladder
