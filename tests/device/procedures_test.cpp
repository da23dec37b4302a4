// The device procedures against the device double, on an in-memory line with a manual clock:
// failed exchanges cost no real time.

#include "device/device_double.h"
#include "device/procedures.h"
#include "model/codepage.h"
#include "model/new_project.h"
#include "model/operands.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Builds a device configuration that differs from the default only in its six stored offsets. The
// offset tests read the names by position: index 0 is reported as PTC1, index 2 as AnIn1 and index
// 3 as AnIn2.
DeviceConfig withOffsets(std::array<int, 6> offsets) {
    DeviceConfig c;
    c.offsets = offsets;
    return c;
}

// Hands a default configuration's fault settings to the callable to edit in place, so a device can
// be built with a fault from its first frame, as in the erase and corrupt-write tests.
template <typename F> DeviceConfig withFaults(F set) {
    DeviceConfig c;
    set(c.faults);
    return c;
}

// A project with something in every region: ladder cells, links, coils, tables, screens.
std::unique_ptr<Project> busyProject() {
    // Starts from a new project so that regions left untouched below still hold valid defaults for
    // PrepareDownload.
    auto p = makeNewProject();
    for (int line = 1; line <= kLadderLines; ++line) {
        contactCell(*p, 1, line) = {kind::DIn, 1 + (line - 1) % 28, (line - 1) % 4};
        contactCell(*p, 2, line) = {kind::Aux, 1 + (line - 1) % 48, 0};
        linkCell(*p, 1, line) = line % 7;
        coilCell(*p, line) = {kind::DQ, 1 + (line - 1) % 20, (line - 1) % 6};
    }
    // Gives each of the 32 timers and counters its own value (100 + n, 9000 + n), so a word stored
    // at the wrong address shows up as a mismatch in expectStored.
    for (std::size_t n = 0; n < 32; ++n) {
        p->TimerTable[n].TA = static_cast<std::int32_t>(100 + n);
        p->CounterTable[n].Preset = static_cast<std::int32_t>(9000 + n);
    }
    // Puts non-ASCII text in one screen line, so the screen table holds more than plain ASCII
    // bytes.
    setText(p->RunTimeScreenTable[5][2].Line1, "Çalışıyor");
    return p;
}

// Members are built in declaration order, and each later one refers to an earlier one: port uses
// device and clock, ports borrows port, and ctx refers to ui, ports, *random and clock. Moving a
// member above what it uses would bind a reference to an object not yet constructed.
struct DownloadFixture : ::testing::Test {
    std::unique_ptr<Project> p = busyProject();
    ManualClock clock;
    DeviceDouble device;
    InMemoryPort port{&device, clock};
    BorrowedPortFactory ports{port};
    std::unique_ptr<KeyRandom> random = makeFixedSeedRandom(7);
    ScriptedDialogs ui;
    DeviceImages images;
    std::vector<LinkTraceEntry> trace;
    int progress = 0;
    // The progress callback only counts calls, and the trace callback keeps every link exchange so
    // tests can inspect frame bytes. The port name "/dev/fake" is what FastDownloadStoresTheImages
    // expects openedName() to report.
    DeviceContext ctx{ui,
                      ports,
                      *random,
                      clock,
                      [this] { ++progress; },
                      {},
                      [this](const LinkTraceEntry& e) { trace.push_back(e); },
                      std::string("/dev/fake")};

    // Runs the whole procedure with the fixture's project, context and image buffers. Passing true
    // selects the erase path, which the Erase test expects to end with the Erased result.
    DownloadReport download(bool erase = false) { return HandleDownloadAll(*p, erase, ctx, images); }
    // Computes the reference images on their own with a fixed date. The dialogs here are separate,
    // so messages shown during preparation never reach ui.shown or disturb texts().
    DeviceImages expected() {
        DeviceImages e;
        ScriptedDialogs quiet;
        EXPECT_TRUE(PrepareDownload(*p, e, quiet, {2024, 6, 15}));
        return e;
    }
    // The device holds exactly the images of the project, from parameter word `start` on.
    void expectStored(std::int32_t start = 5) {
        // Header words are not compared word by word here; the header is judged only through
        // headerState() at the end.
        const DeviceImages e = expected();
        for (std::size_t w = kHeaderWords; w < kImageWords; ++w) {
            ASSERT_EQ(device.image()[w], e.ProgramImage[w]) << "image word " << w;
        }
        // Parameter words below `start` are not compared. With start 10, words 5..9 are left for
        // the offset test to check against the values the device held before.
        for (auto w = static_cast<std::size_t>(start); w < kParameterWords; ++w) {
            ASSERT_EQ(device.parameters()[w], e.ParameterArea[w]) << "parameter word " << w;
        }
        // A fresh device holds 0xFFFF in these words, so any other value means the download wrote
        // below word 5.
        for (std::size_t w = 0; w < 5; ++w) {
            EXPECT_EQ(device.parameters()[w], 0xFFFF) << "parameter words 0..4 are never sent";
        }
        EXPECT_EQ(device.headerState(), HeaderState::Valid);
    }
    std::vector<std::string> texts() const { return ui.englishTexts(); }
    // Reports true when any traced frame has 8 as its first plain byte and 9 or 10 as its second.
    // The speed tests use this to tell the block-transfer path from the word-by-word path.
    bool sawBlockFrames() const {
        return std::any_of(trace.begin(), trace.end(), [](const LinkTraceEntry& e) {
            return e.plain[0] == 8 && (e.plain[1] == 9 || e.plain[1] == 10);
        });
    }
};

TEST_F(DownloadFixture, FastDownloadStoresTheImages) {
    // Speed selection 1 takes the fast path, which must send block frames and show only the single
    // Message(61).
    p->CommSpeedSelection = 1;
    const DownloadReport r = download();
    EXPECT_EQ(r.result, download_result::Success);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(61).en});
    // The name and firmware come from the device double's default configuration.
    EXPECT_EQ(r.deviceName, "HBQ-R1410-Gy-x");
    EXPECT_EQ(r.firmware, 0x0204);
    expectStored();
    EXPECT_TRUE(sawBlockFrames());
    EXPECT_GT(progress, 0);
    EXPECT_EQ(port.openedName(), "/dev/fake");
    // The port must be closed again after a successful download.
    EXPECT_FALSE(port.isOpen()) << "closed at the end";
}

TEST_F(DownloadFixture, NormalDownloadSendsWordByWord) {
    // Speed selection 2 is the only value that selects the word-by-word path; see
    // AnySpeedOtherThanNormalIsFast.
    p->CommSpeedSelection = 2;
    const DownloadReport r = download();
    EXPECT_EQ(r.result, download_result::Success);
    expectStored();
    EXPECT_FALSE(sawBlockFrames());
    // the parameter area goes one word per address frame
    int paramWrites = 0, paramAddresses = 0;
    // Counts frames by their first plain byte: 7 for a parameter write and 5 for an address frame.
    // Equal counts of 507 mean each parameter word sent gets its own address frame.
    for (const LinkTraceEntry& e : trace) {
        paramWrites += e.plain[0] == 7;
        paramAddresses += e.plain[0] == 5;
    }
    EXPECT_EQ(paramWrites, 507);
    EXPECT_EQ(paramAddresses, 507);
}

TEST_F(DownloadFixture, AnySpeedOtherThanNormalIsFast) {
    // Any value other than 2, here 7, must still take the block path.
    p->CommSpeedSelection = 7;
    EXPECT_EQ(download().result, download_result::Success);
    EXPECT_TRUE(sawBlockFrames());
}

TEST_F(DownloadFixture, DeviceAnswersThatEndTheDownload) {
    struct Case {
        std::uint16_t type, firmware;
        bool needsV24;
        int result;
        std::string message;
    };
    // Firmware appears in messages as high byte '.' low byte, so 0x0202 reads "2.2". Both 0x0202
    // and 0x0205 end as OldFirmware. 0x0203 passes the version check but fails the feature check
    // because of the NetIn contact, which needs V2.4.
    const Case cases[] = {
        {1, 0x0204, false, download_result::NotADevice, Message(170).en},
        {0x0142, 0, false, download_result::NotADevice, Message(170).en},
        {0x0142, 0x0202, false, download_result::OldFirmware,
         "Device firmware version is 2.2 ." + Message(63).en},
        {0x0142, 0x0205, false, download_result::OldFirmware,
         "Device firmware version is 2.5 ." + Message(63).en},
        {0x0142, 0x0203, true, download_result::MissingFeatures,
         "Connected device is V2.3. Following feature(s) not supported: NetIn. Minimum version should be "
         "V2.4. "
         "Download not possible."},
    };
    // Each case builds its own device, line and context, so a configured type or firmware never
    // carries over to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DeviceDouble d;
        d.config().type = c.type;
        d.config().firmware = c.firmware;
        InMemoryPort line(&d, clock);
        BorrowedPortFactory f(line);
        DeviceContext c2{ui, f, *random, clock, {}, {}, {}, std::string("x")};
        ui.shown.clear();
        // The NetIn contact stays in the fixture's project after this case; only the last case
        // sets it, so no earlier case sees it.
        if (c.needsV24) {
            contactCell(*p, 5, 1) = {kind::NetIn, 1, 0};
        }
        const DownloadReport r = HandleDownloadAll(*p, false, c2, images);
        EXPECT_EQ(r.result, c.result);
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_EQ(texts()[0], c.message);
        EXPECT_EQ(ui.shown[0].kind, MessageKind::Error);
        // A still-erased header and the 0xFFFF left in body word 100 together show that the
        // refusal came before any write.
        EXPECT_EQ(d.headerState(), HeaderState::Erased) << "nothing was written";
        EXPECT_EQ(d.image()[100], 0xFFFF);
    }
}

TEST_F(DownloadFixture, DeviceWithoutClockAndRTCContacts) {
    // Type 258 combined with an RTC contact triggers the question checked below. Without a
    // scripted answer, the dialog takes its default, the second button, and the download is
    // cancelled.
    device.config().type = 258;
    contactCell(*p, 3, 4) = {kind::RTCWA, 2, 0};
    const DownloadReport r = download(); // No is the default
    EXPECT_EQ(r.result, download_result::Cancelled);
    EXPECT_EQ(texts(), (std::vector<std::string>{Message(247).en, Message(250).en}));
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::Second);
    EXPECT_EQ(ui.shown[1].kind, MessageKind::Warning);
    // Frames starting 8, 3 are treated here as the header erase; their absence shows that
    // cancelling happened before the device was touched.
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(), [](auto& e) { return e.plain[0] == 8 && e.plain[1] == 3; }),
        0)
        << "the header was not erased";

    ui.shown.clear();
    // Answering yes to the same question lets the download go on, with Message(253) shown before
    // the success message.
    ui.answers = {true};
    EXPECT_EQ(download().result, download_result::Success);
    EXPECT_EQ(texts(), (std::vector<std::string>{Message(247).en, Message(253).en, Message(61).en}));
}

TEST_F(DownloadFixture, OffsetsKeptOnRequest) {
    // Assigning a new double keeps the object at the same address, so `port`, which holds &device,
    // talks to the replacement.
    device = DeviceDouble(withOffsets({3, 0, 0, -15, 0, 0}));
    // Keeps words 5..9 as the device held them, to compare after the download.
    const std::array<std::uint16_t, 5> before{device.parameters()[5], device.parameters()[6],
                                              device.parameters()[7], device.parameters()[8],
                                              device.parameters()[9]};
    // Answering no to the first question keeps the offsets. The download then starts its parameter
    // writes at word 10 and leaves words 5..9 untouched.
    ui.answers = {false};
    const DownloadReport r = download();
    EXPECT_EQ(r.result, download_result::Success);
    EXPECT_EQ(r.parameterStart, 10);
    ASSERT_EQ(texts().size(), 3u);
    // Only the non-zero offsets are listed, in index order, joined by ", ", with Message(248)
    // appended directly.
    EXPECT_EQ(texts()[0], "PTC1 Offset=3, AnIn2 Offset=-15" + Message(248).en);
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::First);
    EXPECT_EQ(texts()[1], Message(252).en);
    EXPECT_EQ(texts()[2], Message(61).en);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(device.parameters()[5 + i], before[i]);
    }
    expectStored(10);
}

TEST_F(DownloadFixture, OffsetsResetOnlyWhenConfirmed) {
    // A single non-zero offset at index 2 is reported as "AnIn1 Offset=7".
    device = DeviceDouble(withOffsets({0, 0, 7, 0, 0, 0}));
    ui.answers = {true}; // the confirmation defaults to No
    EXPECT_EQ(download().result, download_result::Cancelled);
    EXPECT_EQ(texts(), (std::vector<std::string>{"AnIn1 Offset=7" + Message(248).en, Message(249).en,
                                                 Message(250).en}));

    ui.shown.clear();
    // Two yes answers confirm the reset. The download then writes parameters from word 5, and
    // Message(251) is the third message shown.
    ui.answers = {true, true};
    EXPECT_EQ(download().result, download_result::Success);
    EXPECT_EQ(texts().back(), Message(61).en);
    EXPECT_EQ(texts()[2], Message(251).en);
    expectStored(5);
}

TEST_F(DownloadFixture, Erase) {
    // Fills the whole image so the test can tell which words the erase touched.
    device.image().fill(0x1234);
    const DownloadReport r = download(true);
    EXPECT_EQ(r.result, download_result::Erased);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(65).en});
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(device.headerState(), HeaderState::Erased);
    // Only the header is erased; body word 32 still holds the fill value.
    EXPECT_EQ(device.image()[32], 0x1234) << "the body stays";

    // A device that keeps its header on erase must make the erase fail with Message(34), not
    // report it as erased.
    DeviceDouble stubborn(withFaults([](DeviceFaults& f) { f.keepHeaderOnErase = true; }));
    stubborn.image().fill(0x1234);
    InMemoryPort line(&stubborn, clock);
    BorrowedPortFactory f(line);
    DeviceContext c2{ui, f, *random, clock, {}, {}, {}, std::string("x")};
    ui.shown.clear();
    EXPECT_EQ(HandleDownloadAll(*p, true, c2, images).result, download_result::LinkFailure);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(34).en});
}

TEST_F(DownloadFixture, NoDeviceGivesUpAfterTwelveFailuresWithoutWaiting) {
    // With a null device nothing ever answers, so each read fails after its full timeout.
    InMemoryPort silent(nullptr, clock);
    BorrowedPortFactory f(silent);
    DeviceContext c2{ui,
                     f,
                     *random,
                     clock,
                     {},
                     {},
                     [this](const LinkTraceEntry& e) { trace.push_back(e); },
                     std::string("x")};
    const std::int64_t start = clock.ms;
    EXPECT_EQ(HandleDownloadAll(*p, false, c2, images).result, download_result::LinkFailure);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(34).en});
    EXPECT_EQ(trace.size(), 12u);
    EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](auto& e) { return e.ok; }));
    // Twelve failed reads at 1000 ms each on the manual clock give exactly 12000 ms, with no wall
    // time spent.
    EXPECT_EQ(clock.ms - start, 12000) << "one second per failed read, on the manual clock";
}

TEST_F(DownloadFixture, PortThatDoesNotOpen) {
    // When the port fails to open, Message(33) comes before Message(34) and not a byte goes out.
    port.failOpen = true;
    EXPECT_EQ(download().result, download_result::LinkFailure);
    EXPECT_EQ(texts(), (std::vector<std::string>{Message(33).en, Message(34).en}));
    EXPECT_EQ(port.bytesWritten, 0u);
}

TEST_F(DownloadFixture, UntranslatableProjectSendsNothing) {
    // This contact makes PrepareDownload fail. The report then marks the project as not prepared,
    // and the port is never written.
    contactCell(*p, 1, 1) = {kind::RTCYA, 1, 2};
    const DownloadReport r = download();
    EXPECT_FALSE(r.prepared);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(226).en});
    EXPECT_EQ(port.bytesWritten, 0u);
}

TEST_F(DownloadFixture, DownloadCommandRunsTheChecksFirst) {
    // A syntax check that returns false stops the command before the port is used. The second slot
    // is null here, as the first is in `warned` below.
    DownloadChecks failing{[](const Project&, UserDialogs&) { return false; }, nullptr};
    EXPECT_EQ(DownloadMenuItemClick(*p, ctx, images, failing).outcome, DownloadCommandOutcome::SyntaxFailed);
    EXPECT_EQ(port.bytesWritten, 0u);

    DownloadChecks warned{nullptr, [](const Project&) { return std::vector<BiText>{BiText::same("w1")}; }};
    // Warnings with no scripted answer stop the command at the review question and return the
    // warnings to the caller.
    const DownloadCommandResult review = DownloadMenuItemClick(*p, ctx, images, warned);
    EXPECT_EQ(review.outcome, DownloadCommandOutcome::ReviewWarnings);
    EXPECT_EQ(review.warnings.size(), 1u);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(NamedMessage::ReviewWarningsBeforeDownload).en});
    EXPECT_EQ(port.bytesWritten, 0u);

    // With the scripted answer false, the same warnings no longer stop the command, and the
    // download runs to success.
    ui.answers = {false};
    const DownloadCommandResult r = DownloadMenuItemClick(*p, ctx, images, warned);
    EXPECT_EQ(r.outcome, DownloadCommandOutcome::Ran);
    EXPECT_EQ(r.report.result, download_result::Success);
}

TEST_F(DownloadFixture, EraseCommandAsksFirst) {
    // The question defaults to its second button; with no scripted answer nothing is returned and
    // no byte is sent.
    EXPECT_FALSE(EraseSoftwareMenuItemClick(*p, ctx, images).has_value());
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::Second);
    EXPECT_EQ(port.bytesWritten, 0u);
    ui.answers = {true};
    EXPECT_EQ(EraseSoftwareMenuItemClick(*p, ctx, images)->result, download_result::Erased);
}

// --- The failure budget under each kind of fault ---

enum class Fault { Drop, Corrupt, Late };

// Gives the readable part of the parameterised test names. The trailing return only covers values
// outside the three enumerators.
std::string faultName(Fault f) {
    switch (f) {
    case Fault::Drop:
        return "Drop";
    case Fault::Corrupt:
        return "Corrupt";
    case Fault::Late:
        return "Late";
    }
    return "?";
}

// Returns a reference to the fault rate for `kind`, so a test can set it in place in the device's
// configuration.
FaultRate& rate(DeviceFaults& f, Fault kind) {
    switch (kind) {
    case Fault::Drop:
        return f.drop;
    case Fault::Corrupt:
        return f.corrupt;
    case Fault::Late:
        return f.late;
    }
    return f.drop;
}

// `from` and `count` mark a zero-based run of replies hit by the fault; `succeeds` is the expected
// outcome of the whole download.
struct BudgetCase {
    Fault fault;
    int from;
    int count;
    bool succeeds;
};

class BudgetTest : public DownloadFixture, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(BudgetTest, OneBudgetPerProcedure) {
    const BudgetCase c = GetParam();
    // The first FaultRate field is the period (see `.every` in the periodic test); 0 leaves it
    // off, so only the run from `from` of length `count` is hit.
    rate(device.config().faults, c.fault) = {0, c.from, c.count};
    const DownloadReport r = download();
    if (c.succeeds) {
        EXPECT_EQ(r.result, download_result::Success);
        expectStored();
    } else {
        EXPECT_EQ(r.result, download_result::LinkFailure);
        EXPECT_EQ(texts(), std::vector<std::string>{Message(34).en});
        // A failed download must never leave a valid header behind.
        EXPECT_NE(device.headerState(), HeaderState::Valid);
    }
}

// Replies 1..11 lost: synchronisation gets through with 11 failures (key resets included), and
// every later step still gets its one attempt. Replies 1..12: it gives up. Replies 2..7 (the
// device type step's key exchange, six times): the step succeeds on its seventh attempt; 2..8:
// the budget of 7 is spent.
INSTANTIATE_TEST_SUITE_P(
    Faults, BudgetTest,
    ::testing::Values(BudgetCase{Fault::Drop, 0, 11, true}, BudgetCase{Fault::Drop, 0, 12, false},
                      BudgetCase{Fault::Drop, 1, 6, true}, BudgetCase{Fault::Drop, 1, 7, false},
                      BudgetCase{Fault::Corrupt, 0, 11, true}, BudgetCase{Fault::Corrupt, 0, 12, false},
                      BudgetCase{Fault::Corrupt, 1, 6, true}, BudgetCase{Fault::Corrupt, 1, 7, false},
                      BudgetCase{Fault::Late, 0, 1, true}),
    [](const ::testing::TestParamInfo<BudgetCase>& i) {
        // For example, Drop, 0, 11 yields the name "DropFrom0Count11".
        return faultName(i.param.fault) + "From" + std::to_string(i.param.from) + "Count" +
               std::to_string(i.param.count);
    });

struct PeriodicCase {
    Fault fault;
    int every;
    std::int32_t speed;
};

class PeriodicFaultTest : public DownloadFixture, public ::testing::WithParamInterface<PeriodicCase> {};

// Under a fault that keeps coming back, a download either stores exactly the project's images
// or fails; it never reports success over wrong data.
TEST_P(PeriodicFaultTest, SuccessOnlyWithVerifiedData) {
    const PeriodicCase c = GetParam();
    p->CommSpeedSelection = c.speed;
    // Makes every `every`-th reply faulty for the whole download.
    rate(device.config().faults, c.fault).every = c.every;
    const DownloadReport r = download();
    // Records the result in the test's XML output, so the outcome of each run can be seen even
    // when the test passes.
    RecordProperty("result", r.result);
    if (r.result == download_result::Success) {
        expectStored();
    } else {
        EXPECT_NE(device.headerState(), HeaderState::Valid);
    }
    // Late replies are left out of the required success, since only the first check (success means
    // correct data) must hold for them.
    if (c.every >= 400 && c.fault != Fault::Late) {
        EXPECT_EQ(r.result, download_result::Success) << "a few faults are retried away";
    }
    if (c.every <= 40) {
        EXPECT_EQ(r.result, download_result::LinkFailure) << "the budget is one per procedure";
    }
}

// A fast download takes about 1600 replies, a normal one about 16000: faults every 400 or 3000
// replies stay within the budget of seven failures, faults every 40 spend it.
INSTANTIATE_TEST_SUITE_P(
    Faults, PeriodicFaultTest,
    ::testing::Values(PeriodicCase{Fault::Drop, 400, 1}, PeriodicCase{Fault::Drop, 3000, 2},
                      PeriodicCase{Fault::Drop, 40, 1}, PeriodicCase{Fault::Corrupt, 401, 1},
                      PeriodicCase{Fault::Corrupt, 2999, 2}, PeriodicCase{Fault::Corrupt, 40, 2},
                      PeriodicCase{Fault::Late, 400, 1}, PeriodicCase{Fault::Late, 3000, 2},
                      PeriodicCase{Fault::Late, 3, 1}),
    [](const ::testing::TestParamInfo<PeriodicCase>& i) {
        // For example, Late, 3, 1 yields "LateEvery3Fast"; only speed 2 is named Normal.
        return faultName(i.param.fault) + "Every" + std::to_string(i.param.every) +
               (i.param.speed == 2 ? "Normal" : "Fast");
    });

TEST_F(DownloadFixture, CorruptedStorageIsNeverReportedAsSuccess) {
    for (const std::int32_t speed : {1, 2}) {
        for (const int every : {1, 37, 300}) {
            SCOPED_TRACE(std::to_string(speed) + "/" + std::to_string(every));
            // Every `every`-th write is stored wrongly, with no other faults. Every = 1 damages
            // all writes.
            DeviceDouble d(withFaults([&](DeviceFaults& f) { f.corruptWrite = {every, 0, 0}; }));
            InMemoryPort line(&d, clock);
            BorrowedPortFactory f(line);
            DeviceContext c2{ui, f, *random, clock, {}, {}, {}, std::string("x")};
            p->CommSpeedSelection = speed;
            ui.shown.clear();
            // Every period, at both speeds, must end in a link failure with the header still
            // erased, so damaged storage never becomes a valid program.
            EXPECT_EQ(HandleDownloadAll(*p, false, c2, images).result, download_result::LinkFailure);
            EXPECT_EQ(texts(), std::vector<std::string>{Message(34).en});
            EXPECT_EQ(d.headerState(), HeaderState::Erased);
        }
    }
}

TEST_F(DownloadFixture, DeviceFallingSilentMidway) {
    // After 400 frames the device stops answering, in the middle of the transfer.
    device.config().faults.silentAfterFrames = 400;
    const std::int64_t start = clock.ms;
    EXPECT_EQ(download().result, download_result::LinkFailure);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(34).en});
    // Seven failed exchanges at 1000 ms each come to 7000 ms, which stays within this bound.
    EXPECT_LE(clock.ms - start, 8000) << "seven failures end the step";
}

// --- Check Device and Reset Device ---

TEST_F(DownloadFixture, CheckDevice) {
    // With this type and firmware, Check Device shows a single line naming the device and the
    // firmware as "2.4".
    device.config().type = 386;
    device.config().firmware = 0x0204;
    const CheckDeviceReport r = CheckDeviceMenuItemClick(*p, ctx);
    EXPECT_EQ(r.outcome, 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"Device Type: YOPT-1410-y-x, Firmware Version: 2.4"});
    // deviceTypeName is called directly: most of these combinations give the placeholder name,
    // while 258 with 1 gives a model name.
    EXPECT_EQ(deviceTypeName(386, 4, false), "To be defined...");
    EXPECT_EQ(deviceTypeName(0x0777, 4, true), "To be defined...");
    EXPECT_EQ(deviceTypeName(258, 1, false), "KT7-A-XXXX-14D");
    EXPECT_EQ(deviceTypeName(258, 2, false), "To be defined...");
    EXPECT_EQ(deviceTypeName(290, 4, false), "To be defined...");

    ui.shown.clear();
    // An unknown type gives outcome 4 and the same Message(170) the download shows for a
    // non-device.
    device.config().type = 1;
    EXPECT_EQ(CheckDeviceMenuItemClick(*p, ctx).outcome, 4);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(170).en});
}

TEST_F(DownloadFixture, CheckAndResetGiveUpAfterFourFailures) {
    // Three lost replies stay within the budget; a fourth ends the check with outcome -1 after
    // exactly four traced exchanges.
    for (const int lost : {3, 4}) {
        SCOPED_TRACE(lost);
        DeviceDouble d(withFaults([&](DeviceFaults& f) { f.drop = {0, 0, lost}; }));
        InMemoryPort line(&d, clock);
        BorrowedPortFactory f(line);
        trace.clear();
        DeviceContext c2{ui,
                         f,
                         *random,
                         clock,
                         {},
                         {},
                         [this](const LinkTraceEntry& e) { trace.push_back(e); },
                         std::string("x")};
        ui.shown.clear();
        const CheckDeviceReport r = CheckDeviceMenuItemClick(*p, c2);
        EXPECT_EQ(r.outcome, lost == 3 ? 0 : -1);
        if (lost == 4) {
            EXPECT_EQ(trace.size(), 4u);
            EXPECT_EQ(texts(), std::vector<std::string>{Message(34).en});
        }
    }
}

TEST_F(DownloadFixture, ResetDevice) {
    // The question defaults to its second button, so with no answer the reset is declined before
    // any byte is sent.
    EXPECT_EQ(ResetDeviceMenuItemClick(*p, ctx), ResetOutcome::Declined);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(213).en});
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::Second);
    EXPECT_EQ(port.bytesWritten, 0u);

    ui.shown.clear();
    ui.answers = {true};
    // Once confirmed, the device counts exactly one reset, and the only message is the question
    // itself.
    EXPECT_EQ(ResetDeviceMenuItemClick(*p, ctx), ResetOutcome::Reset);
    EXPECT_EQ(device.resets(), 1);
    EXPECT_EQ(texts(), std::vector<std::string>{Message(213).en});

    // On a line with no device, the confirmed reset fails and adds Message(34) after the question.
    InMemoryPort silent(nullptr, clock);
    BorrowedPortFactory f(silent);
    DeviceContext c2{ui, f, *random, clock, {}, {}, {}, std::string("x")};
    ui.shown.clear();
    ui.answers = {true};
    EXPECT_EQ(ResetDeviceMenuItemClick(*p, c2), ResetOutcome::Failed);
    EXPECT_EQ(texts(), (std::vector<std::string>{Message(213).en, Message(34).en}));
}

} // namespace
} // namespace ladder
