#pragma once
// Which picture a ladder cell shows: the picture set and its index, from the cell, the symbol mode
// and, while the simulation runs, the power flow of the last scan. Toolkit-free, so that the
// grid, printing and the simulation panel share one choice.

#include "model/project.h"

#include <array>
#include <cstdint>

namespace ladder {

enum class PictureSet {
    None,
    EmptyContact,       // 3: grey placeholder, blank, unused
    WireContact,        // 3: black, blue, red
    LadderNormallyOpen, // 9 each: 0 editor, 1 + 4L + 2S + R in the simulation
    LadderNormallyClosed,
    LadderRisingEdge,
    LadderFallingEdge,
    LadderInverter, // 3: black, blue, red
    ElectricalNormallyOpen,
    ElectricalNormallyClosed,
    ElectricalRisingEdge,
    ElectricalFallingEdge,
    ElectricalInverter,
    LadderCoil,     // 7: grey empty, black, blue, red, blank
    ElectricalCoil, // 7
    Link,           // 36: codes 0..11 black, + 12 blue, + 24 red
};

enum class MarkerSet { None, DQAux, Timer, Counter, Screen, StateMachine };

struct CellPicture {
    PictureSet set = PictureSet::None;
    int index = 0;
    bool operator==(const CellPicture&) const = default;
};

struct CoilMarker {
    MarkerSet set = MarkerSet::None;
    int index = 0;
    bool operator==(const CoilMarker&) const = default;
};

// The live state of the last scan, as the simulator hands it to the grid.
struct LadderSimulationView {
    bool running = false;
    // PowerFlow[0..5][line]: power at the left of contact column 1 (0) up to the coil (5).
    std::array<std::array<bool, kLadderLines + 1>, kContactColumns + 1> PowerFlow{};
    // OperandState[1..5][line]: the operand value of a contact, before any inversion.
    std::array<std::array<bool, kLadderLines + 1>, kContactColumns + 1> OperandState{};
};

// Number of pictures in a set.
int pictureCount(PictureSet set);
int markerCount(MarkerSet set);

// Contact cell (column 1..5, line 1..256).
CellPicture contactPicture(const Project& p, int column, int line, const LadderSimulationView* sim);
// Link cell (column 1..5, line 1..256).
CellPicture linkPicture(const Project& p, int column, int line, const LadderSimulationView* sim);
// Coil cell (line 1..256).
CellPicture coilPicture(const Project& p, int line, const LadderSimulationView* sim);
// The picture a printed diagram shows for a cell drawn in the editor (sim nullptr): the same, except
// that empty contact, link and coil cells are blank instead of the editor's grey placeholders.
CellPicture printedPicture(CellPicture editorPicture);
// The coil-type marker of a coil kind and mode; None for kinds without one or an unknown mode.
CoilMarker coilMarker(std::int32_t coilKind, std::int32_t coilMode);

// How a 9-picture contact index decomposes: power at its left and right, the operand value.
struct ContactSimulationBits {
    bool left = false;
    bool operand = false;
    bool right = false;
};
ContactSimulationBits contactBits(int index); // index 1..8

} // namespace ladder
