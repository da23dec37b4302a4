#pragma once
// Work files made the way another program following the file format would make them: the
// keystream, header and sum written out here again from the format's description, and the
// body given as plain bytes at the format's own file offsets. Tests use it to check the loader
// against something other than our own writer.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ladder::testing {

class IndependentFile {
  public:
    // A file of the given total size whose plain body bytes are all zero.
    explicit IndependentFile(std::size_t size) : bytes_(size, 0) {}

    void putInt32(std::size_t fileOffset, std::int32_t v) { std::memcpy(&bytes_[fileOffset], &v, 4); }
    void putByte(std::size_t fileOffset, std::uint8_t v) { bytes_[fileOffset] = v; }
    void putText(std::size_t fileOffset, const std::string& codePageBytes) {
        bytes_[fileOffset] = static_cast<std::uint8_t>(codePageBytes.size());
        std::memcpy(&bytes_[fileOffset + 1], codePageBytes.data(), codePageBytes.size());
    }

    // Scrambles bytes 20 .. size - trailing and writes the header; trailing bytes stay plain.
    std::vector<std::uint8_t> finish(const std::array<std::uint8_t, 10>& seed, std::size_t trailing) const {
        std::vector<std::uint8_t> out = bytes_;
        const std::uint32_t magic = 0x12345678;
        std::memcpy(&out[0], &magic, 4);
        std::memcpy(&out[4], seed.data(), 10);
        std::array<unsigned, 11> r{}; // r[1..10]
        for (int i = 1; i <= 10; ++i) {
            r[static_cast<std::size_t>(i)] = seed[static_cast<std::size_t>(i - 1)];
        }
        for (std::size_t n = 20; n < out.size() - trailing; ++n) {
            const unsigned k = (r[3] * r[7]) % 255 + 1;
            r[10] = k;
            for (int i = 1; i <= 8; ++i) {
                r[static_cast<std::size_t>(i)] = r[static_cast<std::size_t>(i + 1)];
            }
            r[9] = k;
            out[n] = static_cast<std::uint8_t>(out[n] ^ k);
        }
        std::uint32_t sum = 0;
        for (std::size_t n = 20; n < out.size(); ++n) {
            sum += out[n];
        }
        std::memcpy(&out[16], &sum, 4);
        return out;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace ladder::testing
