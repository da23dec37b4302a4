#include "editing/ladder_clipboard.h"
#include "editing/undo_places.h"

#include "model/codepage.h"
#include "model/operands.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Snapshots every block of the project, so one equality check detects a change anywhere, not only
// in the ladder.
ProjectImage imageOf(const Project& p) {
    ProjectImage image;
    TakeProjectSnapshot(p, image);
    return image;
}

// Line n holds recognisable content in every cell.
void fillLine(Project& p, int line, int n) {
    // Every contact column gets a number, mode and link derived from n and k. For n = 3 and k = 1
    // that is DIn number 5, mode 1, link 4. The remainders keep numbers in 1..28, modes in 0..3
    // and links in 0..11, which the text tests below show being accepted.
    for (int k = 1; k <= kContactColumns; ++k) {
        contactCell(p, k, line) = {kind::DIn, (n + k) % 28 + 1, k % 4};
        linkCell(p, k, line) = (n + k) % 12;
    }
    // The coil number stays in 1..32 and its mode in 0..2.
    coilCell(p, line) = {kind::Tmr, n % 32 + 1, n % 3};
    // The Turkish letters make pasting through text depend on converting to and from code page
    // 1254, which the byte comparison in the first test checks.
    setText(commentCell(p, line), "Pompa ÇĞİ " + std::to_string(n));
}

// Compares every contact, link, the coil and the comment's raw bytes of one line in `a` against
// one line in `b`. Tests use it to prove that a line arrived at a given place after a move.
bool sameLine(const Project& a, int lineA, const Project& b, int lineB) {
    for (int k = 1; k <= kContactColumns; ++k) {
        const ContactCell& x = contactCell(a, k, lineA);
        const ContactCell& y = contactCell(b, k, lineB);
        if (x.Kind != y.Kind || x.Number != y.Number || x.Mode != y.Mode ||
            linkCell(a, k, lineA) != linkCell(b, k, lineB)) {
            return false;
        }
    }
    const CoilCell& x = coilCell(a, lineA);
    const CoilCell& y = coilCell(b, lineB);
    return x.Kind == y.Kind && x.Number == y.Number && x.CoilMode == y.CoilMode &&
           commentCell(a, lineA).bytes() == commentCell(b, lineB).bytes();
}

class ClipboardTest : public ::testing::Test {
  protected:
    ClipboardTest() {
        // Only the source gets content. The target starts empty, so any non-empty target cell came
        // from a paste or from a test's own edit.
        source.edit(block::Ladder, [](Project& p) {
            for (int line = 1; line <= 20; ++line) {
                fillLine(p, line, line);
            }
        });
    }
    ProjectDocument source;
    ProjectDocument target;
    // The editor is bound to the target, so pastes, inserts and deletes never touch the source.
    LadderEditor editor{target};
    ScriptedDialogs ui;
};

// Lines copied in one editor and pasted in another through the clipboard text go in above the
// current line; the lines there move down.
TEST_F(ClipboardTest, WholeLinesTravelAsTextAndGoInAboveTheCurrentLine) {
    target.edit(block::Ladder, [](Project& p) { fillLine(p, 5, 99); });
    const auto copied = copyCells(source.project(), {{0, 3}, {12, 6}});
    ASSERT_TRUE(copied && copied->wholeLines);
    const std::string text = fragmentToText(*copied);

    editor.cellSelected({7, 5});
    ASSERT_TRUE(pasteText(editor, text, ui));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(sameLine(target.project(), 5 + i, source.project(), 3 + i)) << i;
    }
    EXPECT_EQ(commentCell(target.project(), 9).bytes(), cp1254::fromUtf8("Pompa ÇĞİ 99").bytes);
    // One undo step comes from the fill edit above and one from the paste, so the whole paste is a
    // single step.
    EXPECT_EQ(target.history().undoCount(), 2u);
    target.undo();
    EXPECT_EQ(commentCell(target.project(), 5).bytes(), cp1254::fromUtf8("Pompa ÇĞİ 99").bytes);
}

TEST_F(ClipboardTest, ARectangleOverwritesCellsOfTheSameKindsFromTheCurrentCell) {
    // Contact column 2, link 2 and contact 3 of lines 10..11.
    const auto copied = fragmentFromText(fragmentToText(*copyCells(source.project(), {{3, 10}, {5, 11}})));
    ASSERT_TRUE(copied && !copied->wholeLines);
    editor.cellSelected({5, 100});
    ASSERT_TRUE(pasteFragment(editor, *copied, ui));
    for (int i = 0; i < 2; ++i) {
        const Project& t = target.project();
        const Project& s = source.project();
        EXPECT_EQ(contactCell(t, 3, 100 + i).Number, contactCell(s, 2, 10 + i).Number);
        EXPECT_EQ(contactCell(t, 3, 100 + i).Mode, contactCell(s, 2, 10 + i).Mode);
        EXPECT_EQ(linkCell(t, 3, 100 + i), linkCell(s, 2, 10 + i));
        EXPECT_EQ(contactCell(t, 4, 100 + i).Number, contactCell(s, 3, 10 + i).Number);
        // Cells outside the rectangle stay as they were.
        EXPECT_EQ(contactCell(t, 2, 100 + i).Kind, 0);
        EXPECT_EQ(linkCell(t, 4, 100 + i), 0);
        EXPECT_EQ(coilCell(t, 100 + i).Kind, 0);
    }
    // The coil and the comment only go to their own columns.
    const auto tail = copyCells(source.project(), {{11, 1}, {12, 2}});
    editor.cellSelected({11, 256});
    EXPECT_FALSE(pasteFragment(editor, *tail, ui)); // line 257 does not exist
    editor.cellSelected({11, 255});
    EXPECT_TRUE(pasteFragment(editor, *tail, ui));
    EXPECT_EQ(coilCell(target.project(), 256).Number, coilCell(source.project(), 2).Number);
}

TEST_F(ClipboardTest, RefusedPastesChangeNothingAndSayWhy) {
    target.edit(block::Ladder, [](Project& p) {
        fillLine(p, 250, 1);
        setText(commentCell(p, 253), "kept");
    });
    // Snapshot taken after the setup edit. Every refused case below must leave the project equal
    // to it.
    const ProjectImage before = imageOf(target.project());
    // Columns 1..12 over four lines count as whole lines even without column 0. The rectangle is
    // contact 1 and link 1 of two lines.
    const auto lines = copyCells(source.project(), {{1, 1}, {12, 4}});
    const auto rect = copyCells(source.project(), {{1, 1}, {2, 2}});
    struct Case {
        const char* name;
        const LadderFragment& fragment;
        GridCell at;
        NamedMessage message;
    };
    const Case cases[] = {
        {"lines push a comment past 256", *lines, {1, 100}, NamedMessage::PasteLinesPastEnd},
        {"lines past the end", *lines, {1, 254}, NamedMessage::PasteLinesPastEnd},
        {"contacts onto links", *rect, {2, 1}, NamedMessage::PasteDoesNotFit},
        {"links beyond the last link", *rect, {11, 1}, NamedMessage::PasteDoesNotFit},
        {"rows past the end", *rect, {1, 256}, NamedMessage::PasteDoesNotFit},
    };
    // Each refusal must show exactly one message, with the expected text, and must not change the
    // project.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        editor.cellSelected(c.at);
        EXPECT_FALSE(pasteFragment(editor, c.fragment, ui));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, Message(c.message));
        EXPECT_EQ(imageOf(target.project()), before);
    }
    // Four lines fit above line 1 when the last four lines are empty, here only below line 253.
    editor.cellSelected({1, 1});
    EXPECT_FALSE(insertCopiedLines(editor, *lines, ui));
    target.edit(block::Ladder, [](Project& p) { commentCell(p, 253).clear(); });
    EXPECT_TRUE(insertCopiedLines(editor, *lines, ui));
    EXPECT_EQ(contactCell(target.project(), 1, 254).Kind, kind::DIn); // line 250 moved to 254
}

// Clipboard text is outside input: anything but a fragment the editor could have made is refused
// with the value that is wrong.
TEST(ClipboardText, RefusesMalformedAndHostileText) {
    // A valid one-line fragment over columns 9..12 (contact 5, link 5, coil and comment). Its
    // values sit on accepted edges: contact number 28, mode 3, link 11, coil number 32, coil mode
    // 2. Each case below pushes one value over its edge or breaks the structure.
    const std::string good =
        R"({"LadderFragment": 1, "WholeLines": false, "FirstColumn": 9, "LastColumn": 12, "Lines": [
        {"LadderContactGrid": [{"Kind": 2, "Number": 28, "Mode": 3}], "LadderLinkGrid": [11],
         "LadderCoilColumn": {"Kind": 5, "Number": 32, "CoilMode": 2}, "LadderCommentColumn": "Şalter"}]})";
    ASSERT_TRUE(fragmentFromText(good).has_value());
    // Replaces the first occurrence of `from` in `good`, so `from` must occur there. "Kind": 2
    // therefore changes the contact's kind and "Kind": 5 the coil's.
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string why; // part of the reason
    };
    // `why` only has to appear inside the reason. An empty `why` matches any reason, but the loop
    // still requires the reason to be non-empty. The huge number does not fit a 64-bit integer,
    // 1.5 is no integer, and a 39-character comment is one over the limit. WholeLines true over
    // columns 9..12 is refused, and text one byte over `kMaxFragmentTextBytes` is refused for its
    // size alone.
    const Case cases[] = {
        {"", ""},
        {"Tmr1 DQ2", ""},
        {"[]", "expected an object"},
        {with("\"LadderFragment\": 1", "\"LadderFragment\": 2"), "LadderFragment"},
        {with("\"Kind\": 2", "\"Kind\": 99"), "Lines[0].LadderContactGrid[0].Kind"},
        {with("\"Kind\": 2", "\"Kind\": 9"), "Lines[0].LadderContactGrid[0].Kind"}, // Scr is no contact
        {with("\"Number\": 28", "\"Number\": 29"), "Lines[0].LadderContactGrid[0].Number"},
        {with("\"Number\": 28", "\"Number\": 0"), "Lines[0].LadderContactGrid[0].Number"},
        {with("\"Number\": 28", "\"Number\": 18446744073709551615"), "Number"},
        {with("\"Number\": 28", "\"Number\": 1.5"), "Number"},
        {with("\"Mode\": 3", "\"Mode\": 4"), "Mode"},
        {with("[11]", "[12]"), "Lines[0].LadderLinkGrid[0]"},
        {with("[11]", "[1, 1]"), "LadderLinkGrid"},
        {with("\"CoilMode\": 2", "\"CoilMode\": 3"), "CoilMode"},
        {with("\"Kind\": 5", "\"Kind\": 2"), "LadderCoilColumn.Kind"}, // DIn is no coil
        {with("\"Şalter\"", "\"" + std::string(39, 'x') + "\""), "LadderCommentColumn"},
        {with("\"Şalter\"", "\"\xE2\x82\xAC\xE4\xB8\xAD\""), "code page 1254"},
        {with("\"Şalter\"", "\"a\", \"Extra\": 1"), "unknown key"},
        {with(", \"LadderLinkGrid\": [11]", ""), "missing \"LadderLinkGrid\""},
        {with("\"WholeLines\": false", "\"WholeLines\": true"), "whole lines"},
        {with("\"FirstColumn\": 9", "\"FirstColumn\": 13"), "FirstColumn"},
        {with("\"FirstColumn\": 9", "\"FirstColumn\": 0"), "FirstColumn"},
        {with("\"Lines\": [", "\"Lines\": [], \"X\": ["), "unknown key"},
        {good + "x", ""},
        {std::string(kMaxFragmentTextBytes + 1, ' '), "larger"},
    };
    for (const Case& c : cases) {
        // The trace is cut to 200 characters, because one case is longer than the size limit.
        SCOPED_TRACE(c.text.substr(0, 200));
        std::string why;
        EXPECT_FALSE(fragmentFromText(c.text, &why).has_value());
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // More lines than the diagram has.
    std::string many =
        R"({"LadderFragment": 1, "WholeLines": false, "FirstColumn": 12, "LastColumn": 12, "Lines": [)";
    // 257 lines, one more than the diagram holds. The reason has to name the allowed range 1..256.
    for (int i = 0; i < 257; ++i) {
        many += std::string(i ? "," : "") + R"({"LadderCommentColumn": ""})";
    }
    std::string why;
    EXPECT_FALSE(fragmentFromText(many + "]}", &why).has_value());
    EXPECT_NE(why.find("1..256"), std::string::npos) << why;
}

TEST_F(ClipboardTest, PastingTextThatIsNoFragmentChangesNothing) {
    const ProjectImage before = imageOf(target.project());
    editor.cellSelected({1, 1});
    // Valid JSON without the fragment's keys is refused as clipboard content that is not ladder.
    EXPECT_FALSE(pasteText(editor, R"({"LadderFragment": 1})", ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    // `rfind` with start position 0 only matches at the front, so this checks that the English
    // message starts with the named message's text.
    EXPECT_EQ(ui.shown[0].text.en.rfind(Message(NamedMessage::ClipboardNotLadder).en, 0), 0u);
    // The Turkish text carries the parse reason, here the missing keys.
    EXPECT_NE(ui.shown[0].text.tr.find("missing"), std::string::npos);
    EXPECT_EQ(imageOf(target.project()), before);
    // A refused paste leaves no undo step behind.
    EXPECT_FALSE(target.canUndo());
}

TEST_F(ClipboardTest, DeleteLinesMovesTheLinesBelowUp) {
    target.edit(block::Ladder, [](Project& p) {
        for (int line = 1; line <= 10; ++line) {
            fillLine(p, line, line);
        }
        fillLine(p, 256, 256);
    });
    editor.cellSelected({3, 3});
    ui.answers = {false};
    EXPECT_FALSE(deleteSelectedLines(editor, {{5, 3}, {1, 5}}, ui));
    EXPECT_TRUE(deleteSelectedLines(editor, {{5, 3}, {1, 5}}, ui));
    EXPECT_TRUE(sameLine(target.project(), 3, source.project(), 6));
    EXPECT_TRUE(sameLine(target.project(), 7, source.project(), 10));
    EXPECT_EQ(contactCell(target.project(), 1, 253).Kind, kind::DIn);
    for (int line = 254; line <= 256; ++line) {
        EXPECT_EQ(contactCell(target.project(), 1, line).Kind, 0);
        EXPECT_TRUE(commentCell(target.project(), line).empty());
    }
}

TEST(UndoPlace, NamesTheGridCellOfALadderChange) {
    struct Case {
        int block;
        std::size_t offset;
        std::optional<GridCell> cell;
    };
    const Case cases[] = {
        {block::LadderContactGrid, 0, GridCell{1, 1}},
        {block::LadderContactGrid, 12 * 256 * 4 + 12 * 9 + 4, GridCell{9, 10}},
        {block::LadderLinkGrid, 4 * 256 + 4 * 255, GridCell{4, 256}},
        {block::LadderCoilColumn, 12 * 3 + 8, GridCell{11, 4}},
        {block::LadderCommentColumn, 39 * 255 + 38, GridCell{12, 256}},
        {block::LadderCommentColumn, 39 * 256, std::nullopt},
        {block::TimerTable, 0, std::nullopt},
        {0, 0, std::nullopt},
        {43, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gridCellOfPlace({c.block, c.offset}), c.cell) << c.block << " " << c.offset;
    }
    // A table's row: record 5 of the timers; a counter change is no row of the timer grid.
    EXPECT_EQ(tableRowOfPlace({block::TimerTable, 108 * 4 + 17}, TableGrid::Timers), 5);
    EXPECT_EQ(tableRowOfPlace({block::CounterTable, 0}, TableGrid::Timers), std::nullopt);
    EXPECT_EQ(tableRowOfPlace({block::TimerTable, 3456}, TableGrid::Timers), std::nullopt);
}

} // namespace
} // namespace ladder
