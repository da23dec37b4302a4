#pragma once
// The device's 2 x 16 character LCD as cells of code page 1254 bytes, and the one way texts are
// placed on it: by the simulated device, the screen and menu previews and the command-line tool.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ladder {

inline constexpr int kLcdCells = 32; // positions 1..16 are row 1, 17..32 row 2

struct LcdView {
    std::array<char, kLcdCells> cells{};
    bool backlight = true;

    LcdView() { cells.fill(' '); }
    // Row 1 or 2 as UTF-8, one character per cell.
    std::string rowText(int row) const;
    bool operator==(const LcdView&) const = default;
};

// How text that runs past column 16 behaves.
enum class LcdOverflow {
    SpillIntoRow2, // the device: positions run on from row 1 into row 2; outside 1..32 is dropped
    CutAtColumn16, // the previews: a text stays on its row; columns outside 1..16 are dropped
};

// Writes code-page bytes at (row, col) on. Rows and columns come from files: anything that
// falls outside the display is dropped, never written elsewhere.
void placeLcdText(LcdView& view, std::int64_t row, std::int64_t col, std::string_view bytes,
                  LcdOverflow overflow = LcdOverflow::SpillIntoRow2);

// Two stored LCD rows (at most 16 characters each) with a parameter text placed over them.
LcdView composeLcd(std::string_view line1, std::string_view line2, std::int64_t row, std::int64_t col,
                   std::string_view parameterText, LcdOverflow overflow = LcdOverflow::SpillIntoRow2);

} // namespace ladder
