// The work file as bytes: keystream, layout, sum, versions, and the version reports.

#include "model/codepage.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/independent_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ladder {
namespace {

constexpr Seed kSeed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Reads the four sum bytes at offset 16 into a host-order integer; memcpy avoids an unaligned read
// from the byte vector.
std::uint32_t storedSum(const std::vector<std::uint8_t>& f) {
    std::uint32_t v;
    std::memcpy(&v, f.data() + 16, 4);
    return v;
}

// Every block filled with bytes from a generator, so that a round trip shows any misplaced byte.
std::unique_ptr<Project> scrambledProject(unsigned seed) {
    // Overwriting every byte of every block with generator output makes neighbouring fields
    // unlikely to match, so a field read from the wrong offset shows up as a differing block.
    auto p = makeNewProject();
    // A fixed seed scrambles the same way on each run, so a failure repeats.
    std::mt19937 gen(seed);
    for (const BlockInfo& b : blockIndex()) {
        for (std::byte& x : blockBytes(*p, b.index)) {
            x = static_cast<std::byte>(gen() & 0xFF);
        }
    }
    return p;
}

// Compares blocks first to last, both inclusive, byte for byte, and stops at the first difference
// after naming that block in the failure.
bool sameBlocks(const Project& a, const Project& b, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const auto x = blockBytes(a, i);
        const auto y = blockBytes(b, i);
        if (std::memcmp(x.data(), y.data(), x.size()) != 0) {
            ADD_FAILURE() << "block " << blockInfo(i).name << " differs";
            return false;
        }
    }
    return true;
}

TEST(Keystream, StepsAsTheRegisterDescribes) {
    Keystream k(kSeed);
    // The first six keystream bytes for kSeed; 22 and 33 are also the keys the layout test uses on
    // the first two body bytes.
    const std::uint8_t expected[] = {22, 33, 46, 133, 232, 114};
    for (std::uint8_t e : expected) {
        EXPECT_EQ(k.next(), e);
    }
    // The product is a full integer product before the modulo; K is never 0.
    Keystream big({0, 0, 200, 0, 0, 0, 200, 0, 0, 0});
    EXPECT_EQ(big.next(), 221);
    Keystream full({255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    EXPECT_EQ(full.next(), 1);
}

TEST(WorkFileBytes, V24FileLayout) {
    const auto p = makeNewProject();
    const auto f = buildWorkFile(*p, kFileVersionV24, kSeed);
    // 121740 is the size GetLadderWorkFileSize(516) also returns.
    ASSERT_EQ(f.size(), 121740u);
    EXPECT_EQ(f[0], 0x78);
    EXPECT_EQ(f[3], 0x12);
    // The ten seed bytes sit in the clear at offsets 4 to 13, where a reader can take them to
    // rebuild the keystream.
    EXPECT_TRUE(std::equal(kSeed.begin(), kSeed.end(), f.begin() + 4));
    EXPECT_EQ(f[14], 0);
    EXPECT_EQ(f[15], 0);
    EXPECT_EQ(f[121737], 0);
    EXPECT_EQ(f[121738], 0);
    EXPECT_EQ(f[121739], 0);
    std::uint32_t sum = 0;
    // The sum adds the stored bytes from offset 20 onward; at most 121720 × 255 = 31038600, it
    // never wraps a 32-bit word.
    for (std::size_t i = 20; i < f.size(); ++i) {
        sum += f[i];
    }
    EXPECT_EQ(storedSum(f), sum);
    // The first body word is the version, scrambled with the first key bytes.
    EXPECT_EQ(f[20] ^ 22, 516 & 0xFF);
    EXPECT_EQ(f[21] ^ 33, 516 >> 8);
    // inspectWorkFile reports format, version word and sum check from the bytes alone.
    const WorkFileFacts facts = inspectWorkFile(f);
    EXPECT_EQ(facts.format, FileFormat::V24);
    EXPECT_EQ(facts.versionWord, 516);
    EXPECT_TRUE(facts.sumOk);
}

TEST(WorkFileBytes, EveryBlockRoundTripsInEveryVersion) {
    const auto p = scrambledProject(7);
    for (const std::int32_t version : {kFileVersionV22, kFileVersionV23, kFileVersionV24}) {
        const auto f = buildWorkFile(*p, version, kSeed);
        EXPECT_EQ(f.size(), GetLadderWorkFileSize(version));
        const LoadResult r = parseWorkFile(f, *p);
        ASSERT_EQ(r.outcome, LoadOutcome::Loaded) << version;
        EXPECT_EQ(r.project->FileVersion, version);
        EXPECT_EQ(r.project->DeviceCode, 256);
        // A V2.2 file holds blocks up to 33, V2.3 up to 40 and V2.4 all 42; blocks 1 and 2 are
        // left out because they hold the version and device code, checked just above.
        const int last = version == kFileVersionV22 ? 33 : version == kFileVersionV23 ? 40 : 42;
        EXPECT_TRUE(sameBlocks(*r.project, *p, 3, last)) << version;
        // Blocks the file does not hold keep their new-project values.
        const auto fresh = makeNewProject();
        // Blocks the file lacks must equal a new project's, not those of the scrambled project
        // passed in, so the loader fills them from new-project values.
        EXPECT_TRUE(sameBlocks(*r.project, *fresh, last + 1, kBlockCount)) << version;
        // Only a full V2.4 file loads without a message; older ones get one.
        EXPECT_EQ(r.messages.size(), version == kFileVersionV24 ? 0u : 1u);
    }
}

// Values set only in blocks a V2.2 file lacks come back as new-project values;
// DaylightSavingSelection, never set, is checked at its new-project value alongside them.
TEST(WorkFileBytes, V22FileLeavesNewerBlocksAtNewProjectValuesAndSaysSo) {
    auto p = makeNewProject();
    p->CommSpeedSelection = 2;
    p->TimeZoneSelection = 4;
    p->ModbusSettings.SlaveAddress = 77;
    const LoadResult r = parseWorkFile(buildWorkFile(*p, kFileVersionV22, kSeed), *p);
    ASSERT_EQ(r.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(r.project->CommSpeedSelection, 1);
    EXPECT_EQ(r.project->DaylightSavingSelection, 1);
    EXPECT_EQ(r.project->TimeZoneSelection, 2);
    EXPECT_EQ(r.project->ModbusSettings.SlaveAddress, 10);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(r.messages[0].text, Message(254));
}

TEST(WorkFileBytes, LayoutFollowsTheSizeNotTheVersionWord) {
    auto p = scrambledProject(3);
    auto f = buildWorkFile(*p, kFileVersionV24, kSeed);
    // Rewrite the version word of a V2.4-sized file to 514 and fix the sum.
    Keystream k(kSeed);
    const std::int32_t v = 514;
    std::uint8_t plain[4];
    std::memcpy(plain, &v, 4);
    for (int i = 0; i < 4; ++i) {
        f[20 + static_cast<std::size_t>(i)] = plain[i] ^ k.next();
    }
    // Without a rebuilt sum over bytes 20 to the end, the file would fail as the changed-body case
    // below does.
    std::uint32_t sum = 0;
    for (std::size_t i = 20; i < f.size(); ++i) {
        sum += f[i];
    }
    std::memcpy(f.data() + 16, &sum, 4);
    const LoadResult r = parseWorkFile(f, *p);
    ASSERT_EQ(r.outcome, LoadOutcome::Loaded);
    // The file keeps its version word 514 while its blocks are read in the V2.4 layout its size
    // dictates, and the older version still draws message 254.
    EXPECT_EQ(r.project->FileVersion, 514);
    EXPECT_TRUE(sameBlocks(*r.project, *p, 3, 42));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, Message(254));
}

// Different seeds scramble the same project into different bytes, yet both decode to identical
// blocks 1 to 42.
TEST(WorkFileBytes, TwoSavesDifferInBytesButNotInProject) {
    const auto p = scrambledProject(11);
    const auto a = buildWorkFile(*p, kFileVersionV24, kSeed);
    const auto b = buildWorkFile(*p, kFileVersionV24, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_NE(a, b);
    const LoadResult ra = parseWorkFile(a, *p);
    const LoadResult rb = parseWorkFile(b, *p);
    ASSERT_TRUE(ra.project && rb.project);
    EXPECT_TRUE(sameBlocks(*ra.project, *rb.project, 1, 42));
}

TEST(WorkFileBytes, DamagedFilesAreRefusedWithTheirMessage) {
    const auto p = makeNewProject();
    const auto good = buildWorkFile(*p, kFileVersionV24, kSeed);
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        LoadOutcome outcome;
        BiText message;
    };
    // Flipping one body bit breaks the stored sum.
    auto changedBody = good;
    changedBody[5000] ^= 0x01;
    auto badMagic = good;
    badMagic[0] = 0x79;
    // One byte short of the V2.4 size.
    auto shorter = good;
    shorter.pop_back();
    // Builds a correctly sized file whose only written fields are the version word and device
    // code, so either alone decides the refusal.
    const auto withVersion = [&](std::int32_t version, std::int32_t device) {
        testing::IndependentFile f(121740);
        f.putInt32(20, version);
        f.putInt32(24, device);
        return f.finish(kSeed, 3);
    };
    const std::vector<Case> cases = {
        {"a changed body byte", changedBody, LoadOutcome::Failed, Message(47)},
        {"a wrong magic", badMagic, LoadOutcome::Failed, Message(47)},
        {"a wrong size", shorter, LoadOutcome::Failed, Message(47)},
        {"an empty file", {}, LoadOutcome::Failed, Message(47)},
        {"version 517", withVersion(517, 256), LoadOutcome::Refused,
         Message(59) + BiText::same("V2.5") + Message(60)},
        {"version 12", withVersion(12, 256), LoadOutcome::Refused,
         Message(59) + BiText::same("V1.2") + Message(60)},
        {"version 512", withVersion(512, 256), LoadOutcome::Refused,
         Message(59) + BiText::same("V2.0") + Message(60)},
        {"device code 255", withVersion(516, 255), LoadOutcome::Refused, Message(58)},
    };
    // Every damaged or refused file yields no project and exactly one error message.
    for (const Case& c : cases) {
        const LoadResult r = parseWorkFile(c.bytes, *p);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.project, nullptr) << c.name;
        ASSERT_EQ(r.messages.size(), 1u) << c.name;
        EXPECT_EQ(r.messages[0].kind, MessageKind::Error) << c.name;
        EXPECT_EQ(r.messages[0].text, c.message) << c.name;
    }
}

TEST(WorkFileBytes, FileMadeIndependentlyLoadsWithEveryValueInPlace) {
    // A V2.3 file written from the format's offsets alone.
    testing::IndependentFile f(117300);
    f.putInt32(20, 515);
    f.putInt32(24, 256);
    f.putInt32(28, 0);                              // English
    f.putInt32(32, 4);                              // COM4
    f.putInt32(36, 1);                              // electrical symbols
    f.putInt32(40 + (2 * 256 + 9) * 12, kind::Tmr); // column 3, line 10
    f.putInt32(40 + (2 * 256 + 9) * 12 + 4, 7);
    f.putInt32(40 + (2 * 256 + 9) * 12 + 8, 1);
    f.putInt32(15400 + (4 * 256 + 255) * 4, 6); // link column 5, line 256
    // Coils start after 5 × 256 × 4 = 5120 link bytes, at 20520.
    f.putInt32(20520 + 255 * 12, kind::DQ);     // coil of line 256
    f.putInt32(20520 + 255 * 12 + 4, 20);
    // The literal is split because an 'a' right after \xDE would continue the hex escape.
    f.putText(23592 + 0 * 39, "Pompa \xDE"
                              "alter");     // comment of line 1, code page bytes
    // Timer 7 is index 6 of 108-byte records from 33576, with tA at +12 and its ladder text at
    // +40.
    f.putInt32(33576 + 6 * 108 + 12, 1234); // Tmr7 tA
    f.putText(33576 + 6 * 108 + 40, "ladder");
    f.putInt32(79017 + 8 + 7296 + 47 * 152 + 24 + 15 * 4, 2); // SmB line 48, Q16 = PLS
    f.putText(79017 + 16020 + 64 + 3 * 21, "q4");             // SmA output 4 ladder comment
    // Input 28 is index 27 of 76-byte records from 39976; 28 × 76 = 2128 fills its block, so this
    // is the last input.
    f.putByte(39976 + 27 * 76 + 4, 250);                      // DIn28 FtON
    // 109989 and 117293 start single-word blocks past the V2.2 end that a V2.3 file still holds,
    // unlike the MODBUS address checked last.
    f.putInt32(109989, 2);                                    // CommSpeedSelection
    f.putInt32(113961 + (7 * 4) * 104 + 12, 16);              // RTCYA8 channel 1 ON year code
    f.putInt32(117293, 4);                                    // TimeZoneSelection
    const LoadResult r = parseWorkFile(f.finish(kSeed, 3), *makeNewProject());
    ASSERT_EQ(r.outcome, LoadOutcome::Loaded);
    const Project& p = *r.project;
    EXPECT_EQ(p.FileVersion, 515);
    EXPECT_EQ(p.LanguageSelection, 0);
    EXPECT_EQ(p.ComPortSelection, 4);
    EXPECT_EQ(p.SymbolMode, 1);
    EXPECT_EQ(contactCell(p, 3, 10).Kind, kind::Tmr);
    EXPECT_EQ(contactCell(p, 3, 10).Number, 7);
    EXPECT_EQ(contactCell(p, 3, 10).Mode, 1);
    EXPECT_EQ(linkCell(p, 5, 256), 6);
    EXPECT_EQ(CoilOperandText(coilCell(p, 256).Kind, coilCell(p, 256).Number), "DQ20");
    EXPECT_EQ(text(commentCell(p, 1)), "Pompa Şalter");
    EXPECT_EQ(p.TimerTable[6].TA, 1234);
    EXPECT_EQ(ContactLadderComment(p, kind::Tmr, 7).text, "ladder");
    EXPECT_EQ(p.StateMachineTable.Lines[1][47].Outputs[15], 2);
    EXPECT_EQ(ContactLadderComment(p, kind::SmA, 4).text, "q4");
    EXPECT_EQ(p.DiscreteInputTable[27].FilterOn, 250);
    EXPECT_EQ(p.CommSpeedSelection, 2);
    EXPECT_EQ(p.YearlyAlarmTable[7][0].OnYear, 16);
    EXPECT_EQ(p.TimeZoneSelection, 4);
    EXPECT_EQ(p.ModbusSettings.SlaveAddress, 10); // not in a V2.3 file

    // And what we write, the independent description reads: same bytes for the same plain body.
    const auto ours = buildWorkFile(p, 515, kSeed);
    EXPECT_EQ(ours, f.finish(kSeed, 3));
}

TEST(WorkFileNames, VersionTexts) {
    // For 513, 516, 517 and the largest int the high bytes and the low byte give the two parts
    // (516 = 2 × 256 + 4 reads V2.4), while 11, 12 and 255 split into tens and units (255 reads
    // V25.5).
    const std::pair<std::int32_t, std::string> cases[] = {
        {516, "V2.4"}, {517, "V2.5"},  {513, "V2.1"}, {11, "V1.1"},     {12, "V1.2"},
        {0, "V0.0"},   {255, "V25.5"}, {-5, "V99.5"}, {-20000, "V0.0"}, {2147483647, "V8388607.255"},
    };
    for (const auto& [version, text] : cases) {
        EXPECT_EQ(versionText(version), text) << version;
    }
}

TEST(WorkFileNames, BackupNamesStayBesideTheFile) {
    // The backup name inserts _backup_ before the extension, keeps the directory, writes the
    // extension as lower-case .ldr and adds it when the name has none.
    EXPECT_EQ(backupFileName("plant.ldr"), "plant_backup_.ldr");
    EXPECT_EQ(backupFileName("/work/Plant.LDR"), "/work/Plant_backup_.ldr");
    EXPECT_EQ(backupFileName("/work/plant"), "/work/plant_backup_.ldr");
    EXPECT_EQ(backupFileName("/a/b"), "/a/b_backup_.ldr");
    // The sizes grow by whole blocks: 117300 − 109368 = 7932, blocks 34 to 40, and 121740 − 117300
    // = 4440, blocks 41 and 42 (4416 + 24).
    EXPECT_EQ(GetLadderWorkFileSize(514), 109368u);
    EXPECT_EQ(GetLadderWorkFileSize(515), 117300u);
    EXPECT_EQ(GetLadderWorkFileSize(516), 121740u);
    EXPECT_EQ(GetLadderWorkFileSize(11), 20u);
}

TEST(VersionReports, ListWhatOlderVersionsCannotHold) {
    auto p = makeNewProject();
    // A new project needs nothing newer than V2.2, so its report is empty.
    EXPECT_TRUE(V22Report(*p).empty());

    // A Pswd contact in the first cell and a NetIn contact in the last are each enough to be
    // named.
    contactCell(*p, 1, 1) = {kind::Pswd, 1, 0};
    contactCell(*p, 5, 256) = {kind::NetIn, 3, 0};
    EXPECT_EQ(V22Report(*p).en, "Pswd, NetIn");

    contactCell(*p, 2, 7) = {kind::Sys, 7, 0};
    contactCell(*p, 2, 8) = {kind::Sys, 8, 0};
    contactCell(*p, 2, 9) = {kind::RTCYA, 1, 0};
    p->MenuDesignTable[2][31].ParamKind = 11;
    p->MenuDesignTable[0][0].ParamKind = 9;
    p->RunTimeScreenTable[32][3].ParamKind = 20;
    // The expected texts fix the order, the separators and the "and" that joins a group's items,
    // in both languages.
    const BiText r = V22Report(*p);
    EXPECT_EQ(r.en, "Pswd, RTCYA, ErrRTC, and PTC Offset, Special Password in Menu Designer, and "
                    "Date; DD/MM/YYYY in Runtime Screens, NetIn, ErrCommMBus");
    EXPECT_EQ(r.tr, "Pswd, RTCYA, ErrRTC, ve PTC Offset, Özel Şifre Menü Tasarımında, ve "
                    "Tarih; GG/AA/YYYY Güncel Ekranlarda, NetIn, ErrCommMBus");

    // A menu group with no contacts before it stands alone.
    auto q = makeNewProject();
    q->MenuDesignTable[1][4].ParamKind = 8;
    EXPECT_EQ(CheckVer2_3(*q).en, "CfgFlg in Menu Designer");

    // The port counts for "Save As Ver. 2.2" only.
    auto port = makeNewProject();
    // COM20 appears only in the V2.2 report.
    port->ComPortSelection = 20;
    EXPECT_EQ(V22Report(*port).en, "COM20");
    BiText report;
    // Asked for 514, the port lifts the version to 515, yet the report stays empty.
    EXPECT_EQ(DetermineLadderDiagramVersionWithReport(*port, 514, report), 515);
    EXPECT_TRUE(report.empty());
    contactCell(*port, 1, 1) = {kind::NetIn, 1, 0};
    // With NetIn, a request for 515 becomes 516 and names NetIn; the report is overwritten on each
    // call, as the empty result that follows shows.
    EXPECT_EQ(DetermineLadderDiagramVersionWithReport(*port, 515, report), 516);
    EXPECT_EQ(report.en, "NetIn");
    EXPECT_EQ(DetermineLadderDiagramVersionWithReport(*port, 516, report), 516);
    EXPECT_TRUE(report.empty());
}

} // namespace
} // namespace ladder
