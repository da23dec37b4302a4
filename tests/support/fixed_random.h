#pragma once
// A RandomSource double that repeats a fixed list of bytes.

#include "model/services.h"

#include <vector>

namespace ladder::testing {

class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) : bytes_(std::move(bytes)) {}
    std::uint8_t nextByte() override {
        const std::uint8_t b = bytes_[next_];
        next_ = (next_ + 1) % bytes_.size();
        return b;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

} // namespace ladder::testing
