/*
 * Edits the ladder diagram held in a Project. It covers grid column widths, the pure line
 * operations (insert, delete, clear a line or a rectangle, search for a contact or coil) and the
 * LadderEditor commands. Each editor change goes through doc_.edit, tagged with the blocks it
 * touches. The editor keeps the current cell and the two cells selected before it. While wire
 * drawing is on, each selection runs applyWireRules on a copy of the project and commits only
 * changed contact and link grids, inside the group opened by setWireDrawing(true) and closed by
 * setWireDrawing(false). Lines are 1-based everywhere; at() turns them into array indices.
 */
#include "editing/ladder_edit.h"

#include "model/codepage.h"
#include "model/operands.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ladder {

// The line-number, contact, coil and link columns have fixed widths, the comment column is at
// least CommentMinWidth wide, and any other column index gets 0.
int grid::columnWidth(int c, int commentWidth) {
    if (c == LineNumberColumn) {
        return LineNumberWidth;
    }
    if (isContactColumn(c) || c == CoilColumn) {
        return ContactWidth;
    }
    if (isLinkColumn(c)) {
        return LinkWidth;
    }
    return c == CommentColumn ? std::max(commentWidth, CommentMinWidth) : 0;
}

namespace {

// The block sets handed to doc_.edit name the part of the project an edit changes.
constexpr BlockSet kContacts = BlockSet::of({block::LadderContactGrid});
constexpr BlockSet kLinks = BlockSet::of({block::LadderLinkGrid});
constexpr BlockSet kCoils = BlockSet::of({block::LadderCoilColumn});
constexpr BlockSet kComments = BlockSet::of({block::LadderCommentColumn});

std::size_t at(int line) {
    return static_cast<std::size_t>(line - 1);
}

// Overwrites every cell of line to with line from, which itself stays as it was; the raw grids are
// indexed [column][line index].
void copyLine(Project& p, int from, int to) {
    for (std::size_t k = 0; k < kContactColumns; ++k) {
        p.LadderContactGrid[k][at(to)] = p.LadderContactGrid[k][at(from)];
        p.LadderLinkGrid[k][at(to)] = p.LadderLinkGrid[k][at(from)];
    }
    p.LadderCoilColumn[at(to)] = p.LadderCoilColumn[at(from)];
    p.LadderCommentColumn[at(to)] = p.LadderCommentColumn[at(from)];
}

} // namespace

// --- Pure operations ---

bool lastLineNotEmpty(const Project& p) {
    // True when any contact kind, link code, coil kind or comment of the last line is set, that
    // is, when insertLine would drop something.
    for (int k = 1; k <= kContactColumns; ++k) {
        if (contactCell(p, k, kLadderLines).Kind != 0 || linkCell(p, k, kLadderLines) != 0) {
            return true;
        }
    }
    return coilCell(p, kLadderLines).Kind != 0 || !commentCell(p, kLadderLines).empty();
}

void clearLine(Project& p, int line) {
    for (int k = 1; k <= kContactColumns; ++k) {
        contactCell(p, k, line) = ContactCell{};
        linkCell(p, k, line) = 0;
    }
    coilCell(p, line) = CoilCell{};
    commentCell(p, line).clear();
}

void insertLine(Project& p, int line) {
    if (!grid::isLine(line)) {
        return;
    }
    for (int from = kLadderLines - 1; from >= line; --from) {
        copyLine(p, from, from + 1);
    }
    clearLine(p, line);
}

void deleteLine(Project& p, int line) {
    if (!grid::isLine(line)) {
        return;
    }
    // Runs top-down for the same reason; the last line is emptied afterwards because it would
    // otherwise keep a copy of itself.
    for (int from = line + 1; from <= kLadderLines; ++from) {
        copyLine(p, from, from - 1);
    }
    clearLine(p, kLadderLines);
}

void clearRect(Project& p, const GridRect& r) {
    const int top = std::max(r.top(), 1);
    const int bottom = std::min(r.bottom(), kLadderLines);
    const int left = std::max(r.left(), 1);
    const int right = std::min(r.right(), grid::CommentColumn);
    for (int line = top; line <= bottom; ++line) {
        for (int c = left; c <= right; ++c) {
            if (grid::isContactColumn(c)) {
                contactCell(p, grid::contactColumnOf(c), line) = ContactCell{};
            } else if (grid::isLinkColumn(c)) {
                linkCell(p, grid::linkColumnOf(c), line) = 0;
            } else if (c == grid::CoilColumn) {
                coilCell(p, line) = CoilCell{};
            } else if (c == grid::CommentColumn) {
                commentCell(p, line).clear();
            }
        }
    }
}

std::optional<GridCell> findNextContact(const Project& p, GridCell from, OperandRef what) {
    int line = grid::isLine(from.row) ? from.row : 1;
    const int column = from.column == 0 ? 1 : from.column;
    // Contact column index 0..4 to look at first.
    int k = (column - 1) / 2;
    if (k < 4) {
        ++k;
    } else {
        k = 0;
        line = line % kLadderLines + 1;
    }
    // Every cell once, and the starting cell's neighbourhood again, so the current cell comes last.
    for (int examined = 0; examined < 5 * kLadderLines + 3; ++examined) {
        const ContactCell& cell = contactCell(p, k + 1, line);
        // Only kind and number are compared, so a contact of any mode matches.
        if (cell.Kind == what.kind && cell.Number == what.number) {
            return GridCell{grid::contactGridColumn(k + 1), line};
        }
        if (++k == kContactColumns) {
            k = 0;
            line = line % kLadderLines + 1;
        }
    }
    return std::nullopt;
}

std::optional<GridCell> findNextCoil(const Project& p, GridCell from, OperandRef what) {
    int line = grid::isLine(from.row) ? from.row : kLadderLines;
    for (int examined = 0; examined < kLadderLines + 3; ++examined) {
        line = line % kLadderLines + 1;
        const CoilCell& cell = coilCell(p, line);
        if (cell.Kind == what.kind && cell.Number == what.number) {
            return GridCell{grid::CoilColumn, line};
        }
    }
    return std::nullopt;
}

// --- The editor ---

void LadderEditor::resetSelectionState() {
    // Both remembered cells go back to {1,1}, and wire drawing ends, closing its group if one is
    // open.
    previous_ = {1, 1};
    beforePrevious_ = {1, 1};
    setWireDrawing(false);
}

void LadderEditor::setWireDrawing(bool on) {
    // Returning on an unchanged flag keeps beginGroup and endGroup paired.
    if (on == wireDrawing_) {
        return;
    }
    wireDrawing_ = on;
    if (on) {
        doc_.beginGroup();
    } else {
        doc_.endGroup();
    }
}

void LadderEditor::cellSelected(GridCell cell) {
    // Clamping keeps the line-number column 0 and rows outside 1..kLadderLines from ever becoming
    // current.
    cell.column = std::clamp(cell.column, 1, grid::Columns - 1);
    cell.row = std::clamp(cell.row, 1, kLadderLines);
    current_ = cell;
    if (wireDrawing_) {
        // The rules run on a copy so that a move that draws nothing makes no edit.
        auto trial = std::make_unique<Project>(doc_.project());
        applyWireRules(*trial, cell);
        const Project& now = doc_.project();
        // applyWireRules writes only contact and link cells, so comparing those two grids byte for
        // byte decides whether an edit is needed.
        if (std::memcmp(&trial->LadderContactGrid, &now.LadderContactGrid, sizeof now.LadderContactGrid) !=
                0 ||
            std::memcmp(&trial->LadderLinkGrid, &now.LadderLinkGrid, sizeof now.LadderLinkGrid) != 0) {
            doc_.edit(kContacts | kLinks, [&trial](Project& p) {
                p.LadderContactGrid = trial->LadderContactGrid;
                p.LadderLinkGrid = trial->LadderLinkGrid;
            });
        }
    }
    // Updated after the rules run because they read previous_ and beforePrevious_ as the two cells
    // visited before this one; the update also happens when wire drawing is off.
    beforePrevious_ = previous_;
    previous_ = cell;
}

void LadderEditor::applyWireRules(Project& p, GridCell cell) const {
    using namespace link_arm;
    const int c = cell.column;
    const int r = cell.row;
    const GridCell P = previous_;
    const GridCell Q = beforePrevious_;
    const auto has = [](std::int32_t code, std::uint8_t arm) { return (linkArms(code) & arm) != 0; };
    const auto pair = [](std::uint8_t a, std::uint8_t b) {
        return linkWithArms(static_cast<std::uint8_t>(a | b));
    };

    // Only a move along the same line lays wire in a contact cell, and an occupied contact keeps
    // its kind.
    if (grid::isContactColumn(c) && r == P.row) {
        ContactCell& contact = contactCell(p, grid::contactColumnOf(c), r);
        if (contact.Kind == kind::Empty) {
            contact = ContactCell{kind::Wire, 0, 0};
        }
        // Arrived from a link beside us: that link gets an arm towards us; an empty one becomes
        // the corner or straight piece between us and the cell before it.
        const auto armTowardsUs = [&](int linkColumn, std::uint8_t towardsUs, int farColumn) {
            std::int32_t& link = linkCell(p, grid::linkColumnOf(linkColumn), r);
            if (link != 0) {
                link = linkWithArm(link, towardsUs);
                return;
            }
            // Later matches overwrite earlier ones. Arriving on the left of a link at c+1 after
            // coming down from row r-1 makes it Left|Up.
            if (r - 1 == Q.row)
                link = pair(towardsUs, Up);
            if (r + 1 == Q.row)
                link = pair(towardsUs, Down);
            if (farColumn == Q.column)
                link = pair(Left, Right);
        };
        if (P.column == c + 1 && grid::isLinkColumn(P.column)) {
            armTowardsUs(P.column, Left, c + 2);
        }
        if (P.column == c - 1 && grid::isLinkColumn(P.column)) {
            armTowardsUs(P.column, Right, c - 2);
        }
    } else if (grid::isLinkColumn(c)) {
        const int k = grid::linkColumnOf(c);
        // An already drawn shape takes the arm towards the cell we came from on arrival: the side
        // first, then above or below (each from the shape as it was).
        std::int32_t& link = linkCell(p, k, r);
        // An empty link cell gains nothing on arrival; each candidate arm is added to the original
        // L, so when two conditions hold only the last one counts.
        const std::int32_t L = link;
        const std::pair<bool, std::uint8_t> cameFrom[] = {{c - 1 == P.column, Left},
                                                          {c + 1 == P.column, Right},
                                                          {r - 1 == P.row, Up},
                                                          {r + 1 == P.row, Down}};
        for (const auto& [from, arm] : cameFrom) {
            if (from && L != 0 && !has(L, arm)) {
                link = linkWithArm(L, arm);
            }
        }
        // Moved up or down: the link cell left behind gets its arms on leaving.
        if (P.row == r + 1 || P.row == r - 1) {
            const std::uint8_t towards = P.row == r + 1 ? Up : Down;
            std::int32_t& left = linkCell(p, k, P.row);
            if (left != 0) {
                left = linkWithArm(left, towards);
            } else {
                if (c - 1 == Q.column)
                    left = pair(towards, Left);
                if (c + 1 == Q.column)
                    left = pair(towards, Right);
                if ((towards == Up ? r + 2 : r - 2) == Q.row)
                    left = pair(Up, Down);
            }
        }
    } else if (c == grid::CoilColumn) {
        // The last link column gets its arm towards the coil, or the piece from the cell before.
        std::int32_t& link = linkCell(p, kContactColumns, r);
        const auto change = [&link, &pair](std::uint8_t towardsBefore) {
            // A second match finds the link already set and only re-adds Right, so the first
            // matching direction shapes an empty link.
            link = link == 0 ? pair(Right, towardsBefore) : linkWithArm(link, Right);
        };
        // Q two columns to the left lies in the same row path through the last link column.
        if (c - 2 == Q.column)
            change(Left);
        if (r - 1 == Q.row)
            change(Up);
        if (r + 1 == Q.row)
            change(Down);
    }
}

void LadderEditor::SetContact(std::int32_t kind, std::int32_t number) {
    if (!grid::isContactColumn(current_.column)) {
        return;
    }
    // Choosing a different kind or number resets the mode to 0; setting the same operand again
    // keeps the mode.
    const int k = grid::contactColumnOf(current_.column);
    const int line = current_.row;
    doc_.edit(kContacts, [&](Project& p) {
        ContactCell& cell = contactCell(p, k, line);
        if (cell.Kind != kind || cell.Number != number) {
            cell.Mode = 0;
        }
        cell.Kind = kind;
        cell.Number = number;
    });
}

void LadderEditor::SetLink(std::int32_t code) {
    if (!grid::isLinkColumn(current_.column)) {
        return;
    }
    const int k = grid::linkColumnOf(current_.column);
    const int line = current_.row;
    // The code is stored as given, without a range check here.
    doc_.edit(kLinks, [&](Project& p) { linkCell(p, k, line) = code; });
}

void LadderEditor::SetCoil(std::int32_t kind, std::int32_t number) {
    if (current_.column != grid::CoilColumn) {
        return;
    }
    const int line = current_.row;
    // A new coil always starts with mode 0.
    doc_.edit(kCoils, [&](Project& p) { coilCell(p, line) = CoilCell{kind, number, 0}; });
}

void LadderEditor::SetCoilType(std::int32_t kind, std::int32_t mode) {
    if (current_.column != grid::CoilColumn) {
        return;
    }
    const int line = current_.row;
    // The mode changes only when the coil there already has this kind; otherwise nothing happens
    // and no edit is made.
    if (coilCell(doc_.project(), line).Kind != kind) {
        return;
    }
    doc_.edit(kCoils, [&](Project& p) { coilCell(p, line).CoilMode = mode; });
}

void LadderEditor::DeleteContact(int contactColumn, int line) {
    // The contact index is checked against 1..kContactColumns and the line against the ladder
    // before any edit.
    if (contactColumn < 1 || contactColumn > kContactColumns || !grid::isLine(line)) {
        return;
    }
    doc_.edit(kContacts, [&](Project& p) { contactCell(p, contactColumn, line) = ContactCell{}; });
}

void LadderEditor::DeleteCoil(int line) {
    if (!grid::isLine(line)) {
        return;
    }
    doc_.edit(kCoils, [&](Project& p) { coilCell(p, line) = CoilCell{}; });
}

void LadderEditor::deleteCurrentContact() {
    if (grid::isContactColumn(current_.column)) {
        DeleteContact(grid::contactColumnOf(current_.column), current_.row);
    }
}

void LadderEditor::deleteCurrentCoil() {
    if (current_.column == grid::CoilColumn) {
        DeleteCoil(current_.row);
    }
}

void LadderEditor::setMode(std::int32_t mode, bool needsOperand) {
    if (!grid::isContactColumn(current_.column)) {
        return;
    }
    const int k = grid::contactColumnOf(current_.column);
    const int line = current_.row;
    // When needsOperand is set, an empty contact cell takes no mode, so only normally open can be
    // set on an empty cell.
    if (needsOperand && contactCell(doc_.project(), k, line).Kind == kind::Empty) {
        return;
    }
    doc_.edit(kContacts, [&](Project& p) { contactCell(p, k, line).Mode = mode; });
}

void LadderEditor::NormallyOpenClick() {
    setMode(contact_mode::NormallyOpen, false);
}
void LadderEditor::NormallyClosedClick() {
    setMode(contact_mode::NormallyClosed, true);
}
void LadderEditor::RisingEdgeClick() {
    setMode(contact_mode::RisingEdge, true);
}
void LadderEditor::FallingEdgeClick() {
    setMode(contact_mode::FallingEdge, true);
}

void LadderEditor::InsertLineClick(UserDialogs& ui) {
    // The question is asked only when the last line holds something. Declining changes nothing;
    // accepting inserts and loses that line.
    if (lastLineNotEmpty(doc_.project()) &&
        !ShowMessageBox(ui, Message(NamedMessage::LastLineNotEmpty), MessageKind::Warning, buttons::YesNo)) {
        return;
    }
    const int line = current_.row;
    doc_.edit(block::Ladder, [line](Project& p) { insertLine(p, line); });
}

void LadderEditor::DeleteLineClick(UserDialogs& ui) {
    // Always asks; cancelling leaves the project untouched.
    if (!ShowMessageBox(ui, Message(NamedMessage::LineWillBeDeleted), MessageKind::Warning,
                        buttons::OK | buttons::Cancel)) {
        return;
    }
    const int line = current_.row;
    doc_.edit(block::Ladder, [line](Project& p) { deleteLine(p, line); });
}

void LadderEditor::clearRectangle(const GridRect& r) {
    // One edit over the whole ladder block; the clipping to the grid happens in clearRect.
    doc_.edit(block::Ladder, [&r](Project& p) { clearRect(p, r); });
}

void LadderEditor::storeComment(int line, std::string_view utf8) {
    // Lines outside the ladder are ignored without an edit.
    if (!grid::isLine(line)) {
        return;
    }
    doc_.edit(kComments, [&](Project& p) { setText(commentCell(p, line), utf8); });
}

bool LadderEditor::FindNextContact(OperandRef what, UserDialogs& ui) {
    if (const auto hit = findNextContact(doc_.project(), current_, what)) {
        // Drawing is switched off only around the jump so that moving to the hit lays no wire,
        // while previous_ still moves to it. The flag is restored directly, not through
        // setWireDrawing, so an open group is neither closed nor reopened.
        const bool drawing = wireDrawing_;
        wireDrawing_ = false;
        cellSelected(*hit);
        wireDrawing_ = drawing;
        return true;
    }
    ShowMessageBox(ui, Message(NamedMessage::ContactNotFound), MessageKind::Information);
    return false;
}

bool LadderEditor::FindNextCoil(OperandRef what, UserDialogs& ui) {
    // Same handling as FindNextContact; the search starts on the line after the current one,
    // whatever column is current.
    if (const auto hit = findNextCoil(doc_.project(), current_, what)) {
        const bool drawing = wireDrawing_;
        wireDrawing_ = false;
        cellSelected(*hit);
        wireDrawing_ = drawing;
        return true;
    }
    ShowMessageBox(ui, Message(NamedMessage::CoilNotFound), MessageKind::Information);
    return false;
}

} // namespace ladder
