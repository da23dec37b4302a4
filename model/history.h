#pragma once
// The undo history of the project. A step keeps only the bytes an action changed, as runs of old
// and new bytes, found by comparing the project with a copy of it as of the last step; undo and
// redo write those bytes back, so the project returns byte for byte to what it was.

#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace ladder {

// Where a step changed the project: the block and the offset within it of the first changed byte,
// so that undo can show the place (the grid cell, the table row).
struct EditPlace {
    int block = 0;          // 1..42; 0 for nowhere
    std::size_t offset = 0; // byte offset within the block
    bool operator==(const EditPlace&) const = default;
};

// What undo or redo changed.
struct HistoryMove {
    BlockSet blocks;
    EditPlace place;
};

// The history keeps at most this many steps and this many bytes of steps; the oldest go first.
struct HistoryLimits {
    std::size_t steps = 1000;
    std::size_t bytes = std::size_t{64} << 20;
};

class EditHistory {
  public:
    explicit EditHistory(HistoryLimits limits = {});

    // Starts over from the project as it is now: nothing to undo or redo.
    void reset(const Project& p);
    // Records all that changed since the last step as one step; nothing when nothing changed.
    // A new step drops the steps that could be redone. Answers whether a step was recorded.
    bool record(const Project& p);
    // Takes the given blocks as they are now without a step (a save writes the file version).
    void adopt(const Project& p, BlockSet blocks);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }
    // Bytes held by the recorded steps (both directions).
    std::size_t memoryBytes() const { return undoBytes_ + redoBytes_; }

    // Puts back the bytes of the last step (undo) or of the last undone step (redo).
    std::optional<HistoryMove> undo(Project& p);
    std::optional<HistoryMove> redo(Project& p);

  private:
    struct Run {
        std::uint32_t offset; // within the image of the whole project
        std::uint32_t length;
    };
    struct Step {
        std::vector<Run> runs;
        std::vector<std::byte> before; // the runs' old bytes, one after the other
        std::vector<std::byte> after;  // their new bytes
        BlockSet blocks;
        EditPlace place;
        std::size_t cost() const;
    };

    void apply(Project& p, const Step& s, bool forward);
    void trim();

    HistoryLimits limits_;
    ProjectImage shadow_; // the project as of the last step
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::size_t undoBytes_ = 0;
    std::size_t redoBytes_ = 0;
};

} // namespace ladder
