// The simulate command and its script language; a damaged project run through every command.

#include "cli/cli.h"
#include "sim_fixture.h"
#include "support/temp_dir.h"

#include <fstream>
#include <random>

namespace ladder::testing {
namespace {

// One CLI call's outcome: the exit code and the full text written to each stream, so a test can
// check the code and the exact wording together.
struct CliResult {
    int exit;
    std::string out;
    std::string err;
};

// Passes in-memory streams to cli::run instead of the console, so each call stays isolated and its
// output can be compared word for word.
CliResult runCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int exit = cli::run(args, out, err);
    return {exit, out.str(), err.str()};
}

TEST(SimulateCommand, RunsAScriptFromFiles) {
    TempDir dir;
    // The project file must exist before any simulate call; ASSERT ends the test here if creating
    // it fails, since every later step needs it.
    ASSERT_EQ(runCli({"new", dir.file("a.ldr")}).exit, 0);
    {
        std::ofstream script(dir.file("s.txt"));
        // The script mixes a CRLF line end, a full-line comment and a comment after a number, so
        // the parser must strip all three before it reads the words.
        script << "# the welcome screen, then the I/O states screen\r\nlcd\ntick 30 # three seconds\nshow "
                  "Screen\n";
    }
    const CliResult r = runCli(
        {"simulate", dir.file("a.ldr"), "--script", dir.file("s.txt"), "--now", "2026-12-12 10:00:00"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // The last 10 characters are the final show line; checking only the tail avoids depending on
    // the lcd dump printed before it.
    EXPECT_EQ(r.out.substr(r.out.size() - 10), "Screen=-1\n");
    // Without --script nothing runs and the call ends with the usage exit code.
    EXPECT_EQ(runCli({"simulate", dir.file("a.ldr")}).exit, cli::kExitUsage);
    EXPECT_EQ(runCli({"simulate", dir.file("a.ldr"), "--script", dir.file("s.txt"), "--now", "noon"}).exit,
              cli::kExitUsage);
    // A project file that does not exist is a usage error, not a failed run.
    EXPECT_EQ(runCli({"simulate", dir.file("missing.ldr"), "--script", dir.file("s.txt")}).exit,
              cli::kExitUsage);
    const CliResult help = runCli({"simulate", "--help"});
    // The help text must spell out the form of the expect command.
    EXPECT_NE(help.out.find("expect NAME VALUE"), std::string::npos);
}

TEST(SimulateCommand, ScriptErrorsAndFailedExpectations) {
    struct Case {
        const char* script;
        int exit;
        const char* message;
    };
    for (const Case& c : {
             Case{"tick\nshow Foo1\n", 2, "script line 2: unknown name Foo1\n"},
             Case{"show DIn29\n", 2, "script line 1: number out of range in DIn29\n"},
             Case{"set DQ1 on\n", 2, "script line 1: not an input button: DQ1\n"},
             Case{"set DIn1 maybe\n", 2, "script line 1: set takes on or off\n"},
             Case{"press DIn3 right\n", 2, "script line 1: only DIn1 and DIn2 take \"right\"\n"},
             Case{"analog PTC1 151\n", 2, "script line 1: position out of range: 151\n"},
             Case{"analog AnIn5 1\n", 2, "script line 1: unknown track bar AnIn5\n"},
             Case{"clock 2008 1 1 00:00\n", 2, "script line 1: clock out of range\n"},
             Case{"tick x\n", 2, "script line 1: not a number: x\n"},
             Case{"jump\n", 2, "script line 1: unknown command jump\n"},
             Case{"show SmA.state3\n", 2, "script line 1: unknown name SmA.state3\n"},
         }) {
        Program prog;
        const auto r = prog.run(c.script);
        EXPECT_EQ(r.exit, c.exit) << c.script;
        EXPECT_EQ(r.err, c.message) << c.script;
    }
    Program prog;
    // The first two expects hold under the fixture's default clock, and the third fails; the show
    // line never prints, so a failed expect ends the script at that line.
    const auto r = prog.run("expect DQ1 off\nexpect Weekday 4\nexpect DQ1 on\nshow DQ1\n");
    // kExitExpectFailed keeps a false expectation apart from a malformed script, which uses
    // kExitUsage.
    EXPECT_EQ(r.exit, cli::kExitExpectFailed);
    EXPECT_EQ(r.out, "expect failed: DQ1=off (wanted on)\n");
}

TEST(SimulateCommand, TickCountsAndDurations) {
    struct Case {
        const char* word;
        std::int64_t ticks;
        const char* error;
    };
    // A bare number counts 100 ms ticks; a suffix converts a duration, e.g. 90s is 90 × 10 = 900
    // ticks and 36h is 36 × 36000 = 1,296,000. The cap kMaxTicks is 3653d × 864000 =
    // 3,156,192,000, so one more day is refused, and words that would overflow an int64 get the
    // same "too large" text instead of wrapping.
    for (const Case& c : {
             Case{"0", 0, ""},
             Case{"25", 25, ""},
             Case{"500ms", 5, ""},
             Case{"90s", 900, ""},
             Case{"15min", 9000, ""},
             Case{"36h", 1296000, ""},
             Case{"7d", 6048000, ""},
             Case{"3653d", cli::kMaxTicks, ""},
             Case{"3156192000", cli::kMaxTicks, ""},
             Case{"3654d", 0, "too large: 3654d (at most ten years, 3156192000 ticks)"},
             Case{"4000000000", 0, "too large: 4000000000 (at most ten years, 3156192000 ticks)"},
             Case{"99999999999999999999999h", 0,
                  "too large: 99999999999999999999999h (at most ten years, 3156192000 ticks)"},
             Case{"9223372036854775807d", 0,
                  "too large: 9223372036854775807d (at most ten years, 3156192000 ticks)"},
             Case{"150ms", 0, "not a whole number of 100 ms ticks: 150ms"},
             Case{"-3", 0, "a tick count cannot be negative"},
             Case{"x", 0, "not a number: x"},
             Case{"", 0, "not a number: "},
             Case{"5 s", 0, "not a number or a duration (ms, s, min, h, d): 5 s"},
             Case{"5sec", 0, "not a number or a duration (ms, s, min, h, d): 5sec"},
             Case{"1.5s", 0, "not a number or a duration (ms, s, min, h, d): 1.5s"},
         }) {
        // The result carries either a count with an empty error, or a zero count with a message.
        const cli::TickCount t = cli::parseTickCount(c.word);
        EXPECT_EQ(t.ticks, c.ticks) << c.word;
        EXPECT_EQ(t.error, c.error) << c.word;
    }
    // A duration drives the same ticks as their count.
    Program prog;
    // DIn1 drives Tmr1's coil of type 0, which starts the timer.
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Tmr, 1));
    prog.timer(1).TA = 125; // 12.5 s on delay in tenths
    prog.timer(1).Unit = 1;
    // 12 s is 120 ticks, short of the 125-tick delay, so Tmr1 is still off; 500 ms adds the 5
    // ticks that reach 125 and turn it on.
    EXPECT_EQ(prog.run("set DIn1 on\ntick 12s\nexpect Tmr1 off\ntick 500ms\nexpect Tmr1 on\n").exit, 0);
}

TEST(SimulateCommand, UntilStopsAsSoonAsTheValueHolds) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Tmr, 1));
    prog.timer(1).TA = 30;
    prog.timer(1).Unit = 1;
    // until ticks only until its value holds; a second until whose value already holds passes even
    // with a limit of 0. The trace line's t=31 shows the run stopped right after the timer turned
    // on, not after the full minute.
    const auto met =
        prog.run("set DIn1 on\nuntil Tmr1 on within 1min\nshow Tmr1.remaining\nuntil Tmr1 on within 0\n"
                 "trace DIn1\ntick\n");
    EXPECT_EQ(met.exit, 0) << met.err;
    EXPECT_EQ(met.out, "Tmr1.remaining=0\nt=31 DIn1=on\n"); // the timer ends at the 31st tick
    // Two seconds is 20 ticks, short of the 30-tick delay, so until fails; the show line after it
    // never prints.
    const auto missed = prog.run("set DIn1 on\nuntil Tmr1 on within 2s\nshow DIn1\n");
    EXPECT_EQ(missed.exit, cli::kExitExpectFailed);
    EXPECT_EQ(missed.out, "until failed: Tmr1=off after 2s (wanted on)\n");
    for (const auto& [script, error] : {
             // Malformed until lines: the wrong keyword, a limit over the ten-year cap (reported
             // in the same words as tick), and a missing limit.
             std::pair{"until Tmr1 on in 2s\n", "script line 1: until takes NAME VALUE within DURATION\n"},
             std::pair{"until Tmr1 on within 4000d\n",
                       "script line 1: too large: 4000d (at most ten years, 3156192000 ticks)\n"},
             std::pair{"until Tmr1 on\n", "script line 1: wrong number of words for until\n"},
         }) {
        EXPECT_EQ(prog.run(script).err, error) << script;
    }
}

// Scripts written to hurt: the run refuses them with one short line and does nothing else.
TEST(SimulateCommand, HostileScriptsGetAShortClearError) {
    Program prog;
    {
        // A 1 MB word: the message quotes its first 80 characters.
        const auto r = prog.run("tick " + std::string(1000000, '7') + "\n");
        EXPECT_EQ(r.exit, cli::kExitUsage);
        EXPECT_EQ(r.err,
                  "script line 1: longer than 4096 characters: tick " + std::string(75, '7') + "...\n");
    }
    {
        // A name under the line limit is still cut to 80 characters plus "..." when the message
        // quotes it.
        const auto r = prog.run("show " + std::string(200, 'A') + "\n");
        EXPECT_EQ(r.err, "script line 1: unknown name " + std::string(80, 'A') + "...\n");
    }
    {
        // Terminal escapes and other control bytes are written out, not sent.
        const auto r = prog.run("show \x1b[2J\x07"
                                "bell\n");
        // Each control byte becomes the four-character text \xNN with lowercase hex, while
        // printable bytes such as "[2J" stay as they are.
        EXPECT_EQ(r.err, "script line 1: unknown name \\x1b[2J\\x07bell\n");
    }
    {
        const auto r = prog.run("expect DQ1 \x1b]0;x\n");
        // The same escaping applies to a wanted value that an expect failure echoes on standard
        // output.
        EXPECT_EQ(r.out, "expect failed: DQ1=off (wanted \\x1b]0;x)\n");
    }
    // A byte order mark at the start is skipped; anywhere else it is text.
    EXPECT_EQ(prog.run("\xEF\xBB\xBFshow DQ1\n").out, "DQ1=off\n");
    EXPECT_EQ(prog.run("tick\n\xEF\xBB\xBFshow DQ1\n").err,
              "script line 2: unknown command \xEF\xBB\xBFshow\n");
    // A script without its last line end still runs that line.
    EXPECT_EQ(prog.run("show DQ1").out, "DQ1=off\n");

    TempDir dir;
    ASSERT_EQ(runCli({"new", dir.file("a.ldr")}).exit, 0);
    // A folder given as the script is refused with a message that names it as a folder.
    const CliResult folder = runCli({"simulate", dir.file("a.ldr"), "--script", dir.path()});
    EXPECT_EQ(folder.exit, cli::kExitUsage);
    EXPECT_EQ(folder.err, "error: cannot read " + dir.path() + ": it is a folder\n");
    // A missing script file gets the same exit code, with a message that gives no reason after the
    // path.
    const CliResult missing = runCli({"simulate", dir.file("a.ldr"), "--script", dir.file("none.sim")});
    EXPECT_EQ(missing.exit, cli::kExitUsage);
    EXPECT_EQ(missing.err, "error: cannot read " + dir.file("none.sim") + "\n");
}

TEST(SimulateCommand, ExpectLcdComparesTheWholeRowBetweenTheBars) {
    // The welcome screen of a new project: the banner, then the web line; blanks and a "#" between
    // the bars are part of the text.
    Program prog;
    // The text between the bars is compared character for character, including leading and
    // trailing blanks (16 characters here); the "#" part after the closing bar is a comment.
    EXPECT_EQ(prog.run("expect-lcd 1 |     FASNIK     | # the banner\nexpect Backlight on\n").exit, 0);
    // Row 2 matches, but row 1 without its trailing blanks fails, so the match is neither a prefix
    // match nor a trimmed one.
    const auto wrong = prog.run("expect-lcd 2 |  fasnik.example|\nexpect-lcd 1 |     FASNIK|\n");
    EXPECT_EQ(wrong.exit, cli::kExitExpectFailed);
    EXPECT_EQ(wrong.out, "expect failed: lcd row 1=|     FASNIK     | (wanted |     FASNIK|)\n");
    // Inside the bars a "#" is text, not the start of a comment: the line parses, and the mismatch
    // is an expectation failure rather than a usage error.
    const auto hash = prog.run("tick 30\nexpect-lcd 1 |#I00000000000000 |\n");
    EXPECT_EQ(hash.exit, cli::kExitExpectFailed);
    // A row other than 1 or 2, missing bars and a single bar all produce the same usage message.
    for (const char* bad : {"expect-lcd 3 |x|\n", "expect-lcd 1 no bars\n", "expect-lcd 1 |\n"}) {
        const auto r = prog.run(bad);
        EXPECT_EQ(r.exit, cli::kExitUsage) << bad;
        EXPECT_EQ(r.err, "script line 1: expect-lcd takes a row (1 or 2) and |TEXT|\n") << bad;
    }
}

TEST(SimulateCommand, AProgramTheSyntaxCheckRefusesDoesNotStart) {
    Program prog;
    // Row 7 holds only a coil, and the syntax check refuses it before any script line runs.
    coilCell(prog.p(), 7) = coil(kind::DQ, 1); // a coil with nothing before it
    const auto r = prog.run("show DQ1\n");
    // The refusal uses kExitFailed and goes to standard output; the show line never runs.
    EXPECT_EQ(r.exit, cli::kExitFailed);
    EXPECT_EQ(r.out, "syntax error at column 11 row 7: Missing Link...\n");

    TempDir dir;
    {
        std::ofstream script(dir.file("s.txt"));
        script << "show DQ1\n";
    }
    // The same refusal through the tool, in Turkish: a work file whose line 7 holds only a coil.
    std::ofstream(dir.file("p.json")) << R"({"LadderCoilColumn": [)" << [] {
        std::string cells;
        for (int row = 1; row <= 256; ++row) {
            cells += row == 1 ? "" : ",";
            cells += row == 7 ? R"({"Kind": 3, "Number": 1, "CoilMode": 0})"
                              : R"({"Kind": 0, "Number": 0, "CoilMode": 0})";
        }
        return cells;
    }() << "]}";
    // build accepts the file; the refusal comes only when simulate starts the run.
    ASSERT_EQ(runCli({"build", dir.file("p.json"), dir.file("b.ldr")}).exit, 0);
    const CliResult tr =
        runCli({"simulate", dir.file("b.ldr"), "--script", dir.file("s.txt"), "--lang", "tr"});
    EXPECT_EQ(tr.exit, cli::kExitFailed);
    // With --lang tr only the checker's message is translated; the position text before it stays
    // the same.
    EXPECT_EQ(tr.out, "syntax error at column 11 row 7: Eksik bağlantı...\n");
}

TEST(SimulateCommand, RestartKeepsTheBarsAndResetsTheImage) {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Aux, 1, 2));
    // After restart, Aux1 and DIn1 read off and PowerONRst reads on, although DIn1 had been set
    // on; the trace line that follows reports t=0, so the tick clock starts again from zero.
    const auto r = prog.run("analog AnIn1 50\nset DIn1 on\nshow Aux1\nrestart\nshow Aux1 DIn1 PowerONRst\n"
                            "trace Passes\nanalog AnIn2 3\n");
    // The first 39 characters hold the two show lines; the rest of the output is checked only at
    // its tail.
    EXPECT_EQ(r.out.substr(0, 39), "Aux1=on\nAux1=off DIn1=off PowerONRst=on");
    EXPECT_EQ(r.out.substr(r.out.size() - 13), "t=0 Passes=2\n");
}

// Every block filled with random bytes: the engine must stay inside its tables whatever they hold.
TEST(DamagedProject, ARandomProjectRunsEveryCommandCleanly) {
    // A fixed seed makes each round's random project the same on every run, so a failure can be
    // reproduced.
    std::mt19937 random(12345);
    for (int round = 0; round < 6; ++round) {
        Program prog;
        // Turns off the syntax check, so the random project reaches the engine instead of being
        // refused first.
        prog.unchecked();
        Project& p = prog.p();
        for (int block = 1; block <= kBlockCount; ++block) {
            for (std::byte& b : blockBytes(p, block)) {
                b = static_cast<std::byte>(random());
            }
        }
        // Small values in some cells, so that the ladder reaches the elements at all.
        for (int col = 1; col <= 5; ++col) {
            for (int row = 1; row <= 256; ++row) {
                ContactCell& c = contactCell(p, col, row);
                // Kinds range from -1 to 24, numbers from -2 to 49, modes from -1 to 4 and link
                // codes from -1 to 12, so negative values are mixed in with the small positive
                // ones.
                c.Kind = static_cast<std::int32_t>(random() % 26) - 1;
                c.Number = static_cast<std::int32_t>(random() % 52) - 2;
                c.Mode = static_cast<std::int32_t>(random() % 6) - 1;
                linkCell(p, col, row) = static_cast<std::int32_t>(random() % 14) - 1;
            }
        }
        for (int row = 1; row <= 256; ++row) {
            CoilCell& c = coilCell(p, row);
            c.Kind = static_cast<std::int32_t>(random() % 26) - 1;
            c.Number = static_cast<std::int32_t>(random() % 52) - 2;
            // Coil modes range from -1 to 6.
            c.CoilMode = static_cast<std::int32_t>(random() % 8) - 1;
        }
        // Over the six rounds, round % 2 and round % 3 give all four combinations of row and
        // column 0 or 99, while the LCD has rows 1 and 2 only; durations and the flash time are
        // zero.
        for (auto& screen : p.RunTimeScreenTable) {
            screen[0].Row = round % 2 == 0 ? 0 : 99;
            screen[0].Col = round % 3 == 0 ? 0 : 99;
            screen[1].ParamNo = 99;
            screen[1].ParamKind = round + 1;
            screen[0].Duration = 0;
        }
        p.ScreenSettings.FlashOnTime = 0;
        // The script uses many commands, including "right" on DIn2, a negative analog value and
        // lcd after a restart, and all of them must succeed.
        const auto r = prog.run(
            "tick 40\nset DIn1 on\npress DIn2 right\ndown Key1\ntick 3\nup Key1\nset NetIn48 on\n"
            "click DQ20\nclick Aux48\npswd 4\nanalog PTC2 -50\nanalog AnIn4 100\n"
            "clock 2099 12 31 23:59\ntick 50\nlcd\nflow 256\nshow SmA.state SmB.remaining Tmr32.remaining\n"
            "restart\ntick 15\nlcd\n");
        EXPECT_EQ(r.exit, 0) << r.err;
        // Whatever the tables hold, the machines stay on a line of their tables.
        sim::Simulator s(p);
        s.startRun();
        for (int i = 0; i < 100; ++i) {
            s.SimulationTick();
            s.inputMouseDown(sim::InputGroup::DiscreteInput, 1 + i % 28, sim::MouseButton::Left, true);
        }
        EXPECT_GE(s.stateMachine(0).line, 1);
        EXPECT_LE(s.stateMachine(1).line, 48);
    }
}

TEST(SimulateCommand, UsedListsElementsAndTheBoxesAFreshWindowShows) {
    Program prog;
    prog.rung(1, {{kind::DIn, 3, 0}}, {kind::DQ, 1, 0});
    prog.rung(2, {{kind::AnCmp, 2, 0}}, {kind::Aux, 5, 0});
    // used lists every element kind in a fixed order, with the numbers the rungs use (nothing
    // after the colon when none), then the group boxes a fresh window shows; toggle turns DQ2 on
    // even though no rung uses it.
    const auto r = prog.run("used\ntoggle DQ2\nshow DQ2\n");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "DIn: 3\nDQ: 1\nAux: 5\nTmr:\nCnt:\nCntCmp:\nKey:\nAnCmp: 2\nPswd:\nNetIn:\nRTCWA:\n"
                     "RTCYA:\nboxes: DiscreteInputsGroupBox DiscreteOutputsGroupBox AuxiliariesGroupBox "
                     "AnCmpGroupBox AnalogInputsGroupBox LCDDisplayGroupBox\nDQ2=on\n");
}

} // namespace
} // namespace ladder::testing
