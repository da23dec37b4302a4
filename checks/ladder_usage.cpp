#include "checks/ladder_usage.h"

#include "model/operands.h"

namespace ladder {

LadderUsage::LadderUsage(const Project& p) {
    for (int column = 1; column <= kContactColumns; ++column) {
        for (int line = 1; line <= kLadderLines; ++line) {
            const ContactCell& c = contactCell(p, column, line);
            if (validIndex(c.Kind, c.Number) && c.Number <= contactNumberMax(c.Kind)) {
                contacts_[static_cast<std::size_t>(c.Kind)][static_cast<std::size_t>(c.Number)] = true;
            }
        }
    }
    for (int line = 1; line <= kLadderLines; ++line) {
        const CoilCell& c = coilCell(p, line);
        if (!validIndex(c.Kind, c.Number) || c.Number > coilNumberMax(c.Kind)) {
            continue;
        }
        const auto k = static_cast<std::size_t>(c.Kind);
        const auto n = static_cast<std::size_t>(c.Number);
        coils_[k][n] = true;
        if (c.CoilMode >= 0 && c.CoilMode < kCoilModes) {
            ++coilModes_[k][n][static_cast<std::size_t>(c.CoilMode)];
        }
    }
}

bool LadderUsage::validIndex(std::int32_t kind, std::int64_t number) {
    return kind >= 0 && kind < kKinds && number >= 1 && number < kNumbers;
}

bool LadderUsage::contact(std::int32_t kind, std::int64_t number) const {
    return validIndex(kind, number) &&
           contacts_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(number)];
}

bool LadderUsage::coil(std::int32_t kind, std::int64_t number) const {
    return validIndex(kind, number) &&
           coils_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(number)];
}

int LadderUsage::coilCount(std::int32_t kind, std::int64_t number, std::int64_t mode) const {
    if (!validIndex(kind, number) || mode < 0 || mode >= kCoilModes) {
        return 0;
    }
    return coilModes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(number)]
                     [static_cast<std::size_t>(mode)];
}

bool LadderUsage::anyContactOfKind(std::int32_t kind) const {
    if (kind < 0 || kind >= kKinds) {
        return false;
    }
    for (bool used : contacts_[static_cast<std::size_t>(kind)]) {
        if (used) {
            return true;
        }
    }
    return false;
}

bool LadderUsage::anyCoilOfKind(std::int32_t kind) const {
    if (kind < 0 || kind >= kKinds) {
        return false;
    }
    for (bool used : coils_[static_cast<std::size_t>(kind)]) {
        if (used) {
            return true;
        }
    }
    return false;
}

} // namespace ladder
