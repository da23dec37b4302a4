/*
 * Maps ladder elements to their families and finds every place a project uses one. kFamilies,
 * indexed by Family, gives each family its typed prefix, its contact and coil ladder kinds and its
 * element count; naming, parsing and the kind-to-element lookups all go through it. crossReference
 * walks the ladder grid, both state machines, the timers, the comparators that some contact reads,
 * the menu lines and the run-time screens, and emits one Use for each element found. usesOf and
 * elementList build on that list, and the placeOf, useWhere, usePosition, useDetail and
 * useDescription functions turn single uses into places and text. A new kind of reference
 * therefore needs a case in crossReference and in each switch over UseKind.
 */
#include "editing/cross_reference.h"

#include "editing/ladder_edit.h"
#include "model/element_kinds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace ladder {
namespace {

// The number of elements a family has, as the element-kind descriptor gives it for its ladder
// kind; AnIn and PTC are no ladder kinds.
int numbers(std::int32_t contactKind, std::int32_t coilKind, int otherwise = 0) {
    if (contactKind != 0) {
        return elementKind(contactKind).contactMax;
    }
    if (coilKind != 0) {
        return elementKind(coilKind).coilMax;
    }
    // A family with neither ladder kind takes the count its caller passes. kFamilies gives 4 for
    // AnIn and 2 for PTC.
    return otherwise;
}

// Indexed by Family. The prefixes are the names a user types; state machine outputs and inputs
// are two families of one ladder kind.
const std::array<FamilyInfo, kFamilyCount> kFamilies = {{
    {Family::DIn, "DIn", kind::DIn, 0, numbers(kind::DIn, 0), {"Discrete Input", "Sayısal Giriş"}},
    {Family::DInFlt,
     "DInFlt",
     kind::DInFlt,
     0,
     numbers(kind::DInFlt, 0),
     {"Filtered Discrete Input", "Filtreli Sayısal Giriş"}},
    {Family::DQ, "DQ", kind::DQ, kind::DQ, numbers(kind::DQ, 0), {"Discrete Output", "Sayısal Çıkış"}},
    {Family::Aux, "Aux", kind::Aux, kind::Aux, numbers(kind::Aux, 0), {"Auxiliary Relay", "Yardımcı Röle"}},
    {Family::Tmr, "Tmr", kind::Tmr, kind::Tmr, numbers(kind::Tmr, 0), {"Timer", "Zaman Rölesi"}},
    {Family::Cnt, "Cnt", kind::Cnt, kind::Cnt, numbers(kind::Cnt, 0), {"Counter", "Sayıcı"}},
    {Family::CntCmp,
     "CntCmp",
     kind::CntCmp,
     0,
     numbers(kind::CntCmp, 0),
     {"Counter Comparator", "Sayıcı Karşılaştırıcı"}},
    {Family::FstCnt, "FstCnt", kind::FstCnt, 0, numbers(kind::FstCnt, 0), {"Fast Counter", "Hızlı Sayıcı"}},
    {Family::SmAQ,
     "SmAQ",
     kind::SmA,
     0,
     numbers(kind::SmA, 0),
     {"State Machine A output", "Durum Makinesi A çıkışı"}},
    {Family::SmBQ,
     "SmBQ",
     kind::SmB,
     0,
     numbers(kind::SmB, 0),
     {"State Machine B output", "Durum Makinesi B çıkışı"}},
    {Family::SmAIn,
     "SmAIn",
     0,
     kind::SmA,
     numbers(0, kind::SmA),
     {"State Machine A input", "Durum Makinesi A girişi"}},
    {Family::SmBIn,
     "SmBIn",
     0,
     kind::SmB,
     numbers(0, kind::SmB),
     {"State Machine B input", "Durum Makinesi B girişi"}},
    {Family::Key, "Key", kind::Key, 0, numbers(kind::Key, 0), {"Front Panel F Key", "Ön Panel F Tuşu"}},
    {Family::KeyFlt,
     "KeyFlt",
     kind::KeyFlt,
     0,
     numbers(kind::KeyFlt, 0),
     {"Filtered Front Panel F Key", "Filtreli Ön Panel F Tuşu"}},
    {Family::AnCmp,
     "AnCmp",
     kind::AnCmp,
     0,
     numbers(kind::AnCmp, 0),
     {"Analog Comparator", "Analog Karşılaştırıcı"}},
    {Family::Pswd,
     "Pswd",
     kind::Pswd,
     0,
     numbers(kind::Pswd, 0),
     {"Special Password Flag", "Özel Şifre Kontağı"}},
    {Family::CfgFlg,
     "CfgFlg",
     kind::CfgFlg,
     0,
     numbers(kind::CfgFlg, 0),
     {"Configuration Flag", "Konfigürasyon Kontağı"}},
    {Family::RTCWA, "RTCWA", kind::RTCWA, 0, numbers(kind::RTCWA, 0), {"Weekly Alarm", "Haftalık Alarm"}},
    {Family::RTCYA, "RTCYA", kind::RTCYA, 0, numbers(kind::RTCYA, 0), {"Yearly Alarm", "Yıllık Alarm"}},
    {Family::NetIn,
     "NetIn",
     kind::NetIn,
     0,
     numbers(kind::NetIn, 0),
     {"MODBUS Network Input", "MODBUS Ağ Girişi"}},
    {Family::Sys, "Sys", kind::Sys, 0, numbers(kind::Sys, 0), {"System Flag", "Sistem Kontağı"}},
    {Family::Scr, "Scr", 0, kind::Scr, numbers(0, kind::Scr), {"Run Time Screen", "Güncel Ekran"}},
    {Family::TmrTick,
     "TmrTick",
     0,
     kind::TmrTick,
     numbers(0, kind::TmrTick),
     {"Timer Tick", "Zaman Rölesi Tiki"}},
    {Family::AnIn, "AnIn", 0, 0, 4, {"0-10V Analog Input", "0-10V Analog Giriş"}},
    {Family::PTC, "PTC", 0, 0, 2, {"PTC Input", "PTC Girişi"}},
}};

// The state machine input families are counted in coil numbers. The machine's own coils come
// first, and the inputs start after sm_coil::Enable.
bool isMachineInput(Family f) {
    return f == Family::SmAIn || f == Family::SmBIn;
}

// Lowercases byte by byte through unsigned char, so bytes above 127 never reach tolower as
// negative values. Every comparison of names in this file is case-insensitive through this
// function.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Builds the element with the number clamped to -1..2^20, so the cast to int cannot overflow. It
// then refuses any number outside 1..count; Tmr with number 0 gives nullopt.
std::optional<Element> checked(Family f, std::int64_t number) {
    const Element e{f, static_cast<int>(std::clamp<std::int64_t>(number, -1, 1 << 20))};
    if (number < 1 || number > familyInfo(f).count) {
        return std::nullopt;
    }
    return e;
}

// The pulse source a timer unit counts: 5, 6 FstCnt1, 2; 7, 8 TmrTick1, 2. (The kind descriptor
// names the discrete inputs behind the fast counters; the cross reference names the fast counter
// and the timer tick whose pulses the timer counts, which is what a replace must move.)
std::optional<Element> unitSource(std::int32_t unit) {
    switch (unit) {
    case 5:
        return Element{Family::FstCnt, 1};
    case 6:
        return Element{Family::FstCnt, 2};
    case 7:
        return Element{Family::TmrTick, 1};
    case 8:
        return Element{Family::TmrTick, 2};
    // Every other unit value names no pulse source, so no Use is added for it.
    default:
        return std::nullopt;
    }
}

// Declared ahead so referenced can call it. It is defined below as a plain forward to
// contactElement.
std::optional<Element> contactElementOf(std::int32_t kind, std::int32_t number);

// The ladder element a table entry names through its stored selector and number, as the
// element-kind descriptor lists the references; nullopt where the selector names none.
std::optional<Element> referenced(Referrer from, std::int32_t selector, std::int32_t number) {
    // Takes the first descriptor reference from this table whose selector range holds the stored
    // selector and whose number names an element. It then reads the stored number as a contact of
    // that reference's kind, so an out-of-range number still yields nullopt.
    for (const KindReference& r : kindReferences()) {
        if (r.from == from && r.number == ReferenceNumber::Element && selector >= r.first &&
            selector <= r.last) {
            return contactElementOf(r.kind, number);
        }
    }
    return std::nullopt;
}

// Counter comparator parameters: the counter's value or preset, a comparator preset.
std::optional<Element> counterComparatorParameter(std::int32_t kind, std::int32_t number) {
    return referenced(Referrer::CounterComparatorParam, kind, number);
}

// The readings no ladder kind holds: PTC n and AnIn n.
std::optional<Element> reading(std::int32_t ptcSelector, std::int32_t anInSelector, std::int32_t selector,
                               std::int32_t number) {
    // The PTC selector is checked before the AnIn selector. A number outside 1..2 for PTC, or
    // outside 1..4 for AnIn, yields nullopt.
    if (selector == ptcSelector) {
        return checked(Family::PTC, number);
    }
    if (selector == anInSelector) {
        return checked(Family::AnIn, number);
    }
    return std::nullopt;
}

// Analog comparator parameters: 0 PTC, 1 AnIn, 2 AnCmpPrst.
std::optional<Element> analogComparatorParameter(std::int32_t kind, std::int32_t number) {
    if (auto e = referenced(Referrer::AnalogComparatorParam, kind, number)) {
        return e;
    }
    // Where the descriptor names no element, selector 0 is read as a PTC and selector 1 as an
    // AnIn.
    return reading(0, 1, kind, number);
}

// MenuParamKind 0..11; kinds 4 and 5 name state lines, no element; 9 and 10 the PTC and AnIn
// offsets.
std::optional<Element> menuParameter(std::int32_t kind, std::int32_t number) {
    if (auto e = referenced(Referrer::MenuParam, kind, number)) {
        return e;
    }
    // Selectors 9 and 10 are read as the PTC and AnIn readings when the descriptor names no
    // element.
    return reading(9, 10, kind, number);
}

// ScreenParamKind 0..20; the state machine, time and date kinds take no number; 16 and 17 are the
// PTC and AnIn readings.
std::optional<Element> screenParameter(std::int32_t kind, std::int32_t number) {
    if (auto e = referenced(Referrer::ScreenParam, kind, number)) {
        return e;
    }
    // Selectors 16 and 17 are read as the PTC and AnIn readings when the descriptor names no
    // element.
    return reading(16, 17, kind, number);
}

// Fills in the found element and appends the use. A nullopt element adds nothing, which is how
// every empty or out-of-range reference is left out of the cross reference.
void add(std::vector<Use>& out, const std::optional<Element>& e, Use u) {
    if (e) {
        u.element = *e;
        out.push_back(u);
    }
}

// An index outside the word list becomes "mode" followed by the number, so 7 gives "mode7". An
// unknown stored mode still prints instead of indexing past the list.
std::string word(const char* const* words, std::size_t count, std::int64_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
        return words[index];
    }
    return "mode" + std::to_string(index);
}

template <std::size_t N> std::string word(const std::array<const char*, N>& words, std::int64_t index) {
    return word(words.data(), N, index);
}

// Each list is indexed by the stored mode or kind value that a Use carries in its mode field.
constexpr std::array<const char*, 4> kContactModes = {"NO", "NC", "rising", "falling"};
constexpr std::array<const char*, 6> kOutputCoilModes = {"coil",  "toggle",    "set",
                                                         "reset", "set-pulse", "reset-pulse"};
constexpr std::array<const char*, 6> kScreenCoilModes = {"coil",  "timed",     "set",
                                                         "reset", "set-pulse", "reset-pulse"};
constexpr std::array<const char*, 3> kTimerInputs = {"start", "reset", "gate"};
constexpr std::array<const char*, 3> kCounterInputs = {"count", "reset", "direction"};
constexpr std::array<const char*, 4> kConditionStatus = {"ON", "OFF", "rising", "falling"};
constexpr std::array<const char*, 3> kCounterParameters = {"Cnt", "CntPrst", "CntCmpPrst"};
constexpr std::array<const char*, 3> kAnalogParameters = {"PTC", "AnIn", "AnCmpPrst"};
constexpr std::array<const char*, 12> kMenuParameters = {"tA",    "tB",     "preset", "preset",
                                                         "t.Set", "t.Set",  "preset", "hysteresis",
                                                         "value", "offset", "offset", "password"};
constexpr std::array<const char*, 21> kScreenParameters = {
    "none",   "timer",          "tA",      "tB",      "tA-timer", "tB-timer",    "counter",
    "preset", "preset-counter", "preset",  "timer",   "t.Set",    "t.Set-timer", "timer",
    "t.Set",  "t.Set-timer",    "reading", "reading", "preset",   "time",        "date"};

// Picks the mode list by the coil's family. DQ and Aux use the output modes and Scr its own list,
// while Tmr and Cnt name the input that the coil drives. Coils of any other family are just
// "coil".
std::string coilModeWord(const Use& u) {
    switch (u.element.family) {
    case Family::DQ:
    case Family::Aux:
        return word(kOutputCoilModes, u.mode);
    case Family::Scr:
        return word(kScreenCoilModes, u.mode);
    case Family::Tmr:
        return word(kTimerInputs, u.mode);
    case Family::Cnt:
        return word(kCounterInputs, u.mode);
    default:
        return "coil";
    }
}

std::optional<Element> contactElementOf(std::int32_t kind, std::int32_t number) {
    return contactElement(kind, number);
}

} // namespace

// A value outside the table falls back to entry 0 (DIn) instead of indexing past the end.
const FamilyInfo& familyInfo(Family f) {
    const auto i = static_cast<std::size_t>(f);
    return kFamilies[i < kFamilies.size() ? i : 0];
}

// An element is valid when its family is known and its number lies in 1..count. Aux 0, or a Tmr
// numbered past its count, is invalid.
bool isValid(const Element& e) {
    const auto i = static_cast<int>(e.family);
    return i >= 0 && i < kFamilyCount && e.number >= 1 && e.number <= familyInfo(e.family).count;
}

// A valid element takes the descriptor's operand text. Machine inputs go through the coil text,
// since their only ladder kind is a coil kind. An invalid element falls back to prefix plus
// number; machine inputs are then shown as the user numbers them, which is the coil number minus
// sm_coil::Enable.
std::string elementName(const Element& e) {
    const FamilyInfo& f = familyInfo(e.family);
    if (isValid(e)) {
        if (isMachineInput(e.family)) {
            return CoilOperandText(f.coilKind, e.number);
        }
        if (f.contactKind != 0) {
            return ContactOperandText(f.contactKind, e.number);
        }
        if (f.coilKind != 0) {
            return CoilOperandText(f.coilKind, e.number);
        }
    }
    if (isMachineInput(e.family) && e.number > sm_coil::Enable) {
        return std::string(f.prefix) + std::to_string(e.number - sm_coil::Enable);
    }
    return std::string(f.prefix) + std::to_string(e.number);
}

// First tries the display name of every valid element, case-insensitively, so whatever elementName
// prints parses back. Failing that, it accepts the longest prefix followed by digits as an element
// that may be out of range, which callers can report with familyRange.
std::optional<Element> parseElement(std::string_view name) {
    const std::string wanted = lower(name);
    if (wanted.empty()) {
        return std::nullopt;
    }
    for (const FamilyInfo& f : kFamilies) {
        for (int n = 1; n <= f.count; ++n) {
            if (lower(elementName({f.family, n})) == wanted) {
                return Element{f.family, n};
            }
        }
    }
    // A prefix and a number out of range: the longest prefix followed by digits only.
    const FamilyInfo* best = nullptr;
    // The longest prefix has to win because prefixes overlap: "dinflt3" starts with both DIn and
    // DInFlt and must pick DInFlt.
    for (const FamilyInfo& f : kFamilies) {
        const std::string prefix = lower(f.prefix);
        if (wanted.size() > prefix.size() && wanted.compare(0, prefix.size(), prefix) == 0 &&
            (best == nullptr || prefix.size() > best->prefix.size())) {
            best = &f;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    const std::string digits = wanted.substr(best->prefix.size());
    int number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The rest must be plain digits that read as 0..99999. A sign, a trailing letter or an empty
    // rest is rejected.
    if (ec != std::errc() || end != digits.data() + digits.size() || number < 0 || number > 99999) {
        return std::nullopt;
    }
    // SmAIn k is coil k + 4 (after Rst, Jmp, Int, En).
    if (isMachineInput(best->family)) {
        // A typed input number k becomes coil k + sm_coil::Enable. A typed 0 stays 0, so the
        // element remains invalid.
        return Element{best->family, number >= 1 ? number + sm_coil::Enable : 0};
    }
    return Element{best->family, number};
}

// Kind 0 stands for an empty cell and names nothing. Otherwise the first family with this contact
// kind is used, and its number is range-checked.
std::optional<Element> contactElement(std::int32_t kind, std::int32_t number) {
    if (kind == 0) {
        return std::nullopt;
    }
    for (const FamilyInfo& f : kFamilies) {
        if (f.contactKind == kind) {
            return checked(f.family, number);
        }
    }
    return std::nullopt;
}

// The same lookup as contactElement, matched against the coil kind instead.
std::optional<Element> coilElement(std::int32_t kind, std::int32_t number) {
    if (kind == 0) {
        return std::nullopt;
    }
    for (const FamilyInfo& f : kFamilies) {
        if (f.coilKind == kind) {
            return checked(f.family, number);
        }
    }
    return std::nullopt;
}

// For machine inputs the family count includes the machine's own four coils. The message therefore
// gives the user-facing 1..16 and names those coils separately.
std::string familyRange(Family f) {
    const FamilyInfo& info = familyInfo(f);
    const std::string prefix(info.prefix);
    if (isMachineInput(f)) {
        const std::string m = f == Family::SmAIn ? "SmA" : "SmB";
        return prefix + " is numbered 1..16 (besides " + m + "Rst, " + m + "Jmp, " + m + "Int, " + m + "En)";
    }
    return prefix + " is numbered 1.." + std::to_string(info.count);
}

// Reads the comment through the contact side where the family has one, and otherwise through the
// coil side. Invalid elements, AnIn and PTC get an empty comment.
LadderCommentView elementLadderComment(const Project& p, const Element& e) {
    if (!isValid(e)) {
        return {};
    }
    const FamilyInfo& f = familyInfo(e.family);
    if (f.contactKind != 0) {
        return ContactLadderComment(p, f.contactKind, e.number);
    }
    if (f.coilKind != 0) {
        return CoilLadderComment(p, f.coilKind, e.number);
    }
    return {};
}

// Emits uses in a fixed order. First each ladder line, its contacts left to right and then its
// coil. Then state machine A, then B, then timers, comparators, menu levels and screens, and last
// the I/O screen backlight.
std::vector<Use> crossReference(const Project& p) {
    std::vector<Use> out;
    // A comparator reads its parameters only for a contact: the parameters of one that no contact
    // uses (every comparator of a new project reads Cnt1 or PTC1) are no use.
    std::array<bool, 33> counterComparatorRead{};
    std::array<bool, 17> analogComparatorRead{};
    for (int line = 1; line <= kLadderLines; ++line) {
        for (int column = 1; column <= kContactColumns; ++column) {
            const ContactCell& c = contactCell(p, column, line);
            const std::optional<Element> e = contactElement(c.Kind, c.Number);
            add(out, e, {{}, UseKind::Contact, 0, line, column, c.Mode});
            // Comparator numbers are only marked here. Their parameter uses are emitted after the
            // ladder pass, which is why that pass has to come first.
            if (e && e->family == Family::CntCmp) {
                counterComparatorRead[static_cast<std::size_t>(e->number)] = true;
            } else if (e && e->family == Family::AnCmp) {
                analogComparatorRead[static_cast<std::size_t>(e->number)] = true;
            }
        }
        const CoilCell& coil = coilCell(p, line);
        add(out, coilElement(coil.Kind, coil.Number), {{}, UseKind::Coil, 0, line, 0, coil.CoilMode});
    }
    for (int m = 0; m < 2; ++m) {
        const Family inputs = m == 0 ? Family::SmAIn : Family::SmBIn;
        const Family outputs = m == 0 ? Family::SmAQ : Family::SmBQ;
        for (int line = 1; line <= static_cast<int>(kStateLines); ++line) {
            const StateLine& s =
                p.StateMachineTable.Lines[static_cast<std::size_t>(m)][static_cast<std::size_t>(line - 1)];
            // Sources 2..17 are the inputs In1..In16, the coils 5..20.
            const std::int32_t sources[2] = {s.C1Source, s.C2Source};
            const std::int32_t status[2] = {s.C1Status, s.C2Status};
            for (int j = 0; j < 2; ++j) {
                // Adding 3 turns source 2 into coil 5 and source 17 into coil 20. checked still
                // refuses a coil beyond the family's count.
                if (sources[j] >= 2 && sources[j] <= 17) {
                    add(out, checked(inputs, std::int64_t{sources[j]} + 3),
                        {{}, UseKind::StateCondition, m, line, j + 1, status[j]});
                }
            }
            add(out, unitSource(s.Unit), {{}, UseKind::StateUnit, m, line, 0, s.Unit});
            for (int q = 1; q <= static_cast<int>(kStateMachineOutputs); ++q) {
                const std::int32_t v = s.Outputs[static_cast<std::size_t>(q - 1)];
                // A stored 1 is an ON use and a 2 a pulse; useDetail prints these as "ON" and
                // "PLS". Any other value uses nothing.
                if (v == 1 || v == 2) {
                    add(out, checked(outputs, q), {{}, UseKind::StateOutput, m, line, q, v});
                }
            }
        }
    }
    for (int n = 1; n <= static_cast<int>(p.TimerTable.size()); ++n) {
        const TimerRecord& t = p.TimerTable[static_cast<std::size_t>(n - 1)];
        add(out, unitSource(t.Unit), {{}, UseKind::TimerUnit, 0, n, 0, t.Unit});
    }
    for (int n = 1; n <= static_cast<int>(p.CounterComparatorTable.size()); ++n) {
        // Skips a comparator that no contact reads. The mark is indexed by the comparator's
        // number, not by its table position.
        if (!counterComparatorRead[static_cast<std::size_t>(n)]) {
            continue;
        }
        const CounterComparatorRecord& r = p.CounterComparatorTable[static_cast<std::size_t>(n - 1)];
        add(out, counterComparatorParameter(r.ParamAKind, r.ParamANo),
            {{}, UseKind::CounterComparator, 0, n, 1, r.ParamAKind});
        add(out, counterComparatorParameter(r.ParamBKind, r.ParamBNo),
            {{}, UseKind::CounterComparator, 0, n, 2, r.ParamBKind});
    }
    for (int n = 1; n <= static_cast<int>(p.AnalogComparatorTable.size()); ++n) {
        if (!analogComparatorRead[static_cast<std::size_t>(n)]) {
            continue;
        }
        const AnalogComparatorRecord& r = p.AnalogComparatorTable[static_cast<std::size_t>(n - 1)];
        add(out, analogComparatorParameter(r.ParamAKind, r.ParamANo),
            {{}, UseKind::AnalogComparator, 0, n, 1, r.ParamAKind});
        add(out, analogComparatorParameter(r.ParamBKind, r.ParamBNo),
            {{}, UseKind::AnalogComparator, 0, n, 2, r.ParamBKind});
        // Operators 6 and 7 also read a hysteresis AnCmp. That use is recorded in column 3 with
        // mode 2, and useDetail and useDescription print it as "hysteresis".
        if (r.Operator == 6 || r.Operator == 7) {
            add(out, checked(Family::AnCmp, r.HysteresisNo), {{}, UseKind::AnalogComparator, 0, n, 3, 2});
        }
    }
    for (int level = 1; level <= 3; ++level) {
        for (int line = 1; line <= 32; ++line) {
            const MenuLine& l =
                p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
            // Only lines without an end mark are scanned for a parameter.
            if (l.EndMark == 0) {
                add(out, menuParameter(l.ParamKind, l.ParamNo),
                    {{}, UseKind::MenuLine, 0, level, line, l.ParamKind});
            }
        }
    }
    // The backlight settings below are recorded as uses of Aux48: setting 3 on a sub-screen and
    // setting 2 of the I/O screen.
    const std::optional<Element> aux48 = Element{Family::Aux, 48};
    for (int screen = 1; screen <= 32; ++screen) {
        for (int sub = 1; sub <= 4; ++sub) {
            const SubScreen& s =
                p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
            // Sub-screen 1 is always scanned, and later sub-screens only while they are active.
            if (sub > 1 && s.Active == 0) {
                continue;
            }
            add(out, screenParameter(s.ParamKind, s.ParamNo),
                {{}, UseKind::ScreenParameter, 0, screen, sub, s.ParamKind});
            if (s.Backlight == 3) {
                add(out, aux48, {{}, UseKind::ScreenBacklight, 0, screen, sub, 3});
            }
        }
    }
    if (p.ScreenSettings.IOScreenBacklight == 2) {
        add(out, aux48, {{}, UseKind::ScreenBacklight, 0, 0, 0, 2});
    }
    return out;
}

// Builds the whole cross reference and keeps only the uses of e, so every call pays for a full
// scan of the project.
std::vector<Use> usesOf(const Project& p, const Element& e) {
    std::vector<Use> all = crossReference(p);
    std::erase_if(all, [&](const Use& u) { return u.element != e; });
    return all;
}

// Maps a use to where the editor can show it: a ladder cell, a designer line, or the element's own
// table entry. Machine 0 selects state machine A, and any other value selects B.
Place placeOf(const Use& u) {
    const Designer machine = u.machine == 0 ? Designer::StateMachineA : Designer::StateMachineB;
    switch (u.kind) {
    case UseKind::Contact:
        return Place::at({grid::contactGridColumn(u.column), u.line});
    case UseKind::Coil:
        return Place::at({grid::CoilColumn, u.line});
    case UseKind::StateCondition:
    case UseKind::StateUnit:
    case UseKind::StateOutput:
        return Place::in(machine, u.line);
    case UseKind::TimerUnit:
        return Place::of({Family::Tmr, u.line});
    case UseKind::CounterComparator:
        return Place::of({Family::CntCmp, u.line});
    case UseKind::AnalogComparator:
        return Place::of({Family::AnCmp, u.line});
    case UseKind::MenuLine:
        return Place::in(Designer::MenuDesigner, u.line, u.column);
    case UseKind::ScreenParameter:
    case UseKind::ScreenBacklight:
        return Place::in(Designer::RunTimeScreens, u.line, u.column);
    }
    return {};
}

std::string useWhere(const Use& u) {
    switch (u.kind) {
    case UseKind::Contact:
        return "contact";
    case UseKind::Coil:
        return "coil";
    case UseKind::StateCondition:
    case UseKind::StateUnit:
    case UseKind::StateOutput:
        return u.machine == 0 ? "state-a" : "state-b";
    case UseKind::TimerUnit:
        return "timer";
    case UseKind::CounterComparator:
        return "counter-comparator";
    case UseKind::AnalogComparator:
        return "analog-comparator";
    case UseKind::MenuLine:
        return "menu";
    case UseKind::ScreenParameter:
        return "screen";
    case UseKind::ScreenBacklight:
        return u.line == 0 ? "io-screen" : "screen";
    }
    return "?";
}

std::string usePosition(const Use& u) {
    switch (u.kind) {
    case UseKind::Contact:
    case UseKind::MenuLine:
    case UseKind::ScreenParameter:
        return std::to_string(u.line) + ":" + std::to_string(u.column);
    case UseKind::ScreenBacklight:
        return u.line == 0 ? "0" : std::to_string(u.line) + ":" + std::to_string(u.column);
    default:
        return std::to_string(u.line);
    }
}

// side is used only for comparators, where columns 1 and 2 are parameters A and B. Column 3 of an
// analog comparator is its hysteresis and takes no side.
std::string useDetail(const Use& u) {
    const std::string side = u.column == 1 ? "A:" : u.column == 2 ? "B:" : "";
    switch (u.kind) {
    case UseKind::Contact:
        return word(kContactModes, u.mode);
    case UseKind::Coil:
        return coilModeWord(u);
    case UseKind::StateCondition:
        return "C" + std::to_string(u.column) + ":" + word(kConditionStatus, u.mode);
    case UseKind::StateUnit:
    case UseKind::TimerUnit:
        return "unit";
    case UseKind::StateOutput:
        return u.mode == 2 ? "PLS" : "ON";
    case UseKind::CounterComparator:
        return side + word(kCounterParameters, u.mode);
    case UseKind::AnalogComparator:
        return u.column == 3 ? "hysteresis" : side + word(kAnalogParameters, u.mode);
    case UseKind::MenuLine:
        return word(kMenuParameters, u.mode);
    case UseKind::ScreenParameter:
        return word(kScreenParameters, u.mode);
    case UseKind::ScreenBacklight:
        return "backlight";
    }
    return "?";
}

BiText useDescription(const Use& u) {
    const auto num = [](int n) { return std::to_string(n); };
    const BiText machine = u.machine == 0 ? BiText{"State Machine A", "Durum Makinesi A"}
                                          : BiText{"State Machine B", "Durum Makinesi B"};
    const BiText stateLine = machine + BiText{", state " + num(u.line), ", durum " + num(u.line)};
    switch (u.kind) {
    case UseKind::Contact: {
        static const std::array<BiText, 4> modes = {{{"Normally Open", "Normalde Açık"},
                                                     {"Normally Closed", "Normalde Kapalı"},
                                                     {"Rising Edge", "Yükselen Kenar"},
                                                     {"Falling Edge", "Düşen Kenar"}}};
        const BiText mode =
            u.mode >= 0 && u.mode < 4 ? modes[static_cast<std::size_t>(u.mode)] : BiText::same("?");
        return BiText{"Contact, line " + num(u.line) + ", column " + num(u.column) + ": ",
                      "Kontak, satır " + num(u.line) + ", sütun " + num(u.column) + ": "} +
               mode;
    }
    case UseKind::Coil: {
        const std::int32_t k = familyInfo(u.element.family).coilKind;
        BiText mode = coilModeName(k, u.mode);
        // Mode 0 of a DQ, Aux or Scr coil reads "Coil", whatever the descriptor calls it. If no
        // mode name is found at all, the element's own name is shown.
        if (u.mode == 0 && (k == kind::DQ || k == kind::Aux || k == kind::Scr)) {
            mode = {"Coil", "Bobin"};
        }
        if (mode.empty()) {
            mode = BiText::same(elementName(u.element));
        }
        return BiText{"Coil, line " + num(u.line) + ": ", "Çıkış, satır " + num(u.line) + ": "} + mode;
    }
    case UseKind::StateCondition:
        return stateLine + BiText::same(", C" + num(u.column) + " " + word(kConditionStatus, u.mode));
    case UseKind::StateUnit:
        return stateLine + BiText{", timer unit", ", zaman birimi"};
    case UseKind::StateOutput:
        return stateLine + BiText::same(", Q" + num(u.column) + " " + (u.mode == 2 ? "PLS" : "ON"));
    case UseKind::TimerUnit:
        return BiText{"Unit of Tmr" + num(u.line), "Tmr" + num(u.line) + " birimi"};
    case UseKind::CounterComparator:
    case UseKind::AnalogComparator: {
        const std::string name = u.kind == UseKind::CounterComparator ? "CntCmp" : "AnCmp";
        if (u.column == 3) {
            return BiText{name + num(u.line) + ", hysteresis", name + num(u.line) + ", histeresiz"};
        }
        const std::string side = u.column == 1 ? "A" : "B";
        return BiText{name + num(u.line) + ", parameter " + side, name + num(u.line) + ", parametre " + side};
    }
    case UseKind::MenuLine:
        return BiText{"Menu level " + num(u.line) + ", line " + num(u.column) + ": " + useDetail(u),
                      "Menü seviye " + num(u.line) + ", satır " + num(u.column) + ": " + useDetail(u)};
    case UseKind::ScreenParameter:
        return BiText{"Screen " + num(u.line) + "." + num(u.column) + ": " + useDetail(u),
                      "Ekran " + num(u.line) + "." + num(u.column) + ": " + useDetail(u)};
    case UseKind::ScreenBacklight:
        if (u.line == 0) {
            return {"I/O states screen backlight", "G/Ç durum ekranı arka ışığı"};
        }
        return BiText{"Screen " + num(u.line) + "." + num(u.column) + ": backlight",
                      "Ekran " + num(u.line) + "." + num(u.column) + ": arka ışık"};
    }
    return BiText::same("?");
}

// Lists every valid element of every family in table order, then tallies the cross reference into
// that list. first holds the index where each family's block starts, so an element's slot is
// first[family] + number - 1. The second element of a family whose block starts at 10 sits at 11.
std::vector<ElementSummary> elementList(const Project& p) {
    std::vector<ElementSummary> list;
    std::array<std::size_t, kFamilyCount> first{};
    for (const FamilyInfo& f : kFamilies) {
        first[static_cast<std::size_t>(f.family)] = list.size();
        for (int n = 1; n <= f.count; ++n) {
            ElementSummary s;
            s.element = {f.family, n};
            s.ladderComment = elementLadderComment(p, s.element);
            list.push_back(std::move(s));
        }
    }
    std::vector<int> reads(list.size(), 0);
    for (const Use& u : crossReference(p)) {
        const std::size_t i = first[static_cast<std::size_t>(u.element.family)] +
                              static_cast<std::size_t>(u.element.number - 1);
        ElementSummary& s = list[i];
        if (u.kind == UseKind::Contact) {
            ++s.contacts;
        } else if (u.kind == UseKind::Coil) {
            ++s.coils;
        } else {
            ++s.references;
        }
        // Only uses for which u.reads() holds count toward reads, the number that decides "never
        // read" for outputs, auxiliaries, timers and counters.
        if (u.reads()) {
            ++reads[i];
        }
    }
    // Sets the two flags by family. DQ, Aux, Tmr and Cnt show "no coil" when contacts exist but no
    // coil does. Aux, Tmr and Cnt also show "never read" when coils exist but no counted use reads
    // them; DQ never does. Other families keep both flags false, except those handled below.
    for (std::size_t i = 0; i < list.size(); ++i) {
        ElementSummary& s = list[i];
        const Family f = s.element.family;
        const bool readsTables = s.references > 0;
        switch (f) {
        case Family::DQ:
        case Family::Aux:
        case Family::Tmr:
        case Family::Cnt:
            s.noCoil = s.contacts > 0 && s.coils == 0;
            s.neverRead = f != Family::DQ && s.coils > 0 && reads[i] == 0;
            break;
        case Family::SmAIn:
        case Family::SmBIn:
            // Rst, Jmp, Int and En act on the machine itself; In1..In16 are read by conditions.
            if (s.element.number > sm_coil::Enable) {
                // For machine inputs and timer ticks a table reference is the read and a coil is
                // the write. Either one alone raises the matching flag.
                s.noCoil = readsTables && s.coils == 0;
                s.neverRead = s.coils > 0 && !readsTables;
            }
            break;
        case Family::TmrTick:
            s.noCoil = readsTables && s.coils == 0;
            s.neverRead = s.coils > 0 && !readsTables;
            break;
        default:
            break;
        }
    }
    return list;
}

// Labels for the two flags that elementList sets, in both languages.
BiText noCoilText() {
    return {"no coil", "çıkışı yok"};
}
BiText neverReadText() {
    return {"never read", "hiç okunmuyor"};
}

} // namespace ladder
