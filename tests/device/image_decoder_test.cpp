// The way back from a device's images to a project: the round trip on the examples and on random
// syntax-valid projects, hand-made cells and fields, and hostile images.

#include "checks/syntax_check.h"
#include "device/image.h"
#include "device/image_decoder.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/project_json.h"

#include "support/random_project.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Checks that decoding a device's program image and parameter area gives back the project that was
// downloaded. The helpers build images through PrepareDownload with scripted dialogs, decode them,
// and join the problem texts. Round-trip tests re-encode the decoded project and compare it word
// by word, while the cell and table tests compare fields directly. Other tests patch single bytes
// or fill the images with random words, then check that faults are reported by project location,
// that ambiguous coils stay empty, and that decoded values stay inside the editors' ranges. The
// last test drives the stored-header checks through erased, rebuilt and altered headers.
std::unique_ptr<DeviceImages> imagesOf(const Project& p) {
    auto images = std::make_unique<DeviceImages>();
    ScriptedDialogs ui;
    EXPECT_TRUE(PrepareDownload(p, *images, ui, {2024, 6, 1}));
    return images;
}

ImageDecoding decode(const DeviceImages& images) {
    return decodeDeviceImages(images.ProgramImage, images.ParameterArea);
}

// Only the English half of each problem goes into the string, one per line; the damaged-field test
// builds the Turkish text separately.
std::string joined(const std::vector<BiText>& texts) {
    std::string s;
    for (const BiText& t : texts) {
        s += t.en + "\n";
    }
    return s;
}

// The words a download writes must come back word for word.
void expectRoundTrip(const Project& original, const std::string& name) {
    // The check is download, decode, then download the decoded project again. Equal words prove
    // the decoder lost nothing the encoder writes, even where a field has several spellings in the
    // project.
    const auto images = imagesOf(original);
    const ImageDecoding d = decode(*images);
    // An empty problem list is required as well, so a decoder that guessed silently past a fault
    // would still fail here.
    EXPECT_TRUE(d.problems.empty()) << name << ":\n" << joined(d.problems);
    const auto again = imagesOf(*d.project);
    // Header words are left out of the comparison; only the body from kHeaderWords up is checked
    // word for word.
    for (std::size_t w = kHeaderWords; w < kImageWords; ++w) {
        ASSERT_EQ(again->ProgramImage[w], images->ProgramImage[w]) << name << ": image word " << w;
    }
    // Parameter words below 10 are not compared; every later word must match.
    for (std::size_t w = 10; w < kParameterWords; ++w) {
        ASSERT_EQ(again->ParameterArea[w], images->ParameterArea[w]) << name << ": parameter word " << w;
    }
}

TEST(ImageDecoderRoundTrip, NewProjectAndExamples) {
    expectRoundTrip(*makeNewProject(), "new project");
    // Examples are read from the source tree, and only files ending in .json are used.
    const std::filesystem::path examples = std::filesystem::path(LADDER_SOURCE_DIR) / "examples";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        const auto p = projectFromJson(OrderedJson::parse(in));
        // Each example must pass the syntax check first, so a round-trip failure points at the
        // decoder and not at an invalid example.
        ASSERT_TRUE(CheckSyntax(*p).passed) << entry.path();
        expectRoundTrip(*p, entry.path().filename().string());
        ++seen;
    }
    // Requiring at least four examples keeps the test from passing vacuously if the folder is
    // moved or emptied.
    EXPECT_GE(seen, 4);
}

TEST(ImageDecoderRoundTrip, RandomSyntaxValidProjects) {
    // Forty fixed seeds give reproducible random projects; each is syntax-checked before the round
    // trip, as with the examples.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const auto p = testing::RandomProject(seed).make();
        const SyntaxCheckResult check = CheckSyntax(*p);
        ASSERT_TRUE(check.passed) << "seed " << seed << ": " << check.text.en;
        expectRoundTrip(*p, "seed " + std::to_string(seed));
    }
}

// The decoded ladder is the drawn one, not just one that packs alike.
TEST(ImageDecoderRoundTrip, LadderComesBackCellForCell) {
    // This uses a seed range separate from the round-trip test. Identical images could in
    // principle come from a different drawing, so here each cell is compared directly.
    for (std::uint32_t seed = 100; seed <= 104; ++seed) {
        const auto p = testing::RandomProject(seed).make();
        const ImageDecoding d = decode(*imagesOf(*p));
        for (int c = 1; c <= kContactColumns; ++c) {
            for (int r = 1; r <= kLadderLines; ++r) {
                const ContactCell& a = contactCell(*p, c, r);
                const ContactCell& b = contactCell(*d.project, c, r);
                // Only Kind, Number and Mode are compared through std::tie; other fields of the
                // cell are outside this check.
                ASSERT_EQ(std::tie(a.Kind, a.Number, a.Mode), std::tie(b.Kind, b.Number, b.Mode))
                    << "seed " << seed << " line " << r << " contact " << c;
                ASSERT_EQ(linkCell(*p, c, r), linkCell(*d.project, c, r)) << "line " << r << " link " << c;
            }
        }
        for (int r = 1; r <= kLadderLines; ++r) {
            const CoilCell& a = coilCell(*p, r);
            const CoilCell& b = coilCell(*d.project, r);
            ASSERT_EQ(std::tie(a.Kind, a.Number, a.CoilMode), std::tie(b.Kind, b.Number, b.CoilMode))
                << "line " << r;
        }
    }
}

// Each case is a coil kind, number and mode that must come back unchanged, including the several
// modes on DQ3, DQ4, Aux9, Tmr7 and Cnt1.
TEST(ImageDecoder, EveryCoilModeAndSelector) {
    auto p = makeNewProject();
    struct Case {
        std::int32_t kind, number, mode;
    };
    const Case cases[] = {
        {kind::DQ, 1, 0},   {kind::DQ, 2, 1},   {kind::DQ, 3, 2},  {kind::DQ, 3, 3},      {kind::DQ, 4, 4},
        {kind::DQ, 4, 5},   {kind::Aux, 48, 0}, {kind::Aux, 9, 2}, {kind::Aux, 9, 5},     {kind::Scr, 32, 1},
        {kind::Scr, 32, 3}, {kind::Scr, 1, 4},  {kind::Tmr, 7, 0}, {kind::Tmr, 7, 1},     {kind::Tmr, 7, 2},
        {kind::Cnt, 32, 0}, {kind::Cnt, 1, 1},  {kind::Cnt, 1, 2}, {kind::SmA, 1, 0},     {kind::SmA, 4, 0},
        {kind::SmA, 20, 0}, {kind::SmB, 2, 0},  {kind::SmB, 5, 0}, {kind::TmrTick, 2, 0},
    };
    // The 24 cases use every second ladder line, 1, 3, up to 47, with an empty line between rungs.
    int line = 1;
    for (const Case& c : cases) {
        // Each rung is DIn1 in column 1, wires in columns 2 to 5 and every link set, so the rung
        // is complete and the syntax check below passes.
        contactCell(*p, 1, line) = {kind::DIn, 1, 0};
        for (int col = 2; col <= 5; ++col) {
            contactCell(*p, col, line) = {kind::Wire, 0, 0};
        }
        for (int col = 1; col <= 5; ++col) {
            linkCell(*p, col, line) = 1;
        }
        coilCell(*p, line) = {c.kind, c.number, c.mode};
        line += 2;
    }
    // The syntax check must pass before decoding, so a failure below belongs to the decoder.
    ASSERT_TRUE(CheckSyntax(*p).passed) << CheckSyntax(*p).text.en;
    const ImageDecoding d = decode(*imagesOf(*p));
    EXPECT_TRUE(d.problems.empty()) << joined(d.problems);
    line = 1;
    for (const Case& c : cases) {
        const CoilCell& b = coilCell(*d.project, line);
        EXPECT_EQ(std::tie(c.kind, c.number, c.mode), std::tie(b.Kind, b.Number, b.CoilMode))
            << "line " << line;
        line += 2;
    }
}

TEST(ImageDecoder, EveryContactKindNumberAndMode) {
    // Every code an editor can produce decodes to itself, kind by kind and mode by mode; the cells
    // fill the grid column by column, a second grid taking what does not fit.
    std::vector<ContactCell> all;
    for (std::int32_t k = kind::DIn; k <= kind::Last; ++k) {
        // Pswd, CfgFlg, RTCWA and RTCYA contacts take modes 0 and 1 only. Every other kind takes
        // modes 0 to 3.
        const bool edges = k != kind::Pswd && k != kind::CfgFlg && k != kind::RTCWA && k != kind::RTCYA;
        for (std::int32_t n = 1; n <= contactNumberMax(k); ++n) {
            for (std::int32_t mode = 0; mode <= (edges ? 3 : 1); ++mode) {
                all.push_back({k, n, mode});
            }
        }
    }
    // This guards against the enumeration collapsing, for example if the kind range or
    // contactNumberMax shrank, which would make the test pass trivially.
    ASSERT_GT(all.size(), 1000U);
    constexpr std::size_t kCells = kContactColumns * kLadderLines;
    // Codes go into grids of kCells at a time, and a new project takes each following batch.
    // Within a batch, cell index i fills column i / kLadderLines + 1 and row i % kLadderLines + 1.
    // Index kLadderLines is therefore column 2, row 1.
    for (std::size_t first = 0; first < all.size(); first += kCells) {
        auto p = makeNewProject();
        for (std::size_t i = first; i < std::min(all.size(), first + kCells); ++i) {
            const std::size_t cell = i - first;
            contactCell(*p, static_cast<int>(cell / kLadderLines) + 1,
                        static_cast<int>(cell % kLadderLines) + 1) = all[i];
        }
        // No links or coils are set, so only the contact codes are compared, not the problem list.
        const ImageDecoding d = decode(*imagesOf(*p));
        for (std::size_t i = first; i < std::min(all.size(), first + kCells); ++i) {
            const std::size_t cell = i - first;
            const ContactCell& b = contactCell(*d.project, static_cast<int>(cell / kLadderLines) + 1,
                                               static_cast<int>(cell % kLadderLines) + 1);
            ASSERT_EQ(std::tie(all[i].Kind, all[i].Number, all[i].Mode), std::tie(b.Kind, b.Number, b.Mode))
                << ContactOperandText(all[i].Kind, all[i].Number) << " mode " << all[i].Mode;
        }
    }
}

TEST(ImageDecoder, TablesAndTextsComeBack) {
    auto p = makeNewProject();
    // The aggregate fills the timer record in field order; the trailing empty braces are fields
    // this test does not check.
    p->TimerTable[2] = {7, 1, 2, 305, 12, 5, 600, 0, 9999, 0, {}, {}, {}};
    // These use the extremes -9999 and 9999 for the counter-comparator offset, along with a
    // negative analog zero value, to exercise signed fields.
    p->CounterComparatorTable[4].Offset = -9999;
    p->CounterComparatorTable[5].Offset = 9999;
    p->AnalogInputTable[1].ZeroVoltValue = -999;
    // Outputs 0 and 15 are set, and output 7 is checked below to stay 0, so bit positions cannot
    // shift or smear.
    p->StateMachineTable.Lines[1][47].Outputs[0] = 1;
    p->StateMachineTable.Lines[1][47].Outputs[15] = 1;
    p->StateMachineTable.Lines[1][47].C2Next = 48;
    p->PasswordFlagTable[2].Password.assignBytes("F0A3");
    WeeklyAlarmChannel& w = p->WeeklyAlarmTable[7][3];
    w = {1, 1, 510, 1, 1025, {1, 0, 0, 0, 0, 0, 1}, {}, {}, 0, {}, {}};
    YearlyAlarmChannel& y = p->YearlyAlarmTable[2][0];
    y.LcdProg = 1;
    y.OnDay = 29;
    y.OnMonth = 2;
    y.OnYear = 16;
    p->TimeZoneSelection = 4;
    p->DaylightSavingSelection = 0;
    p->ModbusSettings = {247, 2, 3, 1, 0, 250};
    // The string is split into literals so each hex escape ends where intended; the same bytes
    // must come back exactly.
    p->RunTimeScreenTable[4][1].Line1.assignBytes("S\xFD"
                                                  "cakl\xFD"
                                                  "k \xB0"
                                                  "C");
    p->RunTimeScreenTable[4][1].Row = 2;
    p->RunTimeScreenTable[4][1].Col = 12;
    // Menu entries 0 to 4 of level 2 get EndMark 0. Entry 5 is untouched and is expected back as
    // 1, so entries outside the changed range must not be disturbed.
    p->MenuDesignTable[2][4].EndMark = 0;
    for (int n = 0; n < 4; ++n) {
        p->MenuDesignTable[2][static_cast<std::size_t>(n)].EndMark = 0;
    }
    p->ConfigurationFlagTable[3].PowerOnValue = 1;

    const ImageDecoding d = decode(*imagesOf(*p));
    EXPECT_TRUE(d.problems.empty()) << joined(d.problems);
    const Project& q = *d.project;
    const TimerRecord& t = q.TimerTable[2];
    EXPECT_EQ(std::tie(t.Mode, t.Retentive, t.Unit, t.TA, t.TB, t.TAMin, t.TAMax, t.TBMin, t.TBMax),
              std::make_tuple(7, 1, 2, 305, 12, 5, 600, 0, 9999));
    EXPECT_EQ(q.CounterComparatorTable[4].Offset, -9999);
    EXPECT_EQ(q.CounterComparatorTable[5].Offset, 9999);
    EXPECT_EQ(q.AnalogInputTable[1].ZeroVoltValue, -999);
    EXPECT_EQ(q.StateMachineTable.Lines[1][47].Outputs[0], 1);
    EXPECT_EQ(q.StateMachineTable.Lines[1][47].Outputs[15], 1);
    EXPECT_EQ(q.StateMachineTable.Lines[1][47].Outputs[7], 0);
    EXPECT_EQ(q.StateMachineTable.Lines[1][47].C2Next, 48);
    EXPECT_EQ(q.PasswordFlagTable[2].Password.bytes(), "F0A3");
    const WeeklyAlarmChannel& w2 = q.WeeklyAlarmTable[7][3];
    EXPECT_EQ(std::tie(w2.LcdProg, w2.OnEnabled, w2.OnTime, w2.OffEnabled, w2.OffTime),
              std::make_tuple(1, 1, 510, 1, 1025));
    EXPECT_EQ(w2.Days, (std::array<std::int32_t, 7>{1, 0, 0, 0, 0, 0, 1}));
    const YearlyAlarmChannel& y2 = q.YearlyAlarmTable[2][0];
    EXPECT_EQ(std::tie(y2.LcdProg, y2.OnDay, y2.OnMonth, y2.OnYear, y2.OffDay),
              std::make_tuple(1, 29, 2, 16, 0));
    EXPECT_EQ(q.TimeZoneSelection, 4);
    EXPECT_EQ(q.DaylightSavingSelection, 0);
    EXPECT_EQ(std::tie(q.ModbusSettings.SlaveAddress, q.ModbusSettings.BaudRate,
                       q.ModbusSettings.StopBitParity, q.ModbusSettings.MasterCanRead,
                       q.ModbusSettings.MasterCanWrite, q.ModbusSettings.ResponseToMasterDelay),
              std::make_tuple(247, 2, 3, 1, 0, 250));
    EXPECT_EQ(q.RunTimeScreenTable[4][1].Line1.bytes(), "S\xFD"
                                                        "cakl\xFD"
                                                        "k \xB0"
                                                        "C");
    EXPECT_EQ(std::tie(q.RunTimeScreenTable[4][1].Row, q.RunTimeScreenTable[4][1].Col),
              std::make_tuple(2, 12));
    EXPECT_EQ(q.MenuDesignTable[2][3].EndMark, 0);
    EXPECT_EQ(q.MenuDesignTable[2][4].EndMark, 0);
    EXPECT_EQ(q.MenuDesignTable[2][5].EndMark, 1);
    EXPECT_EQ(q.ConfigurationFlagTable[3].PowerOnValue, 1);
    // Flag 2 must stay 0 while flag 3 comes back as 1, showing that power-on values do not bleed
    // into neighbouring flags.
    EXPECT_EQ(q.ConfigurationFlagTable[2].PowerOnValue, 0);
}

TEST(ImageDecoder, LettersTheLcdShowsAlikeComeBackAsOne) {
    const std::array<std::uint8_t, 16> lcd = {'A', 0xEF, 0x07, 0x69, 0x00, 0xDF, 0x1F, 0x90,
                                              'z', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' '};
    bool bad = false;
    // Several input bytes must map to the same output text, and the bad flag must be raised to
    // report that not every byte was an exact letter.
    EXPECT_EQ(codePageText(lcd, bad), "A\xF6\xFCi\xD0\xB0  z");
    EXPECT_TRUE(bad);
}

// Damaged or foreign images: each fault is reported where it lies and nothing is guessed.
TEST(ImageDecoder, DamagedFieldsAreReportedInProjectTerms) {
    struct Case {
        const char* name;
        // Even byte offsets replace the low byte of word byte / 2, and odd offsets replace the
        // high byte.
        std::size_t byte; // byte offset in the program image, or in the parameter area
        std::uint8_t value;
        const char* expected;             // in one of the problems
        // When this is null, only the English text is checked.
        const char* expectedTr = nullptr; // the same place in Turkish, where it differs
        bool parameterArea = false;
    };
    // Each case corrupts one field of a fresh new-project image. The expected text names the place
    // in project terms, not as a raw offset.
    const Case cases[] = {
        {"contact code naming nothing", 384 + 512 * 2 + 2 * 11, 0xFF, "line 12, contact 3",
         "satır 12, kontak 3"},
        {"coil code naming nothing", 3104 + 2 * 4 + 1, 0x77, "line 5, coil", "satır 5, bobin"},
        {"timer unit", 3757 + 2 * 2, 17, "Tmr3 Unit"},
        {"timer mode", 3758, 12, "Tmr1 Mode"},
        {"state machine next line", 12562 + 432 + 2, 48, "state machine B, line 1, C1Next",
         "durum makinesi B, satır 1, C1Next"},
        {"sub screen position", 8349 + 160 + 5 * 3 + 3, 0x2F, "screen 4, sub screen 2, position",
         "ekran 4, alt ekran 2, position"},
        {"welcome screen duration", 3827, 0, "welcome screen, sub screen 1, Duration",
         "karşılama ekranı, alt ekran 1, Duration"},
        {"menu list length", 9487 + 1, 33, "menu level 2, list length", "menü seviyesi 2, liste uzunluğu"},
        {"menu level position", 8990 + 6 * 2, 0x2F, "menu level 3, position", "menü seviyesi 3, konum"},
        {"menu line kind", 9103 + 4 * 2, 12, "menu level 1, line 3, ParamKind",
         "menü seviyesi 1, satır 3, ParamKind"},
        {"password digit", 14946 + 4, 16, "Pswd2 Password"},
        {"time zone", 14994, 9, "time zone"},
        {"MODBUS baud rate", 15000, 3, "MODBUS BaudRate"},
        {"LCD text code", 4253 + 1024 + 32 * 3 + 16, 0x90, "screen 4, sub screen 2, line 2",
         "ekran 4, alt ekran 2, line 2"},
        {"end mark", 14996, 0x00, "program image, retentive flags"},
        {"gap byte", 3694, 0x01, "program image, discrete inputs"},
        {"weekly alarm time", 517 + 5 + 2, 0xAA, "RTCWA1 channel 2 OffTime", "RTCWA1 kanal 2 OffTime", true},
        {"yearly alarm month", 677 + 6 + 1, 0x13, "RTCYA2 OnMonth", nullptr, true},
    };
    for (const Case& c : cases) {
        // Fresh images for every case keep each fault isolated, so one problem text cannot satisfy
        // another case.
        const auto images = imagesOf(*makeNewProject());
        std::uint16_t& w =
            (c.parameterArea ? images->ParameterArea.data() : images->ProgramImage.data())[c.byte / 2];
        // Worked example: byte 3758 is even, so word 1879 keeps its high byte and gets 12 in its
        // low byte. Byte 3827 is odd, so word 1913 gets 0 in its high byte.
        w = static_cast<std::uint16_t>(c.byte % 2 ? (w & 0x00FF) | c.value << 8 : (w & 0xFF00) | c.value);
        const ImageDecoding d = decode(*images);
        EXPECT_NE(joined(d.problems).find(c.expected), std::string::npos) << c.name << ":\n"
                                                                          << joined(d.problems);
        if (c.expectedTr) {
            std::string tr;
            for (const BiText& problem : d.problems) {
                tr += problem.tr + "\n";
            }
            EXPECT_NE(tr.find(c.expectedTr), std::string::npos) << c.name << ":\n" << tr;
        }
    }
}

TEST(ImageDecoder, AmbiguousCoilTypeIsReportedNotGuessed) {
    auto p = makeNewProject();
    contactCell(*p, 1, 1) = {kind::DIn, 1, 0};
    for (int c = 2; c <= 5; ++c) {
        contactCell(*p, c, 1) = {kind::Wire, 0, 0};
    }
    for (int c = 1; c <= 5; ++c) {
        linkCell(*p, c, 1) = 1;
    }
    coilCell(*p, 1) = {kind::DQ, 4, 2};
    const auto images = imagesOf(*p);
    // Byte 3655 is odd, so 0x0800 sets bit 3 of the high byte of word 1827. This adds a second
    // coil type to a coil already encoded as DQ4 mode 2.
    images->ProgramImage[(3616 + 13 * 3) / 2] |=
        (3616 + 13 * 3) % 2 ? 0x0800 : 0x0008; // SET pulse of DQ4 too
    const ImageDecoding d = decode(*images);
    EXPECT_NE(joined(d.problems).find("line 1, coil: DQ4"), std::string::npos) << joined(d.problems);
    // Rather than picking one of the two types, the decoder reports the coil and leaves its kind
    // at 0.
    EXPECT_EQ(coilCell(*d.project, 1).Kind, 0);
}

TEST(ImageDecoder, HostileImagesDecodeWithoutTrouble) {
    // A fixed seed makes any failure in the random images repeatable.
    std::mt19937 rng(7);
    auto images = std::make_unique<DeviceImages>();
    for (int round = 0; round < 10; ++round) {
        for (auto& w : images->ProgramImage) {
            w = static_cast<std::uint16_t>(rng());
        }
        for (auto& w : images->ParameterArea) {
            w = static_cast<std::uint16_t>(rng());
        }
        // Odd rounds rebuild a valid header and checksum over the random words, so decoding is
        // exercised both with a random header and with a valid header over random contents.
        if (round % 2 == 1) {
            buildImageHeader(images->ProgramImage);
            EXPECT_EQ(checkStoredHeader(images->ProgramImage), StoredHeader::Valid);
            EXPECT_TRUE(storedSumMatches(images->ProgramImage));
        }
        const ImageDecoding d = decode(*images);
        // Random words are expected to yield at least one problem in every round.
        EXPECT_FALSE(d.problems.empty());
        // Whatever came in, the project holds only values its editors accept.
        for (const auto& t : d.project->TimerTable) {
            // The ranges checked are timer unit 0 to 8, timer mode 0 to 11, menu row 1 to 2, menu
            // column 1 to 16 and time zone 0 to 4. Out-of-range image values must not reach the
            // project.
            EXPECT_TRUE(t.Unit >= 0 && t.Unit <= 8 && t.Mode >= 0 && t.Mode <= 11);
        }
        for (const auto& level : d.project->MenuDesignTable) {
            for (const MenuLine& m : level) {
                EXPECT_TRUE(m.Row >= 1 && m.Row <= 2 && m.Col >= 1 && m.Col <= 16);
            }
        }
        EXPECT_TRUE(d.project->TimeZoneSelection >= 0 && d.project->TimeZoneSelection <= 4);
    }
}

TEST(StoredHeader, ErasedValidInvalidAndSum) {
    auto images = imagesOf(*makeNewProject());
    images->ProgramImage[0] = 0xFFFF;
    // Filling all kHeaderWords words with 0xFFFF is what makes the header read as Erased.
    std::fill_n(images->ProgramImage.begin(), kHeaderWords, std::uint16_t{0xFFFF});
    EXPECT_EQ(checkStoredHeader(images->ProgramImage), StoredHeader::Erased);
    buildImageHeader(images->ProgramImage);
    EXPECT_EQ(checkStoredHeader(images->ProgramImage), StoredHeader::Valid);
    EXPECT_TRUE(storedSumMatches(images->ProgramImage));
    // Flipping one body bit leaves the header Valid but breaks the stored sum, so header validity
    // and the checksum are checked separately.
    images->ProgramImage[4000] ^= 1;
    EXPECT_EQ(checkStoredHeader(images->ProgramImage), StoredHeader::Valid);
    EXPECT_FALSE(storedSumMatches(images->ProgramImage));
    // Writing 0x8889 into word 31 makes the header Invalid.
    images->ProgramImage[31] = 0x8889;
    EXPECT_EQ(checkStoredHeader(images->ProgramImage), StoredHeader::Invalid);
    // Building the header with the argument 7000 still gives an Invalid header.
    buildImageHeader(images->ProgramImage, 7000);
    EXPECT_EQ(checkStoredHeader(images->ProgramImage), StoredHeader::Invalid);
}

} // namespace
} // namespace ladder
