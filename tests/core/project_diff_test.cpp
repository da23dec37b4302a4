// Differences between two projects, told in the project's terms, and "ladder-cli diff".

#include "cli/cli.h"
#include "model/document.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/project_diff.h"
#include "model/project_json.h"
#include "model/workfile.h"

#include "support/fixed_random.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace ladder {
namespace {

// Names the two sides "A" and "B" with the same text in both languages, and renders each
// difference in the chosen one.
std::vector<std::string> lines(const std::vector<ProjectDifference>& ds, Language lang = Language::English) {
    std::vector<std::string> out;
    for (const ProjectDifference& d : ds) {
        out.push_back(differenceLine(d, BiText::same("A"), BiText::same("B")).in(lang));
    }
    return out;
}

TEST(ProjectDiff, EachSingleChangeIsOneLineInProjectTerms) {
    struct Case {
        std::function<void(Project&)> change;
        std::string line;
        std::string path;
    };
    const Case cases[] = {
        {[](Project& p) {
             contactCell(p, 3, 12) = {kind::DIn, 5, 1};
         },
         "line 12, contact 3: A empty, B DIn5 NC", "LadderContactGrid[2][11]"},
        {[](Project& p) {
             contactCell(p, 1, 1) = {kind::Inverter, 0, 0};
         },
         "line 1, contact 1: A empty, B inverter", "LadderContactGrid[0][0]"},
        {[](Project& p) { linkCell(p, 2, 9) = 6; }, "line 9, link 2: A none, B up-down",
         "LadderLinkGrid[1][8]"},
        {[](Project& p) {
             coilCell(p, 200) = {kind::DQ, 10, 4};
         },
         "line 200, coil: A empty, B DQ10 (SET, pulse)", "LadderCoilColumn[199]"},
        {[](Project& p) { commentCell(p, 7).assignBytes("Pump"); }, "line 7, comment: A \"\", B \"Pump\"",
         "LadderCommentColumn[6]"},
        {[](Project& p) { p.TimerTable[2].TA = 60; }, "Tmr3 TA: A 001.0 1/10 sec., B 006.0 1/10 sec.",
         "TimerTable[2].TA"},
        {[](Project& p) { p.TimerTable[0].Comment.assignBytes("Delay"); },
         "Tmr1 Comment: A \"\", B \"Delay\"", "TimerTable[0].Comment"},
        {[](Project& p) { p.RunTimeScreenTable[4][1].Line1.assignBytes("Pump on"); },
         "screen 4, sub screen 2, line 1: A \"\", B \"Pump on\"", "RunTimeScreenTable[4][1].Line1"},
        {[](Project& p) { p.RunTimeScreenTable[0][0].Duration = 9; },
         "welcome screen, sub screen 1, Duration: A 3, B 9", "RunTimeScreenTable[0][0].Duration"},
        {[](Project& p) { p.MenuDesignTable[1][3].ParamKind = 2; },
         "menu level 2, line 4, ParamKind: A 0, B 2", "MenuDesignTable[1][3].ParamKind"},
        {[](Project& p) { p.StateMachineTable.Lines[1][5].Outputs[3] = 2; },
         "state machine B, line 6, Outputs[4]: A 0, B 2", "StateMachineTable.Lines[1][5].Outputs[3]"},
        {[](Project& p) { p.StateMachineTable.InputNotesA.Comment[0].assignBytes("x"); },
         "SmARst Comment: A \"\", B \"x\"", "StateMachineTable.InputNotes[0].Comment[0]"},
        {[](Project& p) { p.SystemFlagTable[6].ShowLadderComment = 1; }, "ErrRTC ShowLadderComment: A 0, B 1",
         "SystemFlagTable[6].ShowLadderComment"},
        {[](Project& p) { p.WeeklyAlarmTable[7][3].Days[6] = 1; }, "RTCWA8 channel 4 Days[7]: A 0, B 1",
         "WeeklyAlarmTable[7][3].Days[6]"},
        {[](Project& p) { p.ModbusSettings.SlaveAddress = 3; }, "MODBUS SlaveAddress: A 10, B 3",
         "ModbusSettings.SlaveAddress"},
        {[](Project& p) { p.LanguageSelection = 0; }, "LanguageSelection: A 1, B 0", "LanguageSelection"},
    };
    const auto base = makeNewProject();
    for (const Case& c : cases) {
        // Each case edits its own copy, so exactly one change separates it from base.
        auto changed = std::make_unique<Project>(*base);
        c.change(*changed);
        const auto ds = diffProjects(*base, *changed);
        // Exactly one difference per single change; the ASSERT stops the case before ds[0] is read
        // from a shorter list.
        ASSERT_EQ(ds.size(), 1U) << c.line;
        EXPECT_EQ(lines(ds)[0], c.line);
        EXPECT_EQ(ds[0].path, c.path);
    }
}

TEST(ProjectDiff, SameProjectsAndTurkishAndLineOrder) {
    const auto a = makeNewProject();
    auto b = std::make_unique<Project>(*a);
    // Two equal projects give no difference at all.
    EXPECT_TRUE(diffProjects(*a, *b).empty());
    coilCell(*b, 3) = {kind::Tmr, 2, 1};
    contactCell(*b, 5, 2) = {kind::Key, 1, 2};
    contactCell(*b, 1, 3) = {kind::Wire, 0, 0};
    // The edits were made coil first, but the lines come sorted by line, and within a line the
    // contact comes before the coil.
    EXPECT_EQ(lines(diffProjects(*a, *b)),
              (std::vector<std::string>{"line 2, contact 5: A empty, B Key1 rising edge",
                                        "line 3, contact 1: A empty, B wire",
                                        "line 3, coil: A empty, B Tmr2 (RESET)"}));
    EXPECT_EQ(lines(diffProjects(*a, *b), Language::Turkish)[2],
              "satır 3, bobin: A boş, B Tmr2 (Sıfırla - RESET)");
}

// Runs the command line in process with its standard output and error sent to strings, and writes
// work files for it to compare.
struct DiffCli : ::testing::Test {
    testing::TempDir dir;
    std::string a = dir.file("a.ldr"), b = dir.file("b.ldr"), json = dir.file("b.json");

    // The exit code is returned as is; output and error are copied out only where a pointer is
    // given.
    static int run(const std::vector<std::string>& args, std::string* out = nullptr,
                   std::string* err = nullptr) {
        std::ostringstream o, e;
        const int code = cli::run(args, o, e);
        if (out) {
            *out = o.str();
        }
        if (err) {
            *err = e.str();
        }
        return code;
    }
    // A new document takes the change through edit, then is saved with scripted dialogs and a
    // fixed random source, so the file is the same on every run.
    void save(const std::string& name, const std::function<void(Project&)>& change) {
        ProjectDocument doc;
        doc.edit(BlockSet::all(), change);
        testing::ScriptedDialogs ui;
        testing::FixedRandom random;
        WorkFileServices services{ui, random};
        ASSERT_TRUE(SaveFile(doc, name, kFileVersionV24, services));
    }
};

TEST_F(DiffCli, ExitCodesLinesAndJson) {
    save(a, [](Project&) {});
    save(b, [](Project& p) { p.CounterTable[0].Preset = 25; });
    std::string out, err;
    // Exit code 0 means identical and 1 means differences, with one line for each and a count at
    // the end.
    EXPECT_EQ(run({"diff", a, a}, &out), 0);
    EXPECT_EQ(out, "identical\n");
    EXPECT_EQ(run({"diff", a, b}, &out), 1);
    EXPECT_EQ(out, "Cnt1 Preset: A 10, B 25\ndifferences: 1\n");

    // JSON on one side: the same project dumped compares identical with its work file.
    EXPECT_EQ(run({"dump", b}, &out), 0);
    // The dump of b goes to a JSON file; diffing it against b gives 0, so the JSON and the work
    // file read as the same project.
    std::ofstream(json) << out;
    EXPECT_EQ(run({"diff", b, json}), 0);
    EXPECT_EQ(run({"diff", a, json, "--json"}, &out), 1);
    // With --json the output carries a schema number, an identical flag and for each difference
    // its path, its place in project terms and both values as strings.
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["schema"], 1);
    EXPECT_EQ(j["identical"], false);
    ASSERT_EQ(j["differences"].size(), 1U);
    EXPECT_EQ(j["differences"][0]["path"], "CounterTable[0].Preset");
    EXPECT_EQ(j["differences"][0]["where"], "Cnt1 Preset");
    EXPECT_EQ(j["differences"][0]["a"], "10");
    EXPECT_EQ(j["differences"][0]["b"], "25");

    // Exit code 2 is for errors: a missing file, JSON that does not build a project, or a missing
    // argument, with a message on the error stream for the missing file.
    EXPECT_EQ(run({"diff", a, dir.file("missing.ldr")}, nullptr, &err), 2);
    EXPECT_FALSE(err.empty());
    std::ofstream(dir.file("bad.json")) << "{\"TimerTable\": 5}";
    EXPECT_EQ(run({"diff", dir.file("bad.json"), a}), 2);
    EXPECT_EQ(run({"diff", a}), 2);
}

} // namespace
} // namespace ladder
