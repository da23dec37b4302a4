#pragma once
// The device commands: download and erase, check device, reset device. Each procedure opens the
// port, runs its fixed sequence of exchanges with one failure budget, closes the port and reports
// its outcome through the message interface.

#include "device/image.h"
#include "device/link.h"
#include "device/port.h"
#include "model/messages.h"
#include "model/project.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ladder {

// What a device procedure takes from its surroundings.
struct DeviceContext {
    UserDialogs& ui;
    PortFactory& ports;
    KeyRandom& random;
    Clock& clock;
    std::function<void()> advanceProgress;        // the activity bar moves on one step
    std::function<void(const BiText&)> showLabel; // caption of the download label
    LinkTrace trace;                              // one call per exchange, when set
    std::optional<std::string> portPath;          // overrides the project's ComPortSelection
    // Called when a download or erase has finished its exchanges, before its result message: the
    // window puts its menus back and hides the progress display first.
    std::function<void()> beforeResultMessage = nullptr;
    // This computer's "Assign Ports..." mapping (empty: none); see resolvePortPath.
    AssignedPortLookup assignedPort = nullptr;
};

// The program checks a download runs first: the one seam between the device commands and the
// checks, so that tests can put in their own. An empty member stands for "passes" / "no warnings".
struct DownloadChecks {
    std::function<bool(const Project&, UserDialogs&)> syntax; // shows its own message when it fails
    std::function<std::vector<BiText>(const Project&)> warnings;
};

// The checks of this program, as the download command runs them.
DownloadChecks programChecks();

namespace download_result {
inline constexpr int Success = 0, NoDeviceName = 1, OldFirmware = 2, Erased = 3, NotADevice = 4,
                     Cancelled = 5, MissingFeatures = 6, LinkFailure = -1;
}

struct DownloadReport {
    bool prepared = false; // false: the project could not be translated, nothing was sent
    int result = download_result::LinkFailure;
    std::uint16_t deviceType = 0;
    std::uint16_t firmware = 0;
    std::string deviceName;
    std::int32_t parameterStart = 5;
};

// The name of a device type code under a brand profile. Check Device names the codes 386 and 387
// too; the download's lookup does not. Codes without a name are "To be defined...".
std::string deviceTypeName(std::uint16_t type, int profile, bool forCheckDevice);

// "2.4" for 0x0204.
std::string firmwareVersionText(std::uint16_t version);

// The exchange sequence of a download (erase = false) or an erase (erase = true), on an open
// link; the images must have been prepared.
int HandleDownload(Link& link, const Project& p, bool erase, DeviceContext& ctx, DeviceImages& images,
                   DownloadReport& report);

// The frame around it: prepare the images, open the port, run, close, show the result's message.
DownloadReport HandleDownloadAll(const Project& p, bool erase, DeviceContext& ctx, DeviceImages& images);

enum class DownloadCommandOutcome { SyntaxFailed, ReviewWarnings, Ran };
struct DownloadCommandResult {
    DownloadCommandOutcome outcome = DownloadCommandOutcome::SyntaxFailed;
    std::vector<BiText> warnings; // the list the user chose to review
    DownloadReport report;
};

// Data Transfer > Download: the syntax check, the warnings question, then the download.
DownloadCommandResult DownloadMenuItemClick(const Project& p, DeviceContext& ctx, DeviceImages& images,
                                            const DownloadChecks& checks = {});
// Data Transfer > Erase: asks first (No is the default); nullopt when the user declined.
std::optional<DownloadReport> EraseSoftwareMenuItemClick(const Project& p, DeviceContext& ctx,
                                                         DeviceImages& images);

struct CheckDeviceReport {
    int outcome = -1; // 0 identified, 4 not a device, -1 no answer
    std::uint16_t deviceType = 0;
    std::uint16_t firmware = 0;
    std::string deviceName;
};
CheckDeviceReport CheckDeviceMenuItemClick(const Project& p, DeviceContext& ctx);

enum class ResetOutcome { Declined, Reset, Failed };
ResetOutcome ResetDeviceMenuItemClick(const Project& p, DeviceContext& ctx);

// --- Reading a device's program back ---

namespace upload_result {
inline constexpr int Success = 0, UnsupportedFirmware = 2, NotADevice = 4, Erased = 7, InvalidHeader = 8,
                     SumMismatch = 9, LinkFailure = -1;
}

struct UploadReport {
    int result = upload_result::LinkFailure;
    std::uint16_t deviceType = 0;
    std::uint16_t firmware = 0;
    std::string deviceName;
    // ImageReadBack and ParameterReadBack hold what was read (parameter words 5..511); complete
    // only on Success.
    std::unique_ptr<DeviceImages> images = std::make_unique<DeviceImages>();
};

// The exchange sequence of a read-back on an open link, in the speed of normal (word frames) or
// not (blocks): the device is identified as Check Device does, its header read and checked, then
// the program image and the parameter area read, and the header's sum verified. Nothing is ever
// written to the device. The failure budget and the retries are the download's.
int handleUpload(Link& link, bool normal, DeviceContext& ctx, UploadReport& report);

// Opens the port the settings (or the context) name, runs handleUpload at the settings' speed and
// closes the port. A failure shows its message; success shows none (the caller opens the result).
UploadReport readFromDevice(const Project& settings, DeviceContext& ctx);

// The text of a failed read's result.
BiText uploadResultMessage(const UploadReport& report);

// --- Pieces shared with the calibration procedures ---

// Opens the port resolvePortPath names for the project and the context; when it cannot, shows
// message 33 followed by the reason.
std::unique_ptr<SerialPort> OpenCommPort(const Project& p, DeviceContext& ctx);
void CloseCommPort(std::unique_ptr<SerialPort>& port);

// Ping until a good reply; after each failure from resetFrom failures on, a key reset; gives up
// when LinkFailureCount reaches limit.
bool Synchronise(Link& link, int resetFrom, int limit);

// NewLinkKey, then the step only if the key got through; repeated until both succeed or
// LinkFailureCount reaches limit. Always makes at least one attempt.
bool withRetries(Link& link, int limit, const std::function<bool()>& step);

} // namespace ladder
