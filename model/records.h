/*
 * Lays out, byte for byte, the record of each kind of project element, so that a block's bytes can
 * be viewed directly as an array of these structs and written back unchanged. Every field is an
 * int32, a byte, a byte array or a ShortString. Explicit padding arrays round each record up to a
 * multiple of four, so every byte belongs to a named field. The static_asserts at the end pin each
 * size and the offsets most likely to shift; changing a field's type, order or length breaks them,
 * and with them the work-file format. StateMachineBlock is the only record with methods, which
 * choose between its A and B note sets.
 */
#pragma once
// Record layouts of the project blocks. Each struct's memory layout is its work-file layout,
// byte for byte: every field is an int32, a byte or a short string, so any bytes read from a file
// are a valid value of the struct (nothing here may be a bool or an enum).

#include "model/short_string.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ladder {

using LadderCommentText = ShortString<20>;
using CommentText = ShortString<45>;

// --- Ladder grid cells ---

struct ContactCell {
    // Three int32 fields give the cell its 12 bytes, checked below; Number only picks an element
    // within the kind given here.
    std::int32_t Kind;   // OperandKind, 0 = empty
    std::int32_t Number; // element number within the kind
    std::int32_t Mode;   // ContactMode: 0 NO, 1 NC, 2 rising edge, 3 falling edge
};

// Same 12-byte shape as ContactCell, with CoilMode in Mode's place; as separate types, a contact
// cell cannot be passed where a coil cell is expected.
struct CoilCell {
    std::int32_t Kind;
    std::int32_t Number;
    std::int32_t CoilMode;
};

using CommentCell = ShortString<38>;

// --- Discrete I/O, keys, flags, ticks ---

struct DiscreteInputRecord { // also KeyRecord
    // The two filter bytes sit directly after this int32, at offsets 4 and 5, so the ladder
    // comment starts at 6 rather than 8; 3 padding bytes bring 73 bytes of fields to 76.
    std::int32_t ShowLadderComment;
    // Stored as a byte, so 250 hundredths, 2.5 s, is the largest allowed value and still fits.
    std::uint8_t FilterOn;  // hundredths of a second, 0..250
    std::uint8_t FilterOff; // hundredths of a second, 0..250
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 3> padding;
};
using KeyRecord = DiscreteInputRecord;

// Shared by three record kinds through the aliases below, so any layout change here changes all
// three blocks at once; 4 + 21 + 46 = 71 bytes of fields plus one padding byte make 72.
struct DiscreteOutputRecord { // also the system flag and timer tick records
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};
using SystemFlagRecord = DiscreteOutputRecord;
using TimerTickRecord = DiscreteOutputRecord;

// The DiscreteOutputRecord fields with an int32 in front, which moves both texts 4 bytes later and
// makes the record 76 bytes.
struct AuxiliaryRecord {
    std::int32_t Retentive;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};

// Same layout and size as AuxiliaryRecord, with PowerOnValue in Retentive's place.
struct ConfigurationFlagRecord {
    std::int32_t PowerOnValue;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};

// --- Timers and counters ---

struct TimerRecord {
    std::int32_t Mode; // 0..11 = A..L
    std::int32_t Retentive;
    std::int32_t Unit; // TimeUnit 0..8
    std::int32_t TA;
    std::int32_t TB;
    std::int32_t TAMin;
    std::int32_t TAMax;
    std::int32_t TBMin;
    std::int32_t TBMax;
    // Ten int32 fields end at offset 40, so the ladder comment starts there and the comment at 61.
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};

struct CounterRecord {
    std::int32_t Direction; // 0 up, 1 down
    std::int32_t Retentive;
    std::int32_t Preset;
    std::int32_t MinSet;
    std::int32_t MaxSet;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};

// The record carries its own CntCmpPrst value and a second text for it, so three texts end at 153
// and 3 padding bytes make 156.
struct CounterComparatorRecord {
    std::int32_t ParamAKind; // 0 Cnt, 1 CntPrst, 2 CntCmpPrst
    std::int32_t ParamANo;
    std::int32_t Offset;
    std::int32_t Operator; // 0 >, 1 >=, 2 =, 3 <>, 4 <, 5 <=
    std::int32_t ParamBKind;
    std::int32_t ParamBNo;
    std::int32_t Preset; // CntCmpPrst n
    std::int32_t MinSet;
    std::int32_t MaxSet;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    CommentText PresetComment;
    std::array<std::uint8_t, 3> padding;
};

struct FastCounterRecord {
    // For example, Preset 10 gives one output pulse for every 10 counted edges.
    std::int32_t Preset; // 1..250 edges per output pulse
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};

// --- Analog ---

struct AnalogInputRecord {
    std::int32_t ZeroVoltValue;
    std::int32_t TenVoltValue;
    // The sample count is 1 << Samples, so 3 means 8 samples.
    std::int32_t Samples; // 0..4 = 1, 2, 4, 8, 16 samples
    std::int32_t LcdFormat;
    CommentText Comment;
    std::array<std::uint8_t, 2> padding;
};

// Three parts in one record: the comparison, then the AnCmpPrst value with its own format and
// comment, then the AnCmpHys value likewise; each text is followed by padding that puts the next
// int32 on a multiple of 4 (104, 168).
struct AnalogComparatorRecord {
    std::int32_t ParamAKind; // 0 PTC, 1 AnIn, 2 AnCmpPrst
    std::int32_t ParamANo;
    std::int32_t Operator; // 0..5 as counters, 6 (+) Hys, 7 (-) Hys
    std::int32_t ParamBKind;
    std::int32_t ParamBNo;
    std::int32_t HysteresisNo;
    // Unlike the byte filters of DiscreteInputRecord, in hundredths, these are int32 tenths: 250
    // means 25 s.
    std::int32_t FilterOn;  // tenths of a second, 0..250
    std::int32_t FilterOff; // tenths of a second, 0..250
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding1;
    std::int32_t Preset; // AnCmpPrst n
    std::int32_t MinSet;
    std::int32_t MaxSet;
    std::int32_t PresetLcdFormat;
    CommentText PresetComment;
    std::array<std::uint8_t, 2> padding2;
    std::int32_t Hysteresis; // AnCmpHys n
    std::int32_t HysteresisMinSet;
    std::int32_t HysteresisMaxSet;
    std::int32_t HysteresisLcdFormat;
    CommentText HysteresisComment;
    std::array<std::uint8_t, 2> padding3;
};

// --- State machines ---

inline constexpr std::size_t kStateLines = 48;
// Note index i follows this order, so In k is index k + 3, e.g. In1 at 4.
inline constexpr std::size_t kStateMachineCoils = 20;   // Rst, Jmp, Int, En, In1..In16
inline constexpr std::size_t kStateMachineOutputs = 16; // Q1..Q16

struct StateLine {
    // In k is source k + 1. C1Next counts from 1 while Lines is indexed from 0, so a Next of 1
    // refers to Lines[machine][0].
    std::int32_t C1Source; // 0 none, 1 Tmr, 2..17 In1..In16
    std::int32_t C1Status; // 0 ON, 1 OFF, 2 rising edge, 3 falling edge
    std::int32_t C1Next;   // 1..48
    std::int32_t C2Source;
    std::int32_t C2Status;
    std::int32_t C2Next;
    // Index 0 is Q1, index 15 Q16.
    std::array<std::int32_t, 16> Outputs; // 0 OFF, 1 ON, 2 PLS
    std::int32_t TSet;
    std::int32_t Unit;
    std::int32_t TMin;
    std::int32_t TMax;
    CommentText Comment;
    std::array<std::uint8_t, 2> padding;
};

// The three arrays follow each other instead of being interleaved per element: element i's ladder
// comment starts at Count*4 + i*21 and its comment at Count*25 + i*46, e.g. 80 + 21i for the 20
// input notes.
template <std::size_t Count> struct ElementNotes {
    std::array<std::int32_t, Count> ShowLadderComment;
    std::array<LadderCommentText, Count> LadderComment;
    std::array<CommentText, Count> Comment;
};
using StateMachineInputNotes = ElementNotes<kStateMachineCoils>;
using StateMachineOutputNotes = ElementNotes<kStateMachineOutputs>;

// Machine index 0 is State Machine A, 1 is B.
struct StateMachineBlock {
    // Index 0 is machine A, as for Lines; these 8 bytes put Lines at offset 8.
    std::array<std::int32_t, 2> Retentive;
    // 2 × 48 × 152 = 14592 bytes, so the notes start at 14600.
    std::array<std::array<StateLine, kStateLines>, 2> Lines;
    // The note sets are stored as A inputs, A outputs, B inputs, B outputs rather than as arrays
    // per machine, so the methods below map a machine index onto the named members.
    StateMachineInputNotes InputNotesA;
    StateMachineOutputNotes OutputNotesA;
    StateMachineInputNotes InputNotesB;
    StateMachineOutputNotes OutputNotesB;

    // Any machine other than 0, not just 1, selects B's notes; the same holds for all four
    // methods.
    StateMachineInputNotes& inputNotes(int machine) { return machine == 0 ? InputNotesA : InputNotesB; }
    const StateMachineInputNotes& inputNotes(int machine) const {
        return machine == 0 ? InputNotesA : InputNotesB;
    }
    StateMachineOutputNotes& outputNotes(int machine) { return machine == 0 ? OutputNotesA : OutputNotesB; }
    const StateMachineOutputNotes& outputNotes(int machine) const {
        return machine == 0 ? OutputNotesA : OutputNotesB;
    }
};

// --- LCD menus and run-time screens ---

struct MenuLine {
    // A single byte at offset 0, so Line1 starts at 1 and Line2 at 18, and one padding byte brings
    // Col to 36.
    std::uint8_t EndMark; // 1: at or after the end of the list
    ShortString<16> Line1;
    ShortString<16> Line2;
    std::array<std::uint8_t, 1> padding1;
    std::int32_t Col;
    std::int32_t Row;
    std::int32_t ParamKind; // MenuParamKind 0..11
    std::int32_t ParamNo;
    CommentText Comment;
    std::array<std::uint8_t, 2> padding2;
};

struct MenuLevel {
    ShortString<16> Line1;
    ShortString<16> Line2;
    // Two padding bytes after the two 17-byte lines put Col at 36, the same offset as in MenuLine.
    std::array<std::uint8_t, 2> padding1;
    std::int32_t Col;
    std::int32_t Row;
    std::int32_t PasswordActive;
    // Five bytes for up to four characters, followed by 3 padding bytes to reach 56.
    ShortString<4> Password;
    std::array<std::uint8_t, 3> padding2;
};

struct SubScreen {
    // Active takes the first 4 bytes, so the lines sit at 4 and 21, and 2 padding bytes bring Col
    // to 40.
    std::int32_t Active;
    ShortString<16> Line1;
    ShortString<16> Line2;
    std::array<std::uint8_t, 2> padding1;
    std::int32_t Col;
    std::int32_t Row;
    std::int32_t Duration;  // seconds, 1..240
    std::int32_t Backlight; // 0 OFF, 1 ON, 2 Flashing, 3 Aux48
    std::int32_t ParamKind; // ScreenParamKind 0..20
    std::int32_t ParamNo;
    std::int32_t Loops;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding2;
};

struct ScreenSettingsRecord {
    // 2..20 tenths is 0.2 to 2 seconds.
    std::int32_t FlashOnTime;       // tenths of a second, 2..20
    std::int32_t FlashOffTime;      // tenths of a second, 2..20
    std::int32_t IOScreenBacklight; // 0 OFF, 1 ON, 2 Aux48
};

// --- RTC alarms, passwords, MODBUS ---

struct PasswordFlagRecord {
    // A 5-byte password and 3 padding bytes, so ShowLadderComment is at 8.
    ShortString<4> Password;
    std::array<std::uint8_t, 3> padding1;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding2;
};

struct WeeklyAlarmChannel {
    std::int32_t LcdProg;
    std::int32_t OnEnabled;
    // For example, half past seven in the morning is stored as 7 × 60 + 30 = 450.
    std::int32_t OnTime; // minutes after midnight
    std::int32_t OffEnabled;
    std::int32_t OffTime;
    // Days[0] is Monday, Days[6] Sunday.
    std::array<std::int32_t, 7> Days; // Monday..Sunday
    // Here the comment comes before ShowLadderComment and the ladder comment, with 2 padding bytes
    // before that int32 and 3 after the ladder text.
    CommentText Comment;
    std::array<std::uint8_t, 2> padding1;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    std::array<std::uint8_t, 3> padding2;
};

struct YearlyAlarmChannel {
    std::int32_t LcdProg;
    std::int32_t OnDay;
    std::int32_t OnMonth;
    std::int32_t OnYear; // k = 1..91 for the year 2008 + k
    std::int32_t OffDay;
    std::int32_t OffMonth;
    std::int32_t OffYear;
    CommentText Comment;
    std::array<std::uint8_t, 2> padding1;
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    std::array<std::uint8_t, 3> padding2;
};

struct NetworkInputRecord {
    // Twenty bytes kept as read, so that a record read and written again reproduces them; they
    // place ShowLadderComment at 20.
    std::array<std::int32_t, 5> Reserved; // no reader; written back as read
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::array<std::uint8_t, 1> padding;
};

struct ModbusSettingsRecord {
    std::int32_t SlaveAddress;
    std::int32_t BaudRate;      // 0 9600, 1 19200, 2 38400
    std::int32_t StopBitParity; // 0..3
    std::int32_t MasterCanRead;
    std::int32_t MasterCanWrite;
    std::int32_t ResponseToMasterDelay; // milliseconds, 0..250
};

// --- Blocks kept only for files converted from version 1.1 ---

struct LegacyParameterRecord { // also the info note records
    // Two int32 fields, two 17-byte names and a 46-byte comment total exactly 88, a multiple of 4,
    // so this record needs no padding array.
    std::int32_t Level;
    std::int32_t Code;
    ShortString<16> NameTr;
    ShortString<16> NameEn;
    CommentText Comment;
};

// --- Layout checks: these sizes and offsets are the work-file format ---

#define LADDER_CHECK_FIELD(Type, field, offset)                                                              \
    static_assert(offsetof(Type, field) == (offset), #Type "." #field)

// These sizes show that ShortString<N> occupies N + 1 bytes, e.g. 39 for ShortString<38>; every
// offset below follows from that and from 4-byte int32 fields.
static_assert(sizeof(ContactCell) == 12 && sizeof(CoilCell) == 12 && sizeof(CommentCell) == 39);

static_assert(sizeof(DiscreteInputRecord) == 76);
// If either filter became wider than a byte, this check and those after it would fail.
LADDER_CHECK_FIELD(DiscreteInputRecord, FilterOn, 4);
LADDER_CHECK_FIELD(DiscreteInputRecord, FilterOff, 5);
LADDER_CHECK_FIELD(DiscreteInputRecord, LadderComment, 6);
LADDER_CHECK_FIELD(DiscreteInputRecord, Comment, 27);
static_assert(sizeof(DiscreteOutputRecord) == 72);
LADDER_CHECK_FIELD(DiscreteOutputRecord, LadderComment, 4);
LADDER_CHECK_FIELD(DiscreteOutputRecord, Comment, 25);
static_assert(sizeof(AuxiliaryRecord) == 76 && sizeof(ConfigurationFlagRecord) == 76);
LADDER_CHECK_FIELD(AuxiliaryRecord, ShowLadderComment, 4);
LADDER_CHECK_FIELD(AuxiliaryRecord, LadderComment, 8);
LADDER_CHECK_FIELD(AuxiliaryRecord, Comment, 29);
LADDER_CHECK_FIELD(ConfigurationFlagRecord, LadderComment, 8);
LADDER_CHECK_FIELD(ConfigurationFlagRecord, Comment, 29);

static_assert(sizeof(TimerRecord) == 108);
// TBMax at 32 is the ninth int32, so an added or removed timer field before the texts shows up
// here.
LADDER_CHECK_FIELD(TimerRecord, TBMax, 32);
LADDER_CHECK_FIELD(TimerRecord, ShowLadderComment, 36);
LADDER_CHECK_FIELD(TimerRecord, LadderComment, 40);
LADDER_CHECK_FIELD(TimerRecord, Comment, 61);
static_assert(sizeof(CounterRecord) == 92);
LADDER_CHECK_FIELD(CounterRecord, ShowLadderComment, 20);
LADDER_CHECK_FIELD(CounterRecord, LadderComment, 24);
LADDER_CHECK_FIELD(CounterRecord, Comment, 45);
static_assert(sizeof(CounterComparatorRecord) == 156);
LADDER_CHECK_FIELD(CounterComparatorRecord, Preset, 24);
LADDER_CHECK_FIELD(CounterComparatorRecord, ShowLadderComment, 36);
LADDER_CHECK_FIELD(CounterComparatorRecord, LadderComment, 40);
LADDER_CHECK_FIELD(CounterComparatorRecord, Comment, 61);
LADDER_CHECK_FIELD(CounterComparatorRecord, PresetComment, 107);
static_assert(sizeof(FastCounterRecord) == 76);
LADDER_CHECK_FIELD(FastCounterRecord, LadderComment, 8);
LADDER_CHECK_FIELD(FastCounterRecord, Comment, 29);

static_assert(sizeof(AnalogInputRecord) == 64);
LADDER_CHECK_FIELD(AnalogInputRecord, Comment, 16);
static_assert(sizeof(AnalogComparatorRecord) == 232);
LADDER_CHECK_FIELD(AnalogComparatorRecord, FilterOff, 28);
LADDER_CHECK_FIELD(AnalogComparatorRecord, ShowLadderComment, 32);
LADDER_CHECK_FIELD(AnalogComparatorRecord, LadderComment, 36);
LADDER_CHECK_FIELD(AnalogComparatorRecord, Comment, 57);
LADDER_CHECK_FIELD(AnalogComparatorRecord, Preset, 104);
LADDER_CHECK_FIELD(AnalogComparatorRecord, PresetLcdFormat, 116);
LADDER_CHECK_FIELD(AnalogComparatorRecord, PresetComment, 120);
LADDER_CHECK_FIELD(AnalogComparatorRecord, Hysteresis, 168);
LADDER_CHECK_FIELD(AnalogComparatorRecord, HysteresisLcdFormat, 180);
LADDER_CHECK_FIELD(AnalogComparatorRecord, HysteresisComment, 184);

static_assert(sizeof(StateLine) == 152);
LADDER_CHECK_FIELD(StateLine, Outputs, 24);
LADDER_CHECK_FIELD(StateLine, TSet, 88);
LADDER_CHECK_FIELD(StateLine, TMax, 100);
LADDER_CHECK_FIELD(StateLine, Comment, 104);
// Both note sizes are multiples of 4, so the four note sets follow each other without gaps from
// 14600 to 19712.
static_assert(sizeof(StateMachineInputNotes) == 1420 && sizeof(StateMachineOutputNotes) == 1136);
LADDER_CHECK_FIELD(StateMachineInputNotes, LadderComment, 80);
LADDER_CHECK_FIELD(StateMachineInputNotes, Comment, 500);
LADDER_CHECK_FIELD(StateMachineOutputNotes, LadderComment, 64);
LADDER_CHECK_FIELD(StateMachineOutputNotes, Comment, 400);
static_assert(sizeof(StateMachineBlock) == 19712);
LADDER_CHECK_FIELD(StateMachineBlock, Lines, 8);
LADDER_CHECK_FIELD(StateMachineBlock, InputNotesA, 14600);
LADDER_CHECK_FIELD(StateMachineBlock, OutputNotesA, 16020);
LADDER_CHECK_FIELD(StateMachineBlock, InputNotesB, 17156);
LADDER_CHECK_FIELD(StateMachineBlock, OutputNotesB, 18576);

static_assert(sizeof(MenuLine) == 100);
LADDER_CHECK_FIELD(MenuLine, Line1, 1);
LADDER_CHECK_FIELD(MenuLine, Line2, 18);
LADDER_CHECK_FIELD(MenuLine, Col, 36);
LADDER_CHECK_FIELD(MenuLine, ParamNo, 48);
LADDER_CHECK_FIELD(MenuLine, Comment, 52);
static_assert(sizeof(MenuLevel) == 56);
LADDER_CHECK_FIELD(MenuLevel, Line2, 17);
LADDER_CHECK_FIELD(MenuLevel, Col, 36);
LADDER_CHECK_FIELD(MenuLevel, PasswordActive, 44);
LADDER_CHECK_FIELD(MenuLevel, Password, 48);
static_assert(sizeof(SubScreen) == 140);
LADDER_CHECK_FIELD(SubScreen, Line1, 4);
LADDER_CHECK_FIELD(SubScreen, Line2, 21);
LADDER_CHECK_FIELD(SubScreen, Col, 40);
LADDER_CHECK_FIELD(SubScreen, Loops, 64);
LADDER_CHECK_FIELD(SubScreen, ShowLadderComment, 68);
LADDER_CHECK_FIELD(SubScreen, LadderComment, 72);
LADDER_CHECK_FIELD(SubScreen, Comment, 93);
static_assert(sizeof(ScreenSettingsRecord) == 12);

static_assert(sizeof(PasswordFlagRecord) == 80);
LADDER_CHECK_FIELD(PasswordFlagRecord, ShowLadderComment, 8);
LADDER_CHECK_FIELD(PasswordFlagRecord, LadderComment, 12);
LADDER_CHECK_FIELD(PasswordFlagRecord, Comment, 33);
static_assert(sizeof(WeeklyAlarmChannel) == 124);
LADDER_CHECK_FIELD(WeeklyAlarmChannel, Days, 20);
LADDER_CHECK_FIELD(WeeklyAlarmChannel, Comment, 48);
LADDER_CHECK_FIELD(WeeklyAlarmChannel, ShowLadderComment, 96);
LADDER_CHECK_FIELD(WeeklyAlarmChannel, LadderComment, 100);
static_assert(sizeof(YearlyAlarmChannel) == 104);
LADDER_CHECK_FIELD(YearlyAlarmChannel, OffYear, 24);
LADDER_CHECK_FIELD(YearlyAlarmChannel, Comment, 28);
LADDER_CHECK_FIELD(YearlyAlarmChannel, ShowLadderComment, 76);
LADDER_CHECK_FIELD(YearlyAlarmChannel, LadderComment, 80);
static_assert(sizeof(NetworkInputRecord) == 92);
LADDER_CHECK_FIELD(NetworkInputRecord, ShowLadderComment, 20);
LADDER_CHECK_FIELD(NetworkInputRecord, LadderComment, 24);
LADDER_CHECK_FIELD(NetworkInputRecord, Comment, 45);
// Six int32 fields and no text make 24 bytes, so the size check alone pins every offset.
static_assert(sizeof(ModbusSettingsRecord) == 24);

// Only blocks of converted files use this record, yet its layout must still match them byte for
// byte.
static_assert(sizeof(LegacyParameterRecord) == 88);
LADDER_CHECK_FIELD(LegacyParameterRecord, NameTr, 8);
LADDER_CHECK_FIELD(LegacyParameterRecord, NameEn, 25);
LADDER_CHECK_FIELD(LegacyParameterRecord, Comment, 42);

#undef LADDER_CHECK_FIELD

} // namespace ladder
