#pragma once
// Grids keep the program's own colours under a light palette, pixel for pixel; under a dark one
// (a dark desktop theme, or a dark application palette) the colours that only mean "background",
// "text", "header" or "grid line" come from the widget's palette instead. Colours that carry a
// meaning (power flow, lamps, refused or highlighted cells) stay as they are either way.

#include <QPalette>

namespace ladder {

// A dark palette: light text on a dark base.
inline bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

} // namespace ladder
