/*
 * Builds the parameter table grids of a project, from discrete inputs through timers, counters,
 * comparators and analog settings to passwords and MODBUS, as rows of cell texts with red marks,
 * and commits what a cell's editor took back into the project's records. columnsOf and infoOf give
 * each grid's layout, row count, block and title. A Cell picks the row's record through
 * visitRecord and branches on the record's type to give a cell's text, red mark or editor.
 * applyCellEdit first asks the Cell which editor it would open, then commits by that editor's
 * kind: a toggle, a text, a list position or a masked number checked against a NumberRule. The
 * document overload edits a scratch copy of the grid's block and writes it back only when the
 * project changed.
 */
#include "editing/tables.h"

#include "checks/analog_formats.h"
#include "editing/designers.h"
#include "editing/entry_rules.h"
#include "editing/text_fields.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "model/messages.h"
#include "model/operands.h"

#include <array>
#include <charconv>

namespace ladder {
namespace {

// What a column of a grid shows and edits.
enum class Col {
    // Name is the row label column; gridView fills it from rowName and never builds a Cell for it,
    // and validCell keeps column 0 out of the editors and commits.
    Name,
    FilterOn, // discrete inputs and keys, hundredths of a second in a byte
    FilterOff,
    LadderComment,
    LC,
    Comment,
    Retentive, // auxiliary relays, timers, counters
    PowerOnValue,
    TimerMode,
    TA,
    TB,
    Unit,
    TAMin,
    TAMax,
    TBMin,
    TBMax,
    Direction,
    Preset, // counters, comparator presets, fast counters, analog presets and hysteresis values
    MinSet,
    MaxSet,
    PresetComment,
    ParamAKind,
    ParamANo,
    Offset,
    Operator,
    ParamBKind,
    ParamBNo,
    ZeroVolt,
    TenVolt,
    Samples,
    LcdFormat,
    HysteresisNo,
    AnalogFilterOn, // analog comparators, tenths of a second in an int32
    AnalogFilterOff,
    Password, // special password flags
    BaudRate, // MODBUS settings
    StopBitParity,
    MasterCanWrite,
    MasterCanRead,
    SlaveAddress,
    ResponseDelay,
};

// One grid column: which Col it shows, its English and Turkish titles, and its width as gridView
// passes it on in columnWidths.
struct Column {
    Col col;
    std::string_view en;
    std::string_view tr;
    int width; // > 0 pixels; <= 0 fitted to the texts plus -width pixels
};

// The four columns many grids share; the tables that build their columns inline copy these titles
// but give their own widths.
constexpr Column kNo{Col::Name, "No", "No", 41};
constexpr Column kLadderComment{Col::LadderComment, "Ladder Comment (LC)", "Çizim Açıklaması (ÇA)", 111};
constexpr Column kLC{Col::LC, "LC", "ÇA", 26};
constexpr Column kComment{Col::Comment, "Comment", "Notlar", 281};

// The columns of a grid, in display order; a column number used by cellEditor, applyCellEdit and
// columnHint is an index into this list, so reordering entries changes which field every cell
// number reaches.
std::vector<Column> columnsOf(TableGrid grid) {
    switch (grid) {
    case TableGrid::DiscreteInputs:
    case TableGrid::Keys:
        return {kNo,
                {Col::FilterOn, "FtON", "FtON", 41},
                {Col::FilterOff, "FtOFF", "FtOFF", 41},
                kLadderComment,
                kLC,
                kComment};
    case TableGrid::DiscreteOutputs:
        return {kNo, kLadderComment, kLC, kComment};
    case TableGrid::SystemFlags:
        // A negative width asks for the column fitted to its texts plus 41 pixels, since system
        // flag names are longer than the plain row numbers of the other grids.
        return {{Col::Name, "No", "No", -41}, kLadderComment, kLC, kComment};
    case TableGrid::TimerTicks:
        return {{Col::Name, "No", "No", 51}, kLadderComment, kLC, kComment};
    case TableGrid::Auxiliaries:
        return {kNo, {Col::Retentive, "Retentive", "Rezerv", 51}, kLadderComment, kLC, kComment};
    case TableGrid::ConfigurationFlags:
        return {{Col::Name, "No", "No", 46},
                {Col::PowerOnValue, "Value", "Değer", 51},
                kLadderComment,
                kLC,
                kComment};
    case TableGrid::Timers:
        // Width 0 fits every column to its texts with no extra pixels.
        return {{Col::Name, "No", "No", 0},
                {Col::TimerMode, "Function", "Fonksiyon", 0},
                {Col::Retentive, "Retentive", "Rezerv", 0},
                {Col::TA, "tA", "tA", 0},
                {Col::TB, "tB", "tB", 0},
                {Col::Unit, "Unit", "Birim", 0},
                {Col::TAMin, "tA.Min.", "tA.Min.", 0},
                {Col::TAMax, "tA.Max.", "tA.Mak.", 0},
                {Col::TBMin, "tB.Min.", "tB.Min.", 0},
                {Col::TBMax, "tB.Max.", "tB.Mak.", 0},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 0},
                {Col::LC, "LC", "ÇA", 0},
                {Col::Comment, "Comment", "Notlar", 0}};
    case TableGrid::Counters:
        return {{Col::Name, "No", "No", 0},
                {Col::Direction, "Type", "Tip", 0},
                {Col::Retentive, "Retentive", "Rezerv", 0},
                {Col::Preset, "Preset", "Preset", 0},
                {Col::MinSet, "Min.SET", "Min.SET", 0},
                {Col::MaxSet, "Max.SET", "Maks.SET", 0},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 0},
                {Col::LC, "LC", "ÇA", 0},
                {Col::Comment, "Comment", "Notlar", 0}};
    case TableGrid::CounterComparators:
        return {{Col::Name, "No", "No", 0},
                {Col::ParamAKind, "Parameter A", "Parametre A", 0},
                {Col::ParamANo, "Param.A No", "Param.A No", 0},
                {Col::Offset, "Offset", "Ofset", 0},
                {Col::Operator, "Operator", "İşlem", 0},
                {Col::ParamBKind, "Parameter B", "Parametre B", 0},
                {Col::ParamBNo, "Param.B No", "Param.B No", 0},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 0},
                {Col::LC, "LC", "ÇA", 0},
                {Col::Comment, "Comment", "Notlar", 0}};
    // The presets grid reads and writes the same CounterComparatorTable records as the comparators
    // grid; only the columns differ.
    case TableGrid::CounterComparatorPresets:
        return {{Col::Name, "No", "No", 0},
                {Col::Preset, "Preset", "Preset", 0},
                {Col::MinSet, "Min.SET", "Min.SET", 0},
                {Col::MaxSet, "Max.SET", "Maks.SET", 0},
                {Col::PresetComment, "Comment", "Notlar", 0}};
    case TableGrid::FastCounters:
        return {{Col::Name, "No", "No", 0},
                {Col::Preset, "Preset", "Preset", 0},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 0},
                {Col::LC, "LC", "ÇA", 0},
                {Col::Comment, "Comment", "Notlar", 0}};
    case TableGrid::AnalogInputs:
        return {{Col::Name, "No", "No", 0},
                {Col::ZeroVolt, "0V Reading Value", "0V Çevrim Değeri", 0},
                {Col::TenVolt, "10V Reading Value", "10V Çevrim Değeri", 0},
                {Col::Samples, "Samples", "Örnekleme Adedi", 0},
                {Col::LcdFormat, "LCD Format", "LCD Formatı", 0},
                {Col::Comment, "Comment", "Notlar", 0}};
    case TableGrid::AnalogComparators:
        return {{Col::Name, "No", "No", 0},
                {Col::ParamAKind, "Parameter A", "Parametre A", 0},
                {Col::ParamANo, "Param.A No", "Param.A No", 0},
                {Col::Operator, "Operator", "İşlem", 0},
                {Col::ParamBKind, "Parameter B", "Parametre B", 0},
                {Col::ParamBNo, "Param.B No", "Param.B No", 0},
                {Col::HysteresisNo, "AnCmpHys No", "AnCmpHys No", 0},
                {Col::AnalogFilterOn, "FtON(sec)", "FtON(san)", 0},
                {Col::AnalogFilterOff, "FtOFF(sec)", "FtOFF(san)", 0},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 0},
                {Col::LC, "LC", "ÇA", 0},
                {Col::Comment, "Comment", "Notlar", 0}};
    case TableGrid::AnalogComparatorPresets:
    // Presets and hysteresis share one layout; hys only changes the value column's title, and
    // analogValues and analogValueFields pick the matching record fields.
    case TableGrid::AnalogComparatorHysteresis: {
        const bool hys = grid == TableGrid::AnalogComparatorHysteresis;
        return {{Col::Name, "No", "No", 0},
                {Col::Preset, hys ? "Hysteresis" : "Preset", hys ? "Histeresiz" : "Preset", 0},
                {Col::MinSet, "Min.SET", "Min.SET", 0},
                {Col::MaxSet, "Max.SET", "Maks.SET", 0},
                {Col::LcdFormat, "LCD Format", "LCD Formatı", 0},
                {Col::PresetComment, "Comment", "Notlar", 0}};
    }
    // Fixed pixel widths here, unlike the fitted widths of the parameter tables above.
    case TableGrid::PasswordFlags:
        return {{Col::Name, "No", "No", 60},
                {Col::Password, "Password", "Şifre", 80},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 200},
                {Col::LC, "LC", "ÇA", 50},
                {Col::Comment, "Comment", "Notlar", 330}};
    case TableGrid::NetworkInputs:
        return {{Col::Name, "No", "No", 70},
                {Col::LadderComment, kLadderComment.en, kLadderComment.tr, 200},
                {Col::LC, "LC", "ÇA", 50},
                {Col::Comment, "Comment", "Notlar", 330}};
    case TableGrid::ModbusSettings:
        return {{Col::Name, "No", "No", 0},
                {Col::BaudRate, "Baud Rate", "Haberleşme Hızı", 0},
                {Col::StopBitParity, "Stop Bit / Parity", "Stop Bit / Parity", 0},
                {Col::MasterCanWrite, "Allow Master to write into",
                 "İstemcinin/\"Master\"ın yazmasına izin ver", 0},
                {Col::MasterCanRead, "Allow Master to read from",
                 "İstemcinin/\"Master\"ın okumasına izin ver", 0},
                {Col::SlaveAddress, "Slave Address:", "Sunucu/\"Slave\" Adresi:", 0},
                {Col::ResponseDelay, "Minimum delay before response to Master (milliseconds):",
                 "\"Master\"a yanıttan önceki minimum bekleme süresi (milisaniye):", 0}};
    }
    // Not reached for any grid listed in the switch; an unlisted grid would get no columns, so
    // validCell refuses all its cells.
    return {};
}

// What identifies a grid apart from its columns: a name for lookup by tableGridName and
// tableGridByName, its row count, the project block its records live in, the prefix of its row
// labels and the window title.
struct GridInfo {
    std::string_view name; // for ladder-cli
    int rows;
    // The block index that applyCellEdit copies to a scratch project and back; grids sharing
    // records must share this index.
    int block;
    std::string_view rowPrefix;
    BiText title;
};

// The per-grid facts; rows bounds every row loop and validCell, so it must not exceed the size of
// the record array that visitRecord indexes for the same grid.
GridInfo infoOf(TableGrid grid) {
    const BiText timers{"Timer Parameters", "Zaman Rölesi Ayarları"};
    const BiText counters{"Counter Parameters", "Sayıcı Ayarları"};
    const BiText comparators{"Counter Comparator Parameters", "Sayıcı Karşılaştırıcı Ayarları"};
    const BiText fast{"Fast Input Counter Parameters", "Hızlı Sayıcı Ayarları"};
    const BiText analogInputs{"0 - 10V Analog Input Parameters", "0 - 10V Analog Giriş Ayarları"};
    const BiText analogComparators{"Analog Comparator Parameters", "Analog Karşılaştırıcı Ayarları"};
    switch (grid) {
    case TableGrid::DiscreteInputs:
        return {"inputs", 28, block::DiscreteInputTable, "DIn", Message(29)};
    case TableGrid::DiscreteOutputs:
        return {"outputs", 20, block::DiscreteOutputTable, "DQ", Message(28)};
    case TableGrid::Auxiliaries:
        return {"aux", 48, block::AuxiliaryTable, "Aux", Message(30)};
    case TableGrid::Keys:
        return {"keys", 3, block::KeyTable, "Key", Message(146)};
    case TableGrid::ConfigurationFlags:
        return {"cfgflags", 4, block::ConfigurationFlagTable, "CfgFlg", Message(206)};
    case TableGrid::SystemFlags:
        // The empty prefix is never used: rowName takes system flag labels from systemFlagName.
        return {"sysflags", 8, block::SystemFlagTable, "", Message(165)};
    case TableGrid::TimerTicks:
        return {"ticks", 2, block::TimerTickTable, "TmrTick", Message(169)};
    case TableGrid::Timers:
        return {"timers", 32, block::TimerTable, "Tmr", timers};
    case TableGrid::Counters:
        return {"counters", 32, block::CounterTable, "Cnt", counters};
    case TableGrid::CounterComparators:
        return {"cntcmp", 32, block::CounterComparatorTable, "CntCmp", comparators};
    case TableGrid::CounterComparatorPresets:
        // The presets grid shares the comparators' block and row count because both edit the same
        // 32 records.
        return {"cntcmp-presets", 32, block::CounterComparatorTable, "CntCmpPrst", comparators};
    case TableGrid::FastCounters:
        return {"fastcounters", 2, block::FastCounterTable, "FstCnt", fast};
    case TableGrid::AnalogInputs:
        return {"aninputs", 4, block::AnalogInputTable, "An10VIn", analogInputs};
    case TableGrid::AnalogComparators:
        return {"ancmp", 16, block::AnalogComparatorTable, "AnCmp", analogComparators};
    case TableGrid::AnalogComparatorPresets:
        return {"ancmp-presets", 16, block::AnalogComparatorTable, "AnCmpPrst", analogComparators};
    case TableGrid::AnalogComparatorHysteresis:
        return {"ancmp-hys", 16, block::AnalogComparatorTable, "AnCmpHys", analogComparators};
    case TableGrid::PasswordFlags:
        return {"passwords",
                4,
                block::PasswordFlagTable,
                "Pswd",
                {"Settings for Special Password Flags", "Özel Şifre Kontakları için Ayarlar"}};
    case TableGrid::NetworkInputs:
        return {"netinputs", 48, block::NetworkInputTable, "NetIn", {"MODBUS Settings", "MODBUS Ayarları"}};
    case TableGrid::ModbusSettings:
        return {"modbus", 1, block::ModbusSettings, "", {"MODBUS Settings", "MODBUS Ayarları"}};
    }
    // Not reached for a listed grid; zero rows makes gridView build no rows and validCell refuse
    // every cell.
    return {"", 0, 0, "", {}};
}

// Every grid once, in the order tableGridByName searches; a grid left out here can no longer be
// found by name.
constexpr std::array<TableGrid, kTableGridCount> kGrids = {TableGrid::DiscreteInputs,
                                                           TableGrid::DiscreteOutputs,
                                                           TableGrid::Auxiliaries,
                                                           TableGrid::Keys,
                                                           TableGrid::ConfigurationFlags,
                                                           TableGrid::SystemFlags,
                                                           TableGrid::TimerTicks,
                                                           TableGrid::Timers,
                                                           TableGrid::Counters,
                                                           TableGrid::CounterComparators,
                                                           TableGrid::CounterComparatorPresets,
                                                           TableGrid::FastCounters,
                                                           TableGrid::AnalogInputs,
                                                           TableGrid::AnalogComparators,
                                                           TableGrid::AnalogComparatorPresets,
                                                           TableGrid::AnalogComparatorHysteresis,
                                                           TableGrid::PasswordFlags,
                                                           TableGrid::NetworkInputs,
                                                           TableGrid::ModbusSettings};

// Calls f with the record behind a row (1-based, in range).
template <typename ProjectT, typename F>
decltype(auto) visitRecord(ProjectT& p, TableGrid grid, int row, F&& f) {
    // Rows are 1-based, so row 1 reads element 0. The caller must have checked the row against
    // infoOf(grid).rows, since the arrays are indexed without a check.
    const auto i = static_cast<std::size_t>(row - 1);
    switch (grid) {
    case TableGrid::DiscreteInputs:
        return f(p.DiscreteInputTable[i]);
    case TableGrid::DiscreteOutputs:
        return f(p.DiscreteOutputTable[i]);
    case TableGrid::Auxiliaries:
        return f(p.AuxiliaryTable[i]);
    case TableGrid::Keys:
        return f(p.KeyTable[i]);
    case TableGrid::ConfigurationFlags:
        return f(p.ConfigurationFlagTable[i]);
    case TableGrid::SystemFlags:
        return f(p.SystemFlagTable[i]);
    case TableGrid::TimerTicks:
        return f(p.TimerTickTable[i]);
    case TableGrid::Timers:
        return f(p.TimerTable[i]);
    case TableGrid::Counters:
        return f(p.CounterTable[i]);
    case TableGrid::CounterComparators:
    // Both grids over one record array, so the callback must branch on the grid as well as the
    // record type when the columns differ, as analogValues does for the analog grids.
    case TableGrid::CounterComparatorPresets:
        return f(p.CounterComparatorTable[i]);
    case TableGrid::FastCounters:
        return f(p.FastCounterTable[i]);
    case TableGrid::AnalogInputs:
        return f(p.AnalogInputTable[i]);
    case TableGrid::AnalogComparators:
    case TableGrid::AnalogComparatorPresets:
    case TableGrid::AnalogComparatorHysteresis:
        return f(p.AnalogComparatorTable[i]);
    case TableGrid::PasswordFlags:
        return f(p.PasswordFlagTable[i]);
    case TableGrid::NetworkInputs:
        return f(p.NetworkInputTable[i]);
    case TableGrid::ModbusSettings:
        return f(p.ModbusSettings);
    }
    // Keeps every path returning the callback's result type, which decltype(auto) needs to be the
    // same for all branches.
    return f(p.DiscreteOutputTable[0]); // not reached: every grid is listed above
}

// --- Texts ---

std::string decimal(std::int64_t v) {
    return std::to_string(v);
}

// Pads the magnitude and puts the sign in front: zeroPadded(42, 5) gives "00042", zeroPadded(-5,
// 3) gives "-005". A wider value is never cut: zeroPadded(123456, 5) gives "123456".
std::string zeroPadded(std::int64_t v, std::size_t width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < width) {
        digits = std::string(width - digits.size(), '0') + digits;
    }
    return v < 0 ? "-" + digits : digits;
}

// Tenths of a second right-aligned into "00.0"; more than three digits show "*.**".
std::string analogFilterText(std::int64_t tenths) {
    // A negative value bypasses the padding and is shown as a plain signed number.
    if (tenths < 0) {
        return decimal(tenths);
    }
    // Three digits always yield "dd.d": 25 pads to "025" and shows "02.5", 250 shows "25.0", 0
    // shows "00.0"; 1234 has four digits and shows "*.**".
    const std::string digits = zeroPadded(tenths, 3);
    if (digits.size() > 3) {
        return "*.**";
    }
    return digits.substr(0, 2) + "." + digits.substr(2);
}

std::string pick(const BiText& t, Language language) {
    return t.in(language);
}

using entry::maskedValue;
using entry::numberRangeMessage;
using entry::rangeMessage;

// The counters' and the analog presets' wording: "... than Preset Value. Preset value will ...".
BiText presetMinAdjustment(std::string_view value, std::string_view valueTr) {
    // The limit messages of the counter and analog preset columns name the value column, so the
    // hysteresis grid passes "Hysteresis" and its messages read "... than Hysteresis Value."
    return {"Min.SET value, you have entered, is GREATER than " + std::string(value) + " Value. " +
                std::string(value) + " value will be set to Min.SET value.",
            "Girdiğiniz Min.SET değeri " + std::string(valueTr) + " değerinden daha BÜYÜK. " +
                std::string(valueTr) + " değeri Min.SET değerine eşitlenecek."};
}
BiText presetMaxAdjustment(std::string_view value, std::string_view valueTr) {
    return {"Max.SET value, you have entered, is LESS than " + std::string(value) + " Value. " +
                std::string(value) + " value will be set to Max.SET value.",
            "Girdiğiniz Maks.SET değeri " + std::string(valueTr) + " değerinden daha KÜÇÜK. " +
                std::string(valueTr) + " değeri Maks.SET değerine eşitlenecek."};
}

// A list editor's input must be a whole decimal number and nothing else: "3" gives 3, while "",
// "3x" and " 3" give nothing. A negative number such as "-1" parses here and is refused later by
// commitList's range check.
std::optional<int> listPosition(std::string_view input) {
    int value = 0;
    const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), value);
    if (ec != std::errc() || end != input.data() + input.size() || input.empty()) {
        return std::nullopt;
    }
    return value;
}

// The three results a commit builds; only adjusted and refused carry a message for showEditResult.
EditResult stored() {
    return {EditOutcome::Stored, {}};
}
EditResult adjusted(BiText message) {
    return {EditOutcome::Adjusted, std::move(message)};
}
EditResult refused(BiText message) {
    return {EditOutcome::Refused, std::move(message)};
}

// --- Lists ---

int paramNumberMax(TableGrid grid, std::int32_t kind) {
    // How many numbers a parameter kind offers in the list: every counter comparator kind 0..2
    // offers 32, the analog kinds offer 2, 4 or 16. Any other kind gives 0, which editorOf turns
    // into no editor at all.
    if (grid == TableGrid::CounterComparators) {
        return kind >= 0 && kind <= 2 ? 32 : 0;
    }
    switch (kind) { // analog: PTC, AnIn, AnCmpPrst
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 16;
    default:
        return 0;
    }
}

// The items "1".."count"; the stored numbers are 1-based, so editors select number - 1 and
// commitList stores position + 1.
std::vector<std::string> numberItems(int count) {
    std::vector<std::string> items;
    for (int n = 1; n <= count; ++n) {
        items.push_back(decimal(n));
    }
    return items;
}

template <typename F> std::vector<std::string> textItems(int count, F&& text) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(text(i));
    }
    return items;
}

// The list index to preselect, or -1 when the stored value lies outside the list: indexIn(3, 12)
// gives 3, indexIn(12, 12) and indexIn(-1, 3) give -1.
int indexIn(std::int64_t value, int count) {
    return value >= 0 && value < count ? static_cast<int>(value) : -1;
}

// The LCD format list of a column: the inputs and presets offer five places, the hysteresis four.
std::vector<std::string> formatItems(TableGrid grid) {
    // All three lists have three entries, matching indexIn(..., 3) in the editors; the analog
    // inputs take theirs from lcdFormatListText.
    if (grid == TableGrid::AnalogComparatorHysteresis) {
        return {"####", "##.#", "#.##"};
    }
    if (grid == TableGrid::AnalogComparatorPresets) {
        return {"#####", "###.#", "##.##"};
    }
    return textItems(3, [](int i) { return lcdFormatListText(i); });
}

// The value, limits and format of an analog preset or hysteresis row.
struct AnalogValueFields {
    std::int32_t& value;
    std::int32_t& minSet;
    std::int32_t& maxSet;
    std::int32_t& format;
    CommentText& comment;
};
// Writable references into the preset or the hysteresis group of one record, so a commit can go
// through the same code for both grids.
AnalogValueFields analogValueFields(AnalogComparatorRecord& r, TableGrid grid) {
    if (grid == TableGrid::AnalogComparatorHysteresis) {
        return {r.Hysteresis, r.HysteresisMinSet, r.HysteresisMaxSet, r.HysteresisLcdFormat,
                r.HysteresisComment};
    }
    return {r.Preset, r.MinSet, r.MaxSet, r.PresetLcdFormat, r.PresetComment};
}
// Deleted so that no one can take writable references from a const record.
AnalogValueFields analogValueFields(const AnalogComparatorRecord& r, TableGrid grid) = delete;

// The same fields read-only, by value.
struct AnalogValues {
    std::int32_t value, minSet, maxSet, format;
    const CommentText* comment;
};
// The read-only counterpart of analogValueFields; comment points into the record and is valid only
// while the record lives.
AnalogValues analogValues(const AnalogComparatorRecord& r, TableGrid grid) {
    if (grid == TableGrid::AnalogComparatorHysteresis) {
        return {r.Hysteresis, r.HysteresisMinSet, r.HysteresisMaxSet, r.HysteresisLcdFormat,
                &r.HysteresisComment};
    }
    return {r.Preset, r.MinSet, r.MaxSet, r.PresetLcdFormat, &r.PresetComment};
}

// --- The masked columns' rules ---

// One masked column: the entry's mask, the range it stores, and the words its messages and its
// window's hint line are made of. A plain column refuses what lies outside [low, high] with
// outOfRange; a limited one keeps a value between its record's Min and Max, themselves within
// [low, high], and names them with its limit words.
struct NumberRule {
    std::string mask;
    std::int64_t low = 0;
    std::int64_t high = 0;
    BiText outOfRange;                       // plain columns
    std::optional<entry::LimitWords> limits; // the value, Min and Max columns
    BiText noNumber;                         // an entry that is no number, when not the range message
    BiText hint;                             // the window's line about the column, or empty
};

// Tenths of a second as seconds: 250 gives "25.0", 0 gives "0.0".
std::string tenths(std::int64_t v) {
    return decimal(v / 10) + "." + decimal(v % 10);
}

// "Min.Set <= Preset <= Max.Set,   -999 <= Min.Set <= Max.Set,   Min.Set <= Max.Set <= 1000"
BiText limitHint(std::string_view what, std::string_view whatTr, std::int64_t low, std::int64_t high) {
    // Builds the English and Turkish hint lines from the same bounds, so that they always name the
    // rule's real floor and ceiling.
    const auto line = [&](std::string_view head, std::string_view w) {
        return std::string(head) + ":   Min.Set <= " + std::string(w) + " <= Max.Set,   " + decimal(low) +
               " <= Min.Set <= Max.Set,   Min.Set <= Max.Set <= " + decimal(high);
    };
    return {line("Valid range", what), line("Tanımlı Aralık", whatTr)};
}

// The words commitLimited uses for a preset-like column: its Min and Max names in both languages,
// the floor and ceiling as text, and the two adjustment messages that name the value column.
entry::LimitWords presetWords(std::string_view what, std::string_view whatTr, std::int64_t low,
                              std::int64_t high) {
    return {"Min.SET",
            "Min.SET",
            "Max.SET",
            "Maks.SET",
            decimal(low),
            decimal(high),
            presetMinAdjustment(what, whatTr),
            presetMaxAdjustment(what, whatTr)};
}

// A column refused outside [low, high]. An empty outOfRange, judged by its English text, falls
// back to the generic range message, so plainRule(mask, 1, 250) refuses with numberRangeMessage(1,
// 250).
NumberRule plainRule(std::string mask, std::int64_t low, std::int64_t high, BiText outOfRange = {},
                     BiText hint = {}) {
    NumberRule r;
    r.mask = std::move(mask);
    r.low = low;
    r.high = high;
    // An outOfRange whose English text is empty is replaced even if it carries Turkish text.
    r.outOfRange = outOfRange.en.empty() ? numberRangeMessage(low, high) : std::move(outOfRange);
    r.hint = std::move(hint);
    return r;
}

// A column whose value must stay between its record's Min and Max; commitMasked supplies the
// record's fields and copies low and high into their floor and ceiling.
NumberRule limitedRule(std::string mask, std::int64_t low, std::int64_t high, entry::LimitWords words,
                       BiText hint = {}) {
    NumberRule r;
    r.mask = std::move(mask);
    r.low = low;
    r.high = high;
    r.limits = std::move(words);
    r.hint = std::move(hint);
    return r;
}

// The filter columns store hundredths of a second in a byte, 0..250; the hint reads, for example,
// "FtON: OFF -> ON filter time (0 - " followed by filterTimeText(250) and " seconds)".
NumberRule filterRule(std::string_view name, std::string_view en, std::string_view tr) {
    const std::int64_t high = 250; // hundredths of a second in a byte
    const std::string range = " (" + decimal(0) + " - " + filterTimeText(high);
    return plainRule("!9.99;0;0", 0, high, Message(68),
                     {std::string(name) + ": " + std::string(en) + range + " seconds)",
                      std::string(name) + ": " + std::string(tr) + range + " saniye)"});
}

// A timer's presets follow its unit: mask, ceiling and the ceiling's text. Nothing for a damaged unit.
std::optional<NumberRule> timerRule(const TimerRecord& t, bool isTB) {
    // An unknown unit yields no rule, and then neither editorOf nor commitTimerValue opens or
    // stores anything for that timer's values.
    if (!isKnownUnit(t.Unit)) {
        return std::nullopt;
    }
    // The dereference relies on the isKnownUnit check above; the ceiling and its shown text change
    // with the unit, so a timer's rule must be rebuilt after every unit change and never cached.
    const std::int64_t unitMax = *UnitMaximum(t.Unit);
    const std::string maxText = TimerValueText(t.Unit, unitMax);
    NumberRule r = isTB ? limitedRule(unitEditMask(t.Unit), 0, unitMax,
                                      {"tB.Min", "tB.Min", "tB.Max", "tB.Mak", "0", maxText,
                                       entry::minAdjustment("tB", "tB", "tB.Min.", "tB.Min."),
                                       entry::maxAdjustment("tB", "tB", "tB.Max.", "tB.Mak.")})
                        : limitedRule(unitEditMask(t.Unit), 0, unitMax,
                                      {"tA.Min", "tA.Min", "tA.Max", "tA.Mak", "0", maxText,
                                       entry::minAdjustment("tA", "tA", "tA.Min.", "tA.Min."),
                                       entry::maxAdjustment("tA", "tA", "tA.Max.", "tA.Mak.")});
    r.noNumber = entry::wrongTimeValue(); // for the maxima; the others name their range
    return r;
}

// The rule of a masked column that does not depend on its record (all but the timers').
std::optional<NumberRule> numberRule(TableGrid grid, Col col) {
    // Two steps: columns whose rule is the same in every grid return at once, while Preset, MinSet
    // and MaxSet fall through to a rule chosen by grid. Any column without a case, including all
    // text, toggle and list columns, gets no rule.
    switch (col) {
    case Col::FilterOn:
        return filterRule("FtON", "OFF -> ON filter time", "OFF -> ON filtre süresi");
    case Col::FilterOff:
        return filterRule("FtOFF", "ON -> OFF filter time", "ON -> OFF filtre süresi");
    case Col::AnalogFilterOn:
    case Col::AnalogFilterOff: {
        const std::int64_t high = 250; // tenths of a second
        const std::string range = tenths(0) + " - " + tenths(high);
        return plainRule(
            "!99.9;0;0", 0, high,
            {"Valid filter time interval is: " + range + " seconds. Please enter a new value...",
             "Tanımlı filtre süresi aralığı: " + range + " saniyedir. Lütfen yeni bir değer girin..."});
    }
    case Col::Offset: {
        const std::string range = decimal(-9999) + " ... " + decimal(9999);
        return plainRule("!#9999;0;0", -9999, 9999, {}, {"Offset : " + range, "Ofset : " + range});
    }
    case Col::ZeroVolt:
    case Col::TenVolt:
        return plainRule("!#999;0;0", -999, 1000);
    case Col::SlaveAddress:
        return plainRule("!999;0;0", 1, 255, Message(NamedMessage::SlaveAddressRange));
    case Col::ResponseDelay:
        return plainRule("!999;0;0", 0, 250, Message(NamedMessage::ResponseDelayRange));
    case Col::Preset:
    case Col::MinSet:
    case Col::MaxSet:
        break;
    default:
        return std::nullopt;
    }
    // The same three columns mean different ranges per grid: a fast counter's preset is plain
    // 1..250, counter presets are limited to 0..65535, analog presets to -999..1000 and hysteresis
    // to 1..250.
    switch (grid) {
    case TableGrid::FastCounters:
        return plainRule("!999;0;0", 1, 250);
    case TableGrid::Counters:
    case TableGrid::CounterComparatorPresets:
        return limitedRule("!99999;0;0", 0, 65535, presetWords("Preset", "Preset", 0, 65535));
    case TableGrid::AnalogComparatorPresets:
        return limitedRule("!#999;0;0", -999, 1000, presetWords("Preset", "Preset", -999, 1000),
                           limitHint("Preset", "Preset", -999, 1000));
    case TableGrid::AnalogComparatorHysteresis:
        return limitedRule("!999;0;0", 1, 250, presetWords("Hysteresis", "Histeresiz", 1, 250),
                           limitHint("Hysteresis", "Histeresiz", 1, 250));
    default:
        return std::nullopt;
    }
}

// Only the discrete input and key grids pass true to toggleLadderCommentShown; every other grid
// toggles LC with false.
bool lcToggleNeedsText(TableGrid grid) {
    return grid == TableGrid::DiscreteInputs || grid == TableGrid::Keys;
}

// --- One cell: its text, colour, editor and commit ---

class Cell {
  public:
    // A view of one cell that keeps a reference to the project; it is built per use in gridView,
    // cellEditor and applyCellEdit and must not outlive the project.
    Cell(const Project& p, TableGrid grid, int row, Col col) : p_(p), grid_(grid), row_(row), col_(col) {}

    // Each public query resolves the row's record once and hands it to a template instantiated for
    // that record type, so each record type compiles only the branches its fields allow.
    std::string text(Language lang) const {
        return visitRecord(p_, grid_, row_, [&](const auto& r) { return textOf(r, lang); });
    }
    bool red() const {
        return visitRecord(p_, grid_, row_, [&](const auto& r) { return redOf(r); });
    }
    CellEditor editor(Language lang) const {
        return visitRecord(p_, grid_, row_, [&](const auto& r) { return editorOf(r, lang); });
    }

  private:
    // Shared fields are tested first with requires-expressions, then the record's own columns. A
    // column the record does not have falls through to an empty text, which is what the Name
    // column and any mismatched column show.
    template <typename R> std::string textOf(const R& r, Language lang) const {
        // Needs both fields, so a record with only a comment does not get the LadderComment and LC
        // branches.
        if constexpr (requires {
                          r.LadderComment;
                          r.ShowLadderComment;
                      }) {
            if (col_ == Col::LadderComment) {
                return ladder::text(r.LadderComment);
            }
            if (col_ == Col::LC) {
                return pick(yesNoText(r.ShowLadderComment), lang);
            }
        }
        if constexpr (requires { r.Comment; }) {
            if (col_ == Col::Comment) {
                return ladder::text(r.Comment);
            }
        }
        if constexpr (requires { r.Retentive; }) {
            if (col_ == Col::Retentive) {
                return pick(yesNoText(r.Retentive), lang);
            }
        }
        if constexpr (std::is_same_v<R, DiscreteInputRecord>) {
            if (col_ == Col::FilterOn || col_ == Col::FilterOff) {
                return filterTimeText(col_ == Col::FilterOn ? r.FilterOn : r.FilterOff);
            }
        } else if constexpr (std::is_same_v<R, ConfigurationFlagRecord>) {
            if (col_ == Col::PowerOnValue) {
                return pick(offOnText(r.PowerOnValue), lang);
            }
        } else if constexpr (std::is_same_v<R, TimerRecord>) {
            switch (col_) {
            case Col::TimerMode:
                return pick(timerModeName(r.Mode), lang);
            case Col::TA:
                return TimerValueText(r, r.TA, false);
            case Col::TB:
                return TimerValueText(r, r.TB, true);
            case Col::Unit:
                return pick(unitName(r.Unit), lang);
            case Col::TAMin:
                return TimerValueText(r, r.TAMin, false);
            case Col::TAMax:
                return TimerValueText(r, r.TAMax, false);
            case Col::TBMin:
                return TimerValueText(r, r.TBMin, true);
            case Col::TBMax:
                return TimerValueText(r, r.TBMax, true);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, CounterRecord>) {
            switch (col_) {
            case Col::Direction:
                return pick(counterDirectionName(r.Direction), lang);
            case Col::Preset:
                return decimal(r.Preset);
            case Col::MinSet:
                return decimal(r.MinSet);
            case Col::MaxSet:
                return decimal(r.MaxSet);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, CounterComparatorRecord>) {
            switch (col_) {
            case Col::ParamAKind:
                return counterParamKindText(r.ParamAKind);
            case Col::ParamANo:
                return decimal(r.ParamANo);
            case Col::Offset:
                return decimal(r.Offset);
            case Col::Operator:
                return comparatorOperatorText(r.Operator);
            case Col::ParamBKind:
                return counterParamKindText(r.ParamBKind);
            case Col::ParamBNo:
                return decimal(r.ParamBNo);
            case Col::Preset:
                return decimal(r.Preset);
            case Col::MinSet:
                return decimal(r.MinSet);
            case Col::MaxSet:
                return decimal(r.MaxSet);
            case Col::PresetComment:
                return ladder::text(r.PresetComment);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, FastCounterRecord>) {
            if (col_ == Col::Preset) {
                return decimal(r.Preset);
            }
        } else if constexpr (std::is_same_v<R, AnalogInputRecord>) {
            switch (col_) {
            case Col::ZeroVolt:
                return decimal(r.ZeroVoltValue);
            case Col::TenVolt:
                return decimal(r.TenVoltValue);
            case Col::Samples:
                return analogSamplesText(r.Samples);
            case Col::LcdFormat:
                return lcdFormatGridText(r.LcdFormat);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, AnalogComparatorRecord>) {
            const AnalogValues fields = analogValues(r, grid_);
            switch (col_) {
            case Col::ParamAKind:
                return analogParamKindText(r.ParamAKind);
            case Col::ParamANo:
                return decimal(r.ParamANo);
            case Col::Operator:
                return analogOperatorText(r.Operator);
            case Col::ParamBKind:
                return analogParamKindText(r.ParamBKind);
            case Col::ParamBNo:
                return decimal(r.ParamBNo);
            case Col::HysteresisNo:
                // The hysteresis number is shown only for operators 6 and 7, the two operators
                // analogComparatorEquation writes with an AnCmpHys term; any other operator shows
                // "---" whatever the stored number is.
                return r.Operator == 6 || r.Operator == 7 ? decimal(r.HysteresisNo) : "---";
            case Col::AnalogFilterOn:
                return analogFilterText(r.FilterOn);
            case Col::AnalogFilterOff:
                return analogFilterText(r.FilterOff);
            case Col::Preset:
                return decimal(fields.value);
            case Col::MinSet:
                return decimal(fields.minSet);
            case Col::MaxSet:
                return decimal(fields.maxSet);
            case Col::LcdFormat:
                return lcdFormatGridText(fields.format);
            case Col::PresetComment:
                return ladder::text(*fields.comment);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, PasswordFlagRecord>) {
            if (col_ == Col::Password) {
                return ladder::text(r.Password);
            }
        } else if constexpr (std::is_same_v<R, ModbusSettingsRecord>) {
            switch (col_) {
            case Col::BaudRate:
                return modbusBaudRateText(r.BaudRate);
            case Col::StopBitParity:
                return modbusStopBitParityText(r.StopBitParity);
            case Col::MasterCanWrite:
                return pick(yesNoText(r.MasterCanWrite), lang);
            case Col::MasterCanRead:
                return pick(yesNoText(r.MasterCanRead), lang);
            case Col::SlaveAddress:
                return ThreeDigitText(r.SlaveAddress);
            case Col::ResponseDelay:
                return ThreeDigitText(r.ResponseToMasterDelay);
            default:
                break;
            }
        }
        return {};
    }

    // A cell is red when its value differs from the plain setting: LC shown, retentive on, a
    // filter time above 0, a power-on value of 1, a timer minimum above 0 or maximum below its
    // unit's ceiling.
    template <typename R> bool redOf(const R& r) const {
        if constexpr (requires { r.ShowLadderComment; }) {
            if (col_ == Col::LC) {
                return r.ShowLadderComment == 1;
            }
        }
        if constexpr (requires { r.Retentive; }) {
            if (col_ == Col::Retentive) {
                return r.Retentive == 1;
            }
        }
        if constexpr (std::is_same_v<R, DiscreteInputRecord>) {
            return (col_ == Col::FilterOn && r.FilterOn != 0) || (col_ == Col::FilterOff && r.FilterOff != 0);
        } else if constexpr (std::is_same_v<R, ConfigurationFlagRecord>) {
            return col_ == Col::PowerOnValue && r.PowerOnValue == 1;
        } else if constexpr (std::is_same_v<R, TimerRecord>) {
            // An unknown unit gives no maximum, so neither maximum column turns red for that
            // timer.
            const auto max = UnitMaximum(r.Unit);
            switch (col_) {
            case Col::Unit:
                // The unit column is red for every unit from FstCnt1 to TmrTick2, inclusive, in
                // the order of time_unit.
                return r.Unit >= time_unit::FstCnt1 && r.Unit <= time_unit::TmrTick2;
            case Col::TAMin:
                return r.TAMin != 0;
            case Col::TBMin:
                return r.TBMin != 0;
            case Col::TAMax:
                // With a ceiling of 1000, a TAMax of 999 is red and a TAMax of 1000 is not.
                return max && r.TAMax < *max;
            case Col::TBMax:
                return max && r.TBMax < *max;
            default:
                return false;
            }
        } else if constexpr (std::is_same_v<R, PasswordFlagRecord>) {
            // Any password other than "0000" stands out.
            return col_ == Col::Password &&
                   ladder::text(r.Password).find_first_not_of('0') != std::string::npos;
        }
        return false;
    }

    // The editor kind chosen here decides how applyCellEdit commits the input, so a column that
    // changes editor kind here must change its commit path the same way.
    template <typename R> CellEditor editorOf(const R& r, Language lang) const {
        if constexpr (requires {
                          r.LadderComment;
                          r.ShowLadderComment;
                      }) {
            if (col_ == Col::LadderComment) {
                return textCellEditor(ladder::text(r.LadderComment), 20);
            }
            if (col_ == Col::LC) {
                return toggleCellEditor();
            }
        }
        if constexpr (requires { r.Comment; }) {
            if (col_ == Col::Comment) {
                return textCellEditor(ladder::text(r.Comment), 45);
            }
        }
        if constexpr (requires { r.Retentive; }) {
            if (col_ == Col::Retentive) {
                return toggleCellEditor();
            }
        }
        if constexpr (std::is_same_v<R, DiscreteInputRecord>) {
            if (col_ == Col::FilterOn || col_ == Col::FilterOff) {
                return maskedCellEditor(mask(),
                                        filterTimeText(col_ == Col::FilterOn ? r.FilterOn : r.FilterOff));
            }
        } else if constexpr (std::is_same_v<R, ConfigurationFlagRecord>) {
            if (col_ == Col::PowerOnValue) {
                return toggleCellEditor();
            }
        } else if constexpr (std::is_same_v<R, TimerRecord>) {
            // The timer value columns open nothing while the unit is unknown, and the tB columns
            // open nothing while the mode does not use tB; commitTimerValue applies the same two
            // conditions.
            const auto valueEditor = [&](std::int32_t value, bool isTB) {
                if (!isKnownUnit(r.Unit) || (isTB && !timerModeUsesTB(r.Mode))) {
                    return CellEditor{};
                }
                // The dereference holds because the known-unit test above is the same test
                // timerRule makes.
                return maskedCellEditor(timerRule(r, isTB)->mask, TimerValueText(r.Unit, value));
            };
            switch (col_) {
            case Col::TimerMode:
                return listCellEditor(textItems(12, [&](int i) { return pick(timerModeName(i), lang); }),
                                      indexIn(r.Mode, 12));
            case Col::Unit:
                return listCellEditor(textItems(9, [&](int i) { return pick(unitName(i), lang); }),
                                      indexIn(r.Unit, 9));
            case Col::TA:
                return valueEditor(r.TA, false);
            case Col::TB:
                return valueEditor(r.TB, true);
            case Col::TAMin:
                return valueEditor(r.TAMin, false);
            case Col::TAMax:
                return valueEditor(r.TAMax, false);
            case Col::TBMin:
                return valueEditor(r.TBMin, true);
            case Col::TBMax:
                return valueEditor(r.TBMax, true);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, CounterRecord>) {
            switch (col_) {
            case Col::Direction:
                return toggleCellEditor();
            case Col::Preset:
                return maskedCellEditor(mask(), zeroPadded(r.Preset, 5));
            case Col::MinSet:
                return maskedCellEditor(mask(), zeroPadded(r.MinSet, 5));
            case Col::MaxSet:
                return maskedCellEditor(mask(), zeroPadded(r.MaxSet, 5));
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, CounterComparatorRecord>) {
            const auto kinds = [] { return textItems(3, [](int i) { return counterParamKindText(i); }); };
            switch (col_) {
            case Col::ParamAKind:
                return listCellEditor(kinds(), indexIn(r.ParamAKind, 3));
            case Col::ParamBKind:
                return listCellEditor(kinds(), indexIn(r.ParamBKind, 3));
            case Col::ParamANo:
                // The stored numbers start at 1: ParamANo 1 preselects item 0, while a stored 0 or
                // 33 preselects nothing.
                return listCellEditor(numberItems(32), indexIn(std::int64_t{r.ParamANo} - 1, 32));
            case Col::ParamBNo:
                return listCellEditor(numberItems(32), indexIn(std::int64_t{r.ParamBNo} - 1, 32));
            case Col::Offset:
                // Both texts fill five places: -12 starts as "-0012", 12 as "00012".
                return maskedCellEditor(mask(),
                                        r.Offset < 0 ? zeroPadded(r.Offset, 4) : zeroPadded(r.Offset, 5));
            case Col::Operator:
                return listCellEditor(textItems(6, [](int i) { return comparatorOperatorText(i); }),
                                      indexIn(r.Operator, 6));
            case Col::Preset:
                return maskedCellEditor(mask(), zeroPadded(r.Preset, 5));
            case Col::MinSet:
                return maskedCellEditor(mask(), zeroPadded(r.MinSet, 5));
            case Col::MaxSet:
                return maskedCellEditor(mask(), zeroPadded(r.MaxSet, 5));
            case Col::PresetComment:
                return textCellEditor(ladder::text(r.PresetComment), 45);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, FastCounterRecord>) {
            if (col_ == Col::Preset) {
                return maskedCellEditor(mask(), zeroPadded(r.Preset, 3));
            }
        } else if constexpr (std::is_same_v<R, AnalogInputRecord>) {
            // Both texts fill four places: -5 starts as "-005", 5 as "0005".
            const auto reading = [](std::int32_t v) { return v < 0 ? zeroPadded(v, 3) : zeroPadded(v, 4); };
            switch (col_) {
            case Col::ZeroVolt:
                return maskedCellEditor(mask(), reading(r.ZeroVoltValue));
            case Col::TenVolt:
                return maskedCellEditor(mask(), reading(r.TenVoltValue));
            case Col::Samples:
                return listCellEditor(textItems(5, [](int i) { return analogSamplesText(i); }),
                                      indexIn(r.Samples, 5));
            case Col::LcdFormat:
                return listCellEditor(formatItems(grid_), indexIn(r.LcdFormat, 3));
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, AnalogComparatorRecord>) {
            const auto kinds = [] { return textItems(3, [](int i) { return analogParamKindText(i); }); };
            // The number list follows the row's kind: kind 1 offers "1".."4"; an unknown kind
            // opens no editor for the number at all.
            const auto numbers = [&](std::int32_t kind, std::int32_t number) {
                const int count = paramNumberMax(grid_, kind);
                return count == 0
                           ? CellEditor{}
                           : listCellEditor(numberItems(count), indexIn(std::int64_t{number} - 1, count));
            };
            const AnalogValues fields = analogValues(r, grid_);
            const bool hys = grid_ == TableGrid::AnalogComparatorHysteresis;
            // Hysteresis values start in three places (7 becomes "007"); presets fill four places
            // with or without a sign, as the analog input readings do.
            const auto valueText = [&](std::int32_t v) {
                return hys ? zeroPadded(v, 3) : (v < 0 ? zeroPadded(v, 3) : zeroPadded(v, 4));
            };
            switch (col_) {
            case Col::ParamAKind:
                return listCellEditor(kinds(), indexIn(r.ParamAKind, 3));
            case Col::ParamBKind:
                return listCellEditor(kinds(), indexIn(r.ParamBKind, 3));
            case Col::ParamANo:
                return numbers(r.ParamAKind, r.ParamANo);
            case Col::ParamBNo:
                return numbers(r.ParamBKind, r.ParamBNo);
            case Col::Operator:
                return listCellEditor(textItems(8, [](int i) { return analogOperatorText(i); }),
                                      indexIn(r.Operator, 8));
            case Col::HysteresisNo:
                return listCellEditor(numberItems(16), indexIn(std::int64_t{r.HysteresisNo} - 1, 16));
            case Col::AnalogFilterOn:
                return maskedCellEditor(mask(), analogFilterText(r.FilterOn));
            case Col::AnalogFilterOff:
                return maskedCellEditor(mask(), analogFilterText(r.FilterOff));
            case Col::Preset:
                return maskedCellEditor(mask(), valueText(fields.value));
            case Col::MinSet:
                return maskedCellEditor(mask(), valueText(fields.minSet));
            case Col::MaxSet:
                return maskedCellEditor(mask(), valueText(fields.maxSet));
            case Col::LcdFormat:
                return listCellEditor(formatItems(grid_), indexIn(fields.format, 3));
            case Col::PresetComment:
                return textCellEditor(ladder::text(*fields.comment), 45);
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, PasswordFlagRecord>) {
            if (col_ == Col::Password) {
                return textCellEditor(ladder::text(r.Password), 4);
            }
        } else if constexpr (std::is_same_v<R, ModbusSettingsRecord>) {
            switch (col_) {
            case Col::BaudRate:
                return listCellEditor(textItems(3, [](int i) { return modbusBaudRateText(i); }),
                                      indexIn(r.BaudRate, 3));
            case Col::StopBitParity:
                return listCellEditor(textItems(4, [](int i) { return modbusStopBitParityText(i); }),
                                      indexIn(r.StopBitParity, 4));
            case Col::MasterCanWrite:
            case Col::MasterCanRead:
                return toggleCellEditor();
            case Col::SlaveAddress:
                return maskedCellEditor(mask(), ThreeDigitText(r.SlaveAddress));
            case Col::ResponseDelay:
                return maskedCellEditor(mask(), ThreeDigitText(r.ResponseToMasterDelay));
            default:
                break;
            }
        }
        return {};
    }

    // The mask of a masked column whose rule does not depend on the record.
    std::string mask() const {
        // Rebuilds the column's rule for its mask only; for the timer columns this is empty, which
        // is why the timer branch asks timerRule instead.
        const std::optional<NumberRule> rule = numberRule(grid_, col_);
        return rule ? rule->mask : std::string();
    }

    // A reference, so a Cell sees the project as it is at each call and must not outlive it.
    const Project& p_;
    TableGrid grid_;
    int row_;
    Col col_;
};

// --- Commits ---

entry::LimitField limitField(Col col) {
    // Which of the three fields of a limited group a column edits; every column not listed, Preset
    // and TA and TB included, edits the value itself.
    switch (col) {
    case Col::MinSet:
    case Col::TAMin:
    case Col::TBMin:
        return entry::LimitField::Min;
    case Col::MaxSet:
    case Col::TAMax:
    case Col::TBMax:
        return entry::LimitField::Max;
    default:
        return entry::LimitField::Value;
    }
}

// Writable references to a value and its two limits, with the rule's floor and ceiling that the
// limits must stay within.
struct Limits {
    std::int32_t& value;
    std::int32_t& minSet;
    std::int32_t& maxSet;
    std::int64_t floor;
    std::int64_t ceiling;
};

// Maps the shared limit logic onto this file's results; any outcome kind other than stored or
// adjusted ends as refused with the outcome's message.
EditResult commitLimited(Col col, std::int64_t v, Limits f, const entry::LimitWords& w) {
    const entry::LimitOutcome o =
        entry::commitLimited(limitField(col), v, f.value, f.minSet, f.maxSet, f.floor, f.ceiling, w);
    switch (o.kind) {
    case entry::LimitOutcome::Stored:
        return stored();
    case entry::LimitOutcome::Adjusted:
        return adjusted(o.message);
    case entry::LimitOutcome::Refused:
        break;
    }
    return refused(o.message);
}

// The column's group follows its name: TB, TBMin and TBMax edit tB, every other timer value column
// edits tA. The entry is turned into a total in the unit before the limits are checked, and an
// entry that cannot be turned into a total is refused with the wrong-time message.
EditResult commitTimerValue(TimerRecord& t, Col col, std::int64_t v) {
    const bool isTB = col == Col::TB || col == Col::TBMin || col == Col::TBMax;
    const std::optional<NumberRule> rule = timerRule(t, isTB);
    if (!rule || (isTB && !timerModeUsesTB(t.Mode))) {
        return {EditOutcome::NoEditor, {}};
    }
    const auto total = entry::timeEntryToTotal(t.Unit, v);
    if (!total) {
        return refused(entry::wrongTimeValue());
    }
    return isTB ? commitLimited(col, *total, {t.TB, t.TBMin, t.TBMax, rule->low, rule->high}, *rule->limits)
                : commitLimited(col, *total, {t.TA, t.TAMin, t.TAMax, rule->low, rule->high}, *rule->limits);
}

// A password: blanks count as 0, short ones get leading zeros, letters become capitals; one error
// per character outside 0..9 and A..F.
EditResult commitPassword(PasswordFlagRecord& r, const std::string& input) {
    // The entry is normalised before it is stored, so the record always holds the normalised text,
    // never the raw input.
    const PasswordEntry entry = normalizePassword(input);
    if (!entry.valid()) {
        EditResult result = refused(Message(NamedMessage::PasswordCharacters));
        // The count of invalid characters goes into times, so showEditResult shows the error once
        // for each bad character, and three bad characters give three message boxes.
        result.times = entry.invalidCharacters;
        return result;
    }
    setText(r.Password, entry.password);
    return stored();
}

// Every text except a password must be encodable in code page 1254; the password skips that check
// because normalizePassword decides which characters it takes.
EditResult commitText(TableGrid grid, Project& p, int row, Col col, const std::string& input) {
    if (col == Col::Password) {
        return visitRecord(p, grid, row, [&](auto& r) -> EditResult {
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(r)>, PasswordFlagRecord>) {
                return commitPassword(r, input);
            }
            return {EditOutcome::NoEditor, {}};
        });
    }
    // Refusing here, before any record is touched, keeps a text that cannot be encoded out of the
    // project.
    if (!cp1254::canEncode(input)) {
        return refused(entry::notInCodePage());
    }
    return visitRecord(p, grid, row, [&](auto& r) -> EditResult {
        using R = std::remove_reference_t<decltype(r)>;
        if constexpr (requires {
                          r.LadderComment;
                          r.ShowLadderComment;
                      }) {
            if (col == Col::LadderComment) {
                storeLadderComment(r.LadderComment, r.ShowLadderComment, input);
                return stored();
            }
        }
        if constexpr (requires { r.Comment; }) {
            if (col == Col::Comment) {
                setText(r.Comment, input);
                return stored();
            }
        }
        if constexpr (std::is_same_v<R, CounterComparatorRecord>) {
            if (col == Col::PresetComment) {
                setText(r.PresetComment, input);
                return stored();
            }
        }
        if constexpr (std::is_same_v<R, AnalogComparatorRecord>) {
            if (col == Col::PresetComment) {
                setText(analogValueFields(r, grid).comment, input);
                return stored();
            }
        }
        return {EditOutcome::NoEditor, {}};
    });
}

// A toggle ignores the input; each field flips between 0 and 1, except LC, whose change is left to
// toggleLadderCommentShown.
EditResult commitToggle(TableGrid grid, Project& p, int row, Col col) {
    // Any nonzero value becomes 0 and 0 becomes 1, so a stored 2 flips to 0.
    const auto flip = [](std::int32_t& v) { v = v == 0 ? 1 : 0; };
    return visitRecord(p, grid, row, [&](auto& r) -> EditResult {
        using R = std::remove_reference_t<decltype(r)>;
        if constexpr (requires {
                          r.LadderComment;
                          r.ShowLadderComment;
                      }) {
            if (col == Col::LC) {
                // When the helper reports no change the result is Unchanged, so applyCellEdit on a
                // document writes nothing back.
                return toggleLadderCommentShown(r.LadderComment, r.ShowLadderComment, lcToggleNeedsText(grid))
                           ? stored()
                           : EditResult{EditOutcome::Unchanged, {}};
            }
        }
        if constexpr (requires { r.Retentive; }) {
            if (col == Col::Retentive) {
                flip(r.Retentive);
                return stored();
            }
        }
        if constexpr (std::is_same_v<R, ConfigurationFlagRecord>) {
            if (col == Col::PowerOnValue) {
                flip(r.PowerOnValue);
                return stored();
            }
        }
        if constexpr (std::is_same_v<R, CounterRecord>) {
            if (col == Col::Direction) {
                flip(r.Direction);
                return stored();
            }
        }
        if constexpr (std::is_same_v<R, ModbusSettingsRecord>) {
            if (col == Col::MasterCanWrite || col == Col::MasterCanRead) {
                flip(col == Col::MasterCanWrite ? r.MasterCanWrite : r.MasterCanRead);
                return stored();
            }
        }
        return {EditOutcome::NoEditor, {}};
    });
}

// position is 0-based and count is the number of items the cell's editor offered, so the check
// refuses what the list could not have produced.
EditResult commitList(TableGrid grid, Project& p, int row, Col col, int position, int count) {
    // Refused before the record is touched, so -1 or a position past the last item changes
    // nothing.
    if (position < 0 || position >= count) {
        return {EditOutcome::BadInput, {}};
    }
    return visitRecord(p, grid, row, [&](auto& r) -> EditResult {
        using R = std::remove_reference_t<decltype(r)>;
        if constexpr (std::is_same_v<R, TimerRecord>) {
            if (col == Col::TimerMode) {
                r.Mode = position;
                return stored();
            }
            if (col == Col::Unit) {
                // Choosing the unit already set keeps the values; only a different unit resets
                // them.
                if (r.Unit != position) {
                    // A new unit starts the presets afresh within its own range.
                    r.Unit = position;
                    r.TA = r.TB = r.TAMin = r.TBMin = 0;
                    r.TAMax = r.TBMax = *UnitMaximum(position);
                }
                return stored();
            }
        } else if constexpr (std::is_same_v<R, CounterComparatorRecord>) {
            switch (col) {
            case Col::ParamAKind:
                r.ParamAKind = position;
                return stored();
            case Col::ParamBKind:
                r.ParamBKind = position;
                return stored();
            case Col::ParamANo:
                // The list is 0-based while the stored number is 1-based: position 0 stores 1.
                r.ParamANo = position + 1;
                return stored();
            case Col::ParamBNo:
                r.ParamBNo = position + 1;
                return stored();
            case Col::Operator:
                r.Operator = position;
                return stored();
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, AnalogInputRecord>) {
            if (col == Col::Samples) {
                r.Samples = position;
                return stored();
            }
            if (col == Col::LcdFormat) {
                r.LcdFormat = position;
                return stored();
            }
        } else if constexpr (std::is_same_v<R, AnalogComparatorRecord>) {
            switch (col) {
            case Col::ParamAKind:
                // Resetting the number keeps it valid for the new kind: going from kind 2 number
                // 16 to kind 0, which offers only 2 numbers, stores 1 instead of 16.
                if (r.ParamAKind != position) {
                    r.ParamANo = 1; // a new kind starts at its first element
                }
                r.ParamAKind = position;
                return stored();
            case Col::ParamBKind:
                if (r.ParamBKind != position) {
                    r.ParamBNo = 1;
                }
                r.ParamBKind = position;
                return stored();
            case Col::ParamANo:
                r.ParamANo = position + 1;
                return stored();
            case Col::ParamBNo:
                r.ParamBNo = position + 1;
                return stored();
            case Col::Operator:
                r.Operator = position;
                return stored();
            case Col::HysteresisNo:
                r.HysteresisNo = position + 1;
                return stored();
            case Col::LcdFormat:
                // Writes the format of the preset or the hysteresis group, whichever grid the edit
                // came from.
                analogValueFields(r, grid).format = position;
                return stored();
            default:
                break;
            }
        } else if constexpr (std::is_same_v<R, ModbusSettingsRecord>) {
            if (col == Col::BaudRate) {
                r.BaudRate = position;
                return stored();
            }
            if (col == Col::StopBitParity) {
                r.StopBitParity = position;
                return stored();
            }
        }
        return {EditOutcome::NoEditor, {}};
    });
}

// The message a masked column gives for an entry that is no number: its range.
BiText notANumberMessage(const NumberRule& rule, Col col) {
    // Plain columns answer a non-number with their range message; limited columns name the range
    // of the field being edited, except a timer maximum, which gives the wrong-time message that
    // timerRule set in noNumber.
    if (!rule.limits) {
        return rule.outOfRange;
    }
    // noNumber is set only by timerRule, so this branch is taken only for TAMax and TBMax.
    if (limitField(col) == entry::LimitField::Max && !rule.noNumber.en.empty()) {
        return rule.noNumber;
    }
    return entry::limitRangeMessage(limitField(col), *rule.limits);
}

// The record field a plain masked column stores into, or the value and limits of a limited one.
struct NumberFields {
    std::int32_t* plain = nullptr;
    std::optional<Limits> limited;
};

// Where a masked entry goes for records other than the timers and the discrete inputs; the floor
// and ceiling given here as 0 are always replaced by commitMasked from the rule before use.
NumberFields numberFields(TableGrid grid, Project& p, int row, Col col) {
    return visitRecord(p, grid, row, [&](auto& r) -> NumberFields {
        using R = std::remove_reference_t<decltype(r)>;
        if constexpr (std::is_same_v<R, CounterRecord>) {
            // A counter's Preset, MinSet and MaxSet all resolve to the same limited group;
            // limitField then decides which of the three the entry edits.
            return {nullptr, Limits{r.Preset, r.MinSet, r.MaxSet, 0, 0}};
        } else if constexpr (std::is_same_v<R, CounterComparatorRecord>) {
            if (col == Col::Offset) {
                return {&r.Offset, std::nullopt};
            }
            return {nullptr, Limits{r.Preset, r.MinSet, r.MaxSet, 0, 0}};
        } else if constexpr (std::is_same_v<R, FastCounterRecord>) {
            return {&r.Preset, std::nullopt};
        } else if constexpr (std::is_same_v<R, AnalogInputRecord>) {
            return {col == Col::ZeroVolt ? &r.ZeroVoltValue : &r.TenVoltValue, std::nullopt};
        } else if constexpr (std::is_same_v<R, AnalogComparatorRecord>) {
            if (col == Col::AnalogFilterOn || col == Col::AnalogFilterOff) {
                return {col == Col::AnalogFilterOn ? &r.FilterOn : &r.FilterOff, std::nullopt};
            }
            AnalogValueFields f = analogValueFields(r, grid);
            return {nullptr, Limits{f.value, f.minSet, f.maxSet, 0, 0}};
        } else if constexpr (std::is_same_v<R, ModbusSettingsRecord>) {
            return {col == Col::SlaveAddress ? &r.SlaveAddress : &r.ResponseToMasterDelay, std::nullopt};
        }
        // Record types without masked fields give neither a plain field nor limits, and
        // commitMasked answers NoEditor.
        return {};
    });
}

// Timers take their rule from the record's unit and go their own way; every other grid takes a
// rule that depends only on the column, checks that the entry is a number, then stores it plain or
// through the limited logic.
EditResult commitMasked(TableGrid grid, Project& p, int row, Col col, const std::string& input) {
    if (grid == TableGrid::Timers) {
        TimerRecord& t = p.TimerTable[static_cast<std::size_t>(row - 1)];
        const std::optional<NumberRule> rule =
            timerRule(t, col == Col::TB || col == Col::TBMin || col == Col::TBMax);
        const auto v = maskedValue(input);
        // Without a rule, when the unit is unknown, a non-number is not refused with a message but
        // ends as NoEditor below.
        if (rule && !v) {
            return refused(notANumberMessage(*rule, col));
        }
        // commitTimerValue tests the unit and mode again, so a number for a timer with an unknown
        // unit also ends as NoEditor.
        return v ? commitTimerValue(t, col, *v) : EditResult{EditOutcome::NoEditor, {}};
    }
    const std::optional<NumberRule> rule = numberRule(grid, col);
    if (!rule) {
        return {EditOutcome::NoEditor, {}};
    }
    const auto v = maskedValue(input);
    if (!v) {
        return refused(notANumberMessage(*rule, col));
    }
    // The filter times are bytes, so they are range-checked and stored here and never reach
    // numberFields, whose fields are 32-bit.
    if (col == Col::FilterOn || col == Col::FilterOff) { // a byte in the discrete input and key records
        if (*v < rule->low || *v > rule->high) {
            return refused(rule->outOfRange);
        }
        return visitRecord(p, grid, row, [&](auto& r) -> EditResult {
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(r)>, DiscreteInputRecord>) {
                (col == Col::FilterOn ? r.FilterOn : r.FilterOff) = static_cast<std::uint8_t>(*v);
                return stored();
            }
            return {EditOutcome::NoEditor, {}};
        });
    }
    NumberFields fields = numberFields(grid, p, row, col);
    // Both the rule and the record must agree that the column is limited; the rule's low and high
    // become the floor and ceiling the limits must respect.
    if (rule->limits && fields.limited) {
        Limits f = *fields.limited;
        f.floor = rule->low;
        f.ceiling = rule->high;
        return commitLimited(col, *v, f, *rule->limits);
    }
    if (fields.plain == nullptr) {
        return {EditOutcome::NoEditor, {}};
    }
    // The range check comes before the store, so a refused entry leaves the field as it was.
    if (*v < rule->low || *v > rule->high) {
        return refused(rule->outOfRange);
    }
    *fields.plain = static_cast<std::int32_t>(*v);
    return stored();
}

// Column 0 is the Name column and never valid here, so no row label can be edited.
bool validCell(TableGrid grid, int row, int column) {
    return row >= 1 && row <= infoOf(grid).rows && column >= 1 &&
           column < static_cast<int>(columnsOf(grid).size());
}

// System flags use their own names, the single MODBUS row is named "MODBUS", and every other row
// joins the prefix with its number, such as "Tmr5".
std::string rowName(TableGrid grid, int row) {
    if (grid == TableGrid::SystemFlags) {
        return std::string(systemFlagName(row));
    }
    if (grid == TableGrid::ModbusSettings) {
        return "MODBUS";
    }
    return std::string(infoOf(grid).rowPrefix) + decimal(row);
}

} // namespace

// A stored value outside the list preselects nothing: with three items, 3 or -1 give currentIndex
// -1.
CellEditor listCellEditor(std::vector<std::string> items, std::int64_t stored) {
    CellEditor e;
    e.kind = CellEditorKind::List;
    e.currentIndex =
        stored >= 0 && stored < static_cast<std::int64_t>(items.size()) ? static_cast<int>(stored) : -1;
    e.items = std::move(items);
    return e;
}

CellEditor maskedCellEditor(std::string mask, std::string start) {
    CellEditor e;
    e.kind = CellEditorKind::Masked;
    e.mask = std::move(mask);
    e.startText = std::move(start);
    return e;
}

CellEditor textCellEditor(std::string start, int capacity) {
    CellEditor e;
    e.kind = CellEditorKind::Text;
    e.startText = std::move(start);
    e.maxLength = capacity;
    return e;
}

CellEditor toggleCellEditor() {
    CellEditor e;
    e.kind = CellEditorKind::Toggle;
    return e;
}

// Lookups by name go through infoOf, so a name stays in one place for both directions.
std::string_view tableGridName(TableGrid grid) {
    return infoOf(grid).name;
}

// A linear search in kGrids order; the first grid whose name matches is returned, and an unknown
// name gives nothing.
std::optional<TableGrid> tableGridByName(std::string_view name) {
    for (TableGrid g : kGrids) {
        if (infoOf(g).name == name) {
            return g;
        }
    }
    return std::nullopt;
}

int tableGridBlock(TableGrid grid) {
    return infoOf(grid).block;
}

// Only masked columns with a rule that depends on the column alone can have a hint; column 0,
// columns out of range, timer values and non-masked columns give an empty text.
BiText columnHint(TableGrid grid, int column) {
    const std::vector<Column> columns = columnsOf(grid);
    if (column < 1 || column >= static_cast<int>(columns.size())) {
        return {};
    }
    const std::optional<NumberRule> rule = numberRule(grid, columns[static_cast<std::size_t>(column)].col);
    return rule ? rule->hint : BiText{};
}

// Rows run from 1 to the grid's row count; each cell's text and red mark are computed from the
// project as it is at the call.
GridView gridView(const Project& p, TableGrid grid, Language language) {
    const GridInfo info = infoOf(grid);
    const std::vector<Column> columns = columnsOf(grid);
    GridView view;
    view.title = info.title.in(language);
    for (const Column& c : columns) {
        view.columnTitles.emplace_back(language == Language::English ? c.en : c.tr);
        view.columnWidths.push_back(c.width);
    }
    // The analog comparator grid adds the rows that CheckAnCmpLCDFormats marks; every other grid
    // uses default-constructed marks.
    const AnCmpFormatMarks marks =
        grid == TableGrid::AnalogComparators ? CheckAnCmpLCDFormats(p) : AnCmpFormatMarks{};
    for (int row = 1; row <= info.rows; ++row) {
        std::vector<std::string> cells;
        std::vector<bool> red;
        for (const Column& c : columns) {
            // The label cell is red only through the row marks, never through a field's value.
            if (c.col == Col::Name) {
                cells.push_back(rowName(grid, row));
                red.push_back(marks.isMarked(row));
                continue;
            }
            const Cell cell(p, grid, row, c.col);
            cells.push_back(cell.text(language));
            // A marked row turns every cell of that row red, whatever its value.
            red.push_back(marks.isMarked(row) || cell.red());
        }
        view.cells.push_back(std::move(cells));
        view.red.push_back(std::move(red));
    }
    return view;
}

// An invalid row or column opens the default editor; otherwise the Col found by column index
// decides the editor.
CellEditor cellEditor(const Project& p, TableGrid grid, int row, int column, Language language) {
    if (!validCell(grid, row, column)) {
        return {};
    }
    const Col col = columnsOf(grid)[static_cast<std::size_t>(column)].col;
    return Cell(p, grid, row, col).editor(language);
}

// Asks for the editor the cell would open and commits by its kind, so a cell that opens nothing
// cannot be written. The editor is built in English because only the list texts depend on the
// language; their number does not.
EditResult applyCellEdit(Project& p, TableGrid grid, int row, int column, const std::string& input) {
    if (!validCell(grid, row, column)) {
        return {EditOutcome::NoEditor, {}};
    }
    const Col col = columnsOf(grid)[static_cast<std::size_t>(column)].col;
    // The editor is built from the project before the edit, so its list size reflects the record's
    // current kind, unit or mode.
    const CellEditor editor = Cell(p, grid, row, col).editor(Language::English);
    switch (editor.kind) {
    case CellEditorKind::None:
        return {EditOutcome::NoEditor, {}};
    case CellEditorKind::Toggle:
        return commitToggle(grid, p, row, col);
    case CellEditorKind::Text:
        return commitText(grid, p, row, col, input);
    case CellEditorKind::List: {
        const auto position = listPosition(input);
        if (!position) {
            return {EditOutcome::BadInput, {}};
        }
        // The editor's item count bounds the position, so a number list of 4 refuses position 4.
        return commitList(grid, p, row, col, *position, static_cast<int>(editor.items.size()));
    }
    case CellEditorKind::Masked:
        return commitMasked(grid, p, row, col, input);
    }
    return {EditOutcome::NoEditor, {}};
}

EditResult applyCellEdit(ProjectDocument& doc, TableGrid grid, int row, int column,
                         const std::string& input) {
    // Work on a copy of the one block a grid edits, so that a refused entry changes nothing and
    // only a stored one goes through the edit path.
    auto scratch = makeProject();
    // The grid's block is copied byte for byte into the scratch project, so the commit below sees
    // the same records the document holds for that block.
    const int blockIndex = tableGridBlock(grid);
    const auto source = blockBytes(doc.project(), blockIndex);
    auto target = blockBytes(*scratch, blockIndex);
    std::copy(source.begin(), source.end(), target.begin());
    const EditResult result = applyCellEdit(*scratch, grid, row, column, input);
    // Only a result that changed the project goes through doc.edit, which then copies the scratch
    // block over the document's block; refused, unchanged and bad input leave the document as it
    // was.
    if (result.changedProject()) {
        doc.edit(BlockSet::of({blockIndex}), [&](Project& p) {
            const auto from = blockBytes(*scratch, blockIndex);
            std::copy(from.begin(), from.end(), blockBytes(p, blockIndex).begin());
        });
    }
    return result;
}

// Refused edits show their error message once per count in times; adjusted edits show one
// information message; every other outcome shows nothing.
void showEditResult(UserDialogs& ui, const EditResult& result) {
    if (result.outcome == EditOutcome::Refused) {
        for (int i = 0; i < result.times; ++i) {
            ShowMessageBox(ui, result.message, MessageKind::Error);
        }
    } else if (result.outcome == EditOutcome::Adjusted) {
        ShowMessageBox(ui, result.message, MessageKind::Information);
    }
}

// Builds the text "CntCmpN = ON, if;   (A + offset) op (B)" for one comparator; a comparator that
// recordAt cannot find gives an empty text.
BiText counterComparatorEquation(const Project& p, int comparator) {
    const CounterComparatorRecord* r = recordAt(p.CounterComparatorTable, comparator);
    if (r == nullptr) {
        return {};
    }
    std::string offset;
    // The sign moves into the text: an offset of -5 reads " - 5", +5 reads " + 5" and 0 adds
    // nothing. The value is widened to 64 bits before negation.
    if (r->Offset < 0) {
        offset = " - " + decimal(-std::int64_t{r->Offset});
    } else if (r->Offset > 0) {
        offset = " + " + decimal(r->Offset);
    }
    // Operator 3 is written "!=" in the equation instead of its list text; every other operator
    // uses comparatorOperatorText.
    const std::string op = r->Operator == 3 ? "!=" : comparatorOperatorText(r->Operator);
    const std::string body = "(" + counterParamKindText(r->ParamAKind) + decimal(r->ParamANo) + offset +
                             ") " + op + " (" + counterParamKindText(r->ParamBKind) + decimal(r->ParamBNo) +
                             ")";
    const std::string head = "CntCmp" + decimal(comparator);
    return {head + " = ON, if;   " + body, head + " = ON, Eğer;   " + body};
}

// Gives the ON line and, for the hysteresis operators, an OFF line; other operators leave the
// second text empty, and a comparator that recordAt cannot find gives two empty texts.
std::pair<BiText, BiText> analogComparatorEquation(const Project& p, int comparator) {
    const AnalogComparatorRecord* r = recordAt(p.AnalogComparatorTable, comparator);
    if (r == nullptr) {
        return {};
    }
    const std::string n = decimal(comparator);
    const BiText onHead{"AnCmp" + n + " = ON, if;   ", "AnCmp" + n + " = ON, Eğer;   "};
    const BiText offHead{"AnCmp" + n + " = OFF, if;   ", "AnCmp" + n + " = OFF, Eğer;   "};
    const std::string a = "(" + analogParamKindText(r->ParamAKind) + decimal(r->ParamANo) + ") ";
    const std::string bInner = analogParamKindText(r->ParamBKind) + decimal(r->ParamBNo);
    const std::string b = " (" + bInner + ")";
    // Operator 6 gives "  (A) >= (B  +  AnCmpHysN)" for ON and "(A) <= (B)" for OFF; operator 7
    // turns both comparisons round and subtracts the hysteresis.
    if (r->Operator == 6 || r->Operator == 7) {
        const bool plus = r->Operator == 6;
        const std::string first = "  " + a + (plus ? ">=" : "<=") + " (" + bInner + " " +
                                  (plus ? " +  " : " -  ") + "AnCmpHys" + decimal(r->HysteresisNo) + ")";
        const std::string second = a + (plus ? "<=" : ">=") + b;
        return {onHead + BiText::same(first), offHead + BiText::same(second)};
    }
    const std::string op = r->Operator == 3 ? "!=" : analogOperatorText(r->Operator);
    // Operator 3 is written "!=", as in the counter comparator equation.
    return {onHead + BiText::same(a + op + b), {}};
}

// Twelve descriptions indexed by the timer mode, in the same order as the mode list the timer
// editor offers.
BiText timerModeDescription(std::int32_t mode) {
    static const std::array<BiText, 12> kDescriptions = {{
        {"Mode A: Tx becomes ON \"tA\" after START input is ON. Tx is OFF when START input is OFF. Tx is OFF "
         "when "
         "RESET input is ON.",
         "Mod A: START girişi ON olduktan tA süresi sonra Tx ON olur. START girişi OFF ise Tx OFF olur. "
         "RESET girişi "
         "ON ise Tx OFF olur."},
        {"Mode B: Tx becomes ON \"tA\" after START input is triggered (OFF > ON). START input can not "
         "retrigger "
         "timer until it is reset with RESET input. Tx is OFF when RESET input is ON.",
         "Mod B: START girişi tetiklendikten (OFF > ON) tA süresi sonra Tx ON olur. START girişi, zaman "
         "rölesi RESET "
         "girişi ile sıfırlanmadan tekrar tetiklemez. RESET girişi ON ise Tx OFF olur."},
        {"Mode C: Tx becomes ON when START input is triggered (OFF > ON) and becomes OFF after \"tA\". START "
         "input "
         "can retrigger when Tx is ON. Tx is OFF when RESET input is ON.",
         "Mod C: START girişi tetiklenince (OFF > ON) Tx ON olur, ve tA süresi sonra OFF olur. START, Tx ON "
         "iken "
         "tekrar tetikleyebilir. RESET girişi ON ise Tx OFF olur."},
        {"Mode D: Tx becomes ON when START input is triggered (OFF > ON) and becomes OFF after \"tA\". START "
         "input "
         "can not retrigger when Tx is ON. Tx is OFF when RESET input is ON.",
         "Mod D: START girişi tetiklenince (OFF > ON) Tx ON olur, ve tA süresi sonra OFF olur. START, Tx ON "
         "iken "
         "tekrar tetikleyemez. RESET girişi ON ise Tx OFF olur."},
        {"Mode E: Tx becomes ON \"tA\" after Power ON. START input does not trigger timer. RESET input does "
         "not "
         "reset timer.",
         "Mod E: Tx, cihaz enerjilendikten tA süresi sonra ON olur. START ve RESET girişi kullanılmaz."},
        {"Mode F: Tx becomes ON when START input is ON. Tx becomes OFF \"tA\" after START input is triggered "
         "(ON > "
         "OFF). Tx is OFF when RESET input is ON.",
         "Mod F: START girişi ON ise Tx ON olur. START girişi tetiklendikten (ON > OFF) tA süresi sonra Tx "
         "OFF olur. "
         "RESET girişi ON ise Tx OFF olur."},
        {"Mode G: Tx becomes ON when START input is triggered (ON > OFF) and becomes OFF after \"tA\". Tx is "
         "OFF "
         "when START input is ON. Tx is OFF when RESET input is ON.",
         "Mod G: START girişi tetiklenince (ON > OFF) Tx ON olur, ve tA süresi sonra OFF olur. START girişi "
         "ON ise Tx "
         "OFF olur. RESET girişi ON ise Tx OFF olur."},
        {"Mode H: Tx becomes ON when START input is triggered (OFF > ON) or (ON > OFF) and becomes OFF after "
         "\"tA\". "
         "START input can retrigger when Tx is ON. Tx is OFF when RESET input is ON.",
         "Mod H: START girişi tetiklenince (OFF > ON) veya (ON > OFF) Tx ON olur, ve tA süresi sonra OFF "
         "olur. START "
         "girişi, Tx ON iken tekrar tetikleyebilir. RESET girişi ON ise Tx OFF olur."},
        {"Mode I: Tx is periodically first ON for \"tA\" and then OFF for \"tB\" when START input is ON. if "
         "\"tB\" "
         "is set to 0, then tB=tA (symmetrical ON/OFF). Tx is OFF when START input is OFF. Tx is OFF when "
         "RESET "
         "input is ON.",
         "Mod I: START girişi ON ise Tx periyodik olarak önce tA süresi kadar ON, sonra  tB süresi kadar OFF "
         "olur. "
         "tB süresi 0 ise, tB=tA olur (simetrik ON/OFF). START girişi OFF ise Tx OFF olur. RESET girişi ON "
         "ise Tx "
         "OFF olur."},
        {"Mode J: Tx is periodically first ON for \"tA\" and then OFF for \"tB\" after START input is "
         "triggered "
         "(OFF > ON). if \"tB\" is set to 0, then tB=tA (symmetrical ON/OFF). Tx is OFF when RESET input is "
         "ON.",
         "Mod J: START girişi tetiklenince (OFF > ON) Tx periyodik olarak önce tA süresi kadar ON, sonra  tB "
         "süresi "
         "kadar OFF olur. tB süresi 0 ise, tB=tA olur (simetrik ON/OFF). RESET girişi ON ise Tx OFF olur."},
        {"Mode K: Tx is first ON after \"tA\" and then OFF after \"tB\" when START input is triggered (ON > "
         "OFF). "
         "START input does not retrigger before \"tB\" elapses. Tx is OFF when RESET input is ON.",
         "Mod K: START girişi tetiklenince (ON > OFF) Tx, tA süresi sonra ON, tB süresi sonra OFF olur. tB "
         "süresi "
         "bitmeden START girişinden yeni bir tetik alınmaz. RESET girişi ON ise Tx OFF olur."},
        {"Mode L: Tx is ON \"tA\" after START is triggered (OFF>ON). Tx is OFF \"tB\" after START is "
         "triggered "
         "(ON>OFF). Tx may become ON after START input is triggered (ON>OFF). (START ON duration + tB)>tA in "
         "order "
         "that Tx may become ON. Tx is OFF when RESET is ON.",
         "Mod L: START tetiklendikten (OFF>ON) tA süresi sonra Tx ON olur. START girişi tetiklendikten "
         "(ON>OFF) tB "
         "süresi sonra Tx OFF olur. Tx, START girişi tetiklendikten (ON>OFF) sonra ON olabilir. Tx ON "
         "için;(START ON "
         "süresi+tB)>tA. RESET ON ise Tx OFF olur."},
    }};
    // A mode outside 0..11 gives "?" in both languages instead of indexing past the table.
    return mode >= 0 && mode < 12 ? kDescriptions[static_cast<std::size_t>(mode)] : BiText::same("?");
}

} // namespace ladder
