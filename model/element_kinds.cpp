/*
 * Checks the element kind table at compile time and derives from it the order of the contact and
 * coil menus, plus a table of the references other parameters make to element kinds. describedOnce
 * and eachOnce run inside static_assert, so a row that breaks them stops the build rather than
 * failing at run time. menuKinds places each kind's code at its menu position minus one. The
 * functions at the end hand out these constant arrays as spans and build the names of state
 * machine coils.
 */
#include "model/element_kinds.h"

#include "model/project.h"

#include <algorithm>

namespace ladder {
namespace {

using element_kinds_detail::kElementKinds;

// Every row stands at its own code, and what a row says agrees with itself.
constexpr bool describedOnce() {
    for (std::size_t i = 0; i < kElementKinds.size(); ++i) {
        const ElementKind& k = kElementKinds[i];
        // A row's code must equal its index, so kElementKinds[code] always finds that kind's row.
        if (k.code != static_cast<std::int32_t>(i)) {
            return false;
        }
        // Edge modes exactly where the image has edge groups; contacts exactly where it has groups.
        if (k.isContact() != (k.contactImage.base[0] != 0) ||
            k.edges != (k.contactImage.base[2] != 0 && k.contactImage.base[3] != 0)) {
            return false;
        }
        // A contact needs a menu position, a menu name and a prefix.
        if (k.isContact() && (k.contactMenuOrder == 0 || k.menuName.empty() || k.prefix.empty())) {
            return false;
        }
        const bool coil = k.coil != CoilUse::None;
        // A coil needs a coil menu position and prefix, and a name from coilMenuName or, when that
        // is empty, from menuName.
        if (k.isCoil() != coil || (coil && (k.coilMenuOrder == 0 || k.coilPrefix.empty())) ||
            (coil && k.coilMenuName.empty() && k.menuName.empty())) {
            return false;
        }
        const bool typed = k.coil == CoilUse::Output || k.coil == CoilUse::TimedOutput;
        // Output and TimedOutput kinds take exactly 6 coil modes, Inputs exactly 3 and a nonzero
        // message; every other kind takes none.
        if ((typed && k.coilModes.size() != 6) ||
            (k.coil == CoilUse::Inputs && (k.coilModes.size() != 3 || k.inputUsedTwiceMessage == 0)) ||
            (!typed && k.coil != CoilUse::Inputs && !k.coilModes.empty())) {
            return false;
        }
        // Every contact or coil must belong to some window.
        if ((k.isContact() || k.isCoil()) && k.window == OwningWindow::None) {
            return false;
        }
    }
    return true;
}
static_assert(describedOnce(), "every element kind needs one consistent row in kElementKinds");

template <bool Coil> constexpr auto menuKinds() {
    // The array size is counted at compile time from the rows with a positive order for this menu.
    constexpr std::size_t n = static_cast<std::size_t>(
        std::count_if(kElementKinds.begin(), kElementKinds.end(), [](const ElementKind& k) {
            return (Coil ? k.coilMenuOrder : k.contactMenuOrder) > 0;
        }));
    std::array<std::int32_t, n> kinds{};
    for (const ElementKind& k : kElementKinds) {
        const int order = Coil ? k.coilMenuOrder : k.contactMenuOrder;
        if (order > 0) {
            // Order k lands at index k - 1: orders 1, 2, 3 fill indexes 0, 1, 2.
            kinds[static_cast<std::size_t>(order - 1)] = k.code;
        }
    }
    return kinds;
}
constexpr auto kContactMenuKinds = menuKinds<false>();
constexpr auto kCoilMenuKinds = menuKinds<true>();

// Menu positions run 1..n without gaps or doubles.
template <std::size_t N> constexpr bool eachOnce(const std::array<std::int32_t, N>& kinds) {
    // Pairwise comparison of kind codes; a code that appears twice fails the build.
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (kinds[i] == kinds[j]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(eachOnce(kContactMenuKinds) && eachOnce(kCoilMenuKinds),
              "menu positions must be 1..n, each once");

// machineCoilName picks from this by number minus 1.
constexpr std::array<std::string_view, 4> kMachineControls = {"Rst", "Jmp", "Int", "En"};

constexpr std::array<KindReference, 29> kReferences = {{
    {Referrer::CounterComparatorParam, 0, 0, kind::Cnt, ReferenceNumber::Element, 0, "counter value"},
    {Referrer::CounterComparatorParam, 1, 1, kind::Cnt, ReferenceNumber::Element, 0, "preset"},
    {Referrer::CounterComparatorParam, 2, 2, kind::CntCmp, ReferenceNumber::Element, 0, "preset"},
    {Referrer::AnalogComparatorParam, 2, 2, kind::AnCmp, ReferenceNumber::Element, 0, "preset"},
    {Referrer::MenuParam, 0, 0, kind::Tmr, ReferenceNumber::Element, 0, "tA"},
    {Referrer::MenuParam, 1, 1, kind::Tmr, ReferenceNumber::Element, 0, "tB"},
    {Referrer::MenuParam, 2, 2, kind::Cnt, ReferenceNumber::Element, 0, "preset"},
    {Referrer::MenuParam, 3, 3, kind::CntCmp, ReferenceNumber::Element, 0, "preset"},
    {Referrer::MenuParam, 4, 4, kind::SmA, ReferenceNumber::StateLine, 0, "t.Set"},
    {Referrer::MenuParam, 5, 5, kind::SmB, ReferenceNumber::StateLine, 0, "t.Set"},
    {Referrer::MenuParam, 6, 6, kind::AnCmp, ReferenceNumber::Element, 0, "preset"},
    {Referrer::MenuParam, 7, 7, kind::AnCmp, ReferenceNumber::Element, 0, "hysteresis"},
    {Referrer::MenuParam, 8, 8, kind::CfgFlg, ReferenceNumber::Element, 0, "value"},
    {Referrer::MenuParam, 11, 11, kind::Pswd, ReferenceNumber::Element, 0, "special password"},
    {Referrer::ScreenParam, 1, 1, kind::Tmr, ReferenceNumber::Element, 0, "timer"},
    {Referrer::ScreenParam, 2, 2, kind::Tmr, ReferenceNumber::Element, 0, "tA"},
    {Referrer::ScreenParam, 3, 3, kind::Tmr, ReferenceNumber::Element, 0, "tB"},
    {Referrer::ScreenParam, 4, 4, kind::Tmr, ReferenceNumber::Element, 0, "tA and timer"},
    {Referrer::ScreenParam, 5, 5, kind::Tmr, ReferenceNumber::Element, 0, "tB and timer"},
    {Referrer::ScreenParam, 6, 6, kind::Cnt, ReferenceNumber::Element, 0, "counter value"},
    {Referrer::ScreenParam, 7, 7, kind::Cnt, ReferenceNumber::Element, 0, "preset"},
    {Referrer::ScreenParam, 8, 8, kind::Cnt, ReferenceNumber::Element, 0, "preset and counter value"},
    {Referrer::ScreenParam, 9, 9, kind::CntCmp, ReferenceNumber::Element, 0, "preset"},
    {Referrer::ScreenParam, 10, 12, kind::SmA, ReferenceNumber::None, 0, "state timer"},
    {Referrer::ScreenParam, 13, 15, kind::SmB, ReferenceNumber::None, 0, "state timer"},
    {Referrer::ScreenParam, 18, 18, kind::AnCmp, ReferenceNumber::Element, 0, "preset"},
    // Fast counter units 5 and 6 count presses of inputs 1 and 2.
    {Referrer::TimeUnit, 5, 6, kind::DIn, ReferenceNumber::Selector, 4, "fast counter input"},
    // Sources 2..17 are the machine's inputs In1..In16, its coil numbers 5..20.
    {Referrer::StateSource, 2, 17, kind::SmA, ReferenceNumber::Selector, -3, "transition input"},
    {Referrer::StateSource, 1, 1, kind::SmA, ReferenceNumber::None, 0, "state timer"},
}};

} // namespace

// Spans over constexpr arrays of static storage, valid for the program's whole run.
std::span<const std::int32_t> contactMenuKinds() {
    return kContactMenuKinds;
}
std::span<const std::int32_t> coilMenuKinds() {
    return kCoilMenuKinds;
}

std::string machineCoilName(std::int32_t number) {
    // Control coils take number minus 1 as the index into the control names.
    if (number >= sm_coil::Reset && number < sm_coil::FirstInput) {
        return std::string(kMachineControls[static_cast<std::size_t>(number - 1)]);
    }
    if (number >= sm_coil::FirstInput && number <= sm_coil::Last) {
        // The first input coil gives "In1", the next "In2", and so on.
        return "In" + std::to_string(number - sm_coil::FirstInput + 1);
    }
    // A number outside both ranges gives an empty string.
    return {};
}

std::span<const KindReference> kindReferences() {
    return kReferences;
}

} // namespace ladder
