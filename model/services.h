#pragma once
// Small services the core needs from its surroundings, injected so that tests can fix them.

#include <cstdint>
#include <memory>

namespace ladder {

// A source of random bytes (0..255, uniform).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint8_t nextByte() = 0;
};

// The platform's random device, seeding a generator once.
std::unique_ptr<RandomSource> makeSystemRandomSource();

} // namespace ladder
