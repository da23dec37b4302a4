// The calibration procedures against the device double.

#include "device/calibration.h"
#include "device/device_double.h"
#include "model/new_project.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace ladder {
namespace {

TEST(CalibrationTexts, VoltsAndOhms) {
    // Volts are hundredths printed with at least two integer digits, so 5 gives 00.05 and 12345
    // gives 123.45; ohms are tenths, so 1000 gives 100.0 and 65535 gives 6553.5.
    EXPECT_EQ(voltsText(1234), "12.34 Volt");
    EXPECT_EQ(voltsText(5), "00.05 Volt");
    EXPECT_EQ(voltsText(7), "00.07 Volt");
    EXPECT_EQ(voltsText(12345), "123.45 Volt");
    EXPECT_EQ(ohmsText(1000), "100.0 Ohm");
    EXPECT_EQ(ohmsText(5), " 000.5 Ohm");
    EXPECT_EQ(ohmsText(1234), "123.4 Ohm");
    EXPECT_EQ(ohmsText(65535), "6553.5 Ohm");
}

TEST(CalibrationTexts, ClockTrimByte) {
    // 3276800 is the centre; 200 above it is 200 / 3276800 ≈ 61.03 ppm. Inputs from 3270000 to
    // 3280000 inclusive give a byte, one outside either end gives none.
    const std::pair<std::int64_t, std::optional<std::uint8_t>> cases[] = {
        {3276800, 0x80},      // no correction, fine steps
        {3277000, 0xFC},      // -61.03 ppm: 60 fine steps, frequency high
        {3276600, 0xBC},      // +61.03 ppm: 60 fine steps, frequency low
        {3270000, 0x3F},      // +2075 ppm: coarse steps, capped at 63
        {3280000, 0x7F},      // -976 ppm: capped, frequency high
        {3276600 - 10, 0x15}, // +64.1 ppm: 21 coarse steps
        {3269999, std::nullopt}, {3280001, std::nullopt},
    };
    for (const auto& [f, v] : cases) {
        EXPECT_EQ(Ht1382TrimByte(f), v) << f;
    }
}

// Members are built in declaration order, so device and clock exist before port uses them, and ctx
// and session come after everything they take by reference.
struct CalibrationFixture : ::testing::Test {
    std::unique_ptr<Project> p = makeNewProject();
    ManualClock clock;
    DeviceDouble device;
    InMemoryPort port{&device, clock};
    BorrowedPortFactory ports{port};
    // A fixed seed makes the key bytes the same on every run.
    std::unique_ptr<KeyRandom> random = makeFixedSeedRandom(3);
    testing::ScriptedDialogs ui;
    DeviceContext ctx{ui, ports, *random, clock, {}, {}, {}, std::string("/dev/cal")};
    CalibrationSession session{*p, ctx};

    // Picks, in the order received, the calibration frames whose byte 1 equals sub.
    std::vector<Frame> frames(std::uint8_t sub) const {
        std::vector<Frame> f;
        for (const Frame& x : device.calibrationFrames()) {
            if (x[1] == sub) {
                f.push_back(x);
            }
        }
        return f;
    }
};

TEST_F(CalibrationFixture, StartAcceptsFirmwareFrom514To516) {
    struct Case {
        std::uint16_t type, firmware;
        int outcome;
        int message;
    };
    // The first two cases pass the type check but have firmware outside 0x0202 to 0x0204, that is
    // 514 to 516, and get message 63; a wrong type or firmware 0 gets outcome 4 and message 170.
    const Case cases[] = {
        {0x0142, 0x0205, 2, 63}, {0x0142, 0x0201, 2, 63}, {1, 0x0204, 4, 170}, {0x0142, 0, 4, 170}};
    for (const Case& c : cases) {
        device.config().type = c.type;
        device.config().firmware = c.firmware;
        // Clearing shown before each attempt makes the single message checked belong to that case.
        ui.shown.clear();
        EXPECT_FALSE(session.Start());
        EXPECT_EQ(session.outcome(), c.outcome);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, Message(c.message));
        // A refused start leaves the port closed.
        EXPECT_FALSE(port.isOpen());
    }
    device.config().type = 258;
    device.config().firmware = 0x0202;
    ui.shown.clear();
    EXPECT_TRUE(session.Start());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(session.caption().en, "Calibration - HBQ-R1410-y-x");
    EXPECT_EQ(frames(3).back(), (Frame{0x88, 3, 0, 0x8B}));
    EXPECT_TRUE(port.isOpen()) << "the port stays open during the run";
}

TEST_F(CalibrationFixture, PollTrimAndStop) {
    ASSERT_TRUE(session.Start());
    // poll(true) turns the relays on and poll(false) off; each sends a sub-3 frame whose byte 2
    // records the state.
    const auto r = session.poll(true);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->channels, device.config().calChannels);
    EXPECT_EQ(r->values, device.config().calValues);
    EXPECT_EQ(frames(3).back()[2], 3) << "relays ON";
    ASSERT_TRUE(session.poll(false).has_value());
    EXPECT_EQ(frames(3).back()[2], 2);

    EXPECT_TRUE(session.trimBarChanged(TrimControl::PTC, 51));
    EXPECT_TRUE(session.trimBarChanged(TrimControl::An1, 49));
    EXPECT_TRUE(session.trimBarChanged(TrimControl::V12, 50));
    // The three bar moves add five sub-7 frames and no sub-6 frame.
    const auto decrements = frames(7);
    ASSERT_EQ(decrements.size(), 5u);
    EXPECT_EQ(decrements[0][2], 3);
    EXPECT_EQ(decrements[1][2], 3);
    EXPECT_EQ(decrements[2][2], 1);
    EXPECT_TRUE(frames(6).empty());

    // Stopping sends sub-3 frames with byte 2 at 1, 2 and 4 in that order, shows message 195 and
    // closes the port.
    session.Stop();
    EXPECT_EQ(ui.englishTexts(), std::vector<std::string>{Message(195).en});
    const auto modes = frames(3);
    ASSERT_GE(modes.size(), 3u);
    EXPECT_EQ(modes[modes.size() - 3][2], 1);
    EXPECT_EQ(modes[modes.size() - 2][2], 2);
    EXPECT_EQ(modes[modes.size() - 1][2], 4);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(CalibrationFixture, StopOnFirmware514EndsAfterOneAttempt) {
    // On firmware 514 the stop sequence is three frames and message 34 instead of 195.
    device.config().firmware = 0x0202;
    ASSERT_TRUE(session.Start());
    const std::size_t before = device.calibrationFrames().size();
    session.Stop();
    EXPECT_EQ(device.calibrationFrames().size(), before + 3);
    EXPECT_EQ(ui.englishTexts(), std::vector<std::string>{Message(34).en});
}

TEST_F(CalibrationFixture, DateTimeAndClockChip) {
    // Each date field goes in its own frame as packed BCD, the decimal digits as hex nibbles: 2024
    // becomes 0x24, 15 becomes 0x15, 23 becomes 0x23; sub-commands 17 and 18 carry 0.
    clock.date = {2024, 6, 15, 23, 5, 9};
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.clockOut());
    std::vector<Frame> dt;
    for (const Frame& f : device.calibrationFrames()) {
        if (f[1] >= 11 && f[1] <= 18) {
            dt.push_back(f);
        }
    }
    const std::vector<std::pair<int, int>> expected = {{11, 0x24}, {12, 0x06}, {13, 0x15}, {14, 0x23},
                                                       {15, 0x05}, {16, 0x09}, {17, 0},    {18, 0}};
    ASSERT_EQ(dt.size(), expected.size());
    for (std::size_t i = 0; i < dt.size(); ++i) {
        EXPECT_EQ(dt[i][1], expected[i].first);
        EXPECT_EQ(dt[i][2], expected[i].second);
    }

    device.config().clockTrim = 0x12;
    // ReadTrimBefore reports the trim already on the device.
    EXPECT_EQ(session.ReadTrimBefore(), 0x12);
    // A frequency below the range returns nothing and shows the range message; an in-range one
    // writes its trim byte to the device, reading it back confirms it, and the run goes on.
    EXPECT_FALSE(session.Calibrate(3269999).has_value());
    EXPECT_EQ(ui.englishTexts(),
              std::vector<std::string>{Message(NamedMessage::CalibrationFrequencyRange).en});
    EXPECT_EQ(session.Calibrate(3277000), 0xFC);
    EXPECT_EQ(device.config().clockTrim, 0xFC);
    EXPECT_EQ(session.ReadTrimAfter(), 0xFC);
    EXPECT_TRUE(session.running());
}

TEST_F(CalibrationFixture, OneFailureBudgetForTheWholeRun) {
    ASSERT_TRUE(session.Start());
    // Six lost replies: the poll gets through on a later attempt.
    device.config().faults.drop = {0, device.framesReceived(), 6};
    ASSERT_TRUE(session.poll(false).has_value());
    EXPECT_EQ(session.link().LinkFailureCount, 6);
    // The seventh failure, much later, ends the run at once: no second attempt.
    const int frames = device.framesReceived();
    device.config().faults.drop = {0, frames + 2, 1};
    EXPECT_FALSE(session.poll(false).has_value());
    EXPECT_FALSE(session.running());
    EXPECT_EQ(ui.englishTexts(), (std::vector<std::string>{Message(195).en, Message(34).en}))
        << "the closing sequence still got through";
}

TEST_F(CalibrationFixture, LostLinkEndsTheRun) {
    ASSERT_TRUE(session.Start());
    // From here on the device stays silent, so the poll fails, the run ends, the port closes and
    // later commands are refused.
    device.config().faults.silentAfterFrames = device.framesReceived();
    EXPECT_FALSE(session.poll(false).has_value());
    EXPECT_FALSE(session.running());
    EXPECT_EQ(ui.englishTexts(), (std::vector<std::string>{Message(34).en, Message(34).en}));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(session.SendIncrementCalMessage(0));

    // A port with no device behind it: Start fails and shows message 34 once.
    InMemoryPort silent(nullptr, clock);
    BorrowedPortFactory none(silent);
    DeviceContext c2{ui, none, *random, clock, {}, {}, {}, std::string("x")};
    CalibrationSession nothing(*p, c2);
    ui.shown.clear();
    EXPECT_FALSE(nothing.Start());
    EXPECT_EQ(ui.englishTexts(), std::vector<std::string>{Message(34).en});
}

} // namespace
} // namespace ladder
