#pragma once
// The whole project: 42 fixed-size blocks. Each block has its work-file layout; the blocks are kept
// as separate members (never one packed struct), since blocks 17..21 put later blocks at odd offsets
// in the file. Save, load and snapshot copy them block by block through blockBytes().

#include "model/bitext.h"
#include "model/records.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace ladder {

static_assert(std::endian::native == std::endian::little, "the blocks are stored in the host's byte order");

inline constexpr int kLadderLines = 256;
inline constexpr int kContactColumns = 5;
inline constexpr int kBlockCount = 42;
inline constexpr std::size_t kProjectBytes = 121717;

inline constexpr int kFileVersionV22 = 514;
inline constexpr int kFileVersionV23 = 515;
inline constexpr int kFileVersionV24 = 516;
inline constexpr int kDeviceCode = 256;

struct Project {
    std::int32_t FileVersion;
    std::int32_t DeviceCode;
    std::int32_t LanguageSelection;
    std::int32_t ComPortSelection;
    std::int32_t SymbolMode;
    std::array<std::array<ContactCell, kLadderLines>, kContactColumns> LadderContactGrid; // [column][line]
    std::array<std::array<std::int32_t, kLadderLines>, kContactColumns> LadderLinkGrid;   // [column][line]
    std::array<CoilCell, kLadderLines> LadderCoilColumn;
    std::array<CommentCell, kLadderLines> LadderCommentColumn;
    std::array<TimerRecord, 32> TimerTable;
    std::array<CounterRecord, 32> CounterTable;
    std::array<DiscreteInputRecord, 28> DiscreteInputTable;
    std::array<DiscreteOutputRecord, 20> DiscreteOutputTable;
    std::array<AuxiliaryRecord, 48> AuxiliaryTable;
    std::array<LegacyParameterRecord, 32> LegacyParameterTable;
    std::array<LegacyParameterRecord, 8> LegacyInfoNoteTable;
    std::uint8_t LegacyPasswordFlag;
    ShortString<4> LegacyLevel1Password;
    ShortString<4> LegacyLevel2Password;
    ShortString<16> LegacyPasswordPromptTr;
    ShortString<16> LegacyPasswordPromptEn;
    std::array<std::array<SubScreen, 4>, 33> RunTimeScreenTable; // [screen 0..32][sub screen]
    ScreenSettingsRecord ScreenSettings;
    std::array<std::array<MenuLine, 32>, 3> MenuDesignTable; // [level][line]
    std::array<MenuLevel, 3> MenuLevelTable;
    StateMachineBlock StateMachineTable;
    std::array<KeyRecord, 3> KeyTable;
    std::array<CounterComparatorRecord, 32> CounterComparatorTable;
    std::array<FastCounterRecord, 2> FastCounterTable;
    std::array<SystemFlagRecord, 16> SystemFlagTable;
    std::array<AnalogInputRecord, 4> AnalogInputTable;
    std::array<TimerTickRecord, 2> TimerTickTable;
    std::array<AnalogComparatorRecord, 16> AnalogComparatorTable;
    std::array<ConfigurationFlagRecord, 4> ConfigurationFlagTable;
    std::array<PasswordFlagRecord, 4> PasswordFlagTable;
    std::int32_t CommSpeedSelection;
    std::array<std::array<WeeklyAlarmChannel, 4>, 8> WeeklyAlarmTable; // [alarm][channel]
    std::array<std::array<YearlyAlarmChannel, 4>, 8> YearlyAlarmTable; // [alarm][channel]
    std::int32_t DaylightSavingSelection;
    std::int32_t TimeZoneSelection;
    std::array<NetworkInputRecord, 48> NetworkInputTable;
    ModbusSettingsRecord ModbusSettings;

    Language language() const { return LanguageSelection == 0 ? Language::English : Language::Turkish; }
};

// A project is large (about 120 KB): make it on the heap.
std::unique_ptr<Project> makeProject();

// --- The block index ---

struct BlockInfo {
    int index;             // 1..42
    std::string_view name; // the block's name, also its key in the JSON form
    std::size_t offset;    // offset of the member within Project (memory only)
    std::size_t size;      // bytes in the work file
};

const std::array<BlockInfo, kBlockCount>& blockIndex();
const BlockInfo& blockInfo(int index); // index 1..42

std::span<std::byte> blockBytes(Project& p, int index);
std::span<const std::byte> blockBytes(const Project& p, int index);

// Offset of a block in a V2.x work file (header of 20 bytes, then blocks 1..index-1).
std::size_t blockFileOffset(int index);

// A set of blocks, for change notifications.
class BlockSet {
  public:
    constexpr BlockSet() = default;
    static constexpr BlockSet all() {
        return BlockSet(~std::uint64_t{0} << 1 & ((std::uint64_t{1} << 43) - 1));
    }
    static constexpr BlockSet of(std::initializer_list<int> indices) {
        BlockSet s;
        for (int i : indices) {
            s.bits_ |= std::uint64_t{1} << i;
        }
        return s;
    }
    constexpr bool contains(int index) const { return (bits_ >> index) & 1U; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr BlockSet operator|(BlockSet o) const { return BlockSet(bits_ | o.bits_); }
    constexpr bool operator==(const BlockSet&) const = default;

  private:
    constexpr explicit BlockSet(std::uint64_t bits) : bits_(bits) {}
    std::uint64_t bits_ = 0;
};

// Names of the blocks for the BlockSet helpers.
namespace block {
inline constexpr int FileVersion = 1, DeviceCode = 2, LanguageSelection = 3, ComPortSelection = 4,
                     SymbolMode = 5, LadderContactGrid = 6, LadderLinkGrid = 7, LadderCoilColumn = 8,
                     LadderCommentColumn = 9, TimerTable = 10, CounterTable = 11, DiscreteInputTable = 12,
                     DiscreteOutputTable = 13, AuxiliaryTable = 14, LegacyParameterTable = 15,
                     LegacyInfoNoteTable = 16, LegacyPasswordFlag = 17, LegacyLevel1Password = 18,
                     LegacyLevel2Password = 19, LegacyPasswordPromptTr = 20, LegacyPasswordPromptEn = 21,
                     RunTimeScreenTable = 22, ScreenSettings = 23, MenuDesignTable = 24, MenuLevelTable = 25,
                     StateMachineTable = 26, KeyTable = 27, CounterComparatorTable = 28,
                     FastCounterTable = 29, SystemFlagTable = 30, AnalogInputTable = 31, TimerTickTable = 32,
                     AnalogComparatorTable = 33, ConfigurationFlagTable = 34, PasswordFlagTable = 35,
                     CommSpeedSelection = 36, WeeklyAlarmTable = 37, YearlyAlarmTable = 38,
                     DaylightSavingSelection = 39, TimeZoneSelection = 40, NetworkInputTable = 41,
                     ModbusSettings = 42;
inline constexpr BlockSet Ladder =
    BlockSet::of({LadderContactGrid, LadderLinkGrid, LadderCoilColumn, LadderCommentColumn});
} // namespace block

// --- Snapshot: unsaved-data detection ---

// An image of the whole project: the 42 blocks in index order (121717 bytes).
using ProjectImage = std::vector<std::byte>;

void TakeProjectSnapshot(const Project& p, ProjectImage& destination);
bool projectDiffersFromImage(const Project& p, const ProjectImage& image);

// --- 1-based access for callers that hold valid numbers (editors, checks) ---
// Numbers read from a project are not trusted: lookups by a stored number go through the
// find functions of model/operands.h, which answer nullptr when the number is out of range.

ContactCell& contactCell(Project& p, int column, int line);
const ContactCell& contactCell(const Project& p, int column, int line);
std::int32_t& linkCell(Project& p, int column, int line);
std::int32_t linkCell(const Project& p, int column, int line);
CoilCell& coilCell(Project& p, int line);
const CoilCell& coilCell(const Project& p, int line);
CommentCell& commentCell(Project& p, int line);
const CommentCell& commentCell(const Project& p, int line);

// The contact cell becomes all zero and the link cell 0 (column 1..5, line 1..256).
void ClearContact_Link(Project& p, int column, int line);
// The coil cell becomes all zero and the line's comment empty.
void ClearCoil_Comment(Project& p, int line);

// The record with number n (1-based) of a table, or nullptr when n is out of range.
template <typename T, std::size_t N> T* recordAt(std::array<T, N>& table, std::int64_t n) {
    return n >= 1 && n <= static_cast<std::int64_t>(N) ? &table[static_cast<std::size_t>(n - 1)] : nullptr;
}
template <typename T, std::size_t N> const T* recordAt(const std::array<T, N>& table, std::int64_t n) {
    return n >= 1 && n <= static_cast<std::int64_t>(N) ? &table[static_cast<std::size_t>(n - 1)] : nullptr;
}

} // namespace ladder
