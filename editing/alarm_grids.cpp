/*
 * Builds the weekly and yearly alarm grids for one alarm of a Project, and turns a double click on
 * a cell into an editor and then into a stored change. The column tables give each grid its
 * two-language titles and its widths. weeklyChannel and yearlyChannel check the alarm, channel and
 * row before any table is indexed. Each apply function first asks the matching cell-editor
 * function, so a cell that opens no editor is refused before anything changes. It then passes the
 * input to the designer functions through a ListeningDialogs, and designerOutcome turns the stored
 * flag and what was shown into the EditResult.
 */
#include "editing/alarm_grids.h"

#include "editing/designer_outcome.h"
#include "editing/designers.h"
#include "model/cell_texts.h"
#include "model/codepage.h"

#include <array>
#include <string_view>

namespace ladder {
namespace {

// One grid column: its English and Turkish title and its width. The arrays below list the columns
// in order, so an entry's position is its weekly_column or yearly_column number.
struct Column {
    std::string_view en;
    std::string_view tr;
    int width; // pixels
};

// Fourteen entries, one for each weekly_column value from Channel (0) to Comment (13). The seven
// day columns run from FirstDay 6 ("Mon") to LastDay 12 ("Sun").
constexpr std::array<Column, weekly_column::Count> kWeeklyColumns = {{
    {"Channel No", "Kanal No", 80},
    {"LCD Prog.", "LCD Prog.", 70},
    {"ON", "Açma", 48},
    {"ON Time", "Açma Zamanı", 92},
    {"OFF", "Kapatma", 62},
    {"OFF Time", "Kapatma Zam.", 96},
    {"Mon", "Pzt", 36},
    {"Tue", "Sal", 36},
    {"Wed", "Çrş", 36},
    {"Thr", "Prş", 36},
    {"Fri", "Cum", 36},
    {"Sat", "Cmt", 36},
    {"Sun", "Paz", 36},
    {"Comment", "Notlar", 281},
}};

// Nine entries, one for each yearly_column value from Channel (0) to Comment (8). The six date
// columns sit at 2..7, ON before OFF.
constexpr std::array<Column, yearly_column::Count> kYearlyColumns = {{
    {"Channel No", "Kanal No", 80},
    {"LCD Prog.", "LCD Prog.", 70},
    {"ON Day", "Açma Günü", 84},
    {"ON Month", "Açma Ayı", 84},
    {"ON Year", "Açma Yılı", 84},
    {"OFF Day", "Kapatma Günü", 100},
    {"OFF Month", "Kapatma Ayı", 100},
    {"OFF Year", "Kapatma Yılı", 100},
    {"Comment", "Notlar", 281},
}};

// Alarms are numbered 1..8 as the user sees them, and every caller subtracts one to index the
// tables. Any other number must be rejected here before indexing.
bool validAlarm(int alarm) {
    return alarm >= 1 && alarm <= 8;
}

// Collects one grid row: each cell's text, with its red flag at the same index. This keeps cells
// and red the same length when both are moved into the GridView.
struct Row {
    std::vector<std::string> cells;
    std::vector<bool> red;
    void add(std::string text, bool isRed = false) {
        cells.push_back(std::move(text));
        red.push_back(isRed);
    }
    // A flag shows as its yes/no text. It is red only when the stored value is exactly 1, so 0 or
    // any other value is drawn plain.
    void addFlag(std::int32_t flag, Language language) { add(yesNoText(flag).in(language), flag == 1); }
};

// Returns the stored channel for alarm 1..8 and channel 1..4, or nullptr for anything else. For
// example, alarm 3, channel 2 reads WeeklyAlarmTable[2][1].
const WeeklyAlarmChannel* weeklyChannel(const Project& p, int alarm, int channel) {
    if (!validAlarm(alarm) || channel < 1 || channel > 4) {
        return nullptr;
    }
    return &p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
}

// A yearly alarm has one row, so only row 1 is accepted, and it maps to entry 0 of that alarm's
// table.
const YearlyAlarmChannel* yearlyChannel(const Project& p, int alarm, int row) {
    if (!validAlarm(alarm) || row != 1) {
        return nullptr;
    }
    return &p.YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
}

// A text editor that starts with the stored comment and is capped at 45 characters, the capacity
// of the comment's ShortString.
CellEditor commentEntry(const ShortString<45>& comment) {
    CellEditor e;
    e.kind = CellEditorKind::Text;
    e.startText = text(comment);
    e.maxLength = 45;
    return e;
}

// The codes 0..last as a list names them, the stored one current.
CellEditor codeList(std::int32_t last, std::int32_t code, std::string (*name)(std::int32_t)) {
    CellEditor e;
    e.kind = CellEditorKind::List;
    for (std::int32_t c = 0; c <= last; ++c) {
        e.items.push_back(name(c));
    }
    // A stored code outside 0..last selects nothing (-1) rather than being clamped. For example,
    // with last 12 and code 13 the list still offers the 13 items 0..12, but none is current.
    e.currentIndex = code >= 0 && code <= last ? static_cast<int>(code) : -1;
    return e;
}

// Ties a yearly date column to its field, its highest code and the function that names each code.
// The editor and the apply step both look up the same entry, so the list shown and the field
// written always agree.
struct YearlyColumn {
    int column;
    YearlyField field;
    std::int32_t last;
    std::string (*name)(std::int32_t);
};
// The lists have last + 1 items: 32 for days, 13 for months and 92 for years. A list position is
// stored as the code as it stands.
constexpr std::array<YearlyColumn, 6> kYearlyDates = {{
    {yearly_column::OnDay, YearlyField::OnDay, 31, yearlyDayText},
    {yearly_column::OnMonth, YearlyField::OnMonth, 12, yearlyMonthText},
    {yearly_column::OnYear, YearlyField::OnYear, 91, yearlyYearText},
    {yearly_column::OffDay, YearlyField::OffDay, 31, yearlyDayText},
    {yearly_column::OffMonth, YearlyField::OffMonth, 12, yearlyMonthText},
    {yearly_column::OffYear, YearlyField::OffYear, 91, yearlyYearText},
}};

// Reads the stored code of one date field. The final -1 is reached only for a field value outside
// the enum, and codeList turns it into no selection.
std::int32_t yearlyCode(const YearlyAlarmChannel& c, YearlyField field) {
    switch (field) {
    case YearlyField::OnDay:
        return c.OnDay;
    case YearlyField::OnMonth:
        return c.OnMonth;
    case YearlyField::OnYear:
        return c.OnYear;
    case YearlyField::OffDay:
        return c.OffDay;
    case YearlyField::OffMonth:
        return c.OffMonth;
    case YearlyField::OffYear:
        return c.OffYear;
    }
    return -1;
}

} // namespace

// An invalid alarm still returns the titled, empty grid, so callers always get the columns. A
// valid alarm gives four rows, one per channel, in column order: the number, LCD Prog., ON and its
// time, OFF and its time, the day flags, then the comment.
GridView weeklyAlarmGridView(const Project& p, int alarm, Language language) {
    GridView view = emptyGridView({"Weekly Alarms", "Haftalık Alarmlar"}, kWeeklyColumns, language);
    if (!validAlarm(alarm)) {
        return view;
    }
    for (int channel = 1; channel <= 4; ++channel) {
        const WeeklyAlarmChannel& c =
            p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
        Row row;
        row.add(std::to_string(channel));
        row.addFlag(c.LcdProg, language);
        row.addFlag(c.OnEnabled, language);
        // A time that switches nothing is not shown; the stored value comes back with its switch.
        row.add(c.OnEnabled == 0 ? "--:--" : weeklyTimeText(c.OnTime));
        row.addFlag(c.OffEnabled, language);
        row.add(c.OffEnabled == 0 ? "--:--" : weeklyTimeText(c.OffTime));
        // Each stored day flag becomes one day column in order, Mon first. The comment must come
        // after the last of them to land in weekly_column::Comment.
        for (const std::int32_t day : c.Days) {
            row.addFlag(day, language);
        }
        row.add(text(c.Comment));
        view.cells.push_back(std::move(row.cells));
        view.red.push_back(std::move(row.red));
    }
    return view;
}

// Builds the single yearly row. The date codes go through the same naming functions that
// kYearlyDates gives the list editors, so the grid text matches the item the list shows as
// current.
GridView yearlyAlarmGridView(const Project& p, int alarm, Language language) {
    GridView view = emptyGridView({"Yearly Alarms", "Yıllık Alarmlar"}, kYearlyColumns, language);
    if (!validAlarm(alarm)) {
        return view;
    }
    const YearlyAlarmChannel& c = p.YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
    Row row;
    row.add("1");
    row.addFlag(c.LcdProg, language);
    row.add(yearlyDayText(c.OnDay));
    row.add(yearlyMonthText(c.OnMonth));
    row.add(yearlyYearText(c.OnYear));
    row.add(yearlyDayText(c.OffDay));
    row.add(yearlyMonthText(c.OffMonth));
    row.add(yearlyYearText(c.OffYear));
    row.add(text(c.Comment));
    view.cells.push_back(std::move(row.cells));
    view.red.push_back(std::move(row.red));
    return view;
}

// Returns an empty editor for an alarm, channel or column that does not exist. The language
// parameter is not used, because no editor text depends on it.
CellEditor weeklyAlarmCellEditor(const Project& p, int alarm, int channel, int column,
                                 Language /*language*/) {
    const WeeklyAlarmChannel* c = weeklyChannel(p, alarm, channel);
    if (c == nullptr) {
        return {};
    }
    // A time is editable only while its switch is exactly 1. Otherwise the editor is left at its
    // default, which applyWeeklyAlarmEdit treats as "no editor".
    const auto timeEntry = [](std::int32_t enabled, std::int32_t minutes) {
        CellEditor e;
        if (enabled == 1) {
            e.kind = CellEditorKind::Masked;
            e.mask = "!99:99;0;0";
            e.startText = weeklyTimeText(minutes);
        }
        return e;
    };
    switch (column) {
    case weekly_column::LcdProg:
    case weekly_column::On:
    case weekly_column::Off:
        return toggleCellEditor();
    case weekly_column::OnTime:
        return timeEntry(c->OnEnabled, c->OnTime);
    case weekly_column::OffTime:
        return timeEntry(c->OffEnabled, c->OffTime);
    case weekly_column::Comment:
        return commentEntry(c->Comment);
    default:
        break;
    }
    // Only the seven day columns are left after the switch, and they toggle. Column 0, the channel
    // number, and any column past 13 open nothing.
    return column >= weekly_column::FirstDay && column <= weekly_column::LastDay ? toggleCellEditor()
                                                                                 : CellEditor{};
}

// Only row 1 of alarms 1..8 has editors. The language parameter is not used.
CellEditor yearlyAlarmCellEditor(const Project& p, int alarm, int row, int column, Language /*language*/) {
    const YearlyAlarmChannel* c = yearlyChannel(p, alarm, row);
    if (c == nullptr) {
        return {};
    }
    if (column == yearly_column::LcdProg) {
        return toggleCellEditor();
    }
    if (column == yearly_column::Comment) {
        return commentEntry(c->Comment);
    }
    // Every remaining column is looked up in kYearlyDates. Column 0 and out-of-range columns fall
    // through to the empty editor.
    for (const YearlyColumn& d : kYearlyDates) {
        if (d.column == column) {
            return codeList(d.last, yearlyCode(*c, d.field), d.name);
        }
    }
    return {};
}

EditResult applyWeeklyAlarmEdit(ProjectDocument& doc, int alarm, int channel, int column,
                                const std::string& input, UserDialogs& ui) {
    // Building the editor first rejects exactly the cells that would open nothing, including a
    // time whose switch is off, before any change is tried. English is passed because only the
    // kind matters here.
    const CellEditor editor = weeklyAlarmCellEditor(doc.project(), alarm, channel, column, Language::English);
    if (editor.kind == CellEditorKind::None) {
        return {EditOutcome::NoEditor, {}};
    }
    // Wraps ui so designerOutcome can tell what the designer functions showed during this edit.
    ListeningDialogs said(ui);
    bool stored = false;
    switch (column) {
    case weekly_column::LcdProg:
        stored = toggleWeeklyFlag(doc, alarm, channel, WeeklyFlag::LcdProg);
        break;
    case weekly_column::On:
        stored = toggleWeeklyFlag(doc, alarm, channel, WeeklyFlag::On);
        break;
    case weekly_column::Off:
        stored = toggleWeeklyFlag(doc, alarm, channel, WeeklyFlag::Off);
        break;
    case weekly_column::OnTime:
    case weekly_column::OffTime:
        stored = enterWeeklyAlarmTime(doc, alarm, channel, column == weekly_column::OnTime, input, said);
        break;
    case weekly_column::Comment:
        stored = setWeeklyComment(doc, alarm, channel, input, said);
        break;
    default:
        // Only day columns reach this branch, since every other column was refused above or
        // handled by a case. Column 6 gives day 1, and column 12 gives day 7.
        stored = toggleWeeklyDay(doc, alarm, channel, column - weekly_column::FirstDay + 1);
        break;
    }
    return designerOutcome(stored, said);
}

EditResult applyYearlyAlarmEdit(ProjectDocument& doc, int alarm, int row, int column,
                                const std::string& input, UserDialogs& ui) {
    // The same gate as the weekly edit: a cell with no editor, such as row 2 or the channel
    // column, changes nothing.
    const CellEditor editor = yearlyAlarmCellEditor(doc.project(), alarm, row, column, Language::English);
    if (editor.kind == CellEditorKind::None) {
        return {EditOutcome::NoEditor, {}};
    }
    ListeningDialogs said(ui);
    if (column == yearly_column::LcdProg) {
        return designerOutcome(toggleYearlyLcdProg(doc, alarm), said);
    }
    if (column == yearly_column::Comment) {
        return designerOutcome(setYearlyComment(doc, alarm, input, said), said);
    }
    // For a date column the input is a list position. Input that chosenPosition cannot read as one
    // is reported as BadInput, and the project is left unchanged.
    const auto position = chosenPosition(editor, input);
    if (!position) {
        return {EditOutcome::BadInput, {}};
    }
    for (const YearlyColumn& d : kYearlyDates) {
        if (d.column == column) {
            return designerOutcome(setYearlyCode(doc, alarm, d.field, *position), said);
        }
    }
    // Never reached for a cell with an editor, since every date column is in kYearlyDates. It
    // refuses the edit like a cell with no editor.
    return {EditOutcome::NoEditor, {}};
}

} // namespace ladder
