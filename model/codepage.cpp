/*
 * Builds code page 1254 conversion from two lookup tables that are filled once, on first use, by
 * asking iconv to decode each of the 256 bytes; after that no string conversion calls iconv.
 * toUtf8 maps each byte through the decode table and writes the UTF-8 itself. fromUtf8 reads UTF-8
 * with its own decoder and looks each code point up in the reverse table, writing "?" and clearing
 * exact on any failure. encodedLength and canEncode each run a full fromUtf8 and keep one part of
 * its answer.
 */
#include "model/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace ladder::cp1254 {
namespace {

// The code page as two lookup tables, filled once from iconv: byte -> code point, and back.
struct Tables {
    std::array<char32_t, 256> toUnicode{};
    // Built from toUnicode after every byte is mapped; if two bytes ever decoded to the same code
    // point, emplace would keep the lower byte.
    std::unordered_map<char32_t, unsigned char> fromUnicode;

    Tables() {
        iconv_t cd = iconv_open("UTF-32LE", "CP1254");
        // If this throws, the function-local static in tables() stays uninitialised, so the next
        // call tries the construction again.
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("the platform's iconv has no CP1254 converter");
        }
        for (unsigned b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char* inPtr = &in;
            std::size_t inLeft = 1;
            std::array<unsigned char, 8> out{};
            char* outPtr = reinterpret_cast<char*>(out.data());
            std::size_t outLeft = out.size();
            // Each byte is converted on its own, so no state may carry over from the previous
            // byte.
            iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state
            const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            // One decoded character is exactly 4 bytes of UTF-32, leaving 8 - 4 = 4 bytes free; an
            // error, or any other amount of output, counts as undefined.
            if (rc == static_cast<std::size_t>(-1) || outLeft != out.size() - 4) {
                // Undefined in the code page: keep the byte as the C1 control of the same value.
                toUnicode[b] = static_cast<char32_t>(b);
            } else {
                // Little-endian assembly: bytes 1E 01 00 00 give U+011E.
                toUnicode[b] =
                    static_cast<char32_t>(std::uint32_t{out[0]} | std::uint32_t{out[1]} << 8 |
                                          std::uint32_t{out[2]} << 16 | std::uint32_t{out[3]} << 24);
            }
        }
        iconv_close(cd);
        for (unsigned b = 0; b < 256; ++b) {
            fromUnicode.emplace(toUnicode[b], static_cast<unsigned char>(b));
        }
    }
};

const Tables& tables() {
    // Built on the first call only; C++ makes this initialisation thread-safe.
    static const Tables t;
    return t;
}

// Picks the UTF-8 length by range; U+011E (below 0x800) gives 0xC4 (0xC0 | 0x11E >> 6) then 0x9E
// (0x80 | 0x1E).
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one code point; returns false (and skips one byte) on malformed input.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t extra = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        extra = 3;
    } else {
        ++i;
        return false;
    }
    // The last byte of the sequence is at i + extra, so it must be below size; a 3-byte lead at i
    // = 0 in a 2-byte text fails here.
    if (i + extra >= s.size()) { // the sequence runs past the end of the text
        ++i;
        return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        // Only the lead byte is skipped, so this byte is read again as the start of the next
        // character.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    // A value above U+10FFFF still consumes its whole sequence and yields one "?".
    return cp <= 0x10FFFF;
}

} // namespace

std::string toUtf8(std::string_view bytes) {
    const Tables& t = tables();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        appendUtf8(out, t.toUnicode[static_cast<unsigned char>(c)]);
    }
    return out;
}

Encoded fromUtf8(std::string_view utf8) {
    const Tables& t = tables();
    Encoded e;
    e.bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        // A failed read has already moved i forward, so the loop always makes progress.
        if (!nextCodePoint(utf8, i, cp)) {
            e.bytes += '?';
            e.exact = false;
            continue;
        }
        // The C1 controls that toUtf8 gives undefined bytes are in this table too, so those bytes
        // come back unchanged.
        const auto it = t.fromUnicode.find(cp);
        if (it == t.fromUnicode.end()) {
            e.bytes += '?';
            e.exact = false;
        } else {
            e.bytes += static_cast<char>(it->second);
        }
    }
    return e;
}

std::size_t encodedLength(std::string_view utf8) {
    // Each "?" written in place of an unencodable character counts as one byte.
    return fromUtf8(utf8).bytes.size();
}

bool canEncode(std::string_view utf8) {
    return fromUtf8(utf8).exact;
}

// Works on already encoded bytes, so the double quote here is the single byte 0x22.
std::string quotesToDegreeSigns(std::string_view codePageBytes) {
    std::string out(codePageBytes);
    for (char& c : out) {
        if (c == '"') {
            c = kDegreeSign;
        }
    }
    return out;
}

} // namespace ladder::cp1254
