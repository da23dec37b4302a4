/*
 * Builds the two download images of a project. PrepareDownload fills a zeroed program-image byte
 * buffer through a fixed series of packers (ladder, element settings, screens, menus, state
 * machines, limits, analog, flags and alarms, marker bytes, Modbus) and a parameter area through
 * buildParameterArea, then turns each into little-endian 16-bit words. Every packer writes fixed
 * byte offsets through Bytes, so the layout lives in those offsets alone. Ladder cells that cannot
 * be encoded are reported to the user, but encoding carries on, and the returned flag tells
 * whether any failed. Public helpers expose operand codes, device text, display format codes, the
 * summer-time byte and the image header with its checksum.
 */
#include "device/image.h"

#include "model/operands.h"

#include <algorithm>
#include <vector>

namespace ladder {
namespace {

// Byte sizes of the two word arrays, two bytes per word.
constexpr std::size_t kImageBytes = kImageWords * 2;
constexpr std::size_t kParameterBytes = kParameterWords * 2;

// Byte writer over an image; every field takes the low bits of a 64-bit value, so stored values of
// any size pack without overflow.
class Bytes {
  public:
    // The buffer starts at zero, so any byte no packer writes is 0 in the image.
    explicit Bytes(std::size_t size) : b_(size, 0) {}
    // at() throws std::out_of_range on an offset beyond the buffer instead of writing past it.
    void put8(std::size_t offset, std::int64_t v) { b_.at(offset) = static_cast<std::uint8_t>(v & 0xFF); }
    // Low byte first: put16(o, 0x1234) stores 0x34 at o and 0x12 at o + 1; negative values wrap,
    // so -1 stores FF FF.
    void put16(std::size_t offset, std::int64_t v) {
        put8(offset, v);
        put8(offset + 1, v >> 8);
    }
    // Element n (1-based) of a bit field starting at offset; n outside 1..maxN takes no part.
    void setBit(std::size_t offset, std::int64_t n, std::int64_t maxN) {
        if (n >= 1 && n <= maxN) {
            // Example: n 10 gives i 9, so bit 1 of the byte at offset + 1.
            const auto i = static_cast<std::size_t>(n - 1);
            b_.at(offset + i / 8) |= static_cast<std::uint8_t>(1U << (i % 8));
        }
    }
    // Always writes 16 bytes, since DeviceText pads shorter text with spaces and cuts longer text.
    void putText(std::size_t offset, const ShortString<16>& s) {
        const auto t = DeviceText(s.bytes());
        std::copy(t.begin(), t.end(), b_.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    // Word w is byte 2w as its low half and byte 2w + 1 as its high half, the inverse of put16.
    template <std::size_t N> void toWords(std::array<std::uint16_t, N>& words) const {
        for (std::size_t w = 0; w < N; ++w) {
            words[w] = static_cast<std::uint16_t>(b_[2 * w] | b_[2 * w + 1] << 8);
        }
    }

  private:
    std::vector<std::uint8_t> b_;
};

// --- Ladder encoding ---

constexpr std::uint16_t code(std::int64_t address, std::int64_t mask) {
    // Operand code with the bit mask in the high byte and the byte address in the low byte:
    // address 0x20, mask 0x04 gives 0x0420.
    return static_cast<std::uint16_t>((mask & 0xFF) << 8 | (address & 0xFF));
}

// Element n is bit (n - 1) % 8 of byte base + (n - 1) / 8: n 10 gives base + 1, mask 0x02.
constexpr std::uint16_t standardCode(std::uint8_t base, std::int32_t n) {
    return code(base + (n - 1) / 8, 1 << ((n - 1) % 8));
}

enum class CellFault { None, RisingEdge, FallingEdge, Number };

struct ContactResult {
    // 0x0100 is the code a cell gets when nothing more specific applies, e.g. a kind that is not a
    // contact.
    std::uint16_t code = 0x0100;
    CellFault fault = CellFault::None;
};

// Wires and inverters always code 0x0200. A number outside 1..limit fails with a Number fault, a
// mode outside 0..3 gives the plain default, and a mode whose base is 0 fails with an edge fault.
// Otherwise the bit layout of the kind chooses between standardCode and the two nibble forms.
ContactResult contactCode(std::int32_t kind, std::int32_t number, std::int32_t mode) {
    if (kind == kind::Wire || kind == kind::Inverter) {
        return {0x0200};
    }
    const ElementKind& k = elementKind(kind);
    if (!k.isContact()) {
        return {};
    }
    const ContactImage& g = k.contactImage;
    // A positive groupSize takes the place of contactMax as the upper limit.
    if (number < 1 || number > (g.groupSize > 0 ? g.groupSize : k.contactMax)) {
        return {0x0100, CellFault::Number};
    }
    if (mode < 0 || mode > 3) {
        return {};
    }
    const std::uint8_t base = g.base[static_cast<std::size_t>(mode)];
    if (base == 0) {
        // Mode 2 is reported as a rising edge; any other mode without a base as a falling edge.
        return {0x0100, mode == 2 ? CellFault::RisingEdge : CellFault::FallingEdge};
    }
    switch (g.bits) {
    case ImageBits::Standard:
        return {standardCode(base, number)};
    case ImageBits::LowNibble:
        // Number n is bit n - 1 of the low nibble, e.g. n 3 gives mask 0x04; the high-nibble form
        // below puts n 1 at bit 4, mask 0x10.
        return {code(base, 1 << (number - 1))};
    case ImageBits::HighNibble:
        return {code(base, 1 << (number + 3))};
    }
    return {};
}

struct CoilResult {
    std::uint16_t code = 0;
    CellFault fault = CellFault::None;
};

// Kinds that are not coils code 0; a number outside 1..coilMax fails with a Number fault. The coil
// use then picks the group base: output coils by SET or RESET mode, input coils by the mode as
// index, single coils by number.
CoilResult coilCode(std::int32_t kind, std::int32_t number, std::int32_t mode) {
    const ElementKind& k = elementKind(kind);
    if (!k.isCoil()) {
        return {};
    }
    if (number < 1 || number > k.coilMax) {
        return {0, CellFault::Number};
    }
    const CoilImage& g = k.coilImage;
    switch (k.coil) {
    case CoilUse::Output:
    case CoilUse::TimedOutput:
        // Level, toggle or timed, and both SET modes drive the SET group; both RESET modes the RESET group.
        switch (mode) {
        case 0:
        case 1:
        case 2:
        case 4:
            return {standardCode(g.base[0], number)};
        case 3:
        case 5:
            return {standardCode(g.base[1], number)};
        default:
            return {};
        }
    case CoilUse::Inputs:
        if (mode < 0 || mode > 2) {
            return {};
        }
        return {standardCode(g.base[static_cast<std::size_t>(mode)], number)};
    case CoilUse::Single:
        if (g.controlByte != 0) {
            // Numbers below sm_coil::FirstInput are bits of the control byte; from FirstInput on
            // they are renumbered from 1 in the base group, so FirstInput itself becomes element
            // 1.
            if (number < sm_coil::FirstInput) {
                const int shift = g.controlBits == ImageBits::HighNibble ? number + 3 : number - 1;
                return {code(g.controlByte, 1 << shift)};
            }
            return {standardCode(g.base[0], number - (sm_coil::FirstInput - 1))};
        }
        return {standardCode(g.base[0], number)};
    case CoilUse::None:
        break;
    }
    return {};
}

// Group of a coil mode in the mode bitmaps: level, toggle, SET latch, SET pulse, RESET latch, RESET pulse.
int modeGroup(std::int32_t mode) {
    switch (mode) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 3:
        return 4;
    case 5:
        return 5;
    default:
        return -1;
    }
}

BiText cellNumberError() {
    return {"Program Control Error: an element number in the ladder diagram is out of its range...",
            "Program Kontrol Hatası: ladder diyagramındaki bir eleman numarası tanımlı aralığın dışında..."};
}

// Shows the message for a cell fault and returns false; CellFault::None shows nothing and returns
// true.
bool report(UserDialogs& ui, CellFault fault) {
    switch (fault) {
    case CellFault::None:
        return true;
    case CellFault::RisingEdge:
        ShowMessageByIndex(ui, 226, MessageKind::Error);
        return false;
    case CellFault::FallingEdge:
        ShowMessageByIndex(ui, 227, MessageKind::Error);
        return false;
    case CellFault::Number:
        ShowMessageBox(ui, cellNumberError(), MessageKind::Error);
        return false;
    }
    return false;
}

bool encodeLadder(const Project& p, Bytes& img, UserDialogs& ui) {
    bool result = true;
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            const ContactCell& cell = contactCell(p, c, r);
            const ContactResult cr = contactCode(cell.Kind, cell.Number, cell.Mode);
            // Contact codes are laid out column by column: 512 bytes per column from 384, two
            // bytes per row, so column 2 row 3 is at 900.
            img.put16(384 + 512 * static_cast<std::size_t>(c - 1) + 2 * static_cast<std::size_t>(r - 1),
                      cr.code);
            // report is evaluated first, so every faulty cell shows its message even after an
            // earlier failure.
            result = report(ui, cr.fault) && result;
        }
    }
    for (int c = 1; c <= kContactColumns; ++c) {
        // Each column has 64 bytes of link maps: downward links as a bitmap at 64, upward ones at
        // 96.
        const std::size_t column = 64 * static_cast<std::size_t>(c - 1);
        for (int r = 1; r <= kLadderLines; ++r) {
            const std::int32_t link = linkCell(p, c, r);
            if (LinkConnectsDown(link)) {
                img.setBit(64 + column, r, kLadderLines);
            }
            if (LinkConnectsUp(link)) {
                img.setBit(96 + column, r, kLadderLines);
            }
        }
    }
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            if (contactCell(p, c, r).Kind == kind::Inverter) {
                // One inverter bitmap per column, 32 bytes apart from 2944.
                img.setBit(2944 + 32 * static_cast<std::size_t>(c - 1), r, kLadderLines);
            }
        }
    }
    for (int r = 1; r <= kLadderLines; ++r) {
        const CoilCell& cell = coilCell(p, r);
        const CoilResult cr = coilCode(cell.Kind, cell.Number, cell.CoilMode);
        // One coil code per row from 3104, written even when it is the default 0.
        img.put16(3104 + 2 * static_cast<std::size_t>(r - 1), cr.code);
        result = report(ui, cr.fault) && result;
    }
    for (int r = 1; r <= kLadderLines; ++r) {
        const CoilCell& cell = coilCell(p, r);
        const int group = modeGroup(cell.CoilMode);
        if (group < 0) {
            continue;
        }
        const ElementKind& k = elementKind(cell.Kind);
        if (k.coil == CoilUse::Output || k.coil == CoilUse::TimedOutput) {
            // Six mode bitmaps of 13 bytes each from 3616, in modeGroup order; modeMapOffset
            // places the coil kind inside the group, and only output coils get a bit.
            const std::size_t start = 3616 + 13 * static_cast<std::size_t>(group);
            img.setBit(start + k.coilImage.modeMapOffset, cell.Number, k.coilMax);
        }
    }
    return result;
}

// --- Parameters ---

std::int64_t bcd(std::int64_t v) {
    // Two decimal digits into one BCD byte: 45 becomes 0x45.
    return (v / 10) * 16 + v % 10;
}

// Only digits and upper-case A..F count; any other character, lower case included, gives 0.
std::uint8_t hexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return 0;
}

// The four password characters as the device takes them: the fourth first. The characters are
// read from the field as stored, whatever its length byte says.
void putPassword(Bytes& img, std::size_t offset, const ShortString<4>& password) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Password "12AB" is stored as 0x0B, 0x0A, 0x02, 0x01.
        img.put8(offset + i, hexDigit(password.chars[3 - i]));
    }
}

// Screen position with 16 columns a row, both counted from 1: row 2, column 5 gives 20.
std::int64_t position(std::int32_t row, std::int32_t col) {
    return (std::int64_t{row} - 1) * 16 + (std::int64_t{col} - 1);
}

// Filter on and off times of 28 discrete inputs in pairs from 3695, a 32-bit bitmap of counters
// with direction 1 at 3752, then timer unit and mode pairs from 3757.
void packElements(const Project& p, Bytes& img) {
    for (std::size_t n = 0; n < 28; ++n) {
        img.put8(3695 + 2 * n, p.DiscreteInputTable[n].FilterOn);
        img.put8(3696 + 2 * n, p.DiscreteInputTable[n].FilterOff);
    }
    for (std::size_t n = 0; n < 32; ++n) {
        if (p.CounterTable[n].Direction == 1) {
            img.setBit(3752, static_cast<std::int64_t>(n + 1), 32);
        }
        img.put8(3757 + 2 * n, p.TimerTable[n].Unit);
        img.put8(3758 + 2 * n, p.TimerTable[n].Mode);
    }
}

// Each state line takes 9 bytes, and the two machines are 432 bytes apart from 12562; a separate
// unit-format table at 13426 gives 48 bytes per machine.
void packStateMachines(const Project& p, Bytes& img) {
    for (std::size_t m = 0; m < 2; ++m) {
        for (std::size_t n = 0; n < kStateLines; ++n) {
            const StateLine& s = p.StateMachineTable.Lines[m][n];
            const std::size_t at = 12562 + 432 * m + 9 * n;
            img.put8(at, s.C1Source);
            img.put8(at + 1, s.C1Status);
            // Line numbers are stored counted from 0, so a stored next line of 1 becomes 0, and 0
            // wraps to 0xFF.
            img.put8(at + 2, std::int64_t{s.C1Next} - 1);
            img.put8(at + 3, s.C2Source);
            img.put8(at + 4, s.C2Status);
            img.put8(at + 5, std::int64_t{s.C2Next} - 1);
            std::int64_t outputs = 0;
            for (std::size_t q = 0; q < kStateMachineOutputs; ++q) {
                if (s.Outputs[q] != 0) {
                    // Output q sets bit q of a 16-bit mask, so outputs 0 and 3 give 0x0009.
                    outputs |= std::int64_t{1} << q;
                }
            }
            img.put16(at + 6, outputs);
            img.put8(at + 8, s.Unit);
            img.put8(13426 + 48 * m + n, UnitFormatCode(s.Unit));
        }
    }
}

void packLimits(const Project& p, Bytes& img) {
    for (std::size_t n = 0; n < 3; ++n) {
        img.put8(13522 + 2 * n, p.KeyTable[n].FilterOn);
        img.put8(13523 + 2 * n, p.KeyTable[n].FilterOff);
    }
    for (std::size_t n = 0; n < 32; ++n) {
        const CounterComparatorRecord& c = p.CounterComparatorTable[n];
        const std::size_t at = 13528 + 7 * n;
        img.put8(at, c.ParamAKind);
        img.put8(at + 1, std::int64_t{c.ParamANo} - 1);
        img.put8(at + 2, c.Operator);
        img.put8(at + 3, c.ParamBKind);
        img.put8(at + 4, std::int64_t{c.ParamBNo} - 1);
        // The offset is stored plus 10000: -250 becomes 9750.
        img.put16(at + 5, std::int64_t{c.Offset} + 10000);
    }
    img.put8(13752, p.FastCounterTable[0].Preset);
    img.put8(13753, p.FastCounterTable[1].Preset);
    for (std::size_t n = 0; n < 32; ++n) {
        const TimerRecord& t = p.TimerTable[n];
        // Timer A and B limits, counter and comparator limits each fill their own table of 32
        // min/max pairs, four bytes per entry.
        img.put16(13754 + 4 * n, t.TAMin);
        img.put16(13756 + 4 * n, t.TAMax);
        img.put16(13882 + 4 * n, t.TBMin);
        img.put16(13884 + 4 * n, t.TBMax);
        img.put16(14010 + 4 * n, p.CounterTable[n].MinSet);
        img.put16(14012 + 4 * n, p.CounterTable[n].MaxSet);
        img.put16(14138 + 4 * n, p.CounterComparatorTable[n].MinSet);
        img.put16(14140 + 4 * n, p.CounterComparatorTable[n].MaxSet);
    }
    for (std::size_t m = 0; m < 2; ++m) {
        for (std::size_t n = 0; n < kStateLines; ++n) {
            const StateLine& s = p.StateMachineTable.Lines[m][n];
            // State line time limits follow as min/max pairs, 192 bytes per machine from 14266.
            img.put16(14266 + 192 * m + 4 * n, s.TMin);
            img.put16(14268 + 192 * m + 4 * n, s.TMax);
        }
    }
}

void packAnalog(const Project& p, Bytes& img) {
    for (std::size_t n = 0; n < 16; ++n) {
        const AnalogComparatorRecord& a = p.AnalogComparatorTable[n];
        // Analog values are stored plus 2000: -500 becomes 1500.
        img.put16(14650 + 4 * n, std::int64_t{a.MinSet} + 2000);
        img.put16(14652 + 4 * n, std::int64_t{a.MaxSet} + 2000);
        img.put16(14714 + 4 * n, a.HysteresisMinSet);
        img.put16(14716 + 4 * n, a.HysteresisMaxSet);
    }
    for (std::size_t n = 0; n < 4; ++n) {
        const AnalogInputRecord& a = p.AnalogInputTable[n];
        img.put16(14778 + 6 * n, std::int64_t{a.ZeroVoltValue} + 2000);
        img.put16(14780 + 6 * n, std::int64_t{a.TenVoltValue} + 2000);
        // Analog inputs take 6 bytes each: two offset values, then samples and display format.
        img.put8(14782 + 6 * n, a.Samples);
        img.put8(14783 + 6 * n, a.LcdFormat);
    }
    for (std::size_t n = 0; n < 16; ++n) {
        const AnalogComparatorRecord& a = p.AnalogComparatorTable[n];
        const std::size_t at = 14802 + 6 * n;
        img.put8(at, a.ParamAKind);
        img.put8(at + 1, std::int64_t{a.ParamANo} - 1);
        img.put8(at + 2, a.Operator);
        img.put8(at + 3, a.ParamBKind);
        img.put8(at + 4, std::int64_t{a.ParamBNo} - 1);
        // Comparator numbers are stored counted from 0, like the other element references.
        img.put8(at + 5, std::int64_t{a.HysteresisNo} - 1);
        img.put8(14898 + 2 * n, a.FilterOn);
        img.put8(14899 + 2 * n, a.FilterOff);
    }
}

void packFlagsAndAlarms(const Project& p, Bytes& img) {
    for (std::size_t n = 0; n < 48; ++n) {
        if (p.AuxiliaryTable[n].Retentive != 0) {
            // Retentive flags become bitmaps: 48 auxiliary relays at 14930, 32 timers at 14936 and
            // 32 counters at 14940.
            img.setBit(14930, static_cast<std::int64_t>(n + 1), 48);
        }
    }
    for (std::size_t n = 0; n < 32; ++n) {
        if (p.TimerTable[n].Retentive != 0) {
            img.setBit(14936, static_cast<std::int64_t>(n + 1), 32);
        }
        if (p.CounterTable[n].Retentive != 0) {
            img.setBit(14940, static_cast<std::int64_t>(n + 1), 32);
        }
    }
    img.put8(14944, p.StateMachineTable.Retentive[0]);
    img.put8(14945, p.StateMachineTable.Retentive[1]);
    for (std::size_t n = 0; n < 4; ++n) {
        putPassword(img, 14946 + 4 * n, p.PasswordFlagTable[n].Password);
    }
    for (std::size_t k = 0; k < 8; ++k) {
        std::int64_t enable = 0, on = 0, off = 0;
        for (std::size_t ch = 0; ch < 4; ++ch) {
            const WeeklyAlarmChannel& w = p.WeeklyAlarmTable[k][ch];
            const std::int64_t bit = std::int64_t{1} << ch;
            // A channel is enabled only when it is LCD-programmable and has an on or off time;
            // channels 0 and 2 enabled give 0x05, then 0x85 once 0x80 is added.
            if (w.LcdProg != 0 && (w.OnEnabled != 0 || w.OffEnabled != 0)) {
                enable |= bit;
            }
            if (w.OnEnabled != 0) {
                on |= bit;
            }
            if (w.OffEnabled != 0) {
                off |= bit;
            }
        }
        if (enable != 0) {
            enable += 0x80;
        }
        img.put8(14962 + 3 * k, enable);
        img.put8(14963 + 3 * k, on);
        img.put8(14964 + 3 * k, off);
    }
    for (std::size_t k = 0; k < 8; ++k) {
        const YearlyAlarmChannel& y = p.YearlyAlarmTable[k][0];
        // Day, month and year of the on date weigh 4, 2 and 1, and of the off date 64, 32 and 16:
        // on day and month plus off day give 70, or 198 with LCD programming.
        std::int64_t flags = (y.OnDay != 0 ? 4 : 0) + (y.OnMonth != 0 ? 2 : 0) + (y.OnYear != 0 ? 1 : 0) +
                             (y.OffDay != 0 ? 64 : 0) + (y.OffMonth != 0 ? 32 : 0) +
                             (y.OffYear != 0 ? 16 : 0);
        if (flags != 0 && y.LcdProg != 0) {
            flags += 128;
        }
        img.put8(14986 + k, flags);
    }
    // The time-zone selection is stored counted from 1, with 0x80 added when daylight-saving
    // selection is 1.
    img.put8(14994, std::int64_t{p.TimeZoneSelection} + 1 + (p.DaylightSavingSelection == 1 ? 0x80 : 0));
}

void packModbus(const Project& p, Bytes& img) {
    const ModbusSettingsRecord& m = p.ModbusSettings;
    img.put8(14999, m.SlaveAddress);
    img.put8(15000, m.BaudRate);
    img.put8(15001, m.StopBitParity);
    // Master access rights: bit 0 for reading, bit 1 for writing.
    img.put8(15002, (m.MasterCanRead != 0 ? 1 : 0) + (m.MasterCanWrite != 0 ? 2 : 0));
    img.put8(15003, m.ResponseToMasterDelay);
    img.put8(15004, 0x41);
    img.put8(15005, 0xC3);
}

// --- LCD screens and menus ---

void packScreens(const Project& p, Bytes& img) {
    const auto& screens = p.RunTimeScreenTable;
    for (std::size_t k = 0; k < 4; ++k) {
        img.put8(3822 + k, screens[0][k].Active);
        img.put8(3827 + k, screens[0][k].Duration);
    }
    for (std::size_t s = 1; s <= 32; ++s) {
        for (std::size_t k = 0; k < 4; ++k) {
            img.put8(3832 + 4 * (s - 1) + k, screens[s][k].Active);
            img.put8(3961 + 4 * (s - 1) + k, screens[s][k].Duration);
        }
        img.put8(4089 + (s - 1), screens[s][0].Loops);
    }
    img.put8(4121, p.ScreenSettings.FlashOnTime);
    img.put8(4122, p.ScreenSettings.FlashOffTime);
    img.put8(4123, p.ScreenSettings.IOScreenBacklight);
    for (std::size_t k = 0; k < 4; ++k) {
        img.putText(4125 + 32 * k, screens[0][k].Line1);
        img.putText(4141 + 32 * k, screens[0][k].Line2);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t s = 1; s <= 32; ++s) {
            const std::size_t at = 4253 + 1024 * k + 32 * (s - 1);
            img.putText(at, screens[s][k].Line1);
            img.putText(at + 16, screens[s][k].Line2);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t s = 1; s <= 32; ++s) {
            const SubScreen& sub = screens[s][k];
            // Display settings take 5 bytes per screen, 160 per sub-screen from 8349.
            const std::size_t at = 8349 + 160 * k + 5 * (s - 1);
            img.put8(at, sub.Backlight);
            img.put8(at + 1, sub.ParamKind);
            img.put8(at + 2, std::int64_t{sub.ParamNo} - 1);
            img.put8(at + 3, position(sub.Row, sub.Col));
            img.put8(at + 4, ScreenFormatCode(p, sub.ParamKind, sub.ParamNo));
        }
    }
}

// Three menu levels, each with a password header, title text, 32 menu lines and their texts.
void packMenus(const Project& p, Bytes& img) {
    for (std::size_t l = 0; l < 3; ++l) {
        const MenuLevel& level = p.MenuLevelTable[l];
        img.put8(8989 + 6 * l, level.PasswordActive);
        img.put8(8990 + 6 * l, position(level.Row, level.Col));
        putPassword(img, 8991 + 6 * l, level.Password);
    }
    for (std::size_t l = 0; l < 3; ++l) {
        img.putText(9007 + 32 * l, p.MenuLevelTable[l].Line1);
        img.putText(9023 + 32 * l, p.MenuLevelTable[l].Line2);
    }
    for (std::size_t l = 0; l < 3; ++l) {
        for (std::size_t n = 0; n < 32; ++n) {
            const MenuLine& m = p.MenuDesignTable[l][n];
            const std::size_t at = 9103 + 128 * l + 4 * n;
            img.put8(at, m.ParamKind);
            img.put8(at + 1, std::int64_t{m.ParamNo} - 1);
            img.put8(at + 2, position(m.Row, m.Col));
            img.put8(at + 3, MenuFormatCode(p, m.ParamKind, m.ParamNo));
        }
    }
    for (std::size_t l = 0; l < 3; ++l) {
        // The length is the index of the first line with an end mark, or 32 without one: an end
        // mark on the fifth line gives 4.
        std::int64_t length = 32;
        for (std::size_t n = 0; n < 32; ++n) {
            if (p.MenuDesignTable[l][n].EndMark != 0) {
                length = static_cast<std::int64_t>(n);
                break;
            }
        }
        img.put8(9487 + l, length);
    }
    for (std::size_t l = 0; l < 3; ++l) {
        for (std::size_t n = 0; n < 32; ++n) {
            const std::size_t at = 9490 + 1024 * l + 32 * n;
            img.putText(at, p.MenuDesignTable[l][n].Line1);
            img.putText(at + 16, p.MenuDesignTable[l][n].Line2);
        }
    }
}

// Bytes 0..19 hold fixed words, today's summer-time flag and default offsets; compareDeviceImages
// starts at word 10, byte 20, so these never count as a difference.
void buildParameterArea(const Project& p, Bytes& area, CalendarDate today) {
    area.put16(0, 0x0D30);
    area.put16(2, 0x27F6);
    area.put16(4, 0x27F6);
    area.put16(6, 0x55F0);
    area.put8(8, SummerTimeByte(today));
    area.put8(10, 100);
    area.put8(11, 100);
    for (std::size_t n = 0; n < 4; ++n) {
        area.put16(12 + 2 * n, 2000);
    }
    for (std::size_t n = 0; n < 32; ++n) {
        // Timer presets take 4 bytes per timer from 20, counter presets 2 from 148, comparator
        // presets 2 from 212.
        area.put16(20 + 4 * n, p.TimerTable[n].TA);
        area.put16(22 + 4 * n, p.TimerTable[n].TB);
        area.put16(148 + 2 * n, p.CounterTable[n].Preset);
        area.put16(212 + 2 * n, p.CounterComparatorTable[n].Preset);
    }
    for (std::size_t m = 0; m < 2; ++m) {
        for (std::size_t n = 0; n < kStateLines; ++n) {
            area.put16(276 + 96 * m + 2 * n, p.StateMachineTable.Lines[m][n].TSet);
        }
    }
    for (std::size_t n = 0; n < 16; ++n) {
        // Analog presets are stored plus 2000, with one hysteresis byte each from 500.
        area.put16(468 + 2 * n, std::int64_t{p.AnalogComparatorTable[n].Preset} + 2000);
        area.put8(500 + n, p.AnalogComparatorTable[n].Hysteresis);
    }
    for (std::size_t n = 0; n < 4; ++n) {
        if (p.ConfigurationFlagTable[n].PowerOnValue == 1) {
            area.setBit(516, static_cast<std::int64_t>(n + 1), 4);
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t ch = 0; ch < 4; ++ch) {
            const WeeklyAlarmChannel& w = p.WeeklyAlarmTable[k][ch];
            const std::size_t at = 517 + 20 * k + 5 * ch;
            // Times are minutes of the day in BCD hours and minutes: 450 gives 0x07 and 0x30.
            area.put8(at, bcd(std::int64_t{w.OnTime} / 60));
            area.put8(at + 1, bcd(std::int64_t{w.OnTime} % 60));
            area.put8(at + 2, bcd(std::int64_t{w.OffTime} / 60));
            area.put8(at + 3, bcd(std::int64_t{w.OffTime} % 60));
            for (std::size_t d = 0; d < 7; ++d) {
                if (w.Days[d] != 0) {
                    // Day d sets bit d of the fifth byte of the channel, seven bits at most.
                    area.setBit(at + 4, static_cast<std::int64_t>(d + 1), 7);
                }
            }
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        const YearlyAlarmChannel& y = p.YearlyAlarmTable[k][0];
        const std::size_t at = 677 + 6 * k;
        area.put8(at, bcd(y.OnDay));
        area.put8(at + 1, bcd(y.OnMonth));
        // The year is stored plus 8 in BCD: 10 becomes 0x18.
        area.put8(at + 2, bcd(std::int64_t{y.OnYear} + 8));
        area.put8(at + 3, bcd(y.OffDay));
        area.put8(at + 4, bcd(y.OffMonth));
        area.put8(at + 5, bcd(std::int64_t{y.OffYear} + 8));
    }
}

} // namespace

// Public wrappers give only the code; faults are reported only by encodeLadder.
std::uint16_t ContactOperandCode(std::int32_t kind, std::int32_t number, std::int32_t mode) {
    return contactCode(kind, number, mode).code;
}

std::uint16_t CoilOperandCode(std::int32_t kind, std::int32_t number, std::int32_t coilMode) {
    return coilCode(kind, number, coilMode).code;
}

// Code-page bytes listed here have their own device codes; any other byte below 0x20 or from 0x80
// up becomes a space, and the rest pass through.
std::uint8_t DeviceCharacter(std::uint8_t c) {
    switch (c) {
    case 0xB0:
        return 0xDF;
    case 0xC7:
        return 0x04;
    case 0xD0:
        return 0x00;
    case 0xD6:
    case 0xF6:
        return 0xEF;
    case 0xDC:
    case 0xFC:
        return 0x07;
    case 0xDD:
        return 0x69;
    case 0xDE:
        return 0x02;
    case 0xE7:
        return 0x05;
    case 0xF0:
        return 0x01;
    case 0xFD:
        return 0x06;
    case 0xFE:
        return 0x03;
    default:
        return c < 0x20 || c >= 0x80 ? 0x20 : c;
    }
}

// Always 16 bytes: shorter text is padded with spaces and longer text cut after 16 bytes.
std::array<std::uint8_t, 16> DeviceText(std::string_view codePageBytes) {
    std::array<std::uint8_t, 16> t;
    t.fill(0x20);
    const std::size_t n = std::min<std::size_t>(codePageBytes.size(), t.size());
    for (std::size_t i = 0; i < n; ++i) {
        t[i] = DeviceCharacter(static_cast<std::uint8_t>(codePageBytes[i]));
    }
    return t;
}

std::uint8_t UnitFormatCode(std::int32_t unit) {
    // Units 0..4 give codes 1..5, units 5..8 share code 6, anything else gives 0.
    if (unit >= 0 && unit <= 4) {
        return static_cast<std::uint8_t>(unit + 1);
    }
    return unit >= 5 && unit <= 8 ? 6 : 0;
}

namespace {
std::uint8_t formatPlus(std::int32_t format, std::uint8_t base) {
    // Formats 0..2 add to the base: format 2 on base 9 gives 11; any other format gives 0.
    return format >= 0 && format <= 2 ? static_cast<std::uint8_t>(base + format) : 0;
}
} // namespace

// Display format code by screen parameter kind; a number with no record in its table gives 0, as
// do kinds not listed.
std::uint8_t ScreenFormatCode(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        const TimerRecord* t = recordAt(p.TimerTable, number);
        return t ? UnitFormatCode(t->Unit) : 0;
    }
    case 6:
    case 7:
    case 8:
    case 9:
        return 7;
    case 16:
        return 8;
    case 17: {
        const AnalogInputRecord* a = recordAt(p.AnalogInputTable, number);
        return a ? formatPlus(a->LcdFormat, 9) : 0;
    }
    case 18: {
        const AnalogComparatorRecord* a = recordAt(p.AnalogComparatorTable, number);
        return a ? formatPlus(a->PresetLcdFormat, 9) : 0;
    }
    case 19:
        return 12;
    case 20:
        return 13;
    default:
        return 0;
    }
}

// Menu kinds have their own numbering and bases, so the same record can get a different code than
// on a screen.
std::uint8_t MenuFormatCode(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case 0:
    case 1: {
        const TimerRecord* t = recordAt(p.TimerTable, number);
        return t ? UnitFormatCode(t->Unit) : 0;
    }
    case 2:
    case 3:
        return 7;
    case 6: {
        const AnalogComparatorRecord* a = recordAt(p.AnalogComparatorTable, number);
        return a ? formatPlus(a->PresetLcdFormat, 8) : 0;
    }
    case 7: {
        const AnalogComparatorRecord* a = recordAt(p.AnalogComparatorTable, number);
        return a ? formatPlus(a->HysteresisLcdFormat, 11) : 0;
    }
    case 8:
        return 14;
    case 9:
        return 8;
    case 10: {
        const AnalogInputRecord* a = recordAt(p.AnalogInputTable, number);
        return a ? formatPlus(a->LcdFormat, 8) : 0;
    }
    case 11:
        return 15;
    default:
        return 0;
    }
}

std::uint8_t SummerTimeByte(CalendarDate date) {
    const std::int64_t y = date.year;
    // Month and day as one number: 3 April becomes 403.
    const std::int64_t e = 100 * std::int64_t{date.month} + date.day;
    // trunc(1.25 y + 4) and trunc(1.25 y + 1), kept in integers
    const std::int64_t a = (5 * y + 16) / 4;
    const std::int64_t b = (5 * y + 4) / 4;
    const auto mod7 = [](std::int64_t v) { return ((v % 7) + 7) % 7; };
    // The window opens at 331 minus mod7(a) and closes before 1031 minus mod7(b): mod7(a) of 4
    // opens it on 327, mod7(b) of 1 closes it before 1030.
    return e >= 331 - mod7(a) && e < 1031 - mod7(b) ? 1 : 0;
}

void buildImageHeader(std::span<std::uint16_t, kImageWords> image, std::int32_t lastWord) {
    // The last word is held between 31 and kLastImageWord: 100 gives a count of 69, and any value
    // below 31 a count of 0.
    const std::size_t last = static_cast<std::size_t>(std::clamp<std::int32_t>(lastWord, 31, kLastImageWord));
    std::uint32_t sum = 0;
    for (std::size_t w = kHeaderWords; w <= last; ++w) {
        // The sum over the words after the header wraps modulo 2^32 and is stored as low and high
        // halves in words 6 and 7.
        sum += image[w];
    }
    // All header words are cleared first, so any not set below stay 0.
    std::fill_n(image.begin(), kHeaderWords, std::uint16_t{0});
    const auto count = static_cast<std::uint16_t>(last - 31);
    image[0] = count;
    image[1] = 0xAAAA;
    image[2] = 0x5555;
    image[3] = 0x3377;
    image[4] = 0xCCEE;
    image[5] = count;
    image[6] = static_cast<std::uint16_t>(sum & 0xFFFF);
    image[7] = static_cast<std::uint16_t>(sum >> 16);
    image[31] = 0x8888;
}

bool PrepareDownload(const Project& p, DeviceImages& images, UserDialogs& ui, CalendarDate today) {
    // Read-back buffers start as erased memory until a device read fills them.
    images.ImageReadBack.fill(0xFFFF);
    images.ParameterReadBack.fill(0xFFFF);
    Bytes img(kImageBytes);
    // Only the ladder result is returned; the packers still run, so both images are complete even
    // when a cell failed.
    const bool result = encodeLadder(p, img, ui);
    packElements(p, img);
    packScreens(p, img);
    packMenus(p, img);
    packStateMachines(p, img);
    packLimits(p, img);
    packAnalog(p, img);
    packFlagsAndAlarms(p, img);
    // Fixed marker bytes between the alarm settings and the Modbus block at 14999.
    img.put8(14995, 0x55);
    img.put8(14996, 0xAA);
    img.put8(14997, 0x88);
    img.put8(14998, 0xE2);
    packModbus(p, img);
    // No header is built here; the header words stay as the packers left them.
    img.toWords(images.ProgramImage);

    Bytes area(kParameterBytes);
    buildParameterArea(p, area, today);
    area.toWords(images.ParameterArea);
    return result;
}

} // namespace ladder
