// The state machine and alarm grids through the one grid protocol: what their cells open, what an
// entry stores and how it ended, and that nothing else changes.

#include "cli/cli.h"
#include "editing/alarm_grids.h"
#include "editing/grids.h"
#include "editing/state_grids.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace ladder {
namespace {

// A page names a grid and an index. State machines are indexed from 0 (A, B), while the alarm
// pages use the alarm number as shown, so 3 and 5 here.
constexpr DesignerPage kSmA{DesignerGrid::StateTable, 0};
constexpr DesignerPage kSmB{DesignerGrid::StateTable, 1};
constexpr DesignerPage kSmACoils{DesignerGrid::StateInputs, 0};
constexpr DesignerPage kSmBOutputs{DesignerGrid::StateOutputs, 1};
constexpr DesignerPage kWeekly3{DesignerGrid::WeeklyAlarm, 3};
constexpr DesignerPage kYearly5{DesignerGrid::YearlyAlarm, 5};

// The grid's line numbers are one-based and are turned into array indices here. The machine is
// already zero-based.
StateLine& stateLine(Project& p, int machine, int line) {
    return p.StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(line - 1)];
}
// Alarm and channel are both one-based, as the grid shows them.
WeeklyAlarmChannel& weekly(Project& p, int alarm, int channel) {
    return p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
}
// A yearly alarm has a single channel, at index 0.
YearlyAlarmChannel& yearly(Project& p, int alarm) {
    return p.YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
}

// Edits with every block selected, so a test can set up any part of the project before it
// snapshots or edits it.
void prepare(ProjectDocument& doc, const std::function<void(Project&)>& f) {
    doc.edit(BlockSet::all(), f);
}

TEST(DesignerGrids, WhatAnAlarmCellOpens) {
    ProjectDocument doc;
    // Channel 2 of weekly alarm 3 switches ON at 08:30 but not OFF. Yearly alarm 5 holds a valid
    // ON month and OFF year next to an out-of-range ON day.
    prepare(doc, [](Project& p) {
        WeeklyAlarmChannel& c = weekly(p, 3, 2);
        c.OnEnabled = 1;
        c.OnTime = 8 * 60 + 30;
        c.OffTime = 17 * 60; // OFF switched off: its time opens nothing
        setText(c.Comment, "Pump");
        YearlyAlarmChannel& y = yearly(p, 5);
        y.OnMonth = 12;
        y.OffYear = 91;
        y.OnDay = 32; // a damaged code: the list opens with nothing chosen
        setText(y.Comment, "Holiday");
    });
    const Project& p = doc.project();
    // Opening a cell only reads the project. It returns the editor a window or ladder-cli would
    // show.
    const auto open = [&](const DesignerPage& g, int row, int column) {
        return cellEditor(p, GridRef{g}, row, column, Language::English);
    };
    // Each case lists the expected editor kind, list size and selected position (-1 for none),
    // plus the mask and start text of masked or text editors and the text limit.
    struct Case {
        DesignerPage grid;
        int row, column;
        CellEditorKind kind;
        int items, current;
        std::string mask, start;
        int maxLength;
    };
    using K = CellEditorKind;
    // The OnTime cell shows 8*60+30 minutes as "08:30" under an HH:MM mask. OffTime opens nothing
    // while OFF is off, and day toggles open even though nothing switches. Row 5 lies past the
    // four channels. An ON day of 32 gives the 32-item list with nothing chosen, while month 12
    // and year 91 select positions 12 and 91. Weekly page 9 and yearly page 0 are out of range.
    const std::vector<Case> cases = {
        {kWeekly3, 2, weekly_column::Channel, K::None, 0, -1, "", "", 0},
        {kWeekly3, 2, weekly_column::LcdProg, K::Toggle, 0, -1, "", "", 0},
        {kWeekly3, 2, weekly_column::Off, K::Toggle, 0, -1, "", "", 0},
        {kWeekly3, 2, weekly_column::OnTime, K::Masked, 0, -1, "!99:99;0;0", "08:30", 0},
        {kWeekly3, 2, weekly_column::OffTime, K::None, 0, -1, "", "", 0},
        {kWeekly3, 1, weekly_column::FirstDay, K::Toggle, 0, -1, "", "", 0},
        {kWeekly3, 4, weekly_column::LastDay, K::Toggle, 0, -1, "", "", 0},
        {kWeekly3, 2, weekly_column::Comment, K::Text, 0, -1, "", "Pump", 45},
        {kWeekly3, 5, weekly_column::LcdProg, K::None, 0, -1, "", "", 0},
        {kWeekly3, 2, weekly_column::Count, K::None, 0, -1, "", "", 0},
        {kYearly5, 1, yearly_column::Channel, K::None, 0, -1, "", "", 0},
        {kYearly5, 1, yearly_column::LcdProg, K::Toggle, 0, -1, "", "", 0},
        {kYearly5, 1, yearly_column::OnDay, K::List, 32, -1, "", "", 0},
        {kYearly5, 1, yearly_column::OnMonth, K::List, 13, 12, "", "", 0},
        {kYearly5, 1, yearly_column::OnYear, K::List, 92, 0, "", "", 0},
        {kYearly5, 1, yearly_column::OffYear, K::List, 92, 91, "", "", 0},
        {kYearly5, 1, yearly_column::Comment, K::Text, 0, -1, "", "Holiday", 45},
        {kYearly5, 2, yearly_column::OnDay, K::None, 0, -1, "", "", 0},
        {{DesignerGrid::WeeklyAlarm, 9}, 1, weekly_column::LcdProg, K::None, 0, -1, "", "", 0},
        {{DesignerGrid::YearlyAlarm, 0}, 1, yearly_column::LcdProg, K::None, 0, -1, "", "", 0},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure with the grid, row and column, so the failing case can
        // be found in the table.
        SCOPED_TRACE(gridName(c.grid) + " row " + std::to_string(c.row) + " column " +
                     std::to_string(c.column));
        // Every field of the editor is compared, so an unexpected mask or list on a Toggle cell is
        // caught too.
        const CellEditor e = open(c.grid, c.row, c.column);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(static_cast<int>(e.items.size()), c.items);
        EXPECT_EQ(e.currentIndex, c.current);
        EXPECT_EQ(e.mask, c.mask);
        EXPECT_EQ(e.startText, c.start);
        EXPECT_EQ(e.maxLength, c.maxLength);
    }
    // The lists name their codes as the grid shows them.
    const CellEditor months = open(kYearly5, 1, yearly_column::OffMonth);
    EXPECT_EQ(months.items.front(), "---");
    EXPECT_EQ(months.items.back(), "12");
    EXPECT_EQ(open(kYearly5, 1, yearly_column::OnYear).items[1], "9");
    EXPECT_EQ(open(kYearly5, 1, yearly_column::OnDay).items[31], "31");
}

// One entry per kind of cell of the five grids, through the protocol a window and ladder-cli use.
TEST(DesignerGrids, EntriesStoreThroughTheSetters) {
    // Each case builds two fresh projects: one from `setup`, which then takes the entry, and one
    // from `expected`. The whole projects are compared, so `expected` must repeat whatever `setup`
    // did.
    struct Case {
        const char* what;
        DesignerPage grid;
        int row, column;
        std::string input;
        std::deque<bool> answers;
        std::function<void(Project&)> setup;
        EditOutcome outcome;
        std::function<void(Project&)> expected; // applied to the project before the entry
    };
    using namespace state_column;
    using O = EditOutcome;
    // A no-op, used where a case needs no setup or expects the project untouched.
    const auto none = [](Project&) {};
    const std::vector<Case> cases = {
        {"source",
         kSmA,
         5,
         C1,
         "2",
         {},
         none,
         O::Stored,
         [](Project& p) { stateLine(p, 0, 5).C1Source = 2; }},
        {"status",
         kSmB,
         6,
         C2Status,
         "3",
         {},
         [](Project& p) { stateLine(p, 1, 6).C2Source = 4; },
         O::Stored,
         [](Project& p) {
             // A status can only be set once the condition has a source, so `setup` gives C2 a
             // source first.
             stateLine(p, 1, 6).C2Source = 4;
             stateLine(p, 1, 6).C2Status = 3;
         }},
        {"next line is position + 1",
         kSmA,
         7,
         C1Next,
         "19",
         {},
         [](Project& p) { stateLine(p, 0, 7).C1Source = 1; },
         O::Stored,
         [](Project& p) {
             stateLine(p, 0, 7).C1Source = 1;
             stateLine(p, 0, 7).C1Next = 20;
         }},
        {"a new unit starts the times afresh",
         kSmA,
         5,
         Unit,
         "3",
         {},
         none,
         O::Stored,
         [](Project& p) {
             // Choosing a different unit resets t.SET and t.Min to 0 and t.Max to that unit's
             // maximum.
             StateLine& s = stateLine(p, 0, 5);
             s.Unit = 3;
             s.TSet = 0;
             s.TMin = 0;
             s.TMax = *UnitMaximum(3);
         }},
        {"the same unit", kSmA, 5, Unit, "1", {}, none, O::Unchanged, none},
        {"a time",
         kSmA,
         5,
         TSet,
         "012.5",
         {},
         none,
         O::Stored,
         [](Project& p) { stateLine(p, 0, 5).TSet = 125; }},
        {"a minimum above t.SET moves t.SET",
         kSmA,
         5,
         TMin,
         "002.0",
         {},
         none,
         O::Adjusted,
         [](Project& p) {
             // A t.Min of 20 is above the default t.SET of 10, so t.SET is raised to 20 and the
             // outcome is Adjusted rather than Stored.
             stateLine(p, 0, 5).TMin = 20;
             stateLine(p, 0, 5).TSet = 20;
         }},
        {"an output",
         kSmB,
         4,
         Q1 + 2,
         "toggle",
         {},
         none,
         O::Stored,
         [](Project& p) { stateLine(p, 1, 4).Outputs[2] = 1; }},
        {"line 1's outputs only explain", kSmA, 1, Q1, "toggle", {}, none, O::Unchanged, none},
        {"a state comment",
         kSmA,
         9,
         Comment,
         "Fill tank",
         {},
         none,
         O::Stored,
         [](Project& p) { setText(stateLine(p, 0, 9).Comment, "Fill tank"); }},
        {"insert, answered Yes",
         kSmA,
         3,
         StateNo,
         "0",
         {true},
         none,
         O::Stored,
         [](Project& p) {
             auto& lines = p.StateMachineTable.Lines[0];
             for (int i = 47; i >= 3; --i) {
                 lines[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i - 1)];
             }
             for (int line = 1; line <= 48; ++line) {
                 StateLine& s = stateLine(p, 0, line);
                 for (std::int32_t* next : {&s.C1Next, &s.C2Next}) {
                     *next = *next >= 3 ? (*next == 48 ? 1 : *next + 1) : *next;
                 }
             }
             // The inserted line takes default values, with both nexts pointing at the line after
             // it, 4.
             StateLine fresh{};
             fresh.C1Next = fresh.C2Next = 4;
             fresh.TSet = 10;
             fresh.Unit = 1;
             fresh.TMax = 9999;
             stateLine(p, 0, 3) = fresh;
         }},
        {"delete, answered No", kSmA, 3, StateNo, "1", {false}, none, O::Unchanged, none},
        {"a coil's ladder comment",
         kSmACoils,
         2,
         note_column::LadderComment,
         "Jump",
         {},
         none,
         O::Stored,
         [](Project& p) {
             // Coil row 2 is index 1. Storing a ladder comment also turns its LC flag on.
             auto& notes = p.StateMachineTable.inputNotes(0);
             setText(notes.LadderComment[1], "Jump");
             notes.ShowLadderComment[1] = 1;
         }},
        {"LC without a ladder comment",
         kSmBOutputs,
         3,
         note_column::LC,
         "toggle",
         {},
         none,
         O::Unchanged,
         none},
        {"an output's comment",
         kSmBOutputs,
         16,
         note_column::Comment,
         "Horn",
         {},
         none,
         O::Stored,
         [](Project& p) { setText(p.StateMachineTable.outputNotes(1).Comment[15], "Horn"); }},
        {"weekly ON",
         kWeekly3,
         1,
         weekly_column::On,
         "toggle",
         {},
         none,
         O::Stored,
         [](Project& p) { weekly(p, 3, 1).OnEnabled = 1; }},
        {"weekly time",
         kWeekly3,
         4,
         weekly_column::OffTime,
         "23:59",
         {},
         [](Project& p) { weekly(p, 3, 4).OffEnabled = 1; },
         O::Stored,
         [](Project& p) {
             // A time column opens only while its switch is enabled, so OFF is enabled first.
             weekly(p, 3, 4).OffEnabled = 1;
             weekly(p, 3, 4).OffTime = 23 * 60 + 59;
         }},
        {"a day of a channel that switches",
         kWeekly3,
         2,
         weekly_column::FirstDay + 6,
         "toggle",
         {},
         [](Project& p) { weekly(p, 3, 2).OffEnabled = 1; },
         O::Stored,
         [](Project& p) {
             // A day can be toggled only on a channel that switches something, which is here OFF.
             weekly(p, 3, 2).OffEnabled = 1;
             weekly(p, 3, 2).Days[6] = 1;
         }},
        {"a day of a channel that switches nothing",
         kWeekly3,
         2,
         weekly_column::FirstDay,
         "toggle",
         {},
         none,
         O::Unchanged,
         none},
        {"weekly comment",
         kWeekly3,
         3,
         weekly_column::Comment,
         "Gate",
         {},
         none,
         O::Stored,
         [](Project& p) { setText(weekly(p, 3, 3).Comment, "Gate"); }},
        {"yearly LCD Prog.",
         kYearly5,
         1,
         yearly_column::LcdProg,
         "toggle",
         {},
         none,
         O::Stored,
         [](Project& p) { yearly(p, 5).LcdProg = 1; }},
        {"yearly OFF year",
         kYearly5,
         1,
         yearly_column::OffYear,
         "91",
         {},
         none,
         O::Stored,
         [](Project& p) { yearly(p, 5).OffYear = 91; }},
        {"yearly ON day",
         kYearly5,
         1,
         yearly_column::OnDay,
         "31",
         {},
         none,
         O::Stored,
         [](Project& p) { yearly(p, 5).OnDay = 31; }},
        {"yearly comment",
         kYearly5,
         1,
         yearly_column::Comment,
         "New year",
         {},
         none,
         O::Stored,
         [](Project& p) { setText(yearly(p, 5).Comment, "New year"); }},
    };
    // Every case starts from fresh documents and a fresh scripted UI, so no case sees another's
    // changes or answers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDocument doc;
        prepare(doc, c.setup);
        ProjectDocument want;
        prepare(want, c.expected);
        testing::ScriptedDialogs ui;
        ui.answers = c.answers;
        // The input is the same text a window or ladder-cli passes. Questions are answered from
        // `answers`, and any message goes to `ui`.
        const EditResult r = applyCellEdit(doc, GridRef{c.grid}, c.row, c.column, c.input, ui);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_TRUE(r.message.en.empty()); // said through ui
        // Comparing the whole snapshot catches stray changes anywhere in the project, not only in
        // the edited cell.
        ProjectImage wanted;
        TakeProjectSnapshot(want.project(), wanted);
        EXPECT_FALSE(projectDiffersFromImage(doc.project(), wanted));
    }
}

// Refused, out of range, a cell with no editor: the project stays byte for byte as it was.
TEST(DesignerGrids, RefusalsChangeNothing) {
    // Each case has an expected outcome. For a Refused case, the English message must start with
    // `said`.
    struct Case {
        const char* what;
        DesignerPage grid;
        int row, column;
        std::string input;
        EditOutcome outcome;
        std::string said; // the English start of the last message, "" for none
    };
    using namespace state_column;
    using O = EditOutcome;
    // Refused means a well-formed entry that the project rules reject, reported through the UI.
    // BadInput means text outside the cell's list or number form. NoEditor means a cell that opens
    // nothing, including rows, columns, machines and pages out of range. A huge number and a
    // trailing blank are BadInput rather than being cut or trimmed.
    const std::vector<Case> cases = {
        {"75 seconds", kSmA, 12, TSet, "05:75", O::Refused, "Wrong time value"},
        {"a comment outside the code page", kSmA, 12, Comment, "✓ done", O::Refused, ""},
        {"insert while a transition goes to 48", kSmA, 4, StateNo, "0", O::Refused,
         Message(NamedMessage::StateInsertRefused).en},
        {"a third line command", kSmA, 4, StateNo, "2", O::BadInput, ""},
        {"line commands of line 2", kSmA, 2, StateNo, "0", O::NoEditor, ""},
        {"status without an input source", kSmA, 12, C1Status, "1", O::NoEditor, ""},
        {"a next line past 48", kSmA, 11, C1Next, "48", O::BadInput, ""},
        {"a unit that is no number", kSmA, 12, Unit, "1/10", O::BadInput, ""},
        {"a negative position", kSmA, 12, C2, "-1", O::BadInput, ""},
        {"line 49", kSmA, 49, C1, "1", O::NoEditor, ""},
        {"machine C", {DesignerGrid::StateTable, 2}, 5, C1, "1", O::NoEditor, ""},
        {"coil 21", kSmACoils, 21, note_column::Comment, "x", O::NoEditor, ""},
        {"the name column", kSmBOutputs, 1, note_column::Name, "x", O::NoEditor, ""},
        {"weekly 24:00", kWeekly3, 1, weekly_column::OnTime, "2400", O::Refused, "Wrong time value"},
        {"weekly 12:60", kWeekly3, 1, weekly_column::OnTime, "1260", O::Refused, "Wrong time value"},
        {"a weekly time switched off", kWeekly3, 1, weekly_column::OffTime, "1200", O::NoEditor, ""},
        {"weekly channel 5", kWeekly3, 5, weekly_column::On, "toggle", O::NoEditor, ""},
        {"weekly alarm 9", {DesignerGrid::WeeklyAlarm, 9}, 1, weekly_column::On, "toggle", O::NoEditor, ""},
        {"month 13", kYearly5, 1, yearly_column::OnMonth, "13", O::BadInput, ""},
        {"day 32", kYearly5, 1, yearly_column::OffDay, "32", O::BadInput, ""},
        {"year code with a blank", kYearly5, 1, yearly_column::OnYear, "1 ", O::BadInput, ""},
        {"a huge position", kYearly5, 1, yearly_column::OnYear, "99999999999999999999", O::BadInput, ""},
        {"yearly row 2", kYearly5, 2, yearly_column::OnDay, "1", O::NoEditor, ""},
        {"yearly comment outside the code page", kYearly5, 1, yearly_column::Comment, "日本", O::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDocument doc;
        prepare(doc, [](Project& p) {
            StateLine& s = stateLine(p, 0, 11);
            s.C1Source = 3;
            s.C1Next = 48;
            stateLine(p, 0, 12).Unit = time_unit::MinSec;
            weekly(p, 3, 1).OnEnabled = 1;
        });
        ProjectImage before;
        // The snapshot is taken after setup, so it compares only what the entry itself changes.
        TakeProjectSnapshot(doc.project(), before);
        testing::ScriptedDialogs ui;
        // Yes answers are queued, so a refusal cannot come from a No answer.
        ui.answers = {true, true};
        const EditResult r = applyCellEdit(doc, GridRef{c.grid}, c.row, c.column, c.input, ui);
        EXPECT_EQ(r.outcome, c.outcome);
        // changedProject() must agree with the snapshot comparison below, so a refusal must not
        // claim to have changed the project.
        EXPECT_FALSE(r.changedProject());
        EXPECT_FALSE(projectDiffersFromImage(doc.project(), before));
        if (c.outcome == O::Refused) {
            ASSERT_FALSE(ui.shown.empty());
            EXPECT_EQ(ui.shown.back().kind, MessageKind::Error);
            // rfind(prefix, 0) == 0 holds only when the message starts with the prefix. An empty
            // prefix always matches.
            EXPECT_EQ(ui.shown.back().text.en.rfind(c.said, 0), 0u) << ui.shown.back().text.en;
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
    }
}

// Whatever a damaged file holds in the alarm blocks, every cell opens with a current entry inside
// its list, and a toggle or a list choice leaves the values it stores in range.
TEST(DesignerGrids, DamagedAlarmsOpenAndStoreSafely) {
    // A fixed seed keeps the random damage the same on every run.
    std::mt19937 rng(20261213);
    for (int round = 0; round < 8; ++round) {
        ProjectDocument doc;
        prepare(doc, [&](Project& p) {
            for (auto& alarm : p.WeeklyAlarmTable) {
                for (WeeklyAlarmChannel& c : alarm) {
                    c.LcdProg = static_cast<std::int32_t>(rng());
                    // Even rounds enable ON, so day toggles on those channels store values. Odd
                    // rounds put random numbers there instead.
                    c.OnEnabled = round % 2 == 0 ? 1 : static_cast<std::int32_t>(rng());
                    c.OnTime = static_cast<std::int32_t>(rng());
                    // A day flag of -7 is neither 0 nor 1.
                    c.Days[3] = -7;
                }
            }
            for (auto& alarm : p.YearlyAlarmTable) {
                YearlyAlarmChannel& y = alarm[0];
                y.OnDay = static_cast<std::int32_t>(rng());
                y.OffMonth = -1;
                // 92 is one past the 92 year positions, 0..91, that the list offers.
                y.OnYear = 92;
            }
        });
        // Every cell of alarm pages 1 to 8 is opened. Whatever the stored value, the selected
        // position must be -1 or a valid list index.
        for (int page = 1; page <= 8; ++page) {
            for (const DesignerPage g : {DesignerPage{DesignerGrid::WeeklyAlarm, page},
                                         DesignerPage{DesignerGrid::YearlyAlarm, page}}) {
                // The view only supplies the row and column counts to loop over.
                const GridView view = gridView(doc.project(), GridRef{g}, Language::Turkish);
                for (int row = 1; row <= view.rows(); ++row) {
                    for (int column = 0; column < view.columns(); ++column) {
                        const CellEditor e =
                            cellEditor(doc.project(), GridRef{g}, row, column, Language::English);
                        EXPECT_LT(e.currentIndex, static_cast<int>(e.items.size()));
                        EXPECT_GE(e.currentIndex, -1);
                    }
                }
            }
        }
        testing::ScriptedDialogs ui;
        const DesignerPage w{DesignerGrid::WeeklyAlarm, 2};
        const DesignerPage y{DesignerGrid::YearlyAlarm, 2};
        // Toggling a random LcdProg and a -7 day must leave 0 or 1. Choosing position 0 for a
        // month stored as -1 must store 0.
        applyCellEdit(doc, GridRef{w}, 1, weekly_column::LcdProg, "toggle", ui);
        applyCellEdit(doc, GridRef{w}, 1, weekly_column::FirstDay + 3, "toggle", ui);
        EXPECT_EQ(applyCellEdit(doc, GridRef{y}, 1, yearly_column::OffMonth, "0", ui).outcome,
                  EditOutcome::Stored);
        // Weekly alarm 2, channel 1 is at index [1][0].
        const WeeklyAlarmChannel& c = doc.project().WeeklyAlarmTable[1][0];
        EXPECT_TRUE(c.LcdProg == 0 || c.LcdProg == 1);
        EXPECT_TRUE(c.Days[3] == -7 || c.Days[3] == 0); // kept while nothing switches, else cleared
        EXPECT_EQ(doc.project().YearlyAlarmTable[1][0].OffMonth, 0);
    }
}

// ladder-cli reaches the same grids by name: a state table with an insert that asks first, and the
// alarms.
TEST(DesignerGrids, TableAndEditFromTheCommandLine) {
    testing::TempDir dir;
    // Runs the command line in-process and returns its exit code and standard output. Standard
    // error is handed back only when `err` is given.
    const auto run = [](std::vector<std::string> args, std::string* err = nullptr) {
        std::ostringstream out, e;
        const int code = cli::run(args, out, e);
        if (err != nullptr) {
            *err = e.str();
        }
        return std::pair{code, out.str()};
    };
    const std::string n = dir.file("n.ldr");
    ASSERT_EQ(run({"new", n}).first, 0);
    // Returns line row + 2 of the "table" output, so row -1 is the title line and row 1 is the
    // first grid row. If the output is shorter, the last line read is returned.
    const auto line = [&](const std::string& file, const std::string& grid, int row) {
        std::istringstream lines(run({"table", file, grid}).second);
        std::string l;
        for (int i = 0; i < row + 2 && std::getline(lines, l); ++i) {
        }
        return l;
    };
    EXPECT_EQ(line(n, "sma", -1), "State Machine A - Sm_A Table");
    EXPECT_EQ(line(n, "smb", 1).substr(0, 11), "1 (Rst)\t---");
    // The table prints a "red=" field last on each row.
    const std::string rst = line(n, "smb", 1);
    EXPECT_EQ(rst.substr(rst.size() - 6), "\tred=0") << rst; // lines 1 and 2 have red numbers

    std::string err;
    const std::string a = dir.file("a.ldr");
    EXPECT_EQ(run({"edit", n, "sma", "5", "27", "Fill", "-o", a}, &err).first, 0) << err;
    EXPECT_EQ(line(a, "sma", 5).find("5\t"), 0u);
    EXPECT_NE(line(a, "sma", 5).find("\tFill\tred="), std::string::npos) << line(a, "sma", 5);

    // Insert at line 3 with --yes: line 5 moves to 6.
    const std::string b = dir.file("b.ldr");
    // In column 0 of a line, position 0 inserts. The question and the --yes answer are echoed on
    // standard error.
    EXPECT_EQ(run({"edit", a, "sma", "3", "0", "0", "--yes", "-o", b}, &err).first, 0);
    EXPECT_EQ(err.rfind("question: A new state will be inserted at line 3", 0), 0u) << err;
    EXPECT_NE(err.find("\nanswer: yes\n"), std::string::npos) << err;
    EXPECT_NE(line(b, "sma", 6).find("\tFill\tred="), std::string::npos);
    // Without --yes the question takes its default, No: OUT is the project unchanged.
    const std::string c = dir.file("c.ldr");
    EXPECT_EQ(run({"edit", a, "sma", "3", "0", "0", "-o", c}, &err).first, 0);
    EXPECT_NE(err.find("answer: no (default)"), std::string::npos) << err;
    EXPECT_NE(line(c, "sma", 5).find("\tFill\tred="), std::string::npos);

    // Exit 2 is for input that names no valid position, row or column. Exit 1 is for a cell with
    // no editor, and below also for a refused value.
    struct Refusal {
        std::vector<std::string> edit; // GRID ROW COL INPUT
        int exit;
        std::string err;
    } const refusals[] = {
        {{"sma", "3", "0", "2"}, 2, "error: 2 is not a position of the cell's list (0..1)\n"},
        {{"sma", "2", "0", "0"}, 1, "error: the cell has no editor\n"},
        {{"smb", "49", "1", "0"}, 2, "error: smb has rows 1..48 and columns 0..27\n"},
        {{"weekly2", "1", "3", "07:30"}, 1, "error: the cell has no editor\n"}, // ON is "No"
        {{"yearly8", "1", "3", "13"}, 2, "error: 13 is not a position of the cell's list (0..12)\n"},
    };
    for (const Refusal& r : refusals) {
        std::vector<std::string> args{"edit", n};
        args.insert(args.end(), r.edit.begin(), r.edit.end());
        // Every refusal writes to the same output path, so the check after the loop covers them
        // all.
        args.insert(args.end(), {"-o", dir.file("x.ldr")});
        EXPECT_EQ(run(args, &err).first, r.exit) << r.edit[0];
        EXPECT_EQ(err, r.err) << r.edit[0];
    }
    // No refused edit may create its output file.
    EXPECT_FALSE(std::ifstream(dir.file("x.ldr")).good());

    // Weekly alarm 2, channel 1: ON, then its time; a time past 23:59 is refused.
    const std::string w1 = dir.file("w1.ldr"), w2 = dir.file("w2.ldr");
    // Column 2 is ON and column 3 is its time. The time editor only exists once ON is enabled.
    EXPECT_EQ(run({"edit", n, "weekly2", "1", "2", "toggle", "-o", w1}).first, 0);
    EXPECT_EQ(run({"edit", w1, "weekly2", "1", "3", "07:30", "-o", w2}).first, 0);
    // The row lists channel, LCD Prog, ON, ON time, OFF, the OFF time shown as --:-- while OFF is
    // No, seven day flags, an empty comment and then red.
    EXPECT_EQ(line(w2, "weekly2", 1), "1\tNo\tYes\t07:30\tNo\t--:--\tNo\tNo\tNo\tNo\tNo\tNo\tNo\t\tred=2");
    EXPECT_EQ(run({"edit", w2, "weekly2", "1", "3", "24:00", "-o", dir.file("x.ldr")}, &err).first, 1);
    EXPECT_EQ(err, "error: Wrong time value...\n");
    // Yearly alarm 8: ON month 12.
    EXPECT_EQ(run({"edit", n, "yearly8", "1", "3", "12", "-o", w1}).first, 0);
    // Column 3 of the yearly row is the ON month. Every other code is 0 and prints as "---".
    EXPECT_EQ(line(w1, "yearly8", 1), "1\tNo\t---\t12\t---\t---\t---\t---\t\tred=");
}

} // namespace
} // namespace ladder
