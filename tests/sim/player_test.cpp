// The script interpreter played a budget of ticks at a time (as the editor's panel plays it), the
// recording behind the timing chart and its Value Change Dump, and the "Run until..." requests.

#include "sim/recording.h"
#include "sim/script.h"
#include "sim_fixture.h"

namespace ladder::testing {
namespace {

using sim::Simulator;

// Host used by the players below: startRun starts the given simulator and returns no error
// message.
class StartingHost final : public sim::ScriptHost {
  public:
    std::optional<std::string> startRun(Simulator& s) override {
        s.startRun();
        return std::nullopt;
    }
};

// DIn1 starts a flasher of 0.3 s (Tmr1) driving DQ1; DIn2 an ON delay of 1.5 s (Tmr2) driving DQ2.
Program flasherProgram() {
    Program prog;
    prog.rung(1, {no(kind::DIn, 1)}, coil(kind::Tmr, 1))
        .rung(2, {no(kind::Tmr, 1)}, coil(kind::DQ, 1))
        .rung(3, {no(kind::DIn, 2)}, coil(kind::Tmr, 2))
        .rung(4, {no(kind::Tmr, 2)}, coil(kind::DQ, 2));
    // Mode 8 is the one the reference simulator calls I. While START holds, the timer starts on
    // with TA, and at each expiry it switches state, restarting with TA when on and TB when off.
    prog.timer(1).Mode = 8;
    prog.timer(1).Unit = 1;
    prog.timer(1).TA = 3;
    prog.timer(1).TB = 3;
    prog.timer(2).Unit = 1;
    prog.timer(2).TA = 15;
    return prog;
}

constexpr const char* kScript = "set DIn2 on\n"
                                "until DQ2 on within 5s\n"
                                "show Tmr2.remaining\n"
                                "when DQ2 on after 1s: set DIn1 on\n"
                                "every 700ms: press DIn3\n"
                                "trace DQ1\n"
                                "tick 2s\n"
                                "expect DIn1 off\n"
                                "until DQ1 off within 1s\n"
                                "tick 1h\n"
                                "show DQ1 Tmr1.remaining DIn1\n";

// However the ticks are handed out, the played script prints what the command-line run prints (a
// failed expectation shown, not ending it).
TEST(ScriptPlayer, BudgetsDoNotChangeTheRun) {
    Program prog = flasherProgram();
    const Program::Result reference = prog.run(kScript, std::nullopt);
    // Exit 3 is what the command-line run returns for the failed expect, where that run stops.
    ASSERT_EQ(reference.exit, 3) << reference.err;
    // The command-line run ends at the failed expect; the played one goes on past it.
    const std::string stopped = "expect failed: DIn1=on (wanted off)\n";
    const auto at = reference.out.find(stopped);
    ASSERT_NE(at, std::string::npos) << reference.out;
    std::string firstOut;
    std::int64_t firstTicks = -1;
    // Budgets range from effectively unlimited down to one tick per call. Each budget gets a fresh
    // simulator, so every run starts from the same state.
    for (const std::int64_t budget :
         {std::int64_t{1} << 40, std::int64_t{1}, std::int64_t{7}, std::int64_t{1000}}) {
        Simulator s(prog.p());
        s.startRun();
        StartingHost host;
        std::istringstream in(kScript);
        sim::ScriptPlayer player(s, host, sim::loadScript(in).lines);
        std::string out;
        std::int64_t ticks = 0;
        // The cap on calls only guards against a player that never finishes; even with a budget of
        // 1, the script's ticks fit well within it.
        for (int i = 0; i < 1'000'000 && player.state() == sim::ScriptPlayer::State::Playing; ++i) {
            const std::int64_t used = player.play(budget);
            // play never uses more than its budget, and the used counts must add up to the same
            // total for every budget.
            EXPECT_LE(used, budget);
            ticks += used;
            out += player.takeOutput();
        }
        EXPECT_EQ(player.state(), sim::ScriptPlayer::State::Finished) << budget;
        // Only the part up to the failed expect can match the command-line output, since the
        // player carries on past it.
        EXPECT_EQ(out.substr(0, at + stopped.size()), reference.out) << budget;
        EXPECT_EQ(player.failures(), 1);
        EXPECT_GT(ticks, 36000) << budget;
        if (firstTicks < 0) {
            firstOut = out;
            firstTicks = ticks;
        }
        EXPECT_EQ(out, firstOut) << budget;
        EXPECT_EQ(ticks, firstTicks) << budget;
    }
}

TEST(ScriptPlayer, AnErrorStopsPlayWithItsLine) {
    Program prog = flasherProgram();
    Simulator s(prog.p());
    s.startRun();
    StartingHost host;
    sim::ScriptPlayer player(s, host, {"show DQ1", "", "# a comment", "tick 3", "show Foo1", "show DQ2"});
    EXPECT_EQ(player.play(2), 2);
    EXPECT_EQ(player.currentLine(), 4);
    EXPECT_EQ(player.play(5), 1);
    EXPECT_EQ(player.state(), sim::ScriptPlayer::State::Stopped);
    EXPECT_EQ(player.takeOutput(), "DQ1=off\nscript line 5: unknown name Foo1\n");
}

TEST(ScriptLoading, BoundsAndLineEnds) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::string error;
    };
    // One character over kMaxScriptLine; the error shows the line number and only the first 80
    // characters.
    const std::string huge(sim::kMaxScriptLine + 1, 'x');
    for (const Case& c : {
             // A leading UTF-8 byte order mark is dropped, CRLF counts as a line end, and a last
             // line without a newline is still read.
             Case{"\xEF\xBB\xBFtick\r\nshow DQ1", {"tick", "show DQ1"}, ""},
             Case{"", {}, ""},
             Case{"a\n\nb\n", {"a", "", "b"}, ""},
             Case{"tick\n" + huge + "\n",
                  {},
                  "script line 2: longer than 4096 characters: " + std::string(80, 'x') + "..."},
             Case{std::string(sim::kMaxScriptBytes + 1, '\n'), {}, "the script is longer than 1048576 bytes"},
         }) {
        std::istringstream in(c.text);
        const sim::LoadedScript s = sim::loadScript(in);
        // A trailing newline adds no empty line, but a blank line in the middle is kept. Past
        // either bound the lines come back empty, so nothing of an oversized script is played.
        EXPECT_EQ(s.lines, c.lines);
        EXPECT_EQ(s.error, c.error);
    }
}

// runUntilCommand turns a Run until request into one script command for the current tick, here 100
// (t = 10 s). A NAME VALUE request becomes until, with a default bound of 1d.
TEST(RunUntil, Requests) {
    struct Case {
        const char* request;
        std::vector<std::string> command;
        const char* error;
    };
    for (const Case& c : {
             Case{"DQ1 on", {"until", "DQ1", "on", "within", "1d"}, ""},
             Case{"Cnt2.value -3 within 90s", {"until", "Cnt2.value", "-3", "within", "90s"}, ""},
             Case{"t 2min", {"tick", "1100"}, ""}, // from t = 10 s
             Case{"t 5s", {"tick", "0"}, ""},      // already past
             Case{"t 7d within 1h", {"tick", "36000"}, ""},
             Case{"DQ1", {}, "run until takes NAME VALUE or t TIME, then optionally within DURATION"},
             Case{"DQ1 1", {}, "DQ1 reads on or off"},
             Case{"Tmr1.remaining on", {}, "not a number: on"},
             Case{"DQ99 on", {}, "number out of range in DQ99"},
             Case{"DQ1 on within 100000d", {}, "too large: 100000d (at most ten years, 3156192000 ticks)"},
         }) {
        try {
            // A target time becomes a tick count from now. 2 min is 1200 ticks, less the 100
            // already passed, giving 1100. A time already behind gives 0. within caps the 7d at 1
            // h, which is 36000 ticks.
            EXPECT_EQ(sim::runUntilCommand(c.request, 100), c.command) << c.request;
            EXPECT_STREQ(c.error, "") << c.request;
        } catch (const sim::ScriptError& e) {
            EXPECT_EQ(e.message, c.error) << c.request;
        }
    }
}

// A signal added while the recording runs is unknown ("x") before; changes at one tick all stay.
TEST(Recording, ValueChangeDumpOfLateSignalsAndSameTickChanges) {
    // DIn4 is added after the sample at tick 0, so the dump opens it as x. At tick 1 DIn3 is
    // sampled on and then off, and both changes stay, in order.
    Program prog = flasherProgram();
    Simulator s(prog.p());
    s.startRun();
    sim::Recording r;
    r.add(*sim::SignalName::bind("DIn3"));
    r.sample(s, 0);
    s.SimulationTick();
    r.add(*sim::SignalName::bind("DIn4"));
    s.inputMouseDown(sim::InputGroup::DiscreteInput, 3, sim::MouseButton::Left, false);
    r.sample(s, 1);
    s.inputMouseUp(sim::InputGroup::DiscreteInput, 3, false);
    r.sample(s, 1);
    EXPECT_EQ(r.vcd("test"), "$version test $end\n$timescale 100 ms $end\n$scope module ladder $end\n"
                             "$var wire 1 ! DIn3 $end\n$var wire 1 \" DIn4 $end\n"
                             "$upscope $end\n$enddefinitions $end\n"
                             "#0\n$dumpvars\n0!\nx\"\n$end\n#1\n1!\n0\"\n0!\n");
    // valueAt(track, tick) gives the value the track holds at that tick. Track 0 at tick 1 is the
    // later sample, 0. Track 1 has nothing at tick 0, and a negative tick or a missing track gives
    // no value.
    EXPECT_EQ(r.valueAt(0, 1), std::optional<std::int64_t>(0));
    EXPECT_EQ(r.valueAt(1, 0), std::nullopt);
    EXPECT_EQ(r.valueAt(0, -1), std::nullopt);
    EXPECT_EQ(r.valueAt(7, 0), std::nullopt);
}

// Past its bound of changes a recording drops its older half, every signal keeping its value there.
TEST(Recording, DropsTheOlderHalfWhenFull) {
    Program prog = flasherProgram();
    Simulator s(prog.p());
    s.startRun();
    // DIn1 stays on throughout, so the flasher keeps switching DQ1 every few ticks for all 60
    // ticks.
    s.inputMouseDown(sim::InputGroup::DiscreteInput, 1, sim::MouseButton::Left, true);
    // A bound of 10 changes, which DQ1's switching over 60 ticks goes past, so older halves are
    // dropped.
    sim::Recording r(10);
    r.add(*sim::SignalName::bind("DQ1"));
    r.add(*sim::SignalName::bind("DIn1"));
    for (int t = 0; t <= 60; ++t) {
        if (t > 0) {
            s.SimulationTick();
        }
        r.sample(s, t);
    }
    EXPECT_LE(r.tracks()[0].changes.size(), 11U);
    EXPECT_GT(r.firstTick(), 0);
    // DIn1 never changes, so after the drop its only change is the value it held at the new first
    // tick, and the dump needs no x for it.
    EXPECT_EQ(r.tracks()[1].changes.size(), 1U);
    EXPECT_EQ(r.tracks()[1].changes[0].tick, r.firstTick());
    EXPECT_EQ(r.valueAt(1, r.firstTick()), std::optional<std::int64_t>(1));
    EXPECT_EQ(r.vcd("t").find("x"), std::string::npos);
}

} // namespace
} // namespace ladder::testing
