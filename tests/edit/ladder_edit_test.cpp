/*
 * Tests the single-cell operations of `LadderEditor`, inserting and deleting lines, clearing a
 * rectangle, storing comments, drawing wires along the path of selected cells, and searching for
 * contacts and coils. The shown tests read grid columns this way: odd columns 1..9 are contacts
 * 1..5, even columns 2..10 are links 1..5, 11 is the coil and 12 the comment. A `CountingListener`
 * registered in the fixture records each change notification, so tests can check how many edits an
 * operation made, and that refused or no-op operations made none. `at` selects a cell; with wire
 * drawing switched on, that selection is what draws.
 */
#include "editing/ladder_edit.h"

#include "model/codepage.h"
#include "model/operands.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

class CountingListener final : public ProjectListener {
  public:
    // Stores every notification, so tests can count edits and inspect which blocks each one names.
    void projectChanged(const ChangeEvent& e) override { events.push_back(e); }
    std::vector<ChangeEvent> events;
};

class LadderEditTest : public ::testing::Test {
  protected:
    LadderEditTest() { doc.addListener(&listener); }
    const Project& p() const { return doc.project(); }
    // Selecting a cell is also the step that lays wire when drawing is on, so the order of calls
    // to `at` is the path.
    void at(int column, int row) { editor.cellSelected({column, row}); }
    // Fills a line with recognisable content derived from n.
    void fillLine(int line, int n) {
        doc.edit(block::Ladder, [&](Project& q) {
            // Only link k of this line gets the value k. Contacts get mode 1, and the coil is DQ
            // with mode 2.
            for (int k = 1; k <= 5; ++k) {
                contactCell(q, k, line) = {kind::DIn, n, 1};
                linkCell(q, k, line) = k;
            }
            coilCell(q, line) = {kind::DQ, n, 2};
            setText(commentCell(q, line), "line " + std::to_string(n));
        });
    }

    ProjectDocument doc;
    CountingListener listener;
    LadderEditor editor{doc};
    ScriptedDialogs ui;
};

TEST_F(LadderEditTest, SetContactKeepsTheModeOnlyForTheSameOperand) {
    // Grid column 3 is contact column 2.
    at(3, 7);
    editor.SetContact(kind::Tmr, 4);
    editor.NormallyClosedClick();
    // Setting the same operand again keeps the normally-closed mode 1. Setting a different number
    // or kind resets the mode to 0.
    editor.SetContact(kind::Tmr, 4);
    EXPECT_EQ(contactCell(p(), 2, 7).Mode, 1);
    editor.SetContact(kind::Tmr, 5);
    EXPECT_EQ(contactCell(p(), 2, 7).Kind, kind::Tmr);
    EXPECT_EQ(contactCell(p(), 2, 7).Number, 5);
    EXPECT_EQ(contactCell(p(), 2, 7).Mode, 0);
    editor.RisingEdgeClick();
    editor.SetContact(kind::Cnt, 5);
    EXPECT_EQ(contactCell(p(), 2, 7).Mode, 0);
    // Each operation is one notification naming the contact block only.
    ASSERT_EQ(listener.events.size(), 6u);
    EXPECT_EQ(listener.events.back().blocks, BlockSet::of({block::LadderContactGrid}));
}

TEST_F(LadderEditTest, ModeEntriesOnAnEmptyCell) {
    at(1, 2);
    editor.NormallyClosedClick();
    editor.RisingEdgeClick();
    editor.FallingEdgeClick();
    // Mode clicks on a cell without an operand make no edit.
    EXPECT_TRUE(listener.events.empty()); // nothing to do without an operand
    doc.edit(block::Ladder, [](Project& q) { contactCell(q, 1, 2).Mode = 3; });
    // A stored mode on a cell with no operand is reset to 0 by the normally-open click, and the
    // kind stays empty.
    editor.NormallyOpenClick();
    EXPECT_EQ(contactCell(p(), 1, 2).Kind, 0);
    EXPECT_EQ(contactCell(p(), 1, 2).Mode, 0);
}

TEST_F(LadderEditTest, CellOperationsActOnlyInTheirColumn) {
    // In a link column the contact and coil operations do nothing. Only `SetLink` edits, giving
    // one event.
    at(4, 3); // link column 2
    editor.SetContact(kind::DIn, 1);
    editor.SetCoil(kind::DQ, 1);
    editor.SetLink(7);
    EXPECT_EQ(linkCell(p(), 2, 3), 7);
    EXPECT_EQ(listener.events.size(), 1u);

    at(11, 3);
    editor.SetCoil(kind::DQ, 4);
    // A coil type applies only when its kind matches the coil already there.
    editor.SetCoilType(kind::DQ, 4);
    editor.SetCoilType(kind::Tmr, 2); // another kind: ignored
    EXPECT_EQ(coilCell(p(), 3).Kind, kind::DQ);
    EXPECT_EQ(coilCell(p(), 3).CoilMode, 4);
    editor.SetCoil(kind::DQ, 4); // same coil again: the type goes back to level
    EXPECT_EQ(coilCell(p(), 3).CoilMode, 0);
    editor.deleteCurrentCoil();
    EXPECT_EQ(coilCell(p(), 3).Kind, 0);

    at(5, 3);
    // Grid column 5 is contact column 3.
    editor.LinkContactClick();
    EXPECT_EQ(contactCell(p(), 3, 3).Kind, kind::Wire);
    editor.InvertContactClick();
    EXPECT_EQ(contactCell(p(), 3, 3).Kind, kind::Inverter);
    editor.deleteCurrentContact();
    EXPECT_EQ(contactCell(p(), 3, 3).Kind, 0);
}

TEST_F(LadderEditTest, InsertLineAtFirstMiddleAndLast) {
    for (int line : {1, 100, 256}) {
        SCOPED_TRACE(line);
        doc.newProject();
        fillLine(line, 9);
        fillLine(255, 5);
        at(1, line);
        editor.InsertLineClick(ui);
        EXPECT_EQ(coilCell(p(), line).Kind, 0);
        EXPECT_TRUE(commentCell(p(), line).empty());
        if (line < 256) {
            EXPECT_EQ(coilCell(p(), line + 1).Number, 9);
            EXPECT_EQ(contactCell(p(), 5, line + 1).Mode, 1);
            EXPECT_EQ(linkCell(p(), 4, line + 1), 4);
            EXPECT_EQ(text(commentCell(p(), line + 1)), "line 9");
            // Line 255 moved down onto 256.
            EXPECT_EQ(coilCell(p(), 256).Number, 5);
        }
    }
}

TEST_F(LadderEditTest, InsertLineAsksWhenTheLastLineHoldsAnything) {
    doc.edit(block::Ladder, [](Project& q) { setText(commentCell(q, 256), "x"); });
    fillLine(10, 3);
    at(1, 10);
    ui.answers = {false};
    editor.InsertLineClick(ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.en, "Last line is NOT empty and will be deleted. Insert line?");
    EXPECT_EQ(ui.shown[0].buttons, buttons::YesNo);
    EXPECT_EQ(coilCell(p(), 10).Number, 3); // No: unchanged

    ui.answers = {true};
    editor.InsertLineClick(ui);
    EXPECT_EQ(coilCell(p(), 11).Number, 3);
    EXPECT_EQ(text(commentCell(p(), 256)), "");

    // An empty last line asks nothing.
    editor.InsertLineClick(ui);
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(LadderEditTest, DeleteLineAtFirstMiddleAndLast) {
    for (int line : {1, 100, 256}) {
        SCOPED_TRACE(line);
        doc.newProject();
        fillLine(line, 9);
        fillLine(256, 7);
        if (line < 256) {
            fillLine(line + 1, 8);
        }
        // Grid column 3 is used, showing that deleting acts on the whole line from any column.
        at(3, line);
        ui.answers = {false};
        // Each delete asks with OK and Cancel. Cancel leaves the line in place, and OK moves the
        // lines below up, leaving 256 empty.
        editor.DeleteLineClick(ui);
        EXPECT_EQ(coilCell(p(), line).Number, line < 256 ? 9 : 7); // Cancel keeps it
        ui.answers = {true};
        editor.DeleteLineClick(ui);
        EXPECT_EQ(coilCell(p(), 256).Kind, 0);
        if (line < 256) {
            EXPECT_EQ(coilCell(p(), line).Number, 8);
            EXPECT_EQ(coilCell(p(), 255).Number, 7);
        }
    }
    EXPECT_EQ(ui.shown.back().text.tr, "Satır silinecek...");
    EXPECT_EQ(ui.shown.back().buttons, buttons::OK | buttons::Cancel);
}

TEST_F(LadderEditTest, ClearRectangleClearsEveryCellKindAndIgnoresLineNumbers) {
    fillLine(4, 1);
    fillLine(5, 2);
    fillLine(6, 3);
    editor.clearRectangle({{12, 5}, {0, 4}}); // corners in any order, column 0 included
    for (int line : {4, 5}) {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(contactCell(p(), k, line).Kind, 0);
            EXPECT_EQ(linkCell(p(), k, line), 0);
        }
        EXPECT_EQ(coilCell(p(), line).Kind, 0);
        EXPECT_TRUE(commentCell(p(), line).empty());
    }
    EXPECT_EQ(coilCell(p(), 6).Number, 3);
    // Only the link columns 2..3 and contact column 2 of line 6.
    editor.clearRectangle({{2, 6}, {4, 6}});
    EXPECT_EQ(contactCell(p(), 1, 6).Kind, kind::DIn);
    EXPECT_EQ(linkCell(p(), 1, 6), 0);
    EXPECT_EQ(contactCell(p(), 2, 6).Kind, 0);
    EXPECT_EQ(linkCell(p(), 2, 6), 0);
    EXPECT_EQ(linkCell(p(), 3, 6), 3);
}

TEST_F(LadderEditTest, CommentIsCutTo38Characters) {
    const std::string turkish = "ĞÜŞİÖÇğüşıöç";
    // The limit counts characters, not UTF-8 bytes: 12 Turkish letters plus 26 x make 38.
    editor.storeComment(9, turkish + std::string(40, 'x'));
    EXPECT_EQ(text(commentCell(p(), 9)), turkish + std::string(38 - 12, 'x'));
    editor.storeComment(0, "nowhere");
    editor.storeComment(257, "nowhere");
    EXPECT_EQ(listener.events.size(), 1u);
}

// --- Wire drawing ---

struct WirePath {
    const char* name;
    std::vector<GridCell> path;                  // first cell is reached without Shift
    std::vector<std::pair<GridCell, int>> links; // (link column, line) -> expected code
    std::vector<GridCell> wires;                 // (contact column, line) that became wires
};

// gtest uses this overload to print a parameter, so failures show the path's name.
void PrintTo(const WirePath& w, std::ostream* os) {
    *os << w.name;
}

class WireDrawingTest : public LadderEditTest, public ::testing::WithParamInterface<WirePath> {};

TEST_P(WireDrawingTest, PathLaysWiresAndLinkArms) {
    const WirePath& w = GetParam();
    // The first cell is selected before drawing is switched on, so it only becomes the start of
    // the path. Each later selection draws.
    at(w.path.front().column, w.path.front().row);
    editor.setWireDrawing(true);
    for (std::size_t i = 1; i < w.path.size(); ++i) {
        at(w.path[i].column, w.path[i].row);
    }
    for (const auto& [cell, code] : w.links) {
        EXPECT_EQ(linkCell(p(), cell.column, cell.row), code) << "link " << cell.column << "," << cell.row;
    }
    // Every Wire contact in the whole diagram is counted, so an unexpected extra wire makes the
    // count differ even if every listed wire is present.
    int wires = 0;
    for (int k = 1; k <= 5; ++k) {
        for (int line = 1; line <= 256; ++line) {
            if (contactCell(p(), k, line).Kind == kind::Wire) {
                ++wires;
                EXPECT_NE(std::find(w.wires.begin(), w.wires.end(), GridCell{k, line}), w.wires.end())
                    << "unexpected wire " << k << "," << line;
            }
        }
    }
    EXPECT_EQ(wires, static_cast<int>(w.wires.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WireDrawingTest,
    ::testing::Values(
        // Right across link column 1 into contact column 2: the start cell stays as it was.
        WirePath{"Right", {{1, 5}, {2, 5}, {3, 5}}, {{{1, 5}, 1}}, {{2, 5}}},
        WirePath{"Left", {{5, 5}, {4, 5}, {3, 5}}, {{{2, 5}, 1}}, {{2, 5}}},
        // Down link column 2 after arriving from contact column 2; the last link waits for leaving.
        WirePath{"Down", {{3, 3}, {4, 3}, {4, 4}, {4, 5}}, {{{2, 3}, 8}, {{2, 4}, 6}, {{2, 5}, 0}}, {}},
        WirePath{"DownThenRight", {{3, 3}, {4, 3}, {4, 4}, {5, 4}}, {{{2, 3}, 8}, {{2, 4}, 11}}, {{3, 4}}},
        WirePath{"DownThenLeft", {{5, 3}, {4, 3}, {4, 4}, {3, 4}}, {{{2, 3}, 9}, {{2, 4}, 10}}, {{2, 4}}},
        WirePath{"UpFromLeft", {{3, 6}, {4, 6}, {4, 5}, {4, 4}}, {{{2, 6}, 10}, {{2, 5}, 6}}, {}},
        WirePath{"UpFromRight", {{5, 6}, {4, 6}, {4, 5}}, {{{2, 6}, 11}}, {}},
        WirePath{"UpThenRight", {{4, 6}, {4, 5}, {5, 5}}, {{{2, 5}, 9}}, {{3, 5}}},
        // Into the coil: link column 5 gets a horizontal, from above an up-right corner.
        WirePath{"IntoCoil", {{9, 2}, {10, 2}, {11, 2}}, {{{5, 2}, 1}}, {}},
        WirePath{"DownIntoCoil", {{10, 1}, {10, 2}, {11, 2}}, {{{5, 2}, 11}, {{5, 1}, 0}}, {}},
        // Vertical moves in contact columns draw nothing.
        WirePath{"VerticalInContacts", {{1, 1}, {1, 2}, {1, 3}}, {}, {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(LadderEditTest, ExistingShapesGainArmsOnArrival) {
    struct Case {
        int code;
        GridCell from;
        int expected;
    };
    // Link (2, 5) is grid cell (4, 5).
    const Case cases[] = {
        {1, {4, 4}, 3},  {1, {4, 6}, 2},  {2, {4, 4}, 7},  {3, {4, 6}, 7},  {4, {3, 5}, 7}, {5, {5, 5}, 7},
        {6, {5, 5}, 4},  {6, {3, 5}, 5},  {8, {5, 5}, 2},  {8, {4, 4}, 5},  {9, {3, 5}, 2}, {9, {4, 4}, 4},
        {10, {5, 5}, 3}, {10, {4, 6}, 5}, {11, {3, 5}, 3}, {11, {4, 6}, 4}, {7, {3, 5}, 7}, {2, {3, 5}, 2},
    };
    for (const Case& c : cases) {
        doc.edit(block::Ladder, [&](Project& q) {
            // Contacts on both sides of link (2, 5) are given operands, and the link is given the
            // starting shape.
            linkCell(q, 2, 5) = c.code;
            contactCell(q, 1, 5) = {kind::DIn, 1, 0};
            contactCell(q, 2, 5) = {kind::DIn, 2, 0};
        });
        // Drawing is off while moving to the starting neighbour, so only the final move onto grid
        // cell (4, 5) adds an arm. The expected code is the shape after that arm is added.
        editor.setWireDrawing(false);
        at(c.from.column, c.from.row);
        editor.setWireDrawing(true);
        at(4, 5);
        EXPECT_EQ(linkCell(p(), 2, 5), c.expected)
            << "code " << c.code << " from " << c.from.column << "," << c.from.row;
    }
}

TEST_F(LadderEditTest, WithoutShiftNothingIsDrawnButThePathIsRemembered) {
    at(1, 5);
    at(2, 5);
    at(3, 5);
    EXPECT_EQ(linkCell(p(), 1, 5), 0);
    EXPECT_EQ(contactCell(p(), 2, 5).Kind, 0);
    // Moves are remembered while nothing is drawn, so a later drawing step knows the previous two
    // cells.
    EXPECT_EQ(editor.PreviousCell(), (GridCell{3, 5}));
    EXPECT_EQ(editor.CellBeforePrevious(), (GridCell{2, 5}));
    // Resetting returns the remembered cell to {1, 1} and switches drawing off.
    editor.resetSelectionState();
    EXPECT_EQ(editor.PreviousCell(), (GridCell{1, 1}));
    EXPECT_FALSE(editor.WireDrawing());
}

TEST_F(LadderEditTest, WireDrawingKeepsOperandsAndMakesNoEditWhenNothingChanges) {
    doc.edit(block::Ladder, [](Project& q) { contactCell(q, 2, 5) = {kind::Aux, 3, 1}; });
    at(1, 5);
    editor.setWireDrawing(true);
    listener.events.clear();
    // Arriving in a link column changes nothing yet. The link is written only when the path leaves
    // it.
    at(2, 5); // nothing to draw yet
    EXPECT_TRUE(listener.events.empty());
    at(3, 5);
    // A contact that holds an operand keeps it instead of becoming a wire, and the move still
    // writes link 1 in one edit.
    EXPECT_EQ(contactCell(p(), 2, 5).Kind, kind::Aux);
    EXPECT_EQ(linkCell(p(), 1, 5), 1);
    ASSERT_EQ(listener.events.size(), 1u);
}

// --- Search ---

TEST_F(LadderEditTest, ContactSearchWrapsAndFindsTheCurrentCellLast) {
    doc.edit(block::Ladder, [](Project& q) {
        // Grid columns 9 and 3 hold these contacts.
        contactCell(q, 5, 256) = {kind::DIn, 3, 1};
        contactCell(q, 2, 40) = {kind::DIn, 3, 0};
    });
    at(9, 256);
    EXPECT_TRUE(editor.FindNextContact({kind::DIn, 3}, ui));
    EXPECT_EQ(editor.current(), (GridCell{3, 40}));
    EXPECT_TRUE(editor.FindNextContact({kind::DIn, 3}, ui));
    EXPECT_EQ(editor.current(), (GridCell{9, 256}));

    // The only match is the current cell: found after a full round.
    doc.edit(block::Ladder, [](Project& q) { contactCell(q, 2, 40) = {}; });
    // A match on the current cell counts only after a full round. It shows no message, whether the
    // search starts there or elsewhere.
    EXPECT_TRUE(editor.FindNextContact({kind::DIn, 3}, ui));
    EXPECT_EQ(editor.current(), (GridCell{9, 256}));
    at(1, 1);
    EXPECT_TRUE(editor.FindNextContact({kind::DIn, 3}, ui));
    EXPECT_EQ(editor.current(), (GridCell{9, 256}));
    EXPECT_TRUE(ui.shown.empty());

    // A miss shows an information message and leaves the current cell where it was.
    EXPECT_FALSE(editor.FindNextContact({kind::DIn, 4}, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.en, "Could not find contact...");
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(editor.current(), (GridCell{9, 256}));
}

TEST_F(LadderEditTest, ContactSearchStartsAfterTheCurrentColumn) {
    doc.edit(block::Ladder, [](Project& q) {
        contactCell(q, 1, 7) = {kind::Tmr, 1, 0};
        contactCell(q, 2, 7) = {kind::Tmr, 1, 0};
    });
    const std::pair<GridCell, GridCell> cases[] = {
        {{1, 7}, {3, 7}},  // from contact column 1: column 2 of the same line
        {{2, 7}, {3, 7}},  // from link column 1
        {{3, 7}, {1, 7}},  // from column 2: the next line onwards, round to line 7
        {{12, 6}, {1, 7}}, // from the comment column: the next line
    };
    for (const auto& [from, expected] : cases) {
        at(from.column, from.row);
        EXPECT_TRUE(editor.FindNextContact({kind::Tmr, 1}, ui));
        EXPECT_EQ(editor.current(), expected) << from.column << "," << from.row;
    }
}

TEST_F(LadderEditTest, CoilSearchIgnoresTheCoilTypeAndWraps) {
    doc.edit(block::Ladder, [](Project& q) {
        coilCell(q, 12) = {kind::DQ, 3, 2};
        coilCell(q, 200) = {kind::DQ, 3, 0};
    });
    at(1, 200);
    EXPECT_TRUE(editor.FindNextCoil({kind::DQ, 3}, ui));
    EXPECT_EQ(editor.current(), (GridCell{11, 12}));
    EXPECT_TRUE(editor.FindNextCoil({kind::DQ, 3}, ui));
    EXPECT_EQ(editor.current(), (GridCell{11, 200}));
    EXPECT_FALSE(editor.FindNextCoil({kind::Aux, 3}, ui));
    EXPECT_EQ(ui.englishTexts(), std::vector<std::string>{"Could not find coil..."});
}

TEST_F(LadderEditTest, SearchDrawsNoWire) {
    doc.edit(block::Ladder, [](Project& q) { contactCell(q, 3, 1) = {kind::DIn, 1, 0}; });
    at(3, 1);
    editor.setWireDrawing(true);
    // The search moves the current cell without drawing, even with drawing on and the previous
    // cell next to the match.
    EXPECT_TRUE(editor.FindNextContact({kind::DIn, 1}, ui));
    EXPECT_EQ(linkCell(p(), 2, 1), 0);
    EXPECT_EQ(contactCell(p(), 2, 1).Kind, 0);
}

} // namespace
} // namespace ladder
