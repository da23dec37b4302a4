#pragma once
// A recording of chosen signals over simulated time, sampled after every tick and every input:
// what the timing chart draws and what a Value Change Dump (IEEE 1364) is written from. Only
// changes are kept, so a signal at rest costs nothing however long the run.

#include "sim/signal_names.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ladder::sim {

class Recording {
  public:
    struct Change {
        std::int64_t tick;  // simulated time in 100 ms ticks
        std::int64_t value; // 0 or 1 for an on/off signal
        std::uint64_t seq;  // order of taking, across signals
    };
    struct Track {
        SignalName name;
        std::vector<Change> changes; // the first one is the value when the signal was added
    };

    // Past this many changes of one signal, the older half of the whole recording is dropped (a
    // flasher at x1000 for hours would otherwise fill the memory).
    static constexpr std::size_t kMaxChangesPerSignal = 1'000'000;
    explicit Recording(std::size_t maxChangesPerSignal = kMaxChangesPerSignal)
        : maxChanges_(std::max<std::size_t>(maxChangesPerSignal, 2)) {}

    // A recording written out whole at the end of a run (a Value Change Dump file) must not lose its
    // start: after keepWhole, a sample that would take the changes of all signals together past
    // maxChanges adds nothing and throws Full instead of dropping the older half.
    struct Full {
        std::size_t maxChanges;
        std::int64_t tick;
    };
    void keepWhole(std::size_t maxChanges) { wholeLimit_ = std::max<std::size_t>(maxChanges, 1); }

    // Adds a signal (nothing when it is there already); it is sampled from the next sample on.
    // Returns its index.
    std::size_t add(const SignalName& name);
    void remove(std::size_t index);
    // Forgets every change; the signals stay.
    void clear();

    // Takes the signals' values at a tick (ticks never go back; a sample at the same tick as the
    // last one keeps the changes in between, as a dump does).
    void sample(const Simulator& s, std::int64_t tick);

    const std::vector<Track>& tracks() const { return tracks_; }
    std::optional<std::size_t> find(const std::string& name) const;
    // The value of a signal at a tick (its last change at or before it); nullopt before the signal
    // was first sampled.
    std::optional<std::int64_t> valueAt(std::size_t index, std::int64_t tick) const;
    // The first and the last tick sampled; 0 before any sample.
    std::int64_t firstTick() const { return first_; }
    std::int64_t lastTick() const { return last_; }
    bool empty() const { return !sampled_; }

    // The Value Change Dump of the recording: "$version VERSION $end", a timescale of 100 ms, on/off
    // signals as 1-bit wires and numbers as 32-bit integers ("." in a name becomes "_"), the values
    // at the first tick under $dumpvars ("x" for a signal added later), then every change.
    std::string vcd(const std::string& version) const;

  private:
    void trim();

    std::vector<Track> tracks_;
    std::int64_t first_ = 0;
    std::int64_t last_ = 0;
    bool sampled_ = false;
    std::uint64_t seq_ = 0;
    std::size_t maxChanges_;
    std::size_t wholeLimit_ = 0; // 0: the older half goes when a signal is full
    std::size_t total_ = 0;      // changes of all signals together
};

} // namespace ladder::sim
