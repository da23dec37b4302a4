// The menu designer's and the run-time screens editor's edits without their windows.

#include "editing/lcd_design.h"
#include "model/codepage.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ladder {
namespace {

// Level 1 lines tagged by their comment ("1".."32") and marked after line 5, as a five-line list.
void fiveLineList(ProjectDocument& doc) {
    // Each row's comment carries its own 1-based position, so listOf can show where every row
    // ended up after an insert, delete or move. EndMark is set on rows 6..32 and cleared on rows
    // 1..5, so a fresh list reads "1 2 3 4 5 6* ... 32*".
    doc.edit(BlockSet::all(), [](Project& p) {
        for (int n = 1; n <= 32; ++n) {
            MenuLine& m = p.MenuDesignTable[0][static_cast<std::size_t>(n - 1)];
            setText(m.Comment, std::to_string(n));
            m.EndMark = n > 5 ? 1 : 0;
        }
    });
}

// The list as tags and marks: "1 2 3 4 5 6* ..." (a star for a marked line, "new" for a fresh one).
std::string listOf(const ProjectDocument& doc) {
    std::string s;
    for (const MenuLine& m : doc.project().MenuDesignTable[0]) {
        // The space goes in only after the first token. A row with an empty comment can only be
        // one a command created, so it reads "new". A set EndMark adds a star, so row 6 prints
        // "6*".
        s += (s.empty() ? "" : " ") + (m.Comment.empty() ? std::string("new") : text(m.Comment)) +
             (m.EndMark ? "*" : "");
    }
    return s;
}

// Joins the tags with single spaces in the same format listOf produces, so a mismatch shows up as
// one differing token.
std::string expectedList(std::vector<std::string> tags) {
    std::string s;
    for (const std::string& t : tags) {
        s += (s.empty() ? "" : " ") + t;
    }
    return s;
}

// The list exactly as fiveLineList leaves it; each block below edits a copy of this to describe
// its expected result.
std::vector<std::string> standardTags() {
    std::vector<std::string> tags;
    for (int n = 1; n <= 32; ++n) {
        tags.push_back(std::to_string(n) + (n > 5 ? "*" : ""));
    }
    return tags;
}

TEST(MenuLines, Commands) {
    testing::ScriptedDialogs ui;
    {
        ProjectDocument doc;
        fiveLineList(doc);
        EXPECT_FALSE(insertMenuLine(doc, 1, 32, ui));
        EXPECT_EQ(ui.shown.back().text, Message(NamedMessage::MenuInsertNotAllowed));
        ui.answers = {true};
        ASSERT_TRUE(insertMenuLine(doc, 1, 31, ui));
        EXPECT_EQ(ui.shown.back().defaultButton, DefaultButton::Second);
        auto tags = standardTags();
        tags.insert(tags.begin() + 30, "new*");
        tags.pop_back();
        EXPECT_EQ(listOf(doc), expectedList(tags));
        // The inserted row comes with column 6, row 2, parameter number 1 and an empty first text
        // line.
        const MenuLine& fresh = doc.project().MenuDesignTable[0][30];
        EXPECT_EQ(fresh.Col, 6);
        EXPECT_EQ(fresh.Row, 2);
        EXPECT_EQ(fresh.ParamNo, 1);
        EXPECT_TRUE(fresh.Line1.empty());
    }
    {
        ProjectDocument doc;
        fiveLineList(doc);
        ui.answers = {true};
        ASSERT_TRUE(deleteMenuLine(doc, 1, 1, ui));
        auto tags = standardTags();
        tags.erase(tags.begin());
        tags.push_back("new*");
        EXPECT_EQ(listOf(doc), expectedList(tags));
    }
    {
        ProjectDocument doc;
        fiveLineList(doc);
        ASSERT_TRUE(moveMenuLine(doc, 1, 3, 7));
        auto tags = standardTags();
        const std::string moved = tags[2];
        tags.erase(tags.begin() + 2);
        tags.insert(tags.begin() + 6, moved);
        EXPECT_EQ(listOf(doc), expectedList(tags));
        // The reverse move restores the original order exactly; a move onto its own position
        // returns false.
        ASSERT_TRUE(moveMenuLine(doc, 1, 7, 3));
        EXPECT_EQ(listOf(doc), expectedList(standardTags()));
        EXPECT_FALSE(moveMenuLine(doc, 1, 5, 5));
    }
    {
        ProjectDocument doc;
        fiveLineList(doc);
        markAsLastLine(doc, 1, 6);
        eraseLastLineMark(doc, 1, 10);
        for (int n = 1; n <= 32; ++n) {
            EXPECT_EQ(doc.project().MenuDesignTable[0][static_cast<std::size_t>(n - 1)].EndMark,
                      n > 10 ? 1 : 0);
        }
    }
    {
        ProjectDocument doc;
        fiveLineList(doc);
        // The snapshot is taken before the delete, so projectDiffersFromImage can show that a
        // declined confirmation (answer false) leaves the whole project untouched.
        const ProjectImage before = [&] {
            ProjectImage i;
            TakeProjectSnapshot(doc.project(), i);
            return i;
        }();
        ui.answers = {false};
        EXPECT_FALSE(deleteMenuLine(doc, 1, 2, ui));
        EXPECT_FALSE(projectDiffersFromImage(doc.project(), before));
    }
}

TEST(MenuLines, FieldsAndKinds) {
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    ASSERT_TRUE(setMenuParamKind(doc, 2, 4, 0));
    ASSERT_TRUE(setMenuParamNo(doc, 2, 4, 12));
    ASSERT_TRUE(setMenuParamKind(doc, 2, 4, 0));
    EXPECT_EQ(doc.project().MenuDesignTable[1][3].ParamNo, 12); // the same kind keeps the number
    ASSERT_TRUE(setMenuParamKind(doc, 2, 4, 2));
    EXPECT_EQ(doc.project().MenuDesignTable[1][3].ParamNo, 1);
    // Kind 2 refuses number 33; kind 9 refuses number 3, so the allowed range depends on the kind.
    EXPECT_FALSE(setMenuParamNo(doc, 2, 4, 33));
    ASSERT_TRUE(setMenuParamKind(doc, 2, 4, 9));
    EXPECT_FALSE(setMenuParamNo(doc, 2, 4, 3));
    EXPECT_EQ(menuParamNoText(9, 2), "PTC2 Offset");
    EXPECT_EQ(menuParamNoText(10, 4), "AnIn4 Offset");
    // The double quote is stored as the degree sign and the text is cut to 16 characters: "Temp:
    // 25°C and m" is exactly 16.
    ASSERT_TRUE(setMenuLineText(doc, 2, 4, 1, "Temp: 25\"C and more", ui));
    EXPECT_EQ(text(doc.project().MenuDesignTable[1][3].Line1), "Temp: 25°C and m");
    // The second text line refuses this character, so setMenuLineText returns false.
    EXPECT_FALSE(setMenuLineText(doc, 2, 4, 2, "漢", ui));
}

TEST(LevelPrompts, PasswordsAndPlaces) {
    struct Case {
        int level;
        std::string input;
        std::string stored;
        int errors;
    };
    // Input is left-padded with zeros and uppercased ("a" becomes "000A", "" becomes "0000"). A
    // rejected entry leaves the fresh project's 7A3C and shows one message, two for "GH". Level 3
    // refuses "EEE5" while level 2 takes it, so the check depends on the level.
    const Case cases[] = {
        {1, "", "0000", 0},     {1, "a", "000A", 0},    {1, "1G", "7A3C", 1},   {1, "GH", "7A3C", 2},
        {3, "EEE5", "7A3C", 1}, {2, "EEE5", "EEE5", 0}, {3, "0EEE", "0EEE", 0}, {3, "eee0", "7A3C", 1},
    };
    for (const Case& c : cases) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        enterLevelPassword(doc, c.level, c.input, ui);
        EXPECT_EQ(text(doc.project().MenuLevelTable[static_cast<std::size_t>(c.level - 1)].Password),
                  c.stored)
            << c.level << " " << c.input;
        EXPECT_EQ(static_cast<int>(ui.shown.size()), c.errors) << c.level << " " << c.input;
    }
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    // Level 3's password cannot be toggled here. Level 1's prompt column cannot be set until its
    // password is switched on.
    EXPECT_FALSE(toggleLevelPassword(doc, 3));
    EXPECT_FALSE(setLevelPromptCol(doc, 1, 5)); // level 1 asks no password yet
    EXPECT_TRUE(toggleLevelPassword(doc, 1));
    // On row 2, column 15 is pulled back to 13 so the four password characters end at column 16;
    // row 1 keeps 15, and moving back to row 2 pulls it to 13 again.
    EXPECT_TRUE(setLevelPromptCol(doc, 1, 15));
    EXPECT_EQ(doc.project().MenuLevelTable[0].Col, 13); // row 2: the four characters must fit
    EXPECT_TRUE(setLevelPromptRow(doc, 1, 1));
    EXPECT_TRUE(setLevelPromptCol(doc, 1, 15));
    EXPECT_EQ(doc.project().MenuLevelTable[0].Col, 15);
    EXPECT_TRUE(setLevelPromptRow(doc, 1, 2));
    EXPECT_EQ(doc.project().MenuLevelTable[0].Col, 13);
}

// Bits 0..2 of the pattern set sub screens 2..4, so pattern 5 (binary 101) activates 2 and 4 and
// leaves 3 off. Each of the 32 pattern and sub screen pairs starts from a fresh document.
TEST(SubScreens, ActiveRule) {
    // For every pattern of active sub screens 2..4 and every sub screen, the toggle keeps the run 1..m.
    for (int pattern = 0; pattern < 8; ++pattern) {
        for (int k = 1; k <= 4; ++k) {
            ProjectDocument doc;
            doc.edit(BlockSet::all(), [&](Project& p) {
                for (int j = 2; j <= 4; ++j) {
                    p.RunTimeScreenTable[5][static_cast<std::size_t>(j - 1)].Active =
                        (pattern >> (j - 2)) & 1;
                }
            });
            const auto active = [&](int j) {
                return doc.project().RunTimeScreenTable[5][static_cast<std::size_t>(j - 1)].Active != 0;
            };
            const bool wasActive = active(k);
            // Sub screen 1 has no predecessor, so it counts as having an active one.
            const bool previousActive = k == 1 || active(k - 1);
            toggleSubScreenActive(doc, 5, k);
            // Toggling sub screen 1 always leaves it active. An inactive one becomes active only
            // when the one before it is. Switching an active one off also switches off every sub
            // screen after it.
            if (k == 1) {
                EXPECT_TRUE(active(1));
            } else if (!wasActive) {
                EXPECT_EQ(active(k), previousActive) << pattern << " " << k;
            } else {
                for (int j = k; j <= 4; ++j) {
                    EXPECT_FALSE(active(j)) << pattern << " " << k;
                }
            }
        }
    }
}

TEST(SubScreens, EntriesAndTotals) {
    struct Case {
        std::string input;
        bool stored;
    };
    // Durations 1..240 are accepted, and leading spaces are allowed. Zero, 241 and an empty entry
    // show ScreenDurationRange and leave the stored duration at the fresh value 3.
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"240", true}, Case{"241", false},
                          Case{"  5", true}, Case{"", false}}) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        EXPECT_EQ(enterSubScreenDuration(doc, 4, 2, c.input, ui), c.stored) << c.input;
        EXPECT_EQ(ui.shown.size(), c.stored ? 0u : 1u) << c.input;
        if (!c.stored) {
            EXPECT_EQ(doc.project().RunTimeScreenTable[4][1].Duration, 3);
            EXPECT_EQ(ui.shown[0].text, Message(NamedMessage::ScreenDurationRange));
        }
    }
    // Loops accept 1..250; anything outside gets the range message.
    for (const Case& c : {Case{"0", false}, Case{"250", true}, Case{"251", false}}) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        EXPECT_EQ(enterScreenLoops(doc, 4, c.input, ui), c.stored) << c.input;
        if (!c.stored) {
            EXPECT_EQ(ui.shown.at(0).text.en, "Valid range: 1 ... 250. Enter a new value...");
        }
    }
    // Flash times from 0.2 to 2.0 are echoed as entered; the out-of-range entries here come back
    // as "0.5".
    const std::pair<std::string, std::string> flashes[] = {
        {"0.1", "0.5"}, {"0.2", "0.2"}, {"2.0", "2.0"}, {"2.1", "0.5"}};
    for (const auto& [input, shown] : flashes) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        EXPECT_EQ(enterFlashTime(doc, true, input, ui), shown) << input;
    }

    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    doc.edit(BlockSet::all(), [](Project& p) {
        auto& s = p.RunTimeScreenTable[9];
        const int durations[] = {3, 5, 7, 9};
        for (std::size_t k = 0; k < 4; ++k) {
            s[k].Duration = durations[k];
        }
        s[1].Active = 1;
        s[2].Active = 0;
        s[3].Active = 1;
    });
    // Only the unbroken run of active sub screens from sub screen 1 counts. Sub screen 3 is off,
    // so sub screen 4 is left out although active: 3 + 5 = 8 seconds per loop, and 80 means 10
    // loops in a fresh project.
    EXPECT_EQ(ScreenTotalDuration(doc.project(), 9), 80);
    // Seconds are shown as minutes and seconds with the minutes never wrapped: 6000 gives "100:00"
    // and 240000 gives "4000:00".
    EXPECT_EQ(totalDurationText(80), "01:20");
    EXPECT_EQ(totalDurationText(90), "01:30");
    EXPECT_EQ(totalDurationText(6000), "100:00");
    EXPECT_EQ(totalDurationText(240000), "4000:00");
    doc.edit(BlockSet::all(), [](Project& p) {
        p.RunTimeScreenTable[9][0].Loops = 2147483647;
        p.RunTimeScreenTable[9][0].Duration = 2147483647;
    });
    // Loops times (duration + 5) reaches about 4.6e18, which fits only because the total is
    // computed in 64 bits.
    EXPECT_EQ(ScreenTotalDuration(doc.project(), 9), std::int64_t{2147483647} * (2147483647LL + 5));

    // The welcome screen has no parameter, backlight, loops or ladder comment.
    EXPECT_FALSE(setScreenParamKind(doc, 0, 1, 19));
    // Screen 0, the welcome screen, refuses each of these settings.
    EXPECT_FALSE(setScreenBacklight(doc, 0, 1, 0));
    EXPECT_FALSE(enterScreenLoops(doc, 0, "5", ui));
    EXPECT_FALSE(storeScreenLadderComment(doc, 0, "x", ui));
    // A kind change starts the number at 1 and offers the kind's own list.
    ASSERT_TRUE(setScreenParamKind(doc, 3, 1, 1));
    ASSERT_TRUE(setScreenParamNo(doc, 3, 1, 7));
    ASSERT_TRUE(setScreenParamKind(doc, 3, 1, 16));
    EXPECT_EQ(doc.project().RunTimeScreenTable[3][0].ParamNo, 1);
    EXPECT_EQ(screenParamNumberCount(16), 2);
    EXPECT_FALSE(setScreenParamNo(doc, 3, 1, 3));
    // Storing a ladder comment also sets ShowLadderComment on sub screen 1.
    ASSERT_TRUE(storeScreenLadderComment(doc, 3, "alarm screen", ui));
    EXPECT_EQ(doc.project().RunTimeScreenTable[3][0].ShowLadderComment, 1);
}

// fitLcdColumns pulls row-2 fields left so they end at column 16 and returns true when anything
// moved. The 10-character date at column 12 goes to 7 (7 + 10 - 1 = 16); the 5-character fields at
// columns 14 and 16 go to 12.
TEST(ColumnFitting, RowTwoParametersEndAtColumnSixteen) {
    ProjectDocument doc;
    EXPECT_FALSE(fitLcdColumns(doc)); // a new project fits
    doc.edit(BlockSet::all(), [](Project& p) {
        SubScreen& date = p.RunTimeScreenTable[2][0];
        date.ParamKind = 20; // "##/##/####"
        date.Row = 2;
        date.Col = 12;
        SubScreen& ptc = p.RunTimeScreenTable[2][1];
        ptc.ParamKind = 16; // "###°C": five characters
        ptc.Row = 2;
        ptc.Col = 14;
        SubScreen& rowOne = p.RunTimeScreenTable[2][2];
        rowOne.ParamKind = 19;
        rowOne.Row = 1;
        rowOne.Col = 14;
        MenuLine& timer = p.MenuDesignTable[0][0];
        timer.Row = 2;
        timer.Col = 16; // "###.#"
        MenuLine& unknown = p.MenuDesignTable[0][1];
        unknown.ParamKind = 99;
        unknown.Col = 16;
    });
    EXPECT_TRUE(fitLcdColumns(doc));
    EXPECT_EQ(doc.project().RunTimeScreenTable[2][0].Col, 7);
    EXPECT_EQ(doc.project().RunTimeScreenTable[2][1].Col, 12);
    EXPECT_EQ(doc.project().RunTimeScreenTable[2][2].Col, 14); // row 1 is not moved
    EXPECT_EQ(doc.project().MenuDesignTable[0][0].Col, 12);
    EXPECT_EQ(doc.project().MenuDesignTable[0][1].Col, 16); // nothing known to fit
    // After one pass everything fits, so a second call moves nothing and returns false.
    EXPECT_FALSE(fitLcdColumns(doc));
}

} // namespace
} // namespace ladder

#include "cli/cli.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/temp_dir.h"

#include <sstream>

namespace ladder {
namespace {

// Both rows between bars, so a trailing space in either row shows up in the compared string.
std::string rows(const LcdView& v) {
    return "|" + v.rowText(1) + "|" + v.rowText(2) + "|";
}

TEST(Previews, PlaceholdersStayOnTheirRow) {
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [](Project& p) {
        MenuLine& m = p.MenuDesignTable[0][0];
        m.EndMark = 0;
        setText(m.Line1, "Set Tmr1");
        m.Row = 1;
        m.Col = 14; // "###.#" runs past column 16: cut, not spilled into row 2
        SubScreen& s = p.RunTimeScreenTable[4][0];
        s.ParamKind = 16; // "###°C"
        s.Row = 2;
        s.Col = 1;
        setText(p.RunTimeScreenTable[0][0].Line2, "no parameter");
        p.RunTimeScreenTable[0][0].ParamKind = 19;
        p.MenuLevelTable[1].PasswordActive = 1;
    });
    const Project& p = doc.project();
    // The "###.#" at column 14 keeps only "###" in columns 14..16, and row 2 shows the level as
    // "L1".
    EXPECT_EQ(rows(menuLinePreview(p, 1, 1)), "|Set Tmr1     ###|L1              |");
    EXPECT_EQ(rows(menuLinePreview(p, 1, 2)), "|" + std::string(16, ' ') + "|" + std::string(16, ' ') + "|");
    // The five-character placeholder overwrites the first five cells of the row-2 text, leaving
    // "###°Creen" instead of shifting the text along.
    EXPECT_EQ(rows(subScreenPreview(p, 4, 1)), "|4. Ekran        |###°Creen       |");
    // The welcome screen shows its second line and ignores ParamKind 19.
    EXPECT_EQ(rows(subScreenPreview(p, 0, 1)), "|     FASNIK     |no parameter    |");
    // With its password active, level 2's prompt shows "L2:" and four '#' cells; level 1 without a
    // password previews as blank.
    EXPECT_EQ(rows(levelPromptPreview(p, 2)), "|Şifre / Password|L2:   ####      |");
    EXPECT_EQ(rows(levelPromptPreview(p, 1)), "|" + std::string(16, ' ') + "|" + std::string(16, ' ') + "|");
}

TEST(Previews, HostileValuesNeverLeaveTheDisplay) {
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [](Project& p) {
        const std::int32_t rowsAndCols[][2] = {
            {3, 5}, {2, 0}, {1, 40}, {0, 1}, {-2147483647 - 1, 2147483647}};
        int k = 0;
        for (const auto& rc : rowsAndCols) {
            SubScreen& s = p.RunTimeScreenTable[10][static_cast<std::size_t>(k % 4)];
            MenuLine& m = p.MenuDesignTable[2][static_cast<std::size_t>(k)];
            s.ParamKind = k == 0 ? 99 : 17;
            s.ParamNo = k == 1 ? 500 : 2;
            s.Row = m.Row = rc[0];
            s.Col = m.Col = rc[1];
            m.EndMark = 0;
            m.ParamKind = 4;
            m.ParamNo = 0;
            ++k;
        }
        // A stored length far beyond 16 still gives a preview of exactly 32 cells.
        p.RunTimeScreenTable[10][0].Line1.length = 200;
    });
    for (int sub = 1; sub <= 4; ++sub) {
        EXPECT_EQ(subScreenPreview(doc.project(), 10, sub).cells.size(), 32u);
    }
    for (int line = 1; line <= 5; ++line) {
        const LcdView v = menuLinePreview(doc.project(), 3, line);
        EXPECT_EQ(v.rowText(1).size(), 16u); // ParamNo 0 names no state line: no placeholder
    }
    // Column 0 on row 2 writes nothing into row 1's last cell.
    const LcdView v = composeLcd("", "", 2, 0, "AB", LcdOverflow::CutAtColumn16);
    EXPECT_EQ(rows(v), "|" + std::string(16, ' ') + "|B               |");
    // Without the cut mode, text past column 16 of row 1 wraps onto row 2: "AB" fills columns
    // 15..16 and "CD" starts row 2.
    EXPECT_EQ(rows(composeLcd("", "", 1, 15, "ABCD")), "|              AB|CD              |");
}

TEST(PreviewCommand, PrintsTheRows) {
    testing::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"new", dir.file("n.ldr")}, out, err), 0);
    // Clears the output of "new" so only the preview's rows are compared.
    out.str("");
    EXPECT_EQ(cli::run({"preview", dir.file("n.ldr"), "screen", "7", "1"}, out, err), 0);
    EXPECT_EQ(out.str(), "|7. Ekran        |\n|7. Screen       |\n");
    // Exit code 2 for a menu level 4, a prompt without its level, and a file that does not exist.
    EXPECT_EQ(cli::run({"preview", dir.file("n.ldr"), "menu", "4", "1"}, out, err), 2);
    EXPECT_EQ(cli::run({"preview", dir.file("n.ldr"), "prompt"}, out, err), 2);
    EXPECT_EQ(cli::run({"preview", dir.file("missing.ldr"), "prompt", "1"}, out, err), 2);
}

// A damaged file: codes no table names, places off the display, a timer unit that gives no
// placeholder, an inactive first sub screen. Saved and opened again, its grids, previews, column
// fitting and "ladder-cli preview" stay inside their tables and the 2 x 16 cells.
TEST(PreviewCommand, HostileFileStaysInsideTheDisplay) {
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [](Project& p) {
        p.TimerTable[0].Unit = 12;
        const std::int32_t places[][4] = {// kind, number, row, column
                                          {99, 1, 2, 16}, {2, 0, 2, 40}, {2, 500, 3, 5}, {0, 1, 2, 0},
                                          {0, 1, 2, 40},  {4, 1, 1, 1},  {10, 7, 2, 1},  {9, 3, 2, 14}};
        for (std::size_t i = 0; i < std::size(places); ++i) {
            MenuLine& m = p.MenuDesignTable[0][i];
            m.EndMark = 0;
            m.ParamKind = places[i][0];
            m.ParamNo = places[i][1];
            m.Row = places[i][2];
            m.Col = places[i][3];
            // Eight places spread over screens 1 and 2, four sub screens each; i % 4 == 0 leaves
            // the first sub screen of each screen inactive.
            SubScreen& s = p.RunTimeScreenTable[1 + i / 4][i % 4];
            s.Active = i % 4 == 0 ? 0 : 1;
            s.ParamKind = places[i][0] == 99 ? 99 : 1;
            s.ParamNo = places[i][1];
            s.Row = places[i][2];
            s.Col = places[i][3];
            s.Backlight = 7;
            s.Loops = 2147483647;
        }
        p.StateMachineTable.Lines[0][0].Unit = 12;
        p.MenuLevelTable[0].PasswordActive = 1;
        p.MenuLevelTable[0].Row = 3;
        p.MenuLevelTable[0].Col = 0;
        p.ScreenSettings.IOScreenBacklight = 7;
    });
    testing::TempDir dir;
    testing::ScriptedDialogs ui;
    testing::FixedRandom random;
    WorkFileServices services{ui, random};
    ASSERT_TRUE(SaveFile(doc, dir.file("hostile.ldr"), 516, services));
    ProjectDocument loaded;
    // Every check below reads the reopened copy, so they test what the file holds after a round
    // trip.
    ASSERT_EQ(OpenLadderFile(loaded, dir.file("hostile.ldr"), ui), LoadOutcome::Loaded);
    const Project& p = loaded.project();

    // "ladder-cli preview" shows the project as stored, as the previews do.
    const auto preview = [&](std::vector<std::string> what) {
        what.insert(what.begin(), {"preview", dir.file("hostile.ldr")});
        std::ostringstream out, err;
        EXPECT_EQ(cli::run(what, out, err), 0) << err.str();
        return out.str();
    };
    const auto printed = [](const LcdView& v) { return "|" + v.rowText(1) + "|\n|" + v.rowText(2) + "|\n"; };
    for (int screen = 1; screen <= 2; ++screen) {
        for (int sub = 1; sub <= 4; ++sub) {
            EXPECT_EQ(preview({"screen", std::to_string(screen), std::to_string(sub)}),
                      printed(subScreenPreview(p, screen, sub)));
        }
    }
    for (int line = 1; line <= 8; ++line) {
        EXPECT_EQ(preview({"menu", "1", std::to_string(line)}), printed(menuLinePreview(p, 1, line)));
    }
    // The prompt stored on row 3 gets no password field, but its label and level still show.
    EXPECT_EQ(preview({"prompt", "1"}), "|Şifre / Password|\n|L1:             |\n"); // no field on row 3
    // A placeholder that cannot be determined is left out; the texts stay.
    EXPECT_EQ(rows(menuLinePreview(p, 1, 4)), "|  Parameter 4   |L1              |");
    EXPECT_EQ(rows(menuLinePreview(p, 1, 6)), "|  Parameter 6   |L1              |");
    EXPECT_EQ(menuGridView(p, 1, Language::English).cells[0][3], "?");
    EXPECT_EQ(screenGridView(p, 1, Language::English).cells[0][9], "?");
    EXPECT_EQ(promptGridView(p, 1, Language::English).rows(), 1);
    // Sub screens 1..4 of screen 1 keep duration 3, so one loop is 12 seconds, times sub screen
    // 1's INT_MAX loops.
    EXPECT_EQ(ScreenTotalDuration(p, 1),
              std::int64_t{12} * 2147483647); // sub screen 1 counts, inactive or not

    // Fitting moves only what it can measure.
    EXPECT_TRUE(fitLcdColumns(loaded));
    const Project& fitted = loaded.project();
    EXPECT_EQ(fitted.MenuDesignTable[0][0].Col, 16);    // kind 99
    EXPECT_EQ(fitted.MenuDesignTable[0][1].Col, 40);    // counter 0
    EXPECT_EQ(fitted.MenuDesignTable[0][4].Col, 40);    // a timer of unit 12
    // Entry [2][3] is place 7: kind 1, number 3 at column 14, pulled to 12 so its five characters
    // end at column 16.
    EXPECT_EQ(fitted.RunTimeScreenTable[2][3].Col, 12); // timer 3's "###.#"
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

TEST(LcdGrids, CellsAsTheWindowsShowThem) {
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [](Project& p) {
        MenuLine& m = p.MenuDesignTable[0][2];
        m.EndMark = 0;
        m.ParamKind = 10;
        m.ParamNo = 3;
        p.MenuDesignTable[0][3].ParamKind = 99;
        SubScreen& s = p.RunTimeScreenTable[5][1];
        s.ParamKind = 19;
        s.Duration = 12;
        s.Backlight = 2;
    });
    const GridView menu = menuGridView(doc.project(), 1, Language::Turkish);
    // One grid row for each of the 32 lines of level 1.
    ASSERT_EQ(menu.rows(), 32);
    EXPECT_EQ(menu.cells[2], (std::vector<std::string>{"3", "  Parameter 3", "L1", "AnIn Offset",
                                                       "AnIn3 Offset", "2", "6", ""}));
    EXPECT_EQ(menu.cells[3][0], "4 - Son");
    EXPECT_EQ(menu.cells[3][3], "?");
    EXPECT_EQ(menu.cells[3][4], "?");
    EXPECT_EQ(promptGridView(doc.project(), 1, Language::English).cells[0],
              (std::vector<std::string>{"No", "----", "----", "----", "--", "--"}));
    const GridView screen = screenGridView(doc.project(), 5, Language::English);
    // Sub screen 2's duration of 12 appears both as a number and as "12 sec.", and backlight 2
    // reads "Flashing".
    EXPECT_EQ(screen.cells[1], (std::vector<std::string>{"2", "No", "", "", "Time; HR:MM:SC", "---", "1",
                                                         "12", "12 sec.", "Flashing", ""}));
    // A screen number past the table gives a grid with no rows.
    EXPECT_EQ(screenGridView(doc.project(), 33, Language::English).rows(), 0);
}

} // namespace
} // namespace ladder
