#pragma once
// The editor's main window as the simulation tests start it: a device double behind the ports, a
// fixed random source, the simulation panel reading a fixed local time. A test class derives from
// SimulationShellTest, calls startShell() in its init() and stopShell() in its cleanup(), and
// reaches the window through doc, ui, form and panel (and the rest of UiShellTest).

#include "checks/diagram.h"
#include "device/device_double.h" // before Qt: it has a member named emit
#include "support/ui_shell.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"

#include <QSize>
#include <QtTest>

#include <memory>

namespace ladder::testing {

class FixedLocalClock final : public sim::LocalClock {
  public:
    explicit FixedLocalClock(sim::LocalTime at) : at_(at) {}
    sim::LocalTime now() override { return at_; }

  private:
    sim::LocalTime at_;
};

class SimulationShellTest : public UiShellTest {
  protected:
    explicit SimulationShellTest(sim::LocalTime localTime) : localClock(localTime) {}

    // True when the main window is up and exposed.
    bool startShell() {
        buildShell({.size = QSize(1600, 1000)});
        port = std::make_unique<InMemoryPort>(nullptr, deviceClock);
        ports = std::make_unique<BorrowedPortFactory>(*port);
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{*ports, deviceClock, [] { return makeFixedSeedRandom(1); }});
        panel = std::make_unique<SimulationPanel>(*form, &localClock);
        return showShell();
    }
    void stopShell() {
        doc->takeSavedSnapshot();
        panel.reset();
        wiring.reset();
        UiShellTest::stopShell();
    }

    SimLamp* lamp(const QString& name) const { return widget<SimLamp>(name); }
    // Loads the diagram as a saved file and starts the simulation.
    void run(Diagram& d) {
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "test.ldr");
        doc->takeSavedSnapshot();
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
    }

    ManualClock deviceClock;
    FixedLocalClock localClock;
    std::unique_ptr<BorrowedPortFactory> ports;
    std::unique_ptr<InMemoryPort> port;
    std::unique_ptr<ShellWiring> wiring;
    std::unique_ptr<SimulationPanel> panel;
};

} // namespace ladder::testing
