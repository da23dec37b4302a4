/*
 * Places code-page-1254 bytes into the 32 LCD cells and reads a row back as UTF-8. composeLcd
 * writes both stored rows first and the parameter text last, so the parameter overwrites whatever
 * cells it reaches.
 */
#include "model/lcd_view.h"

#include "model/codepage.h"

namespace ladder {

std::string LcdView::rowText(int row) const {
    if (row != 1 && row != 2) {
        return {};
    }
    // Row 1 is cells 0 to 15 and row 2 is cells 16 to 31.
    const auto first = static_cast<std::size_t>((row - 1) * 16);
    return cp1254::toUtf8(std::string_view(cells.data() + first, 16));
}

void placeLcdText(LcdView& view, std::int64_t row, std::int64_t col, std::string_view bytes,
                  LcdOverflow overflow) {
    // These bounds keep row and column arithmetic far from int64 overflow.
    if (row < -1000 || row > 1000 || col < -1000000 || col > 1000000) {
        return; // far outside the display: nothing of the text can land on it
    }
    // In CutAtColumn16 mode, text on any row other than 1 or 2 is skipped whole.
    if (overflow == LcdOverflow::CutAtColumn16 && row != 1 && row != 2) {
        return;
    }
    std::int64_t column = col;
    for (const char ch : bytes) {
        const bool onRow = column >= 1 && column <= 16;
        const std::int64_t position = (row - 1) * 16 + column;
        // Row 1, column 15, "ABCD": in spill mode the positions are 15 to 18, so C and D land on
        // row 2, columns 1 and 2. In cut mode only A and B are shown.
        if (overflow == LcdOverflow::CutAtColumn16 ? onRow : position >= 1 && position <= kLcdCells) {
            view.cells[static_cast<std::size_t>(position - 1)] = ch;
        }
        ++column;
    }
}

LcdView composeLcd(std::string_view line1, std::string_view line2, std::int64_t row, std::int64_t col,
                   std::string_view parameterText, LcdOverflow overflow) {
    LcdView view;
    // Each stored row is cut to 16 bytes and starts at column 1, so it stays on its own row.
    placeLcdText(view, 1, 1, line1.substr(0, 16));
    placeLcdText(view, 2, 1, line2.substr(0, 16));
    placeLcdText(view, row, col, parameterText, overflow);
    return view;
}

} // namespace ladder
