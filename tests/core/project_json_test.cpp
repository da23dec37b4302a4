/*
 * Checks the JSON form of a project: a dump built into a project again gives the same bytes in
 * every block, the dump has a fixed key order and shape, keys left out keep their new-project
 * values, and every refused value names its path. The first tests go through projectToJson and
 * projectFromJson; the later ones go through parseProjectJson, the strict reader, which refuses
 * duplicate keys, control characters and numbers too large for a double before any building
 * starts. variedProject supplies the varied input for the round trip and the shape checks.
 */
#include "model/codepage.h"
#include "model/new_project.h"
#include "model/project_json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ladder {
namespace {

// A project where every field holds something other than its new-project value; texts are set
// through setText, so that the bytes after a text are zero as any editor leaves them.
std::unique_ptr<Project> variedProject() {
    auto p = makeNewProject();
    // A fixed seed gives the same project on every run; any() turns the generator's output into
    // int32, so it can be negative.
    std::mt19937 gen(5);
    const auto any = [&] { return static_cast<std::int32_t>(gen()); };
    for (auto& column : p->LadderContactGrid) {
        for (ContactCell& c : column) {
            // In C++ the remainder keeps the sign of the dividend, so these kinds run from -29 to
            // 29, damaged values included.
            c = {any() % 30, any() % 60, any() % 4};
        }
    }
    // A link code outside the valid range, which the dump must carry as it stands.
    p->LadderLinkGrid[4][255] = -7;
    p->LadderCoilColumn[0] = {9, 32, 5};
    // Non-ASCII letters and the degree sign test that the text goes through the dump and back
    // unchanged.
    setText(p->LadderCommentColumn[255], "Şalter °C ğüşıöç");
    p->TimerTable[31].TB = any();
    // 45 characters is the most a timer comment may hold; 46 is refused further down.
    setText(p->TimerTable[31].Comment, std::string(45, 'x'));
    p->DiscreteInputTable[0].FilterOff = 250;
    // 255 is the largest value taken here; 256 is refused further down.
    p->LegacyPasswordFlag = 255;
    setText(p->LegacyPasswordPromptEn, "prompt");
    p->RunTimeScreenTable[32][3].ParamNo = any();
    p->ScreenSettings.IOScreenBacklight = 2;
    p->MenuDesignTable[2][31].EndMark = 0;
    setText(p->MenuLevelTable[1].Password, "ABCD");
    p->StateMachineTable.Retentive[1] = 1;
    p->StateMachineTable.Lines[1][47].Outputs[15] = 2;
    p->StateMachineTable.InputNotesB.ShowLadderComment[19] = 1;
    setText(p->StateMachineTable.OutputNotesA.Comment[15], "q16");
    p->WeeklyAlarmTable[7][3].Days[6] = 1;
    p->YearlyAlarmTable[7][3].OffYear = 91;
    p->NetworkInputTable[47].Reserved[4] = any();
    p->ModbusSettings.ResponseToMasterDelay = 250;
    p->FileVersion = 516;
    p->DeviceCode = 256;
    return p;
}

TEST(ProjectJson, DumpThenBuildReproducesTheBlocks) {
    const auto p = variedProject();
    const OrderedJson j = projectToJson(*p);
    const auto back = projectFromJson(j);
    for (const BlockInfo& b : blockIndex()) {
        // The blocks are compared byte by byte as blockBytes gives them, with the block name in
        // the failure text.
        const auto x = blockBytes(*p, b.index);
        const auto y = blockBytes(*back, b.index);
        EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size()), 0) << b.name;
    }
    // And the text form itself is stable.
    EXPECT_EQ(projectToJson(*back).dump(2), j.dump(2));
}

TEST(ProjectJson, ShapeAndKeyOrder) {
    const auto p = variedProject();
    const OrderedJson j = projectToJson(*p);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) {
        keys.push_back(key);
    }
    // 42 top-level keys in a fixed order, so the key at index 25 is always StateMachineTable.
    ASSERT_EQ(keys.size(), 42u);
    EXPECT_EQ(keys.front(), "FileVersion");
    EXPECT_EQ(keys[25], "StateMachineTable");
    EXPECT_EQ(keys.back(), "ModbusSettings");
    // The contact grid is dumped as 5 columns of 256 cells each.
    EXPECT_EQ(j["LadderContactGrid"].size(), 5u);
    EXPECT_EQ(j["LadderContactGrid"][0].size(), 256u);
    EXPECT_EQ(j["LadderLinkGrid"][4][255], -7);
    EXPECT_EQ(j["LadderCoilColumn"][0]["CoilMode"], 5);
    EXPECT_EQ(j["LadderCommentColumn"][255], "Şalter °C ğüşıöç");
    EXPECT_EQ(j["RunTimeScreenTable"].size(), 33u);
    EXPECT_EQ(j["RunTimeScreenTable"][0][0]["Line1"], "     FASNIK");
    EXPECT_EQ(j["MenuDesignTable"][2].size(), 32u);
    EXPECT_EQ(j["WeeklyAlarmTable"][7][3]["Days"][6], 1);
    EXPECT_EQ(j["StateMachineTable"]["Lines"][1][47]["Outputs"][15], 2);
    // InputNotesA and InputNotesB become one array named InputNotes, with B at index 1.
    EXPECT_EQ(j["StateMachineTable"]["InputNotes"][1]["ShowLadderComment"].size(), 20u);
    EXPECT_EQ(j["StateMachineTable"]["OutputNotes"][0]["Comment"][15], "q16");
    EXPECT_EQ(j["NetworkInputTable"][47]["Reserved"].size(), 5u);
    EXPECT_EQ(j["LegacyPasswordFlag"], 255);
    EXPECT_EQ(j["LegacyParameterTable"][0]["NameTr"], "Parametre 1");
    EXPECT_EQ(j["ScreenSettings"]["IOScreenBacklight"], 2);
    // The timer record has 12 keys; its padding is left out of the dump.
    EXPECT_EQ(j["TimerTable"][0].size(), 12u); // padding left out
    EXPECT_FALSE(j["TimerTable"][0].contains("padding"));
}

TEST(ProjectJson, KeysLeftOutKeepTheirNewProjectValues) {
    const auto p =
        projectFromJson(OrderedJson::parse(R"({"LanguageSelection": 0, "ModbusSettings": {"BaudRate": 2}})"));
    EXPECT_EQ(p->LanguageSelection, 0);
    EXPECT_EQ(p->ModbusSettings.BaudRate, 2);
    // SlaveAddress and TA keep the new-project value 10.
    EXPECT_EQ(p->ModbusSettings.SlaveAddress, 10);
    EXPECT_EQ(p->TimerTable[0].TA, 10);
}

TEST(ProjectJson, RefusedValuesNameTheirPath) {
    // A number must be an integer that fits in the field: "1", 1.5, 2147483648 and -2147483649 are
    // refused for an int32 field, and 256 for a field whose largest value is 255. Unknown keys, a
    // wrong JSON type, arrays of the wrong length and passwords that are too long or hold refused
    // characters are refused as well.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"LanguageSelection": "1"})", "LanguageSelection"},
        {R"({"LanguageSelection": 2147483648})", "LanguageSelection"},
        {R"({"LanguageSelection": -2147483649})", "LanguageSelection"},
        {R"({"LanguageSelection": 1.5})", "LanguageSelection"},
        {R"({"LegacyPasswordFlag": 256})", "LegacyPasswordFlag"},
        {R"({"ModbusSettings": {"Baud": 1}})", "ModbusSettings.Baud"},
        {R"({"ModbusSettings": [10]})", "ModbusSettings"},
        {R"({"NoSuchBlock": 1})", "NoSuchBlock"},
        {R"({"LadderCommentColumn": []})", "LadderCommentColumn"},
        {R"({"LegacyLevel1Password": "12345"})", "LegacyLevel1Password"},
        {R"({"LegacyLevel1Password": "€漢"})", "LegacyLevel1Password"},
        {R"({"StateMachineTable": {"Retentive": [0]}})", "StateMachineTable.Retentive"},
        {R"({"StateMachineTable": {"InputNotes": [{}, {"Comment": 5}]}})",
         "StateMachineTable.InputNotes[1].Comment"},
        {R"({"StateMachineTable": {"Machines": 2}})", "StateMachineTable.Machines"},
    };
    // Acceptance is a failure; a refusal must report the path of the bad value itself.
    for (const auto& [json, path] : cases) {
        try {
            projectFromJson(OrderedJson::parse(json));
            ADD_FAILURE() << json << " was accepted";
        } catch (const ProjectJsonError& e) {
            EXPECT_EQ(e.path(), path) << json;
        }
    }
    // A deep path: one record of a two-dimensional table.
    OrderedJson j = projectToJson(*makeNewProject());
    j["WeeklyAlarmTable"][7][3]["Days"][6] = "on";
    try {
        projectFromJson(j);
        ADD_FAILURE() << "accepted";
    } catch (const ProjectJsonError& e) {
        EXPECT_EQ(e.path(), "WeeklyAlarmTable[7][3].Days[6]");
        EXPECT_STREQ(e.what(), "WeeklyAlarmTable[7][3].Days[6]: expected an integer");
    }
    // A fresh dump, so the earlier bad value is gone; 46 characters is one past the limit.
    j = projectToJson(*makeNewProject());
    j["TimerTable"][3]["Comment"] = std::string(46, 'c');
    try {
        projectFromJson(j);
        ADD_FAILURE() << "accepted";
    } catch (const ProjectJsonError& e) {
        EXPECT_STREQ(e.what(), "TimerTable[3].Comment: longer than 45 characters");
    }
}

} // namespace
} // namespace ladder

namespace ladder {
namespace {

// What the text holds beyond what a project can: refused with the path of the value, in one pass.
TEST(ProjectJson, StrictReaderRefusesWhatAProjectNeverHolds) {
    struct Case {
        std::string text;
        std::string error; // what() of the refusal
    };
    // Each text is well-formed JSON, so the refusal must be a content error with this path and
    // wording, not a syntax error.
    const Case refused[] = {
        {R"({"LanguageSelection": 0, "LanguageSelection": 1})", "LanguageSelection: a key given twice"},
        {R"({"ModbusSettings": {"BaudRate": 1, "BaudRate": 2}})",
         "ModbusSettings.BaudRate: a key given twice"},
        {R"({"TimerTable": [{}, {"Comment": "a\tb"}]})",
         "TimerTable[1].Comment: a control character in a text"},
        {R"({"LegacyLevel1Password": "1\n2"})", "LegacyLevel1Password: a control character in a text"},
        {R"({"LegacyLevel1Password": "\u0000"})", "LegacyLevel1Password: a control character in a text"},
        {R"({"ModbusSettings": {"Baud\u0001": 1}})", "ModbusSettings: a control character in a key"},
        {R"({"LanguageSelection": 1e400})", "LanguageSelection: a number too large for a double"},
        {R"({"StateMachineTable": {"Retentive": [-1e400, 0]}})",
         "StateMachineTable.Retentive[0]: a number too large for a double"},
    };
    for (const Case& c : refused) {
        try {
            (void)parseProjectJson(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ProjectJsonSyntaxError& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        } catch (const ProjectJsonError& e) {
            EXPECT_EQ(e.what(), c.error) << c.text;
        }
    }
    // Bytes after the document, also behind a NUL that the JSON library would take for the end.
    for (const std::string& text :
         {std::string("{} x"), std::string("{}\0{\"x\": 1}", 11), std::string("{\"a\"")}) {
        EXPECT_THROW((void)parseProjectJson(text), ProjectJsonSyntaxError) << text;
    }
    // Accepted text reads as the library reads it, key order kept.
    const std::string fine =
        R"({"ModbusSettings": {"BaudRate": 2}, "LanguageSelection": 1, "LegacyLevel1Password": "\u00e7"})";
    // An accepted text gives the same value as the library's own parse, and the first key stays
    // ModbusSettings, so keys keep their order in the text and are not sorted.
    EXPECT_EQ(parseProjectJson(fine), OrderedJson::parse(fine));
    EXPECT_EQ(parseProjectJson(fine).begin().key(), "ModbusSettings");
}

// 100 000 unknown keys: the reader looks keys up by hash and the builder stops at the first
// unknown one (a search of the object for every key took half a minute).
TEST(ProjectJson, ManyUnknownKeysStopAtTheFirst) {
    // Keys k0 to k99999, with a comma before each key but the first.
    std::string text = "{";
    for (int k = 0; k < 100000; ++k) {
        text += (k ? ",\"k" : "\"k") + std::to_string(k) + "\": 0";
    }
    text += "}";
    const OrderedJson json = parseProjectJson(text);
    // The strict reader keeps all 100000 keys; only the builder refuses them.
    EXPECT_EQ(json.size(), 100000u);
    try {
        (void)projectFromJson(json);
        ADD_FAILURE() << "accepted";
    } catch (const ProjectJsonError& e) {
        // The refusal names k0, the first unknown key.
        EXPECT_EQ(e.path(), "k0");
    }
}

} // namespace
} // namespace ladder
