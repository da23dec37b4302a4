// Version 1.1 files: converted into the current layout on loading.

#include "model/codepage.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/independent_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace ladder {
namespace {

// Every fixture offset is written as kBody plus a position in the V1.1 body, so the numbers below
// read as the V1.1 layout gives them, while the first 20 bytes are left for the header that
// finish() completes.
constexpr std::size_t kBody = 20; // V1.1 offsets count from here

// A V1.1 file with a little of everything, made from the V1.1 layout alone.
testing::IndependentFile v11Fixture(std::uint8_t passwordFlag) {
    // The size covers header and body, 25760 = 20 + 25740, which leaves 20 bytes for the English
    // prompt written last at body offset 25720.
    testing::IndependentFile f(25760);
    // The version word reads 11 here, yet the loaded project's FileVersion stays 516, so
    // conversion does not carry this value over.
    f.putInt32(kBody + 0, 11);
    f.putInt32(kBody + 4, 1);
    f.putInt32(kBody + 8, 0);                                                  // English
    f.putInt32(kBody + 12, 2);                                                 // COM2
    f.putInt32(kBody + 16, 1);                                                 // electrical symbols
    const std::size_t contact = kBody + 20 + ((2 - 1) * 120 + (120 - 1)) * 12; // column 2, line 120
    f.putInt32(contact, kind::Tmr);
    f.putInt32(contact + 4, 16);
    f.putInt32(contact + 8, 2);
    f.putInt32(kBody + 7220 + ((5 - 1) * 120 + 0) * 4, 7); // link column 5, line 1
    f.putInt32(kBody + 9620 + 119 * 12, kind::DQ);         // coil of line 120
    f.putInt32(kBody + 9620 + 119 * 12 + 4, 8);
    f.putInt32(kBody + 9620 + 119 * 12 + 8, 3);
    // Line comments are 39-byte texts from body offset 11060 = 9620 + 120 × 12, indexed by line
    // minus one.
    f.putText(kBody + 11060 + 0 * 39, "first line");
    // Timers are 88-byte records from 15740 = 11060 + 120 × 39; timer 16 is index 15, the last
    // one, since the counters start at 17148 = 15740 + 16 × 88.
    const std::size_t timer16 = kBody + 15740 + 15 * 88;
    f.putInt32(timer16 + 0, 3);
    // Unit 2 is what makes the loader lower both maxima to 5999 in the checks below.
    f.putInt32(timer16 + 4, 2); // Min:Sec
    f.putInt32(timer16 + 8, 100);
    f.putInt32(timer16 + 12, 200);
    f.putInt32(timer16 + 16, 1);
    f.putText(timer16 + 20, "tlc");
    f.putText(timer16 + 41, "timer comment");
    const std::size_t counter1 = kBody + 17148;
    f.putInt32(counter1 + 0, 1);
    f.putInt32(counter1 + 4, 500);
    f.putInt32(counter1 + 8, 1);
    f.putText(counter1 + 12, "clc");
    f.putText(counter1 + 33, "counter comment");
    // Inputs, outputs and auxiliaries are 72-byte records at 18428, 19292 and 19868; the gaps, 864
    // = 12 × 72, 576 = 8 × 72 and 2304 = 32 × 72, make DIn12, output 8 and Aux32 the last record
    // of each table.
    f.putInt32(kBody + 18428 + 11 * 72, 1);
    f.putText(kBody + 18428 + 11 * 72 + 4, "in12");
    f.putText(kBody + 19292 + 7 * 72 + 25, "out8 comment");
    f.putText(kBody + 19868 + 31 * 72 + 4, "aux32");

    // One parameter record as the loop writes it: level at +0, code at +4, then three texts at +8,
    // +25 and +42 within its 88 bytes.
    struct Param {
        std::int32_t level, code;
        std::string name;
    };
    // Levels are zero-based, so level 0 files under menu level 1; the order of these entries is
    // the order expected in each menu list.
    const Param params[] = {
        {0, 4, "P1"},                                        // level 1: Tmr; tA 3
        {1, 7, "P2"},                                        // level 2: Tmr; tB 4
        {0, -1, "unused"},                                   // no menu line
        {0, 40, "P4"},                                       // level 1: Cnt; Preset 9
        {2, 0, "P5"},                                        // level 3: no menu line
        {-5, 99, "P6"},                                      // raised to level 1; unknown code: (0, 1)
        {std::numeric_limits<std::int32_t>::max(), 1, "P7"}, // no overflow, no menu line
    };
    // The table holds 32 records and ends at 22172 + 32 × 88 = 24988, where the notes begin;
    // records past the seven above get code −1, the value the third entry shows yields no menu
    // line.
    for (std::size_t i = 0; i < 32; ++i) {
        const std::size_t at = kBody + 22172 + i * 88;
        if (i < std::size(params)) {
            f.putInt32(at, params[i].level);
            f.putInt32(at + 4, params[i].code);
            f.putText(at + 8, params[i].name);
            f.putText(at + 25, params[i].name + "en");
            f.putText(at + 42, params[i].name + " comment");
        } else {
            f.putInt32(at + 4, -1);
        }
    }
    f.putText(kBody + 24988 + 25, "note 1");
    // The flag byte decides only whether the level 1 password is active; the fixture is loaded
    // once with 0 and once with 1.
    f.putByte(kBody + 25692, passwordFlag);
    // A two-character level 1 password, expected back left-padded with zeros to four characters;
    // the level 2 password already has four.
    f.putText(kBody + 25693, "12");
    f.putText(kBody + 25698, "ABCD");
    f.putText(kBody + 25703, "  \xDE"
                             "ifre:"); // "  Şifre:"
    f.putText(kBody + 25720, "  Password:");
    return f;
}

const Seed kSeed = {7, 1, 8, 2, 8, 1, 8, 2, 8, 4};

TEST(V11Conversion, EveryPartLandsInTheCurrentLayout) {
    auto current = std::make_unique<Project>();
    current->FileVersion = 516;
    current->DeviceCode = 256;
    const LoadResult r = parseWorkFile(v11Fixture(0).finish(kSeed, 0), *current);
    ASSERT_EQ(r.outcome, LoadOutcome::Converted);
    // A Converted outcome carries exactly one information message and nothing else.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(r.messages[0].text, Message(67));
    const Project& p = *r.project;

    EXPECT_EQ(p.FileVersion, 516); // kept, as a new project keeps it
    EXPECT_EQ(p.LanguageSelection, 0);
    EXPECT_EQ(p.ComPortSelection, 2);
    EXPECT_EQ(p.SymbolMode, 1);
    EXPECT_EQ(contactCell(p, 2, 120).Kind, kind::Tmr);
    EXPECT_EQ(contactCell(p, 2, 120).Number, 16);
    EXPECT_EQ(contactCell(p, 2, 120).Mode, 2);
    EXPECT_EQ(linkCell(p, 5, 1), 7);
    EXPECT_EQ(coilCell(p, 120).CoilMode, 3);
    EXPECT_EQ(text(commentCell(p, 1)), "first line");
    EXPECT_EQ(coilCell(p, 121).Kind, 0);

    const TimerRecord& t = p.TimerTable[15];
    EXPECT_EQ(t.Mode, 3);
    EXPECT_EQ(t.Unit, 2);
    EXPECT_EQ(t.TA, 100);
    EXPECT_EQ(t.TB, 200);
    // 5999 = 99 × 60 + 59.
    EXPECT_EQ(t.TAMax, 5999); // pulled down to what Min:Sec can count
    EXPECT_EQ(t.TBMax, 5999);
    EXPECT_EQ(ContactLadderComment(p, kind::Tmr, 16).text, "tlc");
    EXPECT_TRUE(ContactLadderComment(p, kind::Tmr, 16).shown);
    EXPECT_EQ(text(t.Comment), "timer comment");
    EXPECT_EQ(p.CounterTable[0].Direction, 1);
    EXPECT_EQ(p.CounterTable[0].Preset, 500);
    // No maximum was written for the counter, yet it loads as 65535.
    EXPECT_EQ(p.CounterTable[0].MaxSet, 65535);
    EXPECT_EQ(text(p.CounterTable[0].Comment), "counter comment");
    EXPECT_EQ(ContactLadderComment(p, kind::DIn, 12).text, "in12");
    EXPECT_TRUE(ContactLadderComment(p, kind::DIn, 12).shown);
    EXPECT_EQ(text(p.DiscreteOutputTable[7].Comment), "out8 comment");
    EXPECT_EQ(ContactLadderComment(p, kind::Aux, 32).text, "aux32");

    // Menu lines from the parameters of levels 1 and 2, in order.
    const auto& level1 = p.MenuDesignTable[0];
    const auto& level2 = p.MenuDesignTable[1];
    // Level 1 collects P1, P4 and P6 in table order and closes with an end mark in its fourth
    // slot; P6 gets the fallback kind 0, number 1 for its unknown code 99.
    EXPECT_EQ(text(level1[0].Line1), "P1");
    EXPECT_EQ(level1[0].EndMark, 0);
    EXPECT_EQ(level1[0].ParamKind, 0);
    EXPECT_EQ(level1[0].ParamNo, 3);
    EXPECT_EQ(text(level1[0].Comment), "P1 comment");
    EXPECT_EQ(text(level1[0].Line2), "L1"); // the second row keeps its new-project text
    EXPECT_EQ(text(level1[1].Line1), "P4");
    EXPECT_EQ(level1[1].ParamKind, 2);
    EXPECT_EQ(level1[1].ParamNo, 9);
    EXPECT_EQ(text(level1[2].Line1), "P6");
    EXPECT_EQ(level1[2].ParamKind, 0);
    EXPECT_EQ(level1[2].ParamNo, 1);
    EXPECT_EQ(level1[3].EndMark, 1);
    // Level 2 holds P2 alone, so its second slot is the end mark, and level 3 starts with one
    // because P5 and the out-of-range P7 produce nothing.
    EXPECT_EQ(text(level2[0].Line1), "P2");
    EXPECT_EQ(level2[0].ParamKind, 1);
    EXPECT_EQ(level2[0].ParamNo, 4);
    EXPECT_EQ(level2[1].EndMark, 1);
    EXPECT_EQ(p.MenuDesignTable[2][0].EndMark, 1);

    EXPECT_EQ(p.LegacyParameterTable[1].Code, 7);
    EXPECT_EQ(text(p.LegacyParameterTable[1].NameEn), "P2en");
    EXPECT_EQ(text(p.LegacyInfoNoteTable[0].NameEn), "note 1");
    EXPECT_EQ(text(p.LegacyLevel2Password), "ABCD");

    // Both level titles take the Turkish prompt; passwords are padded; level 2 always asks.
    EXPECT_EQ(text(p.MenuLevelTable[0].Line1), "  Şifre:");
    EXPECT_EQ(text(p.MenuLevelTable[1].Line1), "  Şifre:");
    EXPECT_EQ(text(p.MenuLevelTable[0].Password), "0012");
    EXPECT_EQ(text(p.MenuLevelTable[1].Password), "ABCD");
    EXPECT_EQ(p.MenuLevelTable[0].PasswordActive, 0);
    EXPECT_EQ(p.MenuLevelTable[1].PasswordActive, 1);
    EXPECT_EQ(text(p.MenuLevelTable[2].Line1), "Şifre / Password");

    // Only the flag byte differs from the first load, and only level 1's PasswordActive follows
    // it.
    const LoadResult withFlag = parseWorkFile(v11Fixture(1).finish(kSeed, 0), *current);
    ASSERT_TRUE(withFlag.project);
    EXPECT_EQ(withFlag.project->MenuLevelTable[0].PasswordActive, 1);
}

TEST(V11Conversion, LoadedProjectIsUntitledAndCountsAsSaved) {
    testing::TempDir dir;
    const std::string name = dir.file("old.ldr");
    const auto bytes = v11Fixture(0).finish(kSeed, 0);
    // Binary mode keeps the bytes free of any newline translation.
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    // Opening through the document gives the same Converted outcome as parsing the bytes directly.
    EXPECT_EQ(OpenLadderFile(doc, name, ui), LoadOutcome::Converted);
    // The empty file name shows the converted project is not bound to old.ldr.
    EXPECT_EQ(doc.fileName(), "");
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    // The conversion notice reaches the user through the dialogs exactly once.
    EXPECT_EQ(ui.englishTexts(), std::vector<std::string>{Message(67).en});
}

} // namespace
} // namespace ladder
