#pragma once
// The simulation image: what the simulator keeps of every element between scans.

#include "model/element_kinds.h"

#include <array>
#include <cstdint>

namespace ladder::sim {

// How many elements of each kind the image holds: as many as the ladder may name.
inline constexpr int kInputs = elementKind(kind::DIn).contactMax, kOutputs = elementKind(kind::DQ).coilMax,
                     kAuxiliaries = elementKind(kind::Aux).coilMax, kTimers = elementKind(kind::Tmr).coilMax,
                     kCounters = elementKind(kind::Cnt).coilMax,
                     kCounterComparators = elementKind(kind::CntCmp).contactMax,
                     kFastCounters = elementKind(kind::FstCnt).contactMax,
                     kKeys = elementKind(kind::Key).contactMax,
                     kAnalogComparators = elementKind(kind::AnCmp).contactMax,
                     kPasswordFlags = elementKind(kind::Pswd).contactMax,
                     kConfigurationFlags = elementKind(kind::CfgFlg).contactMax,
                     kWeeklyAlarms = elementKind(kind::RTCWA).contactMax,
                     kYearlyAlarms = elementKind(kind::RTCYA).contactMax,
                     kNetworkInputs = elementKind(kind::NetIn).contactMax,
                     kScreens = elementKind(kind::Scr).coilMax,
                     kTimerTicks = elementKind(kind::TmrTick).coilMax, kRows = 256, kColumns = 5,
                     kMachineCoils = elementKind(kind::SmA).coilMax,
                     kMachineOutputs = elementKind(kind::SmA).contactMax, kMachineLines = 48, kMaxPasses = 15;
static_assert(kInputs == elementKind(kind::DInFlt).contactMax &&
              kKeys == elementKind(kind::KeyFlt).contactMax &&
              kMachineCoils == elementKind(kind::SmB).coilMax &&
              kMachineOutputs == elementKind(kind::SmB).contactMax);

// A boolean element with the edges seen by the last pass that computed them.
struct EdgeState {
    bool value = false;
    bool previous = false;
    bool rising = false;
    bool falling = false;
};

// Discrete inputs, keys and analog comparators: the raw value, the value after the ON/OFF filter,
// and the filter's countdown (hundredths for inputs and keys, tenths for comparators).
struct FilteredInputState {
    EdgeState raw;
    EdgeState filtered;
    std::int32_t countdown = 0;
};

// Outputs, relays and run-time screens driven by coils of six types.
struct CoilOutputState {
    EdgeState output;
    bool input0 = false;
    bool input1 = false;
    bool previousInput0 = false;
    bool previousInput1 = false;
    std::array<bool, 6> typeFlags{};
};

struct RunTimeScreenState {
    CoilOutputState coil;
    bool shown = false;
    std::int32_t subScreen = 1; // 1..4
    std::int64_t remainingSeconds = 0;
    std::int64_t remainingLoops = 0; // 0: no limit
};

struct TimerState {
    std::int64_t remaining = 0;
    std::int64_t prescaler = 0;
    std::int64_t reload = 1;
    std::int64_t step = 1;
    std::int64_t savedPrescaler = 0;
    std::int64_t savedRemaining = 0;
    bool offPending = false;
    bool start = false, previousStart = false, startRising = false, startFalling = false;
    bool reset = false, previousReset = false, resetRising = false;
    bool pause = false;
    EdgeState q;
    bool running = false;
};

struct CounterState {
    std::int64_t value = 0;
    bool count = false, previousCount = false;
    bool direction = false;
    bool reset = false;
    EdgeState q;
    bool counted = false;
};

struct StateMachineState {
    std::array<EdgeState, kMachineOutputs> outputs{};
    std::array<EdgeState, kMachineCoils> inputs{}; // Rst, Jmp, Int, En, In1..In16
    std::int32_t line = 1;
    std::int32_t PassesSinceEntry = 0;
    std::int64_t remaining = 0;
    std::int64_t prescaler = 1, reload = 1, step = 1;
};

// Track-bar positions of the analog inputs; they outlive a run.
struct AnalogBars {
    std::array<std::int32_t, 2> ptc{25, 25};          // -50..150 degrees
    std::array<std::int32_t, 4> anIn{10, 10, 10, 10}; // 0..100 tenths of a volt
};

// Track-bar positions of the simulated clock; they outlive a run.
struct RtcBars {
    std::int32_t year = 2009; // 2009..2099
    std::int32_t month = 1;   // 1..12
    std::int32_t day = 1;     // 1..days of the month
    std::int32_t minute = 0;  // 0..1439
};

// The computer's local time, shown by the LCD time and date parameters.
struct LocalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual LocalTime now() = 0;
};

// The platform's local time.
class SystemLocalClock final : public LocalClock {
  public:
    LocalTime now() override;
};

// Pulse sources that timers and state timers may count instead of time.
namespace pulse {
inline constexpr int FstCnt1 = 0, FstCnt2 = 1, TmrTick1 = 2, TmrTick2 = 3;
}

} // namespace ladder::sim
