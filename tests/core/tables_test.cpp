// The parameter tables without their windows: cell texts, red cells, editors and commits.

#include "cli/cli.h"
#include "editing/entry_rules.h"
#include "editing/tables.h"
#include "model/codepage.h"
#include "model/messages.h"
#include "model/new_project.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace ladder {
namespace {

// One entry and what it must do: the outcome, the English message, and a look at the record after.
struct EntryCase {
    std::string name;
    TableGrid grid;
    // row counts from 1 and column from 0, with column 0 being the name column: cell() subtracts
    // one from the row only, and the "name column" case gets NoEditor.
    int row, column;
    std::string input;
    EditOutcome outcome;
    std::string message;
    // Defaults to doing nothing, so cases that only test the outcome and the message can leave it
    // out.
    std::function<void(const Project&)> check = [](const Project&) {};
};

class Tables : public ::testing::Test {
  protected:
    // Each case starts from its own new project, so cases never see each other's edits; setUp then
    // puts the records into the state the whole list expects.
    void run(
        const std::vector<EntryCase>& cases, const std::function<void(Project&)>& setUp = [](Project&) {}) {
        for (const EntryCase& c : cases) {
            auto p = makeNewProject();
            setUp(*p);
            // A second new project is overwritten with the set-up state, so it holds exactly the
            // bytes p must still have if the edit is not taken.
            const auto before = makeNewProject();
            *before = *p;
            const EditResult r = applyCellEdit(*p, c.grid, c.row, c.column, c.input);
            EXPECT_EQ(r.outcome, c.outcome) << c.name;
            EXPECT_EQ(r.message.en, c.message) << c.name;
            // For every outcome that does not count as a change (refused, unchanged, no editor,
            // bad input), the whole Project must match the copy byte for byte, so a refused entry
            // cannot leave a half-written field behind.
            if (!r.changedProject()) {
                EXPECT_EQ(std::memcmp(p.get(), before.get(), sizeof(Project)), 0)
                    << c.name << ": refused but changed";
            }
            // The check runs after every case, refused ones too, so it can confirm that a record
            // was left alone.
            c.check(*p);
        }
    }

    // Reads the text through gridView, just as a window would, so these checks cover the
    // formatting rather than the raw fields; row is turned into a zero-based index.
    static std::string cell(const Project& p, TableGrid g, int row, int col, Language l = Language::English) {
        return gridView(p, g, l).cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
    }
    static bool red(const Project& p, TableGrid g, int row, int col) {
        return gridView(p, g, Language::English)
            .red[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
    }
};

// Filter times are stored in hundredths of a second, so "0.07" becomes 7 and "2.51" is past the
// end of the range; any changed value turns its cell red.
TEST_F(Tables, SimpleTables) {
    using G = TableGrid;
    run({
        {"FtON 2.51", G::DiscreteInputs, 1, 1, "2.51", EditOutcome::Refused, ladder::Message(68).en},
        {"FtON 0.07", G::DiscreteInputs, 1, 1, "0.07", EditOutcome::Stored, "",
         [](const Project& p) {
             // 0.07 seconds read as hundredths is 7.
             EXPECT_EQ(p.DiscreteInputTable[0].FilterOn, 7);
             EXPECT_EQ(cell(p, G::DiscreteInputs, 1, 1), "0.07");
             // Red marks a value that differs from the new project's value.
             EXPECT_TRUE(red(p, G::DiscreteInputs, 1, 1));
         }},
        {"FtOFF blanks", G::Keys, 3, 2, " . 5", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(p.KeyTable[2].FilterOff, 5); }},
        {"FtOFF empty", G::Keys, 3, 2, "", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(p.KeyTable[2].FilterOff, 0); }},
        {"FtON sign", G::DiscreteInputs, 1, 1, "-", EditOutcome::Refused, ladder::Message(68).en},
        {"ladder comment of 25", G::DiscreteOutputs, 20, 1, "abcdefghijklmnopqrstuvwxy", EditOutcome::Stored,
         "",
         [](const Project& p) {
             // The 25 typed characters are cut to the first 20, and storing a ladder comment also
             // turns on the LC column.
             EXPECT_EQ(text(p.DiscreteOutputTable[19].LadderComment), "abcdefghijklmnopqrst");
             EXPECT_EQ(cell(p, G::DiscreteOutputs, 20, 2), "Yes");
             // The same switch reads as "Var" in the Turkish view.
             EXPECT_EQ(cell(p, G::DiscreteOutputs, 20, 2, Language::Turkish), "Var");
         }},
        {"LC without a ladder comment", G::Auxiliaries, 1, 3, "toggle", EditOutcome::Unchanged, "",
         [](const Project& p) { EXPECT_EQ(p.AuxiliaryTable[0].ShowLadderComment, 0); }},
        {"comment cut to 45", G::TimerTicks, 2, 3, std::string(50, 'c'), EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(text(p.TimerTickTable[1].Comment), std::string(45, 'c')); }},
        {"comment the code page cannot hold", G::SystemFlags, 7, 3, "€ ok", EditOutcome::Stored, ""},
        {"comment with a character outside the code page", G::SystemFlags, 7, 3, "漢字", EditOutcome::Refused,
         "The text holds characters that cannot be stored. Please use other characters..."},
        {"configuration flag ON", G::ConfigurationFlags, 4, 1, "", EditOutcome::Stored, "",
         [](const Project& p) {
             // An empty input on a flag cell toggles it, so the flag reads ON and turns red.
             EXPECT_EQ(cell(p, G::ConfigurationFlags, 4, 1), "ON");
             EXPECT_TRUE(red(p, G::ConfigurationFlags, 4, 1));
         }},
        {"name column", G::DiscreteInputs, 1, 0, "x", EditOutcome::NoEditor, ""},
        {"row 29", G::DiscreteInputs, 29, 1, "1", EditOutcome::NoEditor, ""},
    });
}

// Every step here works on the same project, so each edit starts from the state the previous one
// left.
TEST_F(Tables, LadderCommentSwitches) {
    auto p = makeNewProject();
    using G = TableGrid;
    // Inputs and keys: the switch moves only while there is a ladder comment.
    p->DiscreteInputTable[0].ShowLadderComment = 1; // as a file may hold it
    // With no ladder comment the input's LC switch stays at the 1 put into the record, and the
    // edit reports Unchanged.
    EXPECT_EQ(applyCellEdit(*p, G::DiscreteInputs, 1, 4, "").outcome, EditOutcome::Unchanged);
    EXPECT_EQ(p->DiscreteInputTable[0].ShowLadderComment, 1);
    // Elsewhere it can always be switched off, and on only with a ladder comment.
    p->AuxiliaryTable[4].ShowLadderComment = 1;
    // Switching off is allowed even without a ladder comment.
    EXPECT_EQ(applyCellEdit(*p, G::Auxiliaries, 5, 3, "").outcome, EditOutcome::Stored);
    EXPECT_EQ(p->AuxiliaryTable[4].ShowLadderComment, 0);
    // A second toggle would switch it on, which needs a ladder comment, so nothing moves.
    EXPECT_EQ(applyCellEdit(*p, G::Auxiliaries, 5, 3, "").outcome, EditOutcome::Unchanged);
    // Storing a ladder comment turns LC on, and emptying it turns LC off again.
    applyCellEdit(*p, G::Auxiliaries, 5, 2, "motor");
    EXPECT_EQ(p->AuxiliaryTable[4].ShowLadderComment, 1);
    applyCellEdit(*p, G::Auxiliaries, 5, 2, "");
    EXPECT_EQ(p->AuxiliaryTable[4].ShowLadderComment, 0);

    // Retentive twice: back to No, red in between.
    applyCellEdit(*p, G::Auxiliaries, 5, 1, "");
    EXPECT_TRUE(red(*p, G::Auxiliaries, 5, 1));
    applyCellEdit(*p, G::Auxiliaries, 5, 1, "");
    EXPECT_EQ(cell(*p, G::Auxiliaries, 5, 1), "No");
    EXPECT_FALSE(red(*p, G::Auxiliaries, 5, 1));
}

// The first run treats TA as seconds and reads entries as mm:ss: "01:30" is 1*60+30 = 90, and
// "99:59" is 5999, the TAMax set in minSec.
TEST_F(Tables, Timers) {
    using G = TableGrid;
    // Every case in the first run starts from this state: row 1 with TA 100 and TAMax 5999 in unit
    // 2, and row 2 in mode 8.
    const auto minSec = [](Project& p) {
        p.TimerTable[0].Unit = 2;
        p.TimerTable[0].TAMax = 5999;
        p.TimerTable[0].TA = 100;
        p.TimerTable[1].Mode = 8; // I: uses tB
    };
    const std::string tARange = "Valid range: tA.Min ... tA.Max. Enter a new value...";
    run(
        {
            {"1:75", G::Timers, 1, 3, "01:75", EditOutcome::Refused, "Wrong time value..."},
            {"01:30", G::Timers, 1, 3, "01:30", EditOutcome::Stored, "",
             [](const Project& p) {
                 // 01:30 gives 1*60 + 30 = 90.
                 EXPECT_EQ(p.TimerTable[0].TA, 90);
                 EXPECT_EQ(cell(p, G::Timers, 1, 3), "01:30");
             }},
            {"tA above tA.Max", G::Timers, 1, 3, "99:59", EditOutcome::Stored, ""},
            {"tA.Max below tA", G::Timers, 1, 7, "01:00", EditOutcome::Adjusted,
             "tA.Max. value, you have entered, is LESS than tA. tA value will be set to tA.Max. value.",
             [](const Project& p) {
                 // "01:00" gives 60, which is below TA 100, so TA is pulled down to the new
                 // maximum and the outcome is Adjusted rather than Stored.
                 EXPECT_EQ(p.TimerTable[0].TAMax, 60);
                 EXPECT_EQ(p.TimerTable[0].TA, 60);
                 EXPECT_TRUE(red(p, G::Timers, 1, 7));
             }},
            {"tA.Min above tA", G::Timers, 1, 6, "02:00", EditOutcome::Adjusted,
             "tA.Min. value, you have entered, is GREATER than tA. tA value will be set to tA.Min. value.",
             [](const Project& p) { EXPECT_EQ(p.TimerTable[0].TA, 120); }},
            {"tA.Min up to tA.Max", G::Timers, 1, 6, "99:59", EditOutcome::Adjusted,
             "tA.Min. value, you have entered, is GREATER than tA. tA value will be set to tA.Min. value."},
            {"tA.Max above the unit", G::Timers, 1, 7, "99:60", EditOutcome::Refused, "Wrong time value..."},
            {"tB of mode A", G::Timers, 1, 4, "0001", EditOutcome::NoEditor, ""},
            {"tB of mode I", G::Timers, 2, 4, "1000.0", EditOutcome::Refused,
             "Valid range: tB.Min ... tB.Max. Enter a new value..."},
            {"tB.Max of mode I", G::Timers, 2, 9, "001.0", EditOutcome::Stored, ""},
            {"mode list", G::Timers, 3, 1, "11", EditOutcome::Stored, "",
             [](const Project& p) {
                 // List index 11 is the last mode; index 12 is past the list and gives BadInput
                 // rather than a message.
                 EXPECT_EQ(cell(p, G::Timers, 3, 1), "L:Independent ON delay, OFF delay");
             }},
            {"mode list out of range", G::Timers, 3, 1, "12", EditOutcome::BadInput, ""},
            {"unit TmrTick1", G::Timers, 3, 5, "7", EditOutcome::Stored, "",
             [](const Project& p) {
                 // Choosing a new unit resets TA to 0 and both maxima to 65535, and the cell shows
                 // TA padded to five digits.
                 const TimerRecord& t = p.TimerTable[2];
                 EXPECT_EQ(t.TA, 0);
                 EXPECT_EQ(t.TAMax, 65535);
                 EXPECT_EQ(t.TBMax, 65535);
                 EXPECT_EQ(cell(p, G::Timers, 3, 3), "00000");
                 EXPECT_TRUE(red(p, G::Timers, 3, 5));
             }},
            {"the same unit again", G::Timers, 1, 5, "2", EditOutcome::Stored, "",
             [](const Project& p) { EXPECT_EQ(p.TimerTable[0].TA, 100); }},
        },
        minSec);

    // Without minSec, row 1 keeps the new project's unit, in which values are written in tenths
    // and tA.Max ends at 999.9.
    run({
        {"tA.Max 10000 in tenths", G::Timers, 1, 7, "1000.0", EditOutcome::Refused,
         "Valid range: tA.Min ... 999.9. Enter a new value..."},
        {"tA 0 to 999.9", G::Timers, 1, 3, "999.9", EditOutcome::Stored, ""},
        {"tA 1000.0", G::Timers, 1, 3, "1000.0", EditOutcome::Refused, tARange},
        {"tA.Min -1", G::Timers, 1, 6, "-000.1", EditOutcome::Refused,
         "Valid range: 0 ... tA.Max. Enter a new value..."},
    });
    auto p = makeNewProject();
    // A refusal carries both languages; .tr is the Turkish text of the same message.
    EXPECT_EQ(applyCellEdit(*p, G::Timers, 1, 7, "1000.0").message.tr,
              "Tanımlı aralık: tA.Min ... 999.9. Yeni bir değer girin...");
}

// Counter presets are bounded by Min.SET and Max.SET, and entering a bound past the preset moves
// the preset onto it; comparator offsets run from -9999 to 9999.
TEST_F(Tables, CountersAndComparators) {
    using G = TableGrid;
    run({
        {"Max.SET 70000", G::Counters, 1, 5, "70000", EditOutcome::Refused,
         "Valid range: Min.SET ... 65535. Enter a new value..."},
        {"Max.SET below Preset", G::Counters, 1, 5, "00005", EditOutcome::Adjusted,
         "Max.SET value, you have entered, is LESS than Preset Value. Preset value will be set to Max.SET "
         "value.",
         [](const Project& p) { EXPECT_EQ(p.CounterTable[0].Preset, 5); }},
        {"Min.SET above Preset", G::Counters, 1, 4, "00020", EditOutcome::Adjusted,
         "Min.SET value, you have entered, is GREATER than Preset Value. Preset value will be set to Min.SET "
         "value."},
        {"Preset 0 is in range", G::Counters, 1, 3, "00000", EditOutcome::Stored, ""},
        {"direction", G::Counters, 32, 1, "", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(cell(p, G::Counters, 32, 1, Language::Turkish), "Geri"); }},
        {"offset -5", G::CounterComparators, 1, 3, "-0005", EditOutcome::Stored, "",
         [](const Project& p) {
             // A negative offset appears in the equation as a subtraction: (Cnt1 - 5).
             EXPECT_EQ(p.CounterComparatorTable[0].Offset, -5);
             EXPECT_EQ(counterComparatorEquation(p, 1).en, "CntCmp1 = ON, if;   (Cnt1 - 5) > (Cnt1)");
         }},
        {"offset 10000", G::CounterComparators, 1, 3, "10000", EditOutcome::Refused,
         "Valid range: -9999...9999. Enter a new value..."},
        {"offset lone sign", G::CounterComparators, 1, 3, "-", EditOutcome::Refused,
         "Valid range: -9999...9999. Enter a new value..."},
        {"parameter B number list", G::CounterComparators, 1, 6, "31", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(p.CounterComparatorTable[0].ParamBNo, 32); }},
        {"comparator preset", G::CounterComparatorPresets, 2, 1, "65536", EditOutcome::Refused,
         "Valid range: Min.SET ... Max.SET. Enter a new value..."},
        {"comparator preset comment", G::CounterComparatorPresets, 2, 4, "preset note", EditOutcome::Stored,
         "",
         [](const Project& p) { EXPECT_EQ(text(p.CounterComparatorTable[1].PresetComment), "preset note"); }},
        {"fast counter 0", G::FastCounters, 1, 1, "000", EditOutcome::Refused,
         "Valid range: 1...250. Enter a new value..."},
        {"fast counter 251", G::FastCounters, 1, 1, "251", EditOutcome::Refused,
         "Valid range: 1...250. Enter a new value..."},
        {"fast counter 250", G::FastCounters, 2, 1, "250", EditOutcome::Stored, ""},
    });
    auto p = makeNewProject();
    // With a zero offset the new project's comparator shows no offset term at all.
    EXPECT_EQ(counterComparatorEquation(*p, 1).en, "CntCmp1 = ON, if;   (Cnt1) > (Cnt1)");
    // Fields are set by position in the record; the Turkish equation below shows the result as
    // CntPrst7 + 12 compared by != with CntCmpPrst9.
    p->CounterComparatorTable[4] = {1, 7, 12, 3, 2, 9, 0, 0, 0, 0, {}, {}, {}, {}};
    EXPECT_EQ(counterComparatorEquation(*p, 5).tr, "CntCmp5 = ON, Eğer;   (CntPrst7 + 12) != (CntCmpPrst9)");
}

// Each case starts from the setUp below: row 2 has ParamANo 2 and row 3 has ParamBKind 1, so
// changing a kind or picking a number works on a non-default record.
TEST_F(Tables, Analog) {
    using G = TableGrid;
    run(
        {
            {"10 V 1001", G::AnalogInputs, 1, 2, "1001", EditOutcome::Refused,
             "Valid range: -999...1000. Enter a new value..."},
            {"0 V -999", G::AnalogInputs, 1, 1, "-999", EditOutcome::Stored, "",
             [](const Project& p) { EXPECT_EQ(cell(p, G::AnalogInputs, 1, 1), "-999"); }},
            {"filter 25.1", G::AnalogComparators, 1, 7, "25.1", EditOutcome::Refused,
             "Valid filter time interval is: 0.0 - 25.0 seconds. Please enter a new value..."},
            {"filter 2.5", G::AnalogComparators, 1, 8, "02.5", EditOutcome::Stored, "",
             [](const Project& p) {
                 // "02.5" seconds is stored in tenths as 25.
                 EXPECT_EQ(p.AnalogComparatorTable[0].FilterOff, 25);
                 EXPECT_EQ(cell(p, G::AnalogComparators, 1, 8), "02.5");
             }},
            {"hysteresis Min.SET 0", G::AnalogComparatorHysteresis, 1, 2, "000", EditOutcome::Refused,
             "Valid range: 1 ... Max.SET. Enter a new value..."},
            {"hysteresis Max.SET below the value", G::AnalogComparatorHysteresis, 1, 3, "005",
             EditOutcome::Adjusted,
             "Max.SET value, you have entered, is LESS than Hysteresis Value. Hysteresis value will be set "
             "to Max.SET "
             "value.",
             [](const Project& p) { EXPECT_EQ(p.AnalogComparatorTable[0].Hysteresis, 5); }},
            {"preset Min.SET -1000", G::AnalogComparatorPresets, 1, 2, "-1000", EditOutcome::Refused,
             "Valid range: -999 ... Max.SET. Enter a new value..."},
            {"preset Max.SET 1001", G::AnalogComparatorPresets, 1, 3, "1001", EditOutcome::Refused,
             "Valid range: Min.SET ... 1000. Enter a new value..."},
            {"kind change resets the number", G::AnalogComparators, 2, 1, "2", EditOutcome::Stored, "",
             [](const Project& p) { EXPECT_EQ(p.AnalogComparatorTable[1].ParamANo, 1); }},
            {"number list by kind", G::AnalogComparators, 3, 5, "3", EditOutcome::Stored, "",
             [](const Project& p) { EXPECT_EQ(p.AnalogComparatorTable[2].ParamBNo, 4); }},
            {"number beyond the kind", G::AnalogComparators, 3, 2, "2", EditOutcome::BadInput, ""},
        },
        [](Project& p) {
            // Giving row 2 a number other than 1 lets the next kind change show the number going
            // back to 1.
            p.AnalogComparatorTable[1].ParamANo = 2;
            // Row 3's parameter B kind sets which number list its column 5 offers: position 3
            // gives number 4, while column 2, still on the first kind, has no position 2.
            p.AnalogComparatorTable[2].ParamBKind = 1;
        });

    // Comparator 3 compares AnIn1 shown with one decimal to AnCmpPrst2 shown as an integer.
    auto p = makeNewProject();
    p->AnalogInputTable[0].LcdFormat = 1;
    p->AnalogComparatorTable[2] = p->AnalogComparatorTable[0];
    p->AnalogComparatorTable[2].ParamAKind = 1;
    p->AnalogComparatorTable[2].ParamBKind = 2;
    p->AnalogComparatorTable[2].ParamBNo = 2;
    const GridView view = gridView(*p, G::AnalogComparators, Language::English);
    // Mixed display formats on the two sides mark every cell of comparator 3 red, while row 2,
    // untouched, stays plain.
    for (bool r : view.red[2]) {
        EXPECT_TRUE(r);
    }
    EXPECT_FALSE(view.red[1][0]);

    EXPECT_EQ(analogComparatorEquation(*p, 1).first.en, "AnCmp1 = ON, if;   (PTC1) > (PTC1)");
    EXPECT_TRUE(analogComparatorEquation(*p, 1).second.empty());
    // Fields are set by position; the equations below show comparator 2 comparing PTC1 to AnIn1
    // with hysteresis record 3.
    p->AnalogComparatorTable[1] = {0, 1, 6, 1, 1,  3,  0, 0, 0, {}, {}, {},
                                   0, 0, 0, 0, {}, {}, 0, 0, 0, 0,  {}, {}};
    auto eq = analogComparatorEquation(*p, 2);
    // The hysteresis is added on the ON side only; the OFF line compares against the bare value,
    // so the two form a band.
    EXPECT_EQ(eq.first.en, "AnCmp2 = ON, if;     (PTC1) >= (AnIn1  +  AnCmpHys3)");
    EXPECT_EQ(eq.second.en, "AnCmp2 = OFF, if;   (PTC1) <= (AnIn1)");
    // Operator 7 turns the band around: <= with the hysteresis subtracted to switch on, and >= to
    // switch off.
    p->AnalogComparatorTable[1].Operator = 7;
    eq = analogComparatorEquation(*p, 2);
    EXPECT_EQ(eq.first.tr, "AnCmp2 = ON, Eğer;     (PTC1) <= (AnIn1  -  AnCmpHys3)");
    EXPECT_EQ(eq.second.tr, "AnCmp2 = OFF, Eğer;   (PTC1) >= (AnIn1)");
    // Column 6 shows the hysteresis number 3 taken from the record above.
    EXPECT_EQ(cell(*p, G::AnalogComparators, 2, 6), "3");
}

TEST_F(Tables, PasswordsNetworkInputsAndModbusSettings) {
    using G = TableGrid;
    // Every refused password character gives this same message, so it is read once from the
    // catalogue.
    const std::string passwordChars = Message(NamedMessage::PasswordCharacters).en;
    run({
        {"short password in lower case", G::PasswordFlags, 2, 1, "a", EditOutcome::Stored, "",
         [](const Project& p) {
             // A password is upper-cased and padded on the left with zeros to four characters: "a"
             // becomes "000A".
             EXPECT_EQ(text(p.PasswordFlagTable[1].Password), "000A");
             EXPECT_EQ(cell(p, G::PasswordFlags, 2, 1), "000A");
             EXPECT_TRUE(red(p, G::PasswordFlags, 2, 1));
         }},
        {"emptied password", G::PasswordFlags, 1, 1, "", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_FALSE(red(p, G::PasswordFlags, 1, 1)); }},
        {"password letters after F", G::PasswordFlags, 1, 1, "GH", EditOutcome::Refused, passwordChars},
        {"five characters", G::PasswordFlags, 1, 1, "12345", EditOutcome::Refused, passwordChars},
        {"password ladder comment", G::PasswordFlags, 3, 2, "Service", EditOutcome::Stored, "",
         [](const Project& p) {
             // Storing a ladder comment in column 2 switches LC in column 3 on, just as it does
             // for the other tables.
             EXPECT_EQ(cell(p, G::PasswordFlags, 3, 3), "Yes");
             EXPECT_TRUE(red(p, G::PasswordFlags, 3, 3));
         }},
        {"NetIn LC without a ladder comment", G::NetworkInputs, 5, 2, "toggle", EditOutcome::Unchanged, ""},
        {"NetIn comment", G::NetworkInputs, 48, 3, "pump", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(text(p.NetworkInputTable[47].Comment), "pump"); }},
        {"NetIn text outside the code page", G::NetworkInputs, 1, 1, "\u30A2", EditOutcome::Refused,
         entry::notInCodePage().en},
        {"NetIn past the last row", G::NetworkInputs, 49, 1, "x", EditOutcome::NoEditor, ""},
        {"slave address 0", G::ModbusSettings, 1, modbus_column::SlaveAddress, "0", EditOutcome::Refused,
         "Valid range for slave address: 1..255"},
        {"slave address 255", G::ModbusSettings, 1, modbus_column::SlaveAddress, "255", EditOutcome::Stored,
         "",
         [](const Project& p) {
             EXPECT_EQ(p.ModbusSettings.SlaveAddress, 255);
             EXPECT_EQ(cell(p, G::ModbusSettings, 1, modbus_column::SlaveAddress), "255");
         }},
        {"delay 251", G::ModbusSettings, 1, modbus_column::ResponseDelay, "251", EditOutcome::Refused,
         "Valid Range: 0..250 milliseconds."},
        {"delay typed short", G::ModbusSettings, 1, modbus_column::ResponseDelay, "7", EditOutcome::Stored,
         "", [](const Project& p) { EXPECT_EQ(p.ModbusSettings.ResponseToMasterDelay, 7); }},
        {"delay not a number", G::ModbusSettings, 1, modbus_column::ResponseDelay, "x", EditOutcome::Refused,
         "Valid Range: 0..250 milliseconds."},
        {"baud 38400", G::ModbusSettings, 1, modbus_column::BaudRate, "2", EditOutcome::Stored, "",
         [](const Project& p) {
             EXPECT_EQ(cell(p, G::ModbusSettings, 1, modbus_column::BaudRate), "38400");
         }},
        {"baud past the list", G::ModbusSettings, 1, modbus_column::BaudRate, "3", EditOutcome::BadInput, ""},
        {"stop bits", G::ModbusSettings, 1, modbus_column::StopBitParity, "3", EditOutcome::Stored, "",
         [](const Project& p) { EXPECT_EQ(p.ModbusSettings.StopBitParity, 3); }},
        {"master may write", G::ModbusSettings, 1, modbus_column::MasterCanWrite, "toggle",
         EditOutcome::Stored, "", [](const Project& p) { EXPECT_EQ(p.ModbusSettings.MasterCanWrite, 1); }},
    });
    // One error per character a password refuses.
    auto p = makeNewProject();
    // times counts the characters refused: "GH" has two, ß one.
    EXPECT_EQ(applyCellEdit(*p, G::PasswordFlags, 1, 1, "GH").times, 2);
    EXPECT_EQ(applyCellEdit(*p, G::PasswordFlags, 1, 1, "\u00DF").times, 1);
    // What the cells open: a four-character password entry, the MODBUS entries' mask.
    const CellEditor password = cellEditor(*p, G::PasswordFlags, 1, 1, Language::English);
    // The password cell opens a text editor limited to four characters, starting from the stored
    // password.
    EXPECT_EQ(password.kind, CellEditorKind::Text);
    EXPECT_EQ(password.maxLength, 4);
    EXPECT_EQ(password.startText, text(p->PasswordFlagTable[0].Password));
    const CellEditor slave =
        cellEditor(*p, G::ModbusSettings, 1, modbus_column::SlaveAddress, Language::English);
    // The MODBUS slave address opens a masked entry showing the new project's address as three
    // digits.
    EXPECT_EQ(slave.mask, "!999;0;0");
    EXPECT_EQ(slave.startText, "010");
    // Column 0 shows each row's name: NetIn48 for the last network input, and the same Pswd4 in
    // Turkish.
    EXPECT_EQ(cell(*p, G::NetworkInputs, 48, 0), "NetIn48");
    EXPECT_EQ(cell(*p, G::PasswordFlags, 4, 0, Language::Turkish), "Pswd4");
}

TEST_F(Tables, HintLinesSayTheRangesTheEntriesKeep) {
    using G = TableGrid;
    // Each line names a grid and a column and the hint it must show in both languages; an empty
    // BiText means no hint.
    const struct {
        G grid;
        int column;
        BiText hint;
    } cases[] = {
        {G::DiscreteInputs,
         1,
         {"FtON: OFF -> ON filter time (0 - 2.50 seconds)",
          "FtON: OFF -> ON filtre süresi (0 - 2.50 saniye)"}},
        {G::Keys,
         2,
         {"FtOFF: ON -> OFF filter time (0 - 2.50 seconds)",
          "FtOFF: ON -> OFF filtre süresi (0 - 2.50 saniye)"}},
        {G::CounterComparators, 3, {"Offset : -9999 ... 9999", "Ofset : -9999 ... 9999"}},
        {G::AnalogComparatorPresets,
         1,
         {"Valid range:   Min.Set <= Preset <= Max.Set,   -999 <= Min.Set <= Max.Set,   Min.Set <= Max.Set "
          "<= 1000",
          "Tanımlı Aralık:   Min.Set <= Preset <= Max.Set,   -999 <= Min.Set <= Max.Set,   Min.Set <= "
          "Max.Set <= "
          "1000"}},
        {G::AnalogComparatorHysteresis,
         1,
         {"Valid range:   Min.Set <= Hysteresis <= Max.Set,   1 <= Min.Set <= Max.Set,   Min.Set <= Max.Set "
          "<= 250",
          "Tanımlı Aralık:   Min.Set <= Histeresiz <= Max.Set,   1 <= Min.Set <= Max.Set,   Min.Set <= "
          "Max.Set <= "
          "250"}},
        {G::Counters, 1, {}},
        {G::Timers, 99, {}},
    };
    // Counters column 1 and the nonexistent Timers column 99 must both return an empty hint rather
    // than fail.
    for (const auto& c : cases) {
        EXPECT_EQ(columnHint(c.grid, c.column), c.hint) << tableGridName(c.grid) << " " << c.column;
    }
    // The hint's ends are the entry's: just past them is refused, on them is stored.
    run({
        {"offset -9999", G::CounterComparators, 1, 3, "-9999", EditOutcome::Stored, ""},
        {"offset 10000", G::CounterComparators, 1, 3, "10000", EditOutcome::Refused,
         "Valid range: -9999...9999. Enter a new value..."},
        {"FtOFF 2.50", G::Keys, 1, 2, "2.50", EditOutcome::Stored, ""},
        {"analog filter 25.1", G::AnalogComparators, 1, 8, "25.1", EditOutcome::Refused,
         "Valid filter time interval is: 0.0 - 25.0 seconds. Please enter a new value..."},
        {"analog filter not a number", G::AnalogComparators, 1, 7, "-", EditOutcome::Refused,
         "Valid filter time interval is: 0.0 - 25.0 seconds. Please enter a new value..."},
    });
}

// Codes that no list knows must show "?" and open no usable editor; they must never index past a
// table.
TEST_F(Tables, DamagedCodesShowAndOpenSafely) {
    auto p = makeNewProject();
    // Mode 99 is outside the twelve timer modes, unit -4 is not a unit, and length 250 is past a
    // 20-character ladder comment.
    p->TimerTable[0].Mode = 99;
    p->TimerTable[1].Unit = -4;
    p->TimerTable[1].TA = 1234;
    p->AnalogComparatorTable[0].ParamAKind = 7;
    p->AnalogInputTable[0].Samples = 5;
    p->DiscreteOutputTable[0].LadderComment.length = 250;
    using G = TableGrid;
    EXPECT_EQ(cell(*p, G::Timers, 1, 1), "?");
    const CellEditor mode = cellEditor(*p, G::Timers, 1, 1, Language::English);
    EXPECT_EQ(mode.kind, CellEditorKind::List);
    // The list editor still opens, but with no current position, since 99 matches no item.
    EXPECT_EQ(mode.currentIndex, -1);
    // With an unknown unit, TA is shown as its raw number and has no editor, so an edit reports
    // NoEditor and changes nothing.
    EXPECT_EQ(cell(*p, G::Timers, 2, 3), "1234");
    EXPECT_EQ(cell(*p, G::Timers, 2, 5), "?");
    EXPECT_EQ(cellEditor(*p, G::Timers, 2, 3, Language::English).kind, CellEditorKind::None);
    EXPECT_EQ(applyCellEdit(*p, G::Timers, 2, 3, "1").outcome, EditOutcome::NoEditor);
    EXPECT_EQ(cellEditor(*p, G::AnalogComparators, 1, 2, Language::English).kind, CellEditorKind::None);
    EXPECT_EQ(cell(*p, G::AnalogInputs, 1, 3), "?");
    // The stored length of 250 is capped at the 20 characters the field holds.
    EXPECT_EQ(cell(*p, G::DiscreteOutputs, 1, 1).size(), 20u);
    // Every grid has to build a view with rows from this damaged project, in Turkish as well.
    for (int g = 0; g < kTableGridCount; ++g) {
        const auto view = gridView(*p, static_cast<TableGrid>(g), Language::Turkish);
        EXPECT_GT(view.rows(), 0);
    }
}

// Edits made through a ProjectDocument notify its listeners and mark it as differing from its
// snapshot, but only when the value is stored.
TEST_F(Tables, EditsGoThroughTheEditPathOnlyWhenStored) {
    ProjectDocument doc;
    struct Counter : ProjectListener {
        int events = 0;
        // Counts each change notification so the test can see how many were sent.
        void projectChanged(const ChangeEvent&) override { ++events; }
    } counter;
    doc.addListener(&counter);
    // 999 is past the fast counter range of 1 to 250, so no event is sent and the document still
    // matches its snapshot.
    EXPECT_EQ(applyCellEdit(doc, TableGrid::FastCounters, 1, 1, "999").outcome, EditOutcome::Refused);
    EXPECT_EQ(counter.events, 0);
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    // One stored edit sends exactly one event.
    EXPECT_EQ(applyCellEdit(doc, TableGrid::FastCounters, 1, 1, "100").outcome, EditOutcome::Stored);
    EXPECT_EQ(counter.events, 1);
    EXPECT_EQ(doc.project().FastCounterTable[0].Preset, 100);
    EXPECT_TRUE(doc.ProjectDiffersFromSnapshot());
    // The listener lives on this function's stack, so it is removed before it goes out of scope.
    doc.removeListener(&counter);
}

// The command line gives exit code 0 for stored or adjusted edits, 1 for refused entries and cells
// with no editor, and 2 for addresses outside the grid and for list positions past the list.
TEST(TableCommands, TableAndEdit) {
    testing::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"new", dir.file("n.ldr")}, out, err), 0);
    // Output from "new" is cleared so only the table text is compared.
    out.str("");
    ASSERT_EQ(cli::run({"table", dir.file("n.ldr"), "fastcounters"}, out, err), 0);
    // A table prints its title, a header, then one tab-separated line per row ending in "red=" and
    // the red columns, which are empty for a new project.
    EXPECT_EQ(out.str(), "Fast Input Counter Parameters\n"
                         "No\tPreset\tLadder Comment (LC)\tLC\tComment\n"
                         "FstCnt1\t15\t\tNo\t\tred=\n"
                         "FstCnt2\t15\t\tNo\t\tred=\n");
    std::ostringstream e1, e2, e3, e4;
    EXPECT_EQ(cli::run({"edit", dir.file("n.ldr"), "counters", "1", "5", "00005", "-o", dir.file("o.ldr")},
                       out, e1),
              0);
    // An adjusted edit still succeeds; its message goes to the error stream as information.
    EXPECT_EQ(e1.str(),
              "information: Max.SET value, you have entered, is LESS than Preset Value. Preset value will be "
              "set to Max.SET value.\n");
    EXPECT_EQ(cli::run({"edit", dir.file("o.ldr"), "counters", "1", "5", "70000", "-o", dir.file("x.ldr")},
                       out, e2),
              1);
    EXPECT_EQ(e2.str(), "error: Valid range: Min.SET ... 65535. Enter a new value...\n");
    // This edit starts from o.ldr, so y.ldr holds both the counter change and the offset.
    EXPECT_EQ(
        cli::run({"edit", dir.file("o.ldr"), "cntcmp", "1", "3", "-0005", "-o", dir.file("y.ldr")}, out, e3),
        0);
    // Column 13 is outside the timer grid, so this exits with 2 before the input is read.
    EXPECT_EQ(
        cli::run({"edit", dir.file("o.ldr"), "timers", "1", "13", "x", "-o", dir.file("z.ldr")}, out, e4), 2);
    // 12 is past the mode list, so this exits with 2 as well.
    EXPECT_EQ(
        cli::run({"edit", dir.file("o.ldr"), "timers", "1", "1", "12", "-o", dir.file("z.ldr")}, out, e4), 2);
    // Row 1 keeps mode A, whose tB has no editor, and that exits with 1.
    EXPECT_EQ(
        cli::run({"edit", dir.file("o.ldr"), "timers", "1", "4", "1", "-o", dir.file("z.ldr")}, out, e4), 1);
    out.str("");
    ASSERT_EQ(cli::run({"table", dir.file("y.ldr"), "counters"}, out, err), 0);
    // Counter 1 now shows Preset 5, Min.SET 0 and Max.SET 5 after the adjusted Max.SET edit.
    EXPECT_NE(out.str().find("Cnt1\tUp\tNo\t5\t0\t5\t\tNo\t\tred=\n"), std::string::npos) << out.str();
}

TEST(TableCommands, ReachThePasswordAndModbusGrids) {
    testing::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"new", dir.file("n.ldr")}, out, err), 0);
    // Each case edits the new file n.ldr, so edits never build on one another; the grid is printed
    // only where the edit is expected to succeed.
    const struct {
        std::vector<std::string> edit; // GRID ROW COL INPUT
        int exit;
        std::string err;
        std::string grid; // the grid printed afterwards, and a line it holds
        std::string line;
    } cases[] = {
        {{"passwords", "2", "1", "a"}, 0, "", "passwords", "Pswd2\t000A\t\tNo\t\tred=1\n"},
        {{"passwords", "2", "1", "GH"},
         1,
         "error: Valid Characters; 0...9,A,B,C,D,E,F. Enter a new value...\n",
         "",
         ""},
        {{"netinputs", "3", "1", "Valve"}, 0, "", "netinputs", "NetIn3\tValve\tYes\t\tred=2\n"},
        {{"netinputs", "49", "1", "Valve"}, 2, "error: netinputs has rows 1..48 and columns 1..3\n", "", ""},
        {{"modbus", "1", "5", "017"},
         0,
         "",
         "modbus",
         "MODBUS\t9600\t1 Stop Bit, Even Parity\tNo\tNo\t017\t000\tred=\n"},
        {{"modbus", "1", "6", "251"}, 1, "error: Valid Range: 0..250 milliseconds.\n", "", ""},
        {{"modbus", "1", "1", "3"}, 2, "error: 3 is not a position of the cell's list (0..2)\n", "", ""},
    };
    for (const auto& c : cases) {
        // The grid name, row, column and input follow the file, and the result goes to o.ldr.
        std::vector<std::string> args{"edit", dir.file("n.ldr")};
        args.insert(args.end(), c.edit.begin(), c.edit.end());
        args.insert(args.end(), {"-o", dir.file("o.ldr")});
        std::ostringstream e;
        // The grid name and input label a failing case.
        EXPECT_EQ(cli::run(args, out, e), c.exit) << c.edit[0] << " " << c.edit[3];
        EXPECT_EQ(e.str(), c.err) << c.edit[0] << " " << c.edit[3];
        // Only the cases that write o.ldr print a grid, so a failed edit never reads a file left
        // by an earlier case.
        if (!c.grid.empty()) {
            std::ostringstream table;
            ASSERT_EQ(cli::run({"table", dir.file("o.ldr"), c.grid}, table, err), 0);
            EXPECT_NE(table.str().find(c.line), std::string::npos) << table.str();
        }
    }
}

} // namespace
} // namespace ladder
