/*
 * Picks the picture for each ladder cell and the marker for each coil type. The contact, link and
 * coil functions read the cell from the project, choose a set from the symbol mode and the cell's
 * kind and mode, and return index 0 in the editor. While a running simulation view is passed, they
 * add offsets taken from its PowerFlow and OperandState bits. printedPicture then maps editor
 * pictures to their printed form, and contactBits undoes the contact index encoding. No state is
 * kept between calls.
 */
#include "editing/ladder_pictures.h"

#include "model/operands.h"

namespace ladder {

// The default of 9 covers the eight normally open, normally closed and edge sets. The 36 link
// pictures are 12 codes in each of three colours.
int pictureCount(PictureSet set) {
    switch (set) {
    case PictureSet::None:
        return 0;
    case PictureSet::EmptyContact:
    case PictureSet::WireContact:
    case PictureSet::LadderInverter:
    case PictureSet::ElectricalInverter:
        return 3;
    case PictureSet::LadderCoil:
    case PictureSet::ElectricalCoil:
        return 7;
    case PictureSet::Link:
        return 36;
    default:
        return 9;
    }
}

// The return after the switch covers a value outside the named enumerators.
int markerCount(MarkerSet set) {
    switch (set) {
    case MarkerSet::None:
        return 0;
    case MarkerSet::DQAux:
    case MarkerSet::Screen:
        return 6;
    case MarkerSet::Timer:
    case MarkerSet::Counter:
        return 3;
    case MarkerSet::StateMachine:
        return 2;
    }
    return 0;
}

namespace {

std::size_t at(int line) {
    return static_cast<std::size_t>(line);
}
int bit(bool b) {
    return b ? 1 : 0;
}

// The Inverter kind wins over any mode, and a mode other than 1, 2 or 3 falls back to the normally
// open set.
PictureSet contactSet(bool electrical, std::int32_t kind, std::int32_t mode) {
    if (kind == kind::Inverter) {
        return electrical ? PictureSet::ElectricalInverter : PictureSet::LadderInverter;
    }
    switch (mode) {
    case 1:
        return electrical ? PictureSet::ElectricalNormallyClosed : PictureSet::LadderNormallyClosed;
    case 2:
        return electrical ? PictureSet::ElectricalRisingEdge : PictureSet::LadderRisingEdge;
    case 3:
        return electrical ? PictureSet::ElectricalFallingEdge : PictureSet::LadderFallingEdge;
    default:
        return electrical ? PictureSet::ElectricalNormallyOpen : PictureSet::LadderNormallyOpen;
    }
}

bool validCell(int column, int line) {
    return column >= 1 && column <= kContactColumns && line >= 1 && line <= kLadderLines;
}

} // namespace

CellPicture contactPicture(const Project& p, int column, int line, const LadderSimulationView* sim) {
    if (!validCell(column, line)) {
        return {};
    }
    // A null sim counts as not running, so sim is only read in the branches where running is true.
    const bool running = sim != nullptr && sim->running;
    const ContactCell& cell = contactCell(p, column, line);
    const std::size_t k = static_cast<std::size_t>(column);
    switch (cell.Kind) {
    case kind::Empty:
        return {PictureSet::EmptyContact, running ? 1 : 0};
    case kind::Wire:
        // PowerFlow[k - 1] is the power at the left of contact column k. A wire therefore shows 1
        // (blue) when that power is off and 2 (red) when it is on.
        return {PictureSet::WireContact, running ? 1 + bit(sim->PowerFlow[k - 1][at(line)]) : 0};
    default:
        break;
    }
    const PictureSet set = contactSet(p.SymbolMode == 1, cell.Kind, cell.Mode);
    if (!running) {
        return {set, 0};
    }
    if (cell.Kind == kind::Inverter) {
        return {set, 1 + bit(sim->PowerFlow[k - 1][at(line)])};
    }
    // The index is 1 + 4L + 2S + R, giving the range 1..8. For example, power at the left, operand
    // off and no power at the right give 1 + 4 + 0 + 0 = 5.
    return {set, 1 + 4 * bit(sim->PowerFlow[k - 1][at(line)]) + 2 * bit(sim->OperandState[k][at(line)]) +
                     bit(sim->PowerFlow[k][at(line)])};
}

CellPicture linkPicture(const Project& p, int column, int line, const LadderSimulationView* sim) {
    if (!validCell(column, line)) {
        return {};
    }
    const std::int32_t code = linkCell(p, column, line);
    if (code < 0 || code > 11) {
        return {}; // a stored code no shape exists for: nothing is drawn
    }
    int index = code;
    if (sim != nullptr && sim->running) {
        // PowerFlow[column] is the power leaving contact column `column`, and that power feeds
        // this link. Code 3 in the simulation is therefore 15 (blue) without power, or 27 (red)
        // with it.
        index += 12;
        if (sim->PowerFlow[static_cast<std::size_t>(column)][at(line)]) {
            index += 12;
        }
    }
    return {PictureSet::Link, index};
}

CellPicture coilPicture(const Project& p, int line, const LadderSimulationView* sim) {
    if (line < 1 || line > kLadderLines) {
        return {};
    }
    const PictureSet set = p.SymbolMode == 1 ? PictureSet::ElectricalCoil : PictureSet::LadderCoil;
    const bool empty = coilCell(p, line).Kind == kind::Empty;
    if (sim != nullptr && sim->running) {
        // PowerFlow[kContactColumns] is the power that reaches the coil. While running, an empty
        // coil shows the blank picture 4, a powered coil shows 3 and an unpowered one shows 2.
        return {set, empty ? 4 : (sim->PowerFlow[kContactColumns][at(line)] ? 3 : 2)};
    }
    return {set, empty ? 0 : 1};
}

CellPicture printedPicture(CellPicture editorPicture) {
    // Any nonzero index, whether a simulation picture or a non-empty editor coil, prints
    // unchanged.
    if (editorPicture.index != 0) {
        return editorPicture;
    }
    switch (editorPicture.set) {
    case PictureSet::EmptyContact:
        return {PictureSet::EmptyContact, 1};
    case PictureSet::Link:
        return {PictureSet::Link, 12}; // code 0 of the blue set: no arms, no placeholder
    case PictureSet::LadderCoil:
    case PictureSet::ElectricalCoil:
        return {editorPicture.set, 4};
    default:
        return editorPicture;
    }
}

CoilMarker coilMarker(std::int32_t coilKind, std::int32_t coilMode) {
    CoilMarker m;
    switch (coilKind) {
    case kind::DQ:
    case kind::Aux:
        m = {MarkerSet::DQAux, coilMode};
        break;
    case kind::Tmr:
        m = {MarkerSet::Timer, coilMode};
        break;
    case kind::Cnt:
        m = {MarkerSet::Counter, coilMode};
        break;
    case kind::Scr:
        m = {MarkerSet::Screen, coilMode};
        break;
    case kind::SmA:
        return {MarkerSet::StateMachine, 0};
    case kind::SmB:
        return {MarkerSet::StateMachine, 1};
    case kind::TmrTick:
        return {MarkerSet::Screen, 1};
    default:
        return {};
    }
    // A stored mode outside the set shows no marker.
    return m.index >= 0 && m.index < markerCount(m.set) ? m : CoilMarker{};
}

ContactSimulationBits contactBits(int index) {
    // This reverses 1 + 4L + 2S + R. Index 6 gives v = 5, so left is true, operand is false and
    // right is true.
    const int v = index - 1;
    return {(v & 4) != 0, (v & 2) != 0, (v & 1) != 0};
}

} // namespace ladder
