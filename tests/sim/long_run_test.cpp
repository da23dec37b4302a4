// Long runs of a script: coverage, recordings read back by a waveform tool, and plant rules.

#include "cli/cli.h"
#include "model/workfile.h"
#include "sim/coverage.h"
#include "sim_fixture.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace ladder::testing {
namespace {

// Serializes the project with buildWorkFile and writes the bytes in binary mode, so the file holds
// exactly what buildWorkFile returned, with no line-end translation.
bool SaveLadderFileForTests(const Project& p, const std::string& path) {
    const std::vector<std::uint8_t> bytes = buildWorkFile(p, 516, Seed{});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // True only when the file opened and the write left the stream good; an error that appears
    // when the destructor closes the stream is not seen here.
    return static_cast<bool>(out);
}

// DIn1 starts the pump DQ1 until the tank is full (DIn3); Aux1 holds while DIn2 is off; Aux2
// follows weekly alarm 1, which no script here turns on.
Program tank() {
    Program prog;
    // DQ1 follows DIn1 AND NOT DIn3 from pass to pass, with no latch: turning DIn1 off drops DQ1
    // even while the tank is not full.
    prog.rung(1, {no(kind::DIn, 1), nc(kind::DIn, 3)}, coil(kind::DQ, 1));
    prog.rung(2, {nc(kind::DIn, 2)}, coil(kind::Aux, 1));
    // No script turns RTCWA1 on, so this rung only ever sees the contact open and Aux2 stays off.
    prog.rung(3, {no(kind::RTCWA, 1)}, coil(kind::Aux, 2));
    return prog;
}

// Trace of the script: DIn1 is seen both on and off, DIn3 stays off so its NC contact only
// conducts, DIn2 stays off likewise, and RTCWA1 stays open. That gives 2+1+1+1 = 5 of the 8
// contact sides. DQ1 on and off, plus one side each for Aux1 and Aux2, gives 4 of the 6 coil
// sides.
TEST(Coverage, TellsWhatTheScriptExercised) {
    Program prog = tank();
    sim::Coverage cov(prog.p());
    cli::ScriptOptions options;
    // runSimulationScript records into cov through this pointer, so cov is only read after the
    // call returns.
    options.coverage = &cov;
    std::istringstream script("set DIn1 on\ntick 5\nset DIn1 off\n");
    std::ostringstream out, err;
    ASSERT_EQ(cli::runSimulationScript(prog.p(), script, out, err, Language::English, options), 0)
        << err.str();

    struct ContactCase {
        int column, row;
        const char* name;
        // Whether the run saw the contact pass power and whether it saw it stop power; each
        // contact here that never switched has exactly one of them.
        bool conducted, blocked;
    };
    std::vector<ContactCase> wanted = {
        {1, 1, "DIn1", true, true},
        {2, 1, "DIn3", true, false}, // never full: its NC contact never blocked
        {1, 2, "DIn2", true, false},
        {1, 3, "RTCWA1", false, true}};
    // Contacts come rung by rung, left to right, and the index-by-index comparison below relies on
    // that order.
    ASSERT_EQ(cov.contacts().size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto& c = cov.contacts()[i];
        EXPECT_EQ(c.name, wanted[i].name);
        EXPECT_EQ(std::pair(c.column, c.row), std::pair(wanted[i].column, wanted[i].row)) << c.name;
        EXPECT_EQ(c.conducted, wanted[i].conducted) << c.name;
        EXPECT_EQ(c.blocked, wanted[i].blocked) << c.name;
    }
    ASSERT_EQ(cov.coils().size(), 3U);
    EXPECT_TRUE(cov.coils()[0].on && cov.coils()[0].off);  // DQ1
    EXPECT_TRUE(cov.coils()[1].on && !cov.coils()[1].off); // Aux1
    EXPECT_TRUE(!cov.coils()[2].on && cov.coils()[2].off); // Aux2
    ASSERT_EQ(cov.alarms().size(), 1U);
    EXPECT_FALSE(cov.alarms()[0].on);
    // The percentages are truncated, not rounded: 5 of 8 is 62.5 and prints 62, and 4 of 6 is 66.7
    // and prints 66. States and screens print a dash because this program uses neither.
    EXPECT_EQ(cov.summary(),
              "coverage: contacts 62% (5 of 8), coils 66% (4 of 6), states -, screens -, alarms 0% (0 of 1)");
}

TEST(Coverage, StatesScreensAndTheCommandsFile) {
    // Machine A: state 1 goes to 3 on In1, 3 back to 1 after its time; state 5 is never reached.
    Program prog;
    // Machine A's FirstInput coil is driven by DIn1, which is the In1 the state table reacts to.
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::SmA, sm_coil::FirstInput));
    prog.rung(2, {no(kind::SmA, 1)}, coil(kind::Scr, 4));
    // A rung with no contacts keeps Enable on for the whole run, so that coil is never seen off;
    // this is why the summary below shows 5 of 6 coil sides.
    prog.rung(3, {}, coil(kind::SmA, sm_coil::Enable));
    auto& lines = prog.p().StateMachineTable.Lines[0];
    // State 1 (index 0): condition 1 reads source 2 with status 0, that is In1 on, and leads to
    // state 3.
    lines[0].C1Source = 2;
    lines[0].C1Status = 0;
    lines[0].C1Next = 3;
    // State 3 (index 2): source 1 is the state's own time running out after TSet 20 in unit 1, and
    // it leads back to state 1. Output 1 is on for the whole state, which drives screen 4 through
    // rung 2.
    lines[2].C1Source = 1;
    lines[2].C1Next = 1;
    lines[2].TSet = 20;
    lines[2].Unit = 1;
    lines[2].Outputs[0] = 1;
    lines[3].C1Source = 2;
    lines[3].C1Next = 5; // state 4 is never entered, so state 5 is out of reach
    // The expected 2 of 2 states are 1 and 3, the only ones that transitions from state 1 lead to;
    // states 4 and 5 are not counted.
    TempDir dir;
    const std::string ldr = dir.file("m.ldr");
    ASSERT_TRUE(SaveLadderFileForTests(prog.p(), ldr));
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the run reads it.
    std::ofstream(dir.file("s.sim")) << "tick 40\nset DIn1 on\ntick 5\n";
    std::ostringstream out, err;
    // Through the command line the coverage goes to c.json and its summary goes to the error
    // stream, which is why err is compared in full below.
    const int exit = cli::run(
        {"simulate", ldr, "--script", dir.file("s.sim"), "--coverage", dir.file("c.json")}, out, err);
    ASSERT_EQ(exit, 0) << err.str();
    EXPECT_EQ(err.str(), "coverage: contacts 100% (4 of 4), coils 83% (5 of 6), states 100% (2 of 2), "
                         "screens 100% (1 of 1), alarms -\n");
    std::ifstream in(dir.file("c.json"));
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find(R"("machine": "SmA",)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("screen": 4,)"), std::string::npos) << json;
    // Nothing is left beside the file.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // m.ldr, s.sim and c.json are the only files expected, so any other file written beside the
    // output fails the count.
    EXPECT_EQ(files, 3);
}

// Reads a whole file into a string; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The recording converted to the waveform viewers' compressed format and back by their own tools:
// what they read back has the pump's changes at the right times.
TEST(Recording, AWaveformToolReadsItBack) {
    // std::system runs the shell's command -v for both tools; a non-zero status means one of them
    // is not on the path, and the test is skipped rather than failed.
    if (std::system("command -v vcd2fst >/dev/null 2>&1 && command -v fst2vcd >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "vcd2fst and fst2vcd (package gtkwave, scripts/install-deps.sh) are missing";
    }
    Program prog = tank();
    TempDir dir;
    const std::string ldr = dir.file("t.ldr");
    ASSERT_TRUE(SaveLadderFileForTests(prog.p(), ldr));
    // With 100 ms ticks a day is 24*36000 = 864000 ticks. After tick 3 and tick 7d, DIn3 turns on
    // at tick 3+6048000 = 6048003, and DIn1 turns off 15 ticks later, at 6048018.
    std::ofstream(dir.file("s.sim")) << "tick 3\nset DIn1 on\ntick 7d\nset DIn3 on\ntick 15\nset DIn1 off\n";
    std::ostringstream out, err;
    ASSERT_EQ(
        cli::run({"simulate", ldr, "--script", dir.file("s.sim"), "--vcd", dir.file("t.vcd")}, out, err), 0)
        << err.str();
    // Converts the recording to the compressed format and straight back to text; the round trip is
    // read instead of t.vcd, so the checks cover what the tools themselves understood.
    const std::string command = "vcd2fst " + dir.file("t.vcd") + " " + dir.file("t.fst") +
                                " >/dev/null 2>&1 && fst2vcd " + dir.file("t.fst") + " > " +
                                dir.file("back.vcd") + " 2>/dev/null";
    // On failure the recording as written is printed, to show what the tools rejected.
    ASSERT_EQ(std::system(command.c_str()), 0) << slurp(dir.file("t.vcd"));
    // The identifiers the tool gave each variable, then the changes by time.
    const std::string back = slurp(dir.file("back.vcd"));
    std::map<std::string, std::string> idOf;
    std::istringstream lines(back);
    std::string line, time;
    std::vector<std::string> changes;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string w;
        std::vector<std::string> ws;
        while (words >> w)
            ws.push_back(w);
        // A definition line "$var TYPE SIZE ID NAME $end" maps the tool's identifier to the
        // signal's name.
        if (ws.size() >= 5 && ws[0] == "$var") {
            idOf[ws[3]] = ws[4];
        } else if (!ws.empty() && ws[0][0] == '#') {
            // A line "#N" sets the time for the scalar changes that follow it.
            time = ws[0].substr(1);
        } else if (ws.size() == 1 && (ws[0][0] == '0' || ws[0][0] == '1')) {
            // A scalar change is one word: the value digit, then the identifier. For example "1!"
            // is value 1 for identifier "!". Vector lines starting with b are not collected.
            for (const auto& [id, name] : idOf) {
                if (ws[0].substr(1) == id)
                    changes.push_back(time + ":" + name + "=" + ws[0].substr(0, 1));
            }
        }
    }
    const auto has = [&](const std::string& c) {
        return std::find(changes.begin(), changes.end(), c) != changes.end();
    };
    const std::string week = std::to_string(3 + 7 * 24 * 36000);
    // The initial value dumped at time 0 counts as a change, so the pump's starting off state is
    // found as 0:DQ1=0.
    EXPECT_TRUE(has("0:DQ1=0")) << back;
    EXPECT_TRUE(has("3:DIn1=1") && has("3:DQ1=1")) << back;
    // DIn3 on opens its NC contact, so DQ1 drops at the same tick at which the tank reports full.
    EXPECT_TRUE(has(week + ":DIn3=1") && has(week + ":DQ1=0")) << back;
    EXPECT_TRUE(has(std::to_string(3 + 7 * 24 * 36000 + 15) + ":DIn1=0")) << back;
    EXPECT_EQ(idOf.size(), 6U) << back; // the default signals: the inputs, the output and the relays used
}

// Each call to run starts a new simulation of the same program and script with different recording
// options; error texts are compared whole.
TEST(Recording, ChosenSignalsAndTheirErrors) {
    Program prog = tank();
    TempDir dir;
    const std::string ldr = dir.file("t.ldr");
    ASSERT_TRUE(SaveLadderFileForTests(prog.p(), ldr));
    std::ofstream(dir.file("s.sim")) << "tick 2\nset DIn1 on\n";
    // Each call builds its own arguments and streams, so the cases below share no output.
    const auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"simulate", ldr, "--script", dir.file("s.sim")};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        const int exit = cli::run(args, out, err);
        return std::pair(exit, err.str());
    };
    // SmA.state is written as SmA_state in the recording and, like PTC1, as a 32-bit integer in
    // binary form. b1 is state 1, and DQ1 changes to 1 at tick 2, when the script sets DIn1.
    ASSERT_EQ(run({"--vcd", dir.file("a.vcd"), "--signals", "DQ1,SmA.state,PTC1"}).first, 0);
    EXPECT_EQ(slurp(dir.file("a.vcd")), "$version ladder-cli simulate $end\n$timescale 100 ms $end\n"
                                        "$scope module ladder $end\n$var wire 1 ! DQ1 $end\n"
                                        "$var integer 32 \" SmA_state $end\n$var integer 32 # PTC1 $end\n"
                                        "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n0!\nb1 \"\n"
                                        "b11001 #\n$end\n#2\n1!\n");
    // An unknown signal name is a usage error and, as the last check shows, leaves no b.vcd
    // behind.
    EXPECT_EQ(run({"--vcd", dir.file("b.vcd"), "--signals", "DQ1,Foo"}),
              std::pair(cli::kExitUsage, std::string("error: --signals: unknown name Foo\n")));
    // Choosing signals without asking for a recording is also a usage error.
    EXPECT_EQ(run({"--signals", "DQ1"}).first, cli::kExitUsage);
    // A recording path that names a folder is refused with a usage error naming that path.
    EXPECT_EQ(run({"--vcd", dir.path()}),
              std::pair(cli::kExitUsage, "error: cannot write " + dir.path() + ": it is a folder\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.vcd")));
}

// A recording is kept whole until the run ends: past its bound the script ends with a clear line,
// and the recording holds every step that fitted, each one whole.
TEST(Recording, EndsTheRunAtItsBound) {
    Program prog = tank();
    std::ostringstream vcd;
    cli::ScriptOptions options;
    options.vcd = &vcd;
    options.vcdSignals = {"DIn1"};
    options.vcdLimit = 20; // the first value and 19 changes
    std::string text;
    // Each round of four lines switches DIn1 twice, on its odd-numbered set lines, and each set
    // adds one change to the recording.
    for (int i = 0; i < 50; ++i) {
        text += "set DIn1 on\ntick\nset DIn1 off\ntick\n";
    }
    std::istringstream script(text);
    std::ostringstream out, err;
    EXPECT_EQ(cli::runSimulationScript(prog.p(), script, out, err, Language::English, options),
              cli::kExitUsage);
    EXPECT_NE(err.str().find("script line 39: the recording would grow past 20 changes at t="),
              std::string::npos)
        << err.str();
    const std::string recorded = vcd.str();
    std::size_t values = 0;
    // Counting scalar lines for identifier ! finds the dumped first value and every kept change,
    // which must be exactly the 20 values that fitted.
    for (std::size_t at = recorded.find("\n0!"); at != std::string::npos;
         at = recorded.find("\n0!", at + 1)) {
        ++values;
    }
    for (std::size_t at = recorded.find("\n1!"); at != std::string::npos;
         at = recorded.find("\n1!", at + 1)) {
        ++values;
    }
    EXPECT_EQ(values, 20U) << recorded;
}

// In the second run PTC1 starts at 25, so ten +1 firings give 35, and the -200 firing goes past
// the bar's end, which holds it at -50. The day-long run is 1440 one-minute firings.
TEST(PlantRules, AFillingTankClosesTheLoop) {
    // The tank is full 2 s after the pump starts and has drained 3 s after it stops.
    Program prog = tank();
    // Traced in 100 ms ticks: DQ1 turns on at 0. 2 s later (tick 20) DIn3 turns on and opens DQ1's
    // rung. 3 s later (tick 50) DIn3 turns off and DQ1 comes back. The cycle repeats every 50
    // ticks up to the 120 ticks of 12 s.
    const std::string changes = prog.changes("when DQ1 on after 2s: set DIn3 on\n"
                                             "when DQ1 off after 3s: set DIn3 off # the tank drains\n"
                                             "trace DQ1\nset DIn1 on\ntick 12s\n");
    EXPECT_EQ(changes, "0:on 20:off 50:on 70:off 100:on 120:off");
    // A rule that counts: every second the temperature climbs by one degree, up to the bar's end.
    EXPECT_EQ(prog.run("every 1s: analog PTC1 +1\ntick 10s\nshow PTC1\nevery 2s: analog PTC1 -200\ntick 2s\n"
                       "show PTC1\n")
                  .out,
              "PTC1=35\nPTC1=-50\n");
    // A day of it still passes the idle stretches between the firings at once.
    EXPECT_EQ(prog.run("every 1min: press DIn2\ntick 1d\nshow Aux1\n").out, "Aux1=on\n");
}

TEST(PlantRules, ARunawayRuleAndBadRulesEndTheRunWithAClearLine) {
    Program prog = tank();
    const auto runaway =
        prog.run("set DIn1 on\nwhen DQ1 on: set DIn3 on\nwhen DQ1 off: set DIn3 off\ntick 1\n");
    EXPECT_EQ(runaway.exit, cli::kExitUsage);
    EXPECT_EQ(runaway.err,
              "script line 3: plant rules fired more than 100 times at t=0, the last one on line 3: "
              "when DQ1 off: set DIn3 off\n");
    for (const auto& [script, error] : {
             std::pair{
                 "when DQ1 on set DIn3 on\n",
                 "a rule takes \"when NAME VALUE [after DURATION]: ACTION\" or \"every DURATION: ACTION\""},
             std::pair{"when DQ1: set DIn3 on\n", "when takes NAME VALUE [after DURATION]: ACTION"},
             std::pair{"when DQ1 on after: set DIn3 on\n", "when takes NAME VALUE [after DURATION]: ACTION"},
             std::pair{"when DQ21 on: set DIn3 on\n", "number out of range in DQ21"},
             std::pair{"when DQ1 on after 9999d: set DIn3 on\n",
                       "too large: 9999d (at most ten years, 3156192000 ticks)"},
             std::pair{"every 0: press DIn1\n", "every takes a duration of at least one tick"},
             std::pair{"every 1s:\n",
                       "a rule takes an action after \":\": set NAME on|off, press NAME or analog "
                       "BAR [+|-]N"},
             std::pair{"every 1s: jump\n", "a rule's action is set, press or analog, not jump"},
             std::pair{"every 1s: set DQ1 on\n", "not an input button: DQ1"},
             std::pair{"every 1s: set DIn1 maybe\n", "set takes on or off"},
             std::pair{"every 1s: analog PTC1 +x\n", "not a number: +x"},
             std::pair{"every 1s: analog PTC1 --5\n", "not a number: --5"},
             std::pair{"every 1s: analog PTC9 5\n", "unknown track bar PTC9"},
         }) {
        const auto r = prog.run(script);
        EXPECT_EQ(r.exit, cli::kExitUsage) << script;
        EXPECT_EQ(r.err, std::string("script line 1: ") + error + "\n") << script;
    }
}

} // namespace
} // namespace ladder::testing
