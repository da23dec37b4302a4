// The work-file commands of ladder-cli, run in the same process.

#include "cli/cli.h"
#include "cli/date_time.h"
#include "model/file_io.h"
#include "model/workfile.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <tuple>
#include <unistd.h>
#include <sstream>

namespace ladder {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun cli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run(args, out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::vector<std::uint8_t> b;
    readWholeFile(path, b);
    return b;
}

constexpr const char* kSeed = "0102030405060708090a";

TEST(Cli, NewInfoDumpBuildRoundTrip) {
    testing::TempDir dir;
    const std::string a = dir.file("a.ldr");
    ASSERT_EQ(cli({"new", a, "--seed", kSeed}).code, 0);
    EXPECT_EQ(bytesOf(a).size(), 121740u);

    const CliRun info = cli({"info", a});
    EXPECT_EQ(info.code, 0);
    EXPECT_EQ(info.out, "size: 121740\nformat: V2.4\nversion: 516\nsum: ok\nloaded: yes\n");
    EXPECT_EQ(info.err, "");

    const CliRun dump = cli({"dump", a});
    ASSERT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out.rfind("{\n  \"FileVersion\": 516,\n  \"DeviceCode\": 256,", 0), 0u);
    const std::string json = dir.file("a.json");
    std::ofstream(json) << dump.out;
    const std::string b = dir.file("b.ldr");
    ASSERT_EQ(cli({"build", json, b, "--seed", kSeed}).code, 0);
    EXPECT_EQ(bytesOf(b), bytesOf(a));
}

TEST(Cli, SaveAsV22AndItsRefusal) {
    testing::TempDir dir;
    const std::string json = dir.file("p.json");
    std::ofstream(json) << R"({"ComPortSelection": 21})";
    const std::string p = dir.file("p.ldr");
    ASSERT_EQ(cli({"build", json, p}).code, 0);

    const CliRun refused = cli({"save", p, dir.file("old.ldr"), "--v22"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "error: " + Message(244).en + "COM21.\n");
    EXPECT_FALSE(fileExists(dir.file("old.ldr")));

    const CliRun turkish = cli({"save", p, dir.file("old.ldr"), "--v22", "--lang", "tr"});
    EXPECT_EQ(turkish.err, "error: " + Message(244).tr + "COM21.\n");

    ASSERT_EQ(cli({"new", dir.file("n.ldr")}).code, 0);
    ASSERT_EQ(cli({"save", dir.file("n.ldr"), dir.file("old.ldr"), "--v22"}).code, 0);
    const CliRun info = cli({"info", dir.file("old.ldr")});
    EXPECT_EQ(info.code, 0);
    EXPECT_NE(info.out.find("format: V2.2\nversion: 514\n"), std::string::npos);
    EXPECT_EQ(info.err, "information: " + Message(254).en + "\n");

    // "Save" without OUT keeps a backup.
    ASSERT_EQ(cli({"save", dir.file("old.ldr")}).code, 0);
    EXPECT_EQ(bytesOf(dir.file("old_backup_.ldr")).size(), 109368u);
    EXPECT_EQ(bytesOf(dir.file("old.ldr")).size(), 121740u);
}

TEST(Cli, ErrorsAndExitCodes) {
    testing::TempDir dir;
    const std::string missing = dir.file("missing.ldr");
    const CliRun info = cli({"info", missing});
    EXPECT_EQ(info.code, 2);
    EXPECT_EQ(info.err, "error: \"" + missing + "\" dosyası bulunamadı... / file does not exist...\n");

    std::ofstream(dir.file("junk.ldr")) << "not a work file";
    const CliRun junk = cli({"info", dir.file("junk.ldr")});
    EXPECT_EQ(junk.code, 2);
    EXPECT_EQ(junk.out, "size: 15\nformat: unknown\nversion: unknown\nsum: bad\nloaded: no\n");
    EXPECT_EQ(junk.err, "error: Wrong file or file corrupted!\n");
    EXPECT_EQ(cli({"dump", dir.file("junk.ldr"), "--lang", "tr"}).err, "error: Yanlış dosya veya dosya bozuk!\n");

    std::ofstream(dir.file("bad.json")) << R"({"TimerTable": 5})";
    const CliRun bad = cli({"build", dir.file("bad.json"), dir.file("x.ldr")});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "error: TimerTable: expected an array of 32\n");
    std::ofstream(dir.file("broken.json")) << "{";
    EXPECT_EQ(cli({"build", dir.file("broken.json"), dir.file("x.ldr")}).code, 2);
    EXPECT_FALSE(fileExists(dir.file("x.ldr")));

    EXPECT_EQ(cli({"new", dir.file("folder/x.ldr")}).code, 1);
    EXPECT_EQ(cli({"new"}).code, 2);
    EXPECT_EQ(cli({"new", "a", "--seed", "xyz"}).code, 2);
    EXPECT_EQ(cli({"new", "a", "--lang", "de"}).code, 2);
    EXPECT_EQ(cli({"frobnicate"}).code, 2);
    EXPECT_EQ(cli({"save", dir.file("a.ldr"), "--v22"}).code, 2);
    const CliRun help = cli({"dump", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Usage: ladder-cli dump", 0), 0u);
    EXPECT_EQ(cli({"--help"}).code, 0);
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

// What reaches standard output through a descriptor: a full disk or a closed pipe is a failure
// with its reason, not a success with half a document.
TEST(Cli, OutputThatCannotBeWrittenFails) {
    testing::TempDir dir;
    const std::string a = dir.file("a.ldr");
    ASSERT_EQ(cli({"new", a, "--seed", kSeed}).code, 0);
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN); // as ladder-cli's main does
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    struct Case {
        const char* name;
        int fd;
        const char* reason;
    };
    const Case cases[] = {
        {"a full device", ::open("/dev/full", O_WRONLY | O_CLOEXEC), "No space left on device"},
        {"a closed pipe", ends[1], "Broken pipe"},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.fd, 0) << c.name;
        std::ostringstream err;
        int code = 0;
        {
            cli::DescriptorOutput buffer(c.fd);
            std::ostream out(&buffer);
            code = cli::run({"dump", a}, out, err);
        }
        ::close(c.fd);
        EXPECT_EQ(code, 1) << c.name;
        EXPECT_EQ(err.str(), std::string("error: the output cannot be written: ") + c.reason + "\n") << c.name;
    }
    std::signal(SIGPIPE, oldHandler);

    // Any stream that fails counts, also one that fails on the command's first line.
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(cli::run({"info", a}, out, err), 1);
    EXPECT_EQ(err.str(), "error: the output cannot be written\n");
}

TEST(Cli, DatesAndTimesMustExist) {
    const std::pair<const char*, bool> times[] = {
        {"2024-02-29 23:59:59", true},  {"2026-12-12 0:0:0", true},     {"2023-02-29 10:00:00", false},
        {"2024-02-30 10:00:00", false}, {"2100-02-29 10:00:00", false}, {"2024-06-31 10:00:00", false},
        {"2024-06-01 24:00:00", false}, {"2024-06-01 10:60:00", false}, {"2024-06-01 10:00:60", false},
        {"1969-12-31 23:59:59", false}, {"2024-06-01  10:00:00", false}, {"2024-06-01 10:00:00x", false},
        {"2024-06-01 10:00", false},    {"2024-06-01 +1:00:00", false}, {"noon", false},
    };
    for (const auto& [text, valid] : times) {
        EXPECT_EQ(cli::parseLocalTime(text).has_value(), valid) << text;
    }
    const auto t = cli::parseLocalTime("2024-02-29 07:08:09");
    ASSERT_TRUE(t);
    EXPECT_EQ(std::tie(t->year, t->month, t->day, t->hour, t->minute, t->second),
              std::make_tuple(2024, 2, 29, 7, 8, 9));
}

} // namespace
} // namespace ladder
