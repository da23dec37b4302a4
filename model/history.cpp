/*
 * Keeps undo steps as byte runs by comparing each block of the project with a shadow image. The
 * shadow is one contiguous copy with the blocks laid out in index order, and a step stores only
 * the changed runs with their old and new bytes. record, adopt, undo and redo all write the bytes
 * they touch into the shadow as well, so after each call the shadow matches the project in those
 * blocks. The next record therefore sees only the edits made since then. A shadow of the wrong
 * size (no reset yet) makes record and adopt take the whole project as the new baseline. trim
 * bounds the kept steps by count and bytes, dropping the oldest undo steps.
 */
#include "model/history.h"

#include <algorithm>
#include <cstring>

namespace ladder {
namespace {

// Two changed stretches closer than this are kept as one run: a few equal bytes cost less than
// the bookkeeping of another run.
constexpr std::size_t kJoinGap = 8;

// Offset of each block in the image of the whole project (blocks in index order).
const std::array<std::size_t, kBlockCount + 2>& imageOffsets() {
    // Built once. Block indexes are used as slots, so slot 0 stays 0, and slot kBlockCount + 1
    // holds the total image size. With block sizes 10 and 20, the slots hold 0, 10, 30.
    static const auto offsets = [] {
        std::array<std::size_t, kBlockCount + 2> o{};
        std::size_t at = 0;
        for (const BlockInfo& b : blockIndex()) {
            o[static_cast<std::size_t>(b.index)] = at;
            at += b.size;
        }
        o[kBlockCount + 1] = at;
        return o;
    }();
    return offsets;
}

// Scans the block ends in order. With block sizes 10 and 20, offset 9 gives block 1, offset 10
// gives block 2, and offset 30 or more gives 0.
int blockAtImageOffset(std::size_t offset) {
    const auto& o = imageOffsets();
    for (int i = 1; i <= kBlockCount; ++i) {
        if (offset < o[static_cast<std::size_t>(i) + 1]) {
            return i;
        }
    }
    return 0;
}

} // namespace

// Counts capacities, not sizes, so record shrinks the vectors before adding the cost. The cost of
// a step must stay the same while it sits in a list, because undo and redo subtract the same value
// they once added.
std::size_t EditHistory::Step::cost() const {
    return sizeof(Step) + runs.capacity() * sizeof(Run) + before.capacity() + after.capacity();
}

EditHistory::EditHistory(HistoryLimits limits) : limits_(limits) {}

void EditHistory::reset(const Project& p) {
    TakeProjectSnapshot(p, shadow_);
    undo_.clear();
    redo_.clear();
    undoBytes_ = 0;
    redoBytes_ = 0;
}

bool EditHistory::record(const Project& p) {
    // A shadow that is not the full project size means no baseline yet. The current project
    // becomes the baseline and no step is recorded.
    if (shadow_.size() != kProjectBytes) {
        reset(p);
        return false;
    }
    Step step;
    for (const BlockInfo& b : blockIndex()) {
        const auto now = blockBytes(p, b.index);
        std::byte* was = shadow_.data() + imageOffsets()[static_cast<std::size_t>(b.index)];
        // Unchanged blocks are passed over with one comparison and add no run.
        if (std::memcmp(was, now.data(), now.size()) == 0) {
            continue;
        }
        step.blocks = step.blocks | BlockSet::of({b.index});
        std::size_t i = 0;
        while (i < now.size()) {
            if (was[i] == now[i]) {
                ++i;
                continue;
            }
            // A run from i to the last differing byte before a gap of kJoinGap equal bytes.
            std::size_t end = i + 1;
            std::size_t equal = 0;
            // Grows the run until kJoinGap equal bytes follow its last difference. Differences at
            // 0 and 8 (7 equal bytes between) give one run of length 9. Differences at 0 and 9 (8
            // equal bytes between) give two runs.
            for (std::size_t j = end; j < now.size() && equal < kJoinGap; ++j) {
                if (was[j] == now[j]) {
                    ++equal;
                } else {
                    equal = 0;
                    end = j + 1;
                }
            }
            // Offsets are kept against the whole image, as 32-bit values, so apply can find the
            // block again from the offset alone.
            const std::size_t imageOffset = imageOffsets()[static_cast<std::size_t>(b.index)] + i;
            // The place is the first changed byte of the step, given as a block and an offset
            // within that block, not within the image.
            if (step.runs.empty()) {
                step.place = {b.index, i};
            }
            step.runs.push_back(
                {static_cast<std::uint32_t>(imageOffset), static_cast<std::uint32_t>(end - i)});
            step.before.insert(step.before.end(), was + i, was + end);
            step.after.insert(step.after.end(), now.data() + i, now.data() + end);
            // The shadow takes the new bytes at once, so the next record compares against this
            // state.
            std::memcpy(was + i, now.data() + i, end - i);
            i = end;
        }
    }
    if (step.runs.empty()) {
        return false;
    }
    step.runs.shrink_to_fit();
    step.before.shrink_to_fit();
    step.after.shrink_to_fit();
    // A new step makes the undone steps unreachable, so they are freed before the new cost is
    // counted.
    redo_.clear();
    redoBytes_ = 0;
    undoBytes_ += step.cost();
    undo_.push_back(std::move(step));
    // The limit check covers the new step too. A step larger than the byte limit is popped again
    // at once, even though record still answers true.
    trim();
    return true;
}

// Copies the chosen blocks into the shadow without a step. Their current bytes then never show up
// as a change, and the steps already kept stay as they were.
void EditHistory::adopt(const Project& p, BlockSet blocks) {
    if (shadow_.size() != kProjectBytes) {
        reset(p);
        return;
    }
    for (const BlockInfo& b : blockIndex()) {
        if (blocks.contains(b.index)) {
            const auto now = blockBytes(p, b.index);
            std::memcpy(shadow_.data() + imageOffsets()[static_cast<std::size_t>(b.index)], now.data(),
                        now.size());
        }
    }
}

// Only undo steps are dropped, oldest first, but the redo bytes count toward the byte limit.
void EditHistory::trim() {
    while (!undo_.empty() && (undo_.size() > limits_.steps || undoBytes_ + redoBytes_ > limits_.bytes)) {
        undoBytes_ -= undo_.front().cost();
        undo_.pop_front();
    }
}

// Walks the runs in order, taking each run's bytes from the packed before or after buffer in turn.
// The bytes go into both the project and the shadow, so the next record does not see the undone or
// redone bytes as a new edit.
void EditHistory::apply(Project& p, const Step& s, bool forward) {
    const std::vector<std::byte>& bytes = forward ? s.after : s.before;
    std::size_t at = 0;
    for (const Run& r : s.runs) {
        const int index = blockAtImageOffset(r.offset);
        const std::size_t within = r.offset - imageOffsets()[static_cast<std::size_t>(index)];
        std::memcpy(blockBytes(p, index).data() + within, bytes.data() + at, r.length);
        std::memcpy(shadow_.data() + r.offset, bytes.data() + at, r.length);
        at += r.length;
    }
}

// The step moves whole from the undo list to the redo list, and its cost moves from one counter to
// the other; the total stays the same.
std::optional<HistoryMove> EditHistory::undo(Project& p) {
    if (undo_.empty()) {
        return std::nullopt;
    }
    Step s = std::move(undo_.back());
    undo_.pop_back();
    apply(p, s, false);
    const HistoryMove move{s.blocks, s.place};
    undoBytes_ -= s.cost();
    redoBytes_ += s.cost();
    redo_.push_back(std::move(s));
    return move;
}

// The mirror of undo. No trim runs here, since moving a step leaves the byte total unchanged.
std::optional<HistoryMove> EditHistory::redo(Project& p) {
    if (redo_.empty()) {
        return std::nullopt;
    }
    Step s = std::move(redo_.back());
    redo_.pop_back();
    apply(p, s, true);
    const HistoryMove move{s.blocks, s.place};
    redoBytes_ -= s.cost();
    undoBytes_ += s.cost();
    undo_.push_back(std::move(s));
    return move;
}

} // namespace ladder
