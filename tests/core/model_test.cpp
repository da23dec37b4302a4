/*
 * Checks the project model from several sides. It covers where every block lies in the work file
 * and the values a new project starts with. Resetting must restore every block except the file
 * version and device code. Each edit must send exactly one change notice naming its blocks, and
 * newProject must call the session hooks in order. The saved snapshot must notice a change to any
 * setting, and clearing ladder cells or the ladder must keep the port, language, speed and symbol
 * settings. Changes go through ProjectDocument::edit with the blocks they touch, and are read back
 * through the project's fields or blockBytes.
 */
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "model/document.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/workfile.h"

#include <gtest/gtest.h>

#include <map>

namespace ladder {
namespace {

TEST(ProjectLayout, BlocksLieAtTheWorkFileOffsets) {
    // Offsets of the blocks in a V2.4 file, as the file format lists them.
    const std::map<std::string_view, std::size_t> expected = {
        {"FileVersion", 20},
        {"DeviceCode", 24},
        {"LanguageSelection", 28},
        {"ComPortSelection", 32},
        {"SymbolMode", 36},
        {"LadderContactGrid", 40},
        {"LadderLinkGrid", 15400},
        {"LadderCoilColumn", 20520},
        {"LadderCommentColumn", 23592},
        {"TimerTable", 33576},
        {"CounterTable", 37032},
        {"DiscreteInputTable", 39976},
        {"DiscreteOutputTable", 42104},
        {"AuxiliaryTable", 43544},
        {"LegacyParameterTable", 47192},
        {"LegacyInfoNoteTable", 50008},
        {"LegacyPasswordFlag", 50712},
        {"LegacyLevel1Password", 50713},
        {"LegacyLevel2Password", 50718},
        {"LegacyPasswordPromptTr", 50723},
        {"LegacyPasswordPromptEn", 50740},
        {"RunTimeScreenTable", 50757},
        {"ScreenSettings", 69237},
        {"MenuDesignTable", 69249},
        {"MenuLevelTable", 78849},
        {"StateMachineTable", 79017},
        {"KeyTable", 98729},
        {"CounterComparatorTable", 98957},
        {"FastCounterTable", 103949},
        {"SystemFlagTable", 104101},
        {"AnalogInputTable", 105253},
        {"TimerTickTable", 105509},
        {"AnalogComparatorTable", 105653},
        {"ConfigurationFlagTable", 109365},
        {"PasswordFlagTable", 109669},
        {"CommSpeedSelection", 109989},
        {"WeeklyAlarmTable", 109993},
        {"YearlyAlarmTable", 113961},
        {"DaylightSavingSelection", 117289},
        {"TimeZoneSelection", 117293},
        {"NetworkInputTable", 117297},
        {"ModbusSettings", 121713},
    };
    // The map must have one entry per block, so no block goes unchecked. expected.at throws for a
    // name the map lacks.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kBlockCount));
    for (const BlockInfo& b : blockIndex()) {
        EXPECT_EQ(blockFileOffset(b.index), expected.at(b.name)) << b.name;
    }
    // Block number kBlockCount is the last one; it must end exactly 20 + kProjectBytes into the
    // file, the first block starting at offset 20.
    EXPECT_EQ(blockFileOffset(kBlockCount) + blockInfo(kBlockCount).size, 20 + kProjectBytes);
}

TEST(NewProject, HasTheNewProjectValues) {
    const auto p = makeNewProject();
    EXPECT_EQ(p->LanguageSelection, 1);
    EXPECT_EQ(p->ComPortSelection, 1);
    EXPECT_EQ(p->CommSpeedSelection, 1);
    EXPECT_EQ(p->SymbolMode, 0);
    EXPECT_EQ(p->DaylightSavingSelection, 1);
    EXPECT_EQ(p->TimeZoneSelection, 2);

    const TimerRecord& t = p->TimerTable[31];
    EXPECT_EQ(t.Mode, 0);
    EXPECT_EQ(t.Unit, 1);
    EXPECT_EQ(t.TA, 10);
    EXPECT_EQ(t.TAMax, 9999);
    EXPECT_EQ(t.TBMax, 9999);
    // With Unit 1, the stored 10 reads "001.0". The same call with true gives only dashes for TB.
    EXPECT_EQ(TimerValueText(t, t.TA, false), "001.0");
    EXPECT_EQ(TimerValueText(t, t.TB, true), "---.-");
    EXPECT_EQ(p->CounterTable[0].Preset, 10);
    EXPECT_EQ(p->CounterTable[0].MaxSet, 65535);
    EXPECT_EQ(p->CounterComparatorTable[5].ParamANo, 1);
    EXPECT_EQ(p->CounterComparatorTable[5].ParamBNo, 1);
    EXPECT_EQ(p->FastCounterTable[1].Preset, 15);

    // Menus: three empty lists; only level 3 asks its password.
    const MenuLine& line1 = p->MenuDesignTable[1][0];
    EXPECT_EQ(line1.EndMark, 1);
    EXPECT_EQ(text(line1.Line1), "  Parameter 1");
    EXPECT_EQ(text(line1.Line2), "L2");
    EXPECT_EQ(text(p->MenuDesignTable[2][31].Line1), "  Parameter 32");
    for (int level = 0; level < 3; ++level) {
        const MenuLevel& l = p->MenuLevelTable[static_cast<std::size_t>(level)];
        EXPECT_EQ(text(l.Line1), "Şifre / Password");
        EXPECT_EQ(text(l.Line2), "L" + std::to_string(level + 1) + ":");
        EXPECT_EQ(text(l.Password), "7A3C");
        EXPECT_EQ(l.PasswordActive, level == 2 ? 1 : 0);
        EXPECT_EQ(l.Col, 7);
    }

    // Screens: the welcome banner, then numbered screens shown 3 s, 10 loops, backlight ON.
    EXPECT_EQ(text(p->RunTimeScreenTable[0][0].Line1), "     FASNIK");
    const SubScreen& s7 = p->RunTimeScreenTable[7][0];
    EXPECT_EQ(text(s7.Line1), "7. Ekran");
    EXPECT_EQ(text(s7.Line2), "7. Screen");
    EXPECT_EQ(s7.Active, 1);
    EXPECT_EQ(s7.Duration, 3);
    EXPECT_EQ(s7.Loops, 10);
    EXPECT_EQ(s7.Backlight, 1);
    EXPECT_EQ(p->RunTimeScreenTable[7][1].Active, 0);
    EXPECT_TRUE(p->RunTimeScreenTable[7][1].Line1.empty());
    EXPECT_EQ(p->ScreenSettings.FlashOnTime, 5);

    // State machines: next lines point to the following line, line 48 to line 1.
    for (const auto& machine : p->StateMachineTable.Lines) {
        EXPECT_EQ(machine[0].C1Next, 2);
        EXPECT_EQ(machine[46].C2Next, 48);
        EXPECT_EQ(machine[47].C1Next, 1);
        EXPECT_EQ(machine[47].TSet, 10);
        EXPECT_EQ(machine[47].TMax, 9999);
    }
    EXPECT_EQ(p->AnalogInputTable[3].TenVoltValue, 1000);
    EXPECT_EQ(p->AnalogInputTable[3].Samples, 3);
    EXPECT_EQ(p->AnalogComparatorTable[15].Hysteresis, 10);
    EXPECT_EQ(p->AnalogComparatorTable[15].HysteresisMaxSet, 250);
    EXPECT_EQ(text(p->PasswordFlagTable[0].Password), "5B1E");
    EXPECT_EQ(text(p->PasswordFlagTable[3].Password), "9E5B");
    EXPECT_EQ(p->ModbusSettings.SlaveAddress, 10);

    // Legacy blocks.
    EXPECT_EQ(p->LegacyParameterTable[0].Code, -1);
    EXPECT_EQ(text(p->LegacyParameterTable[11].NameTr), "Parametre 12");
    EXPECT_EQ(text(p->LegacyInfoNoteTable[7].NameEn), "Info Note: 8");
    EXPECT_EQ(p->LegacyInfoNoteTable[7].Level, -1);
    EXPECT_EQ(text(p->LegacyPasswordPromptTr), "     Şifre:");
    EXPECT_EQ(text(p->LegacyPasswordPromptEn), "    Password:");
}

TEST(NewProject, NothingOfThePreviousProjectSurvives) {
    ProjectDocument doc;
    // Every byte of every block is filled with 0x5A, so any block that Initialize_All skipped
    // would show up as different.
    doc.edit(BlockSet::all(), [](Project& p) {
        for (const BlockInfo& b : blockIndex()) {
            auto bytes = blockBytes(p, b.index);
            std::fill(bytes.begin(), bytes.end(), std::byte{0x5A});
        }
    });
    doc.Initialize_All();
    const auto fresh = makeNewProject();
    for (const BlockInfo& b : blockIndex()) {
        if (b.index == block::FileVersion || b.index == block::DeviceCode) {
            continue; // they hold what the last file said
        }
        const auto a = blockBytes(doc.project(), b.index);
        const auto e = blockBytes(*fresh, b.index);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), e.begin())) << b.name;
    }
    // The fill survives in FileVersion, proving it was left as it was.
    EXPECT_EQ(doc.project().FileVersion, 0x5A5A5A5A);
}

// Keeps every notice it receives, in order.
struct RecordingListener : ProjectListener {
    std::vector<ChangeEvent> events;
    void projectChanged(const ChangeEvent& e) override { events.push_back(e); }
};

// Records which session hooks fire and in what order.
struct RecordingHooks : SessionHooks {
    std::vector<std::string> calls;
    void ladderCleared() override { calls.push_back("ladder"); }
    void simulatorInitialized() override { calls.push_back("simulator"); }
    void newProjectStarted() override { calls.push_back("started"); }
};

TEST(ProjectDocument, EveryEditEmitsOneNotificationNamingItsBlocks) {
    ProjectDocument doc;
    RecordingListener listener;
    doc.addListener(&listener);
    // One edit naming only TimerTable must give a single Edited notice whose block set holds that
    // block and no other.
    doc.edit(BlockSet::of({block::TimerTable}), [](Project& p) { p.TimerTable[0].TA = 5; });
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].kind, ChangeKind::Edited);
    EXPECT_TRUE(listener.events[0].blocks.contains(block::TimerTable));
    EXPECT_FALSE(listener.events[0].blocks.contains(block::CounterTable));

    RecordingHooks hooks;
    doc.setHooks(&hooks);
    // newProject clears the ladder, initializes the simulator, then reports the start, and sends
    // one Replaced notice. After removeListener, later edits reach no listener.
    doc.newProject();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"ladder", "simulator", "started"}));
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[1].kind, ChangeKind::Replaced);
    doc.removeListener(&listener);
    doc.edit(BlockSet::of({block::SymbolMode}), [](Project& p) { p.SymbolMode = 1; });
    EXPECT_EQ(listener.events.size(), 2u);
}

TEST(Snapshot, NewProjectIsSavedAndEverySettingCounts) {
    ProjectDocument doc;
    // A fresh document matches its snapshot.
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());

    const std::vector<std::pair<std::string, std::function<void(Project&)>>> changes = {
        {"language", [](Project& p) { p.LanguageSelection = 0; }},
        {"port", [](Project& p) { p.ComPortSelection = 3; }},
        {"speed", [](Project& p) { p.CommSpeedSelection = 2; }},
        {"symbols", [](Project& p) { p.SymbolMode = 1; }},
        {"last byte", [](Project& p) { p.ModbusSettings.ResponseToMasterDelay = 1; }},
        {"legacy flag", [](Project& p) { p.LegacyPasswordFlag = 1; }},
    };
    // Each change starts from a new project, so only that one setting differs from the snapshot.
    for (const auto& [name, change] : changes) {
        doc.newProject();
        doc.edit(BlockSet::all(), change);
        EXPECT_TRUE(doc.ProjectDiffersFromSnapshot()) << name;
    }
    // newProject leaves the project equal to its snapshot again. The snapshot holds kProjectBytes,
    // the bytes from offset 20 on.
    doc.newProject();
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    EXPECT_EQ(doc.SavedSnapshot().size(), kProjectBytes);
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

TEST(ProjectDocument, ClearingCellsAndTheLadderKeepsTheSettings) {
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [](Project& p) {
        contactCell(p, 5, 256) = {kind::Tmr, 3, 2};
        linkCell(p, 5, 256) = 7;
        coilCell(p, 1) = {kind::DQ, 1, 4};
        setText(commentCell(p, 1), "line");
        p.LanguageSelection = 0;
        p.ComPortSelection = 21;
        p.SymbolMode = 1;
        p.CommSpeedSelection = 2;
        p.TimeZoneSelection = 0;
    });
    // ClearContact_Link and ClearCoil_Comment reset the kinds, modes, link and comment of the
    // cells given, inside one edit of the ladder blocks.
    doc.edit(block::Ladder, [](Project& p) {
        ClearContact_Link(p, 5, 256);
        ClearCoil_Comment(p, 1);
    });
    EXPECT_EQ(contactCell(doc.project(), 5, 256).Kind, 0);
    EXPECT_EQ(contactCell(doc.project(), 5, 256).Mode, 0);
    EXPECT_EQ(linkCell(doc.project(), 5, 256), 0);
    EXPECT_EQ(coilCell(doc.project(), 1).CoilMode, 0);
    EXPECT_TRUE(commentCell(doc.project(), 1).empty());

    // InitializeLadder keeps the port, language, speed and symbol mode set above.
    doc.InitializeLadder();
    EXPECT_EQ(doc.project().LanguageSelection, 0);
    EXPECT_EQ(doc.project().ComPortSelection, 21);
    EXPECT_EQ(doc.project().SymbolMode, 1);
    EXPECT_EQ(doc.project().CommSpeedSelection, 2);
    EXPECT_EQ(doc.project().TimeZoneSelection, 2); // a table setting: back to its new-project value
}

} // namespace
} // namespace ladder
