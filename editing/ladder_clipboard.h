#pragma once
// Ladder lines and rectangles of cells on the clipboard: copying them out of the diagram, the text
// they travel as (a small JSON fragment with the field names of the project's JSON form), reading
// that text back with every value range-checked, and pasting at the current cell as one edit.

#include "editing/ladder_edit.h"
#include "model/messages.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ladder {

// The private clipboard format; the same text also goes on the clipboard as plain text.
inline constexpr std::string_view kLadderFragmentMimeType = "application/x-ladder-editor-lines";
// A fragment of all 256 lines is some 60 KB of text; anything much larger is refused unread.
inline constexpr std::size_t kMaxFragmentTextBytes = std::size_t{1} << 20;

// Cells copied from consecutive ladder lines. Whole lines carry every cell of each line; a
// rectangle carries the grid columns firstColumn..lastColumn only (the other cells stay empty).
struct LadderFragment {
    struct Line {
        std::array<ContactCell, kContactColumns> contacts{};
        std::array<std::int32_t, kContactColumns> links{};
        CoilCell coil{};
        CommentCell comment{};
    };
    bool wholeLines = false;
    int firstColumn = 1; // grid columns 1..12
    int lastColumn = grid::CommentColumn;
    std::vector<Line> lines;
};

// Whether a selection counts as whole lines: it reaches from the first contact column (or the
// line numbers) to the comment.
bool selectsWholeLines(const GridRect& r);

// The cells of a selection: whole lines when it spans them, otherwise the rectangle. Rows outside
// 1..256 and the line-number column take no part; nullopt when nothing remains.
std::optional<LadderFragment> copyCells(const Project& p, const GridRect& selection);

// The fragment as clipboard text (JSON, ending in a newline).
std::string fragmentToText(const LadderFragment& f);

// Reads clipboard text. Anything but a well-formed fragment whose every value the editor could
// have set (kinds, numbers, modes and link codes in range, comments of at most 38 characters of
// code page 1254) is refused; why names the offending value.
std::optional<LadderFragment> fragmentFromText(std::string_view text, std::string* why = nullptr);

enum class PasteRefusal {
    None,
    PastLastLine, // inserting the lines would push lines that are not empty past line 256
    DoesNotFit,   // the rectangle leaves the grid or lands on cells of another kind
};

// Whole lines are inserted above the current line; a rectangle overwrites the cells from the
// current cell on, contacts on contacts, links on links, the coil and the comment in place.
PasteRefusal pasteRefusal(const Project& p, const LadderFragment& f, GridCell at);
// Applies a paste that pasteRefusal allows (pure, no notification).
void pasteInto(Project& p, const LadderFragment& f, GridCell at);
// The fragment's lines inserted above line at.row whatever it holds; a rectangle's cells keep
// their own columns.
PasteRefusal insertRefusal(const Project& p, const LadderFragment& f, GridCell at);
void insertInto(Project& p, const LadderFragment& f, GridCell at);

// Lines first..last move out and the lines below move up; the freed lines at the end are empty.
void deleteLines(Project& p, int first, int last);

// --- Editor commands: one edit each; a refusal is reported and changes nothing ---

// Paste at the editor's current cell.
bool pasteFragment(LadderEditor& editor, const LadderFragment& f, UserDialogs& ui);
// Paste clipboard text; text that is no fragment is reported with the reason.
bool pasteText(LadderEditor& editor, std::string_view text, UserDialogs& ui);
// "Insert Copied Lines": the fragment's lines above the current line.
bool insertCopiedLines(LadderEditor& editor, const LadderFragment& f, UserDialogs& ui);
// "Delete Lines": the selection's lines, after the line-deletion question.
bool deleteSelectedLines(LadderEditor& editor, const GridRect& selection, UserDialogs& ui);

} // namespace ladder
