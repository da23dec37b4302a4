#pragma once
// The simulator as a project document sees it: the new-project steps that belong to the simulator,
// and the switch to another project when one replaces the open one. The editor's own SessionHooks
// forward to these; without an editor (tools, tests) the session can be installed as the hooks.

#include "model/document.h"
#include "sim/simulator.h"

namespace ladder::sim {

class SimulatorSession final : public SessionHooks, public ProjectListener {
  public:
    // Listens to the document (it does not install itself as the document's hooks).
    explicit SimulatorSession(ProjectDocument& doc, LocalClock* clock = nullptr);
    ~SimulatorSession() override;
    SimulatorSession(const SimulatorSession&) = delete;
    SimulatorSession& operator=(const SimulatorSession&) = delete;

    Simulator& simulator() { return simulator_; }

    void ladderCleared() override;
    void simulatorInitialized() override;
    void newProjectStarted() override;
    void projectChanged(const ChangeEvent& event) override;

  private:
    ProjectDocument& doc_;
    Simulator simulator_;
};

} // namespace ladder::sim
