/*
 * Checks the functions that turn a cell's stored kind and number into operand text, find the
 * ladder comment a contact or coil reads from the project's tables, and map link codes to their
 * arms and back. Each test walks a table of cases through one loop, so a failure names the kind
 * and number or the code that broke. The cases cover damaged input next to valid input, such as
 * unknown kinds, numbers past a table's end and link codes outside 0 to 11, so the expected text
 * for bad cells is fixed along with the good ones.
 */
#include "model/codepage.h"
#include "model/new_project.h"
#include "model/operands.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace ladder {
namespace {

TEST(OperandText, ContactsAndCoils) {
    struct Case {
        bool coil;
        std::int32_t kind, number;
        std::string text;
    };
    // The coil number for SmA is shifted: 5 to 20 give SmAIn1 to SmAIn16, while 3 and 4 give
    // SmAInt and SmAEn; for SmB, 1 and 2 give SmBRst and SmBJmp. Sys numbers without a name fall
    // back to the prefix, so 9 gives Sys9, and the smallest int32 prints with its full sign. An
    // unknown contact kind gives "?" and the number, but an unknown coil kind gives an empty text,
    // as does DIn, a kind that is no coil.
    const Case cases[] = {
        {false, kind::Sys, 7, "ErrRTC"},
        {false, kind::Sys, 1, "PowerONRst"},
        {false, kind::Sys, 8, "ErrCommMBus"},
        {false, kind::KeyFlt, 2, "KeyFlt2"},
        {false, kind::Tmr, 12, "Tmr12"},
        {false, kind::SmA, 3, "SmAQ3"},
        {false, kind::SmB, 16, "SmBQ16"},
        {false, kind::NetIn, 48, "NetIn48"},
        {false, kind::Inverter, 0, ""},
        {false, kind::Wire, 0, "0"},
        {true, kind::SmA, 5, "SmAIn1"},
        {true, kind::SmA, 20, "SmAIn16"},
        {true, kind::SmB, 2, "SmBJmp"},
        {true, kind::SmB, 1, "SmBRst"},
        {true, kind::SmA, 3, "SmAInt"},
        {true, kind::SmA, 4, "SmAEn"},
        {true, kind::Scr, 32, "Scr32"},
        {true, kind::TmrTick, 2, "TmrTick2"},
        {true, kind::DIn, 1, ""}, // not a coil kind
        // Damaged cells: an unknown kind shows "?", a known one its prefix and the stored number.
        {false, 99, 3, "?3"},
        {false, -1, 0, "?0"},
        {false, kind::Tmr, 99, "Tmr99"},
        {false, kind::Sys, 9, "Sys9"},
        {false, kind::Sys, std::numeric_limits<std::int32_t>::min(), "Sys-2147483648"},
        {true, kind::SmA, 21, "SmA21"},
        {true, kind::SmB, 0, "SmB0"},
        {true, 77, 1, ""},
    };
    for (const Case& c : cases) {
        // One loop serves both functions, chosen by c.coil; the kind and number go into the
        // failure text because many expected texts are empty.
        EXPECT_EQ(c.coil ? CoilOperandText(c.kind, c.number) : ContactOperandText(c.kind, c.number), c.text)
            << c.kind << "/" << c.number;
    }
}

TEST(LadderComment, EveryKindReadsItsOwnTable) {
    auto p = makeNewProject();
    // Operand numbers start at 1 and table indexes at 0, so DIn28 reads DiscreteInputTable[27].
    setText(p->DiscreteInputTable[27].LadderComment, "in28");
    p->DiscreteInputTable[27].ShowLadderComment = 1;
    setText(p->AuxiliaryTable[0].LadderComment, "aux1");
    setText(p->TimerTable[31].LadderComment, "tmr32");
    p->TimerTable[31].ShowLadderComment = 1;
    setText(p->KeyTable[2].LadderComment, "key3");
    setText(p->SystemFlagTable[6].LadderComment, "rtc");
    setText(p->WeeklyAlarmTable[7][0].LadderComment, "week8");
    // RTCWA8 must read channel 1, WeeklyAlarmTable[7][0], and never this text.
    setText(p->WeeklyAlarmTable[7][1].LadderComment, "channel 2 is not read");
    setText(p->YearlyAlarmTable[0][0].LadderComment, "year1");
    setText(p->NetworkInputTable[47].LadderComment, "net48");
    setText(p->StateMachineTable.OutputNotesB.LadderComment[15], "smbq16");
    // InputNotesA[19] is what the coil SmA 20 reads, the same shift by four as in the operand
    // text.
    setText(p->StateMachineTable.InputNotesA.LadderComment[19], "smain16");
    p->StateMachineTable.InputNotesA.ShowLadderComment[19] = 1;
    setText(p->RunTimeScreenTable[32][0].LadderComment, "scr32");
    // Screens are indexed by their number with no shift: Scr32 reads RunTimeScreenTable[32][0],
    // and Scr0 must read nothing although this entry has a text.
    setText(p->RunTimeScreenTable[0][0].LadderComment, "welcome is no coil");
    setText(p->TimerTickTable[1].LadderComment, "tick2");
    setText(p->PasswordFlagTable[3].LadderComment, "pswd4");

    struct Case {
        bool coil;
        std::int32_t kind, number;
        std::string text;
        bool shown;
    };
    // DIn and DInFlt both read DiscreteInputTable, and Aux reads AuxiliaryTable as contact and as
    // coil; shown follows ShowLadderComment, which the setup sets for the DIn28, Tmr32 and SmA
    // coil 20 entries only.
    const Case cases[] = {
        {false, kind::DIn, 28, "in28", true},
        {false, kind::DInFlt, 28, "in28", true},
        {false, kind::Aux, 1, "aux1", false},
        {true, kind::Aux, 1, "aux1", false},
        {true, kind::Tmr, 32, "tmr32", true},
        {false, kind::KeyFlt, 3, "key3", false},
        {false, kind::Sys, 7, "rtc", false},
        {false, kind::RTCWA, 8, "week8", false},
        {false, kind::RTCYA, 1, "year1", false},
        {false, kind::NetIn, 48, "net48", false},
        {false, kind::SmB, 16, "smbq16", false},
        {true, kind::SmA, 20, "smain16", true},
        {true, kind::Scr, 32, "scr32", false},
        {true, kind::Scr, 0, "", false},
        {true, kind::TmrTick, 2, "tick2", false},
        {false, kind::Pswd, 4, "pswd4", false},
        // Out of range or no table: nothing.
        {false, kind::DIn, 29, "", false},
        {false, kind::DIn, 0, "", false},
        {false, kind::SmB, 17, "", false},
        {true, kind::SmA, 21, "", false},
        {false, kind::Inverter, 0, "", false},
        {false, 1000, 1, "", false},
        {true, kind::Scr, 33, "", false},
    };
    for (const Case& c : cases) {
        const LadderCommentView v =
            c.coil ? CoilLadderComment(*p, c.kind, c.number) : ContactLadderComment(*p, c.kind, c.number);
        // Both the text and the shown flag are checked for each case, as a comment can be set but
        // not shown.
        EXPECT_EQ(v.text, c.text) << c.kind << "/" << c.number;
        EXPECT_EQ(v.shown, c.shown) << c.kind << "/" << c.number;
    }
}

TEST(LinkArms, FollowTheArmSets) {
    // The arm set of each code from 0 to 11; code 0 has none.
    const std::string arms[] = {"", "LR", "LRD", "LRU", "RUD", "LUD", "UD", "LRUD", "LD", "RD", "LU", "RU"};
    // The loop runs from -2 to 13, so two codes on each side of the valid range must report no
    // arms at all.
    for (std::int32_t code = -2; code <= 13; ++code) {
        std::string got;
        got += LinkConnectsLeft(code) ? "L" : "";
        got += LinkConnectsRight(code) ? "R" : "";
        got += LinkConnectsUp(code) ? "U" : "";
        got += LinkConnectsDown(code) ? "D" : "";
        EXPECT_EQ(got, code >= 0 && code <= 11 ? arms[code] : "") << code;
    }
}

TEST(LinkArms, OneCodePerArmSetAndAddingAnArm) {
    using namespace link_arm;
    for (std::int32_t code = 1; code <= 11; ++code) {
        // linkArms gives the code's arm set, and linkWithArms must map it back to the same code
        // for each of codes 1 to 11.
        EXPECT_EQ(linkWithArms(linkArms(code)), code);
    }
    for (const std::uint8_t single : {Left, Right, Up, Down}) {
        EXPECT_EQ(linkWithArms(single), 0); // no link has one arm
    }
    // Each row is a code, an arm to add and the code expected. For 4 (RUD) with Left added it is 7
    // (LRUD); for 6 (UD) with Right it is 4 (RUD). Adding an arm already there keeps the code (1
    // stays 1), adding to 0 stays 0 since no link has one arm, and code 12, outside the table,
    // comes back unchanged.
    const std::array<std::array<std::int32_t, 3>, 7> cases = {{
        {4, Left, 7},
        {6, Right, 4},
        {8, Up, 5},
        {11, Down, 4},
        {1, Left, 1},
        {0, Up, 0},
        {12, Up, 12},
    }};
    for (const auto& [code, arm, expected] : cases) {
        EXPECT_EQ(linkWithArm(code, static_cast<std::uint8_t>(arm)), expected) << code << " + " << arm;
    }
}

} // namespace
} // namespace ladder
