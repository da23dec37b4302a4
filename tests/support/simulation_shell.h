#pragma once
// The editor's main window as the simulation tests start it: a device double behind the ports, a
// fixed random source, the simulation panel reading a fixed local time. A test class derives from
// SimulationShellTest, calls startShell() in its init() and stopShell() in its cleanup(), and
// reaches the window through doc, ui, form and panel.

#include "checks/diagram.h"
#include "device/device_double.h" // before Qt: it has a member named emit
#include "support/scripted_dialogs.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"

#include <QDebug>
#include <QObject>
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

class SimulationShellTest : public QObject {
  protected:
    explicit SimulationShellTest(sim::LocalTime localTime) : localClock(localTime) {}

    // True when the main window is up and exposed.
    bool startShell() {
        doc = std::make_unique<ProjectDocument>();
        ui = std::make_unique<ScriptedDialogs>();
        form = std::make_unique<TMainForm>(*doc, ui.get());
        form->resize(1600, 1000);
        port = std::make_unique<InMemoryPort>(nullptr, deviceClock);
        ports = std::make_unique<BorrowedPortFactory>(*port);
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{*ports, deviceClock, [] { return makeFixedSeedRandom(1); }});
        panel = std::make_unique<SimulationPanel>(*form, &localClock);
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // Leaves nothing unsaved, so that closing asks no question.
    void stopShell() {
        doc->takeSavedSnapshot();
        panel.reset();
        wiring.reset();
        form.reset();
    }

    template <typename T = QWidget> T* widget(const QString& name) const {
        T* w = form->findChild<T*>(name);
        if (w == nullptr) {
            qWarning() << "no widget" << name;
        }
        return w;
    }
    SimLamp* lamp(const QString& name) const { return widget<SimLamp>(name); }
    // Loads the diagram as a saved file and starts the simulation.
    void run(Diagram& d) {
        doc->replaceWithLoaded(std::make_unique<Project>(d.project()), "test.ldr");
        doc->takeSavedSnapshot();
        form->SimulationButtonClick();
        QVERIFY(form->simulationRunning());
    }

    std::unique_ptr<ProjectDocument> doc;
    std::unique_ptr<ScriptedDialogs> ui;
    std::unique_ptr<TMainForm> form;
    ManualClock deviceClock;
    FixedLocalClock localClock;
    std::unique_ptr<BorrowedPortFactory> ports;
    std::unique_ptr<InMemoryPort> port;
    std::unique_ptr<ShellWiring> wiring;
    std::unique_ptr<SimulationPanel> panel;
};

} // namespace ladder::testing
