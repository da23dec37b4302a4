// Reading a device's program back and comparing it with a project, against the device double on
// an in-memory line: both speeds, damaged and foreign memory, and faults on the line.

#include "device/device_compare.h"
#include "device/device_double.h"
#include "device/image_decoder.h"
#include "device/procedures.h"
#include "model/new_project.h"
#include "model/operands.h"

#include "support/random_project.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <random>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Each test starts from the random project with seed 11, a fresh device and a fixed key seed. Only
// the trace callback is set; progress is null.
struct ReadBackFixture : ::testing::Test {
    std::unique_ptr<Project> p = testing::RandomProject(11).make();
    ManualClock clock;
    DeviceDouble device;
    InMemoryPort port{&device, clock};
    BorrowedPortFactory ports{port};
    std::unique_ptr<KeyRandom> random = makeFixedSeedRandom(5);
    ScriptedDialogs ui;
    std::vector<LinkTraceEntry> trace;
    DeviceContext ctx{ui,
                      ports,
                      *random,
                      clock,
                      nullptr,
                      {},
                      [this](const LinkTraceEntry& e) { trace.push_back(e); },
                      std::string("/dev/fake")};

    // The device holds the project as a download leaves it.
    void download(const Project& project) {
        // Asserts that the download succeeded, then clears the dialogs and the trace, so the test
        // sees only what the later read does.
        auto images = std::make_unique<DeviceImages>();
        ASSERT_EQ(HandleDownloadAll(project, false, ctx, *images).result, download_result::Success);
        ui.shown.clear();
        trace.clear();
    }
    // Gives the images without a header; callers compare from kHeaderWords on, or add the header
    // through hold().
    std::unique_ptr<DeviceImages> imagesOf(const Project& project) {
        auto images = std::make_unique<DeviceImages>();
        ScriptedDialogs quiet;
        EXPECT_TRUE(PrepareDownload(project, *images, quiet, {2024, 6, 15}));
        return images;
    }
    // A fresh device holding the images with their header, as a download leaves it.
    void hold(const DeviceImages& images) {
        device.image() = images.ProgramImage;
        buildImageHeader(device.image());
        std::copy(images.ParameterArea.begin() + 5, images.ParameterArea.end(),
                  device.parameters().begin() + 5);
    }
    // mt19937 with a fixed seed makes the contents the same on every run; each 32-bit draw is cut
    // to its low 16 bits.
    void fillDevice(std::uint32_t seed) {
        std::mt19937 rng(seed);
        for (auto& w : device.image()) {
            w = static_cast<std::uint16_t>(rng());
        }
        for (auto& w : device.parameters()) {
            w = static_cast<std::uint16_t>(rng());
        }
    }
    std::string shownText() const {
        std::string s;
        for (const MessageRequest& m : ui.shown) {
            s += m.text.en + "\n";
        }
        return s;
    }
};

TEST_F(ReadBackFixture, DownloadThenReadBackGivesTheSameImageAndDiagramInBothSpeeds) {
    for (const std::int32_t speed : {1, 2}) {
        p->CommSpeedSelection = speed;
        download(*p);
        const std::array<std::uint16_t, kImageWords> before = device.image();
        // The read must not change the device's image, and it must show no message at all when it
        // succeeds.
        const UploadReport r = readFromDevice(*p, ctx);
        ASSERT_EQ(r.result, upload_result::Success) << shownText();
        EXPECT_TRUE(ui.shown.empty()) << shownText();
        EXPECT_EQ(r.deviceName, "HBQ-R1410-Gy-x");
        EXPECT_EQ(r.firmware, 0x0204);
        EXPECT_EQ(device.image(), before);

        // Nothing but addresses and reads went out: no write, no erase, no service mode.
        for (const LinkTraceEntry& e : trace) {
            // Only the low four bits of the first byte are checked against the set allowed for a
            // read. For command 8, the second byte must be at most 2 or exactly 9.
            const int command = e.plain[0] & 0x0F;
            EXPECT_TRUE(command == 0 || command == 2 || command == 4 || command == 6 || command == 8 ||
                        command == 9)
                << "command " << command;
            if (command == 8) {
                EXPECT_TRUE(e.plain[1] <= 2 || e.plain[1] == 9) << "service " << int(e.plain[1]);
            }
        }
        trace.clear();

        // The read-back images must decode without problems. They must also prepare back to the
        // same body and parameters as the original project.
        const ImageDecoding d = decodeDeviceImages(r.images->ImageReadBack, r.images->ParameterReadBack);
        EXPECT_TRUE(d.problems.empty());
        const auto expected = imagesOf(*p);
        const auto again = imagesOf(*d.project);
        EXPECT_TRUE(std::equal(again->ProgramImage.begin() + kHeaderWords, again->ProgramImage.end(),
                               expected->ProgramImage.begin() + kHeaderWords));
        // Parameter words below 10 are skipped; the comparison test below shows that some of them
        // are not the project's values.
        EXPECT_TRUE(std::equal(again->ParameterArea.begin() + 10, again->ParameterArea.end(),
                               expected->ParameterArea.begin() + 10));
        for (int c = 1; c <= kContactColumns; ++c) {
            for (int line = 1; line <= kLadderLines; ++line) {
                ASSERT_EQ(contactCell(*d.project, c, line).Number, contactCell(*p, c, line).Number);
                ASSERT_EQ(linkCell(*d.project, c, line), linkCell(*p, c, line));
            }
        }
    }
}

TEST_F(ReadBackFixture, MemoryThatIsNoProgramOpensNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {"fresh device", [] {}, upload_result::Erased, "its program header is erased"},
        {"random bytes", [&] { fillDevice(3); }, upload_result::InvalidHeader, "header is not valid"},
        {"damaged body",
         [&] {
             download(*p);
             // Flips one bit in a body word after a valid download, so the header stays valid but
             // the sum over the body no longer matches.
             device.image()[5000] ^= 0x0400;
         },
         upload_result::SumMismatch, "does not match the sum"},
        {"old firmware", [&] { device.config().firmware = 0x0202; }, upload_result::UnsupportedFirmware,
         "Device firmware version is 2.2"},
        {"not a device", [&] { device.config().type = 1; }, upload_result::NotADevice, "dial-up modem"},
        {"silent line", [&] { device.config().faults.silentAfterFrames = 1; }, upload_result::LinkFailure,
         "Device does not respond"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh device. The dialogs are cleared again after prepare(), so
        // each case sees only the single message of the read.
        device = DeviceDouble();
        ui.shown.clear();
        c.prepare();
        ui.shown.clear();
        const UploadReport r = readFromDevice(*p, ctx);
        EXPECT_EQ(r.result, c.result) << c.name;
        ASSERT_EQ(ui.shown.size(), 1U) << c.name;
        EXPECT_NE(ui.shown[0].text.en.find(c.message), std::string::npos) << c.name << ": " << shownText();
    }
}

TEST_F(ReadBackFixture, AValidHeaderOverRandomBytesDecodesWithItsProblemsReported) {
    // The header is built over random contents, so the read succeeds, and more than ten problems
    // are left for the decoder to report.
    fillDevice(9);
    buildImageHeader(device.image());
    const UploadReport r = readFromDevice(*p, ctx);
    ASSERT_EQ(r.result, upload_result::Success);
    const ImageDecoding d = decodeDeviceImages(r.images->ImageReadBack, r.images->ParameterReadBack);
    EXPECT_GT(d.problems.size(), 10U);
}

// Faults on the line cost retries or the whole read, never a wrong program: whatever a read
// delivers as a success is what the device holds, and a comparison never calls a different
// program identical.
TEST_F(ReadBackFixture, FaultsNeverGiveAWrongProgramOrAFalseIdentical) {
    auto other = std::make_unique<Project>(*p);
    // The other project differs from the held one only in timer 5's TA, and the ternary guarantees
    // the value really changes.
    other->TimerTable[4].TA = p->TimerTable[4].TA == 7 ? 8 : 7;
    const auto expected = imagesOf(*p);
    struct Case {
        const char* name;
        std::function<void(DeviceFaults&, int)> set; // the second argument: 1 fast, 3 normal (3 x the frames)
    };
    const Case cases[] = {
        {"drop every 1500th", [](DeviceFaults& f, int scale) { f.drop.every = 1500 * scale; }},
        {"corrupt every 1300th", [](DeviceFaults& f, int scale) { f.corrupt.every = 1300 * scale; }},
        {"late every 1700th", [](DeviceFaults& f, int scale) { f.late.every = 1700 * scale; }},
        {"corrupt a run of 3",
         [](DeviceFaults& f, int) {
             f.corrupt = {0, 100, 3};
         }},
        {"corrupt every 3rd", [](DeviceFaults& f, int) { f.corrupt.every = 3; }},
    };
    // Counts successful reads over 5 cases at 2 speeds; only corrupting every third reply fails,
    // once per speed, leaving 8.
    int reads = 0;
    for (const std::int32_t speed : {1, 2}) {
        p->CommSpeedSelection = speed;
        other->CommSpeedSelection = speed;
        for (const Case& c : cases) {
            device = DeviceDouble();
            hold(*expected);
            // Normal speed gets three times the period, since its read takes about three times as
            // many frames.
            c.set(device.config().faults, speed == 1 ? 1 : 3);
            const UploadReport r = readFromDevice(*p, ctx);
            if (r.result == upload_result::Success) {
                ++reads;
                EXPECT_TRUE(std::equal(r.images->ImageReadBack.begin() + kHeaderWords,
                                       r.images->ImageReadBack.end(),
                                       expected->ProgramImage.begin() + kHeaderWords))
                    << c.name;
            } else {
                EXPECT_EQ(r.result, upload_result::LinkFailure) << c.name;
            }
            const DeviceComparison same = compareWithDevice(*p, ctx);
            const DeviceComparison differ = compareWithDevice(*other, ctx);
            // A read that succeeded must never call the changed project identical.
            EXPECT_FALSE(differ.upload.result == upload_result::Success && differ.identical) << c.name;
            if (same.upload.result == upload_result::Success) {
                EXPECT_TRUE(same.identical) << c.name << " speed " << speed;
            }
        }
    }
    EXPECT_EQ(reads, 8) << "only the read under a damaged reply in every third frame runs out of retries";
}

TEST_F(ReadBackFixture, ComparisonSpeaksTheProjectsLanguage) {
    download(*p);
    DeviceComparison c = compareWithDevice(*p, ctx);
    ASSERT_EQ(c.upload.result, upload_result::Success);
    EXPECT_TRUE(c.identical);
    EXPECT_EQ(comparisonLines(c)[0].en, "identical: the device holds the program of this project");

    auto changed = std::make_unique<Project>(*p);
    contactCell(*changed, 3, 12) = {kind::DIn, 5, 0};
    contactCell(*changed, 4, 12) = {kind::Wire, 0, 0};
    for (int col = 1; col <= 5; ++col) {
        contactCell(*changed, col, 12) =
            col == 3 ? ContactCell{kind::DIn, 5, 0} : ContactCell{kind::Wire, 0, 0};
        linkCell(*changed, col, 12) = col == 5 ? 0 : linkCell(*changed, col, 12);
    }
    // Unit 1 with TA 60 is expected in the output as "006.0 1/10 sec.", and screen index 4 with
    // sub index 1 as "screen 4, sub screen 2".
    changed->TimerTable[2].Unit = 1;
    changed->TimerTable[2].TA = 60;
    changed->RunTimeScreenTable[4][1].Line1.assignBytes("Pump on");
    changed->TimerTable[0].Comment.assignBytes("not on the device");
    c = compareWithDevice(*changed, ctx);
    ASSERT_EQ(c.upload.result, upload_result::Success);
    EXPECT_FALSE(c.identical);
    std::string all;
    for (const BiText& line : comparisonLines(c)) {
        all += line.en + "\n";
    }
    EXPECT_NE(all.find("line 12, contact 3: device "), std::string::npos) << all;
    EXPECT_NE(all.find(", project DIn5\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Tmr3 TA: device "), std::string::npos) << all;
    EXPECT_NE(all.find(", project 006.0 1/10 sec.\n"), std::string::npos) << all;
    EXPECT_NE(all.find("screen 4, sub screen 2, line 1: device "), std::string::npos) << all;
    // Comments are not compared, and no difference may fall back to raw word numbers.
    EXPECT_EQ(all.find("Comment"), std::string::npos) << "comments are not on a device:\n" << all;
    EXPECT_EQ(all.find("word"), std::string::npos) << all;
}

TEST(DeviceComparisonWords, DamageNoProjectTermExplainsIsStillADifference) {
    auto p = makeNewProject();
    auto images = std::make_unique<DeviceImages>();
    ScriptedDialogs quiet;
    ASSERT_TRUE(PrepareDownload(*p, *images, quiet, {2024, 6, 15}));
    auto device = std::make_unique<DeviceImages>(*images);
    // This word maps to no project field, so the difference shows up only in otherWords, with
    // nothing in the differences list.
    device->ProgramImage[7519] = 0x1234; // the zero tail after the MODBUS settings
    const DeviceComparison c = compareDeviceImages(device->ProgramImage, device->ParameterArea, *images);
    EXPECT_FALSE(c.identical);
    EXPECT_TRUE(c.differences.empty());
    ASSERT_EQ(c.otherWords.size(), 1U);
    EXPECT_EQ(c.otherWords[0].en, "program image word 7519: device 0x1234, project 0x0000");
    EXPECT_FALSE(c.deviceProblems.empty());

    // The summer-time word and the device's own analog offsets are not the project's.
    device = std::make_unique<DeviceImages>(*images);
    device->ParameterArea[4] ^= 1;
    device->ParameterArea[7] = 2005;
    // Both changes leave the comparison identical, since neither word is compared as project data.
    EXPECT_TRUE(compareDeviceImages(device->ProgramImage, device->ParameterArea, *images).identical);
}

} // namespace
} // namespace ladder
