/*
 * Rebuilds a project from a device's program image and parameter area, and checks a stored image's
 * header. A Decoder wraps both word images in little-endian byte views and starts from a new
 * project. Its run() decodes the ladder, then the tables, screens, menus, state machines, limits,
 * analog settings, flags, alarms, MODBUS settings and parameter area, in that order. It then
 * derives the comparator LCD formats and re-encodes the project with PrepareDownload to compare
 * the result byte by byte. A value that fails a check is reported as bilingual text, with its
 * place put into words only then, and its field keeps the new project's value.
 */
#include "device/image_decoder.h"

#include "model/new_project.h"
#include "model/operands.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace ladder {
namespace {

// 15040 bytes; the end of the last region in kImageRegions.
constexpr std::size_t kImageBytes = kImageWords * 2;
// 1024 bytes; crossCheck compares the parameter area up to here.
constexpr std::size_t kParameterBytes = kParameterWords * 2;
// The first parameter word a download always writes: words 5..9 hold the device's own analog
// offsets, words 0..4 are never sent.
constexpr std::size_t kFirstProjectParameterWord = 10;

std::string num(std::int64_t v) {
    return std::to_string(v);
}

// Little-endian bytes of a word image, read by byte offset.
class ByteView {
  public:
    // Keeps a view, not a copy, so the words must outlive it. Every offset read must lie below
    // twice the word count, because span indexing does not check bounds.
    explicit ByteView(std::span<const std::uint16_t> words) : words_(words) {}
    // Even offsets give a word's low byte and odd ones its high byte: for word 0x1234 at index 0,
    // u8(0) is 0x34 and u8(1) is 0x12.
    std::uint8_t u8(std::size_t offset) const {
        const std::uint16_t w = words_[offset / 2];
        return static_cast<std::uint8_t>(offset % 2 == 0 ? w & 0xFF : w >> 8);
    }
    // Low byte first. An odd offset spans two words: u16(1) is the high byte of word 0, with the
    // low byte of word 1 above it.
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(u8(offset) | u8(offset + 1) << 8);
    }
    // Bit n0 of a bitmap that starts at offset, counted from bit 0 of each byte: n0 = 9 reads bit
    // 1 of byte offset + 1.
    bool bit(std::size_t offset, std::size_t n0) const {
        return ((unsigned{u8(offset + n0 / 8)} >> (n0 % 8)) & 1U) != 0;
    }

  private:
    std::span<const std::uint16_t> words_;
};

// A place in the project ("Tmr3 Unit", "line 12, contact 3") in both languages. A decode passes
// thousands of places and reports few: a place is put into words only when a problem is reported
// there, from the texts (literals) and numbers it keeps.
class Where {
  public:
    using Words = BiText (*)(const Where&);
    // A place already in words.
    Where(BiText text) : text_(std::move(text)) {}
    Where(std::string en, std::string tr) : text_{std::move(en), std::move(tr)} {}
    // Deferred form: make later turns the kept texts a, b and numbers m, n into words. a and b are
    // views, so they must name text that lives as long as the Where, as the string literals passed
    // here do.
    Where(Words make, std::string_view a, std::string_view b, std::int64_t m, std::int64_t n)
        : a_(a), b_(b), m_(m), n_(n), words_(make) {}

    // Uses the deferred maker when one was given, else the ready text.
    BiText words() const { return words_ ? words_(*this) : text_; }

    // Public so that the captureless makers, which get only the Where, can read them.
    std::string_view a_, b_;
    std::int64_t m_ = 0, n_ = 0;

  private:
    Words words_ = nullptr;
    BiText text_;
};

// The same text serves both languages and the number shows 1-based: named("DIn", 0, "FilterOn")
// reads "DIn1 FilterOn".
Where named(std::string_view prefix, std::size_t n0, std::string_view field) {
    return {
        [](const Where& w) { return BiText::same(std::string(w.a_) + num(w.m_) + " " + std::string(w.b_)); },
        prefix, field, static_cast<std::int64_t>(n0) + 1, 0};
}

class Decoder {
  public:
    // p_ starts as a new project, so every field the decode skips or rejects keeps that project's
    // default. Both views refer to the caller's spans.
    Decoder(std::span<const std::uint16_t, kImageWords> image,
            std::span<const std::uint16_t, kParameterWords> params)
        : img_(image), par_(params), p_(makeNewProject()) {}

    ImageDecoding run();

  private:
    // Each problem reads as place, colon, description, in both languages; problems_ keeps them in
    // the order they are found.
    void problem(const Where& where, const BiText& what) {
        problems_.push_back(where.words() + BiText::same(": ") + what);
    }
    // Stores v into field when it lies in lo..hi; otherwise reports it and leaves the field.
    bool take(std::int32_t& field, std::int64_t v, std::int64_t lo, std::int64_t hi, const Where& where) {
        // v is 64-bit so that biased values (a stored word minus 2000 or 10000) can go negative
        // before the range check, which then rejects them instead of wrapping.
        if (v < lo || v > hi) {
            problem(where, {"the device holds " + num(v) + ", outside " + num(lo) + ".." + num(hi),
                            "cihazda " + num(v) + " var, " + num(lo) + ".." + num(hi) + " aralığı dışında"});
            return false;
        }
        field = static_cast<std::int32_t>(v);
        return true;
    }
    // Reads 16 LCD codes from the given byte offset and stores their code-page text. Only one
    // problem is reported per text, however many codes had no letter.
    template <std::size_t N> void text(ShortString<N>& field, std::size_t offset, const Where& where) {
        std::array<std::uint8_t, 16> lcd{};
        for (std::size_t i = 0; i < 16; ++i) {
            lcd[i] = img_.u8(offset + i);
        }
        // codePageText only ever sets bad, so it must start false here.
        bool bad = false;
        field.assignBytes(codePageText(lcd, bad));
        if (bad) {
            problem(where, {"characters the LCD has no letter for are shown as blanks",
                            "LCD'de karşılığı olmayan karakterler boşluk olarak alındı"});
        }
    }
    // Two BCD digits: 0x59 gives 59, while 0x5A or 0xA0 is reported and yields nothing.
    std::optional<std::int64_t> bcd(std::uint8_t b, const Where& where) {
        if ((b >> 4) > 9 || (b & 0x0F) > 9) {
            problem(where, {"the device holds 0x" + hex(b) + ", not a two-digit number",
                            "cihazda 0x" + hex(b) + " var, iki basamaklı bir sayı değil"});
            return std::nullopt;
        }
        return (b >> 4) * 10 + (b & 0x0F);
    }
    // Gives two hex digits of the low byte only, so a 16-bit code is printed as hex(code >> 8) +
    // hex(code & 0xFF).
    static std::string hex(unsigned v) {
        static constexpr char digits[] = "0123456789ABCDEF";
        return {digits[(v >> 4) & 15], digits[v & 15]};
    }
    // Each of the four bytes holds one digit 0..15, and the first byte is the last character:
    // bytes 1, 2, 3, 0x0A give "A321". At the first bad digit the problem is reported and the
    // field is left as it was.
    void password(ShortString<4>& field, std::size_t offset, const Where& where) {
        std::string chars(4, '0');
        for (std::size_t i = 0; i < 4; ++i) {
            const std::uint8_t d = img_.u8(offset + i);
            if (d > 15) {
                problem(where, {"a password digit of " + num(d) + " is not a hexadecimal digit",
                                "şifre basamağı " + num(d) + " onaltılık bir basamak değil"});
                return;
            }
            chars[3 - i] = "0123456789ABCDEF"[d];
        }
        field.assignBytes(chars);
    }
    // The high nibble is the line (0 or 1) and the low nibble the column (0..15), both stored
    // 0-based: 0x1A gives row 2, column 11. A bad line leaves row and column unchanged.
    void position(std::int32_t& row, std::int32_t& col, std::uint8_t b, const Where& where) {
        if ((b >> 4) > 1) {
            problem(where, {"LCD position 0x" + hex(b) + " is not on the display's two lines",
                            "LCD konumu 0x" + hex(b) + " ekranın iki satırında değil"});
            return;
        }
        row = (b >> 4) + 1;
        col = (b & 0x0F) + 1;
    }

    void ladder();
    void contacts();
    void links();
    void coils();
    void elements();
    void screens();
    void menus();
    void stateMachines();
    void limits();
    void analog();
    void flagsAndAlarms();
    void modbus();
    void parameterArea();
    void analogFormats();
    void crossCheck();

    // img_ reads the program image; par_ reads the parameter area, in parameterArea and
    // crossCheck.
    ByteView img_;
    ByteView par_;
    // Moved out by run(), so a Decoder serves one run.
    std::unique_ptr<Project> p_;
    std::vector<BiText> problems_;
};

// --- Ladder ---

Where cellWhere(int line, std::string_view en, std::string_view tr, int column = 0) {
    return {[](const Where& w) {
                const std::string col = w.n_ > 0 ? " " + num(w.n_) : "";
                return BiText{"line " + num(w.m_) + ", " + std::string(w.a_) + col,
                              "satır " + num(w.m_) + ", " + std::string(w.b_) + col};
            },
            en, tr, line, column};
}

struct CoilMeaning {
    std::int32_t kind = 0, number = 0, mode = 0;
    bool setReset = false; // DQ, Aux, Scr: mode from the mode bitmaps; mode 0 here means SET side
};

// Every operand code a contact can have, and what it names.
const std::map<std::uint16_t, ContactCell>& contactCodes() {
    // Built once, on the first call, by encoding every kind from DIn to Last with every number and
    // modes 0..3. Codes 0x0100 and 0x0200 are left out because contacts() reads them as an empty
    // cell and a wire, not as an element.
    static const std::map<std::uint16_t, ContactCell> codes = [] {
        std::map<std::uint16_t, ContactCell> m;
        for (std::int32_t k = kind::DIn; k <= kind::Last; ++k) {
            for (std::int32_t n = 1; n <= contactNumberMax(k); ++n) {
                for (std::int32_t mode = 0; mode <= 3; ++mode) {
                    const std::uint16_t c = ContactOperandCode(k, n, mode);
                    if (c != 0x0100 && c != 0x0200) {
                        // emplace keeps the first meaning met, so when two combinations encode
                        // alike the lowest kind, number and mode win.
                        m.emplace(c, ContactCell{k, n, mode});
                    }
                }
            }
        }
        return m;
    }();
    return codes;
}

const std::map<std::uint16_t, CoilMeaning>& coilCodes() {
    // Same scheme for coils, from DQ on; code 0 means no coil on the line.
    static const std::map<std::uint16_t, CoilMeaning> codes = [] {
        std::map<std::uint16_t, CoilMeaning> m;
        for (std::int32_t k = kind::DQ; k <= kind::Last; ++k) {
            const ElementKind& described = elementKind(k);
            const int max = described.coilMax;
            // Output and TimedOutput kinds have a set and a reset side. Their modes 0..3 collapse
            // to 0 (set) or 3 (reset), and coils() recovers the exact mode from the mode bitmaps.
            const bool setReset = described.coil == CoilUse::Output || described.coil == CoilUse::TimedOutput;
            for (std::int32_t n = 1; n <= max; ++n) {
                for (std::int32_t mode = 0; mode <= (setReset ? 3 : 2); ++mode) {
                    const std::uint16_t c = CoilOperandCode(k, n, mode);
                    if (c != 0) {
                        m.emplace(c, CoilMeaning{k, n, setReset ? (mode == 3 ? 3 : 0) : mode, setReset});
                    }
                }
            }
        }
        return m;
    }();
    return codes;
}

std::size_t contactOffset(int c, int r) {
    return 384 + 512 * static_cast<std::size_t>(c - 1) + 2 * static_cast<std::size_t>(r - 1);
}

void Decoder::contacts() {
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            const std::uint16_t code = img_.u16(contactOffset(c, r));
            // Inverter bitmaps take 32 bytes per column from byte 2944, with bit r - 1 for line r.
            const bool inverter =
                img_.bit(2944 + 32 * static_cast<std::size_t>(c - 1), static_cast<std::size_t>(r - 1));
            ContactCell& cell = contactCell(*p_, c, r);
            // A wire is the only cell an inverter may sit on.
            if (code == 0x0200) {
                cell = {inverter ? kind::Inverter : kind::Wire, 0, 0};
                continue;
            }
            // Checked before the empty test, so a stray inverter bit on an empty cell is reported
            // too.
            if (inverter) {
                problem(cellWhere(r, "contact", "kontak", c), {"marked as an inverter but it is not a wire",
                                                               "evirici olarak işaretli ama tel değil"});
            }
            // Empty cell: it keeps the new project's default.
            if (code == 0x0100) {
                continue;
            }
            const auto& codes = contactCodes();
            const auto it = codes.find(code);
            // An unknown code is reported and the cell keeps its default.
            if (it == codes.end()) {
                problem(
                    cellWhere(r, "contact", "kontak", c),
                    {"operand code 0x" + hex(code >> 8) + hex(code & 0xFF) + " names no element",
                     "0x" + hex(code >> 8) + hex(code & 0xFF) + " operand kodu hiçbir elemanı göstermiyor"});
                continue;
            }
            cell = it->second;
        }
    }
}

// Left and right arms are not stored: a syntax-checked ladder has a left arm exactly where a
// contact stands in the link's column, and a right arm exactly where the next column (or the
// coil) holds something. Up and down arms come from the bitmaps.
void Decoder::links() {
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            const auto row0 = static_cast<std::size_t>(r - 1);
            const std::size_t column = 64 * static_cast<std::size_t>(c - 1);
            // The down and up bitmaps take 32 bytes each, paired in 64-byte blocks per column from
            // byte 64, with bit r - 1 for line r.
            const bool down = img_.bit(64 + column, row0);
            const bool up = img_.bit(96 + column, row0);
            // Left arm: this column's contact cell is not empty.
            const bool left = img_.u16(contactOffset(c, r)) != 0x0100;
            // Right arm: the next column's contact is not empty, or, in the last column, the line
            // has a coil.
            const bool right = c < kContactColumns ? img_.u16(contactOffset(c + 1, r)) != 0x0100
                                                   : img_.u16(3104 + 2 * row0) != 0;
            std::optional<std::int32_t> code;
            // Takes the first of the link codes 0..11 whose four arms all match; a cell with left
            // and down arms only gets whichever code connects exactly those two.
            for (std::int32_t k = 0; k <= 11; ++k) {
                if (LinkConnectsLeft(k) == left && LinkConnectsRight(k) == right && LinkConnectsUp(k) == up &&
                    LinkConnectsDown(k) == down) {
                    code = k;
                    break;
                }
            }
            // No matching shape: the problem is reported and the link cell keeps its default.
            if (!code) {
                problem(cellWhere(r, "link", "bağlantı", c),
                        {"no link shape joins these neighbours",
                         "bu komşuları birleştiren bir bağlantı şekli yok"});
                continue;
            }
            linkCell(*p_, c, r) = *code;
        }
    }
}

// Coil mode bitmap groups in image order and the mode each stands for.
constexpr std::array<std::int32_t, 6> kModeOfGroup = {0, 1, 2, 4, 3, 5};

// Coil codes take one word per line from byte 3104. Kinds without set and reset sides map straight
// to a cell; the others need exactly one mode bit. The mode bitmaps come in six groups 13 bytes
// apart from byte 3616, each with one bit per element number at the kind's own modeMapOffset, and
// group g stands for mode kModeOfGroup[g].
void Decoder::coils() {
    for (int r = 1; r <= kLadderLines; ++r) {
        const std::uint16_t code = img_.u16(3104 + 2 * static_cast<std::size_t>(r - 1));
        if (code == 0) {
            continue;
        }
        const auto& codes = coilCodes();
        const auto it = codes.find(code);
        if (it == codes.end()) {
            problem(cellWhere(r, "coil", "bobin"),
                    {"operand code 0x" + hex(code >> 8) + hex(code & 0xFF) + " names no coil",
                     "0x" + hex(code >> 8) + hex(code & 0xFF) + " operand kodu hiçbir bobini göstermiyor"});
            continue;
        }
        const CoilMeaning m = it->second;
        CoilCell& cell = coilCell(*p_, r);
        if (!m.setReset) {
            cell = {m.kind, m.number, m.mode};
            continue;
        }
        const std::size_t part = elementKind(m.kind).coilImage.modeMapOffset;
        std::vector<std::int32_t> modes;
        for (std::size_t g = 0; g < 6; ++g) {
            // Modes 3 and 5 belong to the reset side and the others to the set side; only groups
            // on the code's own side are consulted.
            const bool resetSide = kModeOfGroup[g] == 3 || kModeOfGroup[g] == 5;
            if (resetSide == (m.mode == 3) &&
                img_.bit(3616 + 13 * g + part, static_cast<std::size_t>(m.number - 1))) {
                modes.push_back(kModeOfGroup[g]);
            }
        }
        // A set-side code with only group 3's bit set gives mode 4. No bit, or two bits, on its
        // side is reported and leaves the coil at its default.
        if (modes.size() != 1) {
            problem(cellWhere(r, "coil", "bobin"),
                    {CoilOperandText(m.kind, m.number) + ": the coil type cannot be told from the mode bits",
                     CoilOperandText(m.kind, m.number) + ": bobin tipi mod bitlerinden anlaşılamıyor"});
            continue;
        }
        cell = {m.kind, m.number, modes.front()};
    }
}

void Decoder::ladder() {
    contacts();
    links();
    coils();
}

// --- Parameter tables ---

void Decoder::elements() {
    // 28 discrete inputs with two filter bytes each from byte 3695. Values pass through an int32
    // because take stores an int32 while the fields are bytes; they are narrowed only after the
    // range check.
    for (std::size_t n = 0; n < 28; ++n) {
        DiscreteInputRecord& d = p_->DiscreteInputTable[n];
        std::int32_t on = 0, off = 0;
        if (take(on, img_.u8(3695 + 2 * n), 0, 250, named("DIn", n, "FilterOn"))) {
            d.FilterOn = static_cast<std::uint8_t>(on);
        }
        if (take(off, img_.u8(3696 + 2 * n), 0, 250, named("DIn", n, "FilterOff"))) {
            d.FilterOff = static_cast<std::uint8_t>(off);
        }
    }
    for (std::size_t n = 0; n < 32; ++n) {
        // Counter directions are one bit each from byte 3752; timer Unit and Mode bytes alternate
        // from byte 3757.
        p_->CounterTable[n].Direction = img_.bit(3752, n) ? 1 : 0;
        take(p_->TimerTable[n].Unit, img_.u8(3757 + 2 * n), 0, 8, named("Tmr", n, "Unit"));
        take(p_->TimerTable[n].Mode, img_.u8(3758 + 2 * n), 0, 11, named("Tmr", n, "Mode"));
    }
}

Where screenWhere(std::size_t s, std::size_t k, std::string_view field) {
    // Screen 0 is the welcome screen, and sub screens show 1-based. The field name serves both
    // languages, so b_ stays empty.
    return {[](const Where& w) -> BiText {
                const std::string tail = ", " + std::string(w.a_);
                const std::string sub = num(w.n_);
                if (w.m_ == 0) {
                    return {"welcome screen, sub screen " + sub + tail,
                            "karşılama ekranı, alt ekran " + sub + tail};
                }
                return {"screen " + num(w.m_) + ", sub screen " + sub + tail,
                        "ekran " + num(w.m_) + ", alt ekran " + sub + tail};
            },
            field,
            {},
            static_cast<std::int64_t>(s),
            static_cast<std::int64_t>(k) + 1};
}

void Decoder::screens() {
    auto& screens = p_->RunTimeScreenTable;
    for (std::size_t k = 0; k < 4; ++k) {
        // The welcome screen has only Active and Duration for its four sub screens. Screens 1..32
        // also have Loops, stored once per screen on sub screen 0.
        take(screens[0][k].Active, img_.u8(3822 + k), 0, 1, screenWhere(0, k, "Active"));
        take(screens[0][k].Duration, img_.u8(3827 + k), 1, 240, screenWhere(0, k, "Duration"));
    }
    for (std::size_t s = 1; s <= 32; ++s) {
        for (std::size_t k = 0; k < 4; ++k) {
            take(screens[s][k].Active, img_.u8(3832 + 4 * (s - 1) + k), 0, 1, screenWhere(s, k, "Active"));
            take(screens[s][k].Duration, img_.u8(3961 + 4 * (s - 1) + k), 1, 240,
                 screenWhere(s, k, "Duration"));
        }
        take(screens[s][0].Loops, img_.u8(4089 + (s - 1)), 1, 250, screenWhere(s, 0, "Loops"));
    }
    const BiText settings = BiText::same("ScreenSettings");
    take(p_->ScreenSettings.FlashOnTime, img_.u8(4121), 2, 20, settings + BiText::same(" FlashOnTime"));
    take(p_->ScreenSettings.FlashOffTime, img_.u8(4122), 2, 20, settings + BiText::same(" FlashOffTime"));
    take(p_->ScreenSettings.IOScreenBacklight, img_.u8(4123), 0, 2,
         settings + BiText::same(" IOScreenBacklight"));
    for (std::size_t k = 0; k < 4; ++k) {
        text(screens[0][k].Line1, 4125 + 32 * k, screenWhere(0, k, "line 1"));
        text(screens[0][k].Line2, 4141 + 32 * k, screenWhere(0, k, "line 2"));
    }
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t s = 1; s <= 32; ++s) {
            // Screens 1..32 follow from byte 4253, grouped by sub screen, with sub screen k of
            // every screen in one 1024-byte block: screen 3, sub screen 2 (k = 1) is at 4253 +
            // 1024 + 64 = 5341.
            const std::size_t at = 4253 + 1024 * k + 32 * (s - 1);
            text(screens[s][k].Line1, at, screenWhere(s, k, "line 1"));
            text(screens[s][k].Line2, at + 16, screenWhere(s, k, "line 2"));
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t s = 1; s <= 32; ++s) {
            SubScreen& sub = screens[s][k];
            // Five-byte parameter records from byte 8349, again grouped by sub screen: backlight,
            // kind, number - 1, position, and a format code that analogFormats reads.
            const std::size_t at = 8349 + 160 * k + 5 * (s - 1);
            take(sub.Backlight, img_.u8(at), 0, 3, screenWhere(s, k, "Backlight"));
            take(sub.ParamKind, img_.u8(at + 1), 0, 20, screenWhere(s, k, "ParamKind"));
            // Stored 0-based and taken without a range check.
            sub.ParamNo = img_.u8(at + 2) + 1;
            position(sub.Row, sub.Col, img_.u8(at + 3), screenWhere(s, k, "position"));
        }
    }
}

// A menu level's field ("menu level 2, position"), or with line n0 + 1 of its list ("menu level 2,
// line 5, text 1").
Where menuWhere(std::size_t l, std::string_view en, std::string_view tr, std::optional<std::size_t> n0 = {}) {
    return {[](const Where& w) {
                const std::string level = num(w.m_);
                const std::string line = w.n_ > 0 ? ", line " + num(w.n_) : "";
                const std::string lineTr = w.n_ > 0 ? ", satır " + num(w.n_) : "";
                return BiText{"menu level " + level + line + ", " + std::string(w.a_),
                              "menü seviyesi " + level + lineTr + ", " + std::string(w.b_)};
            },
            en, tr, static_cast<std::int64_t>(l) + 1, n0 ? static_cast<std::int64_t>(*n0) + 1 : 0};
}

void Decoder::menus() {
    // Three menu levels, each with a six-byte header from byte 8989 (PasswordActive, position,
    // four password digits) and two 16-byte title lines from byte 9007.
    for (std::size_t l = 0; l < 3; ++l) {
        MenuLevel& level = p_->MenuLevelTable[l];
        take(level.PasswordActive, img_.u8(8989 + 6 * l), 0, 1,
             menuWhere(l, "PasswordActive", "PasswordActive"));
        position(level.Row, level.Col, img_.u8(8990 + 6 * l), menuWhere(l, "position", "konum"));
        password(level.Password, 8991 + 6 * l, menuWhere(l, "Password", "Password"));
        text(level.Line1, 9007 + 32 * l, menuWhere(l, "line 1", "satır 1"));
        text(level.Line2, 9023 + 32 * l, menuWhere(l, "line 2", "satır 2"));
    }
    for (std::size_t l = 0; l < 3; ++l) {
        // The list length marks where the level's list ends. A rejected length counts as 0, so
        // every line is then marked ended.
        const std::int64_t length = img_.u8(9487 + l);
        std::int32_t lines = 0;
        if (!take(lines, length, 0, 32, menuWhere(l, "list length", "liste uzunluğu"))) {
            lines = 0;
        }
        for (std::size_t n = 0; n < 32; ++n) {
            MenuLine& m = p_->MenuDesignTable[l][n];
            // Four-byte line records from byte 9103, 128 bytes per level: kind, number - 1,
            // position, and a format code that analogFormats reads.
            const std::size_t at = 9103 + 128 * l + 4 * n;
            m.EndMark = static_cast<std::int64_t>(n) >= lines ? 1 : 0;
            take(m.ParamKind, img_.u8(at), 0, 11, menuWhere(l, "ParamKind", "ParamKind", n));
            m.ParamNo = img_.u8(at + 1) + 1;
            position(m.Row, m.Col, img_.u8(at + 2), menuWhere(l, "position", "konum", n));
            // Line texts take 32 bytes per line and 1024 per level, from byte 9490.
            const std::size_t textAt = 9490 + 1024 * l + 32 * n;
            text(m.Line1, textAt, menuWhere(l, "text 1", "metin 1", n));
            text(m.Line2, textAt + 16, menuWhere(l, "text 2", "metin 2", n));
        }
    }
}

Where stateWhere(std::size_t m, std::size_t n, std::string_view field) {
    // Machine 0 reads A and any other B; the line shows 1-based.
    return {[](const Where& w) {
                const std::string machine = w.m_ == 0 ? "A" : "B";
                const std::string tail = ", " + std::string(w.a_);
                return BiText{"state machine " + machine + ", line " + num(w.n_) + tail,
                              "durum makinesi " + machine + ", satır " + num(w.n_) + tail};
            },
            field,
            {},
            static_cast<std::int64_t>(m),
            static_cast<std::int64_t>(n) + 1};
}

void Decoder::stateMachines() {
    for (std::size_t m = 0; m < 2; ++m) {
        for (std::size_t n = 0; n < kStateLines; ++n) {
            StateLine& s = p_->StateMachineTable.Lines[m][n];
            // Nine-byte line records from byte 12562, 432 bytes per machine: two conditions of
            // source, status and next line, then a word of output bits and a unit.
            const std::size_t at = 12562 + 432 * m + 9 * n;
            take(s.C1Source, img_.u8(at), 0, 17, stateWhere(m, n, "C1Source"));
            take(s.C1Status, img_.u8(at + 1), 0, 3, stateWhere(m, n, "C1Status"));
            take(s.C1Next, img_.u8(at + 2) + 1, 1, 48, stateWhere(m, n, "C1Next"));
            take(s.C2Source, img_.u8(at + 3), 0, 17, stateWhere(m, n, "C2Source"));
            take(s.C2Status, img_.u8(at + 4), 0, 3, stateWhere(m, n, "C2Status"));
            take(s.C2Next, img_.u8(at + 5) + 1, 1, 48, stateWhere(m, n, "C2Next"));
            // Output q is bit q of this word.
            const std::uint16_t outputs = img_.u16(at + 6);
            for (std::size_t q = 0; q < kStateMachineOutputs; ++q) {
                s.Outputs[q] = (outputs >> q & 1U) != 0 ? 1 : 0;
            }
            take(s.Unit, img_.u8(at + 8), 0, 8, stateWhere(m, n, "Unit"));
            // Time limits take two words per line from byte 14266, 192 bytes per machine, and are
            // taken as they stand.
            s.TMin = img_.u16(14266 + 192 * m + 4 * n);
            s.TMax = img_.u16(14268 + 192 * m + 4 * n);
        }
    }
}

void Decoder::limits() {
    for (std::size_t n = 0; n < 3; ++n) {
        std::int32_t v = 0;
        // Three keys with two filter bytes each from byte 13522. v is reused, but a field is
        // written only when its own check passed.
        if (take(v, img_.u8(13522 + 2 * n), 0, 250, named("Key", n, "FilterOn"))) {
            p_->KeyTable[n].FilterOn = static_cast<std::uint8_t>(v);
        }
        if (take(v, img_.u8(13523 + 2 * n), 0, 250, named("Key", n, "FilterOff"))) {
            p_->KeyTable[n].FilterOff = static_cast<std::uint8_t>(v);
        }
    }
    for (std::size_t n = 0; n < 32; ++n) {
        CounterComparatorRecord& c = p_->CounterComparatorTable[n];
        // Seven-byte counter comparator records from byte 13528: two kinds, 0-based numbers, an
        // operator and a two-byte offset.
        const std::size_t at = 13528 + 7 * n;
        take(c.ParamAKind, img_.u8(at), 0, 2, named("CntCmp", n, "ParamAKind"));
        take(c.ParamANo, img_.u8(at + 1) + 1, 1, 32, named("CntCmp", n, "ParamANo"));
        take(c.Operator, img_.u8(at + 2), 0, 5, named("CntCmp", n, "Operator"));
        take(c.ParamBKind, img_.u8(at + 3), 0, 2, named("CntCmp", n, "ParamBKind"));
        take(c.ParamBNo, img_.u8(at + 4) + 1, 1, 32, named("CntCmp", n, "ParamBNo"));
        // The offset is stored plus 10000: a stored 9000 gives -1000, and stored values outside
        // 1..19999 are rejected.
        take(c.Offset, std::int64_t{img_.u16(at + 5)} - 10000, -9999, 9999, named("CntCmp", n, "Offset"));
    }
    take(p_->FastCounterTable[0].Preset, img_.u8(13752), 1, 250, named("FstCnt", 0, "Preset"));
    take(p_->FastCounterTable[1].Preset, img_.u8(13753), 1, 250, named("FstCnt", 1, "Preset"));
    for (std::size_t n = 0; n < 32; ++n) {
        TimerRecord& t = p_->TimerTable[n];
        // Limit words for timers, counters and counter comparators sit in four-byte pairs, minimum
        // then maximum, and are taken unchecked.
        t.TAMin = img_.u16(13754 + 4 * n);
        t.TAMax = img_.u16(13756 + 4 * n);
        t.TBMin = img_.u16(13882 + 4 * n);
        t.TBMax = img_.u16(13884 + 4 * n);
        p_->CounterTable[n].MinSet = img_.u16(14010 + 4 * n);
        p_->CounterTable[n].MaxSet = img_.u16(14012 + 4 * n);
        p_->CounterComparatorTable[n].MinSet = img_.u16(14138 + 4 * n);
        p_->CounterComparatorTable[n].MaxSet = img_.u16(14140 + 4 * n);
    }
}

void Decoder::analog() {
    for (std::size_t n = 0; n < 16; ++n) {
        AnalogComparatorRecord& a = p_->AnalogComparatorTable[n];
        // Comparator limits are stored plus 2000: 2000 gives 0 and 1500 gives -500, so only stored
        // values 1001..3000 pass.
        take(a.MinSet, std::int64_t{img_.u16(14650 + 4 * n)} - 2000, -999, 1000, named("AnCmp", n, "MinSet"));
        take(a.MaxSet, std::int64_t{img_.u16(14652 + 4 * n)} - 2000, -999, 1000, named("AnCmp", n, "MaxSet"));
        a.HysteresisMinSet = img_.u16(14714 + 4 * n);
        a.HysteresisMaxSet = img_.u16(14716 + 4 * n);
    }
    for (std::size_t n = 0; n < 4; ++n) {
        AnalogInputRecord& a = p_->AnalogInputTable[n];
        // Six-byte analog input records from byte 14778: the two voltage values (plus 2000),
        // samples and LCD format. analogFormats later reads LcdFormat.
        take(a.ZeroVoltValue, std::int64_t{img_.u16(14778 + 6 * n)} - 2000, -999, 1000,
             named("AnIn", n, "ZeroVoltValue"));
        take(a.TenVoltValue, std::int64_t{img_.u16(14780 + 6 * n)} - 2000, -999, 1000,
             named("AnIn", n, "TenVoltValue"));
        take(a.Samples, img_.u8(14782 + 6 * n), 0, 4, named("AnIn", n, "Samples"));
        take(a.LcdFormat, img_.u8(14783 + 6 * n), 0, 2, named("AnIn", n, "LcdFormat"));
    }
    for (std::size_t n = 0; n < 16; ++n) {
        AnalogComparatorRecord& a = p_->AnalogComparatorTable[n];
        // Six-byte comparator records from byte 14802 store each number 0-based; the filter bytes
        // follow in pairs from byte 14898.
        const std::size_t at = 14802 + 6 * n;
        take(a.ParamAKind, img_.u8(at), 0, 2, named("AnCmp", n, "ParamAKind"));
        take(a.ParamANo, img_.u8(at + 1) + 1, 1, 16, named("AnCmp", n, "ParamANo"));
        take(a.Operator, img_.u8(at + 2), 0, 7, named("AnCmp", n, "Operator"));
        take(a.ParamBKind, img_.u8(at + 3), 0, 2, named("AnCmp", n, "ParamBKind"));
        take(a.ParamBNo, img_.u8(at + 4) + 1, 1, 16, named("AnCmp", n, "ParamBNo"));
        take(a.HysteresisNo, img_.u8(at + 5) + 1, 1, 16, named("AnCmp", n, "HysteresisNo"));
        take(a.FilterOn, img_.u8(14898 + 2 * n), 0, 250, named("AnCmp", n, "FilterOn"));
        take(a.FilterOff, img_.u8(14899 + 2 * n), 0, 250, named("AnCmp", n, "FilterOff"));
    }
}

void Decoder::flagsAndAlarms() {
    // Retentive bitmaps, one bit per element: 48 auxiliaries from byte 14930, timers from 14936
    // and counters from 14940.
    for (std::size_t n = 0; n < 48; ++n) {
        p_->AuxiliaryTable[n].Retentive = img_.bit(14930, n) ? 1 : 0;
    }
    for (std::size_t n = 0; n < 32; ++n) {
        p_->TimerTable[n].Retentive = img_.bit(14936, n) ? 1 : 0;
        p_->CounterTable[n].Retentive = img_.bit(14940, n) ? 1 : 0;
    }
    take(p_->StateMachineTable.Retentive[0], img_.u8(14944), 0, 1, BiText::same("SmA Retentive"));
    take(p_->StateMachineTable.Retentive[1], img_.u8(14945), 0, 1, BiText::same("SmB Retentive"));
    for (std::size_t n = 0; n < 4; ++n) {
        // Four-byte password flags from byte 14946.
        password(p_->PasswordFlagTable[n].Password, 14946 + 4 * n, named("Pswd", n, "Password"));
    }
    for (std::size_t k = 0; k < 8; ++k) {
        // Each weekly alarm has three bytes from byte 14962 (enable, on and off), with bit ch for
        // channel ch.
        const std::uint8_t enable = img_.u8(14962 + 3 * k);
        const std::uint8_t on = img_.u8(14963 + 3 * k);
        const std::uint8_t off = img_.u8(14964 + 3 * k);
        for (std::size_t ch = 0; ch < 4; ++ch) {
            WeeklyAlarmChannel& w = p_->WeeklyAlarmTable[k][ch];
            w.OnEnabled = (on >> ch & 1U) != 0 ? 1 : 0;
            w.OffEnabled = (off >> ch & 1U) != 0 ? 1 : 0;
            // "LCD Prog." is stored only for a channel that switches at all.
            if (w.OnEnabled != 0 || w.OffEnabled != 0) {
                w.LcdProg = (enable >> ch & 1U) != 0 ? 1 : 0;
            }
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        const std::uint8_t flags = img_.u8(14986 + k);
        YearlyAlarmChannel& y = p_->YearlyAlarmTable[k][0];
        // One byte per yearly alarm. Bit 7 is LCD Prog. and is kept only when some bit in 0x77 is
        // set; only channel 0 is filled.
        if ((flags & 0x77) != 0) {
            y.LcdProg = (flags & 0x80) != 0 ? 1 : 0;
        }
    }
    const std::uint8_t zone = img_.u8(14994);
    // The low seven bits hold the zone plus 1 and bit 7 holds daylight saving: 0x83 gives zone 2
    // with daylight saving on, and a stored 0 gives -1, which is reported.
    take(p_->TimeZoneSelection, (zone & 0x7F) - 1, 0, 4, BiText{"time zone", "saat dilimi"});
    p_->DaylightSavingSelection = (zone & 0x80) != 0 ? 1 : 0;
}

void Decoder::modbus() {
    ModbusSettingsRecord& m = p_->ModbusSettings;
    const BiText where = BiText::same("MODBUS ");
    take(m.SlaveAddress, img_.u8(14999), 1, 255, where + BiText::same("SlaveAddress"));
    take(m.BaudRate, img_.u8(15000), 0, 2, where + BiText::same("BaudRate"));
    take(m.StopBitParity, img_.u8(15001), 0, 3, where + BiText::same("StopBitParity"));
    const std::uint8_t access = img_.u8(15002);
    // Bit 0 of the access byte allows the master to read, bit 1 to write.
    m.MasterCanRead = (access & 1U) != 0 ? 1 : 0;
    m.MasterCanWrite = (access & 2U) != 0 ? 1 : 0;
    take(m.ResponseToMasterDelay, img_.u8(15003), 0, 250, where + BiText::same("ResponseToMasterDelay"));
}

void Decoder::parameterArea() {
    for (std::size_t n = 0; n < 32; ++n) {
        // Parameter-area offsets start at byte 20, word kFirstProjectParameterWord. Timer TA and
        // TB alternate in four-byte steps, followed by counter and counter comparator presets of
        // one word each.
        p_->TimerTable[n].TA = par_.u16(20 + 4 * n);
        p_->TimerTable[n].TB = par_.u16(22 + 4 * n);
        p_->CounterTable[n].Preset = par_.u16(148 + 2 * n);
        p_->CounterComparatorTable[n].Preset = par_.u16(212 + 2 * n);
    }
    for (std::size_t m = 0; m < 2; ++m) {
        for (std::size_t n = 0; n < kStateLines; ++n) {
            // State machine set times take 96 bytes per machine from byte 276.
            p_->StateMachineTable.Lines[m][n].TSet = par_.u16(276 + 96 * m + 2 * n);
        }
    }
    for (std::size_t n = 0; n < 16; ++n) {
        // Analog comparator presets are stored plus 2000 like their limits; hysteresis values are
        // single bytes from byte 500.
        take(p_->AnalogComparatorTable[n].Preset, std::int64_t{par_.u16(468 + 2 * n)} - 2000, -999, 1000,
             named("AnCmp", n, "Preset"));
        p_->AnalogComparatorTable[n].Hysteresis = par_.u8(500 + n);
    }
    for (std::size_t n = 0; n < 4; ++n) {
        // The power-on values of the four configuration flags are bits 0..3 of byte 516.
        p_->ConfigurationFlagTable[n].PowerOnValue = par_.bit(516, n) ? 1 : 0;
    }
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t ch = 0; ch < 4; ++ch) {
            WeeklyAlarmChannel& w = p_->WeeklyAlarmTable[k][ch];
            // Five bytes per weekly alarm channel from byte 517: on hour, on minute, off hour and
            // off minute in BCD, then a bitmap of days.
            const std::size_t at = 517 + 20 * k + 5 * ch;
            const auto time = [&](std::size_t offset, std::int32_t& field, std::string_view name) {
                const Where where{[](const Where& x) {
                                      const std::string alarm = "RTCWA" + num(x.m_) + " ";
                                      const std::string tail = num(x.n_) + " " + std::string(x.a_);
                                      return BiText{alarm + "channel " + tail, alarm + "kanal " + tail};
                                  },
                                  name,
                                  {},
                                  static_cast<std::int64_t>(k) + 1,
                                  static_cast<std::int64_t>(ch) + 1};
                const auto h = bcd(par_.u8(offset), where);
                const auto m = bcd(par_.u8(offset + 1), where);
                // bcd has already reported the bad digit; the field is left alone.
                if (!h || !m) {
                    return;
                }
                if (*h > 23 || *m > 59) {
                    problem(where, {num(*h) + ":" + num(*m) + " is not a time of day",
                                    num(*h) + ":" + num(*m) + " bir gün saati değil"});
                    return;
                }
                // Stored as minutes of the day: 0x07 0x30 gives 7 * 60 + 30 = 450.
                field = static_cast<std::int32_t>(*h * 60 + *m);
            };
            time(at, w.OnTime, "OnTime");
            time(at + 2, w.OffTime, "OffTime");
            for (std::size_t d = 0; d < 7; ++d) {
                w.Days[d] = par_.bit(at + 4, d) ? 1 : 0;
            }
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        YearlyAlarmChannel& y = p_->YearlyAlarmTable[k][0];
        // Six BCD bytes per yearly alarm from byte 677: on day, month and year, then off day,
        // month and year.
        const std::size_t at = 677 + 6 * k;
        const auto field = [&](std::size_t offset, std::int32_t& f, std::int64_t bias, std::int64_t hi,
                               std::string_view name) {
            if (const auto v = bcd(par_.u8(offset), named("RTCYA", k, name))) {
                // A bad BCD byte is reported once and skips the range check; a good value, less
                // bias, must lie in 0..hi.
                take(f, *v - bias, 0, hi, named("RTCYA", k, name));
            }
        };
        field(at, y.OnDay, 0, 31, "OnDay");
        field(at + 1, y.OnMonth, 0, 12, "OnMonth");
        // Years are stored plus 8: BCD 0x24 gives 24 - 8 = 16, so only stored 08..99 pass.
        field(at + 2, y.OnYear, 8, 91, "OnYear");
        field(at + 3, y.OffDay, 0, 31, "OffDay");
        field(at + 4, y.OffMonth, 0, 12, "OffMonth");
        field(at + 5, y.OffYear, 8, 91, "OffYear");
    }
}

// The LCD formats of comparator presets and hysteresis values are not stored as such: they come
// back from the format codes of the screens and menus that show them, then from the comparators,
// whose two sides (and hysteresis) a syntax-checked project keeps in one format.
void Decoder::analogFormats() {
    // Format slots per comparator number, empty until a screen, menu or comparator supplies one.
    std::array<std::optional<std::int32_t>, 16> preset{}, hysteresis{};
    // Only an empty slot is filled, so the first screen or menu met decides. A code counts only
    // within base..base+2 and is kept as code - base.
    const auto note = [](std::optional<std::int32_t>& slot, std::int64_t code, std::int64_t base) {
        if (!slot && code >= base && code <= base + 2) {
            slot = static_cast<std::int32_t>(code - base);
        }
    };
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t s = 0; s < 32; ++s) {
            const std::size_t at = 8349 + 160 * k + 5 * s;
            const std::size_t n = img_.u8(at + 2);
            // A run-time parameter of kind 18 whose 0-based number is below 16 shows preset n; its
            // format code at byte 4, less 9, gives 0..2.
            if (img_.u8(at + 1) == 18 && n < 16) {
                note(preset[n], img_.u8(at + 4), 9);
            }
        }
    }
    for (std::size_t l = 0; l < 3; ++l) {
        for (std::size_t line = 0; line < 32; ++line) {
            const std::size_t at = 9103 + 128 * l + 4 * line;
            const std::size_t n = img_.u8(at + 1);
            // Menu kind 6 offers a preset (format code less 8) and kind 7 a hysteresis value (less
            // 11): menu code 10 with kind 6 gives preset format 2.
            if (n < 16 && img_.u8(at) == 6) {
                note(preset[n], img_.u8(at + 3), 8);
            } else if (n < 16 && img_.u8(at) == 7) {
                note(hysteresis[n], img_.u8(at + 3), 11);
            }
        }
    }
    // The format slot of a comparator side; PTC and AnIn formats are known and kept in fixed.
    const auto source = [&](std::int32_t kind, std::int32_t number,
                            std::optional<std::int32_t>& fixed) -> std::optional<std::int32_t>* {
        // Kind 0 numbers 1..2 have format 0, and kind 1 numbers 1..4 have the analog input's
        // LcdFormat. These go into the caller's temporary, so they always hold a value and are
        // never overwritten. Kind 2 points at a preset slot, and any other side has none.
        if (kind == 0 && number >= 1 && number <= 2) {
            fixed = 0;
            return &fixed;
        }
        if (kind == 1 && number >= 1 && number <= 4) {
            fixed = p_->AnalogInputTable[static_cast<std::size_t>(number - 1)].LcdFormat;
            return &fixed;
        }
        if (kind == 2 && number >= 1 && number <= 16) {
            return &preset[static_cast<std::size_t>(number - 1)];
        }
        return nullptr;
    };
    // Repeats until a pass fills nothing. Each change fills one of the 32 empty slots and no slot
    // is ever emptied, so at most 32 passes change anything.
    for (bool changed = true; changed;) {
        changed = false;
        for (const AnalogComparatorRecord& a : p_->AnalogComparatorTable) {
            std::optional<std::int32_t> fixedLeft, fixedRight;
            std::optional<std::int32_t>* left = source(a.ParamAKind, a.ParamANo, fixedLeft);
            const std::optional<std::int32_t> leftValue = left ? *left : std::nullopt;
            std::optional<std::int32_t>* right = source(a.ParamBKind, a.ParamBNo, fixedRight);
            const std::optional<std::int32_t> rightValue = right ? *right : std::nullopt;
            // A side with no format takes the other side's: a comparator of preset 3 against
            // analog input 2 gives preset 3 that input's LcdFormat.
            if (left && !leftValue && rightValue) {
                *left = rightValue;
                changed = true;
            } else if (right && !rightValue && leftValue) {
                *right = leftValue;
                changed = true;
            }
            const std::optional<std::int32_t> sideFormat = leftValue ? leftValue : rightValue;
            // Operators 6 and 7 use a hysteresis value, which takes the sides' format when its
            // slot is still empty.
            if ((a.Operator == 6 || a.Operator == 7) && a.HysteresisNo >= 1 && a.HysteresisNo <= 16 &&
                sideFormat && !hysteresis[static_cast<std::size_t>(a.HysteresisNo - 1)]) {
                hysteresis[static_cast<std::size_t>(a.HysteresisNo - 1)] = sideFormat;
                changed = true;
            }
        }
    }
    // Only derived formats are written; the rest keep the new project's defaults.
    for (std::size_t n = 0; n < 16; ++n) {
        if (preset[n]) {
            p_->AnalogComparatorTable[n].PresetLcdFormat = *preset[n];
        }
        if (hysteresis[n]) {
            p_->AnalogComparatorTable[n].HysteresisLcdFormat = *hysteresis[n];
        }
    }
}

struct Region {
    std::size_t from, to; // bytes [from, to)
    const char* en;
    const char* tr;
};

// Byte ranges of the program image, compared region by region. Bytes 0..63, the 32 header words,
// lie in no region and are not compared.
constexpr std::array<Region, 12> kImageRegions = {{
    {64, 384, "link bitmaps", "bağlantı bitleri"},
    {384, 2944, "contacts", "kontaklar"},
    {2944, 3104, "inverters", "eviriciler"},
    {3104, 3694, "coils and coil types", "bobinler ve bobin tipleri"},
    {3694, 3821, "discrete inputs, counters and timers", "dijital girişler, sayıcılar ve zaman röleleri"},
    {3821, 8989, "run-time screens", "çalışma ekranları"},
    {8989, 12562, "menus", "menüler"},
    {12562, 13522, "state machines", "durum makineleri"},
    {13522, 14778, "keys, comparators and limits", "tuşlar, karşılaştırıcılar ve sınırlar"},
    {14778, 14930, "analog inputs and comparators", "analog girişler ve karşılaştırıcılar"},
    {14930, 14999, "retentive flags, passwords, alarms, clock and end mark",
     "kalıcılık, şifreler, alarmlar, saat ve bitiş işareti"},
    {14999, kImageBytes, "MODBUS settings", "MODBUS ayarları"},
}};

// Lets PrepareDownload run without asking anyone: every message is accepted and every text
// question is answered with nothing.
class Quiet final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest&) override { return true; }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string&) override {
        return std::nullopt;
    }
};

// Whatever the field checks let through but the decoded project would not write back (a bit
// without an owner, a damaged end mark, a derived LCD format that disagrees) is reported by region.
void Decoder::crossCheck() {
    // The four image arrays take 32128 bytes, so they are placed on the heap rather than the
    // stack.
    auto again = std::make_unique<DeviceImages>();
    Quiet quiet;
    (void)PrepareDownload(*p_, *again, quiet, {});
    const ByteView rebuilt(again->ProgramImage);
    for (const Region& r : kImageRegions) {
        std::size_t differing = 0, first = 0;
        for (std::size_t b = r.from; b < r.to; ++b) {
            if (img_.u8(b) != rebuilt.u8(b)) {
                // Counts the differing bytes and remembers the offset of the first one.
                first = differing++ == 0 ? b : first;
            }
        }
        if (differing > 0) {
            problem({std::string("program image, ") + r.en, std::string("program görüntüsü, ") + r.tr},
                    {num(static_cast<std::int64_t>(differing)) + " byte(s) from offset " +
                         num(static_cast<std::int64_t>(first)) + " cannot be decoded",
                     num(static_cast<std::int64_t>(first)) + " adresinden başlayan " +
                         num(static_cast<std::int64_t>(differing)) + " bayt çözülemiyor"});
        }
    }
    const ByteView rebuiltArea(again->ParameterArea);
    std::size_t differing = 0, first = 0;
    // Words 0..9 are never sent, so the comparison starts at byte 20.
    for (std::size_t b = 2 * kFirstProjectParameterWord; b < kParameterBytes; ++b) {
        if (par_.u8(b) != rebuiltArea.u8(b)) {
            first = differing++ == 0 ? b : first;
        }
    }
    if (differing > 0) {
        problem({"parameter area", "parametre alanı"},
                {num(static_cast<std::int64_t>(differing)) + " byte(s) from offset " +
                     num(static_cast<std::int64_t>(first)) + " cannot be decoded",
                 num(static_cast<std::int64_t>(first)) + " adresinden başlayan " +
                     num(static_cast<std::int64_t>(differing)) + " bayt çözülemiyor"});
    }
}

// analogFormats must follow analog, screens and menus, because it reads the analog input formats
// and the comparators' kinds and numbers. crossCheck comes last because it re-encodes the finished
// project.
ImageDecoding Decoder::run() {
    ladder();
    elements();
    screens();
    menus();
    stateMachines();
    limits();
    analog();
    flagsAndAlarms();
    modbus();
    parameterArea();
    analogFormats();
    crossCheck();
    return {std::move(p_), std::move(problems_)};
}

} // namespace

std::string codePageText(std::span<const std::uint8_t, 16> lcd, bool& bad) {
    std::string s;
    for (const std::uint8_t c : lcd) {
        switch (c) {
        case 0x00:
            s += '\xD0';
            break;
        case 0x01:
            s += '\xF0';
            break;
        case 0x02:
            s += '\xDE';
            break;
        case 0x03:
            s += '\xFE';
            break;
        case 0x04:
            s += '\xC7';
            break;
        case 0x05:
            s += '\xE7';
            break;
        case 0x06:
            s += '\xFD';
            break;
        case 0x07:
            s += '\xFC';
            break; // also Ü: the device shows both alike
        case 0xDF:
            s += '\xB0';
            break;
        case 0xEF:
            s += '\xF6';
            break; // also Ö
        default:
            if (c >= 0x20 && c < 0x80) {
                s += static_cast<char>(c);
            } else {
                s += ' ';
                bad = true;
            }
        }
    }
    // Cutting trailing blanks undoes DeviceText's padding; an all-blank line becomes empty.
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

// Lists, in both languages, what a decoded project cannot recover from the images; the list is
// built once.
const std::vector<BiText>& partsNotInImages() {
    static const std::vector<BiText> parts = {
        {"comments and ladder comments of the elements, and the line comments of the ladder",
         "elemanların açıklamaları ve ladder açıklamaları, ladder satır açıklamaları"},
        {"the \"show ladder comment\" (LC) flags", "ladder açıklaması gösterme (LC) işaretleri"},
        {"whether a state machine output is ON or a pulse (PLS): outputs read back as ON",
         "durum makinesi çıkışının ON mu darbe (PLS) mi olduğu: çıkışlar ON olarak okunur"},
        {"the letters Ö and Ü and the dotted İ: the LCD shows them as ö, ü and i",
         "Ö, Ü ve İ harfleri: LCD bunları ö, ü ve i olarak gösterir"},
        {"blanks at the end of LCD texts", "LCD metinlerinin sonundaki boşluklar"},
        {"\"LCD Prog.\" of alarm channels that never switch, and yearly alarm channels 2..4",
         "hiç anahtarlamayan alarm kanallarının \"LCD Prog.\" ayarı ve yıllık alarmların 2..4. kanalları"},
        {"the LCD format of comparator presets and hysteresis values that no screen, menu or comparator "
         "shows",
         "hiçbir ekran, menü veya karşılaştırıcının göstermediği karşılaştırıcı ön ayar ve histerezis "
         "değerlerinin LCD formatı"},
        {"menu lines after the end of a menu list are marked as ended",
         "menü listesinin sonundan sonraki satırlar bitmiş olarak işaretlenir"},
        {"the language, COM port, transfer speed and symbol settings",
         "dil, COM port, aktarım hızı ve sembol ayarları"},
    };
    return parts;
}

// Decodes both images in one call; the Decoder's views do not outlive it.
ImageDecoding decodeDeviceImages(std::span<const std::uint16_t, kImageWords> image,
                                 std::span<const std::uint16_t, kParameterWords> parameters) {
    return Decoder(image, parameters).run();
}

// Erased when all 32 header words are 0xFFFF. Otherwise the header rebuilt over a copy must match
// every stored header word except 6 and 7, or the result is Invalid.
StoredHeader checkStoredHeader(std::span<const std::uint16_t, kImageWords> image) {
    if (std::all_of(image.begin(), image.begin() + kHeaderWords,
                    [](std::uint16_t w) { return w == 0xFFFF; })) {
        return StoredHeader::Erased;
    }
    // A copy, because buildImageHeader writes the header and the caller's image is read-only.
    std::array<std::uint16_t, kImageWords> expected{};
    std::copy(image.begin(), image.end(), expected.begin());
    buildImageHeader(expected);
    for (std::size_t w = 0; w < kHeaderWords; ++w) {
        if (w != 6 && w != 7 && image[w] != expected[w]) {
            return StoredHeader::Invalid;
        }
    }
    return StoredHeader::Valid;
}

// Checks only words 6 and 7, the two that checkStoredHeader leaves out, against a header rebuilt
// over a copy of the image.
bool storedSumMatches(std::span<const std::uint16_t, kImageWords> image) {
    std::array<std::uint16_t, kImageWords> expected{};
    std::copy(image.begin(), image.end(), expected.begin());
    buildImageHeader(expected);
    return image[6] == expected[6] && image[7] == expected[7];
}

} // namespace ladder
