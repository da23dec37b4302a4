#pragma once
// Which elements the ladder diagram reads as contacts and drives as coils, gathered in one pass over
// the grid. Kinds and numbers come from the project unchecked: a cell whose kind is unknown, whose
// number lies outside its kind's range, or whose coil mode is not 0..5 takes no part in what that
// value would select (an unknown coil mode still counts the coil as used).

#include "model/project.h"

#include <array>
#include <cstdint>

namespace ladder {

class LadderUsage {
  public:
    static constexpr int kKinds = 24;    // OperandKind 0..23
    static constexpr int kNumbers = 49;  // element numbers 1..48 (index 0 unused)
    static constexpr int kCoilModes = 6; // CoilMode 0..5 (timer and counter inputs 0..2)

    explicit LadderUsage(const Project& p);

    // Some contact cell holds this kind and number (any contact mode).
    bool contact(std::int32_t kind, std::int64_t number) const;
    // Some coil cell holds this kind and number (any coil mode or input).
    bool coil(std::int32_t kind, std::int64_t number) const;
    // Number of coil cells of this kind and number whose CoilMode is mode.
    int coilCount(std::int32_t kind, std::int64_t number, std::int64_t mode) const;
    bool coilWithMode(std::int32_t kind, std::int64_t number, std::int64_t mode) const {
        return coilCount(kind, number, mode) > 0;
    }
    // Some contact cell / coil cell holds this kind with a number valid for it.
    bool anyContactOfKind(std::int32_t kind) const;
    bool anyCoilOfKind(std::int32_t kind) const;

  private:
    static bool validIndex(std::int32_t kind, std::int64_t number);

    std::array<std::array<bool, kNumbers>, kKinds> contacts_{};
    std::array<std::array<bool, kNumbers>, kKinds> coils_{};
    std::array<std::array<std::array<std::uint16_t, kCoilModes>, kNumbers>, kKinds> coilModes_{};
};

} // namespace ladder
