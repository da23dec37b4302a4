#include "editing/grid_hints.h"

#include "editing/ladder_edit.h"
#include "editing/recent_files.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "model/document.h"
#include "model/new_project.h"
#include "model/operands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace ladder {
namespace {

// A line of every element kind whose tooltip says more than the operand.
class CellHintTest : public ::testing::Test {
  protected:
    CellHintTest() {
        // BlockSet::all lets this one edit touch the ladder and every parameter table at once.
        doc.edit(BlockSet::all(), [](Project& p) {
            // The cell holds {kind, number, mode}; mode 1 on a contact is shown as "Normally
            // Closed". Timer 3 is TimerTable[2], because the table index is the number minus one,
            // as with Cnt2 at CounterTable[1].
            contactCell(p, 1, 3) = {kind::Tmr, 3, 1};
            TimerRecord& t = p.TimerTable[2];
            t.Mode = 0; // A: no tB
            t.Unit = time_unit::Hundredths;
            // 1234 in hundredths reads "12.34"; TB is set but mode A must leave it out of the
            // hint.
            t.TA = 1234;
            t.TB = 77;
            setText(t.LadderComment, "Pump delay");
            TimerRecord& flasher = p.TimerTable[4];
            flasher.Mode = 8; // I: tA and tB
            flasher.Unit = time_unit::MinSec;
            // With MinSec, 90 shows as "01:30" and 5 as "00:05".
            flasher.TA = 90;
            flasher.TB = 5;
            contactCell(p, 2, 3) = {kind::Cnt, 2, 0};
            p.CounterTable[1].Preset = 100;
            // Direction 1 is expected as "(Down)".
            p.CounterTable[1].Direction = 1;
            contactCell(p, 3, 3) = {kind::CntCmp, 1, 2};
            // Cleared first so the fields not set below are zero.
            p.CounterComparatorTable[0] = {};
            p.CounterComparatorTable[0].ParamANo = 1;
            // Offset -5 gives "(Cnt1 - 5)"; operator 1 is ">=", and ParamBKind 1 with number 2
            // names "CntPrst2".
            p.CounterComparatorTable[0].Offset = -5;
            p.CounterComparatorTable[0].Operator = 1;
            p.CounterComparatorTable[0].ParamBKind = 1;
            p.CounterComparatorTable[0].ParamBNo = 2;
            contactCell(p, 4, 3) = {kind::AnCmp, 1, 0};
            p.AnalogComparatorTable[0].ParamAKind = 1;
            p.AnalogComparatorTable[0].ParamANo = 2;
            // Operator 6 together with a hysteresis number produces two lines, one for ON and one
            // for OFF.
            p.AnalogComparatorTable[0].Operator = 6;
            p.AnalogComparatorTable[0].ParamBKind = 2;
            p.AnalogComparatorTable[0].ParamBNo = 1;
            p.AnalogComparatorTable[0].HysteresisNo = 1;
            contactCell(p, 5, 3) = {kind::DIn, 4, 0};
            coilCell(p, 3) = {kind::Tmr, 5, 1};
            contactCell(p, 1, 4) = {kind::Wire, 0, 0};
            contactCell(p, 2, 4) = {kind::Inverter, 0, 0};
            contactCell(p, 3, 4) = {kind::Tmr, 99, 7}; // a damaged file: no such timer, no such mode
            // An unknown kind is printed as "?" followed by the number.
            contactCell(p, 4, 4) = {77, 3, 0};         // no such kind
            coilCell(p, 4) = {kind::DQ, 2, 2};
            setText(p.DiscreteOutputTable[1].LadderComment, "Valve");
            coilCell(p, 5) = {kind::FstCnt, 1, 0}; // no such coil kind
            // This link gets a value, yet the case for column 2 still expects no hint.
            linkCell(p, 1, 3) = 5;
            setText(commentCell(p, 3), "Start the pump");
        });
    }
    // cellHint returns a text in both languages, and in() picks one; the default is English.
    std::string hint(int column, int row, Language language = Language::English) const {
        return cellHint(doc.project(), {column, row}).in(language);
    }
    ProjectDocument doc;
};

TEST_F(CellHintTest, TellsTheOperandItsCommentAndItsMainParameters) {
    struct Case {
        int column;
        int row;
        std::string en;
    };
    // Each case gives a grid cell and its English hint; "" means the cell shows no tooltip.
    const std::vector<Case> cases = {
        // A timer in mode A has no tB; its unit follows the times.
        {1, 3, "Tmr3  (Normally Closed)\nPump delay\nMode: A:ON delay\ntA = 12.34  (1/100 sec.)"},
        {3, 3, "Cnt2  (Normally Open)\nPreset = 100  (Down)"},
        {5, 3, "CntCmp1  (Rising Edge)\nCntCmp1 = ON, if;   (Cnt1 - 5) >= (CntPrst2)"},
        {7, 3,
         "AnCmp1  (Normally Open)\nAnCmp1 = ON, if;     (AnIn2) >= (AnCmpPrst1  +  AnCmpHys1)\n"
         "AnCmp1 = OFF, if;   (AnIn2) <= (AnCmpPrst1)"},
        {9, 3, "DIn4  (Normally Open)"},
        // A flashing timer coil: both times, Min:Sec.
        {11, 3, "Tmr5  (RESET)\nMode: I:Flashing with START\ntA = 01:30, tB = 00:05  (Min:Sec)"},
        {12, 3, "Start the pump"},
        {11, 4, "DQ2  (SET, latch)\nValve"},
        // Stored values out of range: the operand alone, nothing looked up.
        {5, 4, "Tmr99"},
        {7, 4, "?3  (Normally Open)"},
        {11, 5, "?1"},
        // Nothing to tell.
        {1, 4, ""},
        {3, 4, ""},
        {2, 3, ""},
        {0, 3, ""},
        {1, 0, ""},
        {1, 257, ""},
        {13, 3, ""},
        {1, 1, ""},
        {12, 1, ""},
    };
    for (const Case& c : cases) {
        // The column and line are streamed so a failure names the case.
        EXPECT_EQ(hint(c.column, c.row), c.en) << "column " << c.column << ", line " << c.row;
    }
}

TEST_F(CellHintTest, SpeaksTurkish) {
    EXPECT_EQ(hint(1, 3, Language::Turkish),
              "Tmr3  (Normalde Kapalı)\nPump delay\nMod: A:ON ile gecikme\ntA = 12.34  (1/100 san.)");
    EXPECT_EQ(hint(3, 3, Language::Turkish), "Cnt2  (Normalde Açık)\nPreset = 100  (Geri)");
    EXPECT_EQ(hint(11, 4, Language::Turkish), "DQ2  (SET, seviye)\nValve");
}

TEST(GridStatusText, NamesTheLineTheColumnAndTheZoom) {
    // Column 5 is contact 3 and column 4 is link 2, the same mapping the hint cases use.
    EXPECT_EQ(gridStatusText({5, 12}, 150).en, "Line 12   Contact3   Zoom 150 %");
    EXPECT_EQ(gridStatusText({5, 12}, 150).tr, "Satır 12   Kontak3   Yakınlaştırma %150");
    EXPECT_EQ(gridStatusText({4, 1}, 100).en, "Line 1   Link2   Zoom 100 %");
    EXPECT_EQ(gridStatusText({11, 256}, 50).tr, "Satır 256   Çıkış   Yakınlaştırma %50");
    EXPECT_EQ(gridStatusText({12, 2}, 200).en, "Line 2   Comment   Zoom 200 %");
}

TEST(GridZoom, StepsBetweenHalfAndDoubleSize) {
    // 200 is listed twice, so the pair (200, 200) checks that larger stays at the top.
    const std::vector<int> up = {50, 75, 100, 125, 150, 175, 200, 200};
    for (std::size_t i = 0; i + 1 < up.size(); ++i) {
        EXPECT_EQ(zoom::larger(up[i]), up[i + 1]) << up[i];
        // The pair (200, 200) reverses to smaller(200), which is 175 and not 200.
        EXPECT_EQ(zoom::smaller(up[i + 1]), up[i] == 200 ? 175 : up[i]) << up[i + 1];
    }
    EXPECT_EQ(zoom::smaller(50), 50);
    // Values between the steps, and values no step could give.
    EXPECT_EQ(zoom::larger(110), 125);
    // Off-step values move to the nearest step in the given direction: 110 goes up to 125 and down
    // to 100.
    EXPECT_EQ(zoom::smaller(110), 100);
    EXPECT_EQ(zoom::clamped(-1000), 50);
    EXPECT_EQ(zoom::clamped(100000), 200);
    // A huge value still gives the top step.
    EXPECT_EQ(zoom::larger(1 << 30), 200);
}

TEST(RecentFiles, LatestFirstEightAtMostNoRepeats) {
    std::vector<std::string> list;
    // Ten files are added one at a time, and the newest always goes to the front.
    for (int i = 1; i <= 10; ++i) {
        list = withRecentFile(list, "/w/" + std::to_string(i) + ".ldr");
    }
    EXPECT_EQ(list, (std::vector<std::string>{"/w/10.ldr", "/w/9.ldr", "/w/8.ldr", "/w/7.ldr", "/w/6.ldr",
                                              "/w/5.ldr", "/w/4.ldr", "/w/3.ldr"}));
    // Opened again: to the front, not twice.
    list = withRecentFile(list, "/w/5.ldr");
    EXPECT_EQ(list, (std::vector<std::string>{"/w/5.ldr", "/w/10.ldr", "/w/9.ldr", "/w/8.ldr", "/w/7.ldr",
                                              "/w/6.ldr", "/w/4.ldr", "/w/3.ldr"}));
    // A file that has gone leaves the list.
    list = withoutRecentFile(list, "/w/9.ldr");
    EXPECT_EQ(list.size(), 7u);
    EXPECT_EQ(std::count(list.begin(), list.end(), "/w/9.ldr"), 0);
    // An empty path leaves the list unchanged.
    EXPECT_EQ(withRecentFile(list, ""), list);
}

TEST(RecentFiles, StoredListsAreCheckedAndCaptionsShowTheName) {
    // The stored list starts with an empty entry and a repeat; both are dropped and the order of
    // first appearance is kept.
    std::vector<std::string> stored = {"", "/a.ldr", "/a.ldr", "/b.ldr"};
    for (int i = 0; i < 20; ++i) {
        stored.push_back("/x" + std::to_string(i) + ".ldr");
    }
    const std::vector<std::string> list = recentFilesFrom(stored);
    ASSERT_EQ(list.size(), kRecentFileLimit);
    EXPECT_EQ(list[0], "/a.ldr");
    EXPECT_EQ(list[1], "/b.ldr");
    EXPECT_EQ(list[2], "/x0.ldr");
    // The caption numbers from 1 and shows only the base name.
    EXPECT_EQ(recentFileCaption(0, "/home/u/plant.ldr"), "&1  plant.ldr");
    // Backslash paths are also cut to the name, and the name's own & is doubled while the prefix's
    // is not.
    EXPECT_EQ(recentFileCaption(7, "C:\\work\\R&D.ldr"), "&8  R&&D.ldr");
}

TEST(NewProjectLanguage, NewProjectsFollowTheChoiceLoadedOnesKeepTheirs) {
    ProjectDocument doc;
    // A fresh document starts in Turkish.
    EXPECT_EQ(doc.language(), Language::Turkish);
    doc.setNewProjectLanguage(Language::English);
    EXPECT_EQ(doc.language(), Language::Turkish); // the open project stays as it is
    doc.newProject();
    EXPECT_EQ(doc.language(), Language::English);
    // A new project counts as unchanged from its snapshot.
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());

    // A loaded Turkish project stays Turkish.
    auto loaded = makeNewProject();
    ASSERT_EQ(loaded->language(), Language::Turkish);
    // A loaded project keeps its own language and ignores the choice made for new projects.
    doc.replaceWithLoaded(std::move(loaded), "plant.ldr");
    EXPECT_EQ(doc.language(), Language::Turkish);

    doc.setNewProjectLanguage(Language::Turkish);
    doc.newProject();
    EXPECT_EQ(doc.language(), Language::Turkish);
}

} // namespace
} // namespace ladder
