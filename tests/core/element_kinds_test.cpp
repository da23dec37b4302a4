// The table of element kinds: what the compile-time check cannot see (layouts and references
// across rows) and the names of the state machine coils.

#include "model/element_kinds.h"
#include "model/operands.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace ladder {
namespace {

// The image bytes a contact group of a kind occupies, with the bits it uses in each.
std::set<std::pair<int, int>> imageBits(const ElementKind& k) {
    std::set<std::pair<int, int>> bits;
    const int size = k.contactImage.groupSize > 0 ? k.contactImage.groupSize : k.contactMax;
    for (const std::uint8_t base : k.contactImage.base) {
        if (base == 0) {
            continue;
        }
        for (int n = 1; n <= size; ++n) {
            switch (k.contactImage.bits) {
            case ImageBits::Standard:
                bits.insert({base + (n - 1) / 8, (n - 1) % 8});
                break;
            case ImageBits::LowNibble:
                bits.insert({base, n - 1});
                break;
            case ImageBits::HighNibble:
                bits.insert({base, n + 3});
                break;
            }
        }
    }
    return bits;
}

TEST(ElementKinds, ContactGroupsOfTwoKindsNeverShareABit) {
    std::set<std::pair<int, int>> taken;
    for (const ElementKind& k : elementKinds()) {
        for (const auto& bit : imageBits(k)) {
            EXPECT_TRUE(taken.insert(bit).second)
                << k.prefix << " uses byte 0x" << std::hex << bit.first << " bit " << bit.second << " again";
        }
    }
}

TEST(ElementKinds, NibbleGroupsHoldAtMostFourElements) {
    for (const ElementKind& k : elementKinds()) {
        if (k.contactImage.bits != ImageBits::Standard) {
            EXPECT_LE(k.contactMax, 4) << k.prefix;
        }
    }
}

TEST(ElementKinds, EveryReferenceNamesAnElementKindItCanReach) {
    for (const KindReference& r : kindReferences()) {
        const ElementKind& k = elementKind(r.kind);
        EXPECT_TRUE(k.isContact() || k.isCoil()) << r.what;
        EXPECT_LE(r.first, r.last) << r.what;
        if (r.number == ReferenceNumber::Selector) {
            // The numbers the selectors name are elements of the kind.
            EXPECT_GE(r.first - r.numberOffset, 1) << r.what;
            EXPECT_LE(r.last - r.numberOffset, std::max(k.contactMax, k.coilMax)) << r.what;
        }
    }
    // No selector of a table is described twice.
    for (const KindReference& a : kindReferences()) {
        for (const KindReference& b : kindReferences()) {
            if (&a != &b && a.from == b.from) {
                EXPECT_TRUE(a.last < b.first || b.last < a.first) << a.what << " and " << b.what;
            }
        }
    }
}

TEST(ElementKinds, MenusOfferEveryContactAndCoilKindOnce) {
    std::set<std::int32_t> contacts(contactMenuKinds().begin(), contactMenuKinds().end());
    std::set<std::int32_t> coils(coilMenuKinds().begin(), coilMenuKinds().end());
    for (const ElementKind& k : elementKinds()) {
        EXPECT_EQ(contacts.count(k.code), k.isContact() ? 1U : 0U) << k.code;
        EXPECT_EQ(coils.count(k.code), k.isCoil() ? 1U : 0U) << k.code;
    }
    EXPECT_EQ(contactMenuKinds().size(), contacts.size());
    EXPECT_EQ(contactMenuKinds().front(), kind::DIn);
    EXPECT_EQ(contactMenuKinds().back(), kind::Sys);
}

TEST(ElementKinds, MachineCoilNamesAndUnknownCodes) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, ""}, {1, "Rst"}, {2, "Jmp"}, {3, "Int"}, {4, "En"}, {5, "In1"}, {20, "In16"}, {21, ""}, {-7, ""},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(machineCoilName(number), name) << number;
    }
    // Stored kinds outside the table read as the empty kind.
    for (const std::int32_t code : {-1, kind::Last + 1, 1 << 30}) {
        EXPECT_EQ(elementKind(code).code, kind::Empty);
        EXPECT_FALSE(elementKind(code).isContact() || elementKind(code).isCoil());
    }
}

} // namespace
} // namespace ladder
