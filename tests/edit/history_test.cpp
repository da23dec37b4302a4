#include "editing/designers.h"
#include "editing/ladder_clipboard.h"
#include "editing/ladder_edit.h"
#include "editing/lcd_design.h"
#include "editing/tables.h"
#include "editing/undo_places.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "support/random_project.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Takes a snapshot of the whole project so two states can be compared with ==.
ProjectImage imageOf(const Project& p) {
    ProjectImage image;
    TakeProjectSnapshot(p, image);
    return image;
}

class HistoryTest : public ::testing::Test {
  public:
    HistoryTest() {
        doc.replaceWithLoaded(testing::RandomProject(20).make(), "plant.ldr");
        // Some lines to move, copy and delete.
        doc.edit(block::Ladder, [](Project& p) {
            for (int line = 1; line <= 12; ++line) {
                contactCell(p, 1, line) = {kind::DIn, line, 0};
                coilCell(p, line) = {kind::Aux, line, 0};
                setText(commentCell(p, line), "rung " + std::to_string(line));
            }
            for (int line = 200; line <= kLadderLines; ++line) {
                clearLine(p, line);
            }
        });
        // Marks this state as saved, so ProjectDiffersFromSnapshot is false once every edit is
        // undone.
        doc.takeSavedSnapshot();
        // Reloading a copy of the same bytes empties the history; each action then starts from
        // canUndo() being false.
        doc.replaceWithLoaded(std::make_unique<Project>(doc.project()), "plant.ldr");
    }
    // Selects a cell as a click would; while wire drawing is on, each selection extends the
    // stroke.
    void at(int column, int row) { editor.cellSelected({column, row}); }

    ProjectDocument doc;
    // Declared after doc, so members are built in this order and the editor binds to a document
    // that already exists.
    LadderEditor editor{doc};
    // Answers the prompts the actions raise; tests set its answers before a call.
    ScriptedDialogs ui;
};

struct Action {
    const char* name;
    std::function<void(HistoryTest&)> run;
    int line = 0; // the ladder line undo shows; 0 where the change is not on the grid
};

// Every kind of user action is one step that undo takes back byte for byte and redo repeats.
TEST_F(HistoryTest, EveryActionIsOneStepUndoneAndRedoneByteForByte) {
    const std::vector<Action> actions = {
        {"contact",
         [](HistoryTest& t) {
             t.at(3, 20);
             t.editor.SetContact(kind::Tmr, 4);
         },
         20},
        {"contact mode",
         [](HistoryTest& t) {
             t.at(1, 5);
             t.editor.NormallyClosedClick();
         },
         5},
        {"link",
         [](HistoryTest& t) {
             t.at(4, 30);
             t.editor.SetLink(7);
         },
         30},
        {"coil",
         [](HistoryTest& t) {
             t.at(11, 31);
             t.editor.SetCoil(kind::DQ, 3);
         },
         31},
        {"coil type",
         [](HistoryTest& t) {
             t.at(11, 6);
             t.editor.SetCoilType(kind::Aux, 2);
         },
         6},
        {"delete coil",
         [](HistoryTest& t) {
             t.at(11, 7);
             t.editor.deleteCurrentCoil();
         },
         7},
        {"comment", [](HistoryTest& t) { t.editor.storeComment(40, "pump on"); }, 40},
        {"wire stroke",
         [](HistoryTest& t) {
             t.at(1, 50);
             t.editor.setWireDrawing(true);
             for (int c = 2; c <= 6; ++c) {
                 t.at(c, 50);
             }
             t.at(6, 51);
             t.at(7, 51);
             t.editor.setWireDrawing(false);
         },
         50},
        {"insert line",
         [](HistoryTest& t) {
             t.at(1, 3);
             t.editor.InsertLineClick(t.ui);
         },
         3},
        {"delete line",
         [](HistoryTest& t) {
             t.at(1, 4);
             t.editor.DeleteLineClick(t.ui);
         },
         4},
        {"delete key",
         [](HistoryTest& t) {
             t.editor.clearRectangle({{1, 2}, {12, 6}});
         },
         2},
        {"paste lines",
         [](HistoryTest& t) {
             const auto f = copyCells(t.doc.project(), {{1, 1}, {12, 3}});
             t.at(1, 8);
             pasteFragment(t.editor, *f, t.ui);
         },
         8},
        {"paste rectangle",
         [](HistoryTest& t) {
             const auto f = copyCells(t.doc.project(), {{1, 1}, {2, 3}});
             t.at(5, 60);
             pasteFragment(t.editor, *f, t.ui);
         },
         60},
        {"delete lines",
         [](HistoryTest& t) {
             deleteSelectedLines(t.editor, {{3, 2}, {5, 9}}, t.ui);
         },
         2},
        {"table entry", [](HistoryTest& t) { applyCellEdit(t.doc, TableGrid::FastCounters, 1, 1, "100"); }},
        {"insert state",
         [](HistoryTest& t) {
             // One true answer confirms the single prompt.
             t.ui.answers = {true};
             insertState(t.doc, 0, 5, t.ui);
         }},
        {"delete state",
         [](HistoryTest& t) {
             // The first state no transition leads to.
             t.ui.answers.assign(100, true);
             // Tries each state line from 48 down to 3 until a deletion succeeds; the 100 true
             // answers cover every prompt on the way.
             for (int line = 48; line >= 3 && !deleteState(t.doc, 1, line, t.ui); --line) {
             }
         }},
        {"state time", [](HistoryTest& t) { chooseStateUnit(t.doc, 0, 4, 2); }},
        {"weekly alarm flag", [](HistoryTest& t) { toggleWeeklyFlag(t.doc, 2, 1, WeeklyFlag::On); }},
        {"slave address", [](HistoryTest& t) { enterSlaveAddress(t.doc, "77", t.ui); }},
        {"special password", [](HistoryTest& t) { enterSpecialPassword(t.doc, 2, "4711", t.ui); }},
        {"menu line insert",
         [](HistoryTest& t) {
             t.ui.answers = {true};
             insertMenuLine(t.doc, 1, 2, t.ui);
         }},
        {"menu line delete",
         [](HistoryTest& t) {
             t.ui.answers = {true};
             deleteMenuLine(t.doc, 2, 3, t.ui);
         }},
        {"menu text", [](HistoryTest& t) { setMenuLineText(t.doc, 3, 1, 1, "Pressure", t.ui); }},
        {"language",
         [](HistoryTest& t) {
             t.doc.edit(BlockSet::of({block::LanguageSelection}),
                        [](Project& p) { p.LanguageSelection = 0; });
         }},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        const ProjectImage start = imageOf(doc.project());
        // This relies on the reload at the end of each pass.
        ASSERT_FALSE(doc.canUndo());
        a.run(*this);
        const ProjectImage after = imageOf(doc.project());
        // An action that changed nothing would record no step, so this check keeps the later
        // checks meaningful.
        ASSERT_NE(after, start) << "the action changed nothing";
        EXPECT_EQ(doc.history().undoCount(), 1u);

        // undo returns the place to show; the cases without a line expect it not to map to a grid
        // cell.
        const std::optional<EditPlace> place = doc.undo();
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(imageOf(doc.project()), start);
        EXPECT_FALSE(doc.ProjectDiffersFromSnapshot()) << "undone to the saved state";
        if (a.line != 0) {
            const std::optional<GridCell> cell = gridCellOfPlace(*place);
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->row, a.line);
        } else {
            EXPECT_FALSE(gridCellOfPlace(*place).has_value());
        }
        ASSERT_TRUE(doc.redo().has_value());
        EXPECT_EQ(imageOf(doc.project()), after);
        // Redoing the only step leaves nothing to redo.
        EXPECT_FALSE(doc.canRedo());

        // Back to the saved project for the next action, with a fresh history.
        doc.undo();
        doc.replaceWithLoaded(std::make_unique<Project>(doc.project()), "plant.ldr");
    }
}

TEST_F(HistoryTest, UndoingBackToTheSavedStateLeavesNothingUnsaved) {
    at(1, 100);
    editor.SetContact(kind::DIn, 1);
    // The second undo goes back before the first contact, which differs from what was saved; redo
    // returns to the saved state.
    doc.recordSaved(kFileVersionV24, nullptr, true); // a save keeps the history
    editor.SetContact(kind::DIn, 2);
    EXPECT_TRUE(doc.ProjectDiffersFromSnapshot());
    doc.undo();
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    doc.undo();
    EXPECT_TRUE(doc.ProjectDiffersFromSnapshot());
    doc.redo();
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    // The version the save wrote is no step of its own.
    EXPECT_EQ(doc.project().FileVersion, kFileVersionV24);
}

TEST_F(HistoryTest, NewProjectsAndLoadsStartOverAndTheSimulationFreezesIt) {
    at(1, 1);
    editor.SetContact(kind::Aux, 9);
    // Freezing hides the history: undo returns nothing and the contact stays, and unfreezing
    // brings the step back.
    doc.setHistoryFrozen(true);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.undo().has_value());
    EXPECT_EQ(contactCell(doc.project(), 1, 1).Kind, kind::Aux);
    doc.setHistoryFrozen(false);
    EXPECT_TRUE(doc.canUndo());

    // newProject and replaceWithLoaded each clear both undo and redo.
    doc.newProject();
    EXPECT_FALSE(doc.canUndo());
    editor.SetContact(kind::Aux, 9);
    doc.undo();
    EXPECT_TRUE(doc.canRedo());
    doc.replaceWithLoaded(makeProject(), "other.ldr");
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.canRedo());
}

// An undo in the middle of a stroke reverses the cells drawn so far; the cells drawn afterwards
// form one new step, which also drops the redo.
TEST_F(HistoryTest, UndoDuringAWireStrokeTakesBackWhatItDrewSoFar) {
    at(1, 210);
    const ProjectImage before = imageOf(doc.project());
    editor.setWireDrawing(true);
    at(2, 210);
    at(3, 210);
    ASSERT_NE(imageOf(doc.project()), before);
    ASSERT_TRUE(doc.undo().has_value());
    EXPECT_EQ(imageOf(doc.project()), before);
    at(4, 210);
    at(5, 210);
    editor.setWireDrawing(false);
    EXPECT_EQ(doc.history().undoCount(), 1u);
    EXPECT_FALSE(doc.canRedo());
}

TEST_F(HistoryTest, AnEditAfterUndoDropsWhatCouldBeRedoneAndNoChangeIsNoStep) {
    at(1, 1);
    editor.SetContact(kind::Tmr, 1);
    doc.undo();
    // Redo is dropped even though this edit repeats exactly what could have been redone.
    editor.SetContact(kind::Tmr, 1); // the same contact again
    EXPECT_FALSE(doc.canRedo());
    editor.SetContact(kind::Tmr, 1);
    editor.storeComment(1, doc.project().LadderCommentColumn[0].bytes());
    EXPECT_EQ(doc.history().undoCount(), 1u);
}

TEST_F(HistoryTest, AStepKeepsTheChangedBytesNotTheBlocks) {
    at(5, 200);
    editor.SetContact(kind::Cnt, 7);
    // A one-cell change staying under 256 bytes shows a step keeps only the changed bytes.
    EXPECT_LT(doc.history().memoryBytes(), 256u);
    at(1, 10);
    editor.InsertLineClick(ui); // moves 247 lines of every ladder block
    EXPECT_LT(doc.history().memoryBytes(), 2 * kProjectBytes);
}

// With a limit of 10 steps, 15 records keep the newest 10. Undoing them all resets timers 6 to 15,
// while timers 1 to 5 keep their values because their steps were dropped.
TEST(EditHistory, KeepsTheNewestStepsWithinItsLimits) {
    auto p = makeProject();
    EditHistory byCount({.steps = 10, .bytes = std::size_t{1} << 20});
    byCount.reset(*p);
    for (int i = 1; i <= 15; ++i) {
        p->TimerTable[static_cast<std::size_t>(i)].TA = i;
        ASSERT_TRUE(byCount.record(*p));
    }
    EXPECT_EQ(byCount.undoCount(), 10u);
    while (byCount.undo(*p)) {
    }
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(p->TimerTable[static_cast<std::size_t>(i)].TA, i <= 5 ? i : 0) << i;
    }

    // Here the byte limit binds: 100 edits of 30 bytes each must drop old steps to stay within
    // 4096 bytes, but never all of them.
    EditHistory byBytes({.steps = 1000, .bytes = 4096});
    byBytes.reset(*p);
    for (int i = 0; i < 100; ++i) {
        p->LadderCommentColumn[static_cast<std::size_t>(i)].assignBytes(
            std::string(30, static_cast<char>('a' + i % 26)));
        byBytes.record(*p);
    }
    EXPECT_LE(byBytes.memoryBytes(), 4096u);
    EXPECT_GT(byBytes.undoCount(), 0u);
    EXPECT_LT(byBytes.undoCount(), 100u);
}

// Random edits all over the project, undone to the start and redone to the end.
TEST_F(HistoryTest, FiveHundredRandomEditsUndoneGiveTheStartBack) {
    // A fixed seed makes the run repeatable.
    std::mt19937 rng(7);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const ProjectImage start = imageOf(doc.project());
    int steps = 0;
    for (int i = 0; i < 500; ++i) {
        switch (in(0, 4)) {
        case 0:
            // 2*in(1,5)-1 gives the odd columns 1 to 9, the contact columns.
            at(2 * in(1, 5) - 1, in(1, 256));
            editor.SetContact(kind::Aux, in(1, 48));
            break;
        case 1:
            at(1, in(1, 256));
            if (in(0, 1) == 0) {
                editor.InsertLineClick(ui);
            } else {
                editor.DeleteLineClick(ui);
            }
            break;
        case 2: {
            // The two random corners may come in either order.
            const auto f = copyCells(doc.project(), {{in(1, 12), in(1, 256)}, {in(1, 12), in(1, 256)}});
            at(in(1, 12), in(1, 256));
            pasteFragment(editor, *f, ui);
            break;
        }
        default: {
            // Raw bytes of any block, as a window's entry would change them.
            const int b = in(1, kBlockCount);
            const std::size_t size = blockInfo(b).size;
            const std::size_t offset = static_cast<std::size_t>(in(0, static_cast<int>(size) - 1));
            const std::size_t length =
                std::min<std::size_t>(size - offset, static_cast<std::size_t>(in(1, 64)));
            doc.edit(BlockSet::of({b}), [&](Project& p) {
                for (std::size_t k = 0; k < length; ++k) {
                    blockBytes(p, b)[offset + k] = static_cast<std::byte>(in(0, 255));
                }
            });
        }
        }
        steps = static_cast<int>(doc.history().undoCount());
    }
    // Some random edits change nothing and record no step, so not all 500 count.
    ASSERT_GT(steps, 350);
    const ProjectImage end = imageOf(doc.project());
    // Undoing every step must reach the start exactly and match the saved snapshot.
    while (doc.undo()) {
    }
    EXPECT_EQ(imageOf(doc.project()), start);
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    while (doc.redo()) {
    }
    EXPECT_EQ(imageOf(doc.project()), end);
}

TEST_F(HistoryTest, UndoTellsTheListenersWhichBlocksChanged) {
    struct Listener final : ProjectListener {
        void projectChanged(const ChangeEvent& e) override { events.push_back(e); }
        std::vector<ChangeEvent> events;
    } listener;
    // The listener is removed before this local object goes out of scope.
    doc.addListener(&listener);
    at(12, 9);
    editor.storeComment(9, "valve");
    doc.undo();
    // One event comes from the edit and one from the undo; the undo's event names only the comment
    // block.
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[1].kind, ChangeKind::Edited);
    EXPECT_EQ(listener.events[1].blocks, BlockSet::of({block::LadderCommentColumn}));
    doc.removeListener(&listener);
}

} // namespace
} // namespace ladder
