// The device commands of ladder-cli: in-process against the in-memory device, and once end to end
// against "ladder-cli device-sim" on a pseudo-terminal through the real serial port.

#include "cli/cli.h"
#include "cli/command.h"
#include "device/device_double.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/operands.h"
#include "model/workfile.h"

#include "support/fixed_random.h"
#include "support/independent_file.h"
#include "support/scripted_dialogs.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ladder {
namespace {

// Exit code and the text one command wrote to standard output and standard error.
struct CliRun {
    int code;
    std::string out, err;
};

// Runs the command line in this process, capturing both streams in strings.
CliRun cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return {code, out.str(), err.str()};
}

// Records a failure when the file cannot be read but still returns what was read, so later checks
// report too.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(readWholeFile(path, bytes).has_value()) << path;
    return bytes;
}

// Reads count 16-bit little-endian words starting at word index from; at() throws past the end
// instead of reading out of range.
std::vector<std::uint16_t> words(const std::vector<std::uint8_t>& bytes, std::size_t from,
                                 std::size_t count) {
    std::vector<std::uint16_t> w;
    for (std::size_t i = from; i < from + count; ++i) {
        w.push_back(static_cast<std::uint16_t>(bytes.at(2 * i) | bytes.at(2 * i + 1) << 8));
    }
    return w;
}

struct CliFixture : ::testing::Test {
    testing::TempDir dir;
    std::string project = dir.file("p.ldr");
    ManualClock clock;
    DeviceDouble device;
    InMemoryPort port{&device, clock};
    BorrowedPortFactory ports{port};

    void SetUp() override {
        ASSERT_EQ(cli({"new", project}).code, 0);
        // Commands reach the in-memory device through this factory; TearDown removes it so the
        // end-to-end tests open real ports.
        cli::setPortFactoryForTests(&ports);
    }
    void TearDown() override { cli::setPortFactoryForTests(nullptr); }

    // Saves a project changed by f over the test's work file.
    template <typename F> void change(F f) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        ASSERT_EQ(OpenLadderFile(doc, project, ui), LoadOutcome::Loaded);
        doc.edit(BlockSet::all(), f);
        testing::FixedRandom random;
        WorkFileServices services{ui, random};
        ASSERT_TRUE(SaveFile(doc, project, kFileVersionV24, services));
    }
};

TEST_F(CliFixture, ImageFiles) {
    const std::string prefix = dir.file("out");
    CliRun r = cli({"image", project, "--out", prefix, "--date", "2024-03-31"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto image = readBytes(prefix + ".image.bin");
    const auto params = readBytes(prefix + ".params.bin");
    // The image is 15040 bytes and the parameter area 1024.
    ASSERT_EQ(image.size(), 15040u);
    ASSERT_EQ(params.size(), 1024u);
    EXPECT_EQ(words(image, 0, 32), std::vector<std::uint16_t>(32, 0));
    // Parameter word 4 follows the date: 1 on 31 March 2024, 0 on 30 March, as the second run
    // checks.
    EXPECT_EQ(words(params, 4, 1)[0], 1) << "summer time on 31 March 2024";
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 14995, image.begin() + 14999),
              (std::vector<std::uint8_t>{0x55, 0xAA, 0x88, 0xE2}));

    // With --header the image starts with a header; its first and sixth words are both 7488.
    r = cli({"image", project, "--out", prefix, "--header", "--date", "2024-03-30"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto withHeader = readBytes(prefix + ".image.bin");
    EXPECT_EQ(words(withHeader, 0, 6),
              (std::vector<std::uint16_t>{7488, 0xAAAA, 0x5555, 0x3377, 0xCCEE, 7488}));
    EXPECT_EQ(words(withHeader, 31, 1)[0], 0x8888);
    EXPECT_EQ(words(readBytes(prefix + ".params.bin"), 4, 1)[0], 0);

    // A date with month 13, a missing --out and a missing project all exit with 2.
    EXPECT_EQ(cli({"image", project, "--out", prefix, "--date", "2024-13-01"}).code, 2);
    EXPECT_EQ(cli({"image", project}).code, 2);
    EXPECT_EQ(cli({"image", dir.file("missing.ldr"), "--out", prefix}).code, 2);
}

// A work file written from the file format's block table alone, with everything zero but a few
// fields: its image, byte by byte where the layout says what a zero (or a set field) becomes.
TEST_F(CliFixture, ImageOfAnIndependentlyMadeFile) {
    // Sizes of blocks 1 to 42; they add up to 121717, three short of the 121720 bytes after the
    // header, so the last three bytes of a V2.4 file, the ones the layout test expects to be zero,
    // belong to no block.
    constexpr std::array<std::size_t, 42> kBlockBytes = {
        4,    4,    4,   4,   4,    15360, 5120, 3072,  9984, 3456, 2944, 2128,  1440, 3648,
        2816, 704,  1,   5,   5,    17,    17,   18480, 12,   9600, 168,  19712, 228,  4992,
        152,  1152, 256, 144, 3712, 304,   320,  4,     3968, 3328, 4,    4,     4416, 24};
    // at(b) is 20 plus the sizes of all earlier blocks: at(6) = 20 + 5 × 4 = 40 and at(7) = 40 +
    // 15360 = 15400, the offsets the V2.3 test writes directly.
    const auto at = [&](int block) {
        std::size_t offset = 20;
        for (int b = 1; b < block; ++b) {
            offset += kBlockBytes[static_cast<std::size_t>(b - 1)];
        }
        return offset;
    };
    testing::IndependentFile f(121740);
    f.putInt32(at(1), 516);
    f.putInt32(at(2), 256);
    const std::size_t contact = at(6) + ((2 - 1) * 256 + (9 - 1)) * 12; // column 2, line 9
    f.putInt32(contact, 2);                                             // DIn9, normally closed
    f.putInt32(contact + 4, 9);
    f.putInt32(contact + 8, 1);
    f.putInt32(at(7) + ((2 - 1) * 256 + (9 - 1)) * 4, 6); // a vertical link beside it
    f.putInt32(at(8) + 9 * 12, 3);                        // line 10: DQ10, SET pulse
    f.putInt32(at(8) + 9 * 12 + 4, 10);
    f.putInt32(at(8) + 9 * 12 + 8, 4);
    // Timer 3 is index 2 of 108-byte records, with its unit at +8 and tA at +12.
    f.putInt32(at(10) + 2 * 108 + 8, 2);              // timer 3: unit Min:Sec
    f.putInt32(at(10) + 2 * 108 + 12, 1234);          // timer 3: tA
    f.putText(at(22) + 4 * 140 + 4, "\xD0\xFC\xB0x"); // screen 1, sub screen 1, line 1: Ğü°x
    // The single-word last block; its 7 appears in the image right after the four fixed bytes at
    // 14995.
    f.putInt32(at(42), 7);                            // MODBUS slave address
    const std::vector<std::uint8_t> file = f.finish({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3);
    // Replaces the fixture's project, so the command reads this file.
    ASSERT_FALSE(writeFileAtomically(project, file).has_value());

    const std::string prefix = dir.file("independent");
    const CliRun r = cli({"image", project, "--out", prefix, "--date", "2024-03-31"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto image = readBytes(prefix + ".image.bin");
    const auto area = readBytes(prefix + ".params.bin");
    // Little-endian 16-bit word at a byte offset of the image.
    const auto word = [&](std::size_t offset) { return image[offset] | image[offset + 1] << 8; };

    // 1280 = 5 × 256 two-byte cells from byte 384, in the same column order as the work file.
    for (std::size_t cell = 0; cell < 1280; ++cell) {
        EXPECT_EQ(word(384 + 2 * cell), cell == 256 + 8 ? 0x0106 : 0x0100) << cell;
    }
    EXPECT_EQ(image[128 + 1], 0x01);
    EXPECT_EQ(image[160 + 1], 0x01);
    EXPECT_EQ(word(3104 + 2 * 9), 0x0202);
    EXPECT_EQ(image[3616 + 39 + 1], 0x02);
    EXPECT_EQ(image[3757 + 4], 2);
    EXPECT_EQ(image[3757 + 5], 0);
    // The line text is padded with spaces to 16 bytes.
    EXPECT_EQ((std::vector<std::uint8_t>(image.begin() + 4253, image.begin() + 4253 + 16)),
              (std::vector<std::uint8_t>{0x00, 0x07, 0xDF, 'x', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' '}));
    // a zero parameter number is stored as 0xFF, a zero row and column as position 0xEF
    EXPECT_EQ((std::vector<std::uint8_t>(image.begin() + 8349, image.begin() + 8354)),
              (std::vector<std::uint8_t>{0, 0, 0xFF, 0xEF, 0}));
    EXPECT_EQ(image[9487], 32) << "no end mark: a full menu list";
    EXPECT_EQ(word(13528 + 5), 10000);
    EXPECT_EQ(word(14778), 2000);
    EXPECT_EQ(image[12562 + 2], 0xFF);
    EXPECT_EQ(image[14994], 1);
    EXPECT_EQ((std::vector<std::uint8_t>(image.begin() + 14995, image.begin() + 15006)),
              (std::vector<std::uint8_t>{0x55, 0xAA, 0x88, 0xE2, 7, 0, 0, 0, 0, 0x41, 0xC3}));
    EXPECT_EQ((std::vector<std::uint8_t>(area.begin(), area.begin() + 20)),
              (std::vector<std::uint8_t>{0x30, 0x0D, 0xF6, 0x27, 0xF6, 0x27, 0xF0, 0x55, 1,    0,
                                         100,  100,  0xD0, 0x07, 0xD0, 0x07, 0xD0, 0x07, 0xD0, 0x07}));
    // Timer 3's tA of 1234 lands little-endian at parameter bytes 28 and 29.
    EXPECT_EQ(area[20 + 8] | area[21 + 8] << 8, 1234);
    EXPECT_EQ(area[468] | area[469] << 8, 2000);
    EXPECT_EQ(area[677 + 2], 0x08) << "a yearly alarm's year 0 is stored as BCD 8";
    EXPECT_EQ(area[724], 0x08);
    // Everything from byte 725 to the end of the 1024-byte area stays zero.
    for (std::size_t b = 725; b < 1024; ++b) {
        ASSERT_EQ(area[b], 0) << b;
    }
}

TEST_F(CliFixture, ImageRefusedWritesNothing) {
    // An RTCWA contact with mode 2 makes the image command refuse with exit 1 and message 226.
    change([](Project& p) { contactCell(p, 1, 1) = {kind::RTCWA, 1, 2}; });
    const std::string prefix = dir.file("refused");
    const CliRun r = cli({"image", project, "--out", prefix});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("error: " + Message(226).en), std::string::npos);
    // A refusal writes neither output.
    EXPECT_FALSE(fileExists(prefix + ".image.bin"));
    EXPECT_FALSE(fileExists(prefix + ".params.bin"));
}

// The two images are one output: when either cannot be written, neither is replaced.
TEST_F(CliFixture, ImageFilesAreWrittenAllOrNothing) {
    const std::string prefix = dir.file("plant");
    std::ofstream(prefix + ".image.bin") << "old image";
    // A directory at the parameter path cannot be replaced by a file, so writing that output
    // fails.
    std::filesystem::create_directory(prefix + ".params.bin"); // cannot be replaced by a file
    CliRun r = cli({"image", project, "--out", prefix, "--date", "2024-03-31"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: \"" + prefix + ".params.bin\" cannot be written: Is a directory\n");
    // The old image text is still there, so the failure left the other output untouched.
    EXPECT_EQ(readBytes(prefix + ".image.bin"),
              (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'i', 'm', 'a', 'g', 'e'}));

    // A full disk, as a file-size limit shows it: the small parameter file would fit, the image not.
    const std::string fresh = dir.file("fresh");
    // A 4096-byte file size limit lets the 1024-byte parameter file fit and stops the 15040-byte
    // image.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Ignoring SIGXFSZ turns an oversize write into an error return with EFBIG instead of a signal
    // that would end the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    r = cli({"image", project, "--out", fresh, "--date", "2024-03-31"});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(fresh + ".image.bin"));
    EXPECT_FALSE(fileExists(fresh + ".params.bin"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    // Only the project and the two plant outputs remain, so the failed run left no partial or
    // temporary file behind.
    EXPECT_EQ(files, 3u) << "no temporary file left"; // project, plant.image.bin, plant.params.bin

    // Through a link the target is written and the link stays.
    const std::string linked = dir.file("linked");
    // The link points at a file that does not exist yet; writing through it creates the target and
    // keeps the link.
    std::filesystem::create_symlink(dir.file("real.params.bin"), linked + ".params.bin");
    r = cli({"image", project, "--out", linked, "--date", "2024-03-31"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(linked + ".params.bin"));
    EXPECT_EQ(readBytes(dir.file("real.params.bin")).size(), 1024u);
}

// Dates that do not exist are refused, not folded into the next month.
TEST_F(CliFixture, ImageDateMustExist) {
    const std::string prefix = dir.file("dated");
    // Rejected: days past a month's end, 29 February outside leap years (1900 is a century year
    // not divisible by 400), month 0, extra leading or trailing characters and a two-digit year.
    for (const char* date : {"2024-02-30", "2023-02-29", "1900-02-29", "2024-04-31", "2024-00-10",
                             "2024-1-1x", " 2024-01-01", "24-01-01", "2024-01-01 "}) {
        const CliRun r = cli({"image", project, "--out", prefix, "--date", date});
        EXPECT_EQ(r.code, 2) << date;
        // rfind at position 0 checks that the error text starts the output.
        EXPECT_EQ(r.err.rfind("error: --date takes YYYY-MM-DD, a date that exists\n", 0), 0u)
            << date << r.err;
    }
    EXPECT_FALSE(fileExists(prefix + ".image.bin"));
    // 2000 is a leap year because it divides by 400, and single-digit months and days are
    // accepted.
    for (const char* date : {"2024-02-29", "2000-02-29", "2024-1-5"}) {
        EXPECT_EQ(cli({"image", project, "--out", prefix, "--date", date}).code, 0) << date;
    }
}

TEST_F(CliFixture, DownloadPrintsDeviceFirmwareAndResult) {
    const std::string trace = dir.file("trace.txt");
    CliRun r = cli(
        {"download", project, "--port", "/dev/x", "--speed", "normal", "--seed", "0x2A", "--trace", trace});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.4\nresult: 0\n");
    EXPECT_EQ(r.err, "information: " + Message(61).en + "\n");
    // A finished download leaves a valid header on the device.
    EXPECT_EQ(device.headerState(), HeaderState::Valid);
    std::ifstream in(trace);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "plain 08 02 55 key A7 sent 00 C8 25 2B 78 received C8 25 2B 78 ok");

    // A lone contact fails the syntax check: nothing is sent.
    change([](Project& p) { contactCell(p, 1, 1) = {kind::RTCYA, 1, 0}; });
    // An unchanged byte count shows the failed check stops the command before the port is used.
    const std::size_t sent = port.bytesWritten;
    r = cli({"download", project, "--port", "/dev/x"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
    EXPECT_EQ(port.bytesWritten, sent);

    // A complete rung reading a yearly alarm: a warning (no ErrRTC contact), and on a device
    // without a clock, the RTC question.
    change([](Project& p) {
        for (int c = 2; c <= kContactColumns; ++c) {
            contactCell(p, c, 1) = {kind::Wire, 0, 0};
        }
        for (int c = 1; c <= kContactColumns; ++c) {
            linkCell(p, c, 1) = 1;
        }
        coilCell(p, 1) = {kind::Scr, 32, 0};
    });
    device.config().type = 258;
    // Without --answers the review question takes its default, yes, which stops the download
    // before anything is sent.
    r = cli({"download", project, "--port", "/dev/x"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("question: " + Message(NamedMessage::ReviewWarningsBeforeDownload).en +
                              "\nanswer: yes (default)\nwarning: ",
                          0),
              0u)
        << r.err;
    EXPECT_EQ(port.bytesWritten, sent);

    // Answering no to the review question goes on to the device; the RTC question, with the
    // answers used up, takes its default no, and the command ends with result 5 and exit 1.
    r = cli({"download", project, "--port", "/dev/x", "--lang", "tr", "--answers", "no"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("question: " + Message(247).tr +
                         "\nanswer: no (default)\nwarning: " + Message(250).tr + "\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "device: HBQ-R1410-y-x\nfirmware: 2.4\nresult: 5\n");

    // The second answer, yes, lets the download finish with exit 0.
    r = cli({"download", project, "--port", "/dev/x", "--answers", "no,yes"});
    EXPECT_EQ(r.code, 0) << r.err;

    // An unknown answer or speed word is a usage error, exit 2.
    EXPECT_EQ(cli({"download", project, "--answers", "maybe"}).code, 2);
    EXPECT_EQ(cli({"download", project, "--speed", "slow"}).code, 2);
}

TEST_F(CliFixture, DeviceCommands) {
    // 0x0203 is reported as firmware 2.3.
    device.config().firmware = 0x0203;
    CliRun r = cli({"device", "check", "--port", "/dev/x"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.3\n");

    r = cli({"device", "reset", "--port", "/dev/x"});
    EXPECT_EQ(r.code, 1) << "the question defaults to No";
    EXPECT_EQ(device.resets(), 0);
    r = cli({"device", "reset", "--port", "/dev/x", "--answers", "yes"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(device.resets(), 1);

    // Filling the image gives erase something to clear; erase without yes stops with exit 1 and
    // leaves the header Invalid.
    device.image().fill(0x4444);
    r = cli({"device", "erase", "--port", "/dev/x"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(device.headerState(), HeaderState::Invalid);
    // With a project and yes, erase runs, reports result 3 and leaves the header Erased.
    r = cli({"device", "erase", project, "--port", "/dev/x", "--answers", "yes"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.3\nresult: 3\n");
    EXPECT_EQ(device.headerState(), HeaderState::Erased);

    // An unknown subcommand, or none at all, is a usage error.
    EXPECT_EQ(cli({"device", "format"}).code, 2);
    EXPECT_EQ(cli({"device"}).code, 2);
}

TEST_F(CliFixture, DeviceSimRefusesAMemoryFileOfTheWrongSize) {
    const std::string memory = dir.file("mem.bin");
    std::ofstream(memory) << "short";
    // A memory file of the wrong size, an offset list with three values instead of six and a
    // firmware word over 16 bits are all usage errors, exit 2, with nothing on standard output.
    const CliRun r = cli({"device-sim", "--memory", memory});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(cli({"device-sim", "--offsets", "1,2,3"}).code, 2);
    EXPECT_EQ(cli({"device-sim", "--firmware", "0x10000"}).code, 2);
}

// --- End to end: two processes, a pseudo-terminal, the real serial port ---

TEST(EndToEnd, DownloadToTheDeviceSimulatorOverAPseudoTerminal) {
    testing::TempDir dir;
    const std::string project = dir.file("p.ldr");
    const std::string memory = dir.file("device.mem");
    const std::string prefix = dir.file("expected");
    ASSERT_EQ(cli({"new", project}).code, 0);

    // The simulator's first output line names the pseudo-terminal it opened, after "port: ".
    testing::SimProcess sim({"device-sim", "--memory", memory, "--offsets", "0,0,0,5,0,0"});
    const std::string first = sim.line();
    ASSERT_EQ(first.rfind("port: ", 0), 0u) << first;
    const std::string path = first.substr(6);

    const CliRun r = cli({"download", project, "--port", path, "--speed", "fast", "--answers", "no"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.4\nresult: 0\n");
    EXPECT_NE(r.err.find("AnIn2 Offset=5"), std::string::npos);
    EXPECT_EQ(cli({"device", "check", "--port", path}).code, 0);
    // Stopping the simulator ends it with status 0 and makes it report the header it holds.
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_EQ(sim.line(), "header: valid");

    ASSERT_EQ(cli({"image", project, "--out", prefix, "--header"}).code, 0);
    const auto image = readBytes(prefix + ".image.bin");
    const auto params = readBytes(prefix + ".params.bin");
    const auto stored = readBytes(memory);
    // The memory file holds the image followed by the parameter area.
    ASSERT_EQ(stored.size(), image.size() + params.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), stored.begin()));
    // 7520 words are the 15040 image bytes, so word 7527 is word 7 of the stored parameter area,
    // where the simulator's offsets were kept.
    EXPECT_EQ(words(stored, 7520 + 7, 1)[0], 2005) << "the offsets were kept";
    // The first 20 parameter bytes are left out of the comparison; everything after them must
    // match the image command's output.
    EXPECT_TRUE(std::equal(params.begin() + 20, params.end(),
                           stored.begin() + static_cast<std::ptrdiff_t>(image.size()) + 20));

    // A path that is not a terminal is refused and left alone.
    const CliRun refused = cli({"device", "check", "--port", project});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "error: " + Message(33).en + " " + project +
                               ": not a serial port.\nerror: " + Message(34).en + "\n");
}

// What the editor's "Assign Ports..." stored is where ladder-cli goes without --port; LADDER_COMn
// still comes first.
TEST(EndToEnd, DeviceCommandsFollowTheEditorsPortAssignments) {
    testing::TempDir dir;
    const std::string json = dir.file("p.json");
    const std::string project = dir.file("p.ldr");
    // The project built from this JSON selects COM3.
    std::ofstream(json) << R"({"ComPortSelection": 3})";
    ASSERT_EQ(cli({"build", json, project}).code, 0);

    testing::SimProcess sim({"device-sim"});
    const std::string first = sim.line();
    ASSERT_EQ(first.rfind("port: ", 0), 0u) << first;
    const std::string path = first.substr(6);
    ASSERT_EQ(::mkdir(dir.file("config").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.file("config/ladder-editor").c_str(), 0700), 0);
    // The settings file maps COM3 to the simulator's terminal under a private XDG_CONFIG_HOME.
    std::ofstream(dir.file("config/ladder-editor/ladder-editor.conf")) << "[ports]\nCOM3=" << path << "\n";

    // A separate process, so that the settings folder is the test's own.
    const auto run = [&](const std::string& environment) {
        const std::string command = "env -u LADDER_COM3 XDG_CONFIG_HOME=" + dir.file("config") + " " +
                                    environment + " " + LADDER_CLI_PATH + " device erase " + project +
                                    " --answers yes >" + dir.file("out") + " 2>" + dir.file("err");
        const int status = std::system(command.c_str());
        std::ifstream out(dir.file("out")), err(dir.file("err"));
        std::stringstream o, e;
        o << out.rdbuf();
        e << err.rdbuf();
        // A command ended by a signal yields -1 as its code.
        return CliRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, o.str(), e.str()};
    };
    const CliRun assigned = run("");
    EXPECT_EQ(assigned.code, 0) << assigned.err;
    EXPECT_EQ(assigned.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.4\nresult: 3\n");

    // A LADDER_COM3 naming a missing path wins over the settings file, and the run fails on that
    // path.
    const CliRun environment = run("LADDER_COM3=" + dir.file("no-such-port"));
    EXPECT_EQ(environment.code, 1);
    // Equal positions mean the first error line is the one about this path.
    EXPECT_EQ(environment.err.find("error: " + Message(33).en + " " + dir.file("no-such-port") +
                                   ": No such file or directory.\n"),
              environment.err.find("error: "))
        << environment.err;
    // Stopping last confirms the simulator outlived both runs.
    EXPECT_EQ(sim.stop(), 0);
}

// A pseudo-terminal whose other end gives back every byte: a cable with its wires crossed, or a
// modem in echo mode. No device command may report success over it.
TEST(EndToEnd, NothingSucceedsOverALineThatOnlyEchoes) {
    // The master side of a new pseudo-terminal; grantpt and unlockpt let the commands open the
    // slave named by ptsname.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string path = ::ptsname(master);
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> echoed{0};
    std::thread echo([&] {
        std::array<std::uint8_t, 256> buffer{};
        // A 20 ms poll timeout lets the thread see the stop flag soon after it is set.
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                const ssize_t n = ::read(master, buffer.data(), buffer.size());
                if (n > 0) {
                    // Every byte read is written straight back, so each command receives its own
                    // frames as replies.
                    echoed +=
                        static_cast<std::size_t>(::write(master, buffer.data(), static_cast<std::size_t>(n)));
                }
            }
        }
    });
    testing::TempDir dir;
    const std::string project = dir.file("p.ldr");
    ASSERT_EQ(cli({"new", project}).code, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"device", "reset", "--port", path, "--answers", "yes"},
        {"device", "check", "--port", path},
        {"device", "erase", "--port", path, "--answers", "yes"},
        {"download", project, "--port", path, "--answers", "no"},
    };
    for (const auto& command : commands) {
        const CliRun r = cli(command);
        // Each command must fail with message 34 and never print a device line.
        EXPECT_EQ(r.code, 1) << command[1];
        EXPECT_NE(r.err.find("error: " + Message(34).en), std::string::npos) << command[1] << ": " << r.err;
        EXPECT_EQ(r.out.find("device:"), std::string::npos) << command[1] << ": " << r.out; // no device found
    }
    // The thread is joined before the master is closed, so it never polls a closed descriptor.
    stop = true;
    echo.join();
    ::close(master);
    // A positive count shows the commands did write to the line, so their failures came from the
    // echoed replies.
    EXPECT_GT(echoed.load(), 0u) << "the commands did talk to the line";
}

} // namespace
} // namespace ladder
