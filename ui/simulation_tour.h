/*
 * Builds a fourteen-rung program that puts elements of each simulation panel group into use.
 * tourRung writes one rung, and simulationTour makes all fourteen rungs and a few table settings
 * in a single document edit. Every rung has the same shape: one contact, wires, then a coil.
 */
#pragma once
// A program that uses every group of the simulation panel: pictures and benchmarks run it.

#include "model/document.h"
#include "model/operands.h"

namespace ladder {

// Every rung: one contact in column 1, wires across, the coil.
inline void tourRung(Project& p, int line, ContactCell first, CoilCell coil) {
    // Column 1 holds the rung's only contact. Columns 2 to kContactColumns become plain wires,
    // which carry it across to the coil.
    contactCell(p, 1, line) = first;
    for (int k = 1; k <= kContactColumns; ++k) {
        if (k > 1) {
            contactCell(p, k, line) = {kind::Wire, 0, 0};
        }
        // Every column gets link value 1, column 1 included.
        linkCell(p, k, line) = 1;
    }
    coilCell(p, line) = coil;
}

inline void simulationTour(ProjectDocument& doc) {
    // All rungs and the table values go in one edit call that covers every block.
    doc.edit(BlockSet::all(), [](Project& p) {
        p.LanguageSelection = 0;
        tourRung(p, 1, {kind::DIn, 1, 0}, {kind::DQ, 1, 0});
        tourRung(p, 2, {kind::DIn, 2, 0}, {kind::Tmr, 1, 0});
        tourRung(p, 3, {kind::Tmr, 1, 0}, {kind::DQ, 2, 0});
        tourRung(p, 4, {kind::DIn, 3, 0}, {kind::Cnt, 1, 0});
        tourRung(p, 5, {kind::Cnt, 1, 0}, {kind::Aux, 1, 0});
        tourRung(p, 6, {kind::Key, 1, 0}, {kind::Aux, 2, 0});
        tourRung(p, 7, {kind::NetIn, 1, 0}, {kind::DQ, 3, 0});
        tourRung(p, 8, {kind::Pswd, 1, 0}, {kind::DQ, 4, 0});
        tourRung(p, 9, {kind::CntCmp, 1, 0}, {kind::DQ, 5, 0});
        tourRung(p, 10, {kind::AnCmp, 1, 0}, {kind::DQ, 6, 0});
        tourRung(p, 11, {kind::RTCWA, 1, 0}, {kind::DQ, 7, 0});
        tourRung(p, 12, {kind::RTCYA, 1, 0}, {kind::DQ, 8, 0});
        // Auxiliaries 1 and 2 are set by the counter rung and the key rung, and here they drive
        // the SmA and SmB coils.
        tourRung(p, 13, {kind::Aux, 1, 0}, {kind::SmA, 4, 0});
        tourRung(p, 14, {kind::Aux, 2, 0}, {kind::SmB, 4, 0});
        p.DiscreteInputTable[0].FilterOn = 50;
        p.TimerTable[0].Unit = 1;
        p.TimerTable[0].TA = 30;
        p.CounterTable[0].Preset = 3;
        p.ScreenSettings.IOScreenBacklight = 0;
    });
}

} // namespace ladder
