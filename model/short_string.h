#pragma once
// Length-prefixed texts of the work file: one length byte, then a fixed capacity of code page 1254 bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ladder {

// How a text fared when it was stored into a fixed-capacity field.
struct StoreResult {
    bool encodable = true;  // false: a character the code page cannot hold was stored as "?"
    bool truncated = false; // true: the text was cut to the field's capacity
    bool exact() const { return encodable && !truncated; }
};

// A short string[N] as it lies in memory and in the work file: N + 1 bytes, alignment 1.
// The length byte comes from files and is not trusted: every reader clamps it to N.
template <std::size_t N> struct ShortString {
    std::uint8_t length;
    std::array<std::uint8_t, N> chars;

    static constexpr std::size_t capacity = N;

    std::size_t size() const { return std::min<std::size_t>(length, N); }
    bool empty() const { return size() == 0; }

    // The stored code-page bytes (at most N).
    std::string_view bytes() const { return {reinterpret_cast<const char*>(chars.data()), size()}; }

    // Stores code-page bytes, cut to the capacity; the bytes after the text are zeroed so that
    // equal texts compare equal byte for byte. Returns true when nothing was cut.
    bool assignBytes(std::string_view raw) {
        const std::size_t n = std::min(raw.size(), N);
        chars.fill(0);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(raw.data()), n, chars.begin());
        length = static_cast<std::uint8_t>(n);
        return n == raw.size();
    }

    void clear() { assignBytes({}); }
};

static_assert(sizeof(ShortString<4>) == 5 && alignof(ShortString<4>) == 1);
static_assert(sizeof(ShortString<20>) == 21 && sizeof(ShortString<45>) == 46);

} // namespace ladder
