#pragma once
// A cell of the ladder grid as the editor addresses it: grid column 0 is the line number, contact
// column c is grid column 2c - 1, link column c is grid column 2c, the coil is column 11 and the
// comment column 12; ladder line r is grid row r.

namespace ladder {

struct GridCell {
    int column = 1;
    int row = 1;
    bool operator==(const GridCell&) const = default;
};

} // namespace ladder
