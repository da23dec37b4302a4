/*
 * Checks the timer mode pictures without drawing them. For every mode from 0 to 11,
 * timerModePicture must return start, reset and output waves of equal length made of '0' and '1'.
 * Its spans must fit inside the ticks and be as long as tA or tB. The output must stay low while
 * reset is high. Codes outside that range must return no picture.
 */
#include "editing/timer_pictures.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

TEST(TimerPictures, EveryModeHasConsistentWavesAndSpans) {
    // Modes 0 to 11 are the codes timerModePicture knows; the picture for each one is checked on
    // its own.
    for (std::int32_t mode = 0; mode < 12; ++mode) {
        SCOPED_TRACE(mode);
        const auto p = timerModePicture(mode);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->start.size(), p->output.size());
        EXPECT_EQ(p->reset.size(), p->output.size());
        // The waves are strings with one character per tick, each '0' or '1'.
        EXPECT_EQ(p->start.find_first_not_of("01"), std::string::npos);
        EXPECT_EQ(p->output.find_first_not_of("01"), std::string::npos);
        // Only the periodic and two-time modes have a tB.
        EXPECT_EQ(p->tB > 0, mode >= 8);
        ASSERT_FALSE(p->spans.empty());
        for (const TimerPictureSpan& s : p->spans) {
            // Each span marks one timing, so its length must equal tB when isB is set and tA
            // otherwise, and it must lie inside the ticks.
            EXPECT_EQ(s.to - s.from, s.isB ? p->tB : p->tA);
            EXPECT_GE(s.from, 0);
            EXPECT_LE(s.to, p->ticks());
        }
        // While RESET is high the output is low.
        for (std::size_t t = 0; t < p->output.size(); ++t) {
            if (p->reset[t] == '1') {
                EXPECT_EQ(p->output[t], '0') << "tick " << t;
            }
        }
    }
}

TEST(TimerPictures, OnDelayAndPowerOnRiseAfterTheirSpan) {
    const auto a = timerModePicture(0);
    ASSERT_TRUE(a);
    // Mode 0's output first goes high at the tick where its first span ends.
    EXPECT_EQ(a->output.find('1'), static_cast<std::size_t>(a->spans[0].to));
    const auto e = timerModePicture(4);
    ASSERT_TRUE(e);
    // Mode 4 does not use the start input, so its output rises at tick tA.
    EXPECT_FALSE(e->usesStart);
    EXPECT_EQ(e->output.find('1'), static_cast<std::size_t>(e->tA));
}

TEST(TimerPictures, UnknownModeHasNoPicture) {
    // Codes just below and above the range, and the largest int32, all give no picture rather than
    // an out-of-range read.
    EXPECT_FALSE(timerModePicture(-1));
    EXPECT_FALSE(timerModePicture(12));
    EXPECT_FALSE(timerModePicture(INT32_MAX));
}

} // namespace
} // namespace ladder
