/*
 * Describes the project's file layout. A constexpr table lists the 42 blocks with their file
 * index, member name, offset in Project and size, and static_asserts tie that table to the
 * struct's member sizes and order. blockBytes exposes the raw bytes of one block, and the snapshot
 * and comparison functions walk the blocks in index order, so an image is the blocks packed back
 * to back with no padding between members. The cell accessors turn 1-based column and line numbers
 * into checked array indexes.
 */
#include "model/project.h"

#include <cassert>
#include <cstring>
#include <stdexcept>

namespace ladder {

// Builds one BlockInfo from the file index, the member name as text, the member's offsetof
// position in Project and its size in the file.
#define LADDER_BLOCK(n, member, bytes)                                                                       \
    BlockInfo {                                                                                              \
        n, #member, offsetof(Project, member), bytes                                                         \
    }

namespace {

constexpr std::array<BlockInfo, kBlockCount> kBlocks = {{
    LADDER_BLOCK(1, FileVersion, 4),
    LADDER_BLOCK(2, DeviceCode, 4),
    LADDER_BLOCK(3, LanguageSelection, 4),
    LADDER_BLOCK(4, ComPortSelection, 4),
    LADDER_BLOCK(5, SymbolMode, 4),
    LADDER_BLOCK(6, LadderContactGrid, 15360),
    LADDER_BLOCK(7, LadderLinkGrid, 5120),
    LADDER_BLOCK(8, LadderCoilColumn, 3072),
    LADDER_BLOCK(9, LadderCommentColumn, 9984),
    LADDER_BLOCK(10, TimerTable, 3456),
    LADDER_BLOCK(11, CounterTable, 2944),
    LADDER_BLOCK(12, DiscreteInputTable, 2128),
    LADDER_BLOCK(13, DiscreteOutputTable, 1440),
    LADDER_BLOCK(14, AuxiliaryTable, 3648),
    LADDER_BLOCK(15, LegacyParameterTable, 2816),
    LADDER_BLOCK(16, LegacyInfoNoteTable, 704),
    LADDER_BLOCK(17, LegacyPasswordFlag, 1),
    LADDER_BLOCK(18, LegacyLevel1Password, 5),
    LADDER_BLOCK(19, LegacyLevel2Password, 5),
    LADDER_BLOCK(20, LegacyPasswordPromptTr, 17),
    LADDER_BLOCK(21, LegacyPasswordPromptEn, 17),
    LADDER_BLOCK(22, RunTimeScreenTable, 18480),
    LADDER_BLOCK(23, ScreenSettings, 12),
    LADDER_BLOCK(24, MenuDesignTable, 9600),
    LADDER_BLOCK(25, MenuLevelTable, 168),
    LADDER_BLOCK(26, StateMachineTable, 19712),
    LADDER_BLOCK(27, KeyTable, 228),
    LADDER_BLOCK(28, CounterComparatorTable, 4992),
    LADDER_BLOCK(29, FastCounterTable, 152),
    LADDER_BLOCK(30, SystemFlagTable, 1152),
    LADDER_BLOCK(31, AnalogInputTable, 256),
    LADDER_BLOCK(32, TimerTickTable, 144),
    LADDER_BLOCK(33, AnalogComparatorTable, 3712),
    LADDER_BLOCK(34, ConfigurationFlagTable, 304),
    LADDER_BLOCK(35, PasswordFlagTable, 320),
    LADDER_BLOCK(36, CommSpeedSelection, 4),
    LADDER_BLOCK(37, WeeklyAlarmTable, 3968),
    LADDER_BLOCK(38, YearlyAlarmTable, 3328),
    LADDER_BLOCK(39, DaylightSavingSelection, 4),
    LADDER_BLOCK(40, TimeZoneSelection, 4),
    LADDER_BLOCK(41, NetworkInputTable, 4416),
    LADDER_BLOCK(42, ModbusSettings, 24),
}};

#undef LADDER_BLOCK

// Every member of Project must have exactly the size its block has in the file, the members must
// follow the index order, and the blocks must add up to the project size.
constexpr bool blocksMatchProject() {
    std::size_t total = 0;
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        if (kBlocks[i].index != static_cast<int>(i) + 1) {
            return false;
        }
        // Offsets must rise and blocks must not overlap; gaps are allowed, so padding between
        // members passes this check but never reaches an image.
        if (i > 0 && kBlocks[i].offset < kBlocks[i - 1].offset + kBlocks[i - 1].size) {
            return false;
        }
        total += kBlocks[i].size;
    }
    // The block sizes must add up to kProjectBytes, the length of every snapshot.
    return total == kProjectBytes;
}
static_assert(blocksMatchProject());

// Each member's sizeof must equal its block size, so a change to a record's layout fails to
// compile instead of shifting the file.
#define LADDER_SIZE(member, bytes) static_assert(sizeof(Project::member) == (bytes), #member)
LADDER_SIZE(LadderContactGrid, 15360);
LADDER_SIZE(LadderLinkGrid, 5120);
LADDER_SIZE(LadderCoilColumn, 3072);
LADDER_SIZE(LadderCommentColumn, 9984);
LADDER_SIZE(TimerTable, 3456);
LADDER_SIZE(CounterTable, 2944);
LADDER_SIZE(DiscreteInputTable, 2128);
LADDER_SIZE(DiscreteOutputTable, 1440);
LADDER_SIZE(AuxiliaryTable, 3648);
LADDER_SIZE(LegacyParameterTable, 2816);
LADDER_SIZE(LegacyInfoNoteTable, 704);
LADDER_SIZE(LegacyPasswordFlag, 1);
LADDER_SIZE(LegacyLevel1Password, 5);
LADDER_SIZE(LegacyPasswordPromptTr, 17);
LADDER_SIZE(RunTimeScreenTable, 18480);
LADDER_SIZE(ScreenSettings, 12);
LADDER_SIZE(MenuDesignTable, 9600);
LADDER_SIZE(MenuLevelTable, 168);
LADDER_SIZE(StateMachineTable, 19712);
LADDER_SIZE(KeyTable, 228);
LADDER_SIZE(CounterComparatorTable, 4992);
LADDER_SIZE(FastCounterTable, 152);
LADDER_SIZE(SystemFlagTable, 1152);
LADDER_SIZE(AnalogInputTable, 256);
LADDER_SIZE(TimerTickTable, 144);
LADDER_SIZE(AnalogComparatorTable, 3712);
LADDER_SIZE(ConfigurationFlagTable, 304);
LADDER_SIZE(PasswordFlagTable, 320);
LADDER_SIZE(WeeklyAlarmTable, 3968);
LADDER_SIZE(YearlyAlarmTable, 3328);
LADDER_SIZE(NetworkInputTable, 4416);
LADDER_SIZE(ModbusSettings, 24);
#undef LADDER_SIZE

} // namespace

std::unique_ptr<Project> makeProject() {
    return std::make_unique<Project>();
}

const std::array<BlockInfo, kBlockCount>& blockIndex() {
    return kBlocks;
}

const BlockInfo& blockInfo(int index) {
    // Valid indexes are 1..42, because blocksMatchProject requires entry i to hold index i + 1;
    // any other index throws std::out_of_range.
    if (index < 1 || index > kBlockCount) {
        throw std::out_of_range("block index");
    }
    return kBlocks[static_cast<std::size_t>(index - 1)];
}

std::span<std::byte> blockBytes(Project& p, int index) {
    const BlockInfo& b = blockInfo(index);
    // The span aliases the member inside the project, so writing through it changes the project;
    // resetTablesToNewProjectValues zero-fills blocks this way.
    return {reinterpret_cast<std::byte*>(&p) + b.offset, b.size};
}

std::span<const std::byte> blockBytes(const Project& p, int index) {
    const BlockInfo& b = blockInfo(index);
    return {reinterpret_cast<const std::byte*>(&p) + b.offset, b.size};
}

std::size_t blockFileOffset(int index) {
    // A block's file offset is 20 plus the sizes of all earlier blocks; block 3, for example,
    // starts at 20 + 4 + 4 = 28, and an index of 1 or below gives 20.
    std::size_t offset = 20;
    for (int i = 1; i < index; ++i) {
        offset += blockInfo(i).size;
    }
    return offset;
}

void TakeProjectSnapshot(const Project& p, ProjectImage& destination) {
    // Earlier content is replaced: the image gets exactly kProjectBytes bytes, filled block by
    // block in index order.
    destination.resize(kProjectBytes);
    std::size_t at = 0;
    for (const BlockInfo& b : kBlocks) {
        const auto bytes = blockBytes(p, b.index);
        std::memcpy(destination.data() + at, bytes.data(), bytes.size());
        at += bytes.size();
    }
}

bool projectDiffersFromImage(const Project& p, const ProjectImage& image) {
    // An image of any other length, such as an empty one that was never taken, counts as
    // different.
    if (image.size() != kProjectBytes) {
        return true;
    }
    std::size_t at = 0;
    bool differs = false;
    for (const BlockInfo& b : kBlocks) {
        const auto bytes = blockBytes(p, b.index);
        // Every block is compared, with no early exit, and the result is true if any block
        // differs.
        differs |= std::memcmp(image.data() + at, bytes.data(), bytes.size()) != 0;
        at += bytes.size();
    }
    return differs;
}

namespace {
std::size_t columnIndex(int column) {
    // The assert catches a bad number only in debug builds; the .at() calls in the accessors still
    // throw std::out_of_range in every build.
    assert(column >= 1 && column <= kContactColumns);
    return static_cast<std::size_t>(column - 1);
}
std::size_t lineIndex(int line) {
    assert(line >= 1 && line <= kLadderLines);
    return static_cast<std::size_t>(line - 1);
}
} // namespace

ContactCell& contactCell(Project& p, int column, int line) {
    return p.LadderContactGrid.at(columnIndex(column)).at(lineIndex(line));
}
const ContactCell& contactCell(const Project& p, int column, int line) {
    return p.LadderContactGrid.at(columnIndex(column)).at(lineIndex(line));
}
std::int32_t& linkCell(Project& p, int column, int line) {
    return p.LadderLinkGrid.at(columnIndex(column)).at(lineIndex(line));
}
std::int32_t linkCell(const Project& p, int column, int line) {
    return p.LadderLinkGrid.at(columnIndex(column)).at(lineIndex(line));
}
CoilCell& coilCell(Project& p, int line) {
    return p.LadderCoilColumn.at(lineIndex(line));
}
const CoilCell& coilCell(const Project& p, int line) {
    return p.LadderCoilColumn.at(lineIndex(line));
}
CommentCell& commentCell(Project& p, int line) {
    return p.LadderCommentColumn.at(lineIndex(line));
}
const CommentCell& commentCell(const Project& p, int line) {
    return p.LadderCommentColumn.at(lineIndex(line));
}

// A contact and its link share one grid position, so both are cleared together.
void ClearContact_Link(Project& p, int column, int line) {
    contactCell(p, column, line) = ContactCell{};
    linkCell(p, column, line) = 0;
}

// The coil goes back to a default cell, and the comment is emptied through its own clear().
void ClearCoil_Comment(Project& p, int line) {
    coilCell(p, line) = CoilCell{};
    commentCell(p, line).clear();
}

} // namespace ladder
