#include "sim/session.h"

namespace ladder::sim {

SimulatorSession::SimulatorSession(ProjectDocument& doc, LocalClock* clock)
    : doc_(doc), simulator_(doc.project(), clock) {
    doc_.addListener(this);
}

SimulatorSession::~SimulatorSession() {
    doc_.removeListener(this);
}

// A cleared ladder ends any run; the tick has nothing left to drive.
void SimulatorSession::ladderCleared() {
    simulator_.stopRun();
}

void SimulatorSession::simulatorInitialized() {
    simulator_.InitializeSimulation();
}

// The first-scan flag is set again by the start of every run.
void SimulatorSession::newProjectStarted() {}

void SimulatorSession::projectChanged(const ChangeEvent& event) {
    if (event.kind == ChangeKind::Replaced) {
        // A loaded file brings a new project object: read that one from now on.
        simulator_.setProject(doc_.project());
    } else if (event.kind == ChangeKind::Edited) {
        for (int b = block::LadderContactGrid; b <= block::LadderLinkGrid; ++b) {
            if (event.blocks.contains(b)) {
                simulator_.ladderChanged();
                break;
            }
        }
    }
}

} // namespace ladder::sim
