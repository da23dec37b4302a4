#pragma once
// Storing typed text into the project's text fields, as every editor does it.

#include "model/codepage.h"
#include "model/records.h"

#include <cstdint>
#include <string_view>

namespace ladder {

// A ladder comment is cut to its 20 characters; the LC flag follows it: 1 for a non-empty
// comment, 0 for an empty one.
inline StoreResult storeLadderComment(LadderCommentText& field, std::int32_t& showFlag,
                                      std::string_view utf8) {
    const StoreResult r = setText(field, utf8);
    showFlag = field.empty() ? 0 : 1;
    return r;
}

// The LC flag's switch: a set flag is always cleared; a clear one is set only while there is a
// ladder comment to show (the input and key tables ask for the comment both ways). False when the
// flag stays as it is.
inline bool toggleLadderCommentShown(const LadderCommentText& comment, std::int32_t& showFlag,
                                     bool needsTextToClear = false) {
    if (comment.empty() && (showFlag == 0 || needsTextToClear)) {
        return false;
    }
    showFlag = showFlag != 0 ? 0 : 1;
    return true;
}

// A row of the LCD (menu lines and sub screens, not level prompts): every double quote is stored
// as the degree sign, and the text is cut to the 16 characters of the display.
inline StoreResult storeLcdLine(ShortString<16>& field, std::string_view utf8) {
    const cp1254::Encoded e = cp1254::fromUtf8(utf8);
    StoreResult r;
    r.encodable = e.exact;
    r.truncated = !field.assignBytes(cp1254::quotesToDegreeSigns(e.bytes));
    return r;
}

} // namespace ladder
