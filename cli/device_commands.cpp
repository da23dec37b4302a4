// The device commands: image, download, device check|reset|erase, device-sim.

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/date_time.h"
#include "cli/output_files.h"

#include "device/device_compare.h"
#include "device/device_double.h"
#include "device/image_decoder.h"
#include "device/procedures.h"
#include "device/serial/pty_device.h"
#include "device/serial/qt_serial_port.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/new_project.h"
#include "model/project_json.h"
#include "model/services.h"
#include "model/workfile.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace ladder::cli {
namespace {

// Null means the system's ports; only setPortFactoryForTests changes it.
PortFactory* g_portFactory = nullptr;

PortFactory& portFactory() {
    return g_portFactory ? *g_portFactory : systemPortFactory();
}

// Both bounds are inclusive: requirePositional(c, 1, 2) allows one or two words.
void requirePositional(const CommandContext& c, std::size_t min, std::size_t max) {
    const std::size_t n = c.args.positional().size();
    if (n < min || n > max) {
        throw UsageError{n < min ? "missing arguments" : "too many arguments"};
    }
}

// A decimal or 0x-prefixed hexadecimal number.
std::int64_t number(const std::string& option, const std::string& text) {
    // Base 0 reads "0x1F" as 31 and also reads a leading 0 as octal, so "010" is 8. Leftover text
    // such as "12ab" leaves used short of the size. Text stoll cannot read or that overflows
    // throws, and both cases end in the same usage error.
    try {
        std::size_t used = 0;
        const std::int64_t v = std::stoll(text, &used, 0);
        if (used == text.size()) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw UsageError{option + " takes a number, not \"" + text + "\""};
}

// An absent option returns the fallback without a range check. A given one must parse and lie
// within min..max, both inclusive.
std::int64_t number(const CommandContext& c, const std::string& option, std::int64_t fallback,
                    std::int64_t min, std::int64_t max) {
    const auto v = c.args.value(option);
    if (!v) {
        return fallback;
    }
    const std::int64_t n = number(option, *v);
    if (n < min || n > max) {
        throw UsageError{option + " takes a number from " + std::to_string(min) + " to " +
                         std::to_string(max)};
    }
    return n;
}

// Splits at commas. "yes,,no" yields an empty middle item, "yes," yields only "yes", and an empty
// string yields nothing.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        parts.push_back(item);
    }
    return parts;
}

// "--answers=yes,no" queues true then false, replacing any earlier queue. Any other word, even an
// empty one, is a usage error.
void takeAnswers(CommandContext& c) {
    const auto answers = c.args.value("--answers");
    if (!answers) {
        return;
    }
    std::deque<bool> list;
    for (const std::string& a : split(*answers)) {
        if (a != "yes" && a != "no") {
            throw UsageError{"--answers takes yes and no separated by commas"};
        }
        list.push_back(a == "yes");
    }
    c.dialogs.setAnswers(std::move(list));
}

// Loads only through OpenLadderFile, whose messages go to the dialogs. Loaded and Converted both
// count as success.
bool loadProject(CommandContext& c, const std::string& name, ProjectDocument& doc) {
    const LoadOutcome o = OpenLadderFile(doc, name, c.dialogs);
    return o == LoadOutcome::Loaded || o == LoadOutcome::Converted;
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    std::ostringstream s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // setw is reset after each value is written, so it is set again for every byte. 10 and 255
        // print as "0A FF".
        s << (i ? " " : "") << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
          << int(bytes[i]);
    }
    return s.str();
}

// Everything a device procedure of the tool needs, kept alive for the command.
class Session {
  public:
    // Answers are queued and the key source chosen before any procedure runs. --seed goes through
    // number(), so "16" and "0x10" give makeFixedSeedRandom the same value. --trace is only noted
    // here; the file is written by finish.
    explicit Session(CommandContext& c) : c_(c) {
        takeAnswers(c);
        if (const auto seed = c.args.value("--seed")) {
            random_ = makeFixedSeedRandom(static_cast<std::uint64_t>(number("--seed", *seed)));
        } else {
            random_ = makeTickSeededRandom();
        }
        traceName_ = c.args.value("--trace");
    }

    ~Session() {
        // Ends the line of progress dots, so the next message on stderr starts on its own line.
        if (dots_ > 0) {
            c_.err << "\n";
        }
    }

    // The progress and trace callbacks capture this, and the context refers to random_. The
    // Session must therefore outlive every use of the returned context.
    DeviceContext context() {
        DeviceContext ctx{c_.dialogs, portFactory(), *random_, systemClock(),
                          nullptr,    nullptr,       nullptr,  c_.args.value("--port")};
        // Without --port, the port the editor opens for the same COM entry.
        ctx.assignedPort = assignedComPort;
        // Dots appear only when stderr is a terminal and c_.err is std::cerr itself; any other
        // stream gets none. One dot is printed per eight progress steps, so 20 steps give 2 dots.
        if (::isatty(STDERR_FILENO) == 1 && &c_.err == &std::cerr) {
            ctx.advanceProgress = [this] {
                if (++steps_ % 8 == 0) {
                    c_.err << "." << std::flush;
                    ++dots_;
                }
            };
        }
        if (traceName_) {
            // Each exchange gives one line: the first three plain bytes, the key, the bytes sent,
            // the bytes received or "-" when none came back, and ok or failed.
            ctx.trace = [this](const LinkTraceEntry& e) {
                trace_ << "plain " << hexBytes(std::span(e.plain).first(3)) << " key "
                       << hexBytes(std::span(&e.key, 1)) << " sent " << hexBytes(e.sent) << " received "
                       << (e.received.empty() ? "-" : hexBytes(e.received)) << " " << (e.ok ? "ok" : "failed")
                       << "\n";
            };
        }
        return ctx;
    }

    // The procedure's exit code, or kExitFailed when the trace file cannot be written.
    int finish(int code) {
        // Without --trace the code passes through unchanged. When the trace file cannot be
        // written, even a successful procedure ends with 1.
        if (traceName_ && !writeOutputFile(*traceName_, toBytes(trace_.str()), c_.err)) {
            return kExitFailed;
        }
        return code;
    }

  private:
    // Copies each character of the text as one byte.
    static std::vector<std::uint8_t> toBytes(const std::string& s) { return {s.begin(), s.end()}; }

    CommandContext& c_;
    std::unique_ptr<KeyRandom> random_;
    // The trace is kept and written whole when the procedure has ended, whatever its outcome.
    std::optional<std::string> traceName_;
    std::ostringstream trace_;
    // steps_ counts progress calls; dots_ counts dots printed, which the destructor checks.
    int steps_ = 0;
    int dots_ = 0;
};

void printReport(CommandContext& c, const DownloadReport& r) {
    // The device line appears only for a nonzero type and the firmware line only for a nonzero
    // version. The result line always appears.
    if (r.deviceType != 0) {
        c.out << "device: " << r.deviceName << "\n";
    }
    if (r.firmware != 0) {
        c.out << "firmware: " << firmwareVersionText(r.firmware) << "\n";
    }
    c.out << "result: " << r.result << "\n";
}

// Each word is written low byte first: 0x1234 becomes 34 12.
std::vector<std::uint8_t> littleEndian(std::span<const std::uint16_t> words) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(words.size() * 2);
    for (const std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

// FILE is the only positional word, and --out is its own option: only "--output" is another
// spelling of "-o".
int runImage(CommandContext& c) {
    requirePositional(c, 1, 1);
    const auto prefix = c.args.value("--out");
    if (!prefix) {
        throw UsageError{"--out PREFIX is needed"};
    }
    CalendarDate date;
    if (const auto d = c.args.value("--date")) {
        const auto parsed = parseCalendarDate(*d);
        if (!parsed) {
            throw UsageError{"--date takes YYYY-MM-DD, a date that exists"};
        }
        date = *parsed;
    } else {
        // Without --date, today's date from the system clock is used; the time of day is ignored.
        const LocalDateTime now = systemClock().now();
        date = {now.year, now.month, now.day};
    }
    ProjectDocument doc;
    if (!loadProject(c, c.args.positional()[0], doc)) {
        return kExitUsage;
    }
    auto images = std::make_unique<DeviceImages>();
    // A project the device cannot take ends with 1 before any file is written; PrepareDownload
    // shows its messages.
    if (!PrepareDownload(doc.project(), *images, c.dialogs, date)) {
        return kExitFailed;
    }
    if (c.args.has("--header")) {
        buildImageHeader(images->ProgramImage);
    }
    // Both images are handed to OutputFiles and written in one call, which reports to stderr and
    // returns whether the write succeeded.
    OutputFiles files;
    files.add(*prefix + ".image.bin", littleEndian(images->ProgramImage));
    files.add(*prefix + ".params.bin", littleEndian(images->ParameterArea));
    return files.write(c.err) ? kExitOk : kExitFailed;
}

int runDownload(CommandContext& c) {
    requirePositional(c, 1, 1);
    ProjectDocument doc;
    if (!loadProject(c, c.args.positional()[0], doc)) {
        return kExitUsage;
    }
    // The download works on a heap copy of the loaded project. --speed changes only that copy, and
    // FILE is not modified.
    auto project = std::make_unique<Project>(doc.project());
    if (const auto speed = c.args.value("--speed")) {
        if (*speed != "fast" && *speed != "normal") {
            throw UsageError{"--speed takes fast or normal"};
        }
        // "normal" stores 2 and "fast" stores 1.
        project->CommSpeedSelection = *speed == "normal" ? 2 : 1;
    }
    // The Session is created only after the load and the --speed check succeed. A bad --answers or
    // --seed is therefore found after those.
    Session session(c);
    DeviceContext ctx = session.context();
    auto images = std::make_unique<DeviceImages>();
    const DownloadCommandResult r = DownloadMenuItemClick(*project, ctx, *images, programChecks());
    // A failed syntax check ends with 1. Review warnings are printed, one line each, and also end
    // with 1. Only Ran goes on to the report.
    switch (r.outcome) {
    case DownloadCommandOutcome::SyntaxFailed:
        return session.finish(kExitFailed);
    case DownloadCommandOutcome::ReviewWarnings:
        for (const BiText& w : r.warnings) {
            c.err << "warning: " << w.in(c.dialogs.language()) << "\n";
        }
        return session.finish(kExitFailed);
    case DownloadCommandOutcome::Ran:
        break;
    }
    // A download that was never prepared prints no report and ends with 1.
    if (!r.report.prepared) {
        return session.finish(kExitFailed);
    }
    printReport(c, r.report);
    return session.finish(r.report.result == download_result::Success ? kExitOk : kExitFailed);
}

// Maps --speed as runDownload does: "normal" to 2 and "fast" to 1.
void applySpeed(const CommandContext& c, Project& p) {
    if (const auto speed = c.args.value("--speed")) {
        if (*speed != "fast" && *speed != "normal") {
            throw UsageError{"--speed takes fast or normal"};
        }
        p.CommSpeedSelection = *speed == "normal" ? 2 : 1;
    }
}

void printUpload(CommandContext& c, const UploadReport& r) {
    if (r.deviceType != 0) {
        c.out << "device: " << r.deviceName << "\n";
    }
    if (r.firmware != 0) {
        c.out << "firmware: " << firmwareVersionText(r.firmware) << "\n";
    }
    c.out << "result: " << r.result << "\n";
}

// Takes no positional word and requires -o. The new project's settings supply the link settings,
// with --speed applied on top.
int runUpload(CommandContext& c) {
    requirePositional(c, 0, 0);
    const auto out = c.args.value("-o");
    if (!out) {
        throw UsageError{"-o OUT.ldr is needed"};
    }
    auto settings = makeNewProject();
    applySpeed(c, *settings);
    Session session(c);
    DeviceContext ctx = session.context();
    UploadReport r = readFromDevice(*settings, ctx);
    printUpload(c, r);
    // Any result but success ends with 1 after the report is printed; nothing is saved.
    if (r.result != upload_result::Success) {
        return kExitFailed;
    }
    // Anything the decoder could not read is printed as a warning but does not stop the save. The
    // parts a device never holds are listed as information in the chosen language.
    ImageDecoding decoded = decodeDeviceImages(r.images->ImageReadBack, r.images->ParameterReadBack);
    const Language lang = c.dialogs.language();
    for (const BiText& problem : decoded.problems) {
        c.err << "warning: " << problem.in(lang) << "\n";
    }
    for (const BiText& part : partsNotInImages()) {
        c.err << "information: "
              << (lang == Language::English ? "not held by a device: " : "cihazda tutulmaz: ")
              << part.in(lang) << "\n";
    }
    ProjectDocument doc;
    // The decoded project gets an empty file name, as one read from a pipe does.
    doc.replaceWithLoaded(std::move(decoded.project), std::string());
    // The save draws from the system's random source; --seed reaches only the link keys through
    // the Session.
    auto random = makeSystemRandomSource();
    WorkFileServices services{c.dialogs, *random};
    return SaveFile(doc, *out, kFileVersionV24, services) ? kExitOk : kExitFailed;
}

// Compare uses 2 when the device could not be read or compared, the same number as a usage error.
constexpr int kCompareFailed = 2;

// Exit codes: 2 when the comparison was not prepared (nothing printed) or the read failed (after
// printing), 0 when identical, 1 when they differ.
int runCompare(CommandContext& c) {
    requirePositional(c, 1, 1);
    ProjectDocument doc;
    if (!loadProject(c, c.args.positional()[0], doc)) {
        return kExitUsage;
    }
    auto project = std::make_unique<Project>(doc.project());
    applySpeed(c, *project);
    Session session(c);
    DeviceContext ctx = session.context();
    const DeviceComparison cmp = compareWithDevice(*project, ctx);
    if (!cmp.prepared) {
        return kCompareFailed;
    }
    const Language lang = c.dialogs.language();
    if (c.args.has("--json")) {
        OrderedJson out = OrderedJson::object();
        out["schema"] = 1;
        out["file"] = c.args.positional()[0];
        out["device"] = cmp.upload.deviceName;
        // In JSON, a firmware of 0 gives an empty string; the text form leaves the line out
        // instead.
        out["firmware"] = cmp.upload.firmware != 0 ? firmwareVersionText(cmp.upload.firmware) : "";
        out["result"] = cmp.upload.result;
        // The comparison keys appear only after a successful read; otherwise the object ends with
        // result.
        if (cmp.upload.result == upload_result::Success) {
            out["identical"] = cmp.identical;
            OrderedJson list = OrderedJson::array();
            for (const ProjectDifference& d : cmp.differences) {
                list.push_back({{"path", d.path},
                                {"where", d.where.in(lang)},
                                {"device", d.a.in(lang)},
                                {"project", d.b.in(lang)}});
            }
            out["differences"] = std::move(list);
            OrderedJson other = OrderedJson::array();
            for (const BiText& w : cmp.otherWords) {
                other.push_back(w.in(lang));
            }
            out["words"] = std::move(other);
            OrderedJson undecoded = OrderedJson::array();
            for (const BiText& p : cmp.deviceProblems) {
                undecoded.push_back(p.in(lang));
            }
            out["undecoded"] = std::move(undecoded);
        }
        c.out << out.dump(2) << "\n";
    } else {
        printUpload(c, cmp.upload);
        if (cmp.upload.result == upload_result::Success) {
            for (const BiText& line : comparisonLines(cmp)) {
                c.out << line.in(lang) << "\n";
            }
            if (!cmp.identical) {
                // The count adds the project differences and the unexplained words: 3 and 1 print
                // "differences: 4".
                c.out << (lang == Language::English ? "differences: " : "farklar: ")
                      << cmp.differences.size() + cmp.otherWords.size() << "\n";
            }
        }
    }
    if (cmp.upload.result != upload_result::Success) {
        return kCompareFailed;
    }
    return cmp.identical ? kExitOk : kExitFailed;
}

// check and reset take exactly one word; erase may add FILE. Without FILE, the procedures get the
// document as default-constructed.
int runDevice(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.empty()) {
        throw UsageError{"device takes check, reset or erase"};
    }
    const std::string& what = words[0];
    if (what == "check" || what == "reset") {
        requirePositional(c, 1, 1);
    } else if (what == "erase") {
        requirePositional(c, 1, 2);
    } else {
        throw UsageError{"device takes check, reset or erase, not \"" + what + "\""};
    }
    ProjectDocument doc;
    // FILE is loaded only when it was given; a load failure is exit 2.
    if (words.size() == 2 && !loadProject(c, words[1], doc)) {
        return kExitUsage;
    }
    Session session(c);
    DeviceContext ctx = session.context();
    if (what == "check") {
        const CheckDeviceReport r = CheckDeviceMenuItemClick(doc.project(), ctx);
        // Outcome 0 is the only one that prints the device's name and firmware, and the only one
        // that exits 0.
        if (r.outcome == 0) {
            c.out << "device: " << r.deviceName << "\nfirmware: " << firmwareVersionText(r.firmware) << "\n";
        }
        return session.finish(r.outcome == 0 ? kExitOk : kExitFailed);
    }
    if (what == "reset") {
        // Only the Reset outcome counts as done; a declined question ends with 1.
        const bool reset = ResetDeviceMenuItemClick(doc.project(), ctx) == ResetOutcome::Reset;
        return session.finish(reset ? kExitOk : kExitFailed);
    }
    auto images = std::make_unique<DeviceImages>();
    const auto r = EraseSoftwareMenuItemClick(doc.project(), ctx, *images);
    // An empty result, or one that was not prepared, ends with 1 without a report.
    if (!r || !r->prepared) {
        return session.finish(kExitFailed);
    }
    printReport(c, *r);
    // Success here is the Erased result, not download's Success.
    return session.finish(r->result == download_result::Erased ? kExitOk : kExitFailed);
}

// --- device-sim ---

std::atomic<bool> g_stop{false};

// The handler only stores into the atomic flag that serve is given.
extern "C" void stopServing(int) {
    g_stop = true;
}

// Two bytes per word across the image and the parameter area. With the help text's 7520 and 512
// words, that is 16064 bytes.
constexpr std::size_t kMemoryBytes = (kImageWords + kParameterWords) * 2;

// Only the first field is set from the option, N with 0 meaning off. The other two fields are 0.
FaultRate everyOption(const CommandContext& c, const std::string& option) {
    return {static_cast<int>(number(c, option, 0, 0, 1000000)), 0, 0};
}

int runDeviceSim(CommandContext& c) {
    requirePositional(c, 0, 0);
    DeviceConfig config;
    // Absent options keep the DeviceConfig defaults; hexadecimal such as 0x0204 is accepted.
    config.type = static_cast<std::uint16_t>(number(c, "--type", config.type, 0, 0xFFFF));
    config.firmware = static_cast<std::uint16_t>(number(c, "--firmware", config.firmware, 0, 0xFFFF));
    if (const auto offsets = c.args.value("--offsets")) {
        const auto parts = split(*offsets);
        if (parts.size() != 6) {
            throw UsageError{"--offsets takes six numbers: PTC1,PTC2,AnIn1,AnIn2,AnIn3,AnIn4"};
        }
        for (std::size_t i = 0; i < 6; ++i) {
            const std::int64_t v = number("--offsets", parts[i]);
            // The first two offsets must lie in -100..155 (256 values) and the other four in
            // -2000..63535 (65536 values). The message states that the number does not fit its
            // word.
            const std::int64_t limit = i < 2 ? 100 : 2000;
            if (v < -limit || v > (i < 2 ? 155 : 63535)) {
                throw UsageError{"--offsets: " + parts[i] + " does not fit its word"};
            }
            config.offsets[i] = static_cast<int>(v);
        }
    }
    (void)number(c, "--seed", 0, 0, std::numeric_limits<std::int64_t>::max());
    // Each fault option is read with its 0..1000000 range; --silent-after allows up to 1000000000.
    config.faults.drop = everyOption(c, "--drop-every");
    config.faults.corrupt = everyOption(c, "--corrupt-every");
    config.faults.late = everyOption(c, "--late-every");
    config.faults.corruptWrite = everyOption(c, "--corrupt-write-every");
    config.faults.silentAfterFrames = static_cast<int>(number(c, "--silent-after", 0, 0, 1000000000));
    config.faults.keepHeaderOnErase = c.args.has("--keep-header");

    DeviceDouble device(config);
    const auto memory = c.args.value("--memory");
    // The memory file is read only if it exists; a missing file means a fresh device whose memory
    // is written to that name at stop. Reading is limited to the exact size, and any other size is
    // exit 2.
    if (memory && fileExists(*memory)) {
        std::vector<std::uint8_t> bytes;
        if (const auto error = readWholeFile(*memory, bytes, kMemoryBytes)) {
            c.err << "error: \"" << *memory << "\" cannot be read: " << error->text << "\n";
            return kExitUsage;
        }
        if (bytes.size() != kMemoryBytes) {
            c.err << "error: \"" << *memory << "\" holds " << bytes.size() << " bytes, not " << kMemoryBytes
                  << "\n";
            return kExitUsage;
        }
        for (std::size_t w = 0; w < kImageWords + kParameterWords; ++w) {
            // Bytes 34 12 become 0x1234. The first kImageWords words go to the image and the rest
            // to the parameters.
            const auto word = static_cast<std::uint16_t>(bytes[2 * w] | bytes[2 * w + 1] << 8);
            (w < kImageWords ? device.image()[w] : device.parameters()[w - kImageWords]) = word;
        }
    }

    PtyDevice pty(device);
    if (!pty.ok()) {
        c.err << "error: no pseudo-terminal: " << pty.error() << "\n";
        return kExitFailed;
    }
    // std::endl flushes, so a script waiting on stdout gets the port line before serving starts.
    c.out << "port: " << pty.path() << std::endl;

    // The flag is cleared before the handlers are installed, so a stop from an earlier run in the
    // same process does not end this one at once.
    g_stop = false;
    struct sigaction action {};
    action.sa_handler = stopServing;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    pty.serve(g_stop);

    int exit = kExitOk;
    // The memory is written back whenever --memory was given, even if the file did not exist
    // before. A failed write makes the exit 1, but the header line is still printed.
    if (memory) {
        std::vector<std::uint8_t> bytes = littleEndian(device.image());
        const std::vector<std::uint8_t> params = littleEndian(device.parameters());
        bytes.insert(bytes.end(), params.begin(), params.end());
        if (!writeOutputFile(*memory, std::move(bytes), c.err)) {
            exit = kExitFailed;
        }
    }
    // The header state is the last line on stdout, after serving has returned.
    switch (device.headerState()) {
    case HeaderState::Valid:
        c.out << "header: valid\n";
        break;
    case HeaderState::Erased:
        c.out << "header: erased\n";
        break;
    case HeaderState::Invalid:
        c.out << "header: invalid\n";
        break;
    }
    c.out << std::flush;
    return exit;
}

} // namespace

// Passing nullptr restores the system's ports for every later device command.
void setPortFactoryForTests(PortFactory* factory) {
    g_portFactory = factory;
}

// The value and flag sets listed here are what Arguments accepts for each device command.
// compare's --json is a flag, and only image takes --out.
std::vector<Command> deviceCommands() {
    return {
        {"image",
         "build the device image of a work file",
         R"(Usage: ladder-cli image FILE --out PREFIX [--date YYYY-MM-DD] [--header] [--lang en|tr]

Builds the two images a download sends and writes them as little-endian words:
  PREFIX.image.bin    the program image, 7520 words; header words 0..31 are zero
                      unless --header fills them as the download's last step does
  PREFIX.params.bin   the parameter area, 512 words (words 0..4 are never sent)
  --date YYYY-MM-DD   the date whose summer time goes into the parameter area
                      (default: today)
A ladder the device cannot take (an edge on a contact without edges, an element
number out of range) is refused with its messages; nothing is written. The two
files are written together: when either cannot be, neither is replaced. A date
that does not exist (2024-02-30) is refused.
Exit 0 written; 1 refused or not written; 2 usage error or FILE did not load.
)",
         {"--out", "--date"},
         {"--header"},
         runImage},
        {"download",
         "download a work file to a device",
         R"(Usage: ladder-cli download FILE [--port PATH] [--speed fast|normal] [--answers LIST]
                          [--seed N] [--trace OUT] [--lang en|tr]

Data Transfer > Download: the program checks, then the download: the device is
identified, its header erased, the program image and the parameter area written,
read back and compared, and the header written last.
  --port PATH      the serial port; without it the project's COM port COMn leads,
                   first that applies, to $LADDER_COMn, the port assigned to COMn
                   with the editor's "Assign Ports...", /dev/ttyS(n-1)
  --speed S        fast (blocks of 32 words) or normal (word by word); default:
                   the project's setting
  --answers LIST   answers to the questions, in order, e.g. yes,no; a question
                   without an answer takes its default button
  --seed N         fixes the link keys (decimal or 0x hexadecimal)
  --trace OUT      writes one line per exchange: plain bytes, key, wire bytes sent
                   and received, outcome; written whole when the procedure ends.
                   The first frames go behind a 00 byte: a line that gives it back
                   only echoes, and every exchange over it fails
Messages and questions go to stderr ("question: TEXT", then "answer: yes|no");
when warnings exist the first question (default Yes) lists them and ends the
command. On stdout: "device: NAME", "firmware: X.Y", "result: N" (0 success,
1 no device name, 2 firmware too old or too new, 4 not a device, 5 cancelled,
6 firmware lacks features, -1 no answer or link failure).
Exit 0 downloaded; 1 refused, declined or failed; 2 usage error or FILE did not load.
)",
         {"--port", "--speed", "--answers", "--seed", "--trace"},
         {},
         runDownload},
        {"upload",
         "read the program of a device back into a work file",
         R"(Usage: ladder-cli upload -o OUT.ldr [--port PATH] [--speed fast|normal] [--seed N]
                        [--trace OUT] [--lang en|tr]

Data Transfer > Read From Device: identifies the device as Check Device does,
reads its program header and refuses an erased or invalid one, reads the program
image and the parameter area, verifies the header's sum, decodes the program and
saves it as a V2.4 work file OUT.ldr. Nothing is ever written to the device.
  --port PATH, --seed N, --trace OUT as for download; --speed fast (blocks, the
  default) or normal (word by word)
On stdout: "device: NAME", "firmware: X.Y", "result: N" (0 read, 2 firmware
without a known image layout, 4 not a device, 7 erased header, 8 invalid header,
9 the program does not match its header's sum, -1 no answer or link failure).
On stderr: "warning: PLACE: PROBLEM" for every cell or field the decoder could
not read (left at its new-project value), and "information: not held by a
device: ..." for what a device never holds (comments, LC flags, ...).
Exit 0 read and saved; 1 the read failed (nothing saved) or the save failed;
2 usage error.
)",
         {"-o", "--port", "--speed", "--seed", "--trace"},
         {},
         runUpload},
        {"compare",
         "compare a work file with the program of a device",
         R"(Usage: ladder-cli compare FILE [--port PATH] [--speed fast|normal] [--json] [--seed N]
                         [--trace OUT] [--lang en|tr]

Data Transfer > Compare With Device: reads the device as upload does and compares
what it holds with the image a download of FILE would write (program image words
32..7519, parameter area words 10..511; the device's analog offsets are its own).
On stdout "device: NAME", "firmware: X.Y", "result: N" as for upload, then
"identical: the device holds the program of this project", or one line per
difference in the project's terms and "differences: N":
  line 12, contact 3: device DIn4, project DIn5
  Tmr3 TA: device 0005.0 1/10 sec., project 0006.0 1/10 sec.
Only what a device holds can differ: comments and settings are not compared.
Words no project term explains are listed as words; memory the decoder could
not read is listed as "device memory, PLACE: PROBLEM".
  --json   one JSON object instead: {"schema": 1, "file", "device", "firmware",
           "result", and when the read succeeded "identical", "differences":
           [{"path", "where", "device", "project"}], "words": [...],
           "undecoded": [...]}
Exit 0 identical; 1 they differ; 2 the read or the image failed, usage error, or
FILE did not load.
)",
         {"--port", "--speed", "--seed", "--trace"},
         {"--json"},
         runCompare},
        {"device",
         "check, reset or erase a device",
         R"(Usage: ladder-cli device check [--port PATH] [options]
       ladder-cli device reset [--port PATH] [options]
       ladder-cli device erase [FILE] [--port PATH] [options]

  check   identifies the device: "device: NAME" and "firmware: X.Y" on stdout
  reset   asks, then restarts the device (the question defaults to No)
  erase   asks, then erases the device's program header after building the image
          of FILE (or of a new project) as Download does; the question defaults
          to No; prints "result: N" (3 erased)
Options: --port PATH, --answers LIST, --seed N, --trace OUT, --lang en|tr as for
download. Without --port the port is COM1's (or FILE's COM port's for erase),
found as for download.
Exit 0 done; 1 declined or failed; 2 usage error or FILE did not load.
)",
         {"--port", "--answers", "--seed", "--trace"},
         {},
         runDevice},
        {"device-sim",
         "serve a simulated device on a pseudo-terminal",
         R"(Usage: ladder-cli device-sim [--type N] [--firmware N] [--offsets P1,P2,A1,A2,A3,A4]
                            [--memory FILE] [--seed N] [faults] [--lang en|tr]

Opens a pseudo-terminal and answers on it as a device does. The first line on
stdout is "port: PATH"; it serves until SIGINT or SIGTERM, then prints
"header: valid|erased|invalid". Numbers may be hexadecimal (0x0204).
  --type N         device type code (default 0x0142, with clock)
  --firmware N     firmware version (default 0x0204, V2.4)
  --offsets ...    analog offsets a fresh device holds: PTC1, PTC2, AnIn1..AnIn4
  --memory FILE    loads the image and parameter words from FILE when it exists
                   (7520 then 512 little-endian words) and writes them back at stop;
                   a file of another size is exit 2
  --seed N         accepted for scripts; the simulated device draws no random numbers
Faults (every N-th occurrence; 0 is off):
  --drop-every N           no reply
  --corrupt-every N        one byte of the reply (frame or block) damaged
  --late-every N           the reply comes after 1.5 s
  --silent-after N         no reply at all after N frames
  --corrupt-write-every N  the word written is stored damaged
  --keep-header            the header survives the erase command
Exit 0 after a clean stop; 1 when the memory file cannot be written; 2 usage error.
)",
         {"--type", "--firmware", "--offsets", "--memory", "--seed", "--drop-every", "--corrupt-every",
          "--late-every", "--silent-after", "--corrupt-write-every"},
         {"--keep-header"},
         runDeviceSim},
    };
}

} // namespace ladder::cli
