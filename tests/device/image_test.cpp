// The device image of a project, checked byte by byte against offsets worked out by hand.

#include "device/image.h"
#include "model/codepage.h"
#include "model/new_project.h"
#include "model/operands.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Each test gets a fresh fixture: a new project from makeNewProject, empty images and scripted
// dialogs that record every message shown during build.
struct ImageFixture : ::testing::Test {
    std::unique_ptr<Project> p = makeNewProject();
    DeviceImages images;
    ScriptedDialogs ui;

    // The date feeds the summer-time byte (see areaByte(8) in PackedTables), so tests that check
    // it pass a date explicitly.
    bool build(CalendarDate date = {2024, 6, 1}) { return PrepareDownload(*p, images, ui, date); }
    // ProgramImage holds words, so a byte offset maps to word offset/2, with even offsets taking
    // the low byte and odd offsets the high byte; for example, offset 129 is the high byte of word
    // 64.
    std::uint8_t byte(std::size_t offset) const {
        const std::uint16_t w = images.ProgramImage[offset / 2];
        return static_cast<std::uint8_t>(offset % 2 ? w >> 8 : w & 0xFF);
    }
    std::uint16_t word(std::size_t offset) const {
        // Little-endian read built from two byte reads, so it also works at odd offsets that
        // straddle two words; word(13533) combines the high byte of word 6766 with the low byte of
        // word 6767.
        return static_cast<std::uint16_t>(byte(offset) | byte(offset + 1) << 8);
    }
    // Same byte mapping as byte(), over ParameterArea instead of ProgramImage.
    std::uint8_t areaByte(std::size_t offset) const {
        const std::uint16_t w = images.ParameterArea[offset / 2];
        return static_cast<std::uint8_t>(offset % 2 ? w >> 8 : w & 0xFF);
    }
    std::vector<std::uint8_t> bytes(std::size_t offset, std::size_t n) const {
        std::vector<std::uint8_t> v;
        for (std::size_t i = 0; i < n; ++i) {
            v.push_back(byte(offset + i));
        }
        return v;
    }
    // Writes one cell of the contact grid directly; the mode defaults to 0, the same as a plain
    // contact in the operand tables below.
    void contact(int column, int line, std::int32_t kind, std::int32_t number, std::int32_t mode = 0) {
        contactCell(*p, column, line) = {kind, number, mode};
    }
};

// Rows that the encoder cannot place (unknown kind 99, DIn with mode 4, RTCWA with mode 2, Scr,
// TmrTick) come out as 0x0100, the Empty contact code, while bad coils come out as 0x0000.
TEST(OperandCodes, ContactsAndCoils) {
    struct Case {
        std::int32_t kind, number, mode;
        std::uint16_t contact;
    };
    const Case contacts[] = {
        {kind::Empty, 0, 0, 0x0100},  {kind::Wire, 0, 0, 0x0200},   {kind::Inverter, 0, 0, 0x0200},
        {kind::DIn, 1, 0, 0x0101},    {kind::DIn, 9, 1, 0x0106},    {kind::Aux, 48, 3, 0x8044},
        {kind::KeyFlt, 2, 0, 0x2075}, {kind::Key, 3, 2, 0x0477},    {kind::Pswd, 3, 1, 0x409E},
        {kind::CfgFlg, 4, 0, 0x089D}, {kind::FstCnt, 2, 3, 0x028C}, {kind::NetIn, 48, 3, 0x80BA},
        {kind::Sys, 7, 0, 0x4095},    {kind::Scr, 3, 0, 0x0100},    {kind::TmrTick, 1, 0, 0x0100},
        {99, 1, 0, 0x0100},           {kind::DIn, 1, 4, 0x0100},    {kind::RTCWA, 3, 2, 0x0100},
    };
    for (const Case& c : contacts) {
        // The streamed kind/number/mode identifies which row failed, because the loop otherwise
        // gives no row index.
        EXPECT_EQ(ContactOperandCode(c.kind, c.number, c.mode), c.contact)
            << c.kind << "/" << c.number << "/" << c.mode;
    }
    const Case coils[] = {
        {kind::DQ, 10, 4, 0x0202},     {kind::DQ, 10, 3, 0x0205},   {kind::Aux, 9, 5, 0x010E},
        {kind::Tmr, 1, 2, 0x011B},     {kind::Cnt, 32, 1, 0x8026},  {kind::Scr, 32, 0, 0x802E},
        {kind::SmA, 5, 0, 0x0134},     {kind::SmB, 4, 0, 0x8033},   {kind::SmB, 20, 0, 0x8037},
        {kind::TmrTick, 2, 0, 0x0238}, {kind::Tmr, 1, 3, 0x0000},   {kind::DQ, 1, 6, 0x0000},
        {kind::DIn, 1, 0, 0x0000},     {kind::Empty, 0, 0, 0x0000},
    };
    for (const Case& c : coils) {
        EXPECT_EQ(CoilOperandCode(c.kind, c.number, c.mode), c.contact)
            << c.kind << "/" << c.number << "/" << c.mode;
    }
}

// With every grid cleared, each contact word must hold the Empty code 0x0100 and the link,
// inverter and mode regions must stay zero.
TEST_F(ImageFixture, EmptyLadderAndSignature) {
    for (auto& column : p->LadderContactGrid) {
        column.fill({0, 0, 0});
    }
    for (auto& column : p->LadderLinkGrid) {
        column.fill(0);
    }
    p->LadderCoilColumn.fill({0, 0, 0});
    ASSERT_TRUE(build());
    // 1280 words fill 5 columns of 256 lines (512 bytes each), covering bytes 384 to 2943 and
    // ending exactly where the zero region at 2944 begins.
    for (std::size_t w = 0; w < 1280; ++w) {
        ASSERT_EQ(word(384 + 2 * w), 0x0100);
    }
    for (std::size_t b = 64; b < 384; ++b) {
        ASSERT_EQ(byte(b), 0) << b;
    }
    for (std::size_t b = 2944; b < 3694; ++b) {
        ASSERT_EQ(byte(b), 0) << b;
    }
    EXPECT_EQ(bytes(14995, 4), (std::vector<std::uint8_t>{0x55, 0xAA, 0x88, 0xE2}));
    // PrepareDownload leaves the header words at zero; buildImageHeader fills them separately (see
    // the Header test).
    for (std::size_t w = 0; w < kHeaderWords; ++w) {
        EXPECT_EQ(images.ProgramImage[w], 0);
    }
    for (std::size_t b = 15006; b < 15040; ++b) {
        EXPECT_EQ(byte(b), 0);
    }
    EXPECT_EQ(images.ImageReadBack[100], 0xFFFF);
    EXPECT_EQ(images.ParameterReadBack[100], 0xFFFF);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ImageFixture, LadderCellsLinksInvertersAndModes) {
    contact(2, 9, kind::DIn, 9, 1);
    contact(5, 256, kind::Aux, 48, 3);
    contact(3, 17, kind::Inverter, 0);
    linkCell(*p, 2, 9) = 6; // a vertical link: up and down arms
    coilCell(*p, 10) = {kind::DQ, 10, 4};
    coilCell(*p, 11) = {kind::DQ, 10, 3};
    coilCell(*p, 12) = {kind::Scr, 32, 5};
    ASSERT_TRUE(LinkConnectsUp(6) && LinkConnectsDown(6));
    ASSERT_TRUE(build());
    // Columns and lines are 1-based: cell (2, 9) lies one 512-byte column and eight 2-byte lines
    // past 384.
    EXPECT_EQ(word(384 + 512 + 2 * 8), 0x0106);
    EXPECT_EQ(word(384 + 512 * 4 + 2 * 255), 0x8044);
    EXPECT_EQ(word(384 + 512 * 2 + 2 * 16), 0x0200);
    EXPECT_EQ(byte(128 + 1), 0x01);
    EXPECT_EQ(byte(160 + 1), 0x01);
    EXPECT_EQ(byte(2944 + 64 + 2), 0x01); // line 17: bit 0 of byte 2
    // Coil cells are 1-based 2-byte words from 3104, so coil 10 sits at 3104 + 18 and holds its
    // CoilOperandCode.
    EXPECT_EQ(word(3104 + 2 * 9), 0x0202);
    EXPECT_EQ(word(3104 + 2 * 10), 0x0205);
    // DQ 10 is bit 1 of byte 1 (numbers 9 to 16 share byte 1), and modes 4 and 3 put it in
    // different bitmaps, 39 and 52 bytes past 3616.
    EXPECT_EQ(byte(3616 + 39 + 1), 0x02);
    EXPECT_EQ(byte(3616 + 52 + 1), 0x02);
    // Scr 32 is bit 7 of byte 3, the last bit of the four bytes covering numbers 1 to 32.
    EXPECT_EQ(byte(3616 + 65 + 9 + 3), 0x80); // Scr32 RESET pulse
}

// Each bad cell gets its own error and build returns false, yet the image is still filled, as the
// signature check shows.
TEST_F(ImageFixture, EdgeOnAContactWithoutEdgesIsRefusedCellByCell) {
    contact(2, 200, kind::CfgFlg, 1, 3);
    contact(1, 50, kind::RTCWA, 3, 2);
    contact(2, 201, kind::Pswd, 1, 2);
    EXPECT_FALSE(build());
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[0].text, Message(226));
    EXPECT_EQ(ui.shown[1].text, Message(227));
    EXPECT_EQ(ui.shown[2].text, Message(226));
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(word(384 + 2 * 49), 0x0100);
    EXPECT_EQ(bytes(14995, 4), (std::vector<std::uint8_t>{0x55, 0xAA, 0x88, 0xE2})) << "built completely";
}

TEST_F(ImageFixture, ElementNumbersOutsideTheirRangeAreRefused) {
    contact(1, 1, kind::DIn, 29);
    coilCell(*p, 2) = {kind::DQ, 21, 0};
    // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    coilCell(*p, 3) = {kind::Aux, -2147483647 - 1, 2};
    EXPECT_FALSE(build());
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(word(384), 0x0100);
    // Coil 2 with DQ 21 gets 0x0000, and no mode bit is set for any of the three refused elements.
    EXPECT_EQ(word(3104 + 2), 0x0000);
    for (std::size_t b = 3616; b < 3694; ++b) {
        EXPECT_EQ(byte(b), 0);
    }
}

TEST_F(ImageFixture, FreshProjectParameters) {
    // 31 March 2024 is the last Sunday of March, so summer time is already on for this build.
    ASSERT_TRUE(build({2024, 3, 31}));
    // timer 1: unit 1, mode 0, limits (0, 9999) twice; its tA and tB in the parameter area
    EXPECT_EQ(byte(3757), 1);
    EXPECT_EQ(byte(3758), 0);
    EXPECT_EQ(word(13754), 0);
    EXPECT_EQ(word(13756), 9999);
    EXPECT_EQ(word(13884), 9999);
    EXPECT_EQ(images.ParameterArea[10], 10);
    EXPECT_EQ(images.ParameterArea[11], 0);
    // fixed words, summer time on the last Sunday of March, offsets at zero
    EXPECT_EQ(images.ParameterArea[0], 0x0D30);
    EXPECT_EQ(images.ParameterArea[1], 0x27F6);
    EXPECT_EQ(images.ParameterArea[3], 0x55F0);
    EXPECT_EQ(images.ParameterArea[4], 0x0001);
    EXPECT_EQ(images.ParameterArea[5], 0x6464);
    EXPECT_EQ(images.ParameterArea[9], 2000);
    // Every parameter word from 363 up to kParameterWords stays zero in a fresh project.
    for (std::size_t w = 363; w < kParameterWords; ++w) {
        EXPECT_EQ(images.ParameterArea[w], 0);
    }
    // MODBUS, time zone GMT+2 with automatic daylight saving, empty menu lists
    EXPECT_EQ(bytes(14999, 7), (std::vector<std::uint8_t>{10, 0, 0, 0, 0, 0x41, 0xC3}));
    EXPECT_EQ(byte(14994), 0x83);
    EXPECT_EQ(bytes(9487, 3), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(ImageFixture, PackedTables) {
    p->CounterComparatorTable[0].Offset = -9999;
    p->CounterComparatorTable[1].Offset = 9999;
    p->CounterComparatorTable[1].ParamANo = 5;
    p->AnalogInputTable[0].ZeroVoltValue = -999;
    StateLine& s = p->StateMachineTable.Lines[1][2]; // machine B, line 3
    s.Outputs.fill(0);
    s.Outputs[0] = 1;
    s.Outputs[15] = 2;
    s.C1Next = 7;
    s.Unit = 6;
    setText(p->PasswordFlagTable[1].Password, "12AF");
    for (WeeklyAlarmChannel& c : p->WeeklyAlarmTable[1]) {
        c = {};
    }
    WeeklyAlarmChannel& w = p->WeeklyAlarmTable[1][2]; // alarm 2, channel 3
    w.OnTime = 510;
    w.OffTime = 1025;
    w.Days[0] = 1;
    w.Days[6] = 1;
    w.LcdProg = 1;
    w.OnEnabled = 1;
    YearlyAlarmChannel& y = p->YearlyAlarmTable[3][0];
    y = {};
    y.OnDay = 15;
    y.OffMonth = 12;
    y.OffYear = 91;
    y.LcdProg = 1;
    p->AuxiliaryTable[9].Retentive = 1;
    p->CounterTable[31].Direction = 1;
    p->AnalogComparatorTable[2].FilterOn = 7;
    p->AnalogComparatorTable[2].FilterOff = 250;
    p->ConfigurationFlagTable[2].PowerOnValue = 1;
    ASSERT_TRUE(build({2024, 3, 30}));

    // Counter comparator offsets are stored with 10000 added: -9999 becomes 1, and in the next
    // check 9999 becomes 19999 = 0x4E1F; entries are 7 bytes apart.
    EXPECT_EQ(word(13528 + 5), 0x0001);
    EXPECT_EQ(word(13528 + 7 + 5), 0x4E1F);
    // ParamANo 5 is stored as 4, one less than the number in the table.
    EXPECT_EQ(byte(13528 + 7 + 1), 4);
    // The zero-volt value is stored with 2000 added: -999 becomes 1001.
    EXPECT_EQ(word(14778), 1001);
    const std::size_t line = 12994 + 9 * 2;
    EXPECT_EQ(byte(line + 2), 6);
    // Outputs 0 and 15 of the state line show up as bits 0 and 15 of 0x8001; the value 2 in
    // Outputs[15] still sets its bit.
    EXPECT_EQ(word(line + 6), 0x8001);
    EXPECT_EQ(byte(line + 8), 6);
    EXPECT_EQ(byte(13474 + 2), 6) << "format code of a pulse unit";
    EXPECT_EQ(bytes(14946 + 4, 4), (std::vector<std::uint8_t>{15, 10, 2, 1}));
    EXPECT_EQ(bytes(14962 + 3, 3), (std::vector<std::uint8_t>{0x84, 0x04, 0x00}));
    EXPECT_EQ(byte(14986 + 3), 4 + 32 + 16 + 128);
    // Auxiliary 10 (table index 9) is bit 1 of byte 1 in the retentive bitmap.
    EXPECT_EQ(byte(14930 + 1), 0x02);
    // Counter 32 (index 31) is bit 7 of byte 3 in the direction bitmap.
    EXPECT_EQ(byte(3752 + 3), 0x80);
    // FilterOn goes in the low byte and FilterOff in the high byte: 7 + 256 × 250 = 64007.
    EXPECT_EQ(word(14898 + 4), 7 + 256 * 250);
    EXPECT_EQ(areaByte(516), 0x04);
    // OnTime 510 minutes is 08:30 and OffTime 1025 is 17:05, stored as BCD hour/minute bytes; 0x41
    // carries Days[0] in bit 0 and Days[6] in bit 6.
    const std::size_t ch = 517 + 20 + 10;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(areaByte(ch + i), (std::array<std::uint8_t, 5>{0x08, 0x30, 0x17, 0x05, 0x41}[i]));
    }
    // OnDay 15 and OffMonth 12 are stored in BCD as 0x15 and 0x12.
    EXPECT_EQ(areaByte(677 + 18), 0x15);
    EXPECT_EQ(areaByte(677 + 18 + 4), 0x12);
    EXPECT_EQ(areaByte(677 + 18 + 5), 0x99);
    EXPECT_EQ(areaByte(8), 0) << "30 March 2024 is before summer time";
}

TEST_F(ImageFixture, StoredValuesOfAnySizeStayInTheirField) {
    p->TimerTable[0].TAMin = 2147483647;
    p->CounterComparatorTable[0].Offset = 2147483647;
    p->CounterComparatorTable[0].ParamANo = -2147483647 - 1;
    p->AnalogInputTable[0].ZeroVoltValue = 2147483647;
    p->WeeklyAlarmTable[0][0].OnTime = -2147483647 - 1;
    p->YearlyAlarmTable[0][0].OnYear = 2147483647;
    p->TimeZoneSelection = 2147483647;
    p->RunTimeScreenTable[1][0].Row = -2147483647 - 1;
    p->RunTimeScreenTable[1][0].Line1.length = 255;
    p->MenuDesignTable[0][0].ParamKind = 10;
    p->MenuDesignTable[0][0].ParamNo = 5;
    // Out-of-range stored values do not make build fail; each is narrowed into its own field
    // without spilling into its neighbours.
    EXPECT_TRUE(build());
    EXPECT_EQ(word(13754), 0xFFFF);
    // 2147483647 + 10000 is 0x8000270F, whose low word is 0x270F; the long long keeps the test's
    // own sum from overflowing int.
    EXPECT_EQ(word(13528 + 5), static_cast<std::uint16_t>((2147483647LL + 10000) & 0xFFFF));
    EXPECT_EQ(byte(9103 + 3), 0) << "an analog input outside 1..4 has no format";
}

TEST_F(ImageFixture, ScreensAndMenus) {
    SubScreen& sub = p->RunTimeScreenTable[3][1]; // screen 3, sub screen 2
    sub.Active = 1;
    sub.Duration = 12;
    sub.Row = 2;
    sub.Col = 12;
    sub.Backlight = 2;
    sub.ParamKind = 17;
    sub.ParamNo = 2;
    p->AnalogInputTable[1].LcdFormat = 2;
    setText(sub.Line1, "Sıcaklık °C");
    setText(sub.Line2, "0123456789ABCDEF");
    p->RunTimeScreenTable[2][0].Loops = 9;
    MenuLevel& level = p->MenuLevelTable[1];
    level.Row = 2;
    level.Col = 7;
    level.PasswordActive = 1;
    setText(level.Password, "9F3A");
    auto& lines = p->MenuDesignTable[2];
    for (int n = 0; n < 32; ++n) {
        lines[static_cast<std::size_t>(n)].EndMark = n >= 4 ? 1 : 0;
    }
    lines[0].Row = 1;
    lines[0].Col = 1;
    lines[0].ParamKind = 7;
    lines[0].ParamNo = 16;
    p->AnalogComparatorTable[15].HysteresisLcdFormat = 1;
    setText(lines[3].Line2, "Ğ\tx");
    ASSERT_TRUE(build());

    EXPECT_EQ(byte(3832 + 4 * 2 + 1), 1);
    EXPECT_EQ(byte(3961 + 4 * 2 + 1), 12);
    EXPECT_EQ(byte(4089 + 1), 9);
    const std::size_t text = 4253 + 1024 * 1 + 32 * 2;
    // "Sıcaklık °C" is 11 characters: ı becomes 0x06, ° becomes 0xDF, and five spaces pad the line
    // to 16 bytes.
    EXPECT_EQ(bytes(text, 16), (std::vector<std::uint8_t>{'S', 0x06, 'c', 'a', 'k', 'l', 0x06, 'k', ' ', 0xDF,
                                                          'C', ' ', ' ', ' ', ' ', ' '}));
    const std::string full = "0123456789ABCDEF";
    // A 16-character line fills its field exactly, with no padding.
    EXPECT_EQ(bytes(text + 16, 16), std::vector<std::uint8_t>(full.begin(), full.end()));
    EXPECT_EQ(bytes(8349 + 160 + 5 * 2, 5), (std::vector<std::uint8_t>{2, 17, 1, 0x1B, 11}));
    EXPECT_EQ(bytes(8989 + 6, 6), (std::vector<std::uint8_t>{1, 0x16, 10, 3, 15, 9}));
    EXPECT_EQ(byte(9487 + 2), 4);
    EXPECT_EQ(bytes(9103 + 256, 4), (std::vector<std::uint8_t>{7, 15, 0, 12}));
    // Ğ becomes 0x00, the tab becomes a space, and the last byte is padding.
    EXPECT_EQ(bytes(9490 + 2048 + 32 * 3 + 16, 4), (std::vector<std::uint8_t>{0x00, 0x20, 'x', 0x20}));
}

// Bytes with no device glyph (tab, 0x80, 0xFF) become spaces, ASCII bytes pass unchanged, and
// Turkish letters get their device codes.
TEST(DeviceCharacters, TurkishLettersAndControls) {
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {0xB0, 0xDF}, {0xC7, 0x04}, {0xD0, 0x00}, {0xD6, 0xEF}, {0xF6, 0xEF}, {0xDC, 0x07}, {0xFC, 0x07},
        {0xDD, 0x69}, {0xDE, 0x02}, {0xE7, 0x05}, {0xF0, 0x01}, {0xFD, 0x06}, {0xFE, 0x03}, {0x09, 0x20},
        {0x80, 0x20}, {0xFF, 0x20}, {0x20, 0x20}, {0x7F, 0x7F}, {'"', '"'},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(DeviceCharacter(in), out) << int(in);
    }
    // A mapped 0x00 does not end the text: both Ğ bytes give 0, and the remaining positions are
    // still padded with 0x20.
    const auto t = DeviceText(std::string_view("\xD0\xD0", 2));
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 0x20);
}

// The changeover Sunday counts as summer in March (31 March 2024, 30 March 2025) but as winter in
// October (27 October 2024).
TEST(SummerTime, LastSundaysOfMarchAndOctober) {
    EXPECT_EQ(SummerTimeByte({2024, 3, 31}), 1);
    EXPECT_EQ(SummerTimeByte({2024, 3, 30}), 0);
    EXPECT_EQ(SummerTimeByte({2024, 10, 26}), 1);
    EXPECT_EQ(SummerTimeByte({2024, 10, 27}), 0);
    EXPECT_EQ(SummerTimeByte({2025, 3, 30}), 1);
    EXPECT_EQ(SummerTimeByte({2025, 1, 10}), 0);
}

TEST(Header, SumCarriesIntoTheHighWord) {
    std::array<std::uint16_t, kImageWords> image{};
    image.fill(0xFFFF);
    buildImageHeader(image);
    // 7488 × 0xFFFF = 0x1D3FE2C0, which needs more than 16 bits, so word 6 must hold 0xE2C0 and
    // word 7 the carry 0x1D3F.
    const std::uint32_t sum = 7488u * 0xFFFFu;
    EXPECT_EQ(image[0], 7488);
    EXPECT_EQ(image[1], 0xAAAA);
    EXPECT_EQ(image[2], 0x5555);
    EXPECT_EQ(image[3], 0x3377);
    EXPECT_EQ(image[4], 0xCCEE);
    EXPECT_EQ(image[5], 7488);
    EXPECT_EQ(image[6], sum & 0xFFFF);
    EXPECT_EQ(image[7], sum >> 16);
    // Words 8 through 30 of the header are cleared even though the image was filled with 0xFFFF,
    // and only word 31 gets the 0x8888 mark.
    for (std::size_t w = 8; w <= 30; ++w) {
        EXPECT_EQ(image[w], 0);
    }
    EXPECT_EQ(image[31], 0x8888);
}

} // namespace
} // namespace ladder
