#pragma once
// Small services the core needs from its surroundings, injected so that tests can fix them.

#include <cstdint>
#include <memory>
#include <vector>

namespace ladder {

// A source of random bytes (0..255, uniform).
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual std::uint8_t nextByte() = 0;
};

// The platform's random device, seeding a generator once.
std::unique_ptr<RandomSource> makeSystemRandomSource();

// Repeats a fixed list of bytes (not empty): for byte-exact files and for tests.
class RepeatingRandomSource final : public RandomSource {
  public:
    explicit RepeatingRandomSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint8_t nextByte() override {
        const std::uint8_t b = bytes_[next_];
        next_ = (next_ + 1) % bytes_.size();
        return b;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

} // namespace ladder
