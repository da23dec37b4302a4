/*
 * Runs the device procedures behind the menu commands: download and erase, upload, device check
 * and reset. Each one opens the port from the project's selection and builds a Link on it. It then
 * resets the key and failure count with startProcedure, synchronises with pings and identifies the
 * device by type and firmware. Its steps run through withRetries or transferRuns, where every
 * attempt first takes a new link key. LinkFailureCount is cleared only by startProcedure, so every
 * limit here measures the failures of the whole procedure so far.
 */
#include "device/procedures.h"

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "device/image_decoder.h"
#include "device/transfer_gate.h"
#include "model/brand.h"
#include "model/operands.h"
#include "model/workfile.h"

#include <array>
#include <string_view>

namespace ladder {
namespace {

// Shown for unknown codes, for check-only devices outside forCheckDevice, and for profiles 2 and
// 3.
constexpr std::string_view kToBeDefined = "To be defined...";
// The failure count at which a step gives up, compared with the procedure's running count, not
// with the step's own failures.
constexpr int kStepLimit = 7;
// Ping failures allowed while synchronising for download and upload. Once the count reaches 5,
// each failed ping is followed by a key reset.
constexpr int kDownloadSyncLimit = 12;
constexpr int kDownloadSyncResetFrom = 5;
// The same pair for the device check and reset.
constexpr int kShortSyncLimit = 4;
constexpr int kShortSyncResetFrom = 2;
// In block mode, parameter runs that start below this index move 32 words and later ones move one
// word. From 5 that gives runs 5..484, then single words 485..511; from 10 it gives runs 10..489,
// then 490..511.
constexpr std::int32_t kParamFastEnd = 479;
constexpr std::int32_t kLastParamWord = 511;

struct DeviceName {
    std::uint16_t code;
    std::string_view profile1;
    std::string_view profile4;
    bool checkOnly;
};

// Every -RTC name sits on a code with bit 0x40 set (322 = 0x142, against 258 = 0x102), the bit
// HandleDownload tests. checkOnly codes are named only when forCheckDevice is true, as in the
// device check and upload.
constexpr std::array<DeviceName, 12> kDeviceNames = {{
    {258, "KT7-A-XXXX-14D", "HBQ-R1410-y-x", false},
    {259, "KT7-A-XXXX-12D2A", "HBQ-R1210-2I-y-x", false},
    {260, "KT7-P-XXXX-10D2A", "HBQ-K1007-2I-y-x", false},
    {261, "KT7-A-XXXX-8D", "HBQ-MR-0805-y-x", false},
    {290, "KT7-S-XXXX-14D", kToBeDefined, false},
    {291, "KT7-S-XXXX-12D2A", kToBeDefined, false},
    {322, "KT7-A-XXXX-14D-RTC", "HBQ-R1410-Gy-x", false},
    {323, "KT7-A-XXXX-12D2A-RTC", "HBQ-R1210-2I-Gy-x", false},
    {324, "KT7-P-XXXX-10D2A-RTC", "HBQ-K1007-2I-Gy-x", false},
    {325, "KT7-A-XXXX-8D-RTC", "HBQ-MR-0805-Gy-x", false},
    {386, "KT7-G1-XXXX-14D", "YOPT-1410-y-x", true},
    {387, "KT7-G1-XXXX-12D2A", "YOPT-1210-2I-y-x", true},
}};

void advance(DeviceContext& ctx) {
    if (ctx.advanceProgress) {
        ctx.advanceProgress();
    }
}

bool limitReached(const Link& link, int limit) {
    return link.LinkFailureCount >= limit;
}

// Seeds the key generator once per procedure and starts the link on FixedFrameKey with no failures
// counted.
void startProcedure(Link& link, DeviceContext& ctx) {
    ctx.random.seed(static_cast<std::uint64_t>(ctx.clock.tickMs()));
    link.LinkFailureCount = 0;
    link.FrameKey = FixedFrameKey;
}

// A run of words on one index, repeated from its start index after a failed attempt, until the
// index passes last; false when the failure budget is spent first.
bool transferRuns(Link& link, std::int32_t& index, std::int32_t start, std::int32_t last,
                  const std::function<bool()>& attempt, const std::function<void()>& afterAttempt) {
    // Each failed attempt adds exactly one failure, because its first failed exchange stops it,
    // and rewinds the index, undoing any words the attempt had advanced. afterAttempt runs after
    // every attempt except the one that completes the range.
    index = start;
    while (index <= last) {
        const std::int32_t runStart = index;
        const bool ok = link.NewLinkKey() && attempt();
        if (!ok) {
            index = runStart;
        }
        if (index <= last && afterAttempt) {
            afterAttempt();
        }
        if (!ok && limitReached(link, kStepLimit)) {
            return false;
        }
    }
    return true;
}

bool repeat(int times, const std::function<bool()>& f) {
    for (int i = 0; i < times; ++i) {
        if (!f()) {
            return false;
        }
    }
    return true;
}

// CommSpeedSelection 2 selects word-by-word frames; any other value uses 32-word blocks where the
// step has them.
bool normalMode(const Project& p) {
    return p.CommSpeedSelection == 2;
}

// Image words [start, last]: the address frame, then 32 word frames or one block per attempt.
bool writeImage(Link& link, bool normal, std::int32_t start, std::int32_t last, DeviceContext& ctx) {
    // Each attempt addresses the run's start and then sends 32 words as frames or one block. Whole
    // 32-word runs are always sent, so the last one may reach past last.
    return transferRuns(
        link, link.imageWriteIndex, start, last,
        [&] {
            return link.SetImageWriteAddress() &&
                   (normal ? repeat(32, [&] { return link.WriteImageWord(); }) : link.WriteImageBlock());
        },
        [&] { advance(ctx); });
}

bool readImage(Link& link, bool normal, std::int32_t start, std::int32_t last, DeviceContext& ctx) {
    return transferRuns(
        link, link.imageReadIndex, start, last,
        [&] {
            return link.SetImageReadAddress() &&
                   (normal ? repeat(32, [&] { return link.ReadImageWord(); }) : link.ReadImageBlock());
        },
        [&] { advance(ctx); });
}

bool writeParameters(Link& link, bool normal, std::int32_t start, DeviceContext& ctx) {
    return transferRuns(
        link, link.paramWriteIndex, start, kLastParamWord,
        [&] {
            if (!link.SetParamWriteAddress()) {
                return false;
            }
            // In block mode, runs below kParamFastEnd still go as 32 word frames and count as 10
            // progress steps, since no afterAttempt is given. Later words, and every word in
            // normal mode, take one attempt and one new key each.
            if (!normal && link.paramWriteIndex < kParamFastEnd) {
                if (!repeat(32, [&] { return link.WriteParamWord(); })) {
                    return false;
                }
                for (int i = 0; i < 10; ++i) {
                    advance(ctx);
                }
                return true;
            }
            return link.WriteParamWord();
        },
        nullptr);
}

bool readParameters(Link& link, bool normal, std::int32_t start, DeviceContext& ctx) {
    return transferRuns(
        link, link.paramReadIndex, start, kLastParamWord,
        [&] {
            if (!link.SetParamReadAddress()) {
                return false;
            }
            // A block read stores 32 words at once; from start 5 the last block covers 453..484,
            // after which single words finish at 511.
            if (!normal && link.paramReadIndex < kParamFastEnd) {
                return link.ReadParamBlock();
            }
            return link.ReadParamWord();
        },
        [&] { advance(ctx); });
}

// Negative offsets print with their minus sign, positive ones without a plus.
std::string signedText(int v) {
    return std::to_string(v);
}

BiText resultMessage(const DownloadReport& r, const Project& p) {
    const auto version = [](std::uint16_t v) { return BiText::same(firmwareVersionText(v)); };
    switch (r.result) {
    case download_result::Success:
        return Message(61);
    case download_result::NoDeviceName:
        return Message(259);
    case download_result::OldFirmware:
        return Message(203) + version(r.firmware) + BiText::same(" .") + Message(63);
    case download_result::Erased:
        return Message(65);
    case download_result::NotADevice:
        return Message(170);
    case download_result::Cancelled:
        return Message(250);
    case download_result::MissingFeatures: {
        BiText features;
        // The missing features are recomputed from the project and the firmware, since the report
        // keeps only the firmware.
        const std::int32_t required = DetermineLadderDiagramVersionWithReport(p, r.firmware, features);
        return Message(267) + version(r.firmware) + Message(268) + features + Message(269) +
               version(static_cast<std::uint16_t>(required)) + Message(270);
    }
    default:
        return Message(34);
    }
}

MessageKind resultKind(int result) {
    switch (result) {
    case download_result::Success:
    case download_result::Erased:
        return MessageKind::Information;
    case download_result::Cancelled:
        return MessageKind::Warning;
    default:
        return MessageKind::Error;
    }
}

CalendarDate today(Clock& clock) {
    const LocalDateTime now = clock.now();
    return {now.year, now.month, now.day};
}

} // namespace

std::string deviceTypeName(std::uint16_t type, int profile, bool forCheckDevice) {
    // Profiles 2 and 3 never name a device. Profile 4 takes the second name column, and every
    // other profile the first.
    if (profile == 2 || profile == 3) {
        return std::string(kToBeDefined);
    }
    for (const DeviceName& d : kDeviceNames) {
        if (d.code == type) {
            if (d.checkOnly && !forCheckDevice) {
                return std::string(kToBeDefined);
            }
            return std::string(profile == 4 ? d.profile4 : d.profile1);
        }
    }
    return std::string(kToBeDefined);
}

std::string firmwareVersionText(std::uint16_t version) {
    // High byte before the dot: 515 (0x0203) gives "2.3".
    return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

// The path comes from resolvePortPath with the context's explicit path and assignments. The port
// is returned even when creation or opening failed, after the error box; a Link on it then fails
// every exchange, and the procedure ends in its link-failure result.
std::unique_ptr<SerialPort> OpenCommPort(const Project& p, DeviceContext& ctx) {
    std::unique_ptr<SerialPort> port = ctx.ports.create();
    const std::string name = resolvePortPath(p.ComPortSelection, ctx.portPath, ctx.assignedPort);
    if (!port || !port->open(name)) {
        ShowMessageBox(ctx.ui, portOpenFailureText(name, port ? port->openError() : PortOpenError{}),
                       MessageKind::Error);
    }
    return port;
}

void CloseCommPort(std::unique_ptr<SerialPort>& port) {
    if (port && port->isOpen()) {
        port->close();
    }
    port.reset();
}

bool Synchronise(Link& link, int resetFrom, int limit) {
    // E.g. with 5 and 12: pings fail until the count reaches 5. From then on every failed ping is
    // followed by ResetLinkKey, whose own failure also counts, and the limit is checked again
    // after it.
    while (true) {
        if (link.Ping()) {
            return true;
        }
        if (limitReached(link, limit)) {
            return false;
        }
        if (link.LinkFailureCount >= resetFrom) {
            (void)link.ResetLinkKey();
            if (limitReached(link, limit)) {
                return false;
            }
        }
    }
}

// A failing NewLinkKey skips the step but still counts, so a silent line adds one failure per
// round until the limit.
bool withRetries(Link& link, int limit, const std::function<bool()>& step) {
    while (true) {
        if (link.NewLinkKey() && step()) {
            return true;
        }
        if (limitReached(link, limit)) {
            return false;
        }
    }
}

namespace {
// The device's type code, asked with the step's retries; nullopt when the link gave up.
std::optional<std::uint16_t> ReadDeviceType(Link& link) {
    std::uint16_t type = 0;
    if (!withRetries(link, kStepLimit, [&] {
            const auto t = link.GetDeviceType();
            type = t.value_or(0);
            return t.has_value();
        })) {
        return std::nullopt;
    }
    return type;
}

// The firmware version, asked the same way.
std::optional<std::uint16_t> ReadFirmwareVersion(Link& link) {
    std::uint16_t firmware = 0;
    if (!withRetries(link, kStepLimit, [&] {
            const auto v = link.GetFirmwareVersion();
            firmware = v.value_or(0);
            return v.has_value();
        })) {
        return std::nullopt;
    }
    return firmware;
}
} // namespace

int HandleDownload(Link& link, const Project& p, bool erase, DeviceContext& ctx, DeviceImages& images,
                   DownloadReport& report) {
    using namespace download_result;
    startProcedure(link, ctx);
    report.deviceType = 0;
    report.firmware = 0;
    std::int32_t lastWord = 0;
    const bool normal = normalMode(p);

    // Done before the first ping, so the pings reach a device that is back at frame reception.
    link.flushDeviceBlock();
    if (!Synchronise(link, kDownloadSyncResetFrom, kDownloadSyncLimit)) {
        return LinkFailure;
    }

    const auto readType = ReadDeviceType(link);
    if (!readType) {
        return LinkFailure;
    }
    const std::uint16_t type = *readType;
    report.deviceType = type;
    // Type 1 is refused as no device, as is firmware 0 below.
    if (type == 1) {
        return NotADevice;
    }
    report.deviceName = deviceTypeName(type, activeBrandProfile().number, false);
    const RTCUsage rtc = CheckRTCUsage(p);
    // Bit 0x40 of the type marks the -RTC models of kDeviceNames. On the other models, a program
    // using weekly or yearly alarms or errRTC asks for confirmation later.
    const bool rtcWarning = (type & 0x40) == 0 && (rtc.weeklyAlarm || rtc.yearlyAlarm || rtc.errRTC);
    if (ctx.showLabel) {
        ctx.showLabel(Message(44) + BiText::same(report.deviceName));
    }

    const auto readFirmware = ReadFirmwareVersion(link);
    if (!readFirmware) {
        return LinkFailure;
    }
    const std::uint16_t firmware = *readFirmware;
    report.firmware = firmware;
    if (firmware == 0) {
        return NotADevice;
    }
    // No image layout is known for firmware above 516: such a device is refused like an old one.
    if (firmware < kFileVersionV23 || firmware > kFileVersionV24) {
        return OldFirmware;
    }
    BiText featureReport;
    const std::int32_t required = DetermineLadderDiagramVersionWithReport(p, firmware, featureReport);
    // required is the version the project's features need. featureReport is discarded here and
    // rebuilt for the message.
    if (firmware < required) {
        return MissingFeatures;
    }
    lastWord = kLastImageWord;

    if (rtcWarning &&
        !ShowMessageByIndex(ctx.ui, 247, MessageKind::Warning, buttons::YesNo, DefaultButton::Second)) {
        return Cancelled;
    }

    BiText offsets;
    // Parameter words 5..9 are read one at a time at fixed addresses, outside the index fields.
    // Word 5 packs two PTC offsets biased by 100, one per byte; words 6..9 are AnIn1..AnIn4 biased
    // by 2000. E.g. low byte 103 adds "PTC1 Offset=3", word 1995 at address 6 adds "AnIn1
    // Offset=-5", and a value equal to its bias adds nothing.
    for (std::uint16_t a = 5; a <= 9; ++a) {
        std::uint16_t word = 0;
        if (!withRetries(link, kStepLimit, [&] {
                const auto w = link.ReadParamWordAt(a);
                word = w.value_or(0);
                return w.has_value();
            })) {
            return LinkFailure;
        }
        const auto add = [&](const std::string& name, int value) {
            if (value != 0) {
                offsets +=
                    BiText::same((offsets.empty() ? "" : ", ") + name + " Offset=" + signedText(value));
            }
        };
        if (a == 5) {
            add("PTC1", (word & 0xFF) - 100);
            add("PTC2", (word >> 8) - 100);
        } else {
            add("AnIn" + std::to_string(a - 5), word - 2000);
        }
    }
    const bool offsetsFound = !offsets.empty();
    // Yes to the offset question keeps start 5, so after the second confirmation the project's
    // words 5..9 overwrite the device's. No moves the start to 10, leaving those device words
    // unwritten and unchecked.
    report.parameterStart = 5;
    if (offsetsFound) {
        if (ShowMessageBox(ctx.ui, offsets + Message(248), MessageKind::Warning, buttons::YesNo,
                           DefaultButton::First)) {
            if (!ShowMessageByIndex(ctx.ui, 249, MessageKind::Warning, buttons::YesNo,
                                    DefaultButton::Second)) {
                return Cancelled;
            }
        } else {
            report.parameterStart = 10;
        }
    }

    if (!withRetries(link, kStepLimit, [&] { return link.ServiceMode(5); })) {
        return LinkFailure;
    }

    // imageWriteIndex is the value SetImageWriteAddress sends, so it is zeroed first.
    link.imageWriteIndex = 0;
    if (!withRetries(link, kStepLimit, [&] { return link.SetImageWriteAddress(); })) {
        return LinkFailure;
    }
    // Zeroed first, so header words the read does not refresh can't pass the erased check below.
    // The procedure goes on only when all header words read 0xFFFF and ends as LinkFailure
    // otherwise; erase stops right after this check.
    std::fill_n(images.ImageReadBack.begin(), kHeaderWords, std::uint16_t{0});
    if (!readImage(link, normal, 0, 31, ctx)) {
        return LinkFailure;
    }
    for (std::size_t w = 0; w < kHeaderWords; ++w) {
        if (images.ImageReadBack[w] != 0xFFFF) {
            return LinkFailure;
        }
    }
    if (erase) {
        return Erased;
    }

    // Image words from 32 and the parameters are written, read back and compared in full. Only
    // after that is the header built and words 0..31 written.
    if (!writeImage(link, normal, 32, lastWord, ctx) || !readImage(link, normal, 32, lastWord, ctx) ||
        !writeParameters(link, normal, report.parameterStart, ctx) ||
        !readParameters(link, normal, report.parameterStart, ctx)) {
        return LinkFailure;
    }
    const auto last = static_cast<std::size_t>(lastWord);
    for (std::size_t w = kHeaderWords; w <= last; ++w) {
        if (images.ImageReadBack[w] != images.ProgramImage[w]) {
            return LinkFailure;
        }
    }
    // Parameters below parameterStart were neither written nor read back, so the comparison starts
    // there.
    for (auto w = static_cast<std::size_t>(report.parameterStart); w < kParameterWords; ++w) {
        if (images.ParameterReadBack[w] != images.ParameterArea[w]) {
            return LinkFailure;
        }
    }

    buildImageHeader(images.ProgramImage, lastWord);
    if (!writeImage(link, normal, 0, 31, ctx)) {
        return LinkFailure;
    }
    // Refilled before the read, so the comparison rests only on words this read stores.
    std::fill_n(images.ImageReadBack.begin(), kHeaderWords, std::uint16_t{0xFFFF});
    if (!readImage(link, normal, 0, 31, ctx)) {
        return LinkFailure;
    }
    for (std::size_t w = 0; w < kHeaderWords; ++w) {
        if (images.ImageReadBack[w] != images.ProgramImage[w]) {
            return LinkFailure;
        }
    }

    if (rtcWarning) {
        ShowMessageByIndex(ctx.ui, 253, MessageKind::Warning);
    }
    if (offsetsFound) {
        // 251 when the device's offsets were overwritten (start 5), 252 when they were kept (start
        // 10).
        ShowMessageByIndex(ctx.ui, report.parameterStart == 5 ? 251 : 252, MessageKind::Warning);
    }
    return Success;
}

DownloadReport HandleDownloadAll(const Project& p, bool erase, DeviceContext& ctx, DeviceImages& images) {
    DownloadReport report;
    // An unprepared project opens no port and shows no result box here. PrepareDownload gets
    // today's date.
    report.prepared = PrepareDownload(p, images, ctx.ui, today(ctx.clock));
    if (!report.prepared) {
        return report;
    }
    if (ctx.showLabel) {
        ctx.showLabel(Message(44));
    }
    std::unique_ptr<SerialPort> port = OpenCommPort(p, ctx);
    Link link(port.get(), ctx.random, images);
    link.setTrace(ctx.trace);
    report.result = HandleDownload(link, p, erase, ctx, images, report);
    // Closed before beforeResultMessage and the result box, so the port is free while the message
    // is up.
    CloseCommPort(port);
    if (ctx.beforeResultMessage) {
        ctx.beforeResultMessage();
    }
    ShowMessageBox(ctx.ui, resultMessage(report, p), resultKind(report.result));
    return report;
}

DownloadCommandResult DownloadMenuItemClick(const Project& p, DeviceContext& ctx, DeviceImages& images,
                                            const DownloadChecks& checks) {
    DownloadCommandResult r;
    std::vector<BiText> warnings;
    DownloadGateSteps steps;
    // A missing check leaves its gate step empty. The warnings step fills warnings and reports
    // whether there are any.
    if (checks.syntax) {
        steps.syntax = [&] { return checks.syntax(p, ctx.ui); };
    }
    if (checks.warnings) {
        steps.warnings = [&] {
            warnings = checks.warnings(p);
            return !warnings.empty();
        };
    }
    switch (downloadGate(ctx.ui, steps)) {
    case GateOutcome::SyntaxFailed:
    // A declined gate reports the same outcome as a failed syntax check.
    case GateOutcome::Declined:
        r.outcome = DownloadCommandOutcome::SyntaxFailed;
        return r;
    case GateOutcome::ReviewWarnings:
        r.outcome = DownloadCommandOutcome::ReviewWarnings;
        r.warnings = std::move(warnings);
        return r;
    case GateOutcome::Proceed:
        break;
    }
    r.outcome = DownloadCommandOutcome::Ran;
    r.report = HandleDownloadAll(p, false, ctx, images);
    return r;
}

std::optional<DownloadReport> EraseSoftwareMenuItemClick(const Project& p, DeviceContext& ctx,
                                                         DeviceImages& images) {
    if (eraseGate(ctx.ui) != GateOutcome::Proceed) {
        return std::nullopt;
    }
    // Erasing runs the whole download path with erase set, so the project is still prepared, and
    // it stops once the header reads back as 0xFFFF.
    return HandleDownloadAll(p, true, ctx, images);
}

CheckDeviceReport CheckDeviceMenuItemClick(const Project& p, DeviceContext& ctx) {
    CheckDeviceReport r;
    // The link needs a DeviceImages, but none of the steps used here touches one.
    DeviceImages unused;
    std::unique_ptr<SerialPort> port = OpenCommPort(p, ctx);
    Link link(port.get(), ctx.random, unused);
    link.setTrace(ctx.trace);
    startProcedure(link, ctx);
    // No block flush here, and the shorter limits apply: key resets once the count reaches 2,
    // giving up at 4.
    if (Synchronise(link, kShortSyncResetFrom, kShortSyncLimit)) {
        if (const auto readType = ReadDeviceType(link)) {
            const std::uint16_t type = *readType;
            r.deviceType = type;
            if (type == 1) {
                r.outcome = 4;
            } else {
                r.deviceName = deviceTypeName(type, activeBrandProfile().number, true);
                if (const auto firmware = ReadFirmwareVersion(link)) {
                    r.firmware = *firmware;
                    // Firmware 0 counts as no device. When a step gave up, outcome keeps its
                    // initial value, which shows message 34 unless that value is 0 or 4.
                    r.outcome = *firmware == 0 ? 4 : 0;
                }
            }
        }
    }
    CloseCommPort(port);
    switch (r.outcome) {
    case 0:
        ShowMessageBox(ctx.ui,
                       Message(211) + BiText::same(r.deviceName) + Message(212) +
                           BiText::same(firmwareVersionText(r.firmware)),
                       MessageKind::Information);
        break;
    case 4:
        ShowMessageByIndex(ctx.ui, 170, MessageKind::Error);
        break;
    default:
        ShowMessageByIndex(ctx.ui, 34, MessageKind::Error);
        break;
    }
    return r;
}

ResetOutcome ResetDeviceMenuItemClick(const Project& p, DeviceContext& ctx) {
    // Declining, with No as the default, opens no port.
    if (!ShowMessageByIndex(ctx.ui, 213, MessageKind::Warning, buttons::YesNo, DefaultButton::Second)) {
        return ResetOutcome::Declined;
    }
    DeviceImages unused;
    std::unique_ptr<SerialPort> port = OpenCommPort(p, ctx);
    Link link(port.get(), ctx.random, unused);
    link.setTrace(ctx.trace);
    startProcedure(link, ctx);
    const bool ok = Synchronise(link, kShortSyncResetFrom, kShortSyncLimit) &&
                    withRetries(link, kStepLimit, [&] { return link.ResetDevice(); });
    CloseCommPort(port);
    if (!ok) {
        ShowMessageByIndex(ctx.ui, 34, MessageKind::Error);
        return ResetOutcome::Failed;
    }
    return ResetOutcome::Reset;
}

int handleUpload(Link& link, bool normal, DeviceContext& ctx, UploadReport& report) {
    using namespace upload_result;
    startProcedure(link, ctx);
    DeviceImages& images = *report.images;
    // Prefilled with 0xFFFF, so words the upload never reads, such as parameters 0..4, read as
    // erased.
    images.ImageReadBack.fill(0xFFFF);
    images.ParameterReadBack.fill(0xFFFF);

    link.flushDeviceBlock();
    if (!Synchronise(link, kDownloadSyncResetFrom, kDownloadSyncLimit)) {
        return LinkFailure;
    }
    const auto readType = ReadDeviceType(link);
    if (!readType) {
        return LinkFailure;
    }
    const std::uint16_t type = *readType;
    report.deviceType = type;
    if (type == 1) {
        return NotADevice;
    }
    report.deviceName = deviceTypeName(type, activeBrandProfile().number, true);
    if (ctx.showLabel) {
        ctx.showLabel(BiText{"Reading from device : ", "Cihazdan okunuyor. Cihaz : "} +
                      BiText::same(report.deviceName));
    }
    const auto readFirmware = ReadFirmwareVersion(link);
    if (!readFirmware) {
        return LinkFailure;
    }
    const std::uint16_t firmware = *readFirmware;
    report.firmware = firmware;
    if (firmware == 0) {
        return NotADevice;
    }
    // The image layout is known for these firmware versions only.
    if (firmware < kFileVersionV23 || firmware > kFileVersionV24) {
        return UnsupportedFirmware;
    }

    // The header is read and judged before the rest, so an erased or invalid device stops after
    // this first run.
    if (!readImage(link, normal, 0, 31, ctx)) {
        return LinkFailure;
    }
    switch (checkStoredHeader(images.ImageReadBack)) {
    case StoredHeader::Erased:
        return Erased;
    case StoredHeader::Invalid:
        return InvalidHeader;
    case StoredHeader::Valid:
        break;
    }
    if (!readImage(link, normal, 32, kLastImageWord, ctx) || !readParameters(link, normal, 5, ctx)) {
        return LinkFailure;
    }
    // A word misread on the way (or damaged in the device) must not open as a program.
    return storedSumMatches(images.ImageReadBack) ? Success : SumMismatch;
}

BiText uploadResultMessage(const UploadReport& r) {
    using namespace upload_result;
    switch (r.result) {
    // Success has no text; readFromDevice shows no box for it.
    case Success:
        return {};
    case UnsupportedFirmware:
        return Message(203) + BiText::same(firmwareVersionText(r.firmware)) + BiText::same(" .") +
               Message(63);
    case NotADevice:
        return {
            "Possibly a dial-up modem is connected to the COM port you have selected. Check COM port and try "
            "again. Reading from the device failed...",
            "Seçtiğiniz COM port'a muhtemelen çevirmeli (dial-up) bir modem bağlı. COM port'u kontrol edip "
            "tekrar deneyin. Cihazdan okuma başarısız..."};
    case Erased:
        return {"The device holds no program: its program header is erased. Nothing was opened.",
                "Cihazda program yok: program başlığı silinmiş. Hiçbir şey açılmadı."};
    case InvalidHeader:
        return {
            "The device's program header is not valid: it holds no program this editor can read. Nothing was "
            "opened.",
            "Cihazın program başlığı geçerli değil: cihazda bu editörün okuyabileceği bir program yok. "
            "Hiçbir "
            "şey açılmadı."};
    case SumMismatch:
        return {"The program read from the device does not match the sum in its header: it is damaged or was "
                "read "
                "wrongly. Nothing was opened.",
                "Cihazdan okunan program başlığındaki toplamla uyuşmuyor: program bozuk ya da yanlış okundu. "
                "Hiçbir "
                "şey açılmadı."};
    // LinkFailure and any other result share this text.
    default:
        return {
            "Device does not respond or COM port error. Check cable and try again. Reading from the device "
            "failed...",
            "Cihaz cevap vermiyor veya COM port hatası. Veri aktarma kablosunu kontrol edip tekrar "
            "deneyiniz. "
            "Cihazdan okuma başarısız..."};
    }
}

UploadReport readFromDevice(const Project& settings, DeviceContext& ctx) {
    UploadReport report;
    if (ctx.showLabel) {
        ctx.showLabel(BiText{"Reading from device : ", "Cihazdan okunuyor. Cihaz : "});
    }
    std::unique_ptr<SerialPort> port = OpenCommPort(settings, ctx);
    // The link fills the images the report holds, so the read-back arrays travel back with the
    // report.
    Link link(port.get(), ctx.random, *report.images);
    link.setTrace(ctx.trace);
    report.result = handleUpload(link, normalMode(settings), ctx, report);
    CloseCommPort(port);
    if (ctx.beforeResultMessage) {
        ctx.beforeResultMessage();
    }
    if (report.result != upload_result::Success) {
        // An erased device is a warning and every other failure an error; success shows no box.
        ShowMessageBox(ctx.ui, uploadResultMessage(report),
                       report.result == upload_result::Erased ? MessageKind::Warning : MessageKind::Error);
    }
    return report;
}

} // namespace ladder
