/*
 * Converts project blocks between their in-memory bytes and JSON, and reads JSON text strictly.
 * Each block has a shape from shapeOf: its array dimensions and an element, which is either a
 * single value or a record described by a table of named fields at byte offsets. arrayToJson and
 * arrayFromJson walk that shape over the block's bytes in memory order. Writing checks each
 * value's type, range, code page, length, array length and key, and throws ProjectJsonError with a
 * path such as "TimerTable[2].TA". The state machine block has its own named parts and code, and
 * parseProjectJson builds the document through a SAX handler that refuses duplicate keys, control
 * characters and binary data while it reads.
 */
#include "model/project_json.h"

#include "model/codepage.h"
#include "model/new_project.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace ladder {
namespace {

// --- What a record holds, field by field ---

enum class FieldType { Int32, Byte, Text, Int32Array };

// A field of a record: its JSON key, how its bytes are read, and its byte offset from the start of
// the record. For Text, count is the capacity, and the field takes count+1 bytes with a length
// byte first. For Int32Array, count is the entry count. Int32 and Byte fields leave count at 0.
struct Field {
    std::string_view name;
    FieldType type;
    std::size_t offset;
    std::size_t count = 0; // capacity of a text, length of an array
};

// Each macro takes the JSON key from the member's own name through #f, so renaming a member
// renames its key in the JSON form. offsetof gives the position, and TEXT and INTS take the count
// from the member's type.
#define INT(T, f)                                                                                            \
    Field {                                                                                                  \
#f, FieldType::Int32, offsetof(T, f)                                                                 \
    }
#define BYTE(T, f)                                                                                           \
    Field {                                                                                                  \
#f, FieldType::Byte, offsetof(T, f)                                                                  \
    }
#define TEXT(T, f)                                                                                           \
    Field {                                                                                                  \
#f, FieldType::Text, offsetof(T, f), decltype(T::f)::capacity                                        \
    }
#define INTS(T, f)                                                                                           \
    Field {                                                                                                  \
#f, FieldType::Int32Array, offsetof(T, f), std::tuple_size_v < decltype(T::f)>                       \
    }

// Each table's field order is the key order of the JSON object it produces, because elementToJson
// adds keys to an ordered object in table order.
const Field kContactFields[] = {INT(ContactCell, Kind), INT(ContactCell, Number), INT(ContactCell, Mode)};
const Field kCoilFields[] = {INT(CoilCell, Kind), INT(CoilCell, Number), INT(CoilCell, CoilMode)};
const Field kTimerFields[] = {INT(TimerRecord, Mode),
                              INT(TimerRecord, Retentive),
                              INT(TimerRecord, Unit),
                              INT(TimerRecord, TA),
                              INT(TimerRecord, TB),
                              INT(TimerRecord, TAMin),
                              INT(TimerRecord, TAMax),
                              INT(TimerRecord, TBMin),
                              INT(TimerRecord, TBMax),
                              INT(TimerRecord, ShowLadderComment),
                              TEXT(TimerRecord, LadderComment),
                              TEXT(TimerRecord, Comment)};
const Field kCounterFields[] = {INT(CounterRecord, Direction),      INT(CounterRecord, Retentive),
                                INT(CounterRecord, Preset),         INT(CounterRecord, MinSet),
                                INT(CounterRecord, MaxSet),         INT(CounterRecord, ShowLadderComment),
                                TEXT(CounterRecord, LadderComment), TEXT(CounterRecord, Comment)};
// This table is also used for KeyTable, and kOutputFields is also used for SystemFlagTable and
// TimerTickTable. The offsets come from the type named in the macros, while the element size comes
// from the block's own record type, so those records must have the same fields at the same
// offsets.
const Field kInputFields[] = {INT(DiscreteInputRecord, ShowLadderComment),
                              BYTE(DiscreteInputRecord, FilterOn), BYTE(DiscreteInputRecord, FilterOff),
                              TEXT(DiscreteInputRecord, LadderComment), TEXT(DiscreteInputRecord, Comment)};
const Field kOutputFields[] = {INT(DiscreteOutputRecord, ShowLadderComment),
                               TEXT(DiscreteOutputRecord, LadderComment),
                               TEXT(DiscreteOutputRecord, Comment)};
const Field kAuxiliaryFields[] = {INT(AuxiliaryRecord, Retentive), INT(AuxiliaryRecord, ShowLadderComment),
                                  TEXT(AuxiliaryRecord, LadderComment), TEXT(AuxiliaryRecord, Comment)};
const Field kConfigFlagFields[] = {
    INT(ConfigurationFlagRecord, PowerOnValue), INT(ConfigurationFlagRecord, ShowLadderComment),
    TEXT(ConfigurationFlagRecord, LadderComment), TEXT(ConfigurationFlagRecord, Comment)};
const Field kLegacyFields[] = {INT(LegacyParameterRecord, Level), INT(LegacyParameterRecord, Code),
                               TEXT(LegacyParameterRecord, NameTr), TEXT(LegacyParameterRecord, NameEn),
                               TEXT(LegacyParameterRecord, Comment)};
const Field kSubScreenFields[] = {INT(SubScreen, Active),
                                  TEXT(SubScreen, Line1),
                                  TEXT(SubScreen, Line2),
                                  INT(SubScreen, Col),
                                  INT(SubScreen, Row),
                                  INT(SubScreen, Duration),
                                  INT(SubScreen, Backlight),
                                  INT(SubScreen, ParamKind),
                                  INT(SubScreen, ParamNo),
                                  INT(SubScreen, Loops),
                                  INT(SubScreen, ShowLadderComment),
                                  TEXT(SubScreen, LadderComment),
                                  TEXT(SubScreen, Comment)};
const Field kScreenSettingsFields[] = {INT(ScreenSettingsRecord, FlashOnTime),
                                       INT(ScreenSettingsRecord, FlashOffTime),
                                       INT(ScreenSettingsRecord, IOScreenBacklight)};
const Field kMenuLineFields[] = {BYTE(MenuLine, EndMark), TEXT(MenuLine, Line1),  TEXT(MenuLine, Line2),
                                 INT(MenuLine, Col),      INT(MenuLine, Row),     INT(MenuLine, ParamKind),
                                 INT(MenuLine, ParamNo),  TEXT(MenuLine, Comment)};
const Field kMenuLevelFields[] = {
    TEXT(MenuLevel, Line1), TEXT(MenuLevel, Line2),         INT(MenuLevel, Col),
    INT(MenuLevel, Row),    INT(MenuLevel, PasswordActive), TEXT(MenuLevel, Password)};
// Outputs is a single Int32Array field, so it appears in the JSON as one array of its entries.
const Field kStateLineFields[] = {
    INT(StateLine, C1Source), INT(StateLine, C1Status), INT(StateLine, C1Next),   INT(StateLine, C2Source),
    INT(StateLine, C2Status), INT(StateLine, C2Next),   INTS(StateLine, Outputs), INT(StateLine, TSet),
    INT(StateLine, Unit),     INT(StateLine, TMin),     INT(StateLine, TMax),     TEXT(StateLine, Comment)};
const Field kComparatorFields[] = {
    INT(CounterComparatorRecord, ParamAKind),     INT(CounterComparatorRecord, ParamANo),
    INT(CounterComparatorRecord, Offset),         INT(CounterComparatorRecord, Operator),
    INT(CounterComparatorRecord, ParamBKind),     INT(CounterComparatorRecord, ParamBNo),
    INT(CounterComparatorRecord, Preset),         INT(CounterComparatorRecord, MinSet),
    INT(CounterComparatorRecord, MaxSet),         INT(CounterComparatorRecord, ShowLadderComment),
    TEXT(CounterComparatorRecord, LadderComment), TEXT(CounterComparatorRecord, Comment),
    TEXT(CounterComparatorRecord, PresetComment)};
const Field kFastCounterFields[] = {INT(FastCounterRecord, Preset), INT(FastCounterRecord, ShowLadderComment),
                                    TEXT(FastCounterRecord, LadderComment), TEXT(FastCounterRecord, Comment)};
const Field kAnalogInputFields[] = {INT(AnalogInputRecord, ZeroVoltValue),
                                    INT(AnalogInputRecord, TenVoltValue), INT(AnalogInputRecord, Samples),
                                    INT(AnalogInputRecord, LcdFormat), TEXT(AnalogInputRecord, Comment)};
const Field kAnalogComparatorFields[] = {INT(AnalogComparatorRecord, ParamAKind),
                                         INT(AnalogComparatorRecord, ParamANo),
                                         INT(AnalogComparatorRecord, Operator),
                                         INT(AnalogComparatorRecord, ParamBKind),
                                         INT(AnalogComparatorRecord, ParamBNo),
                                         INT(AnalogComparatorRecord, HysteresisNo),
                                         INT(AnalogComparatorRecord, FilterOn),
                                         INT(AnalogComparatorRecord, FilterOff),
                                         INT(AnalogComparatorRecord, ShowLadderComment),
                                         TEXT(AnalogComparatorRecord, LadderComment),
                                         TEXT(AnalogComparatorRecord, Comment),
                                         INT(AnalogComparatorRecord, Preset),
                                         INT(AnalogComparatorRecord, MinSet),
                                         INT(AnalogComparatorRecord, MaxSet),
                                         INT(AnalogComparatorRecord, PresetLcdFormat),
                                         TEXT(AnalogComparatorRecord, PresetComment),
                                         INT(AnalogComparatorRecord, Hysteresis),
                                         INT(AnalogComparatorRecord, HysteresisMinSet),
                                         INT(AnalogComparatorRecord, HysteresisMaxSet),
                                         INT(AnalogComparatorRecord, HysteresisLcdFormat),
                                         TEXT(AnalogComparatorRecord, HysteresisComment)};
const Field kPasswordFlagFields[] = {
    TEXT(PasswordFlagRecord, Password), INT(PasswordFlagRecord, ShowLadderComment),
    TEXT(PasswordFlagRecord, LadderComment), TEXT(PasswordFlagRecord, Comment)};
const Field kWeeklyFields[] = {
    INT(WeeklyAlarmChannel, LcdProg),       INT(WeeklyAlarmChannel, OnEnabled),
    INT(WeeklyAlarmChannel, OnTime),        INT(WeeklyAlarmChannel, OffEnabled),
    INT(WeeklyAlarmChannel, OffTime),       INTS(WeeklyAlarmChannel, Days),
    TEXT(WeeklyAlarmChannel, Comment),      INT(WeeklyAlarmChannel, ShowLadderComment),
    TEXT(WeeklyAlarmChannel, LadderComment)};
const Field kYearlyFields[] = {INT(YearlyAlarmChannel, LcdProg),
                               INT(YearlyAlarmChannel, OnDay),
                               INT(YearlyAlarmChannel, OnMonth),
                               INT(YearlyAlarmChannel, OnYear),
                               INT(YearlyAlarmChannel, OffDay),
                               INT(YearlyAlarmChannel, OffMonth),
                               INT(YearlyAlarmChannel, OffYear),
                               TEXT(YearlyAlarmChannel, Comment),
                               INT(YearlyAlarmChannel, ShowLadderComment),
                               TEXT(YearlyAlarmChannel, LadderComment)};
const Field kNetworkInputFields[] = {
    INTS(NetworkInputRecord, Reserved), INT(NetworkInputRecord, ShowLadderComment),
    TEXT(NetworkInputRecord, LadderComment), TEXT(NetworkInputRecord, Comment)};
const Field kModbusFields[] = {
    INT(ModbusSettingsRecord, SlaveAddress),   INT(ModbusSettingsRecord, BaudRate),
    INT(ModbusSettingsRecord, StopBitParity),  INT(ModbusSettingsRecord, MasterCanRead),
    INT(ModbusSettingsRecord, MasterCanWrite), INT(ModbusSettingsRecord, ResponseToMasterDelay)};

#undef INT
#undef BYTE
#undef TEXT
#undef INTS

// An element of a block: a record with fields, or a single value.
struct Element {
    // size is the number of bytes one element takes, which is the step between array entries. When
    // fields is empty, scalar describes the element and its offset is 0.
    std::size_t size;
    std::span<const Field> fields; // empty: a single value described by scalar
    Field scalar{};
};

// Record elements step by sizeof(T), so any padding between fields is stepped over and is neither
// read nor written.
template <typename T> Element record(std::span<const Field> fields) {
    return {sizeof(T), fields, {}};
}
Element int32Element() {
    return {4, {}, Field{"", FieldType::Int32, 0}};
}
Element byteElement() {
    return {1, {}, Field{"", FieldType::Byte, 0}};
}
// A text element takes N+1 bytes: the length byte, then N bytes of text.
template <std::size_t N> Element textElement() {
    return {N + 1, {}, Field{"", FieldType::Text, 0, N}};
}

// How a block is laid out: an array of elements of the given dimensions (none for a single element).
struct BlockShape {
    // dims lists the array sizes outermost first. The product of dims and element.size is the
    // number of bytes the walk covers, and it must equal the block's size, because the walk steps
    // through blockBytes without a bound.
    std::vector<std::size_t> dims;
    Element element;
};

BlockShape shapeOf(int index) {
    switch (index) {
    case block::LadderContactGrid:
        return {{5, 256}, record<ContactCell>(kContactFields)};
    case block::LadderLinkGrid:
        return {{5, 256}, int32Element()};
    case block::LadderCoilColumn:
        return {{256}, record<CoilCell>(kCoilFields)};
    case block::LadderCommentColumn:
        return {{256}, textElement<38>()};
    case block::TimerTable:
        return {{32}, record<TimerRecord>(kTimerFields)};
    case block::CounterTable:
        return {{32}, record<CounterRecord>(kCounterFields)};
    case block::DiscreteInputTable:
        return {{28}, record<DiscreteInputRecord>(kInputFields)};
    case block::DiscreteOutputTable:
        return {{20}, record<DiscreteOutputRecord>(kOutputFields)};
    case block::AuxiliaryTable:
        return {{48}, record<AuxiliaryRecord>(kAuxiliaryFields)};
    case block::LegacyParameterTable:
        return {{32}, record<LegacyParameterRecord>(kLegacyFields)};
    case block::LegacyInfoNoteTable:
        return {{8}, record<LegacyParameterRecord>(kLegacyFields)};
    case block::LegacyPasswordFlag:
        return {{}, byteElement()};
    case block::LegacyLevel1Password:
    case block::LegacyLevel2Password:
        return {{}, textElement<4>()};
    case block::LegacyPasswordPromptTr:
    case block::LegacyPasswordPromptEn:
        return {{}, textElement<16>()};
    case block::RunTimeScreenTable:
        return {{33, 4}, record<SubScreen>(kSubScreenFields)};
    case block::ScreenSettings:
        return {{}, record<ScreenSettingsRecord>(kScreenSettingsFields)};
    case block::MenuDesignTable:
        return {{3, 32}, record<MenuLine>(kMenuLineFields)};
    case block::MenuLevelTable:
        return {{3}, record<MenuLevel>(kMenuLevelFields)};
    case block::KeyTable:
        return {{3}, record<KeyRecord>(kInputFields)};
    case block::CounterComparatorTable:
        return {{32}, record<CounterComparatorRecord>(kComparatorFields)};
    case block::FastCounterTable:
        return {{2}, record<FastCounterRecord>(kFastCounterFields)};
    case block::SystemFlagTable:
        return {{16}, record<SystemFlagRecord>(kOutputFields)};
    case block::AnalogInputTable:
        return {{4}, record<AnalogInputRecord>(kAnalogInputFields)};
    case block::TimerTickTable:
        return {{2}, record<TimerTickRecord>(kOutputFields)};
    case block::AnalogComparatorTable:
        return {{16}, record<AnalogComparatorRecord>(kAnalogComparatorFields)};
    case block::ConfigurationFlagTable:
        return {{4}, record<ConfigurationFlagRecord>(kConfigFlagFields)};
    case block::PasswordFlagTable:
        return {{4}, record<PasswordFlagRecord>(kPasswordFlagFields)};
    case block::WeeklyAlarmTable:
        return {{8, 4}, record<WeeklyAlarmChannel>(kWeeklyFields)};
    case block::YearlyAlarmTable:
        return {{8, 4}, record<YearlyAlarmChannel>(kYearlyFields)};
    case block::NetworkInputTable:
        return {{48}, record<NetworkInputRecord>(kNetworkInputFields)};
    case block::ModbusSettings:
        return {{}, record<ModbusSettingsRecord>(kModbusFields)};
    // The blocks that reach this default are 1 to 5, 36, 39 and 40, each a single int32 setting.
    default:
        return {{}, int32Element()}; // the int32 settings
    }
}

// --- Reading values out of bytes ---

std::int32_t loadInt32(const std::byte* at) {
    // memcpy reads the four bytes as they lie, in host byte order, which project.h requires to be
    // little-endian.
    std::int32_t v = 0;
    std::memcpy(&v, at, 4);
    return v;
}

std::string loadText(const std::byte* at, std::size_t capacity) {
    // The length byte is clipped to the capacity, so a stored length of 200 in a 38-byte text
    // reads only 38 bytes and stays inside the field. The bytes are code page 1254 and come out as
    // UTF-8.
    const auto length = std::min<std::size_t>(static_cast<std::uint8_t>(at[0]), capacity);
    return cp1254::toUtf8({reinterpret_cast<const char*>(at + 1), length});
}

OrderedJson fieldToJson(const std::byte* base, const Field& f) {
    const std::byte* at = base + f.offset;
    switch (f.type) {
    case FieldType::Int32:
        return loadInt32(at);
    case FieldType::Byte:
        // The byte is converted to unsigned so that it shows as 0..255 in the JSON, never as a
        // negative number.
        return static_cast<unsigned>(static_cast<std::uint8_t>(*at));
    case FieldType::Text:
        return loadText(at, f.count);
    case FieldType::Int32Array: {
        OrderedJson a = OrderedJson::array();
        for (std::size_t i = 0; i < f.count; ++i) {
            a.push_back(loadInt32(at + i * 4));
        }
        return a;
    }
    }
    // This is reached only for a type value outside the enum.
    return nullptr;
}

// A record becomes an object with one key per field, in table order. A single value becomes the
// bare value.
OrderedJson elementToJson(const std::byte* at, const Element& e) {
    if (e.fields.empty()) {
        return fieldToJson(at, e.scalar);
    }
    OrderedJson o = OrderedJson::object();
    for (const Field& f : e.fields) {
        o[std::string(f.name)] = fieldToJson(at, f);
    }
    return o;
}

// at is passed by reference through the recursion and advances one element at each leaf, so
// entries are read in memory order with the last index fastest. For {5, 256}, all 256 lines of
// column 1 come first.
OrderedJson arrayToJson(const std::byte*& at, std::span<const std::size_t> dims, const Element& e) {
    if (dims.empty()) {
        OrderedJson v = elementToJson(at, e);
        at += e.size;
        return v;
    }
    OrderedJson a = OrderedJson::array();
    for (std::size_t i = 0; i < dims[0]; ++i) {
        a.push_back(arrayToJson(at, dims.subspan(1), e));
    }
    return a;
}

// --- Writing values into bytes ---

std::string indexed(const std::string& path, std::size_t i) {
    // Paths are built in the form pathText uses in the diff: "TimerTable", then "TimerTable[2]",
    // then "TimerTable[2].TA". member of an empty path gives the bare name, which is the form
    // block keys take.
    return path + "[" + std::to_string(i) + "]";
}
std::string member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Only JSON integers within lo..hi are accepted, so 1.0 or "5" is refused rather than converted.
std::int64_t integerIn(const OrderedJson& j, const std::string& path, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer()) {
        throw ProjectJsonError(path, "expected an integer");
    }
    // An unsigned value is checked before get<std::int64_t>, which would wrap a value above the
    // int64 range. For example, 18446744073709551615 would read as -1 and then pass an int32
    // check.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
        throw ProjectJsonError(path, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) {
        throw ProjectJsonError(path, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return v;
}

// The full int32 range is accepted. The narrowing cast cannot change the value, because integerIn
// has already bounded it.
void storeInt32(std::byte* at, const OrderedJson& j, const std::string& path) {
    const auto v = static_cast<std::int32_t>(integerIn(j, path, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
    std::memcpy(at, &v, 4);
}

void storeText(std::byte* at, std::size_t capacity, const OrderedJson& j, const std::string& path) {
    if (!j.is_string()) {
        throw ProjectJsonError(path, "expected a string");
    }
    const cp1254::Encoded e = cp1254::fromUtf8(j.get_ref<const std::string&>());
    // A text that code page 1254 cannot hold exactly is refused rather than stored with characters
    // changed.
    if (!e.exact) {
        throw ProjectJsonError(path, "a character that code page 1254 cannot hold");
    }
    // The limit counts encoded bytes against the capacity, and the length byte holds the same
    // count.
    if (e.bytes.size() > capacity) {
        throw ProjectJsonError(path, "longer than " + std::to_string(capacity) + " characters");
    }
    // The whole field, length byte and capacity bytes, is zeroed first, so no bytes of a longer
    // earlier text stay behind the new one.
    std::memset(at, 0, capacity + 1);
    at[0] = static_cast<std::byte>(e.bytes.size());
    std::memcpy(at + 1, e.bytes.data(), e.bytes.size());
}

// The length must match exactly: a shorter or longer array is refused, never padded or cut.
void requireArray(const OrderedJson& j, std::size_t length, const std::string& path) {
    if (!j.is_array()) {
        throw ProjectJsonError(path, "expected an array of " + std::to_string(length));
    }
    if (j.size() != length) {
        throw ProjectJsonError(path, "expected " + std::to_string(length) + " entries, found " +
                                         std::to_string(j.size()));
    }
}

void fieldFromJson(std::byte* base, const Field& f, const OrderedJson& j, const std::string& path) {
    std::byte* at = base + f.offset;
    switch (f.type) {
    case FieldType::Int32:
        storeInt32(at, j, path);
        return;
    // A byte field takes 0..255 only, and the range check runs before the narrowing cast.
    case FieldType::Byte:
        *at = static_cast<std::byte>(integerIn(j, path, 0, 255));
        return;
    case FieldType::Text:
        storeText(at, f.count, j, path);
        return;
    case FieldType::Int32Array:
        requireArray(j, f.count, path);
        for (std::size_t i = 0; i < f.count; ++i) {
            // Each entry's error names its own index, as "…Outputs[3]".
            storeInt32(at + i * 4, j[i], indexed(path, i));
        }
        return;
    }
}

// A scalar element takes the JSON value directly. A record needs an object.
void elementFromJson(std::byte* at, const Element& e, const OrderedJson& j, const std::string& path) {
    if (e.fields.empty()) {
        fieldFromJson(at, e.scalar, j, path);
        return;
    }
    if (!j.is_object()) {
        throw ProjectJsonError(path, "expected an object");
    }
    // Only the keys that are given are written. A field whose key is absent keeps the bytes
    // already there, which in projectFromJson are the new-project values. An unknown key is
    // refused with its full path.
    for (const auto& [key, value] : j.items()) {
        const Field* field = nullptr;
        for (const Field& f : e.fields) {
            if (f.name == key) {
                field = &f;
            }
        }
        if (field == nullptr) {
            throw ProjectJsonError(member(path, key), "unknown key");
        }
        fieldFromJson(at, *field, value, member(path, key));
    }
}

// Mirrors arrayToJson: at moves one element at each leaf in the same memory order, and each array
// level is checked for its exact length before any of its entries is written.
void arrayFromJson(std::byte*& at, std::span<const std::size_t> dims, const Element& e, const OrderedJson& j,
                   const std::string& path) {
    if (dims.empty()) {
        elementFromJson(at, e, j, path);
        at += e.size;
        return;
    }
    // An error in any entry throws at once, so the entries before it are already written while
    // those after it are not.
    requireArray(j, dims[0], path);
    for (std::size_t i = 0; i < dims[0]; ++i) {
        arrayFromJson(at, dims.subspan(1), e, j[i], indexed(path, i));
    }
}

// --- The state machine block has named parts ---

const Element kRetentive = int32Element();
// Element descriptions for the state machine parts: kRetentive is one int32 per machine, and
// kStateLine is one line record.
const Element kStateLine = record<StateLine>(kStateLineFields);

// The notes of N elements are kept as parallel arrays, and the JSON keeps that form:
// ShowLadderComment is converted as it is stored, while LadderComment and Comment become arrays of
// N texts.
template <std::size_t N> OrderedJson notesToJson(const ElementNotes<N>& notes) {
    OrderedJson o = OrderedJson::object();
    o["ShowLadderComment"] = notes.ShowLadderComment;
    OrderedJson ladder = OrderedJson::array();
    OrderedJson comment = OrderedJson::array();
    for (std::size_t i = 0; i < N; ++i) {
        ladder.push_back(text(notes.LadderComment[i]));
        comment.push_back(text(notes.Comment[i]));
    }
    o["LadderComment"] = std::move(ladder);
    o["Comment"] = std::move(comment);
    return o;
}

// As in elementFromJson, absent keys keep what the notes held and unknown keys are refused. Each
// key that is present must be an array of exactly N entries.
template <std::size_t N>
void notesFromJson(ElementNotes<N>& notes, const OrderedJson& j, const std::string& path) {
    if (!j.is_object()) {
        throw ProjectJsonError(path, "expected an object");
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = member(path, key);
        if (key == "ShowLadderComment") {
            requireArray(value, N, at);
            for (std::size_t i = 0; i < N; ++i) {
                storeInt32(reinterpret_cast<std::byte*>(&notes.ShowLadderComment[i]), value[i],
                           indexed(at, i));
            }
        } else if (key == "LadderComment") {
            requireArray(value, N, at);
            for (std::size_t i = 0; i < N; ++i) {
                // The capacities 20 and 45 are given here, not taken from the member types, so
                // they must match the text sizes of ElementNotes' LadderComment and Comment.
                storeText(reinterpret_cast<std::byte*>(&notes.LadderComment[i]), 20, value[i],
                          indexed(at, i));
            }
        } else if (key == "Comment") {
            requireArray(value, N, at);
            for (std::size_t i = 0; i < N; ++i) {
                storeText(reinterpret_cast<std::byte*>(&notes.Comment[i]), 45, value[i], indexed(at, i));
            }
        } else {
            throw ProjectJsonError(at, "unknown key");
        }
    }
}

// Keys come out in the order Retentive, Lines, InputNotes, OutputNotes, which are the part names
// that where() in the diff expects.
OrderedJson stateMachinesToJson(const StateMachineBlock& sm) {
    OrderedJson o = OrderedJson::object();
    o["Retentive"] = sm.Retentive;
    const auto* at = reinterpret_cast<const std::byte*>(&sm.Lines);
    // The lines of both machines are read in one walk that starts at sm.Lines, as a
    // [machine][line] array.
    const std::size_t dims[] = {2, kStateLines};
    o["Lines"] = arrayToJson(at, dims, kStateLine);
    // In both notes arrays, index 0 is machine A and index 1 is machine B.
    o["InputNotes"] = OrderedJson::array({notesToJson(sm.InputNotesA), notesToJson(sm.InputNotesB)});
    o["OutputNotes"] = OrderedJson::array({notesToJson(sm.OutputNotesA), notesToJson(sm.OutputNotesB)});
    return o;
}

// Parts may come in any order and any of them may be left out. A part that is left out keeps its
// current contents.
void stateMachinesFromJson(StateMachineBlock& sm, const OrderedJson& j, const std::string& path) {
    if (!j.is_object()) {
        throw ProjectJsonError(path, "expected an object");
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = member(path, key);
        if (key == "Retentive") {
            // Retentive is read as a two-entry int32 array written straight over sm.Retentive, one
            // entry per machine.
            auto* to = reinterpret_cast<std::byte*>(&sm.Retentive);
            const std::size_t dims[] = {2};
            arrayFromJson(to, dims, kRetentive, value, at);
        } else if (key == "Lines") {
            auto* to = reinterpret_cast<std::byte*>(&sm.Lines);
            const std::size_t dims[] = {2, kStateLines};
            arrayFromJson(to, dims, kStateLine, value, at);
        } else if (key == "InputNotes") {
            requireArray(value, 2, at);
            notesFromJson(sm.InputNotesA, value[0], indexed(at, 0));
            notesFromJson(sm.InputNotesB, value[1], indexed(at, 1));
        } else if (key == "OutputNotes") {
            requireArray(value, 2, at);
            notesFromJson(sm.OutputNotesA, value[0], indexed(at, 0));
            notesFromJson(sm.OutputNotesB, value[1], indexed(at, 1));
        } else {
            throw ProjectJsonError(at, "unknown key");
        }
    }
}

} // namespace

// StateMachineTable is handled before shapeOf, which has no case for it.
OrderedJson blockToJson(const Project& p, int index) {
    if (index == block::StateMachineTable) {
        return stateMachinesToJson(p.StateMachineTable);
    }
    const BlockShape shape = shapeOf(index);
    const std::byte* at = blockBytes(p, index).data();
    return arrayToJson(at, shape.dims, shape.element);
}

// Every block appears in block index order, including the file version and the device code, each
// keyed by its name.
OrderedJson projectToJson(const Project& p) {
    OrderedJson out = OrderedJson::object();
    for (const BlockInfo& b : blockIndex()) {
        out[std::string(b.name)] = blockToJson(p, b.index);
    }
    return out;
}

// Blocks missing from the JSON, and fields missing within a block, keep the new-project values, so
// a JSON that holds only TimerTable gives a new project with those timers.
std::unique_ptr<Project> projectFromJson(const OrderedJson& json) {
    if (!json.is_object()) {
        throw ProjectJsonError("(top)", "expected an object of project blocks");
    }
    // The new-project values are the same every time: copied from one project made once.
    static const std::unique_ptr<const Project> fresh = makeNewProject();
    // An error throws out of the loop and the unique_ptr frees the partly filled project, so no
    // half-read project is returned.
    auto p = std::make_unique<Project>(*fresh);
    for (const auto& [key, value] : json.items()) {
        const BlockInfo* info = nullptr;
        for (const BlockInfo& b : blockIndex()) {
            if (b.name == key) {
                info = &b;
            }
        }
        if (info == nullptr) {
            throw ProjectJsonError(key, "unknown block");
        }
        // The state machine block is read by its part names. Every other block walks its shape
        // over the block's bytes.
        if (info->index == block::StateMachineTable) {
            stateMachinesFromJson(p->StateMachineTable, value, key);
            continue;
        }
        const BlockShape shape = shapeOf(info->index);
        std::byte* at = blockBytes(*p, info->index).data();
        arrayFromJson(at, shape.dims, shape.element, value, key);
    }
    return p;
}

} // namespace ladder

namespace ladder {
namespace {

// Builds the document as nlohmann's DOM parser would, but refuses what a project never holds as
// soon as it is read, and finds repeated keys with a hash set instead of a search of the object.
class StrictJsonBuilder final : public nlohmann::json_sax<OrderedJson> {
  public:
    // root holds the finished document. refusal is set when a value is refused, and syntax when
    // the text itself is not JSON. Returning false from any callback stops sax_parse at once.
    OrderedJson root;
    std::optional<ProjectJsonError> refusal;
    std::optional<std::string> syntax;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    // A value that is not finite is refused at its own path, just as the overflow that the parser
    // reports as error 406 below is.
    bool number_float(number_float_t v, const string_t&) override {
        if (!std::isfinite(v)) {
            return refuse(valuePath(), "a number too large for a double");
        }
        return put(v);
    }
    // The string arrives with its escapes already decoded, so an escaped \n is refused just as a
    // raw one is.
    bool string(string_t& v) override {
        if (hasControl(v)) {
            return refuse(valuePath(), "a control character in a text");
        }
        return put(std::move(v));
    }
    bool binary(binary_t&) override { return refuse(valuePath(), "binary data"); }
    bool start_object(std::size_t) override { return open(OrderedJson::object(), true); }
    // The key is kept on the level until its value arrives, because place() and valuePath() need
    // it.
    bool key(string_t& k) override {
        Level& level = stack_.back();
        if (hasControl(k)) {
            // The key itself stays out of the message: it would carry the control character along.
            return refuse(level.path.empty() ? "(top)" : level.path, "a control character in a key");
        }
        level.key = k;
        // The level's hash set answers whether the key came before, so a second "TA" in the same
        // object is refused even when both values match.
        if (!level.keys.insert(k).second) {
            return refuse(valuePath(), "a key given twice");
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(OrderedJson::array(), false); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // nlohmann reports a number that overflows a double as an error of the text.
        if (e.id == 406) {
            return refuse(valuePath(), "a number too large for a double");
        }
        // Any other error keeps the parser's message as text, and parsing stops.
        syntax = e.what();
        return false;
    }

  private:
    // One open object or array: where it lives in the tree, the path to it, the last key read (for
    // objects) or the count of entries placed so far (for arrays), and the keys seen so far (for
    // objects).
    struct Level {
        OrderedJson* container;
        std::string path;
        std::string key;
        std::size_t index = 0;
        std::unordered_set<std::string> keys;
    };

    // Any byte below 0x20, or 0x7F, counts as a control character. The bytes of UTF-8 characters
    // beyond ASCII are 0x80 or more, so they pass.
    static bool hasControl(const std::string& s) {
        return std::any_of(s.begin(), s.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        });
    }

    // Gives the path of the value about to be placed. For an array, it uses the count of entries
    // so far, which is the new entry's 0-based index, so it must be taken before place()
    // increments that count.
    std::string valuePath() const {
        if (stack_.empty()) {
            return "(top)";
        }
        const Level& level = stack_.back();
        return level.container->is_object() ? member(level.path, level.key)
                                            : indexed(level.path, level.index);
    }

    // A refusal is recorded once, because returning false ends the parse and no further callback
    // runs.
    bool refuse(std::string path, const std::string& problem) {
        refusal.emplace(std::move(path), problem);
        return false;
    }

    // Places a value where the document is; returns where it now lives.
    OrderedJson* place(OrderedJson&& v) {
        // A value placed with no container open is the document itself.
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Level& level = stack_.back();
        // Appending straight to the pairs keeps the keys in the order they were read.
        if (level.container->is_object()) {
            // The key is new (see key()), so the object's own search for it can be skipped.
            auto& pairs = static_cast<OrderedJson::object_t::Container&>(
                level.container->get_ref<OrderedJson::object_t&>());
            pairs.emplace_back(level.key, std::move(v));
            // The returned pointer is kept in stack_ when a container is opened. It stays valid
            // while that container is open, because its parent gains no entries until the child is
            // closed, so the parent's storage does not move under it.
            return &pairs.back().second;
        }
        ++level.index;
        auto& items = level.container->get_ref<OrderedJson::array_t&>();
        items.push_back(std::move(v));
        return &items.back();
    }

    bool put(OrderedJson&& v) {
        place(std::move(v));
        return true;
    }

    bool open(OrderedJson&& empty, bool) {
        // The path is taken before place(), which would advance a parent array's index and make
        // the path name the following entry.
        std::string path = stack_.empty() ? std::string() : valuePath();
        OrderedJson* at = place(std::move(empty));
        stack_.push_back({at, std::move(path), {}, 0, {}});
        return true;
    }

    bool close() {
        // Popping the level drops its key set and makes the parent the place for the next value.
        stack_.pop_back();
        return true;
    }

    std::vector<Level> stack_;
};

} // namespace

OrderedJson parseProjectJson(std::string_view text) {
    // nlohmann's reader takes a NUL byte for the end of the text and would ignore all behind it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        throw ProjectJsonSyntaxError("(top)", "a NUL byte at offset " + std::to_string(nul));
    }
    StrictJsonBuilder builder;
    // The last argument makes the parser refuse anything after the value, so "{} {}" is an error
    // of the text.
    const bool ok = OrderedJson::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true);
    // The refusal is checked first. Refusing also makes the parser return false, and the refusal's
    // path and reason make the more useful message.
    if (builder.refusal) {
        throw *builder.refusal;
    }
    if (!ok || builder.syntax) {
        // A false result with no message recorded is still reported as a syntax error, with the
        // text "not JSON".
        throw ProjectJsonSyntaxError("(top)", builder.syntax.value_or("not JSON"));
    }
    return std::move(builder.root);
}

} // namespace ladder
