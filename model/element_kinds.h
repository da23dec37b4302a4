#pragma once
// One description per element kind (the OperandKind codes of ladder cells): how its contacts and
// coils are numbered, named, offered in the pop-up menus, packed into the device image, marked as
// used in the simulation panel, routed to the window that keeps its parameters, and which tables
// refer to elements of it. Everything that treats the kinds alike reads this table, so a new kind
// is one row here (and a compile-time check fails until it has one).

#include "model/bitext.h"
#include "model/project.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ladder {

// OperandKind codes.
namespace kind {
inline constexpr std::int32_t Empty = 0, Wire = 1, DIn = 2, DQ = 3, Aux = 4, Tmr = 5, Cnt = 6, Inverter = 7,
                              DInFlt = 8, Scr = 9, SmA = 10, SmB = 11, Key = 12, KeyFlt = 13, CntCmp = 14,
                              FstCnt = 15, Sys = 16, TmrTick = 17, AnCmp = 18, Pswd = 19, CfgFlg = 20,
                              RTCWA = 21, RTCYA = 22, NetIn = 23;
inline constexpr std::int32_t Last = NetIn;
inline constexpr std::size_t Count = static_cast<std::size_t>(Last) + 1;
} // namespace kind

// Coil numbers of a state machine (kinds SmA and SmB in a coil cell): 1..4 control the machine,
// 5..20 are its inputs In1..In16.
namespace sm_coil {
inline constexpr std::int32_t Reset = 1, Jump = 2, Interrupt = 3, Enable = 4, FirstInput = 5, Last = 20;
}

// A caption in both languages, as constant data.
struct Caption {
    std::string_view en{};
    std::string_view tr{};
    constexpr bool empty() const { return en.empty() && tr.empty(); }
    BiText text() const { return {std::string(en), std::string(tr)}; }
};

// What a coil of the kind does with its element.
enum class CoilUse : std::uint8_t {
    None,        // the kind cannot stand in the coil column
    Output,      // DQ, Aux: level, toggle, SET/RESET latch, SET/RESET pulse
    TimedOutput, // Scr: as an output, with a timed coil in place of the toggle
    Inputs,      // Tmr, Cnt: the coil mode picks one of the element's inputs
    Single,      // state machine inputs, timer ticks: one coil, no mode
};

// The windows that keep the parameters of an element; the editor maps each to its window.
enum class OwningWindow : std::uint8_t {
    None,
    DiscreteInputs,
    DiscreteOutputs,
    Auxiliaries,
    Timers,
    TimerTicks,
    Counters,
    CounterComparators,
    FastInputCounters,
    StateMachines,
    Keys,
    AnalogComparators,
    PasswordFlags,
    ConfigurationFlags,
    Modbus,
    SystemSettings,
    WeeklyAlarms,
    YearlyAlarms,
    RunTimeScreens,
};

// Which row of the owning window a double click on a cell makes current.
enum class WindowRow : std::uint8_t {
    Element,  // the element's own row (its number)
    MachineA, // the state machine window's page of machine A
    MachineB,
    None, // the window opens as it is
};

// The list of the simulation panel in which a contact or coil of the kind marks its element.
enum class UsedList : std::uint8_t {
    None,
    Inputs,
    Outputs,
    Auxiliaries,
    Timers,
    Counters,
    CounterComparators,
    Keys,
    AnalogComparators,
    PasswordFlags,
    NetworkInputs,
    WeeklyAlarms,
    YearlyAlarms,
    StateMachineA,
    StateMachineB,
};

// How element n's bit sits in a contact group of the device image.
enum class ImageBits : std::uint8_t {
    Standard,   // bit n-1 of the bytes from the base on
    LowNibble,  // bit n-1 of the base byte (up to 4 elements)
    HighNibble, // bit n+3 of the base byte, sharing the byte with a LowNibble kind
};

// A contact's operand code in the device image: one group per contact mode (normally open,
// normally closed, rising edge, falling edge), 0 where the kind has no such group.
struct ContactImage {
    std::array<std::uint8_t, 4> base{};
    ImageBits bits = ImageBits::Standard;
    // Elements the groups hold, when they hold more than a contact may name (0: contactMax).
    int groupSize = 0;
};

// A coil's operand code: for outputs the SET and RESET groups; for inputs one group per input;
// for single coils the group of element 1. State machines keep Rst, Jmp, Int and En as a nibble
// of a shared control byte (`controlBits`) and their inputs In1..In16 from `base[0]` on.
struct CoilImage {
    std::array<std::uint8_t, 3> base{};
    std::uint8_t controlByte = 0;
    ImageBits controlBits = ImageBits::Standard;
    // Output coils: where the kind's bits start in each of the six coil-mode bitmaps.
    std::uint8_t modeMapOffset = 0;
};

struct ElementKind {
    std::int32_t code = kind::Empty;
    // The kind's short name: the prefix of its contact texts ("Tmr12"), its name in simulation
    // scripts and in the reports that list kinds. System flags show their own names instead.
    std::string_view prefix{};
    bool namedNumbers = false; // contacts show the element's own name (system flags)

    // Highest element number in a contact cell / a coil cell; 0 where the kind cannot stand there.
    int contactMax = 0;
    int coilMax = 0;
    bool edges = false; // contacts may take the rising and falling edge modes

    CoilUse coil = CoilUse::None;
    std::string_view coilPrefix{};        // "DQ3", "SmA" + the input's name
    std::span<const Caption> coilModes{}; // the coil-type sub-menu, by CoilMode
    int inputUsedTwiceMessage = 0;        // CoilUse::Inputs: the message when two coils drive one input

    // Pop-up menus: position (1-based, 0: not offered), caption, rows per column of numbers.
    int contactMenuOrder = 0;
    int coilMenuOrder = 0;
    bool coilMenuSeparator = false; // a separator stands before it in the coil pop-up
    Caption menuName{};
    Caption coilMenuName{}; // where the coil pop-up names it otherwise
    int contactMenuRows = 16;
    int coilMenuRows = 16;

    ContactImage contactImage{};
    CoilImage coilImage{};

    OwningWindow window = OwningWindow::None;
    WindowRow windowRow = WindowRow::Element;
    UsedList contactUsed = UsedList::None;
    UsedList coilUsed = UsedList::None;

    // The first work-file version whose devices know the kind (0: every version).
    int sinceVersion = 0;

    constexpr bool isContact() const { return contactMax > 0; }
    constexpr bool isCoil() const { return coilMax > 0; }
};

namespace element_kinds_detail {
// Coil types of outputs and screens, by CoilMode 0..5.
inline constexpr std::array<Caption, 6> kOutputCoilModes = {{
    {"Coil Type", "Bobin, seviye"},
    {"Toggle, pulse", "Evirme, tetik"},
    {"SET, latch", "SET, seviye"},
    {"RESET, latch", "RESET, seviye"},
    {"SET, pulse", "SET, tetik"},
    {"RESET, pulse", "RESET, tetik"},
}};
inline constexpr std::array<Caption, 6> kScreenCoilModes = {{
    {"Coil Type", "Bobin, seviye"},
    {"Timed - with Ris.Edge", "Süre Ayarlı-Yük.Ken.ile"},
    {"SET, latch", "SET, seviye"},
    {"RESET, latch", "RESET, seviye"},
    {"SET, pulse", "SET, tetik"},
    {"RESET, pulse", "RESET, tetik"},
}};
// Inputs of timers and counters, by CoilMode 0..2.
inline constexpr std::array<Caption, 3> kTimerInputs = {{
    {"START", "Başlat - START"},
    {"RESET", "Sıfırla - RESET"},
    {"GATE", "Dondur - GATE"},
}};
inline constexpr std::array<Caption, 3> kCounterInputs = {{
    {"Count IN", "Sayma Girişi"},
    {"Reset IN", "RESET Girişi"},
    {"Direction IN", "Yön Girişi"},
}};

inline constexpr std::uint8_t kNoEdges = 0;

// Indexed by OperandKind code.
inline constexpr std::array<ElementKind, kind::Count> kElementKinds = {{
    {.code = kind::Empty},
    {.code = kind::Wire, .menuName = {"Link", "Bağlantı"}},
    {
        .code = kind::DIn,
        .prefix = "DIn",
        .contactMax = 28,
        .edges = true,
        .contactMenuOrder = 1,
        .menuName = {"DIn - Discrete Input", "DIn - Sayısal Giriş"},
        .contactMenuRows = 14,
        .contactImage = {{0x01, 0x05, 0x09, 0x0D}},
        .window = OwningWindow::DiscreteInputs,
        .contactUsed = UsedList::Inputs,
    },
    {
        .code = kind::DQ,
        .prefix = "DQ",
        .contactMax = 20,
        .coilMax = 20,
        .edges = true,
        .coil = CoilUse::Output,
        .coilPrefix = "DQ",
        .coilModes = kOutputCoilModes,
        .contactMenuOrder = 3,
        .coilMenuOrder = 1,
        .menuName = {"DQ  - Discrete Output", "DQ  - Sayısal Çıkış"},
        .contactMenuRows = 10,
        .coilMenuRows = 10,
        .contactImage = {{0x21, 0x24, 0x27, 0x2A}},
        .coilImage = {.base = {0x01, 0x04}, .modeMapOffset = 0},
        .window = OwningWindow::DiscreteOutputs,
        .contactUsed = UsedList::Outputs,
        .coilUsed = UsedList::Outputs,
    },
    {
        .code = kind::Aux,
        .prefix = "Aux",
        .contactMax = 48,
        .coilMax = 48,
        .edges = true,
        .coil = CoilUse::Output,
        .coilPrefix = "Aux",
        .coilModes = kOutputCoilModes,
        .contactMenuOrder = 4,
        .coilMenuOrder = 2,
        .menuName = {"Aux - Auxiliary Coil", "Aux - Yardımcı Röle"},
        .coilMenuName = {"Aux - Auxiliary Relay", "Aux - Yardımcı Röle"},
        .contactImage = {{0x2D, 0x33, 0x39, 0x3F}},
        .coilImage = {.base = {0x07, 0x0D}, .modeMapOffset = 3},
        .window = OwningWindow::Auxiliaries,
        .contactUsed = UsedList::Auxiliaries,
        .coilUsed = UsedList::Auxiliaries,
    },
    {
        .code = kind::Tmr,
        .prefix = "Tmr",
        .contactMax = 32,
        .coilMax = 32,
        .edges = true,
        .coil = CoilUse::Inputs,
        .coilPrefix = "Tmr",
        .coilModes = kTimerInputs,
        .inputUsedTwiceMessage = 56,
        .contactMenuOrder = 5,
        .coilMenuOrder = 3,
        .menuName = {"Tmr - Timer", "Tmr - Zaman Rölesi"},
        .contactImage = {{0x45, 0x49, 0x4D, 0x51}},
        .coilImage = {.base = {0x13, 0x17, 0x1B}},
        .window = OwningWindow::Timers,
        .contactUsed = UsedList::Timers,
        .coilUsed = UsedList::Timers,
    },
    {
        .code = kind::Cnt,
        .prefix = "Cnt",
        .contactMax = 32,
        .coilMax = 32,
        .edges = true,
        .coil = CoilUse::Inputs,
        .coilPrefix = "Cnt",
        .coilModes = kCounterInputs,
        .inputUsedTwiceMessage = 57,
        .contactMenuOrder = 6,
        .coilMenuOrder = 4,
        .menuName = {"Cnt - Counter", "Cnt - Sayıcı"},
        .contactImage = {{0x55, 0x59, 0x5D, 0x61}},
        .coilImage = {.base = {0x1F, 0x23, 0x27}},
        .window = OwningWindow::Counters,
        .contactUsed = UsedList::Counters,
        .coilUsed = UsedList::Counters,
    },
    {.code = kind::Inverter, .menuName = {"Inverter", "Değil - İnvertör"}},
    {
        .code = kind::DInFlt,
        .prefix = "DInFlt",
        .contactMax = 28,
        .edges = true,
        .contactMenuOrder = 2,
        .menuName = {"DInFlt - Filtered Discrete Input", "DInFlt - Filtreli Sayısal Giriş"},
        .contactMenuRows = 14,
        .contactImage = {{0x11, 0x15, 0x19, 0x1D}},
        .window = OwningWindow::DiscreteInputs,
        .contactUsed = UsedList::Inputs,
    },
    {
        .code = kind::Scr,
        .prefix = "Scr",
        .coilMax = 32,
        .coil = CoilUse::TimedOutput,
        .coilPrefix = "Scr",
        .coilModes = kScreenCoilModes,
        .coilMenuOrder = 7,
        .coilMenuSeparator = true,
        .coilMenuName = {"Scr - Run Time Screen", "Scr - Güncel Ekran"},
        .coilImage = {.base = {0x2B, 0x2F}, .modeMapOffset = 9},
        .window = OwningWindow::RunTimeScreens,
    },
    {
        .code = kind::SmA,
        .prefix = "SmAQ",
        .contactMax = 16,
        .coilMax = sm_coil::Last,
        .edges = true,
        .coil = CoilUse::Single,
        .coilPrefix = "SmA",
        .contactMenuOrder = 9,
        .coilMenuOrder = 5,
        .menuName = {"SmAQ - State Machine A", "SmAQ - Durum Makinesi A"},
        .coilMenuName = {"SmAIn - State Machine A", "SmAIn - Durum Makinesi A"},
        .coilMenuRows = 10,
        .contactImage = {{0x65, 0x67, 0x69, 0x6B}},
        .coilImage = {.base = {0x34}, .controlByte = 0x33, .controlBits = ImageBits::LowNibble},
        .window = OwningWindow::StateMachines,
        .windowRow = WindowRow::MachineA,
        .contactUsed = UsedList::StateMachineA,
        .coilUsed = UsedList::StateMachineA,
    },
    {
        .code = kind::SmB,
        .prefix = "SmBQ",
        .contactMax = 16,
        .coilMax = sm_coil::Last,
        .edges = true,
        .coil = CoilUse::Single,
        .coilPrefix = "SmB",
        .contactMenuOrder = 10,
        .coilMenuOrder = 6,
        .menuName = {"SmBQ - State Machine B", "SmBQ - Durum Makinesi B"},
        .coilMenuName = {"SmBIn - State Machine B", "SmBIn - Durum Makinesi B"},
        .coilMenuRows = 10,
        .contactImage = {{0x6D, 0x6F, 0x71, 0x73}},
        .coilImage = {.base = {0x36}, .controlByte = 0x33, .controlBits = ImageBits::HighNibble},
        .window = OwningWindow::StateMachines,
        .windowRow = WindowRow::MachineB,
        .contactUsed = UsedList::StateMachineB,
        .coilUsed = UsedList::StateMachineB,
    },
    {
        .code = kind::Key,
        .prefix = "Key",
        .contactMax = 3,
        .edges = true,
        .contactMenuOrder = 11,
        .menuName = {"Key - Front Panel F Key", "Key - Ön Panel F Tuşu"},
        .contactImage = {{0x75, 0x76, 0x77, 0x78}, ImageBits::LowNibble},
        .window = OwningWindow::Keys,
        .contactUsed = UsedList::Keys,
    },
    {
        .code = kind::KeyFlt,
        .prefix = "KeyFlt",
        .contactMax = 3,
        .edges = true,
        .contactMenuOrder = 12,
        .menuName = {"KeyFlt - Filtered Front Panel F Key", "KeyFlt - Filtreli Ön Panel F Tuşu"},
        .contactImage = {{0x75, 0x76, 0x77, 0x78}, ImageBits::HighNibble},
        .window = OwningWindow::Keys,
        .contactUsed = UsedList::Keys,
    },
    {
        .code = kind::CntCmp,
        .prefix = "CntCmp",
        .contactMax = 32,
        .edges = true,
        .contactMenuOrder = 7,
        .menuName = {"CntCmp - Counter Comparator", "CntCmp - Sayıcı Karşılaştırıcısı"},
        .contactImage = {{0x79, 0x7D, 0x81, 0x85}},
        .window = OwningWindow::CounterComparators,
        .contactUsed = UsedList::CounterComparators,
    },
    {
        // The fast counters count presses of inputs 1 and 2, which a contact marks as used.
        .code = kind::FstCnt,
        .prefix = "FstCnt",
        .contactMax = 2,
        .edges = true,
        .contactMenuOrder = 8,
        .menuName = {"FstCnt - Fast Counter", "FstCnt - Hızlı Sayıcı"},
        .contactImage = {{0x89, 0x8A, 0x8B, 0x8C}, ImageBits::LowNibble},
        .window = OwningWindow::FastInputCounters,
        .contactUsed = UsedList::Inputs,
    },
    {
        // The device's groups have room for 16 flags; the program has 8.
        .code = kind::Sys,
        .prefix = "Sys",
        .namedNumbers = true,
        .contactMax = 8,
        .edges = true,
        .contactMenuOrder = 19,
        .menuName = {"Sys - System Flags", "Sys - Sistem Kontakları"},
        .contactImage = {{0x95, 0x97, 0x99, 0x9B}, ImageBits::Standard, 16},
        .window = OwningWindow::SystemSettings,
    },
    {
        .code = kind::TmrTick,
        .prefix = "TmrTick",
        .coilMax = 2,
        .coil = CoilUse::Single,
        .coilPrefix = "TmrTick",
        .coilMenuOrder = 8,
        .coilMenuSeparator = true,
        .coilMenuName = {"TmrTick - Timer Tick", "TmrTick - Zaman Rölesi Tiki"},
        .coilImage = {.base = {0x38}},
        .window = OwningWindow::TimerTicks,
    },
    {
        .code = kind::AnCmp,
        .prefix = "AnCmp",
        .contactMax = 16,
        .edges = true,
        .contactMenuOrder = 13,
        .menuName = {"AnCmp - Analog Comparator", "AnCmp - Analog Karşılaştırıcı"},
        .contactImage = {{0x8D, 0x8F, 0x91, 0x93}},
        .window = OwningWindow::AnalogComparators,
        .contactUsed = UsedList::AnalogComparators,
    },
    {
        .code = kind::Pswd,
        .prefix = "Pswd",
        .contactMax = 4,
        .contactMenuOrder = 14,
        .menuName = {"Pswd - Special Password Flags", "Pswd - Özel Şifre Kontakları"},
        .contactImage = {{0x9D, 0x9E, kNoEdges, kNoEdges}, ImageBits::HighNibble},
        .window = OwningWindow::PasswordFlags,
        .windowRow = WindowRow::None,
        .contactUsed = UsedList::PasswordFlags,
        .sinceVersion = kFileVersionV23,
    },
    {
        .code = kind::CfgFlg,
        .prefix = "CfgFlg",
        .contactMax = 4,
        .contactMenuOrder = 15,
        .menuName = {"CfgFlg - Configuration Flags", "CfgFlg - Konfigürasyon Kontakları"},
        .contactImage = {{0x9D, 0x9E, kNoEdges, kNoEdges}, ImageBits::LowNibble},
        .window = OwningWindow::ConfigurationFlags,
        .sinceVersion = kFileVersionV23,
    },
    {
        .code = kind::RTCWA,
        .prefix = "RTCWA",
        .contactMax = 8,
        .contactMenuOrder = 16,
        .menuName = {"RTCWA - Weekly Alarms", "RTCWA - Haftalık Alarmlar"},
        .contactImage = {{0x9F, 0xA0, kNoEdges, kNoEdges}},
        .window = OwningWindow::WeeklyAlarms,
        .windowRow = WindowRow::None,
        .contactUsed = UsedList::WeeklyAlarms,
        .sinceVersion = kFileVersionV23,
    },
    {
        .code = kind::RTCYA,
        .prefix = "RTCYA",
        .contactMax = 8,
        .contactMenuOrder = 17,
        .menuName = {"RTCYA - Yearly Alarms", "RTCYA - Yıllık Alarmlar"},
        .contactImage = {{0xA1, 0xA2, kNoEdges, kNoEdges}},
        .window = OwningWindow::YearlyAlarms,
        .windowRow = WindowRow::None,
        .contactUsed = UsedList::YearlyAlarms,
        .sinceVersion = kFileVersionV23,
    },
    {
        .code = kind::NetIn,
        .prefix = "NetIn",
        .contactMax = 48,
        .edges = true,
        .contactMenuOrder = 18,
        .menuName = {"NetIn - MODBUS Network Input", "NetIn - MODBUS Ağ Kontağı"},
        .contactImage = {{0xA3, 0xA9, 0xAF, 0xB5}},
        .window = OwningWindow::Modbus,
        .windowRow = WindowRow::None,
        .contactUsed = UsedList::NetworkInputs,
        .sinceVersion = kFileVersionV24,
    },
}};

} // namespace element_kinds_detail

// The description of a kind; an unknown code (a stored value) gets the empty kind's.
constexpr const ElementKind& elementKind(std::int32_t code) {
    using element_kinds_detail::kElementKinds;
    return code >= 0 && code <= kind::Last ? kElementKinds[static_cast<std::size_t>(code)] : kElementKinds[0];
}
// Every kind, indexed by code.
constexpr std::span<const ElementKind> elementKinds() {
    return element_kinds_detail::kElementKinds;
}

// The kinds of the contact / coil pop-up menu, in menu order.
std::span<const std::int32_t> contactMenuKinds();
std::span<const std::int32_t> coilMenuKinds();

// --- State machines ---

// "Rst", "Jmp", "Int", "En", "In1".."In16" for coil numbers 1..20; empty outside.
std::string machineCoilName(std::int32_t number);

// --- What refers to elements besides the ladder ---

// The tables whose entries name an element by a stored kind code and number.
enum class Referrer : std::uint8_t {
    CounterComparatorParam, // CounterComparatorRecord::ParamAKind / ParamBKind with ParamANo / ParamBNo
    AnalogComparatorParam,  // AnalogComparatorRecord::ParamAKind / ParamBKind with ParamANo / ParamBNo
    MenuParam,              // MenuLine::ParamKind with ParamNo
    ScreenParam,            // SubScreen::ParamKind with ParamNo
    TimeUnit,               // TimerRecord::Unit and StateLine::Unit: a fast counter unit counts an input
    StateSource,            // StateLine::C1Source / C2Source: the machine's timer or one of its inputs
};

// What the stored number of a referring entry is.
enum class ReferenceNumber : std::uint8_t {
    Element,   // the element's number (ParamNo, ParamANo, ParamBNo)
    StateLine, // a state line of the machine (menu lines showing a line's t.Set)
    Selector,  // the selector itself names the element: number = selector - numberOffset
    None,      // the whole element (a state machine's timer)
};

// One way a table refers to an element: entries of `from` whose stored selector lies in
// `first`..`last` refer to an element of `kind`. State lines refer to their own machine: `kind`
// says SmA, and lines of machine B refer to SmB alike.
struct KindReference {
    Referrer from;
    std::int32_t first;
    std::int32_t last;
    std::int32_t kind;
    ReferenceNumber number;
    std::int32_t numberOffset; // ReferenceNumber::Selector only
    std::string_view what;     // what of the element is used
};

// Every reference from a table to an element of a ladder kind. Selectors not listed name no ladder
// element (PTC and analog input readings, the clock, nothing).
std::span<const KindReference> kindReferences();

} // namespace ladder
