// The designers' edits without their windows: state lines, alarms, MODBUS, special passwords.

#include "cli/cli.h"
#include "editing/designers.h"
#include "model/codepage.h"
#include "model/project_json.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace ladder {
namespace {

// Returns line n (one-based) of machine index `machine`, where 0 is A and 1 is B.
const StateLine& line(const ProjectDocument& doc, int machine, int n) {
    return doc.project()
        .StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(n - 1)];
}

// Applies f to one state line inside a document edit covering all blocks.
template <typename F> void editLine(ProjectDocument& doc, int machine, int n, F&& f) {
    doc.edit(BlockSet::all(), [&](Project& p) {
        f(p.StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(n - 1)]);
    });
}

// Makes a menu line offer a parameter, with `list` and `menuLine` both one-based. In these tests
// kind 4 lines follow machine A's lines and kind 5 lines follow machine B's.
void offerStateTime(ProjectDocument& doc, int list, int menuLine, std::int32_t kind, std::int32_t number) {
    doc.edit(BlockSet::all(), [&](Project& p) {
        MenuLine& m =
            p.MenuDesignTable[static_cast<std::size_t>(list - 1)][static_cast<std::size_t>(menuLine - 1)];
        m.ParamKind = kind;
        m.ParamNo = number;
    });
}

// Reads back the parameter number of a menu line, to see whether an insert or delete renumbered
// it.
std::int32_t menuNumber(const ProjectDocument& doc, int list, int menuLine) {
    return doc.project()
        .MenuDesignTable[static_cast<std::size_t>(list - 1)][static_cast<std::size_t>(menuLine - 1)]
        .ParamNo;
}

TEST(StateLines, InsertIntoANewProject) {
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    // One Yes answer, for the insert question.
    ui.answers = {true};
    editLine(doc, 0, 3, [](StateLine& s) { setText(s.Comment, "was 3"); });
    ASSERT_TRUE(insertState(doc, 0, 3, ui));
    ASSERT_EQ(ui.shown.size(), 1u); // the question only: no menu line offers a state time
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Warning);
    // The question defaults to its second button, so an unanswered prompt does not insert.
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::Second);
    EXPECT_EQ(ui.shown[0].text.en.rfind(
                  "A new state will be inserted at line 3 and the state at line 48 will be", 0),
              0u);
    EXPECT_EQ(text(line(doc, 0, 4).Comment), "was 3");
    EXPECT_EQ(line(doc, 0, 3).C1Next, 4);
    EXPECT_EQ(line(doc, 0, 3).C2Next, 4);
    EXPECT_EQ(line(doc, 0, 2).C1Next, 4); // named 3, which moved to 4
    EXPECT_EQ(line(doc, 0, 4).C1Next, 5);
    EXPECT_EQ(line(doc, 0, 47).C1Next, 48);
    EXPECT_EQ(line(doc, 0, 48).C1Next, 1); // an unused 48 would have become 49
    EXPECT_EQ(line(doc, 1, 2).C1Next, 3);  // machine B untouched
}

TEST(StateLines, RefusalsAndAnswers) {
    testing::ScriptedDialogs ui;
    // A refusal, and "No" to the question, leave the whole project byte-identical.
    const auto unchanged = [](ProjectDocument& doc, const std::function<bool()>& operation) {
        ProjectImage before;
        TakeProjectSnapshot(doc.project(), before);
        EXPECT_FALSE(operation());
        EXPECT_FALSE(projectDiffersFromImage(doc.project(), before));
    };
    {
        ProjectDocument doc;
        editLine(doc, 0, 10, [](StateLine& s) {
            s.C1Source = 2;
            s.C1Next = 48;
        });
        unchanged(doc, [&] { return insertState(doc, 0, 5, ui); });
        EXPECT_EQ(ui.shown.back().text, Message(NamedMessage::StateInsertRefused));
        // With the source cleared, the jump no longer counts. The question is asked, and No leaves
        // everything as it was.
        editLine(doc, 0, 10, [](StateLine& s) { s.C1Source = 0; });
        ui.answers = {false};
        unchanged(doc, [&] { return insertState(doc, 0, 5, ui); });
        EXPECT_EQ(ui.shown.back().buttons, buttons::YesNo);
    }
    {
        ProjectDocument doc;
        editLine(doc, 0, 5, [](StateLine& s) {
            s.C2Source = 1;
            s.C2Next = 5;
        });
        unchanged(doc, [&] { return deleteState(doc, 0, 5, ui); });
        EXPECT_EQ(ui.shown.back().text, Message(NamedMessage::StateDeleteRefused));
        ui.answers = {false};
        // Each of these returns false and leaves the project byte-identical, whether because of
        // the No answer or because of the line number.
        unchanged(doc, [&] { return deleteState(doc, 1, 5, ui); });
        unchanged(doc, [&] { return deleteState(doc, 0, 2, ui); });
        unchanged(doc, [&] { return insertState(doc, 0, 49, ui); });
    }
}

TEST(StateLines, MenuListsFollowAndSaySo) {
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    offerStateTime(doc, 2, 1, 4, 5);
    offerStateTime(doc, 2, 2, 4, 9);
    offerStateTime(doc, 3, 1, 5, 9); // machine B: not touched by machine A's delete
    ui.answers = {true};
    ASSERT_TRUE(deleteState(doc, 0, 5, ui));
    EXPECT_EQ(menuNumber(doc, 2, 1), 5);
    EXPECT_EQ(menuNumber(doc, 2, 2), 8);
    EXPECT_EQ(menuNumber(doc, 3, 1), 9);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[1].kind, MessageKind::Information);
    EXPECT_EQ(ui.shown[1].text.en, "Menu Designer; 2.List, Parametre no's are updated for \"SmA;t.Set\".");
    EXPECT_EQ(ui.shown[2].kind, MessageKind::Warning);
    EXPECT_EQ(ui.shown[2].text.en,
              "Menu Designer; 2.List, \"Parametre no\" could not be updated for \"SmA;t.Set\" "
              "Parameter no:5");
    EXPECT_EQ(ui.shown[2].text.tr,
              "Menü Tasarımı; 2.Liste, \"SmA;t.Set\" için güncellenemeyen Parametre no:5");
    EXPECT_EQ(line(doc, 0, 48).C1Next, 1);
    EXPECT_EQ(line(doc, 0, 4).C1Next, 5); // named 5 (deleted): now names the line that moved into 5

    ui.shown.clear();
    offerStateTime(doc, 1, 7, 5, 48);
    ui.answers = {true};
    ASSERT_TRUE(insertState(doc, 1, 4, ui));
    EXPECT_EQ(menuNumber(doc, 1, 7), 48);
    EXPECT_EQ(menuNumber(doc, 3, 1), 10);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[1].text.en,
              "Menu Designer; 1.List, \"Parametre no\" could not be updated for \"SmB;t.Set\" "
              "Parameter no:48");
    EXPECT_EQ(ui.shown[2].text.en, "Menu Designer; 3.List, Parametre no's are updated for \"SmB;t.Set\".");
}

// Inserts and deletes at random keep every used transition of both conditions and every menu
// "t.Set" naming the line it named (each line carries a tag in its comment), unless the operation
// warned about that very number; every next field stays in 1..48.
TEST(StateLines, RandomInsertsAndDeletesKeepReferences) {
    // A fixed seed keeps the random sequence of operations the same on every run.
    std::mt19937 gen(20261212);
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    doc.edit(BlockSet::all(), [&](Project& p) {
        for (int n = 1; n <= 48; ++n) {
            StateLine& s = p.StateMachineTable.Lines[0][static_cast<std::size_t>(n - 1)];
            setText(s.Comment, "tag" + std::to_string(n));
            s.C1Source = n % 3 == 0 ? 2 : 0;
            s.C1Next = static_cast<std::int32_t>(gen() % 40 + 1);
            s.C2Source = n % 4 == 1 ? 1 : 0;
            s.C2Next = static_cast<std::int32_t>(gen() % 40 + 1);
        }
        // Six lines of menu list 1 offer machine A's t.Set with random numbers in 1..48.
        for (int m = 0; m < 6; ++m) {
            MenuLine& l = p.MenuDesignTable[0][static_cast<std::size_t>(m)];
            l.ParamKind = 4;
            l.ParamNo = static_cast<std::int32_t>(gen() % 48 + 1);
        }
    });
    const auto tagOf = [&](int n) { return text(line(doc, 0, n).Comment); };
    const auto next = [](const StateLine& s, int c) { return c == 1 ? s.C1Next : s.C2Next; };
    const auto used = [](const StateLine& s, int c) { return (c == 1 ? s.C1Source : s.C2Source) != 0; };
    int applied = 0;
    for (int round = 0; round < 200; ++round) {
        struct Jump {
            std::string from;
            int condition;
            std::string to;
        };
        std::vector<Jump> jumps;
        // Records every active jump as from-tag, condition and to-tag before the operation.
        for (int n = 1; n <= 48; ++n) {
            for (int c = 1; c <= 2; ++c) {
                if (used(line(doc, 0, n), c)) {
                    jumps.push_back({tagOf(n), c, tagOf(next(line(doc, 0, n), c))});
                }
            }
        }
        std::vector<std::pair<std::int32_t, std::string>> menu; // number and the tag it names
        for (int m = 1; m <= 6; ++m) {
            menu.emplace_back(menuNumber(doc, 1, m), tagOf(menuNumber(doc, 1, m)));
        }
        const int at = static_cast<int>(gen() % 46 + 3);
        const bool insert = gen() % 2 == 0;
        ui.answers = {true};
        ui.shown.clear();
        // With Yes queued, a false return leaves the project unchanged, so there is nothing to
        // check.
        if (!(insert ? insertState(doc, 0, at, ui) : deleteState(doc, 0, at, ui))) {
            continue;
        }
        ++applied;
        for (int n = 1; n <= 48; ++n) {
            for (int c = 1; c <= 2; ++c) {
                EXPECT_GE(next(line(doc, 0, n), c), 1) << "round " << round;
                EXPECT_LE(next(line(doc, 0, n), c), 48) << "round " << round;
            }
        }
        // Each recorded jump must still lead from the same tag to the same tag, wherever the lines
        // have moved.
        for (const Jump& j : jumps) {
            for (int n = 1; n <= 48; ++n) {
                if (tagOf(n) == j.from) {
                    EXPECT_EQ(tagOf(next(line(doc, 0, n), j.condition)), j.to)
                        << "round " << round << " C" << j.condition << " of " << j.from;
                }
            }
        }
        // A menu number may stop naming its line only if a warning ending in "Parameter no:N"
        // named that number.
        const auto warnedAbout = [&](std::int32_t number) {
            const std::string ending = "Parameter no:" + std::to_string(number);
            return std::any_of(ui.shown.begin(), ui.shown.end(), [&](const MessageRequest& m) {
                return m.kind == MessageKind::Warning && m.buttons == buttons::OK &&
                       m.text.en.size() >= ending.size() &&
                       m.text.en.compare(m.text.en.size() - ending.size(), ending.size(), ending) == 0;
            });
        };
        for (int m = 1; m <= 6; ++m) {
            const auto& [number, tag] = menu[static_cast<std::size_t>(m - 1)];
            if (tagOf(menuNumber(doc, 1, m)) != tag) {
                EXPECT_TRUE(warnedAbout(number)) << "round " << round << " menu line " << m;
            }
        }
        // Fresh lines get fresh tags, so that references to them can be followed too.
        doc.edit(BlockSet::all(), [&](Project& p) {
            for (auto& s : p.StateMachineTable.Lines[0]) {
                if (s.Comment.empty()) {
                    setText(s.Comment, "new" + std::to_string(round) + "_" +
                                           std::to_string(&s - p.StateMachineTable.Lines[0].data()));
                }
            }
        });
    }
    EXPECT_GT(applied, 40); // the run must move lines often, not only meet refusals
}

TEST(StateLines, TimeEntries) {
    struct Case {
        std::int32_t unit;
        StateTimeField field;
        std::string input;
        bool stored;
        BiText message;
        std::int32_t tSet, tMin, tMax;
    };
    const BiText wrongTime{"Wrong time value...", "Hatalı giriş..."};
    // Unit 2 takes minutes:seconds, so "12:59" is 12*60+59 = 779 while "12:75" is refused. Unit 1
    // takes tenths, so "999.9" is 9999 and "000.5" is 5, which pulls t.SET down from 10 to 5. An
    // empty entry stores 0. For unit 12 the message gives 0 as the top of the range.
    const Case cases[] = {
        {2, StateTimeField::TSet, "12:75", false, wrongTime, 10, 0, 5999},
        {2, StateTimeField::TSet, "12:59", true, {}, 779, 0, 5999},
        {1, StateTimeField::TMax, "999.9", true, {}, 10, 0, 9999},
        {1,
         StateTimeField::TMax,
         "1000.0",
         false,
         {"Valid range: t.Min ... 999.9. Enter a new value...",
          "Tanımlı aralık: t.Min ... 999.9. Yeni bir değer girin..."},
         10,
         0,
         9999},
        {1,
         StateTimeField::TMax,
         "000.5",
         true,
         {"t.Max. value, you have entered, is LESS than t.SET. t.SET value will be set to t.Max. value.",
          "Girdiğiniz t.Maks. değeri t.SET değerinden daha KÜÇÜK. t.SET değeri t.Maks. değerine "
          "eşitlenecek."},
         5,
         0,
         5},
        {1,
         StateTimeField::TMin,
         "002.0",
         true,
         {"t.Min. value, you have entered, is GREATER than t.SET. t.SET value will be set to t.Min. value.",
          "Girdiğiniz t.Min. değeri t.SET değerinden daha BÜYÜK. t.SET değeri t.Min. değerine eşitlenecek."},
         20,
         20,
         9999},
        {1, StateTimeField::TSet, "", true, {}, 0, 0, 9999},
        {1, StateTimeField::TSet, "x", false, wrongTime, 10, 0, 9999},
        {1,
         StateTimeField::TSet,
         "1000.0",
         false,
         {"Valid range: t.Min ... t.Max. Enter a new value...",
          "Tanımlı aralık: t.Min ... t.Maks. Yeni bir değer girin..."},
         10,
         0,
         9999},
        {1,
         StateTimeField::TMin,
         "1000.0",
         false,
         {"Valid range: 0 ... t.Max. Enter a new value...",
          "Tanımlı aralık: 0 ... t.Maks. Yeni bir değer girin..."},
         10,
         0,
         9999},
        {12,
         StateTimeField::TMax,
         "0001",
         false,
         {"Valid range: t.Min ... 0. Enter a new value...",
          "Tanımlı aralık: t.Min ... 0. Yeni bir değer girin..."},
         10,
         0,
         9999},
    };
    for (const Case& c : cases) {
        ProjectDocument doc;
        editLine(doc, 1, 7, [&](StateLine& s) {
            s.Unit = c.unit;
            s.TMax = c.unit == 2 ? 5999 : 9999;
        });
        testing::ScriptedDialogs ui;
        // The return says whether a value was stored, and an adjusted store counts.
        EXPECT_EQ(enterStateTime(doc, 1, 7, c.field, c.input, ui), c.stored) << c.input;
        EXPECT_EQ(ui.shown.empty() ? BiText{} : ui.shown[0].text, c.message) << c.input;
        EXPECT_LE(ui.shown.size(), 1u) << c.input;
        EXPECT_EQ(line(doc, 1, 7).TSet, c.tSet) << c.input;
        EXPECT_EQ(line(doc, 1, 7).TMin, c.tMin) << c.input;
        EXPECT_EQ(line(doc, 1, 7).TMax, c.tMax) << c.input;
    }
}

TEST(StateLines, OutputsUnitsAndNotes) {
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    EXPECT_FALSE(toggleStateOutput(doc, 0, 1, 5, ui));
    EXPECT_EQ(ui.shown.back().text, Message(NamedMessage::ResetStateOutputs));
    EXPECT_EQ(line(doc, 0, 1).Outputs[4], 0);
    // Toggling a stored 2 gives 0.
    editLine(doc, 0, 2, [](StateLine& s) { s.Outputs[0] = 2; });
    EXPECT_TRUE(toggleStateOutput(doc, 0, 2, 1, ui));
    EXPECT_EQ(line(doc, 0, 2).Outputs[0], 0);
    // Unit 8's maximum is 65535, and choosing it resets t.SET to 0. Choosing the same unit again
    // reports no change.
    EXPECT_TRUE(chooseStateUnit(doc, 0, 2, 8));
    EXPECT_EQ(line(doc, 0, 2).TMax, 65535);
    EXPECT_EQ(line(doc, 0, 2).TSet, 0);
    EXPECT_FALSE(chooseStateUnit(doc, 0, 2, 8));
    EXPECT_FALSE(setStateStatus(doc, 0, 2, 1, 2)); // no input source yet
    EXPECT_TRUE(setStateSource(doc, 0, 2, 1, 17));
    EXPECT_TRUE(setStateStatus(doc, 0, 2, 1, 3));
    EXPECT_FALSE(setStateNext(doc, 0, 2, 2, 7)); // condition 2 has no source
    // The next must lie in 1..48, so 48 is stored and 0 is refused.
    EXPECT_TRUE(setStateNext(doc, 0, 2, 1, 48));
    EXPECT_FALSE(setStateNext(doc, 0, 2, 1, 0));
    EXPECT_FALSE(toggleStateMachineLC(doc, 1, NoteList::Outputs, 3)); // no ladder comment
    // Output 3 is index 2. Storing its ladder comment switches LC on, and the toggle then turns it
    // off.
    EXPECT_TRUE(storeStateMachineLadderComment(doc, 1, NoteList::Outputs, 3, "valve", ui));
    EXPECT_EQ(doc.project().StateMachineTable.OutputNotesB.ShowLadderComment[2], 1);
    EXPECT_TRUE(toggleStateMachineLC(doc, 1, NoteList::Outputs, 3));
    EXPECT_EQ(doc.project().StateMachineTable.OutputNotesB.ShowLadderComment[2], 0);
    // Coil 21 is past the end of the coil list.
    EXPECT_FALSE(storeStateMachineComment(doc, 0, NoteList::Coils, 21, "x", ui));
}

TEST(Alarms, TimesDaysAndCodes) {
    // Each input maps to expected minutes, with -1 for a refusal. "2359" is 23*60+59 = 1439, while
    // "2400" and "1260" pass the hour and minute limits. A blank entry is 0, "  30" is 30 and
    // "07:30" is 450.
    const std::pair<std::string, std::int32_t> times[] = {{"2359", 1439}, {"2400", -1}, {"1260", -1},
                                                          {"", 0},        {"  30", 30}, {"07:30", 450}};
    for (const auto& [input, minutes] : times) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        // Channel 2 of weekly alarm 3 is at [2][1]. A refusal leaves OnTime at 0 and shows exactly
        // one error.
        const bool stored = enterWeeklyAlarmTime(doc, 3, 2, true, input, ui);
        EXPECT_EQ(stored, minutes >= 0) << input;
        EXPECT_EQ(doc.project().WeeklyAlarmTable[2][1].OnTime, std::max(minutes, 0)) << input;
        ASSERT_EQ(ui.shown.size(), stored ? 0u : 1u) << input;
        if (!stored) {
            EXPECT_EQ(ui.shown[0].text, (BiText{"Wrong time value...", "Hatalı giriş..."})) << input;
            EXPECT_EQ(ui.shown[0].kind, MessageKind::Error) << input;
        }
    }
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    // A day cannot be toggled until the channel switches something, and enabling ON allows it.
    EXPECT_FALSE(toggleWeeklyDay(doc, 1, 1, 1));
    toggleWeeklyFlag(doc, 1, 1, WeeklyFlag::On);
    EXPECT_TRUE(toggleWeeklyDay(doc, 1, 1, 1));
    EXPECT_EQ(doc.project().WeeklyAlarmTable[0][0].Days[0], 1);
    EXPECT_TRUE(setYearlyCode(doc, 8, YearlyField::OnYear, 16));
    EXPECT_EQ(doc.project().YearlyAlarmTable[7][0].OnYear, 16);
    // Month code 13 lies outside the list's 0..12.
    EXPECT_FALSE(setYearlyCode(doc, 8, YearlyField::OffMonth, 13));
    // Weekly alarm 3's ladder comment is stored on channel 1 and also sets its show flag.
    EXPECT_TRUE(storeAlarmLadderComment(doc, AlarmTable::Weekly, 3, "pump", ui));
    EXPECT_EQ(text(doc.project().WeeklyAlarmTable[2][0].LadderComment), "pump");
    EXPECT_EQ(doc.project().WeeklyAlarmTable[2][0].ShowLadderComment, 1);
}

TEST(Modbus, EntriesShowWhatTheyKeep) {
    // Each entry returns the text the field should show next. A valid entry shows as typed, while
    // an error shows the kept value again in three digits.
    struct Case {
        bool slave;
        std::string input;
        std::string shown;
        std::int32_t stored;
        bool error;
    };
    // The slave address allows 1..255, and an empty or out-of-range entry keeps 10. The delay
    // allows 0..250 and takes an empty entry as 0.
    const Case cases[] = {
        {true, "0", "010", 10, true},      {true, "256", "010", 10, true}, {true, "", "010", 10, true},
        {true, "255", "255", 255, false},  {true, "5", "5", 5, false},     {false, "251", "000", 0, true},
        {false, "250", "250", 250, false}, {false, "", "", 0, false},
    };
    for (const Case& c : cases) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        const std::string shown =
            c.slave ? enterSlaveAddress(doc, c.input, ui) : enterResponseDelay(doc, c.input, ui);
        EXPECT_EQ(shown, c.shown) << c.input;
        EXPECT_EQ(c.slave ? doc.project().ModbusSettings.SlaveAddress
                          : doc.project().ModbusSettings.ResponseToMasterDelay,
                  c.stored)
            << c.input;
        ASSERT_EQ(ui.shown.size(), c.error ? 1u : 0u) << c.input;
        if (c.error) {
            const BiText expected =
                c.slave ? BiText{"Valid range for slave address: 1..255",
                                 "Sunucu/\"Slave\" Adresi için tanımlı aralık: 1..255"}
                        : BiText{"Valid Range: 0..250 milliseconds.", "Tanımlı aralık: 0..250 milisaniye."};
            EXPECT_EQ(ui.shown[0].text, expected) << c.input;
        }
    }
    // ThreeDigitText pads with leading zeros to three digits.
    EXPECT_EQ(ThreeDigitText(7), "007");
    EXPECT_EQ(ThreeDigitText(250), "250");
}

TEST(SpecialPasswords, Entries) {
    struct Case {
        std::string input;
        std::string stored;
        int errors;
        std::string shown;
    };
    // A valid entry of up to four hex digits is stored upper-cased and zero-padded on the left,
    // and a blank counts as 0, so "1 2" gives "0102". Each invalid character shows one error, as
    // does an over-long entry. On error the stored password is kept and shown in the field.
    const Case cases[] = {
        {"a", "000A", 0, "a"},     {"G", "5B1E", 1, "5B1E"},     {"GH", "5B1E", 2, "5B1E"},
        {"", "0000", 0, ""},       {"ß", "5B1E", 1, "5B1E"},     {"EEE8", "EEE8", 0, "EEE8"},
        {"1 2", "0102", 0, "1 2"}, {"12345", "5B1E", 1, "5B1E"},
    };
    for (const Case& c : cases) {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        EXPECT_EQ(enterSpecialPassword(doc, 1, c.input, ui), c.shown) << c.input;
        EXPECT_EQ(text(doc.project().PasswordFlagTable[0].Password), c.stored) << c.input;
        EXPECT_EQ(static_cast<int>(ui.shown.size()), c.errors) << c.input;
        for (const MessageRequest& m : ui.shown) {
            EXPECT_EQ(m.text, (BiText{"Valid Characters; 0...9,A,B,C,D,E,F. Enter a new value...",
                                      "Tanımlı rakam/harfler; 0...9,A,B,C,D,E,F. Yeni bir değer girin..."}))
                << c.input;
        }
    }
}

TEST(StateCommand, InsertsDeletesAndRefuses) {
    testing::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"new", dir.file("n.ldr")}, out, err), 0);
    std::ostringstream e1;
    // The state command answers the insert question Yes itself and logs both the question and the
    // answer on standard error.
    EXPECT_EQ(cli::run({"state", dir.file("n.ldr"), "insert", "a", "3", dir.file("i.ldr")}, out, e1), 0);
    EXPECT_NE(e1.str().find("question: A new state will be inserted at line 3"), std::string::npos)
        << e1.str();
    EXPECT_NE(e1.str().find("answer: yes"), std::string::npos);
    EXPECT_EQ(cli::run({"state", dir.file("n.ldr"), "delete", "b", "2", dir.file("x.ldr")}, out, err), 2);
    EXPECT_EQ(cli::run({"state", dir.file("n.ldr"), "move", "a", "5", dir.file("x.ldr")}, out, err), 2);
    // A new project's line 4 names 5: deleting 5 is refused.
    std::ostringstream json;
    json << R"({"StateMachineTable": {"Lines": [[)";
    for (int n = 1; n <= 48; ++n) {
        json << (n > 1 ? "," : "") << R"({"C1Source": )" << (n == 4 ? 1 : 0) << R"(, "C1Next": )"
             << (n == 48 ? 1 : n + 1) << "}";
    }
    json << "], [";
    for (int n = 1; n <= 48; ++n) {
        json << (n > 1 ? "," : "") << "{}";
    }
    json << "]]}}";
    std::ofstream(dir.file("p.json")) << json.str();
    ASSERT_EQ(cli::run({"build", dir.file("p.json"), dir.file("p.ldr")}, out, err), 0);
    std::ostringstream e2;
    EXPECT_EQ(cli::run({"state", dir.file("p.ldr"), "delete", "a", "5", dir.file("x.ldr")}, out, e2), 1);
    EXPECT_EQ(e2.str(), "error: " + Message(NamedMessage::StateDeleteRefused).en + "\n");
}

} // namespace
} // namespace ladder
