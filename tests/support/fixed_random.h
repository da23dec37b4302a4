#pragma once
// A RandomSource double that repeats the bytes 1..10.

#include "model/services.h"

namespace ladder::testing {

class FixedRandom final : public RandomSource {
  public:
    std::uint8_t nextByte() override { return source_.nextByte(); }

  private:
    RepeatingRandomSource source_{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
};

} // namespace ladder::testing
