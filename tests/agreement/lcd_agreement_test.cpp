// What a user sees of an LCD text in three places must agree: the designers' previews (with the
// marks for characters the device shows differently), the simulated device's display, and the
// bytes the device image carries for the same lines.

#include "checks/diagram.h"
#include "cli/cli.h"
#include "cli/sim_script.h"
#include "device/image.h"
#include "device/lcd_shown.h"
#include "editing/lcd_design.h"
#include "model/codepage.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ladder {
namespace {

using testing::Diagram;
using testing::ScriptedDialogs;

// Byte offsets of the LCD texts in the program image: two 16-byte rows each.
std::size_t welcomeText(int sub) {
    return 4125 + 32 * static_cast<std::size_t>(sub - 1);
}
std::size_t screenText(int screen, int sub) {
    return 4253 + 1024 * static_cast<std::size_t>(sub - 1) + 32 * static_cast<std::size_t>(screen - 1);
}
std::size_t levelText(int level) {
    return 9007 + 32 * static_cast<std::size_t>(level - 1);
}
std::size_t menuText(int level, int line) {
    return 9490 + 1024 * static_cast<std::size_t>(level - 1) + 32 * static_cast<std::size_t>(line - 1);
}

std::uint8_t imageByte(const DeviceImages& im, std::size_t offset) {
    const std::uint16_t w = im.ProgramImage[offset / 2];
    return static_cast<std::uint8_t>(offset % 2 ? w >> 8 : w & 0xFF);
}

DeviceImages buildImage(const Project& p) {
    DeviceImages im;
    ScriptedDialogs ui;
    EXPECT_TRUE(PrepareDownload(p, im, ui, {2024, 6, 1}));
    EXPECT_TRUE(ui.shown.empty());
    return im;
}

// Cells 0..31 of a preview against the 32 image bytes of the same lines: each cell the device
// converts to exactly the byte the image holds, except in [skipFrom, skipTo), where the preview
// shows a parameter's placeholder that the device fills in at run time.
void expectImageHolds(const LcdView& preview, const DeviceImages& im, std::size_t offset, int skipFrom = 0,
                      int skipTo = 0) {
    for (int i = 0; i < kLcdCells; ++i) {
        if (i >= skipFrom && i < skipTo) {
            continue;
        }
        EXPECT_EQ(DeviceCharacter(static_cast<std::uint8_t>(preview.cells[static_cast<std::size_t>(i)])),
                  imageByte(im, offset + static_cast<std::size_t>(i)))
            << "cell " << i << " of " << preview.rowText(1) << "|" << preview.rowText(2);
    }
}

// The marked cells of a preview, as "cell:what the device shows".
std::vector<std::string> marks(const LcdView& v) {
    std::vector<std::string> m;
    for (int i = 0; i < kLcdCells; ++i) {
        const std::string shown =
            deviceShownInstead(static_cast<std::uint8_t>(v.cells[static_cast<std::size_t>(i)]));
        if (!shown.empty()) {
            m.push_back(std::to_string(i) + ":" + shown);
        }
    }
    return m;
}

std::string rows(const LcdView& v) {
    return "|" + v.rowText(1) + "|\n|" + v.rowText(2) + "|\n";
}

// What "ladder-cli preview FILE WHAT..." prints.
std::string cliPreview(const std::string& file, std::vector<std::string> what) {
    what.insert(what.begin(), {"preview", file});
    std::ostringstream out, err;
    EXPECT_EQ(cli::run(what, out, err), 0) << err.str();
    return out.str();
}

// The program image "ladder-cli image FILE" writes, read back as words.
std::vector<std::uint16_t> cliProgramImage(const std::string& file, const std::string& prefix) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::run({"image", file, "--out", prefix, "--date", "2024-06-01"}, out, err), 0) << err.str();
    std::ifstream in(prefix + ".image.bin", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::uint16_t> words(bytes.size() / 2);
    for (std::size_t w = 0; w < words.size(); ++w) {
        words[w] = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * w]) |
                                              static_cast<std::uint8_t>(bytes[2 * w + 1]) << 8);
    }
    return words;
}

// The display lines "lcd" prints (without its backlight line) after each script step that asks.
std::string simulatedLcd(const Project& p, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(cli::runSimulationScript(p, in, out, err, Language::English, {}), 0) << err.str() << out.str();
    std::string shown;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("backlight=", 0) != 0) {
            shown += line + "\n";
        }
    }
    return shown;
}

TEST(DeviceCharacters, WhatTheDeviceShowsIsMarkedAndIsWhatTheImageHolds) {
    // Every character with a mark, and every Turkish letter, the degree sign and the quote without.
    const std::map<std::string, std::string> expected = {
        {"Ö", "ö"}, {"Ü", "ü"}, {"İ", "i"}, {"€", " "}, {"\t", " "}};
    for (const char* c :
         {"Ç", "Ğ", "İ", "Ö", "Ş", "Ü", "ç", "ğ", "ı", "ö", "ş", "ü", "°", "\"", "€", "\t", "A", " "}) {
        const std::string bytes = cp1254::fromUtf8(c).bytes;
        ASSERT_EQ(bytes.size(), 1u) << c;
        const auto it = expected.find(c);
        EXPECT_EQ(deviceShownInstead(static_cast<std::uint8_t>(bytes[0])),
                  it == expected.end() ? "" : it->second)
            << c;
        // What the device shows is the glyph of the code the image carries.
        const std::string glyph = deviceGlyph(DeviceCharacter(static_cast<std::uint8_t>(bytes[0])));
        EXPECT_EQ(glyph, it == expected.end() ? std::string(c) : it->second) << c;
    }

    ProjectDocument doc;
    ScriptedDialogs ui;
    // A sub screen without a parameter: a typed quote becomes the degree sign.
    ASSERT_TRUE(setSubScreenText(doc, 7, 1, 1, "ÇĞİÖŞÜ°\t€ x", ui));
    ASSERT_TRUE(setSubScreenText(doc, 7, 1, 2, "çğışüö 21\"C", ui));
    ASSERT_TRUE(setScreenParamKind(doc, 7, 1, 0));
    // A menu line with its parameter on row 2 from column 12.
    ASSERT_TRUE(eraseLastLineMark(doc, 1, 1));
    ASSERT_TRUE(setMenuLineText(doc, 1, 1, 1, "Üst sınır\t€ İ", ui));
    ASSERT_TRUE(setMenuLineText(doc, 1, 1, 2, "Ön ayar", ui));
    ASSERT_TRUE(setMenuParamKind(doc, 1, 1, 2)); // a counter preset
    ASSERT_TRUE(setMenuParamRow(doc, 1, 1, 2));
    ASSERT_TRUE(setMenuParamCol(doc, 1, 1, 12));
    // A level prompt keeps the quote as typed; its password shows on row 2.
    ASSERT_TRUE(toggleLevelPassword(doc, 2));
    ASSERT_TRUE(setLevelPromptText(doc, 2, 1, "Şifre \"İÖ\"", ui));
    ASSERT_TRUE(ui.shown.empty());
    const Project& p = doc.project();

    const LcdView screen = subScreenPreview(p, 7, 1);
    EXPECT_EQ(rows(screen), "|ÇĞİÖŞÜ°\t€ x     |\n|çğışüö 21°C     |\n");
    EXPECT_EQ(marks(screen), (std::vector<std::string>{"2:i", "3:ö", "5:ü", "7: ", "8: "}));
    const LcdView menu = menuLinePreview(p, 1, 1);
    EXPECT_EQ(rows(menu), "|Üst sınır\t€ İ   |\n|Ön ayar    #####|\n");
    EXPECT_EQ(marks(menu), (std::vector<std::string>{"0:ü", "9: ", "10: ", "12:i", "16:ö"}));
    const LcdView prompt = levelPromptPreview(p, 2);
    EXPECT_EQ(prompt.rowText(1), "Şifre \"İÖ\"      ");
    EXPECT_EQ(marks(prompt), (std::vector<std::string>{"7:i", "8:ö"}));

    const DeviceImages im = buildImage(p);
    expectImageHolds(screen, im, screenText(7, 1));
    expectImageHolds(menu, im, menuText(1, 1), 16 + 11, 32);
    expectImageHolds(prompt, im, levelText(2), 16, 32);
    EXPECT_EQ(imageByte(im, levelText(2) + 6), '"');
    EXPECT_EQ(imageByte(im, screenText(7, 1) + 16 + 9), 0xDF);
}

// A screen of plain ASCII without a parameter: the preview, the simulated display and the image
// hold the same characters; so does the welcome screen, which never has a parameter.
TEST(DeviceCharacters, AsciiScreensPreviewAsTheSimulatorShowsThemAndAsTheImageHoldsThem) {
    Diagram d;
    d.rung(1, {kind::DIn, 1, 0}, {kind::Scr, 5, 0});
    SubScreen& s = d->RunTimeScreenTable[5][0];
    setText(s.Line1, "Tank 2: level OK");
    setText(s.Line2, "Pump <A> #1 & ~");
    s.ParamKind = 0;
    const Project& p = d.project();
    const LcdView welcome = subScreenPreview(p, 0, 1);
    const LcdView screen = subScreenPreview(p, 5, 1);
    EXPECT_EQ(rows(screen), "|Tank 2: level OK|\n|Pump <A> #1 & ~ |\n");

    EXPECT_EQ(simulatedLcd(p, "lcd\ntick 30\nset DIn1 on\ntick\nlcd\n"), rows(welcome) + rows(screen));

    const DeviceImages im = buildImage(p);
    expectImageHolds(welcome, im, welcomeText(1));
    expectImageHolds(screen, im, screenText(5, 1));
    EXPECT_TRUE(marks(screen).empty());
}

// A user's first LCD design, from the designers' edits to the device: a three-line level-1 menu
// offering timer presets and a counter preset, a level-2 password, and screen 5 with three sub
// screens shown twice when DIn1 pulses its coil. Saved and opened again, everything is in place,
// and the previews (also as "ladder-cli preview" prints them from the file), the simulated display
// and the image "ladder-cli image" writes agree.
TEST(DesignerWalkThrough, MenuPasswordAndLoopingScreenSurviveASaveAndAgreeEverywhere) {
    Diagram d;
    d.rung(1, {kind::DIn, 1, 0}, {kind::Scr, 5, 1}).rung(2, {kind::DIn, 2, 0}, {kind::Tmr, 1, 0});
    d->TimerTable[0].Unit = 1; // tenths of a second
    d->TimerTable[0].TA = 125;
    ProjectDocument doc;
    doc.replaceWithLoaded(std::make_unique<Project>(d.project()), "");
    ScriptedDialogs ui;

    const char* const lines[3][2] = {{"Fill time", "tA:"}, {"Rinse time", "tB:"}, {"Batches", "Count:"}};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(setMenuLineText(doc, 1, n, 1, lines[n - 1][0], ui));
        ASSERT_TRUE(setMenuLineText(doc, 1, n, 2, lines[n - 1][1], ui));
        ASSERT_TRUE(setMenuParamKind(doc, 1, n, n - 1)); // tA, tB, counter preset
        ASSERT_TRUE(setMenuParamRow(doc, 1, n, 2));
        ASSERT_TRUE(setMenuParamCol(doc, 1, n, 8));
    }
    ASSERT_TRUE(eraseLastLineMark(doc, 1, 3));
    ASSERT_TRUE(toggleLevelPassword(doc, 2));
    EXPECT_EQ(enterLevelPassword(doc, 2, "12AB", ui), "12AB");
    ASSERT_TRUE(setLevelPromptText(doc, 2, 1, "Password L2", ui));

    ASSERT_TRUE(toggleSubScreenActive(doc, 5, 2));
    ASSERT_TRUE(toggleSubScreenActive(doc, 5, 3));
    const char* const subs[3][2] = {
        {"Filling", "tank 1"}, {"Temp. 21\"C", "in tank 1"}, {"Rinse in", "time"}};
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(setSubScreenText(doc, 5, k, 1, subs[k - 1][0], ui));
        ASSERT_TRUE(setSubScreenText(doc, 5, k, 2, subs[k - 1][1], ui));
        ASSERT_TRUE(setScreenParamKind(doc, 5, k, k == 3 ? 1 : 0)); // timer 1's remaining time
        ASSERT_TRUE(enterSubScreenDuration(doc, 5, k, "2", ui));
    }
    ASSERT_TRUE(setScreenParamNo(doc, 5, 3, 1));
    ASSERT_TRUE(setScreenParamRow(doc, 5, 3, 2));
    ASSERT_TRUE(setScreenParamCol(doc, 5, 3, 12));
    ASSERT_TRUE(enterScreenLoops(doc, 5, "2", ui));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(totalDurationText(ScreenTotalDuration(doc.project(), 5)), "00:12");

    testing::TempDir dir;
    testing::FixedRandom random;
    WorkFileServices services{ui, random};
    ASSERT_TRUE(SaveFile(doc, dir.file("first.ldr"), 516, services));
    ProjectDocument reopened;
    ASSERT_EQ(OpenLadderFile(reopened, dir.file("first.ldr"), ui), LoadOutcome::Loaded);
    ProjectImage designed;
    TakeProjectSnapshot(doc.project(), designed);
    EXPECT_FALSE(projectDiffersFromImage(reopened.project(), designed));
    const Project& p = reopened.project();

    // The previews.
    EXPECT_EQ(rows(menuLinePreview(p, 1, 1)), "|Fill time       |\n|tA:    ###.#    |\n");
    EXPECT_EQ(rows(menuLinePreview(p, 1, 3)), "|Batches         |\n|Count: #####    |\n");
    EXPECT_EQ(rows(menuLinePreview(p, 1, 4)), "|                |\n|                |\n"); // after the end
    const LcdView prompt = levelPromptPreview(p, 2);
    const MenuLevel& level2 = p.MenuLevelTable[1];
    const int promptAt = (level2.Row - 1) * 16 + level2.Col - 1;
    EXPECT_EQ(prompt.rowText(1), "Password L2     ");
    EXPECT_EQ(std::string(prompt.cells.begin() + promptAt, prompt.cells.begin() + promptAt + 4), "####");
    std::vector<LcdView> screens;
    for (int k = 1; k <= 3; ++k) {
        screens.push_back(subScreenPreview(p, 5, k));
    }
    EXPECT_EQ(rows(screens[1]), "|Temp. 21°C      |\n|in tank 1       |\n");
    EXPECT_EQ(rows(screens[2]), "|Rinse in        |\n|time       ###.#|\n");

    // The simulated display: each sub screen for two seconds, twice over, then the I/O states screen.
    std::string withValue = screens[2].rowText(2);
    withValue.replace(11, 5, "  8.4"); // 12.5 s less the 4.1 s since DIn2 started the timer
    EXPECT_EQ(simulatedLcd(p, "tick 30\npress DIn1\nset DIn2 on\ntick\nlcd\ntick 20\nlcd\ntick 20\nlcd\n"
                              "tick 60\nshow Screen\ntick 20\nshow Screen\n"),
              rows(screens[0]) + rows(screens[1]) + "|" + screens[2].rowText(1) + "|\n|" + withValue + "|\n" +
                  "Screen=5\nScreen=-1\n");

    // "ladder-cli preview" on the saved file prints what the designers preview.
    const std::string file = dir.file("first.ldr");
    EXPECT_EQ(cliPreview(file, {"menu", "1", "3"}), rows(menuLinePreview(p, 1, 3)));
    EXPECT_EQ(cliPreview(file, {"prompt", "2"}), rows(prompt));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(cliPreview(file, {"screen", "5", std::to_string(k)}),
                  rows(screens[static_cast<std::size_t>(k - 1)]));
    }

    // The image "ladder-cli image" writes from the saved file: the same texts outside the
    // placeholders, the parameter records, the switches.
    const DeviceImages im = buildImage(p);
    const std::vector<std::uint16_t> written = cliProgramImage(file, dir.file("first"));
    EXPECT_TRUE(std::equal(written.begin(), written.end(), im.ProgramImage.begin(), im.ProgramImage.end()));
    EXPECT_EQ(imageByte(im, 9487), 3); // the level-1 list length
    const std::uint8_t menuRecords[3][4] = {{0, 0, 0x17, 2}, {1, 0, 0x17, 2}, {2, 0, 0x17, 7}};
    for (int n = 1; n <= 3; ++n) {
        expectImageHolds(menuLinePreview(p, 1, n), im, menuText(1, n), 16 + 7, 32);
        for (std::size_t b = 0; b < 4; ++b) {
            EXPECT_EQ(imageByte(im, 9103 + 4 * static_cast<std::size_t>(n - 1) + b), menuRecords[n - 1][b])
                << "line " << n << " byte " << b;
        }
    }
    expectImageHolds(prompt, im, levelText(2), promptAt, promptAt + 4);
    const std::uint8_t password[6] = {1, static_cast<std::uint8_t>(promptAt), 0xB, 0xA, 2, 1};
    for (std::size_t b = 0; b < 6; ++b) {
        EXPECT_EQ(imageByte(im, 8989 + 6 + b), password[b]) << "byte " << b;
    }
    for (int k = 1; k <= 4; ++k) {
        const auto at = static_cast<std::size_t>(4 * 4 + k - 1);
        EXPECT_EQ(imageByte(im, 3832 + at), k <= 3 ? 1 : 0) << "sub screen " << k;
        if (k <= 3) {
            EXPECT_EQ(imageByte(im, 3961 + at), 2) << "sub screen " << k;
            expectImageHolds(screens[static_cast<std::size_t>(k - 1)], im, screenText(5, k), k == 3 ? 27 : 0,
                             k == 3 ? 32 : 0);
        }
    }
    EXPECT_EQ(imageByte(im, 4089 + 4), 2);                      // loops
    EXPECT_EQ(imageByte(im, 8349 + 160 * 2 + 5 * 4 + 1), 1);    // the timer value
    EXPECT_EQ(imageByte(im, 8349 + 160 * 2 + 5 * 4 + 3), 0x1B); // row 2, column 12
    EXPECT_EQ(imageByte(im, 8349 + 160 * 2 + 5 * 4 + 4), 2);    // shown in tenths of a second
}

} // namespace
} // namespace ladder
