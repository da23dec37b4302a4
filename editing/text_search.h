#pragma once
// Searching the project's texts: the ladder's line comments, the ladder comments and comments of
// every element, the comments of state lines, and the texts and comments of the LCD menu lines,
// level prompts and run-time screens. Letters match regardless of case, Turkish ones included
// (I, İ, ı and i all match each other).

#include "editing/cross_reference.h"

#include <string>
#include <string_view>
#include <vector>

namespace ladder {

struct TextHit {
    Place place;      // where a double click (or F3) leads
    BiText where;     // "Line 12 comment", "Tmr3 ladder comment", "Menu level 1, line 4"
    std::string text; // the whole text that matched (UTF-8)
    bool operator==(const TextHit&) const = default;
};

// Every text containing needle (UTF-8), in a fixed order: the ladder's line comments top to
// bottom, the elements in the element list's order, state machines A and B, menu lines, level
// prompts, screens. An empty needle finds nothing.
std::vector<TextHit> searchText(const Project& p, std::string_view needle);

// The hit after `current` in a list found by searchText, wrapping to the first; -1 for an empty
// list. `current` -1 gives the first hit.
int nextHit(const std::vector<TextHit>& hits, int current);

} // namespace ladder
