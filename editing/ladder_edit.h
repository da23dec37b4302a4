#pragma once
// Editing the ladder grid without a window: the cell operations of the pop-up menus, line insert
// and delete, clearing a rectangle, comments, wire drawing with the Shift key and the operand
// searches. Every change goes through ProjectDocument::edit.

#include "model/document.h"
#include "model/grid_cell.h"
#include "model/messages.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ladder {

// --- Grid geometry: 13 columns, 257 rows; column 0 and row 0 are the fixed headers ---

namespace grid {
inline constexpr int Columns = 13;
inline constexpr int Rows = kLadderLines + 1;
inline constexpr int LineNumberColumn = 0;
inline constexpr int CoilColumn = 11;
inline constexpr int CommentColumn = 12;
inline constexpr int HeaderRowHeight = 30;
inline constexpr int RowHeight = 60;
inline constexpr int ContactWidth = 100;
inline constexpr int LinkWidth = 30;
inline constexpr int LineNumberWidth = 30;
inline constexpr int CommentMinWidth = 186;
// Width of everything left of the comment column.
inline constexpr int FixedColumnsWidth = LineNumberWidth + 5 * ContactWidth + 5 * LinkWidth + ContactWidth;

constexpr bool isContactColumn(int c) {
    return c >= 1 && c <= 9 && c % 2 == 1;
}
constexpr bool isLinkColumn(int c) {
    return c >= 2 && c <= 10 && c % 2 == 0;
}
constexpr int contactColumnOf(int c) {
    return (c + 1) / 2;
} // 1..5 for a contact column
constexpr int linkColumnOf(int c) {
    return c / 2;
} // 1..5 for a link column
constexpr int contactGridColumn(int contactColumn) {
    return 2 * contactColumn - 1;
}
constexpr int linkGridColumn(int linkColumn) {
    return 2 * linkColumn;
}
constexpr bool isLine(int row) {
    return row >= 1 && row <= kLadderLines;
}
int columnWidth(int c, int commentWidth = CommentMinWidth);
} // namespace grid

// A rectangle of grid cells, corners included, in any order.
struct GridRect {
    GridCell a;
    GridCell b;
    int left() const { return a.column < b.column ? a.column : b.column; }
    int right() const { return a.column < b.column ? b.column : a.column; }
    int top() const { return a.row < b.row ? a.row : b.row; }
    int bottom() const { return a.row < b.row ? b.row : a.row; }
};

struct OperandRef {
    std::int32_t kind = 0; // 0: none
    std::int32_t number = 0;
    bool operator==(const OperandRef&) const = default;
};

// --- Operations on a project (pure, no notification) ---

// Whether line 256 holds anything: a contact, a link, a coil or a comment.
bool lastLineNotEmpty(const Project& p);
void clearLine(Project& p, int line);
// Lines line..255 move one down, line 256's old content is lost and the line becomes empty.
void insertLine(Project& p, int line);
// Lines line+1..256 move one up and line 256 becomes empty.
void deleteLine(Project& p, int line);
// Clears every cell of the rectangle; the line-number column and rows outside 1..256 take no part.
void clearRect(Project& p, const GridRect& r);

// The next contact cell holding (kind, number), any mode, after the given cell, wrapping from line
// 256 to 1; the given cell itself is examined last. nullopt when there is none.
std::optional<GridCell> findNextContact(const Project& p, GridCell from, OperandRef what);
// The next line, after from.row, whose coil holds (kind, number), any coil mode; from's own line
// is examined last.
std::optional<GridCell> findNextCoil(const Project& p, GridCell from, OperandRef what);

// --- The editor: the current cell and the editing state of the grid ---

class LadderEditor {
  public:
    explicit LadderEditor(ProjectDocument& doc) : doc_(doc) {}

    ProjectDocument& document() { return doc_; }
    const Project& project() const { return doc_.project(); }

    // The current cell; the fixed header row and column can never become it.
    GridCell current() const { return current_; }
    // LadderDrawGridSelection: the current cell moved; runs the wire-drawing rules while
    // WireDrawing is set, then remembers the previous cells.
    void cellSelected(GridCell cell);

    bool WireDrawing() const { return wireDrawing_; }
    // A wire stroke, from setting WireDrawing until clearing it, is one step of the undo history.
    void setWireDrawing(bool on);
    GridCell PreviousCell() const { return previous_; }
    GridCell CellBeforePrevious() const { return beforePrevious_; }
    // The editor part of clearing the ladder: previous cells (1, 1), no wire drawing.
    void resetSelectionState();

    // Cell operations on the current cell; each is one edit and does nothing where the current
    // cell is not of its column kind.
    void SetContact(std::int32_t kind, std::int32_t number);
    void SetLink(std::int32_t code);
    void SetCoil(std::int32_t kind, std::int32_t number);
    void SetCoilType(std::int32_t kind, std::int32_t mode);
    void DeleteContact(int contactColumn, int line);
    void DeleteCoil(int line);
    void NormallyOpenClick();
    void NormallyClosedClick();
    void RisingEdgeClick();
    void FallingEdgeClick();
    void LinkContactClick() { SetContact(1, 0); }
    void InvertContactClick() { SetContact(7, 0); }
    void deleteCurrentContact();
    void deleteCurrentCoil();

    // Insert and delete line at the current line, with their questions.
    void InsertLineClick(UserDialogs& ui);
    void DeleteLineClick(UserDialogs& ui);

    // The Delete key over a selected rectangle.
    void clearRectangle(const GridRect& r);

    // The comment box's text becomes the line's comment, cut to 38 characters.
    void storeComment(int line, std::string_view utf8);

    // Searches; a hit becomes the current cell (without wire drawing), a miss is reported.
    bool FindNextContact(OperandRef what, UserDialogs& ui);
    bool FindNextCoil(OperandRef what, UserDialogs& ui);
    OperandRef ContactSearch;
    OperandRef CoilSearch;

  private:
    void setMode(std::int32_t mode, bool needsOperand);
    void applyWireRules(Project& p, GridCell c) const;

    ProjectDocument& doc_;
    GridCell current_{1, 1};
    GridCell previous_{1, 1};
    GridCell beforePrevious_{1, 1};
    bool wireDrawing_ = false;
};

} // namespace ladder
