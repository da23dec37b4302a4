/*
 * Builds the ladder grid's tooltips, column captions, status line and zoom steps from the stored
 * project, without writing to it. cellHint routes a cell by its column to contactHint or coilHint.
 * Each of these puts the operand and its contact or coil type on the first line, then adds the
 * ladder comment and, through parameterLines, the timer, counter, fast counter or comparator
 * parameters for that kind. addLine drops empty lines, so an element with no comment and no
 * parameters gives a single line. The zoom helpers first clamp into 50..200 and then move to the
 * neighbouring multiple of Step.
 */
#include "editing/grid_hints.h"

#include "editing/ladder_edit.h"
#include "editing/tables.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "model/operands.h"

#include <algorithm>
#include <array>
#include <string>

namespace ladder {

namespace zoom {

int clamped(int percent) {
    return std::clamp(percent, Minimum, Maximum);
}

// Rounds down to a step and adds one step, e.g. 110 gives 4*25+25 = 125 and 125 gives 150. At 200
// the result would be 225, which the clamp holds at 200.
int larger(int percent) {
    const int p = clamped(percent);
    return clamped((p / Step + 1) * Step);
}

// Rounds up to a step and subtracts one, e.g. 110 gives (134/25 - 1)*25 = 100 and 125 gives 100 as
// well. At 50 the result would be 25, which the clamp holds at 50.
int smaller(int percent) {
    const int p = clamped(percent);
    return clamped(((p + Step - 1) / Step - 1) * Step);
}

} // namespace zoom

namespace {

// The contact types as the contact pop-up names them.
const std::array<BiText, 4> kContactModes = {{{"Normally Open", "Normalde Açık"},
                                              {"Normally Closed", "Normalde Kapalı"},
                                              {"Rising Edge", "Yükselen Kenar"},
                                              {"Falling Edge", "Düşen Kenar"}}};

// Empty lines are skipped, and the newline is added only between two lines, so the hint never
// starts or ends with one.
void addLine(BiText& hint, const BiText& line) {
    if (line.empty()) {
        return;
    }
    if (!hint.empty()) {
        hint += BiText::same("\n");
    }
    hint += line;
}

BiText timerLines(const Project& p, std::int32_t number) {
    // recordAt gives null for a number outside the timer table; the hint then has no parameter
    // lines.
    const TimerRecord* t = recordAt(p.TimerTable, number);
    if (t == nullptr) {
        return {};
    }
    BiText lines = BiText{"Mode: ", "Mod: "} + timerModeName(t->Mode);
    std::string times = "tA = " + TimerValueText(*t, t->TA, false);
    // tB appears only for modes that use a second time; the unit name follows the times in
    // parentheses.
    if (timerModeUsesTB(t->Mode)) {
        times += ", tB = " + TimerValueText(*t, t->TB, true);
    }
    addLine(lines, BiText::same(times + "  (") + unitName(t->Unit) + BiText::same(")"));
    return lines;
}

BiText counterLines(const Project& p, std::int32_t number) {
    const CounterRecord* c = recordAt(p.CounterTable, number);
    if (c == nullptr) {
        return {};
    }
    return BiText::same("Preset = " + std::to_string(c->Preset) + "  (") +
           counterDirectionName(c->Direction) + BiText::same(")");
}

BiText fastCounterLines(const Project& p, std::int32_t number) {
    const FastCounterRecord* c = recordAt(p.FastCounterTable, number);
    return c == nullptr ? BiText{} : BiText::same("Preset = " + std::to_string(c->Preset));
}

BiText analogComparatorLines(const Project& p, std::int32_t number) {
    // The ON and OFF equations go on two lines; an empty OFF equation leaves only the ON line.
    auto [on, off] = analogComparatorEquation(p, number);
    addLine(on, off);
    return on;
}

// The parameters of an element, for the kinds that have main parameters.
BiText parameterLines(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::Tmr:
        return timerLines(p, number);
    case kind::Cnt:
        return counterLines(p, number);
    case kind::FstCnt:
        return fastCounterLines(p, number);
    case kind::CntCmp:
        return counterComparatorEquation(p, number);
    case kind::AnCmp:
        return analogComparatorLines(p, number);
    default:
        return {};
    }
}

// Empty cells, wires and inverters have no operand, so they have no tooltip.
BiText contactHint(const Project& p, const ContactCell& cell) {
    if (cell.Kind == kind::Empty || cell.Kind == kind::Wire || cell.Kind == kind::Inverter) {
        return {};
    }
    BiText hint = BiText::same(ContactOperandText(cell.Kind, cell.Number));
    // A Mode outside the four entries of kContactModes leaves out the type in parentheses instead
    // of indexing past the array.
    if (cell.Mode >= 0 && cell.Mode < static_cast<std::int32_t>(kContactModes.size())) {
        hint += BiText::same("  (") + kContactModes[static_cast<std::size_t>(cell.Mode)] + BiText::same(")");
    }
    // An element without a ladder comment gives empty text here, and addLine drops it.
    addLine(hint, BiText::same(ContactLadderComment(p, cell.Kind, cell.Number).text));
    addLine(hint, parameterLines(p, cell.Kind, cell.Number));
    return hint;
}

BiText coilHint(const Project& p, const CoilCell& cell) {
    if (cell.Kind == kind::Empty) {
        return {};
    }
    const std::string operand = CoilOperandText(cell.Kind, cell.Number);
    if (operand.empty()) {
        return BiText::same("?" + std::to_string(cell.Number)); // not a coil kind: a damaged file
    }
    BiText hint = BiText::same(operand);
    const BiText mode = coilModeName(cell.Kind, cell.CoilMode);
    if (!mode.empty()) {
        hint += BiText::same("  (") + mode + BiText::same(")");
    }
    addLine(hint, BiText::same(CoilLadderComment(p, cell.Kind, cell.Number).text));
    addLine(hint, parameterLines(p, cell.Kind, cell.Number));
    return hint;
}

} // namespace

// The checks run in order, so a column that matches none of them, such as one past the comment
// column, gives an empty caption.
BiText gridColumnCaption(int column) {
    if (column == grid::LineNumberColumn) {
        return BiText::same("No");
    }
    if (grid::isContactColumn(column)) {
        const std::string n = std::to_string(grid::contactColumnOf(column));
        return {"Contact" + n, "Kontak" + n};
    }
    if (grid::isLinkColumn(column)) {
        return BiText::same("Link" + std::to_string(grid::linkColumnOf(column)));
    }
    if (column == grid::CoilColumn) {
        return {"Coil", "Çıkış"};
    }
    if (column == grid::CommentColumn) {
        return {"Comment", "Notlar"};
    }
    return {};
}

// Header rows and anything else outside the ladder lines get no hint. The line-number and link
// columns fall through to the empty result.
BiText cellHint(const Project& p, GridCell cell) {
    if (!grid::isLine(cell.row)) {
        return {};
    }
    if (grid::isContactColumn(cell.column)) {
        return contactHint(p, contactCell(p, grid::contactColumnOf(cell.column), cell.row));
    }
    if (cell.column == grid::CoilColumn) {
        return coilHint(p, coilCell(p, cell.row));
    }
    if (cell.column == grid::CommentColumn) {
        return BiText::same(text(commentCell(p, cell.row)));
    }
    return {};
}

// A column without a caption leaves only the spacing between line and zoom. The Turkish form puts
// the percent sign before the number.
BiText gridStatusText(GridCell current, int zoomPercent) {
    const std::string line = std::to_string(current.row);
    const BiText column = gridColumnCaption(current.column);
    const std::string z = std::to_string(zoomPercent);
    return BiText{"Line " + line + "   ", "Satır " + line + "   "} + column +
           BiText{"   Zoom " + z + " %", "   Yakınlaştırma %" + z};
}

} // namespace ladder
