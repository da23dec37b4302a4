// The work-file commands of ladder-cli, run in the same process.

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/date_time.h"
#include "model/file_io.h"
#include "model/project_json.h"
#include "model/workfile.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace ladder {
namespace {

// The result of one in-process run: the exit code and everything written to the two output
// streams.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Calls cli::run with string streams, so the input text stands in for standard input and both
// outputs are captured as text without spawning a process.
CliRun cli(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

// The result of readWholeFile is ignored, so a missing file yields an empty vector, which then
// compares unequal to any real file.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::vector<std::uint8_t> b;
    readWholeFile(path, b);
    return b;
}

constexpr const char* kSeed = "0102030405060708090a";

// new, dump to JSON, and build back with the same seed must reproduce the file byte for byte.
// 121740 is the size of the V2.4 file, as info reports.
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
    // rfind with position 0 serves as a starts-with check.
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
    // The backup keeps the 109368-byte V2.2 file, while the file itself is rewritten at the
    // 121740-byte V2.4 size.
    EXPECT_EQ(bytesOf(dir.file("old_backup_.ldr")).size(), 109368u);
    EXPECT_EQ(bytesOf(dir.file("old.ldr")).size(), 121740u);
}

// Exit code 2 covers unreadable input and usage mistakes; code 1 covers a valid request that could
// not be carried out, such as writing into a missing folder. Even for junk input, info prints its
// full report before failing. The missing-file text is bilingual whatever --lang says.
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
    EXPECT_EQ(cli({"dump", dir.file("junk.ldr"), "--lang", "tr"}).err,
              "error: Yanlış dosya veya dosya bozuk!\n");

    std::ofstream(dir.file("bad.json")) << R"({"TimerTable": 5})";
    const CliRun bad = cli({"build", dir.file("bad.json"), dir.file("x.ldr")});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "error: TimerTable: expected an array of 32\n");
    std::ofstream(dir.file("broken.json")) << "{";
    EXPECT_EQ(cli({"build", dir.file("broken.json"), dir.file("x.ldr")}).code, 2);
    // Neither failed build, the wrong type nor the broken JSON, leaves a partial output file
    // behind.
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

// --- The conventions every command shares ---

TEST(CliArguments, OneParserForEveryCommand) {
    const std::set<std::string> values{"--port", "-o"};
    const std::set<std::string> flags{"--json"};
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> positional;
        std::map<std::string, std::string> options;
        std::string error; // empty: parses
    } const cases[] = {
        {{"a", "--port", "/dev/x", "b"}, {"a", "b"}, {{"--port", "/dev/x"}}, ""},
        {{"--port=/dev/x", "a"}, {"a"}, {{"--port", "/dev/x"}}, ""},
        {{"--port=a=b"}, {}, {{"--port", "a=b"}}, ""},
        {{"--port="}, {}, {{"--port", ""}}, ""},
        {{"--output", "o.ldr"}, {}, {{"-o", "o.ldr"}}, ""},
        {{"--output=o.ldr", "--json"}, {}, {{"-o", "o.ldr"}, {"--json", ""}}, ""},
        {{"-", "-0005", "-"}, {"-", "-0005", "-"}, {}, ""},
        {{"--", "--json", "-x", "--"}, {"--json", "-x", "--"}, {}, ""},
        {{"--port", "--json"}, {}, {{"--port", "--json"}}, ""}, // a value is a value
        {{"--bogus"}, {}, {}, "unknown option --bogus"},
        {{"-x"}, {}, {}, "unknown option -x"},
        {{"--json=yes"}, {}, {}, "--json takes no value"},
        {{"a", "--port"}, {}, {}, "--port needs a value"},
    };
    for (const Case& c : cases) {
        const std::string line = ::testing::PrintToString(c.words);
        try {
            const cli::Arguments args(c.words, values, flags);
            EXPECT_EQ(c.error, "") << line;
            EXPECT_EQ(args.positional(), c.positional) << line;
            for (const auto& [option, value] : c.options) {
                EXPECT_EQ(args.value(option), value) << line;
            }
            // Summing the has() results against the expected option count catches an option
            // recorded that the case did not list.
            EXPECT_EQ(args.has("--port") + args.has("-o") + args.has("--json"), int(c.options.size()))
                << line;
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(e.message, c.error) << line;
        }
    }

    // -h or --help counts anywhere before "--", unless it is the value of a value option.
    // "--port=x" carries its value inline, so a -h after it counts. An unknown option earlier in
    // the words does not stop help.
    struct HelpCase {
        std::vector<std::string> words;
        bool help;
    } const helpCases[] = {
        {{"a", "-h"}, true},
        {{"--help", "a"}, true},
        {{"a", "--", "-h"}, false},
        {{"--port", "-h"}, false},
        {{"--port=x", "-h"}, true},
        {{"-o", "--help"}, false},
        {{"a", "--bogus", "-h"}, true}, // help wins over what it would refuse
    };
    for (const HelpCase& c : helpCases) {
        EXPECT_EQ(cli::Arguments::asksForHelp(c.words, values), c.help) << ::testing::PrintToString(c.words);
    }
}

// Each command prints exactly its own help text with code 0, whether asked by -h, by --help after
// an output path, or by "help NAME", and it writes no file in any of these cases.
TEST(CliConventions, HelpAnywhereWritesNothing) {
    testing::TempDir dir;
    for (const cli::Command& command : cli::commands()) {
        for (const std::vector<std::string>& words : {std::vector<std::string>{command.name, "-h"},
                                                      {command.name, dir.file("x.ldr"), "--help"},
                                                      {"help", command.name}}) {
            const CliRun r = cli(words);
            EXPECT_EQ(r.code, 0) << command.name;
            EXPECT_EQ(r.out, command.help) << command.name;
        }
    }
    EXPECT_FALSE(fileExists(dir.file("x.ldr")));
    // Checked in the current directory, because "-h" there is a relative path.
    EXPECT_FALSE(fileExists("-h")) << "new -h once wrote a file named -h";
    const CliRun unknown = cli({"help", "frobnicate"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, "error: unknown command \"frobnicate\"; see ladder-cli --help\n");
    EXPECT_EQ(cli({"help"}).out, cli::generalHelp());
}

// Every command that writes a project takes -o / --output, and its older spelling still works.
TEST(CliConventions, EveryWriterNamesItsOutputTheSameWay) {
    testing::TempDir dir;
    const std::string base = dir.file("base.ldr");
    ASSERT_EQ(cli({"new", "-o", base, "--seed", kSeed}).code, 0);
    const std::string json = dir.file("base.json");
    std::ofstream(json) << cli({"dump", base}).out;

    struct Writer {
        std::vector<std::string> before; // the command and its inputs
        bool positionalOut;              // the older spelling exists
    } const writers[] = {
        {{"new"}, true},
        {{"save", base}, true},
        {{"build", json}, true},
        {{"state", base, "insert", "a", "3"}, true},
        {{"edit", base, "counters", "1", "5", "00005"}, false},
    };
    for (const Writer& w : writers) {
        const std::string name = w.before[0];
        std::vector<std::vector<std::string>> spellings = {
            {"-o", "OUT"}, {"--output", "OUT"}, {"--output=OUT"}};
        if (w.positionalOut) {
            spellings.push_back({"OUT"});
        }
        std::vector<std::uint8_t> first;
        int n = 0;
        for (const auto& spelling : spellings) {
            // The counter gives each spelling its own file, so an earlier success cannot satisfy a
            // later check.
            const std::string out = dir.file(name + std::to_string(n++) + ".ldr");
            std::vector<std::string> words = w.before;
            for (const std::string& word : spelling) {
                words.push_back(word == "OUT" ? out : word == "--output=OUT" ? "--output=" + out : word);
            }
            words.insert(words.end(), {"--seed", kSeed});
            const CliRun r = cli(words);
            ASSERT_EQ(r.code, 0) << ::testing::PrintToString(words) << r.err;
            // The first spelling's bytes become the reference for the rest and for the stdout run.
            if (first.empty()) {
                first = bytesOf(out);
            }
            EXPECT_EQ(bytesOf(out), first) << ::testing::PrintToString(words);
        }
        // "-" writes the same bytes to standard output.
        std::vector<std::string> toStdout = w.before;
        toStdout.insert(toStdout.end(), {"-o", "-", "--seed", kSeed});
        const CliRun piped = cli(toStdout);
        EXPECT_EQ(piped.code, 0) << name << piped.err;
        EXPECT_EQ(std::vector<std::uint8_t>(piped.out.begin(), piped.out.end()), first) << name;
        if (w.positionalOut) {
            std::vector<std::string> twice = w.before;
            twice.insert(twice.end(), {dir.file("a.ldr"), "-o", dir.file("b.ldr")});
            const CliRun r = cli(twice);
            EXPECT_EQ(r.code, 2) << name;
            EXPECT_EQ(r.err.rfind("error: the output is given twice", 0), 0u) << r.err;
            EXPECT_FALSE(fileExists(dir.file("a.ldr")) || fileExists(dir.file("b.ldr")));
        }
    }
}

// "-" as input reads standard input, and the result must match reading the file. Standard input
// can feed only one "-", so a simulate run whose project and script both come from it is refused
// with code 2. save with no output has no file to overwrite, so it is refused too.
TEST(CliConventions, DashReadsStandardInput) {
    testing::TempDir dir;
    const std::string file = dir.file("p.ldr");
    ASSERT_EQ(cli({"new", "-o", file, "--seed", kSeed}).code, 0);
    const auto bytes = bytesOf(file);
    const std::string work(bytes.begin(), bytes.end());
    const CliRun dump = cli({"dump", "-"}, work);
    EXPECT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(dump.out, cli({"dump", file}).out);
    const CliRun rebuilt = cli({"build", "-", "-o", "-", "--seed", kSeed}, dump.out);
    EXPECT_EQ(rebuilt.out, work);
    EXPECT_EQ(cli({"info", "-"}, work).out, cli({"info", file}).out);
    const CliRun junk = cli({"dump", "-"}, "not a work file");
    EXPECT_EQ(junk.code, 2);
    EXPECT_EQ(junk.err, "error: Wrong file or file corrupted!\n");

    const CliRun sim = cli({"simulate", file, "--script", "-"}, "tick 30\nshow Screen\n");
    EXPECT_EQ(sim.code, 0) << sim.err;
    EXPECT_EQ(sim.out, "Screen=-1\n");
    EXPECT_EQ(cli({"simulate", "-", "--script", "-"}, work).code, 2);
    const CliRun saveInPlace = cli({"save", "-"}, work);
    EXPECT_EQ(saveInPlace.code, 2) << "a project from a pipe has no file to save onto";
}

// Each JSON output starts with the shared schema value. For a missing file the messages move into
// the JSON: standard error stays empty and there is no size key.
TEST(CliConventions, JsonForCheckInfoAndTable) {
    testing::TempDir dir;
    const std::string file = dir.file("p.ldr");
    ASSERT_EQ(cli({"new", "-o", file}).code, 0);
    const auto json = [](const CliRun& r) { return OrderedJson::parse(r.out); };

    const OrderedJson info = json(cli({"info", file, "--json"}));
    EXPECT_EQ(info["schema"], cli::kJsonSchema);
    EXPECT_EQ(info["format"], "V2.4");
    EXPECT_EQ(info["version"], 516);
    EXPECT_EQ(info["loaded"], "yes");
    const CliRun missing = cli({"info", dir.file("missing.ldr"), "--json"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "") << "the messages are in the JSON";
    EXPECT_FALSE(json(missing).contains("size"));
    EXPECT_EQ(json(missing)["messages"][0]["kind"], "error");

    const OrderedJson passed = json(cli({"check", file, "--json"}));
    EXPECT_EQ(passed["schema"], cli::kJsonSchema);
    EXPECT_EQ(passed["passed"], true);
    EXPECT_TRUE(passed["error"].is_null());

    // A contact in column 1 with nothing after it: a connection fault at its cell.
    std::ofstream(dir.file("bad.json")) << cli({"dump", file}).out;
    OrderedJson project = OrderedJson::parse(std::ifstream(dir.file("bad.json")));
    // Puts a contact (Kind 2, number 1) in the grid's first cell with nothing after it, which
    // check reports as a connection fault.
    project["LadderContactGrid"][0][0] = {{"Kind", 2}, {"Number", 1}, {"Mode", 0}};
    std::ofstream(dir.file("bad.json"), std::ios::trunc) << project.dump();
    ASSERT_EQ(cli({"build", dir.file("bad.json"), "-o", dir.file("bad.ldr")}).code, 0);
    const CliRun failed = cli({"check", dir.file("bad.ldr"), "--json"});
    EXPECT_EQ(failed.code, 1);
    const CliRun text = cli({"check", dir.file("bad.ldr")});
    const OrderedJson error = json(failed)["error"];
    // The plain-text check line must carry the same column, row and text as the JSON error.
    EXPECT_EQ(text.out, "syntax error at column " + std::to_string(error["column"].get<int>()) + " row " +
                            std::to_string(error["row"].get<int>()) + ": " +
                            error["text"].get<std::string>() + "\n");

    const OrderedJson table = json(cli({"table", file, "counters", "--json"}));
    EXPECT_EQ(table["schema"], cli::kJsonSchema);
    EXPECT_EQ(table["title"], "Counter Parameters");
    ASSERT_EQ(table["rows"].size(), 32u);
    const std::string firstLine = cli({"table", file, "counters"}).out;
    std::string cells;
    // Joins the first row's cells with tabs, the layout the text table is expected to print before
    // its "\tred=" field.
    for (const auto& cell : table["rows"][0]["cells"]) {
        cells += (cells.empty() ? "" : "\t") + cell.get<std::string>();
    }
    EXPECT_NE(firstLine.find("\n" + cells + "\tred="), std::string::npos) << firstLine;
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
            // The braces end the buffer's life before its descriptor is closed.
            cli::DescriptorOutput buffer(c.fd);
            std::ostream out(&buffer);
            code = cli::run({"dump", a}, out, err);
        }
        ::close(c.fd);
        EXPECT_EQ(code, 1) << c.name;
        EXPECT_EQ(err.str(), std::string("error: the output cannot be written: ") + c.reason + "\n")
            << c.name;
    }
    // Restores the handler so later tests see SIGPIPE's original behaviour.
    std::signal(SIGPIPE, oldHandler);

    // Any stream that fails counts, also one that fails on the command's first line.
    std::ostringstream out;
    // A stream that is already bad fails on the command's first output; the error then carries no
    // system reason.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(cli::run({"info", a}, out, err), 1);
    EXPECT_EQ(err.str(), "error: the output cannot be written\n");
}

// Only real calendar instants from 1970 on are accepted. 2024 is a leap year, 2023 is not, and
// 2100 is not because it is divisible by 100 but not by 400. Hours run 0..23 and minutes and
// seconds 0..59. Single-digit fields such as "0:0:0" pass, while doubled spaces, trailing text,
// missing seconds and signs are refused.
TEST(Cli, DatesAndTimesMustExist) {
    const std::pair<const char*, bool> times[] = {
        {"2024-02-29 23:59:59", true},  {"2026-12-12 0:0:0", true},      {"2023-02-29 10:00:00", false},
        {"2024-02-30 10:00:00", false}, {"2100-02-29 10:00:00", false},  {"2024-06-31 10:00:00", false},
        {"2024-06-01 24:00:00", false}, {"2024-06-01 10:60:00", false},  {"2024-06-01 10:00:60", false},
        {"1969-12-31 23:59:59", false}, {"2024-06-01  10:00:00", false}, {"2024-06-01 10:00:00x", false},
        {"2024-06-01 10:00", false},    {"2024-06-01 +1:00:00", false},  {"noon", false},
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
