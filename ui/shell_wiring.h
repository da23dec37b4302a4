#pragma once
// Puts the program checks and the device link behind the main window's hooks: the syntax check
// with its box and cell, the warning list, panel words and window, and the four Data Transfer
// procedures framed by the progress bar and label. The device services are injectable so that
// tests run the procedures against the in-process device double without real time.

#include "checks/warnings.h"
#include "device/port.h"
#include "ui/laddermain.h"

#include <functional>
#include <memory>

namespace ladder {

struct DeviceContext;

struct DeviceServices {
    PortFactory& ports;
    Clock& clock;
    // A fresh key generator for each procedure (it reseeds itself from the tick anyway).
    std::function<std::unique_ptr<KeyRandom>()> makeRandom;
};

class ShellWiring {
  public:
    ShellWiring(TMainForm& form, DeviceServices services);
    ShellWiring(const ShellWiring&) = delete;
    ShellWiring& operator=(const ShellWiring&) = delete;

    // The main window's hooks with the checks and the device commands filled in; the constructor
    // gives them to the main window.
    ShellHooks hooks();

    // The state the last warning check left (what the panel and window show).
    const WarningReport& warnings() const { return warnings_; }

    bool checkSyntax();
    bool checkWarnings();
    void download(bool erase);
    void checkDevice();
    void resetDevice();
    // Reads the device's program and opens it as an untitled project, keeping the open project's
    // language, port and speed; a failed read opens nothing.
    void readFromDevice();
    void compareWithDevice();

  private:
    // The procedure frame: the context whose callbacks drive the bar and label.
    DeviceContext context(KeyRandom& random);
    // The same frame for the reads, whose label names a read instead of a download.
    DeviceContext readContext(KeyRandom& random);
    void finishTransfer();

    TMainForm& form_;
    DeviceServices services_;
    WarningReport warnings_;
    bool labelShown_ = false;
};

} // namespace ladder
