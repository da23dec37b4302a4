/*
 * Provides the production random source: a Mersenne Twister seeded once from std::random_device,
 * drawing uniform bytes 0..255 through an int distribution behind the RandomSource interface.
 */
#include "model/services.h"

#include <random>

namespace ladder {
namespace {

class SystemRandomSource final : public RandomSource {
  public:
    SystemRandomSource() : engine_(std::random_device{}()) {}
    std::uint8_t nextByte() override { return static_cast<std::uint8_t>(byte_(engine_)); }

  private:
    std::mt19937 engine_;
    std::uniform_int_distribution<int> byte_{0, 255};
};

} // namespace

std::unique_ptr<RandomSource> makeSystemRandomSource() {
    return std::make_unique<SystemRandomSource>();
}

} // namespace ladder
