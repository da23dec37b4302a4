/*
 * Tests which picture each ladder cell gets: in the editor when no simulation view is passed, and
 * in simulation when one is passed. Also tests which marker a coil gets from its kind and mode.
 * The fixture makes a new project and a simulation view marked as running. Tests change
 * `SymbolMode` to switch between ladder and electrical picture sets. In simulation the picture
 * index is built from power-flow and operand bits of the view. Cells outside the grid must give
 * the `None` set.
 */
#include "editing/ladder_pictures.h"

#include "model/new_project.h"
#include "model/operands.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

class PicturesTest : public ::testing::Test {
  protected:
    // Tests pass the view's address to get simulation pictures and nullptr to get editor pictures.
    PicturesTest() : p(makeNewProject()) { sim.running = true; }
    std::unique_ptr<Project> p;
    LadderSimulationView sim;
};

TEST_F(PicturesTest, EditorPicturesFollowKindModeAndSymbolMode) {
    contactCell(*p, 1, 1) = {kind::DIn, 1, 0};
    contactCell(*p, 2, 1) = {kind::DIn, 1, 1};
    contactCell(*p, 3, 1) = {kind::DIn, 1, 2};
    contactCell(*p, 4, 1) = {kind::DIn, 1, 3};
    contactCell(*p, 5, 1) = {kind::Inverter, 0, 0};
    contactCell(*p, 1, 2) = {kind::Wire, 0, 0};
    // A mode with no symbol falls back to the normally-open picture, as the check below shows.
    contactCell(*p, 2, 2) = {kind::DIn, 1, 77}; // a stored mode no symbol exists for
    EXPECT_EQ(contactPicture(*p, 1, 1, nullptr), (CellPicture{PictureSet::LadderNormallyOpen, 0}));
    EXPECT_EQ(contactPicture(*p, 2, 1, nullptr), (CellPicture{PictureSet::LadderNormallyClosed, 0}));
    EXPECT_EQ(contactPicture(*p, 3, 1, nullptr), (CellPicture{PictureSet::LadderRisingEdge, 0}));
    EXPECT_EQ(contactPicture(*p, 4, 1, nullptr), (CellPicture{PictureSet::LadderFallingEdge, 0}));
    EXPECT_EQ(contactPicture(*p, 5, 1, nullptr), (CellPicture{PictureSet::LadderInverter, 0}));
    EXPECT_EQ(contactPicture(*p, 1, 2, nullptr), (CellPicture{PictureSet::WireContact, 0}));
    EXPECT_EQ(contactPicture(*p, 3, 2, nullptr), (CellPicture{PictureSet::EmptyContact, 0}));
    EXPECT_EQ(contactPicture(*p, 2, 2, nullptr), (CellPicture{PictureSet::LadderNormallyOpen, 0}));
    // Symbol mode 1 switches contacts and inverters to electrical pictures, while a wire keeps its
    // single picture.
    p->SymbolMode = 1;
    EXPECT_EQ(contactPicture(*p, 2, 1, nullptr).set, PictureSet::ElectricalNormallyClosed);
    EXPECT_EQ(contactPicture(*p, 5, 1, nullptr).set, PictureSet::ElectricalInverter);
    EXPECT_EQ(contactPicture(*p, 1, 2, nullptr).set, PictureSet::WireContact);
    // Outside the grid: nothing, never an access.
    EXPECT_EQ(contactPicture(*p, 6, 1, nullptr).set, PictureSet::None);
    EXPECT_EQ(contactPicture(*p, 1, 257, nullptr).set, PictureSet::None);
}

TEST_F(PicturesTest, SimulationContactIndexIsOnePlusFourLPlusTwoSPlusR) {
    contactCell(*p, 2, 9) = {kind::Aux, 1, 1};
    for (int l = 0; l < 2; ++l) {
        for (int s = 0; s < 2; ++s) {
            for (int r = 0; r < 2; ++r) {
                // Power left of contact 2 is `PowerFlow[1]`, its operand is `OperandState[2]` and
                // the power right of it is `PowerFlow[2]`. With l = 1, s = 0 and r = 1 the index
                // is 1 + 4 + 0 + 1 = 6, and `contactBits` splits it back into the three bits.
                sim.PowerFlow[1][9] = l != 0;
                sim.OperandState[2][9] = s != 0;
                sim.PowerFlow[2][9] = r != 0;
                const CellPicture pic = contactPicture(*p, 2, 9, &sim);
                EXPECT_EQ(pic.index, 1 + 4 * l + 2 * s + r);
                const ContactSimulationBits bits = contactBits(pic.index);
                EXPECT_EQ(bits.left, l != 0);
                EXPECT_EQ(bits.operand, s != 0);
                EXPECT_EQ(bits.right, r != 0);
            }
        }
    }
    // A normally-closed contact, operand off, powered line: picture 6.
    sim.PowerFlow[1][9] = true;
    sim.OperandState[2][9] = false;
    sim.PowerFlow[2][9] = true;
    EXPECT_EQ(contactPicture(*p, 2, 9, &sim).index, 6);
}

TEST_F(PicturesTest, SimulationWiresInvertersEmptiesAndLinks) {
    contactCell(*p, 1, 3) = {kind::Wire, 0, 0};
    contactCell(*p, 2, 3) = {kind::Inverter, 0, 0};
    linkCell(*p, 2, 3) = 5;
    linkCell(*p, 3, 3) = 99; // no such shape
    // Unpowered wires and inverters give index 1 and become 2 once the power flow around them is
    // set. An empty contact gives index 1 in simulation.
    EXPECT_EQ(contactPicture(*p, 1, 3, &sim).index, 1);
    EXPECT_EQ(contactPicture(*p, 2, 3, &sim).index, 1);
    EXPECT_EQ(contactPicture(*p, 4, 3, &sim), (CellPicture{PictureSet::EmptyContact, 1}));
    // The shown link values fit code + 12 without power (5 → 17, 0 → 12) and code + 24 with power
    // (5 → 29). In the editor the index is the code itself, and an unknown code gives no picture.
    EXPECT_EQ(linkPicture(*p, 2, 3, &sim).index, 17);
    EXPECT_EQ(linkPicture(*p, 1, 3, &sim).index, 12); // code 0 blank
    sim.PowerFlow[0][3] = true;
    sim.PowerFlow[1][3] = true;
    sim.PowerFlow[2][3] = true;
    EXPECT_EQ(contactPicture(*p, 1, 3, &sim).index, 2);
    EXPECT_EQ(contactPicture(*p, 2, 3, &sim).index, 2);
    EXPECT_EQ(linkPicture(*p, 2, 3, &sim).index, 29);
    EXPECT_EQ(linkPicture(*p, 2, 3, nullptr).index, 5);
    EXPECT_EQ(linkPicture(*p, 3, 3, nullptr).set, PictureSet::None);
}

TEST_F(PicturesTest, CoilPicturesAndMarkers) {
    coilCell(*p, 4) = {kind::DQ, 2, 3};
    // In the editor a coil gives index 1 and an empty coil cell 0. In simulation an unpowered coil
    // gives 2, an empty cell 4, and a coil with `PowerFlow[5]` set gives 3.
    EXPECT_EQ(coilPicture(*p, 4, nullptr), (CellPicture{PictureSet::LadderCoil, 1}));
    EXPECT_EQ(coilPicture(*p, 5, nullptr), (CellPicture{PictureSet::LadderCoil, 0}));
    EXPECT_EQ(coilPicture(*p, 4, &sim).index, 2);
    EXPECT_EQ(coilPicture(*p, 5, &sim).index, 4);
    sim.PowerFlow[5][4] = true;
    EXPECT_EQ(coilPicture(*p, 4, &sim).index, 3);
    p->SymbolMode = 1;
    EXPECT_EQ(coilPicture(*p, 4, &sim).set, PictureSet::ElectricalCoil);

    struct Case {
        std::int32_t kind, mode;
        CoilMarker expected;
    };
    // The marker set follows the kind and the index follows the mode. State-machine kinds map to
    // fixed indexes, and TmrTick to Screen 1. An out-of-range mode such as Tmr mode 3 or DQ mode
    // -1, or a kind that is no coil, gives the default marker.
    const Case cases[] = {
        {kind::DQ, 3, {MarkerSet::DQAux, 3}},
        {kind::Aux, 5, {MarkerSet::DQAux, 5}},
        {kind::Tmr, 2, {MarkerSet::Timer, 2}},
        {kind::Cnt, 1, {MarkerSet::Counter, 1}},
        {kind::Scr, 1, {MarkerSet::Screen, 1}},
        {kind::SmA, 7, {MarkerSet::StateMachine, 0}},
        {kind::SmB, 0, {MarkerSet::StateMachine, 1}},
        {kind::TmrTick, 0, {MarkerSet::Screen, 1}},
        {kind::Tmr, 3, {}},
        {kind::DQ, -1, {}},
        {kind::Empty, 0, {}},
        {kind::DIn, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coilMarker(c.kind, c.mode), c.expected) << c.kind << "/" << c.mode;
    }
}

} // namespace
} // namespace ladder
