/*
 * Checks the cp1254 conversions between UTF-8 and single code-page bytes, and the `exact` flag
 * that reports any loss. It also checks the capacity-limited ShortString stores, where capacity
 * counts code-page bytes. The ladder-comment and LCD-line field helpers are tested last, because
 * they store through the same conversions.
 */
#include "model/codepage.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

// The letters must encode with no loss and decode back to the identical UTF-8 string.
TEST(CodePage, TurkishLettersRoundTripThroughTheCodePage) {
    const std::string turkish = "ĞÜŞİÖÇğüşıöç°";
    const cp1254::Encoded e = cp1254::fromUtf8(turkish);
    EXPECT_TRUE(e.exact);
    EXPECT_EQ(e.bytes, "\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7\xB0");
    EXPECT_EQ(cp1254::toUtf8(e.bytes), turkish);
}

// Decoding any byte value and encoding the result must give back that single byte with `exact`
// set, so decoding never loses a byte.
TEST(CodePage, EveryByteDecodesAndEncodesBackToItself) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const cp1254::Encoded e = cp1254::fromUtf8(cp1254::toUtf8(byte));
        EXPECT_TRUE(e.exact) << b;
        EXPECT_EQ(e.bytes, byte) << b;
    }
    // The bytes the code page leaves undefined decode to the C1 control of the same value.
    EXPECT_EQ(cp1254::toUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(cp1254::toUtf8("\x9E"), "\xC2\x9E");
}

TEST(CodePage, UnencodableCharactersBecomeQuestionMarksAndAreReported) {
    // The euro sign has a single code-page byte, while the CJK character has none and becomes '?'.
    // That clears `exact`, but the rest of the string still goes through.
    const cp1254::Encoded e = cp1254::fromUtf8("a€b漢c");
    EXPECT_FALSE(e.exact);
    EXPECT_EQ(e.bytes, "a\x80"
                       "b?c");
    EXPECT_FALSE(cp1254::canEncode("漢"));
    // Malformed UTF-8 is refused the same way, one "?" per bad byte.
    const cp1254::Encoded bad = cp1254::fromUtf8("x\xC3");
    EXPECT_FALSE(bad.exact);
    EXPECT_EQ(bad.bytes, "x?");
}

TEST(CodePage, CapacitiesCountCodePageBytes) {
    // The length counts code-page bytes, not UTF-8 bytes. Ş takes two UTF-8 bytes but one
    // code-page byte, so these 16 characters fit a ShortString<16> exactly.
    EXPECT_EQ(cp1254::encodedLength("Şifre / Password"), 16u);
    ShortString<16> s{};
    EXPECT_TRUE(setText(s, "Şifre / Password").exact());
    EXPECT_EQ(text(s), "Şifre / Password");
    // One more character overflows, so the store reports truncated and keeps the first 16 bytes.
    const StoreResult cut = setText(s, "Şifre / Password!");
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(s.size(), 16u);
}

TEST(CodePage, StoredLengthBeyondCapacityReadsAsCapacity) {
    ShortString<4> s{};
    setText(s, "7A3C");
    // Forcing the stored length past the capacity checks that text() reads at most 4 bytes instead
    // of the stored 200.
    s.length = 200;
    EXPECT_EQ(text(s), "7A3C");
}

TEST(CodePage, DoubleQuotesBecomeDegreeSigns) {
    EXPECT_EQ(cp1254::quotesToDegreeSigns("25\"C"), "25\xB0"
                                                    "C");
}

} // namespace
} // namespace ladder

#include "editing/text_fields.h"

namespace ladder {
namespace {

TEST(TextFields, LadderCommentsAreCutAndCarryTheirFlag) {
    LadderCommentText field{};
    std::int32_t flag = 0;
    // The 25-character input is cut to the field's 20 bytes, and the flag is set to 1. Storing an
    // empty text clears both the field and the flag.
    EXPECT_TRUE(storeLadderComment(field, flag, "Yirmi beş karakterlik bir").truncated);
    EXPECT_EQ(text(field), "Yirmi beş karakterli");
    EXPECT_EQ(flag, 1);
    storeLadderComment(field, flag, "");
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(field.empty());
}

TEST(TextFields, LcdLinesStoreQuotesAsDegreeSignsAndFitTheDisplay) {
    ShortString<16> line{};
    // A double quote is stored as the degree sign. A line longer than 16 bytes is truncated to the
    // display width.
    EXPECT_TRUE(storeLcdLine(line, "Sicaklik: 25\"C").exact());
    EXPECT_EQ(text(line), "Sicaklik: 25°C");
    EXPECT_TRUE(storeLcdLine(line, "0123456789abcdefXYZ").truncated);
    EXPECT_EQ(text(line), "0123456789abcdef");
}

} // namespace
} // namespace ladder
