// The parameter-table commands: table, edit.

#include "cli/cli.h"
#include "cli/command.h"

#include "editing/grids.h"
#include "editing/tables.h"
#include "model/project_json.h"
#include "model/workfile.h"

#include <charconv>
#include <deque>
#include <optional>
#include <ostream>

namespace ladder::cli {
namespace {

// The grid names as shown to the user, both in the "unknown grid" error and at the end of the
// table command's help. The string is only text: gridByName alone decides which names are
// accepted.
constexpr const char* kGridNames =
    "inputs outputs aux keys cfgflags sysflags ticks timers counters cntcmp cntcmp-presets fastcounters "
    "aninputs "
    "ancmp ancmp-presets ancmp-hys passwords netinputs modbus, menu1..menu3, prompt1..prompt3, "
    "screen0..screen32, "
    "sma sma-inputs sma-outputs smb smb-inputs smb-outputs, weekly1..weekly8, yearly1..yearly8";

// Turns a GRID word into its GridRef through gridByName. An unknown name throws a UsageError that
// lists every name, so callers never handle an empty optional.
GridRef gridArgument(const std::string& name) {
    const auto grid = gridByName(name);
    if (!grid) {
        throw UsageError{"unknown grid \"" + name + "\"; one of: " + kGridNames};
    }
    return *grid;
}

// Reads the whole word as a decimal int with std::from_chars. It rejects trailing text ("12x"
// leaves end at 'x'), a leading '+' or blank, and values outside int (result_out_of_range). A
// minus sign is accepted, so "-3" passes here and is caught later by runEdit's range check.
int numberArgument(const std::string& word, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) {
        throw UsageError{std::string(what) + " must be a number"};
    }
    return value;
}

// Opens the file named by the first positional word into doc. A project loaded as is and one
// converted from another format both count as success; any other outcome makes the caller exit
// with kExitUsage.
bool load(CommandContext& c, ProjectDocument& doc) {
    const LoadOutcome o = openProject(c, c.args.positional()[0], doc);
    return o == LoadOutcome::Loaded || o == LoadOutcome::Converted;
}

// Checks FILE and GRID before loading, so a bad grid name fails as a usage error without opening
// the file. It then builds the grid's view in the dialog language and prints it either as JSON or
// as tab-separated text.
int runTable(CommandContext& c) {
    if (c.args.positional().size() != 2) {
        throw UsageError{"table takes FILE and GRID"};
    }
    const std::string& name = c.args.positional()[1];
    const GridRef grid = gridArgument(name);
    ProjectDocument doc;
    if (!load(c, doc)) {
        return kExitUsage;
    }
    const Language language = c.dialogs.language();
    // view.cells and view.red are read in step below, row by row and column by column, so each red
    // flag belongs to the cell at the same position.
    const GridView view = gridView(doc.project(), grid, language);
    if (c.args.has("--json")) {
        OrderedJson j;
        j["schema"] = kJsonSchema;
        j["grid"] = name;
        j["title"] = view.title;
        j["columns"] = view.columnTitles;
        j["rows"] = OrderedJson::array();
        for (int row = 0; row < view.rows(); ++row) {
            const auto& cells = view.cells[static_cast<std::size_t>(row)];
            const auto& red = view.red[static_cast<std::size_t>(row)];
            // Only the indices of the red columns go out, counted from 0 at the name column, which
            // is the same numbering the text form uses.
            OrderedJson redColumns = OrderedJson::array();
            for (std::size_t col = 0; col < cells.size(); ++col) {
                if (red[col]) {
                    redColumns.push_back(col);
                }
            }
            j["rows"].push_back({{"cells", cells}, {"red", redColumns}});
        }
        c.out << j.dump(2) << "\n";
        return kExitOk;
    }
    // Prints the text form: the title, the tab-joined header row, then one line per row.
    c.out << view.title << "\n";
    for (int col = 0; col < view.columns(); ++col) {
        c.out << (col ? "\t" : "") << view.columnTitles[static_cast<std::size_t>(col)];
    }
    c.out << "\n";
    for (int row = 0; row < view.rows(); ++row) {
        const auto& cells = view.cells[static_cast<std::size_t>(row)];
        const auto& red = view.red[static_cast<std::size_t>(row)];
        // Collects the red column numbers joined by commas. A row with red columns 2 and 5 ends in
        // "\tred=2,5", and a row with none ends in "\tred=".
        std::string redColumns;
        for (std::size_t col = 0; col < cells.size(); ++col) {
            c.out << (col ? "\t" : "") << cells[col];
            if (red[col]) {
                redColumns += (redColumns.empty() ? "" : ",") + std::to_string(col);
            }
        }
        c.out << "\tred=" << redColumns << "\n";
    }
    return kExitOk;
}

// Takes exactly five positional words. The grid, row and column are parsed before the file is
// loaded, so a malformed command fails without reading FILE.
int runEdit(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() != 5) {
        throw UsageError{"edit takes FILE GRID ROW COL INPUT"};
    }
    const std::string out = outputName(c.args, 5);
    const GridRef grid = gridArgument(words[1]);
    const int row = numberArgument(words[2], "ROW");
    const int column = numberArgument(words[3], "COL");
    ProjectDocument doc;
    if (!load(c, doc)) {
        return kExitUsage;
    }
    if (c.args.has("--yes")) {
        // An insert or a delete asks once; Yes to each question the entry asks.
        c.dialogs.setAnswers(std::deque<bool>(4, true));
    }
    const GridView view = gridView(doc.project(), grid, c.dialogs.language());
    // A table's name column opens nothing; a designer's first column may hold its line commands.
    const int firstColumn = std::holds_alternative<TableGrid>(grid) ? 1 : 0;
    // ROW runs 1..rows and COL runs firstColumn..columns-1. For a table view with 10 rows and 4
    // columns, row 0 or column 4 is refused, and the message prints "rows 1..10 and columns 1..3".
    if (row < 1 || row > view.rows() || column < firstColumn || column >= view.columns()) {
        c.err << "error: " << gridName(grid) << " has rows 1.." << view.rows() << " and columns "
              << firstColumn << ".." << view.columns() - 1 << "\n";
        return kExitUsage;
    }
    // A table's message is printed once (a window repeats a password's error per character); a
    // designer says its messages as they come and asks its questions through the console.
    const auto* table = std::get_if<TableGrid>(&grid);
    // Only the designer branch gets the dialogs, which it uses for its questions and messages. The
    // table branch leaves its message in result.message, where the switch below shows it.
    const EditResult result =
        table != nullptr ? applyCellEdit(doc, *table, row, column, words[4])
                         : applyCellEdit(doc, std::get<DesignerPage>(grid), row, column, words[4], c.dialogs);
    switch (result.outcome) {
    case EditOutcome::NoEditor:
        c.err << "error: the cell has no editor\n";
        return kExitFailed;
    // The list range in the message comes from the same cell's editor, read again in the current
    // language.
    case EditOutcome::BadInput:
        c.err << "error: " << words[4] << " is not a position of the cell's list (0.."
              << cellEditor(doc.project(), grid, row, column, c.dialogs.language()).items.size() - 1 << ")\n";
        return kExitUsage;
    // A refused entry returns before the save, so OUT is not written. Only a table's message is
    // shown here, because a designer has already said its own.
    case EditOutcome::Refused:
        if (table != nullptr) {
            ShowMessageBox(c.dialogs, result.message, MessageKind::Error);
        }
        return kExitFailed;
    // The entry was stored with a change to another field, so after the message it falls through
    // to the save like a plain store.
    case EditOutcome::Adjusted:
        if (table != nullptr) {
            ShowMessageBox(c.dialogs, result.message, MessageKind::Information);
        }
        break;
    // Unchanged still saves, so OUT is written as a copy of the unchanged project.
    case EditOutcome::Stored:
    case EditOutcome::Unchanged:
        break;
    }
    // The random source comes from --seed and is handed to the save. The exit code depends only on
    // whether the save succeeded.
    auto random = seedSource(c.args);
    return saveProject(c, doc, out, *random) ? kExitOk : kExitFailed;
}

} // namespace

// Builds the entries for the two commands. The table command's help text ends with kGridNames, so
// the names it lists match the ones given in the unknown-grid error.
std::vector<Command> tableCommands() {
    return {
        {"table",
         "print a parameter table as its window shows it",
         std::string(R"(Usage: ladder-cli table FILE GRID [--json] [--lang en|tr]

Prints one grid of a parameter window: its title, the header row, then one line
per row: the cells joined by tabs, then a tab and "red=" with the numbers of the
columns drawn in red (counted from 0 at the name column), joined by commas.
  --json   one JSON object instead: {"schema": 1, "grid": GRID, "title": TITLE,
           "columns": [HEADER, ...], "rows": [{"cells": [TEXT, ...],
           "red": [COLUMN, ...]}, ...]}
GRID is one of:
  )") + kGridNames +
             "\n",
         {},
         {"--json"},
         runTable},
        {"edit",
         "change one cell of a parameter table as its window does",
         R"(Usage: ladder-cli edit FILE GRID ROW COL INPUT -o OUT.ldr [--yes] [--seed HEX20] [--lang en|tr]

Commits one entry into a parameter table, by the window's rules, and saves the
project to OUT.ldr (as "Save As" does; -o or --output, "-": standard output).
GRID is one of the grids "table" prints; "passwords" and "netinputs" are the
special password flags and the MODBUS contacts, "modbus" the MODBUS slave
settings as one row (baud rate, stop bits and parity, master may write, master
may read, slave address, response delay); menu1..menu3 the menu lines of a
level, prompt1..prompt3 its password prompt (one row), screen0..screen32 the sub
screens of a run-time screen (0 is the welcome screen).
The state machines' grids and the alarms are edited as their designers edit
them: "sma" and "smb" are the state tables of machines A and B (ROW is the line
1..48; COL 0, "State No" of lines 3..48, is the list 0 "Insert State",
1 "Delete State"; C1, C2, their status, next line and unit are lists, the
outputs switches, the times numbers in the unit's shape), "sma-inputs",
"sma-outputs" (and "smb-...") the notes of a machine's coils and outputs,
"weekly1".."weekly8" the four channels of a weekly alarm (a time "HH:MM" only
while its ON or OFF is "Yes"; a day only while one of them is), "yearly1"..
"yearly8" the one row of a yearly alarm (day, month and year are lists whose
entry 0 is "---").
An INPUT that starts with "-" and a letter follows "--": edit ... -- -abc. ROW counts from 1; COL counts the grid's
columns from 1 after the name column, as "table" prints them; in the designers'
grids the first column counts as 0 where it opens something: a menu line's
commands, a prompt's "Password Active" switch. INPUT is
  - for a number field, the whole text of the field in the field's shape with its
    separator ("0012.5", "01:30", "-0005"); blanks count as 0;
  - for a text field, the text;
  - for a list, the position of the chosen entry, from 0;
  - for a switch, anything (e.g. "toggle");
  - for a menu line's commands, the command's position: 0 insert a line, 1 delete
    it, 3 mark it and the lines after it as the end of the list, 4 erase the end
    mark of the lines up to it; 2 moves it and takes the target's position in the
    list of lines 1..32 after a blank: "2 0" moves the line to line 1.
A refused entry prints "error: TEXT"; an entry that changes another field too
prints "information: TEXT" (a state's time: "warning: TEXT"). An entry that asks first (inserting or deleting a
line) prints "question: TEXT" and takes the question's default answer (No),
unless --yes answers Yes.
Exit 0 stored and OUT written (also when a switch stays as it was or a question
is answered No: OUT is then the project unchanged); 1 refused
(nothing written) or the cell has no editor; 2 a malformed command, a row,
column or list position out of range, or a FILE that did not load.
)",
         {"-o", "--seed"},
         {"--yes"},
         runEdit},
    };
}

} // namespace ladder::cli
