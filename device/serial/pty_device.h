#pragma once
// A device double behind a pseudo-terminal: the editor side opens path() as its serial port.

#include "device/device_double.h"

#include <atomic>
#include <string>

namespace ladder {

class PtyDevice {
  public:
    explicit PtyDevice(DeviceDouble& device);
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

    // Answers frames until stop becomes true (checked at least every 100 ms).
    void serve(const std::atomic<bool>& stop);

  private:
    DeviceDouble& device_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::string error_;
};

} // namespace ladder
