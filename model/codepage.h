#pragma once
// Conversion between UTF-8 (what the program shows and the JSON form holds) and code page 1254
// (what the project blocks store). The mapping comes from the platform's iconv.

#include "model/short_string.h"

#include <string>
#include <string_view>

namespace ladder::cp1254 {

// Decodes code-page bytes to UTF-8. Every byte has a character: the bytes the code page leaves
// undefined (0x81, 0x8D..0x90, 0x9D, 0x9E) decode to the C1 control of the same value, which
// encodes back to the same byte, so a stored byte is never lost.
std::string toUtf8(std::string_view bytes);

struct Encoded {
    std::string bytes;
    bool exact = true; // false: some character (or malformed UTF-8) was replaced by "?"
};

// Encodes UTF-8 text to code-page bytes; a character the code page cannot hold becomes "?".
Encoded fromUtf8(std::string_view utf8);

// Number of code-page bytes the text takes (capacities count these, not UTF-8 bytes).
std::size_t encodedLength(std::string_view utf8);

// Whether every character of the text has a code-page byte.
bool canEncode(std::string_view utf8);

// The code-page byte of the degree sign, which LCD texts store in place of a double quote.
inline constexpr char kDegreeSign = static_cast<char>(0xB0);

// LCD lines store every double quote as the degree sign, so that a user can type one.
std::string quotesToDegreeSigns(std::string_view codePageBytes);

} // namespace ladder::cp1254

namespace ladder {

// The text of a stored field as UTF-8 (its length byte clamped to the capacity).
template <std::size_t N> std::string text(const ShortString<N>& s) {
    return cp1254::toUtf8(s.bytes());
}

// Stores UTF-8 text into a field: encoded to the code page, cut to the capacity.
template <std::size_t N> StoreResult setText(ShortString<N>& s, std::string_view utf8) {
    const cp1254::Encoded e = cp1254::fromUtf8(utf8);
    StoreResult r;
    r.encodable = e.exact;
    r.truncated = !s.assignBytes(e.bytes);
    return r;
}

} // namespace ladder
