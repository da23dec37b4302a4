/*
 * Keeps, for each chosen signal, only the changes of its value, each stamped with a tick and a
 * sequence number shared across signals, and writes them out as a Value Change Dump. add and
 * remove manage the tracks. sample appends a change whenever a signal's value differs from its
 * last one. valueAt finds a value by binary search, which works because sample never lets ticks go
 * back. Memory is bounded in one of two ways: by default trim drops the older part once any signal
 * passes maxChanges_, while after keepWhole sample throws Full rather than exceed the whole limit.
 * vcd merges the tracks back into one stream in sequence order.
 */
#include "sim/recording.h"

#include <algorithm>
#include <tuple>

namespace ladder::sim {

// A name already recorded returns its existing index, so no signal appears twice.
std::size_t Recording::add(const SignalName& name) {
    if (const auto i = find(name.text())) {
        return *i;
    }
    tracks_.push_back({name, {}});
    return tracks_.size() - 1;
}

void Recording::remove(std::size_t index) {
    // An index out of range is ignored. Removing a track shifts the indices of the tracks after it
    // down by one.
    if (index < tracks_.size()) {
        tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void Recording::clear() {
    for (Track& s : tracks_) {
        s.changes.clear();
    }
    // seq_ is not reset, so sequence numbers keep rising across a clear.
    first_ = last_ = 0;
    total_ = 0;
    sampled_ = false;
}

std::optional<std::size_t> Recording::find(const std::string& name) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].name.text() == name) {
            return i;
        }
    }
    return std::nullopt;
}

void Recording::sample(const Simulator& s, std::int64_t tick) {
    // A first pass counts the changes this sample would add without storing any, so throwing Full
    // leaves the recording untouched.
    if (wholeLimit_ != 0) {
        std::size_t adding = 0;
        for (const Track& sig : tracks_) {
            if (sig.changes.empty() || sig.changes.back().value != sig.name.value(s)) {
                ++adding;
            }
        }
        // The free room is the limit minus total_, clamped at 0 so the unsigned subtraction cannot
        // wrap. With limit 100, total 98 and three changing signals, 3 > 2 and the sample throws.
        if (adding > wholeLimit_ - std::min(total_, wholeLimit_)) {
            throw Full{wholeLimit_, std::max(tick, last_)};
        }
    }
    if (!sampled_) {
        first_ = tick;
        sampled_ = true;
    }
    // A tick earlier than the last one is raised to it, which keeps every track's ticks
    // non-decreasing for the binary searches.
    tick = std::max(tick, last_);
    last_ = tick;
    bool full = false;
    for (Track& sig : tracks_) {
        const std::int64_t v = sig.name.value(s);
        if (sig.changes.empty() || sig.changes.back().value != v) {
            sig.changes.push_back({tick, v, seq_++});
            ++total_;
            // Any single overfull signal triggers a trim, but only in the default mode.
            full = full || sig.changes.size() > maxChanges_;
        }
    }
    if (full && wholeLimit_ == 0) {
        trim();
    }
}

// Example: a track with changes at ticks 1, 4 and 9 and a cut of 5 keeps the change at 4,
// restamped to 5, and the change at 9. The restamped tick stays below the next change, so the
// track stays sorted.
void Recording::trim() {
    // Cut where the fullest signal has its middle change; every signal keeps its value there.
    std::int64_t cut = last_;
    for (const Track& sig : tracks_) {
        if (sig.changes.size() > maxChanges_) {
            // The cut is the earliest middle tick among the overfull signals, and never after
            // last_.
            cut = std::min(cut, sig.changes[sig.changes.size() / 2].tick);
        }
    }
    for (Track& sig : tracks_) {
        const auto after = std::upper_bound(sig.changes.begin(), sig.changes.end(), cut,
                                            [](std::int64_t t, const Change& c) { return t < c.tick; });
        if (after == sig.changes.begin()) {
            continue; // first sampled after the cut
        }
        // The last change at or before the cut becomes the value at the cut.
        auto keep = after - 1;
        keep->tick = cut;
        sig.changes.erase(sig.changes.begin(), keep);
    }
    // Every track now starts at or after the cut, so the recording's first tick moves there.
    first_ = cut;
}

std::optional<std::int64_t> Recording::valueAt(std::size_t index, std::int64_t tick) const {
    if (index >= tracks_.size()) {
        return std::nullopt;
    }
    const std::vector<Change>& c = tracks_[index].changes;
    // The last change at or before the tick; of several at one tick, the last.
    const auto after = std::upper_bound(c.begin(), c.end(), tick,
                                        [](std::int64_t t, const Change& ch) { return t < ch.tick; });
    if (after == c.begin()) {
        return std::nullopt;
    }
    return (after - 1)->value;
}

namespace {

// Short identifiers from the printable characters.
std::string identifier(std::size_t i) {
    // Writes i in base 94 with the printable characters from '!', least significant digit first: 0
    // gives "!", 93 gives "~" and 94 gives "!\"".
    std::string id;
    do {
        id += static_cast<char>('!' + i % 94);
        i /= 94;
    } while (i != 0);
    return id;
}

// An on/off value is written as "1" for any non-zero value. A number is taken as 32-bit unsigned
// and written as "b" plus binary without leading zeros but with at least one digit: 5 gives
// "b101", 0 gives "b0" and -1 gives "b" followed by 32 ones.
std::string vcdValue(bool number, std::int64_t value) {
    if (!number) {
        return value != 0 ? "1" : "0";
    }
    const auto n = static_cast<std::uint32_t>(value);
    std::string bits = "b";
    bool any = false;
    for (int bit = 31; bit >= 0; --bit) {
        const bool one = (n >> bit) & 1U;
        any = any || one;
        if (any || bit == 0) {
            bits += one ? '1' : '0';
        }
    }
    return bits;
}

} // namespace

std::string Recording::vcd(const std::string& version) const {
    std::string out = "$version " + version + " $end\n$timescale 100 ms $end\n$scope module ladder $end\n";
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        ids.push_back(identifier(i));
        std::string reference = tracks_[i].name.text();
        std::replace(reference.begin(), reference.end(), '.', '_');
        out += "$var " + std::string(tracks_[i].name.isNumber() ? "integer 32 " : "wire 1 ") + ids.back() +
               " " + reference + " $end\n";
    }
    out += "$upscope $end\n$enddefinitions $end\n";
    // Without any sample only the definitions are written.
    if (!sampled_) {
        return out;
    }
    // The values at the first tick, then every later change in the order taken.
    out += "#" + std::to_string(first_) + "\n$dumpvars\n";
    struct Event {
        std::uint64_t seq;
        std::size_t signal;
        const Change* change;
    };
    std::vector<Event> events;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& sig = tracks_[i];
        const bool number = sig.name.isNumber();
        const auto& c = sig.changes;
        std::size_t next = 0;
        // Only a track whose first change lies at first_ has a value at the start. A signal first
        // sampled later is dumped as unknown until its first change.
        if (!c.empty() && c.front().tick == first_) {
            // Vector values need a space before the identifier; scalar values are written directly
            // against it.
            out += vcdValue(number, c.front().value) + (number ? " " : "") + ids[i] + "\n";
            next = 1;
        } else {
            out += std::string(number ? "bx " : "x") + ids[i] + "\n";
        }
        for (; next < c.size(); ++next) {
            events.push_back({c[next].seq, i, &c[next]});
        }
    }
    out += "$end\n";
    // Sorting by sequence restores the order in which the values were taken across all signals.
    // Since ticks never go back, ticks also ascend in this order, so a time line is written only
    // when the tick changes.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.seq < b.seq; });
    std::int64_t time = first_;
    for (const Event& e : events) {
        if (e.change->tick != time) {
            time = e.change->tick;
            out += "#" + std::to_string(time) + "\n";
        }
        const bool number = tracks_[e.signal].name.isNumber();
        out += vcdValue(number, e.change->value) + (number ? " " : "") + ids[e.signal] + "\n";
    }
    return out;
}

} // namespace ladder::sim
