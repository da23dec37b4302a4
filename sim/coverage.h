#pragma once
// What a simulation run exercised, for the tests of a program: every contact that read an element
// (did it ever conduct, ever block), every coil (was its element ever ON, ever OFF), every state a
// machine can reach (visited?), every run-time screen a coil drives (shown?), every clock alarm a
// contact reads (ever ON?).

#include "model/project.h"
#include "sim/simulator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ladder::sim {

struct CoverageCount {
    int covered = 0; // outcomes seen
    int total = 0;   // outcomes there are
};

class Coverage final : public PassObserver {
  public:
    struct Contact {
        int column, row; // 1-based
        std::string name;
        bool conducted = false, blocked = false;
    };
    struct Coil {
        int row;
        std::string name;
        bool on = false, off = false;
    };
    struct State {
        int machine; // 0 A, 1 B
        int state;   // 1..48
        bool visited = false;
    };
    struct Screen {
        int screen; // 1..32
        bool shown = false;
    };
    struct Alarm {
        std::string name; // RTCWA3, RTCYA1
        bool on = false;
    };

    // Lists what the project's ladder uses; the project must outlive the coverage.
    explicit Coverage(const Project& p);

    // Takes what the simulator shows now (after a pass, a scan or a tick).
    void observe(const Simulator& s) override;

    const std::vector<Contact>& contacts() const { return contacts_; }
    const std::vector<Coil>& coils() const { return coils_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Screen>& screens() const { return screens_; }
    const std::vector<Alarm>& alarms() const { return alarms_; }

    // Per kind: contacts and coils count two outcomes each, the others one.
    CoverageCount contactCount() const;
    CoverageCount coilCount() const;
    CoverageCount stateCount() const;
    CoverageCount screenCount() const;
    CoverageCount alarmCount() const;

    // "coverage: contacts 75% (6 of 8), coils ..." on one line; "-" for a kind the program lacks.
    std::string summary() const;

  private:
    struct CoilSource {
        std::int32_t kind, number;
    };
    const Project* project_;
    std::vector<Contact> contacts_;
    std::vector<Coil> coils_;
    std::vector<CoilSource> coilSources_;
    std::vector<State> states_;
    std::vector<Screen> screens_;
    std::vector<Alarm> alarms_;
};

// A percentage of a count, rounded down; -1 when there is nothing to count.
int coveragePercent(CoverageCount c);

} // namespace ladder::sim

namespace ladder::sim {

// A cell the diagram marks after (or during) a run: a contact that never conducted, or a coil whose
// element never changed (never both ON and OFF).
struct CoverageMark {
    enum class Kind { NeverConducted, NeverChanged };
    int column; // contact column 1..5; 6 for the coil
    int row;    // 1..256
    Kind kind;
    bool operator==(const CoverageMark&) const = default;
};
std::vector<CoverageMark> coverageMarks(const Coverage& coverage);

} // namespace ladder::sim
