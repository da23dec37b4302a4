// The state machine designer's grids as texts and colours, and what their cells open.

#include "editing/state_grids.h"
#include "model/codepage.h"
#include "model/new_project.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace ladder {
namespace {

using namespace state_column;

StateLine& lineOf(Project& p, int machine, int n) {
    return p.StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(n - 1)];
}

const std::string& cell(const GridView& v, int line, int column) {
    return v.cells.at(static_cast<std::size_t>(line - 1)).at(static_cast<std::size_t>(column));
}
bool red(const GridView& v, int line, int column) {
    return v.red.at(static_cast<std::size_t>(line - 1)).at(static_cast<std::size_t>(column));
}

TEST(StateGrids, FreshStateTableInBothLanguages) {
    const auto fresh = makeNewProject();
    const Project& p = *fresh;
    const GridView en = stateTableGridView(p, 0, Language::English);
    ASSERT_EQ(en.rows(), 48);
    ASSERT_EQ(en.columns(), 28);
    ASSERT_EQ(en.columnWidths.size(), 28u);
    EXPECT_EQ(en.title, "State Machine A - Sm_A Table");
    EXPECT_EQ(en.columnTitles[StateNo], "State No");
    EXPECT_EQ(en.columnTitles[C2Next], "C2 Next");
    EXPECT_EQ(en.columnTitles[Q1], "Q1");
    EXPECT_EQ(en.columnTitles[Q16], "Q16");
    EXPECT_EQ(en.columnTitles[TMax], "t.Max.");
    EXPECT_EQ(en.columnTitles[Comment], "Comment");
    EXPECT_EQ(cell(en, 1, StateNo), "1 (Rst)");
    EXPECT_EQ(cell(en, 2, StateNo), "2 (Jmp)");
    EXPECT_EQ(cell(en, 48, StateNo), "48");
    EXPECT_TRUE(red(en, 1, StateNo));
    EXPECT_TRUE(red(en, 2, StateNo));
    EXPECT_FALSE(red(en, 3, StateNo));
    // With no source set, all six condition columns of a plain line show "---" rather than a code.
    for (const int column : {C1, C1Status, C1Next, C2, C2Status, C2Next}) {
        EXPECT_EQ(cell(en, 5, column), "---") << column;
    }
    // The outputs are consecutive columns from Q1 to Q16, so Q1 + 4 is Q5. The default time is
    // shown in the default 1/10 sec unit, so a stored 10 reads "001.0" and the maximum reads
    // "999.9".
    EXPECT_EQ(cell(en, 5, Q1 + 4), "OFF");
    EXPECT_EQ(cell(en, 5, TSet), "001.0");
    EXPECT_EQ(cell(en, 5, Unit), "1/10 sec.");
    EXPECT_EQ(cell(en, 5, TMin), "000.0");
    EXPECT_EQ(cell(en, 5, TMax), "999.9");
    EXPECT_EQ(cell(en, 5, Comment), "");
    // The loop starts at column 1, skipping the state number column (index 0, as the Turkish title
    // order below shows). On a plain line no other column is ever red.
    for (int column = 1; column < 28; ++column) {
        EXPECT_FALSE(red(en, 5, column)) << column;
    }

    // Machine index 1 is B. The column titles follow the language, but "t.SET" reads the same in
    // both.
    const GridView tr = stateTableGridView(p, 1, Language::Turkish);
    EXPECT_EQ(tr.title, "Durum Makinesi B - Sm_B Tablosu");
    const std::vector<std::string> turkish = {"Durum No", "C1",       "C1 Durum",  "C1 Sonraki",
                                              "C2",       "C2 Durum", "C2 Sonraki"};
    // The first seven titles fix the column order: StateNo, C1, C1Status, C1Next, C2, C2Status,
    // C2Next.
    EXPECT_EQ(std::vector<std::string>(tr.columnTitles.begin(), tr.columnTitles.begin() + 7), turkish);
    EXPECT_EQ(tr.columnTitles[TSet], "t.SET");
    EXPECT_EQ(tr.columnTitles[Unit], "Birim");
    EXPECT_EQ(tr.columnTitles[TMax], "t.Maks.");
    EXPECT_EQ(tr.columnTitles[Comment], "Notlar");
    EXPECT_EQ(cell(tr, 5, Unit), "1/10 san.");
}

// One line of machine B changed, then one cell read in English and Turkish with its colour.
struct CellCase {
    // Each case names itself, edits one line of machine B, then checks one cell's English text,
    // Turkish text and colour.
    const char* what;
    int line;
    std::function<void(StateLine&)> change;
    int column;
    std::string en, tr;
    // The expected colour is compared with stateTableCellColour directly. It must also match the
    // grid's red flag, which is set only for Red.
    StateCellColour colour;
};

// Each case builds its own fresh project, so no change leaks into the next case.
TEST(StateGrids, CellTextsAndColours) {
    const auto black = StateCellColour::Black, redC = StateCellColour::Red, blue = StateCellColour::Blue,
               grey = StateCellColour::Grey;
    const std::vector<CellCase> cases = {
        {"timer source has no status", 4, [](StateLine& s) { s.C1Source = 1; }, C1Status, "---", "---",
         black},
        {"timer source", 4, [](StateLine& s) { s.C1Source = 1; }, C1, "Tmr", "Tmr", black},
        {"input status", 4, [](StateLine& s) { s.C2Source = 17, s.C2Status = 2; }, C2Status, "Ris.Edge",
         "Yük.Ken.", black},
        {"falling edge", 4, [](StateLine& s) { s.C1Source = 2, s.C1Status = 3; }, C1Status, "Fal.Edge",
         "Düş.Ken.", black},
        {"input source", 4, [](StateLine& s) { s.C2Source = 17; }, C2, "In16", "In16", black},
        {"next in order", 4, [](StateLine& s) { s.C1Source = 1; }, C1Next, "5. State", "5. Durum", black},
        {"next elsewhere", 4, [](StateLine& s) { s.C1Source = 1, s.C1Next = 9; }, C1Next, "9. State",
         "9. Durum", blue},
        {"next to itself", 4, [](StateLine& s) { s.C2Source = 3, s.C2Next = 4; }, C2Next, "4. State",
         "4. Durum", redC},
        {"48 goes on to 1", 48, [](StateLine& s) { s.C1Source = 1; }, C1Next, "1. State", "1. Durum", black},
        {"unused next is plain", 4, [](StateLine& s) { s.C1Next = 4; }, C1Next, "---", "---", black},
        {"output ON", 4, [](StateLine& s) { s.Outputs[2] = 1; }, Q1 + 2, "ON", "ON", redC},
        {"output PLS", 4, [](StateLine& s) { s.Outputs[15] = 2; }, Q16, "PLS", "PLS", blue},
        {"output OFF", 4, [](StateLine&) {}, Q1, "OFF", "OFF", grey},
        {"pulse unit", 4, [](StateLine& s) { s.Unit = 7, s.TMax = 65535; }, Unit, "TmrTick1", "TmrTick1",
         redC},
        {"pulse value", 4, [](StateLine& s) { s.Unit = 5; }, TSet, "00010", "00010", black},
        {"min:sec value", 4, [](StateLine& s) { s.Unit = 2, s.TSet = 779; }, TSet, "12:59", "12:59", black},
        {"unit name", 4, [](StateLine& s) { s.Unit = 3; }, Unit, "Hr:Min", "Sa:Dak", black},
        {"minimum above 0", 4, [](StateLine& s) { s.TMin = 5; }, TMin, "000.5", "000.5", redC},
        {"maximum below the unit's", 4, [](StateLine& s) { s.TMax = 100; }, TMax, "010.0", "010.0", redC},
        {"comment", 4, [](StateLine& s) { setText(s.Comment, "Füller"); }, Comment, "Füller", "Füller",
         black},
        // What a damaged file can hold shows as a number or "?" and indexes nothing.
        {"unknown unit", 4, [](StateLine& s) { s.Unit = 12; }, Unit, "?", "?", black},
        {"value of an unknown unit", 4, [](StateLine& s) { s.Unit = 12; }, TSet, "10", "10", black},
        {"maximum of an unknown unit", 4, [](StateLine& s) { s.Unit = 12; }, TMax, "9999", "9999", black},
        {"negative unit", 4, [](StateLine& s) { s.Unit = -1; }, Unit, "?", "?", black},
        {"unknown source", 4, [](StateLine& s) { s.C1Source = 99; }, C1, "?", "?", black},
        {"status of an unknown source", 4, [](StateLine& s) { s.C1Source = 99; }, C1Status, "---", "---",
         black},
        {"unknown status", 4, [](StateLine& s) { s.C1Source = 5, s.C1Status = 9; }, C1Status, "?", "?",
         black},
        {"next 0", 4, [](StateLine& s) { s.C1Source = 1, s.C1Next = 0; }, C1Next, "0. State", "0. Durum",
         blue},
        {"unknown output", 4, [](StateLine& s) { s.Outputs[0] = 7; }, Q1, "?", "?", black},
    };
    // Each case is checked in both languages from the same edited project, so the texts and colour
    // describe one stored state.
    for (const CellCase& c : cases) {
        const auto owned = makeNewProject();
        Project& p = *owned;
        c.change(lineOf(p, 1, c.line));
        const GridView en = stateTableGridView(p, 1, Language::English);
        const GridView tr = stateTableGridView(p, 1, Language::Turkish);
        EXPECT_EQ(cell(en, c.line, c.column), c.en) << c.what;
        EXPECT_EQ(cell(tr, c.line, c.column), c.tr) << c.what;
        EXPECT_EQ(stateTableCellColour(p, 1, c.line, c.column), c.colour) << c.what;
        // Blue and Grey cells must not appear red in the view, and Red ones must.
        EXPECT_EQ(red(en, c.line, c.column), c.colour == StateCellColour::Red) << c.what;
        // Machine A is not touched by a change of B.
        EXPECT_EQ(stateTableGridView(p, 0, Language::English).cells,
                  stateTableGridView(*makeNewProject(), 0, Language::English).cells)
            << c.what;
    }
}

// Machine B's coil list holds 20 notes: four fixed coils (Rst, Jmp, Int, En), then In1 to In16.
// Index 4 is therefore SmBIn1 and index 19 is SmBIn16.
TEST(StateGrids, CoilAndOutputNotes) {
    const auto owned = makeNewProject();
    Project& p = *owned;
    auto& coils = p.StateMachineTable.inputNotes(1);
    setText(coils.LadderComment[4], "Start");
    coils.ShowLadderComment[4] = 1;
    setText(coils.Comment[19], "last");
    coils.ShowLadderComment[19] = 5; // damaged: neither No nor Yes
    auto& outputs = p.StateMachineTable.outputNotes(0);
    setText(outputs.LadderComment[15], "Pump");

    // The LC column shows the ShowLadderComment flag. A flag of 1 shows "Yes" in red and 0 shows
    // "No". Any other value, such as the 5 above, shows "?".
    const GridView coilsEn = stateInputsGridView(p, 1, Language::English);
    EXPECT_EQ(coilsEn.title, "State Machine B - Sm_B Inputs");
    EXPECT_EQ(coilsEn.columnTitles, (std::vector<std::string>{"No", "Ladder Comment (LC)", "LC", "Comment"}));
    ASSERT_EQ(coilsEn.rows(), 20);
    const std::vector<std::string> firstNames = {"SmBRst", "SmBJmp", "SmBInt", "SmBEn", "SmBIn1"};
    for (std::size_t i = 0; i < firstNames.size(); ++i) {
        EXPECT_EQ(coilsEn.cells[i][0], firstNames[i]);
    }
    EXPECT_EQ(coilsEn.cells[19][0], "SmBIn16");
    EXPECT_EQ(coilsEn.cells[4][1], "Start");
    EXPECT_EQ(coilsEn.cells[4][2], "Yes");
    EXPECT_TRUE(coilsEn.red[4][2]);
    EXPECT_EQ(coilsEn.cells[3][2], "No");
    EXPECT_FALSE(coilsEn.red[3][2]);
    EXPECT_EQ(coilsEn.cells[19][2], "?");
    EXPECT_EQ(coilsEn.cells[19][3], "last");

    const GridView coilsTr = stateInputsGridView(p, 1, Language::Turkish);
    EXPECT_EQ(coilsTr.title, "Durum Makinesi B - Sm_B Girişler");
    EXPECT_EQ(coilsTr.columnTitles,
              (std::vector<std::string>{"No", "Çizim Açıklaması (ÇA)", "ÇA", "Notlar"}));
    EXPECT_EQ(coilsTr.cells[4][2], "Var");
    EXPECT_EQ(coilsTr.cells[3][2], "Yok");

    // The output notes of machine A hold 16 rows named SmAQ1 to SmAQ16. The LC column shows only
    // the flag, so text without its flag still reads "Yok".
    const GridView outs = stateOutputsGridView(p, 0, Language::Turkish);
    EXPECT_EQ(outs.title, "Durum Makinesi A - Sm_A Çıkışlar");
    ASSERT_EQ(outs.rows(), 16);
    EXPECT_EQ(outs.cells[0][0], "SmAQ1");
    EXPECT_EQ(outs.cells[15][0], "SmAQ16");
    EXPECT_EQ(outs.cells[15][1], "Pump");
    EXPECT_EQ(outs.cells[15][2], "Yok"); // a ladder comment without its flag

    // Machine indexes outside 0 and 1 yield empty grids of zero rows from all three views, rather
    // than reading outside the table.
    for (const int machine : {-1, 2}) {
        EXPECT_EQ(stateTableGridView(p, machine, Language::English).rows(), 0);
        EXPECT_EQ(stateInputsGridView(p, machine, Language::English).rows(), 0);
        EXPECT_EQ(stateOutputsGridView(p, machine, Language::English).rows(), 0);
    }
}

TEST(StateGrids, WhatACellOpens) {
    const auto owned = makeNewProject();
    Project& p = *owned;
    StateLine& s = lineOf(p, 0, 6);
    s.C1Source = 4;
    s.C1Status = 1;
    s.C1Next = 12;
    s.Unit = 2;
    s.TSet = 779;
    s.TMax = 5999;
    setText(s.Comment, "Wait");

    const auto open = [&](int line, int column, Language lang = Language::English) {
        return stateTableCellEditor(p, 0, line, column, lang);
    };
    EXPECT_EQ(open(2, StateNo).kind, CellEditorKind::None);
    const CellEditor states = open(3, StateNo, Language::Turkish);
    EXPECT_EQ(states.items, (std::vector<std::string>{"Durum Ekle", "Durum Sil"}));
    EXPECT_EQ(states.currentIndex, -1);
    EXPECT_EQ(open(48, StateNo).items, (std::vector<std::string>{"Insert State", "Delete State"}));

    // The source list has 18 entries in stored-code order, so the stored code 4 is also the
    // preselected index.
    const CellEditor source = open(6, C1);
    ASSERT_EQ(source.items.size(), 18u);
    EXPECT_EQ(source.items[1], "Tmr");
    EXPECT_EQ(source.items[17], "In16");
    EXPECT_EQ(source.currentIndex, 4);
    EXPECT_EQ(open(6, C1Status, Language::Turkish).items,
              (std::vector<std::string>{"ON", "OFF", "Yük.Ken.", "Düş.Ken."}));
    EXPECT_EQ(open(6, C1Status).currentIndex, 1);
    // C2 has no source on this line, so neither its status nor its next state can be edited.
    EXPECT_EQ(open(6, C2Status).kind, CellEditorKind::None); // no source
    EXPECT_EQ(open(6, C2Next).kind, CellEditorKind::None);
    // The next-state list runs "1" to "48", so stored state 12 preselects index 11.
    const CellEditor next = open(6, C1Next);
    ASSERT_EQ(next.items.size(), 48u);
    EXPECT_EQ(next.items.front(), "1");
    EXPECT_EQ(next.items.back(), "48");
    EXPECT_EQ(next.currentIndex, 11);

    // The min:sec unit opens a masked editor whose start text uses the same formatting as the grid
    // cell.
    const CellEditor time = open(6, TSet);
    EXPECT_EQ(time.kind, CellEditorKind::Masked);
    EXPECT_EQ(time.mask, "!99:99;0;0");
    EXPECT_EQ(time.startText, "12:59");
    EXPECT_EQ(open(6, TMax).startText, "99:59");
    // The unit list's index equals the stored unit code: code 2 is min:sec, shown in Turkish as
    // "Dak:San".
    const CellEditor unit = open(6, Unit, Language::Turkish);
    ASSERT_EQ(unit.items.size(), 9u);
    EXPECT_EQ(unit.items[2], "Dak:San");
    EXPECT_EQ(unit.currentIndex, 2);
    // Comment entry is capped at 45 characters, the same length the random-bytes test allows for.
    const CellEditor comment = open(6, Comment);
    EXPECT_EQ(comment.kind, CellEditorKind::Text);
    EXPECT_EQ(comment.startText, "Wait");
    EXPECT_EQ(comment.maxLength, 45);
    EXPECT_EQ(open(1, Q1 + 4).kind, CellEditorKind::Toggle); // line 1 explains itself
    EXPECT_EQ(open(6, Q16).kind, CellEditorKind::Toggle);

    // Damaged codes select nothing and open no entry they cannot be read back from.
    StateLine& d = lineOf(p, 0, 7);
    d.C1Source = 99;
    d.C2Source = 1;
    d.C2Next = 0;
    d.Unit = 12;
    EXPECT_EQ(open(7, C1).currentIndex, -1);
    EXPECT_EQ(open(7, C1Status).kind, CellEditorKind::None);
    EXPECT_EQ(open(7, C1Next).currentIndex, 7); // an unknown source is still a source
    EXPECT_EQ(open(7, C2Next).currentIndex, -1);
    EXPECT_EQ(open(7, Unit).currentIndex, -1);
    EXPECT_EQ(open(7, TSet).kind, CellEditorKind::None);
    EXPECT_EQ(open(0, C1).kind, CellEditorKind::None);
    EXPECT_EQ(open(49, C1).kind, CellEditorKind::None);
    EXPECT_EQ(stateTableCellEditor(p, 2, 5, C1, Language::English).kind, CellEditorKind::None);

    // The notes grids.
    setText(p.StateMachineTable.outputNotes(1).LadderComment[2], "Lamp");
    // Note rows are 1-based, so row 3 edits LadderComment[2]. Ladder comments are capped at 20
    // characters and comments at 45. The LC flag toggles, rows past 20 coils or 16 outputs open
    // nothing, and the name column is never editable.
    const CellEditor lc =
        stateNotesCellEditor(p, 1, NoteList::Outputs, 3, note_column::LadderComment, Language::English);
    EXPECT_EQ(lc.kind, CellEditorKind::Text);
    EXPECT_EQ(lc.startText, "Lamp");
    EXPECT_EQ(lc.maxLength, 20);
    EXPECT_EQ(
        stateNotesCellEditor(p, 1, NoteList::Coils, 20, note_column::Comment, Language::English).maxLength,
        45);
    EXPECT_EQ(stateNotesCellEditor(p, 1, NoteList::Coils, 20, note_column::LC, Language::English).kind,
              CellEditorKind::Toggle);
    EXPECT_EQ(stateNotesCellEditor(p, 1, NoteList::Coils, 21, note_column::LC, Language::English).kind,
              CellEditorKind::None);
    EXPECT_EQ(stateNotesCellEditor(p, 1, NoteList::Outputs, 17, note_column::LC, Language::English).kind,
              CellEditorKind::None);
    EXPECT_EQ(stateNotesCellEditor(p, 0, NoteList::Outputs, 1, note_column::Name, Language::English).kind,
              CellEditorKind::None);
}

// Whatever a damaged file puts into the block, every cell shows something and opens safely.
TEST(StateGrids, AnyStoredBytesShowAndOpenSafely) {
    // A fixed seed makes any failing round reproducible.
    std::mt19937 rng(20261212);
    for (int round = 0; round < 16; ++round) {
        const auto owned = makeNewProject();
        Project& p = *owned;
        // The whole block is overwritten as 4-byte words. Any tail shorter than 4 bytes keeps its
        // fresh value.
        auto* bytes = reinterpret_cast<unsigned char*>(&p.StateMachineTable);
        for (std::size_t at = 0; at + 4 <= sizeof(StateMachineBlock); at += 4) {
            // Even rounds: any bits; odd rounds: small numbers, next to the ends of every range.
            const std::int32_t v = round % 2 == 0 ? static_cast<std::int32_t>(rng())
                                                  : std::uniform_int_distribution<std::int32_t>(-2, 70)(rng);
            std::memcpy(bytes + at, &v, sizeof v);
        }
        for (const int machine : {0, 1}) {
            for (const Language lang : {Language::English, Language::Turkish}) {
                const GridView table = stateTableGridView(p, machine, lang);
                ASSERT_EQ(table.rows(), 48);
                for (const auto& row : table.cells) {
                    ASSERT_EQ(row.size(), 28u);
                    for (const std::string& text : row) {
                        // 3 × 45 = 135 bytes gives each of the 45 comment characters room for up
                        // to three bytes.
                        EXPECT_LE(text.size(), 3u * 45u); // at most a 45-character comment
                    }
                }
                EXPECT_EQ(stateInputsGridView(p, machine, lang).rows(), 20);
                EXPECT_EQ(stateOutputsGridView(p, machine, lang).rows(), 16);
                for (int line = 1; line <= 48; ++line) {
                    for (int column = 0; column < Count; ++column) {
                        const CellEditor e = stateTableCellEditor(p, machine, line, column, lang);
                        // A preselection of -1 passes this check even when the list is empty. Any
                        // real index must lie inside the list.
                        EXPECT_LT(e.currentIndex, static_cast<int>(e.items.size()));
                        // The colour result is discarded. The call only has to return without
                        // failing on damaged codes.
                        stateTableCellColour(p, machine, line, column);
                    }
                }
            }
        }
    }
}

// Each machine has three tabs: Table, Inputs and Outputs. Captions 0 to 2 are A's and 3 to 5 are
// B's, and index 6 falls outside and shows "?".
TEST(StateGrids, CaptionsAndInformationLines) {
    EXPECT_EQ(stateMachineDesignerTitle().tr, "Durum Makinesi Tasarımı");
    EXPECT_EQ(stateMachineTabCaption(0).en, "Sm_A Table");
    EXPECT_EQ(stateMachineTabCaption(4).tr, "Sm_B Girişler");
    EXPECT_EQ(stateMachineTabCaption(5).en, "Sm_B Outputs");
    EXPECT_EQ(stateMachineTabCaption(6).en, "?");
    EXPECT_EQ(stateMachineRetentiveCaption(0).en, " State Machine A; Retentive: ");
    EXPECT_EQ(stateMachineRetentiveCaption(1).tr, " Durum Makinesi B; Rezerv: ");

    // Each machine has six information lines, identical except for the machine's letter and the
    // coil names built from it.
    const auto a = stateMachineInformation(0);
    EXPECT_EQ(a[0].tr,
              "SmARst girişi ON iken, akış 1 numaralı satırdaki Duruma atlar (herhangi bir Durumdan).");
    EXPECT_EQ(a[4].en, "'Tmr' in colomn C1 and C2 represents internal timer of State Machine A.");
    EXPECT_EQ(a[4].tr, "C1 ve C2 kolonlarındaki 'Tmr' Durum Makinesi A'nın dahili zaman rölesidir.");
    const auto b = stateMachineInformation(1);
    const std::array<BiText, 6> expected = {{
        {"When SmBRst is ON; execution jumps to the State at Line 1 (from any State).",
         "SmBRst girişi ON iken, akış 1 numaralı satırdaki Duruma atlar (herhangi bir Durumdan)."},
        {"When SmBJmp is ON; execution jumps to the State at Line 2 (from any State).",
         "SmBJmp girişi ON iken, akış 2 numaralı satırdaki Duruma atlar (herhangi bir Durumdan)."},
        {"SmBRst input is more prior than SmBJmp input.",
         "SmBRst girişi SmBJmp girişinden daha önceliklidir."},
        {"Condition 1 (C1) is more prior than Condition 2 (C2).",
         "1.Koşul (C1), 2.Koşuldan (C2) daha önceliklidir."},
        {"'Tmr' in colomn C1 and C2 represents internal timer of State Machine B.",
         "C1 ve C2 kolonlarındaki 'Tmr' Durum Makinesi B'nin dahili zaman rölesidir."},
        {"In1 ... In16 in colomn C1 and C2 represent SmBIn1 ... SmBIn16 inputs of State Machine B.",
         "C1 ve C2 kolonlarındaki In1 ... In16, Durum Makinesi B'nin SmBIn1 ... SmBIn16 girişleridir."},
    }};
    EXPECT_EQ(b, expected);
}

} // namespace
} // namespace ladder
