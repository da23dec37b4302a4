#include "editing/timer_pictures.h"

#include <array>

namespace ladder {

namespace {

constexpr int kTicks = 30;
constexpr int kTA = 5;
constexpr int kTB = 3;

struct Interval {
    int from;
    int to;
};

std::string wave(std::initializer_list<Interval> highs) {
    std::string s(kTicks, '0');
    for (const Interval& i : highs) {
        for (int t = i.from; t < i.to && t < kTicks; ++t) {
            s[static_cast<std::size_t>(t)] = '1';
        }
    }
    return s;
}

TimerPictureSpan a(int from) {
    return {from, from + kTA, false};
}
TimerPictureSpan b(int from) {
    return {from, from + kTB, true};
}

} // namespace

std::optional<TimerPicture> timerModePicture(std::int32_t mode) {
    TimerPicture p;
    p.tA = kTA;
    switch (mode) {
    case 0: // A: on-delay while START is held; a short START gives nothing
        p.start = wave({{2, 12}, {15, 18}, {21, 30}});
        p.reset = wave({{28, 30}});
        p.output = wave({{7, 12}, {26, 28}});
        p.spans = {a(2), a(21)};
        break;
    case 1: // B: a START edge starts tA; the output holds until RESET; no retrigger
        p.start = wave({{2, 4}, {10, 12}, {20, 22}});
        p.reset = wave({{16, 18}});
        p.output = wave({{7, 16}, {25, 30}});
        p.spans = {a(2), a(20)};
        break;
    case 2: // C: pulse of tA from a START edge, retriggered while on
        p.start = wave({{2, 4}, {10, 11}, {13, 14}, {21, 22}});
        p.reset = wave({{24, 26}});
        p.output = wave({{2, 7}, {10, 18}, {21, 24}});
        p.spans = {a(2), a(13)};
        break;
    case 3: // D: pulse of tA from a START edge, not retriggered while on
        p.start = wave({{2, 3}, {4, 5}, {11, 12}, {20, 21}});
        p.reset = wave({{23, 25}});
        p.output = wave({{2, 7}, {11, 16}, {20, 23}});
        p.spans = {a(2), a(11)};
        break;
    case 4: // E: on tA after power-on
        p.start = wave({});
        p.reset = wave({});
        p.output = wave({{kTA, kTicks}});
        p.spans = {a(0)};
        p.usesStart = false;
        break;
    case 5: // F: off-delay after START falls
        p.start = wave({{2, 8}, {16, 20}});
        p.reset = wave({{22, 24}});
        p.output = wave({{2, 13}, {16, 22}});
        p.spans = {a(8)};
        break;
    case 6: // G: pulse of tA from a falling START, cut while START is on
        p.start = wave({{2, 6}, {14, 16}, {18, 20}});
        p.reset = wave({});
        p.output = wave({{6, 11}, {16, 18}, {20, 25}});
        p.spans = {a(6), a(20)};
        break;
    case 7: // H: pulse of tA from either START edge, retriggered
        p.start = wave({{2, 12}, {20, 22}});
        p.reset = wave({{25, 27}});
        p.output = wave({{2, 7}, {12, 17}, {20, 25}});
        p.spans = {a(2), a(12)};
        break;
    case 8: // I: tA on, tB off while START is on
        p.tB = kTB;
        p.start = wave({{2, 22}});
        p.reset = wave({});
        p.output = wave({{2, 7}, {10, 15}, {18, 22}});
        p.spans = {a(2), b(7)};
        break;
    case 9: // J: tA on, tB off from a START edge until RESET
        p.tB = kTB;
        p.start = wave({{2, 4}});
        p.reset = wave({{25, 27}});
        p.output = wave({{2, 7}, {10, 15}, {18, 23}});
        p.spans = {a(2), b(7)};
        break;
    case 10: // K: from a falling START, on after tA, off tB later; no retrigger meanwhile
        p.tB = kTB;
        p.start = wave({{2, 5}, {7, 8}, {16, 18}});
        p.reset = wave({});
        p.output = wave({{10, 13}, {23, 26}});
        p.spans = {a(5), b(10)};
        break;
    case 11: // L: on tA after START rises, off tB after it falls
        p.tB = kTB;
        p.start = wave({{2, 10}, {17, 20}});
        p.reset = wave({});
        p.output = wave({{7, 13}, {22, 23}});
        p.spans = {a(2), b(10)};
        break;
    default:
        return std::nullopt;
    }
    return p;
}

} // namespace ladder
