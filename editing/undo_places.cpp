/*
 * Turns an edit place, a block number with a byte offset into that block, into the grid cell or
 * table row that shows it. gridCellOfPlace divides the offset by the block's cell size and splits
 * the cell index into a column and a line, kLadderLines cells to a column. tableRowOfPlace divides
 * the offset by the record size from recordSize, and only when the table grid shows that block.
 * Both reject blocks outside 1..kBlockCount and offsets at or past the size that blockInfo gives.
 */
#include "editing/undo_places.h"

#include <utility>

namespace ladder {
namespace {

// Size of one record of the blocks that table grids edit; 0 for other blocks.
std::size_t recordSize(int block) {
    // A block left out of this switch gets 0, and tableRowOfPlace then rejects every place in it.
    // A new table block needs a case here before its changes can be found.
    switch (block) {
    case block::DiscreteInputTable:
        return sizeof(DiscreteInputRecord);
    case block::DiscreteOutputTable:
        return sizeof(DiscreteOutputRecord);
    case block::AuxiliaryTable:
        return sizeof(AuxiliaryRecord);
    case block::KeyTable:
        return sizeof(KeyRecord);
    case block::ConfigurationFlagTable:
        return sizeof(ConfigurationFlagRecord);
    case block::SystemFlagTable:
        return sizeof(SystemFlagRecord);
    case block::TimerTickTable:
        return sizeof(TimerTickRecord);
    case block::TimerTable:
        return sizeof(TimerRecord);
    case block::CounterTable:
        return sizeof(CounterRecord);
    case block::CounterComparatorTable:
        return sizeof(CounterComparatorRecord);
    case block::FastCounterTable:
        return sizeof(FastCounterRecord);
    case block::AnalogInputTable:
        return sizeof(AnalogInputRecord);
    case block::AnalogComparatorTable:
        return sizeof(AnalogComparatorRecord);
    default:
        return 0;
    }
}

// Because of short-circuiting, blockInfo is only reached for block numbers from 1 to kBlockCount.
bool inBlock(EditPlace place) {
    return place.block >= 1 && place.block <= kBlockCount && place.offset < blockInfo(place.block).size;
}

} // namespace

std::optional<GridCell> gridCellOfPlace(EditPlace place) {
    if (place.block < 1 || place.block > kBlockCount || place.offset >= blockInfo(place.block).size) {
        return std::nullopt;
    }
    const auto within = [&](std::size_t cellBytes, std::size_t cellsPerColumn) {
        const std::size_t cell = place.offset / cellBytes;
        return std::pair<int, int>{static_cast<int>(cell / cellsPerColumn) + 1,
                                   static_cast<int>(cell % cellsPerColumn) + 1};
    };
    switch (place.block) {
    case block::LadderContactGrid: {
        // The column counted within the block is turned into the window's grid column by
        // grid::contactGridColumn.
        const auto [column, line] = within(sizeof(ContactCell), kLadderLines);
        return GridCell{grid::contactGridColumn(column), line};
    }
    case block::LadderLinkGrid: {
        // Each link cell is one int32.
        const auto [column, line] = within(sizeof(std::int32_t), kLadderLines);
        return GridCell{grid::linkGridColumn(column), line};
    }
    case block::LadderCoilColumn:
        // The coil and comment blocks are single columns, so only the line half of the pair is
        // used.
        return GridCell{grid::CoilColumn, within(sizeof(CoilCell), kLadderLines).second};
    case block::LadderCommentColumn:
        return GridCell{grid::CommentColumn, within(sizeof(CommentCell), kLadderLines).second};
    default:
        return std::nullopt;
    }
}

std::optional<int> tableRowOfPlace(EditPlace place, TableGrid grid) {
    const std::size_t size = recordSize(place.block);
    // All three checks must pass: the place lies inside a valid block, the block holds records,
    // and the asked grid shows that block.
    if (!inBlock(place) || size == 0 || tableGridBlock(grid) != place.block) {
        return std::nullopt;
    }
    // Any byte inside a record maps to that record's row; offset size + 1 gives row 2.
    return static_cast<int>(place.offset / size) + 1;
}

} // namespace ladder
