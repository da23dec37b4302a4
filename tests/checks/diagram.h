#pragma once
// Small ladder diagrams built in code on top of a new project.

#include "model/new_project.h"
#include "model/operands.h"
#include "model/project.h"

#include <cstdint>
#include <memory>

namespace ladder::testing {

// Link codes used by the diagrams.
namespace link {
inline constexpr std::int32_t Horizontal = 1, BranchDown = 2, BranchUp = 3, Vertical = 6, CornerLeftDown = 8,
                              CornerRightDown = 9, CornerLeftUp = 10, CornerRightUp = 11;
}

class Diagram {
  public:
    Diagram() : p_(makeNewProject()) { p_->LanguageSelection = 0; }

    Project& project() { return *p_; }
    const Project& project() const { return *p_; }
    Project* operator->() { return p_.get(); }

    Diagram& contact(int column, int line, std::int32_t kind, std::int32_t number, std::int32_t mode = 0) {
        contactCell(*p_, column, line) = {kind, number, mode};
        return *this;
    }
    Diagram& link(int column, int line, std::int32_t code) {
        linkCell(*p_, column, line) = code;
        return *this;
    }
    Diagram& coil(int line, std::int32_t kind, std::int32_t number, std::int32_t mode = 0) {
        coilCell(*p_, line) = {kind, number, mode};
        return *this;
    }

    // A complete rung: the contact in column 1, wires through columns 2..5, horizontal links, the coil.
    Diagram& rung(int line, ContactCell first, CoilCell last) {
        contact(1, line, first.Kind, first.Number, first.Mode);
        for (int c = 2; c <= kContactColumns; ++c) {
            contact(c, line, kind::Wire, 0);
        }
        for (int c = 1; c <= kContactColumns; ++c) {
            link(c, line, link::Horizontal);
        }
        return coil(line, last.Kind, last.Number, last.CoilMode);
    }

    // A rung driving the coil from DIn1 on the next free line.
    Diagram& drive(std::int32_t kind, std::int32_t number, std::int32_t mode = 0) {
        return rung(nextLine_++, {kind::DIn, 1, 0}, {kind, number, mode});
    }
    // A rung reading the contact on the next free line. It drives the level coil of a run-time screen
    // from Scr32 downwards: no warning looks at those, and no two readers share one.
    Diagram& read(std::int32_t kind, std::int32_t number) {
        const std::int32_t screen = 32 - readers_++ % 32;
        return rung(nextLine_++, {kind, number, 0}, {kind::Scr, screen, 0});
    }

  private:
    std::unique_ptr<Project> p_;
    int nextLine_ = 1;
    int readers_ = 0;
};

} // namespace ladder::testing
