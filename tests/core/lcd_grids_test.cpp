// The menu designer's and the run-time screens editor's grids through the one grid protocol: what a
// cell opens, what an entry comes to, and ladder-cli edit on those grids.

#include "cli/cli.h"
#include "editing/entry_rules.h"
#include "editing/grids.h"
#include "editing/lcd_grids.h"
#include "model/codepage.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace ladder {
namespace {

// Every byte of every block.
std::vector<std::byte> snapshot(const Project& p) {
    // Concatenates the blocks in blockIndex order, so two snapshots are equal only when every
    // block matches byte for byte. That is how an entry that reports no change is shown to have
    // written nothing.
    std::vector<std::byte> bytes;
    for (const BlockInfo& b : blockIndex()) {
        const auto s = blockBytes(p, b.index);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return bytes;
}

// Level and line are 1-based, as the grids number them: menuLine(p, 1, 1) is MenuDesignTable[0][0]
// and menuLine(p, 3, 2) is [2][1].
MenuLine& menuLine(Project& p, int level, int line) {
    return p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
}
// The screen number is used as the index as given, so screen 0 is the first row of the table,
// while sub is 1-based: subScreen(p, 5, 1) is RunTimeScreenTable[5][0], which the last check of
// EntriesAndWhatTheyComeTo reads directly.
SubScreen& subScreen(Project& p, int screen, int sub) {
    return p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
}

// Level 1: five lines in the list, tagged by their comment; level 2 asks a password. Screen 5 shows
// a timer's preset in sub screen 1; sub screen 2 shows nothing. Some stored values are damaged:
// line 2 of level 3 and sub screen 1 of screen 6.
void designFixture(ProjectDocument& doc) {
    // One edit naming every block sets up the whole fixture. Each case then builds it afresh, so
    // no case sees another's changes.
    doc.edit(BlockSet::all(), [](Project& p) {
        for (int n = 1; n <= 32; ++n) {
            MenuLine& m = menuLine(p, 1, n);
            setText(m.Comment, "c" + std::to_string(n));
            m.EndMark = n > 5 ? 1 : 0;
        }
        setText(menuLine(p, 1, 1).Line1, "Fill time");
        menuLine(p, 1, 3).ParamKind = 9; // PTC offsets: two numbers
        // MenuLevelTable is indexed from 0, so entries 1 and 2 are levels 2 and 3 and level 1
        // keeps no password. That is why the level 1 prompt text opens no editor.
        p.MenuLevelTable[1].PasswordActive = 1;
        p.MenuLevelTable[2].PasswordActive = 1;
        // The values are out of every range: kind 99, number 500, row 3 and column -4. Their lists
        // still open, but with currentIndex -1, and the number cell opens nothing because a kind
        // that is not in the list has no numbers.
        MenuLine& damaged = menuLine(p, 3, 2);
        damaged.ParamKind = 99;
        damaged.ParamNo = 500;
        damaged.Row = 3;
        damaged.Col = -4;
        SubScreen& s = subScreen(p, 5, 1);
        s.ParamKind = 7;
        s.ParamNo = 3;
        s.Duration = 5;
        setText(s.Line2, "tank 1");
        subScreen(p, 5, 2).ParamKind = 0;
        // Kind 99, backlight 7 and row 0 are out of range. The duration is the largest int, and
        // the duration editor shows it in full as "2147483647" instead of padding it like "005".
        SubScreen& bad = subScreen(p, 6, 1);
        bad.ParamKind = 99;
        bad.Backlight = 7;
        bad.Row = 0;
        bad.Duration = 2147483647;
    });
}

// These build the three kinds of page: a menu level's lines, a level's password prompt, and a
// screen's sub screens.
DesignerPage menu(int level) {
    return {DesignerGrid::MenuLines, level};
}
DesignerPage prompt(int level) {
    return {DesignerGrid::LevelPrompt, level};
}
DesignerPage screen(int number) {
    return {DesignerGrid::SubScreens, number};
}

TEST(LcdGrids, WhatEachCellOpens) {
    ProjectDocument doc;
    designFixture(doc);
    using K = CellEditorKind;
    // One row per cell. Only the fields named by the kind in each field's comment are checked; for
    // None only the kind itself is compared.
    const struct {
        const char* what;
        DesignerPage page;
        int row, column;
        K kind;
        int items;        // List: how many entries
        int current;      // List: the entry of the stored value
        std::string text; // List: one entry (the last); Masked and Text: the start text
        int maxLength;    // Text
        bool whileTyping; // Text
    } cases[] = {
        {"line commands", menu(1), 4, 0, K::List, 5, -1, "Erase Last Line Mark", 0, false},
        {"line text", menu(1), 1, 1, K::Text, 0, -1, "Fill time", 16, true},
        {"line kind", menu(1), 1, 3, K::List, 12, 0, "Special Password", 0, false},
        {"line number", menu(1), 3, 4, K::List, 2, 0, "PTC2 Offset", 0, false},
        {"line row", menu(1), 1, 5, K::List, 2, 1, "2", 0, false},
        {"line column", menu(1), 1, 6, K::List, 16, 5, "16", 0, false},
        {"line comment", menu(1), 7, 7, K::Text, 0, -1, "c7", 45, false},
        {"damaged kind", menu(3), 2, 3, K::List, 12, -1, "Special Password", 0, false},
        {"damaged kind: no numbers", menu(3), 2, 4, K::None, 0, -1, "", 0, false},
        {"damaged row", menu(3), 2, 5, K::List, 2, -1, "2", 0, false},
        {"damaged column", menu(3), 2, 6, K::List, 16, -1, "16", 0, false},
        {"line 33", menu(1), 33, 1, K::None, 0, -1, "", 0, false},
        {"level 4", menu(4), 1, 1, K::None, 0, -1, "", 0, false},
        {"password switch", prompt(1), 1, 0, K::Toggle, 0, -1, "", 0, false},
        {"no password: no prompt text", prompt(1), 1, 1, K::None, 0, -1, "", 0, false},
        {"prompt text", prompt(2), 1, 2, K::Text, 0, -1, "L2:", 16, true},
        {"password", prompt(2), 1, 3, K::Text, 0, -1, "7A3C", 4, false},
        {"prompt column", prompt(2), 1, 5, K::List, 16, 6, "16", 0, false},
        {"prompt row 2", prompt(2), 2, 0, K::None, 0, -1, "", 0, false},
        {"sub screen number", screen(5), 1, 0, K::None, 0, -1, "", 0, false},
        {"sub screen active", screen(5), 2, 1, K::Toggle, 0, -1, "", 0, false},
        {"sub screen text", screen(5), 1, 3, K::Text, 0, -1, "tank 1", 16, true},
        {"screen kind", screen(5), 1, 4, K::List, 21, 7, "Date; DD/MM/YYYY", 0, false},
        {"screen number", screen(5), 1, 5, K::List, 32, 2, "32", 0, false},
        {"no parameter: no row", screen(5), 2, 6, K::None, 0, -1, "", 0, false},
        {"duration", screen(5), 1, 8, K::Masked, 0, -1, "005", 0, false},
        {"backlight", screen(5), 1, 9, K::List, 4, 1, "Aux48", 0, false},
        {"welcome: no kind", screen(0), 1, 4, K::None, 0, -1, "", 0, false},
        {"welcome: no backlight", screen(0), 1, 9, K::None, 0, -1, "", 0, false},
        {"welcome duration", screen(0), 1, 8, K::Masked, 0, -1, "003", 0, false},
        {"damaged screen kind", screen(6), 1, 4, K::List, 21, -1, "Date; DD/MM/YYYY", 0, false},
        {"damaged backlight", screen(6), 1, 9, K::List, 4, -1, "Aux48", 0, false},
        {"damaged duration", screen(6), 1, 8, K::Masked, 0, -1, "2147483647", 0, false},
        {"screen 33", screen(33), 1, 2, K::None, 0, -1, "", 0, false},
        {"sub screen 5", screen(5), 5, 2, K::None, 0, -1, "", 0, false},
    };
    // The kind is asserted first so that the checks which follow read the right fields. For a
    // List, items.back() is the last entry. In "prompt column", for example, the list has 16
    // entries ending "16", and the stored column sits at index 6.
    for (const auto& c : cases) {
        const CellEditor e = cellEditor(doc.project(), GridRef{c.page}, c.row, c.column, Language::English);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(e.kind, c.kind);
        if (e.kind == K::List) {
            ASSERT_EQ(static_cast<int>(e.items.size()), c.items);
            EXPECT_EQ(e.currentIndex, c.current);
            EXPECT_EQ(e.items.back(), c.text);
        } else if (e.kind == K::Text || e.kind == K::Masked) {
            EXPECT_EQ(e.startText, c.text);
            EXPECT_EQ(e.maxLength, c.maxLength);
            EXPECT_EQ(e.storedWhileTyping, c.whileTyping);
        }
    }
    // The line commands offer the target lines of a move after "Move Line", in the language.
    const CellEditor commands = cellEditor(doc.project(), GridRef{menu(1)}, 4, 0, Language::Turkish);
    EXPECT_EQ(commands.items[menu_command::Move], "Satır Kaydır");
    EXPECT_EQ(commands.followUpAt, menu_command::Move);
    EXPECT_EQ(commands.followUpItems.size(), 32u);
    EXPECT_EQ(commands.followUpIndex, 3);
    EXPECT_EQ(cellEditor(doc.project(), GridRef{menu(1)}, 1, 3, Language::Turkish).items[7],
              "AnCmp; Histeresiz");
    EXPECT_EQ(cellEditor(doc.project(), GridRef{screen(5)}, 1, 9, Language::Turkish).items[0], "Kapalı");
    EXPECT_EQ(cellEditor(doc.project(), GridRef{screen(5)}, 1, 8, Language::English).mask, "!999;0;0");
}

// The comments of level 1's lines in order: "c1 c2 ..." ("-" for a fresh line), a star where a
// line is marked as after the end of the list.
std::string levelOneList(const Project& p) {
    std::string s;
    for (const MenuLine& m : p.MenuDesignTable[0]) {
        s += (s.empty() ? "" : " ") + (m.Comment.empty() ? std::string("-") : text(m.Comment)) +
             (m.EndMark != 0 ? "*" : "");
    }
    return s.substr(0, s.find(" c9"));
}

// What an entry shows afterwards: the list of level 1 for a line command, else the cell.
std::string shownAfter(const Project& p, const DesignerPage& page, int row, int column) {
    // A line command changes the whole list rather than one cell, so the list of level 1 is
    // compared instead.
    if (page.grid == DesignerGrid::MenuLines && column == menu_column::Commands) {
        return levelOneList(p);
    }
    // Otherwise the English grid text of the cell is compared. Rows are counted from 1 and columns
    // from 0, hence row - 1 with the column used as given.
    return gridView(p, GridRef{page}, Language::English)
        .cells.at(static_cast<std::size_t>(row - 1))
        .at(static_cast<std::size_t>(column));
}

TEST(LcdGrids, EntriesAndWhatTheyComeTo) {
    using O = EditOutcome;
    // The English texts of the messages that ScriptedDialogs records, used to match what each
    // entry said or asked.
    const std::string insertAsks = Message(NamedMessage::MenuInsertQuestion).en;
    const std::string deleteAsks = Message(NamedMessage::MenuDeleteQuestion).en;
    const std::string noInsert = Message(NamedMessage::MenuInsertNotAllowed).en;
    const std::string codePage = entry::notInCodePage().en;
    const std::string badPassword = Message(NamedMessage::PasswordCharacters).en;
    const std::string reserved = Message(NamedMessage::ReservedLevel3Password).en;
    const std::string duration = Message(NamedMessage::ScreenDurationRange).en;
    const struct {
        const char* what;
        DesignerPage page;
        int row, column;
        std::string input;
        std::deque<bool> answers;
        O outcome;
        std::vector<std::string> said; // English texts
        std::string shown;             // after a stored entry
    } cases[] = {
        {"insert", menu(1), 2, 0, "0", {true}, O::Stored, {insertAsks}, "c1 - c2 c3 c4 c5 c6* c7* c8*"},
        {"insert declined", menu(1), 2, 0, "0", {false}, O::Unchanged, {insertAsks}, ""},
        {"insert at line 32", menu(1), 32, 0, "0", {true}, O::Refused, {noInsert}, ""},
        {"delete", menu(1), 2, 0, "1", {true}, O::Stored, {deleteAsks}, "c1 c3 c4 c5 c6* c7* c8*"},
        {"move line 1 to line 4", menu(1), 1, 0, "2 3", {}, O::Stored, {}, "c2 c3 c4 c1 c5 c6* c7* c8*"},
        {"move onto itself", menu(1), 4, 0, "2 3", {}, O::Unchanged, {}, ""},
        {"move without a target", menu(1), 1, 0, "2", {}, O::BadInput, {}, ""},
        {"move past line 32", menu(1), 1, 0, "2 32", {}, O::BadInput, {}, ""},
        {"a target for a delete", menu(1), 1, 0, "1 3", {}, O::BadInput, {}, ""},
        {"mark as last", menu(1), 3, 0, "3", {}, O::Stored, {}, "c1 c2 c3* c4* c5* c6* c7* c8*"},
        {"mark a marked line again", menu(1), 7, 0, "3", {}, O::Unchanged, {}, ""},
        {"erase the mark", menu(1), 7, 0, "4", {}, O::Stored, {}, "c1 c2 c3 c4 c5 c6 c7 c8*"},
        {"command 5", menu(1), 1, 0, "5", {}, O::BadInput, {}, ""},
        {"line text", menu(1), 1, 1, "T=25\"", {}, O::Stored, {}, "T=25°"},
        {"the same text", menu(1), 1, 1, "Fill time", {}, O::Unchanged, {}, ""},
        {"outside the code page", menu(1), 1, 2, "5 ☃", {}, O::Refused, {codePage}, ""},
        {"another kind", menu(1), 3, 3, "4", {}, O::Stored, {}, "SmA; t.Set"},
        {"the same kind", menu(1), 3, 3, "9", {}, O::Unchanged, {}, ""},
        {"kind 12", menu(1), 3, 3, "12", {}, O::BadInput, {}, ""},
        {"kind -1", menu(1), 3, 3, "-1", {}, O::BadInput, {}, ""},
        {"kind as a word", menu(1), 3, 3, "PTC", {}, O::BadInput, {}, ""},
        {"number 2 of two", menu(1), 3, 4, "1", {}, O::Stored, {}, "PTC2 Offset"},
        {"number past the list", menu(1), 3, 4, "2", {}, O::BadInput, {}, ""},
        {"number of a damaged kind", menu(3), 2, 4, "0", {}, O::NoEditor, {}, ""},
        {"column 16", menu(3), 2, 6, "15", {}, O::Stored, {}, "16"},
        {"comment", menu(1), 1, 7, "Fill", {}, O::Stored, {}, "Fill"},
        {"no such column", menu(1), 1, 8, "0", {}, O::NoEditor, {}, ""},
        {"password switch", prompt(1), 1, 0, "toggle", {}, O::Stored, {}, "Yes"},
        {"level 3 always asks", prompt(3), 1, 0, "toggle", {}, O::Unchanged, {}, ""},
        {"prompt without a password", prompt(1), 1, 1, "Code?", {}, O::NoEditor, {}, ""},
        {"prompt keeps a double quote", prompt(2), 1, 1, "Code \"", {}, O::Stored, {}, "Code \""},
        {"password", prompt(2), 1, 3, "1a", {}, O::Stored, {}, "001A"},
        {"the same password", prompt(2), 1, 3, "7a3c", {}, O::Unchanged, {}, ""},
        {"password letters", prompt(2), 1, 3, "GH", {}, O::Refused, {badPassword, badPassword}, ""},
        {"reserved at level 3", prompt(3), 1, 3, "EEE5", {}, O::Refused, {reserved}, ""},
        {"row 2 keeps four places", prompt(2), 1, 5, "15", {}, O::Stored, {}, "13"},
        {"sub screen 2 joins", screen(5), 2, 1, "toggle", {}, O::Stored, {}, "Yes"},
        {"sub screen 3 waits for 2", screen(5), 3, 1, "toggle", {}, O::Unchanged, {}, ""},
        {"sub screen 1 stays", screen(5), 1, 1, "toggle", {}, O::Unchanged, {}, ""},
        {"sub screen text", screen(5), 1, 2, "Temp 21\"C", {}, O::Stored, {}, "Temp 21°C"},
        {"screen kind 20", screen(5), 1, 4, "20", {}, O::Stored, {}, "Date; DD/MM/YYYY"},
        {"screen kind 21", screen(5), 1, 4, "21", {}, O::BadInput, {}, ""},
        {"welcome screen: no kind", screen(0), 1, 4, "1", {}, O::NoEditor, {}, ""},
        {"duration 12_", screen(5), 1, 8, "12 ", {}, O::Stored, {}, "120 sec."},
        {"duration 241", screen(5), 1, 8, "241", {}, O::Refused, {duration}, ""},
        {"backlight", screen(5), 1, 9, "2", {}, O::Stored, {}, "Flashing"},
        {"backlight 4", screen(5), 1, 9, "4", {}, O::BadInput, {}, ""},
        {"damaged backlight", screen(6), 1, 9, "0", {}, O::Stored, {}, "OFF"},
        {"sub screen 5", screen(5), 5, 2, "x", {}, O::NoEditor, {}, ""},
        {"screen 33", screen(33), 1, 2, "x", {}, O::NoEditor, {}, ""},
    };
    // For each case: a fresh fixture, the scripted answers for any question, and a byte snapshot
    // taken before the entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDocument doc;
        designFixture(doc);
        testing::ScriptedDialogs ui;
        ui.answers = c.answers;
        const std::vector<std::byte> before = snapshot(doc.project());
        // Messages go through the dialogs, so r.message stays empty. An entry that changes the
        // project is judged by what it shows afterwards. Any other outcome (Unchanged, Refused,
        // BadInput, NoEditor) must leave every block byte for byte as before.
        const EditResult r = applyCellEdit(doc, GridRef{c.page}, c.row, c.column, c.input, ui);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, BiText{}); // said already
        EXPECT_EQ(ui.englishTexts(), c.said);
        if (r.changedProject()) {
            EXPECT_EQ(shownAfter(doc.project(), c.page, c.row, c.column), c.shown);
        } else {
            EXPECT_EQ(snapshot(doc.project()), before); // byte for byte
        }
    }
    // A new kind starts its numbers at 1.
    ProjectDocument doc;
    designFixture(doc);
    testing::ScriptedDialogs ui;
    ASSERT_EQ(applyCellEdit(doc, GridRef{screen(5)}, 1, screen_column::Parameter, "1", ui).outcome,
              O::Stored);
    // Reading 1 here rather than the fixture's 3 shows the number was reset by the new kind, not
    // kept.
    EXPECT_EQ(doc.project().RunTimeScreenTable[5][0].ParamNo, 1);
}

// The exit code of one command line together with what it wrote to each stream.
struct CliRun {
    int code;
    std::string out, err;
};
// Runs the command line in process with string streams, so output and exit code can be compared
// exactly.
CliRun cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(LcdGrids, LadderCliEditsMenuAndScreenGrids) {
    testing::TempDir dir;
    const std::string start = dir.file("n.ldr");
    const std::string a = dir.file("a.ldr");
    const std::string b = dir.file("b.ldr");
    const std::string c = dir.file("c.ldr");
    // Each edit writes its result to another file with -o, and later steps read an earlier file.
    // The declined and the accepted insert therefore both start from a.
    ASSERT_EQ(cli({"new", start}).code, 0);
    ASSERT_EQ(cli({"edit", start, "menu2", "1", "1", "Speed", "-o", a}).code, 0);

    // An insert asks first: without --yes it takes the default answer and stores nothing.
    const CliRun declined = cli({"edit", a, "menu2", "1", "0", "0", "-o", b});
    // Without --yes the question is answered with its default, "no". The exit code is still 0 and
    // the answer is reported on stderr.
    EXPECT_EQ(declined.code, 0);
    EXPECT_EQ(declined.err,
              "question: " + Message(NamedMessage::MenuInsertQuestion).en + "\nanswer: no (default)\n");
    EXPECT_NE(cli({"table", b, "menu2"}).out.find("\n1 - End\tSpeed\t"), std::string::npos);

    const CliRun inserted = cli({"edit", a, "menu2", "1", "0", "0", "--yes", "-o", b});
    EXPECT_EQ(inserted.code, 0) << inserted.err;
    const std::string table = cli({"table", b, "menu2"}).out;
    EXPECT_NE(table.find("\n1 - End\t\t\tTmr; tA\t1\t2\t6\t\tred=\n2 - End\tSpeed\t"), std::string::npos)
        << table;

    // Move line 2 to line 1: the command, then the target's position in the list of lines.
    ASSERT_EQ(cli({"edit", b, "menu2", "2", "0", "2 0", "-o", c}).code, 0);
    EXPECT_NE(cli({"table", c, "menu2"}).out.find("\n1 - End\tSpeed\t"), std::string::npos);
    const CliRun noTarget = cli({"edit", b, "menu2", "2", "0", "2", "-o", c});
    // A command with no target is bad input and exits 2. The range 0..4 matches the five line
    // commands the cell offers.
    EXPECT_EQ(noTarget.code, 2);
    EXPECT_EQ(noTarget.err, "error: 2 is not a position of the cell's list (0..4)\n");

    // A screen: sub screen 2 joins, a duration is refused, a column out of range.
    ASSERT_EQ(cli({"edit", start, "screen7", "2", "1", "toggle", "-o", a}).code, 0);
    EXPECT_NE(cli({"table", a, "screen7"}).out.find("\n2\tYes\t"), std::string::npos);
    const CliRun refused = cli({"edit", start, "screen7", "1", "8", "300", "-o", c});
    // A value refused by a rule exits 1 with the rule's message. A cell outside the grid exits 2
    // and states the grid's bounds.
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "error: " + Message(NamedMessage::ScreenDurationRange).en + "\n");
    const CliRun outside = cli({"edit", start, "screen7", "1", "11", "x", "-o", c});
    EXPECT_EQ(outside.code, 2);
    EXPECT_EQ(outside.err, "error: screen7 has rows 1..4 and columns 0..10\n");
    // Exits 1, as a cell that opens no editor does, not 2 as for an address out of range.
    EXPECT_EQ(cli({"edit", start, "screen0", "1", "4", "1", "-o", c}).code, 1); // no parameter there
}

} // namespace
} // namespace ladder
