/*
 * Copies, pastes, inserts and deletes ladder lines and rectangles of cells, and turns a copied
 * fragment into JSON text for the clipboard and back. copyCells reads the selected cells into a
 * LadderFragment. fragmentToText writes only the columns the fragment spans, and fragmentFromText
 * reads them back, checking every key, range and length and reporting the first problem with its
 * path. The LadderEditor wrappers first ask pasteRefusal or insertRefusal and report a refusal
 * through ui before any change; otherwise they run the change inside one ladder-block edit of the
 * document. Whole-line fragments are inserted and push lines down, while a rectangle overwrites
 * cells at a shifted column.
 */
#include "editing/ladder_clipboard.h"

#include "model/codepage.h"
#include "model/operands.h"
#include "model/project_json.h"

#include <algorithm>
#include <limits>

namespace ladder {
namespace {

// fragmentFromJson accepts only this exact version, given under this key.
constexpr std::string_view kFormatKey = "LadderFragment";
constexpr int kFormatVersion = 1;

// None covers the line-number column and anything past the comment column. Paste compares these
// kinds so a rectangle only lands on columns of its own kind.
enum class ColumnKind { None, Contact, Link, Coil, Comment };

ColumnKind columnKind(int c) {
    if (grid::isContactColumn(c)) {
        return ColumnKind::Contact;
    }
    if (grid::isLinkColumn(c)) {
        return ColumnKind::Link;
    }
    if (c == grid::CoilColumn) {
        return ColumnKind::Coil;
    }
    return c == grid::CommentColumn ? ColumnKind::Comment : ColumnKind::None;
}

// The contact and link columns (1..5) a range of grid columns holds.
std::vector<int> contactColumnsIn(int first, int last) {
    // Gives the 1-based contact indices in column order; this order is also the order of entries
    // in the text's contact arrays.
    std::vector<int> out;
    for (int c = first; c <= last; ++c) {
        if (grid::isContactColumn(c)) {
            out.push_back(grid::contactColumnOf(c));
        }
    }
    return out;
}
// Same for the link columns; it fixes the order of the LadderLinkGrid entries.
std::vector<int> linkColumnsIn(int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) {
        if (grid::isLinkColumn(c)) {
            out.push_back(grid::linkColumnOf(c));
        }
    }
    return out;
}

// A line counts as empty when every contact and coil has kind 0, every link is 0 and the comment
// is empty. insertRefusal uses this for lines that an insert would push off the end.
bool lineEmpty(const Project& p, int line) {
    for (int k = 1; k <= kContactColumns; ++k) {
        if (contactCell(p, k, line).Kind != 0 || linkCell(p, k, line) != 0) {
            return false;
        }
    }
    return coilCell(p, line).Kind == 0 && commentCell(p, line).empty();
}

// Only cells inside first..last are read. The others keep the default values of Line. The comment
// is copied as raw bytes.
LadderFragment::Line readLine(const Project& p, int line, int first, int last) {
    LadderFragment::Line l;
    for (int k : contactColumnsIn(first, last)) {
        l.contacts[static_cast<std::size_t>(k - 1)] = contactCell(p, k, line);
    }
    for (int k : linkColumnsIn(first, last)) {
        l.links[static_cast<std::size_t>(k - 1)] = linkCell(p, k, line);
    }
    if (first <= grid::CoilColumn && grid::CoilColumn <= last) {
        l.coil = coilCell(p, line);
    }
    if (first <= grid::CommentColumn && grid::CommentColumn <= last) {
        l.comment.assignBytes(commentCell(p, line).bytes());
    }
    return l;
}

// Writes the cells of a fragment line, columns first..last shifted by shift grid columns.
void writeLine(Project& p, const LadderFragment& f, const LadderFragment::Line& l, int line, int shift) {
    // Each value is read at the index of its own column c and written at the index of c + shift.
    // Coil and comment cells have no index, and shiftTo only allows shifts that keep them in their
    // own columns.
    for (int c = f.firstColumn; c <= f.lastColumn; ++c) {
        const int to = c + shift;
        switch (columnKind(c)) {
        case ColumnKind::Contact:
            contactCell(p, grid::contactColumnOf(to), line) =
                l.contacts[static_cast<std::size_t>(grid::contactColumnOf(c) - 1)];
            break;
        case ColumnKind::Link:
            linkCell(p, grid::linkColumnOf(to), line) =
                l.links[static_cast<std::size_t>(grid::linkColumnOf(c) - 1)];
            break;
        case ColumnKind::Coil:
            coilCell(p, line) = l.coil;
            break;
        case ColumnKind::Comment:
            commentCell(p, line).assignBytes(l.comment.bytes());
            break;
        case ColumnKind::None:
            break;
        }
    }
}

// Copies every cell of one line. Callers order these copies so that a line is read before it is
// overwritten.
void copyLineTo(Project& p, int from, int to) {
    for (int k = 1; k <= kContactColumns; ++k) {
        contactCell(p, k, to) = contactCell(p, k, from);
        linkCell(p, k, to) = linkCell(p, k, from);
    }
    coilCell(p, to) = coilCell(p, from);
    commentCell(p, to) = commentCell(p, from);
}

// --- The text form ---

OrderedJson contactJson(const ContactCell& c) {
    // These key names are the ones contactFromJson and coilFromJson require, with no extra keys
    // allowed.
    return OrderedJson{{"Kind", c.Kind}, {"Number", c.Number}, {"Mode", c.Mode}};
}
OrderedJson coilJson(const CoilCell& c) {
    return OrderedJson{{"Kind", c.Kind}, {"Number", c.Number}, {"CoilMode", c.CoilMode}};
}

// A separate type lets fragmentFromText tell a validation failure apart from other exceptions.
class FragmentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The message is the JSON path, then the problem, e.g. "Lines[2].LadderCoilColumn.Kind: expected
// an integer".
[[noreturn]] void refuse(const std::string& path, const std::string& problem) {
    throw FragmentError(path + ": " + problem);
}

// Unsigned values are compared first, because a number above the int64 maximum cannot be read as
// int64. The range check that follows is inclusive on both ends.
std::int32_t integerIn(const OrderedJson& j, const std::string& path, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer()) {
        refuse(path, "expected an integer");
    }
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
        refuse(path, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) {
        refuse(path, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<std::int32_t>(v);
}

const OrderedJson& memberOf(const OrderedJson& o, std::string_view key, const std::string& path) {
    const auto it = o.find(std::string(key));
    if (it == o.end()) {
        refuse(path, "missing \"" + std::string(key) + "\"");
    }
    return *it;
}

// Unknown keys are checked before missing ones, so an object with both problems reports the
// unknown key. At the top level the path is empty, so the key is reported alone.
void requireKeys(const OrderedJson& o, const std::vector<std::string_view>& keys, const std::string& path) {
    if (!o.is_object()) {
        refuse(path, "expected an object");
    }
    for (const auto& item : o.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            refuse(path.empty() ? item.key() : path + "." + item.key(), "unknown key");
        }
    }
    for (std::string_view k : keys) {
        memberOf(o, k, path);
    }
}

// The length must equal the number of columns of that kind in the fragment, neither more nor less.
const OrderedJson& arrayOf(const OrderedJson& o, std::string_view key, std::size_t length,
                           const std::string& path) {
    const OrderedJson& a = memberOf(o, key, path);
    const std::string at = path + "." + std::string(key);
    if (!a.is_array()) {
        refuse(at, "expected an array");
    }
    if (a.size() != length) {
        refuse(at, "expected " + std::to_string(length) + " entries, found " + std::to_string(a.size()));
    }
    return a;
}

// Highest coil mode the editor offers for a coil kind.
int coilModeMax(std::int32_t kind) {
    // DQ, Aux and Scr coils take modes 0..5, Tmr and Cnt take 0..2, and any other kind only 0.
    switch (kind) {
    case kind::DQ:
    case kind::Aux:
    case kind::Scr:
        return 5;
    case kind::Tmr:
    case kind::Cnt:
        return 2;
    default:
        return 0;
    }
}

// Kind is checked first because the limits for Number and Mode depend on it. A kind with no
// numbers is allowed only as Empty, Wire or Inverter, and then Number and Mode must both be 0.
// Numbered kinds need a Number from 1 to their maximum. Pswd, CfgFlg, RTCWA and RTCYA take Mode
// 0..1, and the other numbered kinds take 0..3.
ContactCell contactFromJson(const OrderedJson& j, const std::string& path) {
    requireKeys(j, {"Kind", "Number", "Mode"}, path);
    ContactCell c{};
    c.Kind = integerIn(j["Kind"], path + ".Kind", 0, kind::Last);
    const int numberMax = contactNumberMax(c.Kind);
    const bool takesNumber = numberMax > 0;
    if (!takesNumber && c.Kind != kind::Empty && c.Kind != kind::Wire && c.Kind != kind::Inverter) {
        refuse(path + ".Kind", "no contact of kind " + std::to_string(c.Kind));
    }
    c.Number = integerIn(j["Number"], path + ".Number", takesNumber ? 1 : 0, numberMax);
    const bool edges =
        c.Kind != kind::Pswd && c.Kind != kind::CfgFlg && c.Kind != kind::RTCWA && c.Kind != kind::RTCYA;
    c.Mode = integerIn(j["Mode"], path + ".Mode", 0, !takesNumber ? 0 : edges ? 3 : 1);
    return c;
}

// Only Empty may have a Number of 0. Any other kind needs a nonzero number maximum, or it is
// refused as no coil.
CoilCell coilFromJson(const OrderedJson& j, const std::string& path) {
    requireKeys(j, {"Kind", "Number", "CoilMode"}, path);
    CoilCell c{};
    c.Kind = integerIn(j["Kind"], path + ".Kind", 0, kind::Last);
    const int numberMax = coilNumberMax(c.Kind);
    if (c.Kind != kind::Empty && numberMax == 0) {
        refuse(path + ".Kind", "no coil of kind " + std::to_string(c.Kind));
    }
    c.Number = integerIn(j["Number"], path + ".Number", c.Kind == kind::Empty ? 0 : 1, numberMax);
    c.CoilMode = integerIn(j["CoilMode"], path + ".CoilMode", 0, coilModeMax(c.Kind));
    return c;
}

// Code page 1254 uses one byte per character, so the capacity check on the bytes is a character
// limit. Text that does not convert exactly is refused rather than stored with substitutes.
void commentFromJson(CommentCell& cell, const OrderedJson& j, const std::string& path) {
    if (!j.is_string()) {
        refuse(path, "expected a string");
    }
    const cp1254::Encoded e = cp1254::fromUtf8(j.get_ref<const std::string&>());
    if (!e.exact) {
        refuse(path, "a character that code page 1254 cannot hold");
    }
    if (e.bytes.size() > CommentCell::capacity) {
        refuse(path, "longer than " + std::to_string(CommentCell::capacity) + " characters");
    }
    cell.assignBytes(e.bytes);
}

// The version range is a single value. LastColumn is checked against FirstColumn, so an empty
// column range is refused. Whole lines must span 1..CommentColumn.
LadderFragment fragmentFromJson(const OrderedJson& j) {
    requireKeys(j, {kFormatKey, "WholeLines", "FirstColumn", "LastColumn", "Lines"}, "");
    integerIn(j[std::string(kFormatKey)], std::string(kFormatKey), kFormatVersion, kFormatVersion);
    LadderFragment f;
    if (!j["WholeLines"].is_boolean()) {
        refuse("WholeLines", "expected true or false");
    }
    f.wholeLines = j["WholeLines"].get<bool>();
    f.firstColumn = integerIn(j["FirstColumn"], "FirstColumn", 1, grid::CommentColumn);
    f.lastColumn = integerIn(j["LastColumn"], "LastColumn", f.firstColumn, grid::CommentColumn);
    if (f.wholeLines && (f.firstColumn != 1 || f.lastColumn != grid::CommentColumn)) {
        refuse("FirstColumn", "whole lines reach from column 1 to column 12");
    }
    const OrderedJson& lines = j["Lines"];
    if (!lines.is_array() || lines.empty() || lines.size() > static_cast<std::size_t>(kLadderLines)) {
        refuse("Lines", "expected an array of 1..256 lines");
    }
    // The keys each line must carry come from the column range, so a line must hold exactly the
    // keys fragmentToText would write for it.
    const std::vector<int> contacts = contactColumnsIn(f.firstColumn, f.lastColumn);
    const std::vector<int> links = linkColumnsIn(f.firstColumn, f.lastColumn);
    const bool coil = f.lastColumn >= grid::CoilColumn && f.firstColumn <= grid::CoilColumn;
    // LastColumn cannot pass CommentColumn, so the comment is in the range exactly when the range
    // ends there.
    const bool comment = f.lastColumn == grid::CommentColumn;
    std::vector<std::string_view> keys;
    if (!contacts.empty()) {
        keys.push_back("LadderContactGrid");
    }
    if (!links.empty()) {
        keys.push_back("LadderLinkGrid");
    }
    if (coil) {
        keys.push_back("LadderCoilColumn");
    }
    if (comment) {
        keys.push_back("LadderCommentColumn");
    }
    // Lines are checked in order and the first failure throws, so a partly read fragment is never
    // returned.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string path = "Lines[" + std::to_string(i) + "]";
        const OrderedJson& l = lines[i];
        requireKeys(l, keys, path);
        LadderFragment::Line line;
        if (!contacts.empty()) {
            const OrderedJson& a = arrayOf(l, "LadderContactGrid", contacts.size(), path);
            for (std::size_t n = 0; n < contacts.size(); ++n) {
                line.contacts[static_cast<std::size_t>(contacts[n] - 1)] =
                    contactFromJson(a[n], path + ".LadderContactGrid[" + std::to_string(n) + "]");
            }
        }
        if (!links.empty()) {
            const OrderedJson& a = arrayOf(l, "LadderLinkGrid", links.size(), path);
            for (std::size_t n = 0; n < links.size(); ++n) {
                line.links[static_cast<std::size_t>(links[n] - 1)] =
                    integerIn(a[n], path + ".LadderLinkGrid[" + std::to_string(n) + "]", 0, 11);
            }
        }
        if (coil) {
            line.coil = coilFromJson(l["LadderCoilColumn"], path + ".LadderCoilColumn");
        }
        if (comment) {
            commentFromJson(line.comment, l["LadderCommentColumn"], path + ".LadderCommentColumn");
        }
        f.lines.push_back(line);
    }
    return f;
}

// Shift of a rectangle pasted with its top-left cell at the given column, when every column lands
// on a column of the same kind inside the grid.
std::optional<int> shiftTo(const LadderFragment& f, int column) {
    // Example: a coil column can only land on the coil column, so any rectangle that holds the
    // coil needs shift 0. A contact rectangle may move to other contact columns if its link
    // columns also land on link columns.
    const int shift = column - f.firstColumn;
    for (int c = f.firstColumn; c <= f.lastColumn; ++c) {
        const int to = c + shift;
        if (to < 1 || to > grid::CommentColumn || columnKind(to) != columnKind(c)) {
            return std::nullopt;
        }
    }
    return shift;
}

// These are the conditions insert and paste need before they index lines and columns. Fragments
// from copyCells and fragmentFromJson meet them.
bool validFragmentShape(const LadderFragment& f) {
    return f.firstColumn >= 1 && f.firstColumn <= f.lastColumn && f.lastColumn <= grid::CommentColumn &&
           !f.lines.empty() && f.lines.size() <= static_cast<std::size_t>(kLadderLines);
}

// PastLastLine gets its own message; any other refusal is reported as not fitting.
void reportRefusal(PasteRefusal r, UserDialogs& ui) {
    ShowMessageBox(ui,
                   Message(r == PasteRefusal::PastLastLine ? NamedMessage::PasteLinesPastEnd
                                                           : NamedMessage::PasteDoesNotFit),
                   MessageKind::Warning);
}

} // namespace

// A selection that reaches column 1, or the line-number column before it, and also the comment
// column counts as whole lines.
bool selectsWholeLines(const GridRect& r) {
    return r.left() <= 1 && r.right() >= grid::CommentColumn;
}

// The selection is clamped to the ladder lines and to columns 1..CommentColumn. The result is
// nullopt when nothing is left. A whole-line selection is stored as columns 1..CommentColumn.
std::optional<LadderFragment> copyCells(const Project& p, const GridRect& selection) {
    const int top = std::max(selection.top(), 1);
    const int bottom = std::min(selection.bottom(), kLadderLines);
    const int first = std::max(selection.left(), 1);
    const int last = std::min(selection.right(), static_cast<int>(grid::CommentColumn));
    if (top > bottom || first > last) {
        return std::nullopt;
    }
    LadderFragment f;
    f.wholeLines = selectsWholeLines(selection);
    f.firstColumn = f.wholeLines ? 1 : first;
    f.lastColumn = f.wholeLines ? grid::CommentColumn : last;
    for (int line = top; line <= bottom; ++line) {
        f.lines.push_back(readLine(p, line, f.firstColumn, f.lastColumn));
    }
    return f;
}

// The keys follow the order fragmentFromJson reads them. dump(1) indents by one space, and the
// text ends with a newline.
std::string fragmentToText(const LadderFragment& f) {
    OrderedJson j = OrderedJson::object();
    j[std::string(kFormatKey)] = kFormatVersion;
    j["WholeLines"] = f.wholeLines;
    j["FirstColumn"] = f.firstColumn;
    j["LastColumn"] = f.lastColumn;
    const std::vector<int> contacts = contactColumnsIn(f.firstColumn, f.lastColumn);
    const std::vector<int> links = linkColumnsIn(f.firstColumn, f.lastColumn);
    OrderedJson lines = OrderedJson::array();
    for (const LadderFragment::Line& l : f.lines) {
        OrderedJson o = OrderedJson::object();
        if (!contacts.empty()) {
            OrderedJson a = OrderedJson::array();
            for (int k : contacts) {
                a.push_back(contactJson(l.contacts[static_cast<std::size_t>(k - 1)]));
            }
            o["LadderContactGrid"] = std::move(a);
        }
        if (!links.empty()) {
            OrderedJson a = OrderedJson::array();
            for (int k : links) {
                a.push_back(l.links[static_cast<std::size_t>(k - 1)]);
            }
            o["LadderLinkGrid"] = std::move(a);
        }
        if (f.firstColumn <= grid::CoilColumn && grid::CoilColumn <= f.lastColumn) {
            o["LadderCoilColumn"] = coilJson(l.coil);
        }
        if (f.lastColumn == grid::CommentColumn) {
            o["LadderCommentColumn"] = cp1254::toUtf8(l.comment.bytes());
        }
        lines.push_back(std::move(o));
    }
    j["Lines"] = std::move(lines);
    return j.dump(1) + "\n";
}

// The size limit is applied before parsing. Only the three caught exception types become a nullopt
// result with why filled. why is left untouched on success.
std::optional<LadderFragment> fragmentFromText(std::string_view text, std::string* why) {
    try {
        if (text.size() > kMaxFragmentTextBytes) {
            refuse("text", "larger than " + std::to_string(kMaxFragmentTextBytes) + " bytes");
        }
        return fragmentFromJson(parseProjectJson(text));
    } catch (const FragmentError& e) {
        if (why != nullptr) {
            *why = e.what();
        }
    } catch (const ProjectJsonError& e) {
        if (why != nullptr) {
            *why = e.what();
        }
    } catch (const OrderedJson::exception& e) {
        if (why != nullptr) {
            *why = e.what();
        }
    }
    return std::nullopt;
}

// Inserting n lines at at.row pushes the last n lines of the ladder off the end, so each of them
// must be empty. Example: with n = 3 the lines kLadderLines-2..kLadderLines must be empty. A block
// that would itself run past the last line is refused in the same way.
PasteRefusal insertRefusal(const Project& p, const LadderFragment& f, GridCell at) {
    if (!validFragmentShape(f) || !grid::isLine(at.row)) {
        return PasteRefusal::DoesNotFit;
    }
    const int n = static_cast<int>(f.lines.size());
    if (at.row + n - 1 > kLadderLines) {
        return PasteRefusal::PastLastLine;
    }
    for (int line = kLadderLines - n + 1; line <= kLadderLines; ++line) {
        if (line >= at.row && !lineEmpty(p, line)) {
            return PasteRefusal::PastLastLine;
        }
    }
    return PasteRefusal::None;
}

// Lines are copied from the bottom up, so each source line is read before anything overwrites it.
// clearLine empties the columns the fragment does not cover, and then the fragment is written with
// shift 0.
void insertInto(Project& p, const LadderFragment& f, GridCell at) {
    if (insertRefusal(p, f, at) != PasteRefusal::None) {
        return;
    }
    const int n = static_cast<int>(f.lines.size());
    for (int line = kLadderLines; line >= at.row + n; --line) {
        copyLineTo(p, line - n, line);
    }
    for (int i = 0; i < n; ++i) {
        clearLine(p, at.row + i);
        writeLine(p, f, f.lines[static_cast<std::size_t>(i)], at.row + i, 0);
    }
}

// Whole-line fragments follow the insert rules. A rectangle must fit below at.row and have a valid
// shift, and otherwise gets DoesNotFit, never PastLastLine.
PasteRefusal pasteRefusal(const Project& p, const LadderFragment& f, GridCell at) {
    if (f.wholeLines) {
        return insertRefusal(p, f, at);
    }
    if (!validFragmentShape(f) || !grid::isLine(at.row) ||
        at.row + static_cast<int>(f.lines.size()) - 1 > kLadderLines || !shiftTo(f, at.column)) {
        return PasteRefusal::DoesNotFit;
    }
    return PasteRefusal::None;
}

// The refusal is checked again here, so a direct call that would be refused changes nothing. A
// rectangle overwrites cells in place and moves no lines.
void pasteInto(Project& p, const LadderFragment& f, GridCell at) {
    if (pasteRefusal(p, f, at) != PasteRefusal::None) {
        return;
    }
    if (f.wholeLines) {
        insertInto(p, f, at);
        return;
    }
    const int shift = *shiftTo(f, at.column);
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        writeLine(p, f, f.lines[i], at.row + static_cast<int>(i), shift);
    }
}

void deleteLines(Project& p, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, kLadderLines);
    if (first > last) {
        return;
    }
    const int n = last - first + 1;
    for (int line = first; line + n <= kLadderLines; ++line) {
        copyLineTo(p, line + n, line);
    }
    for (int line = kLadderLines - n + 1; line <= kLadderLines; ++line) {
        clearLine(p, line);
    }
}

// The refusal is checked against the editor's current project before any edit starts, so a refused
// paste leaves the document untouched.
bool pasteFragment(LadderEditor& editor, const LadderFragment& f, UserDialogs& ui) {
    const GridCell at = editor.current();
    const PasteRefusal r = pasteRefusal(editor.project(), f, at);
    if (r != PasteRefusal::None) {
        reportRefusal(r, ui);
        return false;
    }
    editor.document().edit(block::Ladder, [&](Project& p) { pasteInto(p, f, at); });
    return true;
}

// When parsing fails, the message shows the ClipboardNotLadder text followed by the path and
// problem fragmentFromText reported.
bool pasteText(LadderEditor& editor, std::string_view text, UserDialogs& ui) {
    std::string why;
    const std::optional<LadderFragment> f = fragmentFromText(text, &why);
    if (!f) {
        ShowMessageBox(ui, Message(NamedMessage::ClipboardNotLadder) + BiText::same(why),
                       MessageKind::Warning);
        return false;
    }
    return pasteFragment(editor, *f, ui);
}

// This uses the insert rules whether or not the fragment holds whole lines.
bool insertCopiedLines(LadderEditor& editor, const LadderFragment& f, UserDialogs& ui) {
    const GridCell at = editor.current();
    const PasteRefusal r = insertRefusal(editor.project(), f, at);
    if (r != PasteRefusal::None) {
        reportRefusal(r, ui);
        return false;
    }
    editor.document().edit(block::Ladder, [&](Project& p) { insertInto(p, f, at); });
    return true;
}

// An empty range returns false without asking. Otherwise the lines are deleted only when the user
// confirms the warning with OK.
bool deleteSelectedLines(LadderEditor& editor, const GridRect& selection, UserDialogs& ui) {
    const int first = std::max(selection.top(), 1);
    const int last = std::min(selection.bottom(), kLadderLines);
    if (first > last || !ShowMessageBox(ui, Message(NamedMessage::LineWillBeDeleted), MessageKind::Warning,
                                        buttons::OK | buttons::Cancel)) {
        return false;
    }
    editor.document().edit(block::Ladder, [&](Project& p) { deleteLines(p, first, last); });
    return true;
}

} // namespace ladder
