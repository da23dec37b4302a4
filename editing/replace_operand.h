#pragma once
// Replacing an operand: Tmr3 by Tmr7 in the whole diagram or in a range of lines, in contacts,
// coils or both, and optionally the element's table row and the references of the state machines,
// comparators, timers and LCD menus and screens along with it. A plan says what will change before
// anything does; a refused plan names the places that stand in the way.

#include "editing/cross_reference.h"
#include "model/document.h"

#include <vector>

namespace ladder {

struct ReplaceRequest {
    Element from;
    Element to;
    int firstLine = 1;
    int lastLine = kLadderLines;
    bool contacts = true;
    bool coils = true;
    // Also the table row (parameters, ladder comment, comment) and the references outside the
    // ladder; then every use of the element must move.
    bool withParameters = false;
};

struct ReplacePlan {
    bool refused = false;
    BiText reason;             // why it is refused
    std::vector<Use> blocking; // the places that stand in the way
    std::vector<Use> changes;  // the uses that will name the new element
    std::vector<Use> staying;  // uses that cannot move (the screens' Aux48 backlight)
    bool movesRow = false;
    int contacts = 0;
    int coils = 0;
    int references = 0;

    // "3 contacts, 2 coils, 1 reference, the table row" in a language.
    BiText summary() const;
};

ReplacePlan planReplace(const Project& p, const ReplaceRequest& request);

// Applies the plan in one edit of the document (one undo step); a refused plan changes nothing.
// Returns the plan it followed.
ReplacePlan replaceOperand(ProjectDocument& doc, const ReplaceRequest& request);

} // namespace ladder
