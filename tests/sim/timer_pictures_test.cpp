// The timer window's diagrams show what the simulator does: each mode's START and RESET, played
// tick by tick through a one-timer program, give the diagram's Tx at every tick.

#include "editing/timer_pictures.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "sim/simulator.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

// DIn1 drives START of Tmr1, DIn2 its RESET; tenths of a second, so one tick is one count.
std::unique_ptr<Project> oneTimer(std::int32_t mode, const TimerPicture& picture) {
    auto p = makeNewProject();
    contactCell(*p, 1, 1) = {kind::DIn, 1, 0};
    coilCell(*p, 1) = {kind::Tmr, 1, 0};
    contactCell(*p, 1, 2) = {kind::DIn, 2, 0};
    coilCell(*p, 2) = {kind::Tmr, 1, 1};
    for (int c = 2; c <= 5; ++c) {
        contactCell(*p, c, 1) = contactCell(*p, c, 2) = {kind::Wire, 0, 0};
    }
    for (int c = 1; c <= 5; ++c) {
        linkCell(*p, c, 1) = linkCell(*p, c, 2) = 1;
    }
    TimerRecord& t = p->TimerTable[0];
    t.Mode = mode;
    t.Unit = 1;
    t.TA = picture.tA;
    t.TB = picture.tB;
    return p;
}

void drive(sim::Simulator& s, int input, bool on, bool& state) {
    // With the permanent box checked, a press and release flips the input, as "set" does.
    if (state != on) {
        s.inputMouseDown(sim::InputGroup::DiscreteInput, input, sim::MouseButton::Left, true);
        s.inputMouseUp(sim::InputGroup::DiscreteInput, input, true);
        state = on;
    }
}

TEST(TimerPictures, EveryModePlaysAsDrawn) {
    for (std::int32_t mode = 0; mode < 12; ++mode) {
        const auto picture = timerModePicture(mode);
        ASSERT_TRUE(picture.has_value()) << mode;
        const auto project = oneTimer(mode, *picture);
        sim::Simulator s(*project);
        s.startRun();
        bool start = false;
        bool reset = false;
        std::string got;
        for (int t = 0; t < picture->ticks(); ++t) {
            drive(s, 1, picture->start[static_cast<std::size_t>(t)] == '1', start);
            drive(s, 2, picture->reset[static_cast<std::size_t>(t)] == '1', reset);
            got += s.timers()[0].q.value ? '1' : '0';
            s.SimulationTick();
        }
        EXPECT_EQ(got, picture->output) << "mode " << static_cast<char>('A' + mode);
    }
}

} // namespace
} // namespace ladder
