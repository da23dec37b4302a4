/*
 * Builds the state machine designer's grids for machines A (0) and B (1) and commits the entries
 * typed into them. stateTableGridView fills one row per state line, taking text from cellText and
 * colour from colourOf; the inputs and outputs tabs share notesView over the machine's note lists.
 * Each apply function first asks the matching cell editor for the cell. A cell that opens nothing
 * gives NoEditor, and a list entry is turned into a position before any designer edit runs. The
 * edits report through a ListeningDialogs wrapper, and designerOutcome turns what was stored and
 * said into the EditResult.
 */
#include "editing/state_grids.h"

#include "editing/designer_outcome.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "model/element_kinds.h"

#include <string>

namespace ladder {
namespace {

// The number of state lines per machine as an int, used for loops and for the wrap in
// followingLine.
constexpr int kLines = static_cast<int>(kStateLines);

bool validMachine(int machine) {
    return machine == 0 || machine == 1;
}

// Returns null for a machine other than 0 or 1 and, through recordAt, for a line with no record.
// Callers treat null as a cell that shows or opens nothing.
const StateLine* lineOf(const Project& p, int machine, int line) {
    if (!validMachine(machine)) {
        return nullptr;
    }
    return recordAt(p.StateMachineTable.Lines[static_cast<std::size_t>(machine)], line);
}

// Any value other than 0 gives "B".
std::string letter(int machine) {
    return machine == 0 ? "A" : "B";
}

struct ColumnTitle {
    std::string en, tr;
    int width;
};

// Column order follows state_column: seven condition columns, Q1..Q16, then the four timer columns
// and the comment. The number is the column's width.
std::vector<ColumnTitle> stateColumns() {
    std::vector<ColumnTitle> c = {
        {"State No", "Durum No", 64},  {"C1", "C1", 40}, {"C1 Status", "C1 Durum", 64},
        {"C1 Next", "C1 Sonraki", 72}, {"C2", "C2", 40}, {"C2 Status", "C2 Durum", 64},
        {"C2 Next", "C2 Sonraki", 72}};
    for (int q = 1; q <= 16; ++q) {
        const std::string t = "Q" + std::to_string(q);
        c.push_back({t, t, 34});
    }
    c.insert(c.end(), {{"t.SET", "t.SET", 50},
                       {"Unit", "Birim", 72},
                       {"t.Min.", "t.Min.", 50},
                       {"t.Max.", "t.Maks.", 50},
                       {"Comment", "Notlar", 281}});
    return c;
}

// Each machine has tabs 0 table, 1 inputs and 2 outputs. Machine B's inputs tab is caption 1 * 3 +
// 1 = 4, "Sm_B Inputs".
BiText documentTitle(int machine, int tab) {
    const BiText m{"State Machine " + letter(machine), "Durum Makinesi " + letter(machine)};
    return m + BiText::same(" - ") + stateMachineTabCaption(machine * 3 + tab);
}

// The line a state moves on to when nothing else is said: the following one, 1 after 48.
std::int32_t followingLine(int line) {
    return line == kLines ? 1 : line + 1;
}

// An unknown unit counts as maximum 0 in the TMax colour test.
std::int64_t unitMaximumOrZero(std::int32_t unit) {
    return UnitMaximum(unit).value_or(0);
}

// Status and next texts are built from the condition's source as well as the stored value.
std::string cellText(const StateLine& s, int line, int column, Language language) {
    using namespace state_column;
    switch (column) {
    case StateNo:
        return stateLineHeader(line);
    case C1:
        return conditionSourceText(s.C1Source);
    case C1Status:
        return conditionStatusText(s.C1Source, s.C1Status).in(language);
    case C1Next:
        return conditionNextText(s.C1Source, s.C1Next).in(language);
    case C2:
        return conditionSourceText(s.C2Source);
    case C2Status:
        return conditionStatusText(s.C2Source, s.C2Status).in(language);
    case C2Next:
        return conditionNextText(s.C2Source, s.C2Next).in(language);
    case TSet:
        return TimerValueText(s.Unit, s.TSet);
    case Unit:
        return unitName(s.Unit).in(language);
    case TMin:
        return TimerValueText(s.Unit, s.TMin);
    case TMax:
        return TimerValueText(s.Unit, s.TMax);
    case Comment:
        return text(s.Comment);
    default:
        break;
    }
    // The Q columns are contiguous, so Q1 maps to Outputs[0] and Q16 to Outputs[15]. Any other
    // column shows empty text.
    if (column >= Q1 && column <= Q16) {
        return outputValueText(s.Outputs[static_cast<std::size_t>(column - Q1)]);
    }
    return {};
}

StateCellColour nextColour(std::int32_t source, std::int32_t next, int line) {
    if (source == 0) {
        return StateCellColour::Black;
    }
    if (next == line) {
        return StateCellColour::Red;
    }
    return next == followingLine(line) ? StateCellColour::Black : StateCellColour::Blue;
}

StateCellColour colourOf(const StateLine& s, int line, int column) {
    using namespace state_column;
    switch (column) {
    case StateNo:
        return line <= 2 ? StateCellColour::Red : StateCellColour::Black;
    case C1Next:
        return nextColour(s.C1Source, s.C1Next, line);
    case C2Next:
        return nextColour(s.C2Source, s.C2Next, line);
    case Unit:
        // The units from FstCnt1 through TmrTick2 are shown red.
        return s.Unit >= time_unit::FstCnt1 && s.Unit <= time_unit::TmrTick2 ? StateCellColour::Red
                                                                             : StateCellColour::Black;
    case TMin:
        // TMin and TMax turn red when they are not at the ends of the unit's range, 0 and the
        // unit's maximum.
        return s.TMin > 0 ? StateCellColour::Red : StateCellColour::Black;
    case TMax:
        return s.TMax < unitMaximumOrZero(s.Unit) ? StateCellColour::Red : StateCellColour::Black;
    default:
        break;
    }
    if (column >= Q1 && column <= Q16) {
        // Output values 0, 1 and 2 are grey, red and blue; any other value is black.
        switch (s.Outputs[static_cast<std::size_t>(column - Q1)]) {
        case 0:
            return StateCellColour::Grey;
        case 1:
            return StateCellColour::Red;
        case 2:
            return StateCellColour::Blue;
        default:
            return StateCellColour::Black;
        }
    }
    return StateCellColour::Black;
}

std::string noteName(int machine, NoteList list, int row) {
    // Outputs are named by row, SmAQ1 and so on. An input row uses its machine coil name when it
    // has one. Other input rows count from sm_coil::FirstInput, so row FirstInput becomes In1.
    const std::string prefix = "Sm" + letter(machine);
    if (list == NoteList::Outputs) {
        return prefix + "Q" + std::to_string(row);
    }
    const std::string name = machineCoilName(row);
    return prefix + (name.empty() ? "In" + std::to_string(row - (sm_coil::FirstInput - 1)) : name);
}

std::vector<ColumnTitle> noteColumns() {
    return {{"No", "No", 64},
            {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)", 150},
            {"LC", "ÇA", 30},
            {"Comment", "Notlar", 281}};
}

template <typename Notes>
GridView notesView(const Notes& notes, int machine, NoteList list, int tab, Language language) {
    // One row per note entry: name, ladder comment, Yes/No flag and comment. Only the flag cell
    // turns red, and only when the flag is 1.
    GridView view = emptyGridView(documentTitle(machine, tab), noteColumns(), language);
    for (std::size_t i = 0; i < notes.Comment.size(); ++i) {
        const std::int32_t shown = notes.ShowLadderComment[i];
        view.cells.push_back({noteName(machine, list, static_cast<int>(i) + 1), text(notes.LadderComment[i]),
                              yesNoText(shown).in(language), text(notes.Comment[i])});
        view.red.push_back({false, false, shown == 1, false});
    }
    return view;
}

template <typename Notes> CellEditor noteEditor(const Notes& notes, int row, int column) {
    CellEditor e;
    // Rows are 1-based. A row outside the list, or the No column, opens nothing.
    if (row < 1 || row > static_cast<int>(notes.Comment.size())) {
        return e;
    }
    const auto i = static_cast<std::size_t>(row - 1);
    switch (column) {
    case note_column::LadderComment:
        e.kind = CellEditorKind::Text;
        e.startText = text(notes.LadderComment[i]);
        // Ladder comments are limited to 20 characters and comments to 45.
        e.maxLength = 20;
        break;
    case note_column::LC:
        e.kind = CellEditorKind::Toggle;
        break;
    case note_column::Comment:
        e.kind = CellEditorKind::Text;
        e.startText = text(notes.Comment[i]);
        e.maxLength = 45;
        break;
    default:
        break;
    }
    return e;
}

} // namespace

GridView stateTableGridView(const Project& p, int machine, Language language) {
    GridView view = emptyGridView(documentTitle(machine, 0), stateColumns(), language);
    // An invalid machine still gets the titled columns, but no rows.
    if (!validMachine(machine)) {
        return view;
    }
    for (int line = 1; line <= kLines; ++line) {
        const StateLine& s = *lineOf(p, machine, line);
        std::vector<std::string> cells;
        std::vector<bool> red;
        std::vector<CellColour> colours;
        for (int column = 0; column < state_column::Count; ++column) {
            cells.push_back(cellText(s, line, column, language));
            colours.push_back(colourOf(s, line, column));
            // The red flags are taken from the colours, so the two views of a cell agree.
            red.push_back(colours.back() == CellColour::Red);
        }
        view.cells.push_back(std::move(cells));
        view.red.push_back(std::move(red));
        view.colours.push_back(std::move(colours));
    }
    return view;
}

GridView stateInputsGridView(const Project& p, int machine, Language language) {
    if (!validMachine(machine)) {
        // An invalid machine gets an empty grid titled as machine A's inputs tab.
        return emptyGridView(documentTitle(0, 1), noteColumns(), language);
    }
    return notesView(p.StateMachineTable.inputNotes(machine), machine, NoteList::Coils, 1, language);
}

GridView stateOutputsGridView(const Project& p, int machine, Language language) {
    if (!validMachine(machine)) {
        return emptyGridView(documentTitle(0, 2), noteColumns(), language);
    }
    return notesView(p.StateMachineTable.outputNotes(machine), machine, NoteList::Outputs, 2, language);
}

StateCellColour stateTableCellColour(const Project& p, int machine, int line, int column) {
    // A machine or line with no record is painted black.
    const StateLine* s = lineOf(p, machine, line);
    return s ? colourOf(*s, line, column) : StateCellColour::Black;
}

CellEditor stateTableCellEditor(const Project& p, int machine, int line, int column, Language language) {
    using namespace state_column;
    const StateLine* s = lineOf(p, machine, line);
    if (s == nullptr) {
        return {};
    }
    const bool english = language == Language::English;
    // The source list holds codes 0..17 in order, so a chosen position is the source code itself.
    const auto sourceList = [](std::int32_t source) {
        std::vector<std::string> items;
        for (std::int32_t code = 0; code <= 17; ++code) {
            items.push_back(conditionSourceText(code));
        }
        return listCellEditor(std::move(items), source);
    };
    const auto statusList = [&](std::int32_t source, std::int32_t status) {
        // Only sources 2..17 have a status. The list texts are taken from source 2 for every one
        // of them.
        if (source < 2 || source > 17) {
            return CellEditor{};
        }
        std::vector<std::string> items;
        for (std::int32_t code = 0; code <= 3; ++code) {
            items.push_back(conditionStatusText(2, code).in(language));
        }
        return listCellEditor(std::move(items), status);
    };
    const auto nextList = [](std::int32_t source, std::int32_t next) {
        if (source == 0) {
            return CellEditor{};
        }
        std::vector<std::string> items;
        for (int n = 1; n <= kLines; ++n) {
            items.push_back(std::to_string(n));
        }
        return listCellEditor(std::move(items), static_cast<std::int64_t>(next) - 1);
    };
    const auto timeEntry = [&](std::int32_t value) {
        CellEditor e;
        // Times open a masked entry only for a known unit; otherwise the cell opens nothing.
        if (isKnownUnit(s->Unit)) {
            e.kind = CellEditorKind::Masked;
            e.mask = unitEditMask(s->Unit);
            e.startText = TimerValueText(s->Unit, value);
        }
        return e;
    };
    switch (column) {
    case StateNo:
        if (line < 3) {
            return {};
        }
        return listCellEditor(english ? std::vector<std::string>{"Insert State", "Delete State"}
                                      : std::vector<std::string>{"Durum Ekle", "Durum Sil"},
                              -1);
    case C1:
        return sourceList(s->C1Source);
    case C2:
        return sourceList(s->C2Source);
    case C1Status:
        return statusList(s->C1Source, s->C1Status);
    case C2Status:
        return statusList(s->C2Source, s->C2Status);
    case C1Next:
        return nextList(s->C1Source, s->C1Next);
    case C2Next:
        return nextList(s->C2Source, s->C2Next);
    case TSet:
        return timeEntry(s->TSet);
    case TMin:
        return timeEntry(s->TMin);
    case TMax:
        return timeEntry(s->TMax);
    case Unit: {
        std::vector<std::string> items;
        // Unit codes 0..TmrTick2 are listed in order, so the chosen position is the unit code.
        for (std::int32_t u = 0; u <= time_unit::TmrTick2; ++u) {
            items.push_back(unitName(u).in(language));
        }
        return listCellEditor(std::move(items), s->Unit);
    }
    case Comment: {
        CellEditor e;
        e.kind = CellEditorKind::Text;
        e.startText = text(s->Comment);
        e.maxLength = 45;
        return e;
    }
    default:
        break;
    }
    // Q cells toggle without a list; toggleStateOutput decides the next value.
    if (column >= Q1 && column <= Q16) {
        CellEditor e;
        e.kind = CellEditorKind::Toggle;
        return e;
    }
    return {};
}

CellEditor stateNotesCellEditor(const Project& p, int machine, NoteList list, int row, int column,
                                Language /*language*/) {
    if (!validMachine(machine)) {
        return {};
    }
    const StateMachineBlock& sm = p.StateMachineTable;
    return list == NoteList::Coils ? noteEditor(sm.inputNotes(machine), row, column)
                                   : noteEditor(sm.outputNotes(machine), row, column);
}

EditResult applyStateTableEdit(ProjectDocument& doc, int machine, int line, int column,
                               const std::string& input, UserDialogs& ui) {
    using namespace state_column;
    // The editor is built in English only to learn the cell's kind and list. Its positions are the
    // same in either language.
    const CellEditor editor = stateTableCellEditor(doc.project(), machine, line, column, Language::English);
    if (editor.kind == CellEditorKind::None) {
        return {EditOutcome::NoEditor, {}};
    }
    std::int32_t position = 0;
    if (editor.kind == CellEditorKind::List) {
        // chosenPosition reads the input against the editor's list. An entry outside the list is
        // BadInput before anything changes.
        const auto chosen = chosenPosition(editor, input);
        if (!chosen) {
            return {EditOutcome::BadInput, {}};
        }
        position = *chosen;
    }
    // said records what the designer edits tell the user. designerOutcome reads it together with
    // the stored flag.
    ListeningDialogs said(ui);
    const auto stored = [&]() -> bool {
        switch (column) {
        case StateNo:
            // Position 0 is Insert State; 1 is Delete State.
            return position == 0 ? insertState(doc, machine, line, said)
                                 : deleteState(doc, machine, line, said);
        case C1:
        case C2:
            return setStateSource(doc, machine, line, column == C1 ? 1 : 2, position);
        case C1Status:
        case C2Status:
            return setStateStatus(doc, machine, line, column == C1Status ? 1 : 2, position);
        case C1Next:
        case C2Next:
            return setStateNext(doc, machine, line, column == C1Next ? 1 : 2, position + 1);
        case Unit:
            return chooseStateUnit(doc, machine, line, position);
        case TSet:
            return enterStateTime(doc, machine, line, StateTimeField::TSet, input, said);
        case TMin:
            return enterStateTime(doc, machine, line, StateTimeField::TMin, input, said);
        case TMax:
            return enterStateTime(doc, machine, line, StateTimeField::TMax, input, said);
        case Comment:
            return setStateComment(doc, machine, line, input, said);
        default:
            // Every other column that opened an editor is a Q column, so column - Q1 + 1 is the
            // output number 1..16.
            return toggleStateOutput(doc, machine, line, column - Q1 + 1, said);
        }
    }();
    return designerOutcome(stored, said);
}

EditResult applyStateNotesEdit(ProjectDocument& doc, int machine, NoteList list, int row, int column,
                               const std::string& input, UserDialogs& ui) {
    const CellEditor editor =
        stateNotesCellEditor(doc.project(), machine, list, row, column, Language::English);
    if (editor.kind == CellEditorKind::None) {
        return {EditOutcome::NoEditor, {}};
    }
    ListeningDialogs said(ui);
    bool stored = false;
    // Only three columns open an editor, so the default case is the LC toggle.
    switch (column) {
    case note_column::LadderComment:
        stored = storeStateMachineLadderComment(doc, machine, list, row, input, said);
        break;
    case note_column::Comment:
        stored = storeStateMachineComment(doc, machine, list, row, input, said);
        break;
    default:
        stored = toggleStateMachineLC(doc, machine, list, row);
        break;
    }
    return designerOutcome(stored, said);
}

BiText stateMachineDesignerTitle() {
    return {"State Machine Designer", "Durum Makinesi Tasarımı"};
}

// Tabs 0..5 cover both machines: tab / 3 is the machine and tab % 3 the kind. Tab 2 gives "Sm_A
// Outputs", and any tab outside 0..5 gives "?".
BiText stateMachineTabCaption(int tab) {
    static constexpr std::array<std::pair<const char*, const char*>, 3> kKinds = {
        {{"Table", "Tablosu"}, {"Inputs", "Girişler"}, {"Outputs", "Çıkışlar"}}};
    if (tab < 0 || tab > 5) {
        return BiText::same("?");
    }
    const std::string prefix = "Sm_" + letter(tab / 3) + " ";
    const auto& kind = kKinds[static_cast<std::size_t>(tab % 3)];
    return {prefix + kind.first, prefix + kind.second};
}

BiText stateMachineRetentiveCaption(int machine) {
    // The caption has a leading space and ends with ": ", ready for the retentive value to follow.
    const std::string m = letter(machine);
    return {" State Machine " + m + "; Retentive: ", " Durum Makinesi " + m + "; Rezerv: "};
}

std::array<BiText, 6> stateMachineInformation(int machine) {
    // Six fixed help lines in English and Turkish, each filled with the machine's letter.
    const std::string m = letter(machine);
    const std::string sm = "Sm" + m;
    // Turkish genitive suffix of the letter: "A'nın", "B'nin".
    const std::string of = m + (machine == 0 ? "'nın" : "'nin");
    return {{
        {"When " + sm + "Rst is ON; execution jumps to the State at Line 1 (from any State).",
         sm + "Rst girişi ON iken, akış 1 numaralı satırdaki Duruma atlar (herhangi bir Durumdan)."},
        {"When " + sm + "Jmp is ON; execution jumps to the State at Line 2 (from any State).",
         sm + "Jmp girişi ON iken, akış 2 numaralı satırdaki Duruma atlar (herhangi bir Durumdan)."},
        {sm + "Rst input is more prior than " + sm + "Jmp input.",
         sm + "Rst girişi " + sm + "Jmp girişinden daha önceliklidir."},
        {"Condition 1 (C1) is more prior than Condition 2 (C2).",
         "1.Koşul (C1), 2.Koşuldan (C2) daha önceliklidir."},
        {"'Tmr' in colomn C1 and C2 represents internal timer of State Machine " + m + ".",
         "C1 ve C2 kolonlarındaki 'Tmr' Durum Makinesi " + of + " dahili zaman rölesidir."},
        {"In1 ... In16 in colomn C1 and C2 represent " + sm + "In1 ... " + sm +
             "In16 inputs of State Machine " + m + ".",
         "C1 ve C2 kolonlarındaki In1 ... In16, Durum Makinesi " + of + " " + sm + "In1 ... " + sm +
             "In16 girişleridir."},
    }};
}

} // namespace ladder
