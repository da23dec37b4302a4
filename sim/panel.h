#pragma once
// What the simulation panel lists and the texts it shows, decided here so that every front end
// shows the same: the used elements of a program and the captions of the running elements.

#include "model/bitext.h"
#include "model/project.h"
#include "sim/image.h"

#include <array>
#include <string>

namespace ladder::sim {

class Simulator;

// Elements of the program that the panel lists, and the groups whose View item is enabled.
struct UsedElements {
    std::array<bool, kInputs> inputs{};
    std::array<bool, kOutputs> outputs{};
    std::array<bool, kAuxiliaries> auxiliaries{};
    std::array<bool, kTimers> timers{};
    std::array<bool, kCounters> counters{};
    std::array<bool, kCounterComparators> counterComparators{};
    std::array<bool, kKeys> keys{};
    std::array<bool, kAnalogComparators> analogComparators{};
    std::array<bool, kPasswordFlags> passwordFlags{};
    std::array<bool, kNetworkInputs> networkInputs{};
    std::array<bool, kWeeklyAlarms> weeklyAlarms{};
    std::array<bool, kYearlyAlarms> yearlyAlarms{};
    bool stateMachineA = false;
    bool stateMachineB = false;

    // View items: enabled when the group has a used element (the LCD and the analog inputs always).
    bool anyInput() const;
    bool anyOutput() const;
    bool anyAuxiliary() const;
    bool anyTimer() const;
    bool anyCounter() const;
    bool anyCounterComparator() const;
    bool anyKey() const;
    bool anyAnalogComparator() const;
    bool anyPasswordFlag() const;
    bool anyNetworkInput() const;
    bool anyAlarm() const; // the clock box
    // The analog input box opens by itself only for programs with analog comparators.
    bool analogInputsChecked() const { return anyAnalogComparator(); }
};

UsedElements UpdateSimulationItems(const Project& p);

enum class ValueColour { Blue, Red, Yellow };

// Lamp colours that carry a meaning: black off; lawn green or red on (by the lamp's kind); gold
// while a filter runs (the raw and the filtered value differ).
enum class LampColour { Black, LawnGreen, Red, Gold };
LampColour filteredInputLamp(const FilteredInputState& s);    // DInFlt, KeyFlt
LampColour analogComparatorLamp(const FilteredInputState& s); // AnCmp

struct TimerCaptions {
    std::string type;    // "12:A"
    std::string presetA; // tA as the table shows it
    std::string presetB; // two blanks, then tB (dashes for modes without tB)
    std::string running; // the remaining count
    ValueColour colour = ValueColour::Blue;
};
TimerCaptions timerCaptions(const Simulator& s, int timer); // timer 1..32

struct CounterCaptions {
    std::string id;     // "7"
    std::string preset; // "00010"
    BiText direction;   // "Up" / "Down"
    std::string value;  // "00003"
    ValueColour colour = ValueColour::Blue;
};
CounterCaptions counterCaptions(const Simulator& s, int counter); // counter 1..32

struct FastCounterCaptions {
    std::string preset;    // "003"
    std::string prescaler; // "002"
};
FastCounterCaptions fastCounterCaptions(const Simulator& s, int n); // 1, 2

struct StateMachineCaptions {
    BiText title;      // "  State No: 3 / Enabled  "
    std::string tSet;  // "t.Set: 02.0"
    std::string timer; // "Timer: 01.5"
};
StateMachineCaptions stateMachineCaptions(const Simulator& s, int machine); // 0 A, 1 B

// "25°C" for PTC bars, "1.0V -> 100" for AnIn bars.
std::string analogBarCaption(const Simulator& s, int bar); // 0 PTC1, 1 PTC2, 2..5 AnIn1..4

struct RtcCaptions {
    std::string year;
    BiText month;
    std::string day;
    std::string time; // "23:59"
    BiText weekday;
};
RtcCaptions rtcCaptions(const Simulator& s);

BiText lcdTitle(int currentScreen);

} // namespace ladder::sim
