// The device link's figures: the image builder and its decoder, and a full download and a full
// read-back of a full project, fast and normal, against the device double. In memory the time is the
// software's own work on both ends; over a pseudo-terminal (which does not pace bytes) it is the software
// plus the kernel's terminal path. Both are set against the time the same bytes need on the line at 56000
// baud, 10 bits a byte.

#include "device/device_double.h"
#include "device/image_decoder.h"
#include "device/procedures.h"
#include "device/serial/pty_device.h"
#include "device/serial/qt_serial_port.h"
#include "model/codepage.h"
#include "model/new_project.h"
#include "model/operands.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace ladder {
namespace {

// Answers every message with true exactly when its default button is the first, and every text
// prompt with the text it offers, so the procedures run without anyone at the keyboard.
class QuietDialogs final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest& r) override { return r.defaultButton == DefaultButton::First; }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        return initial;
    }
};

// Every ladder cell, link and coil in use, and texts on every screen line.
std::unique_ptr<Project> fullProject(std::int32_t speed) {
    auto p = makeNewProject();
    for (int line = 1; line <= kLadderLines; ++line) {
        for (int c = 1; c <= kContactColumns; ++c) {
            contactCell(*p, c, line) = {kind::DIn + (line + c) % 5, 1 + (line - 1) % 16, (line + c) % 2};
            linkCell(*p, c, line) = (line * c) % 12;
        }
        coilCell(*p, line) = {kind::Aux, 1 + (line - 1) % 48, (line - 1) % 6};
    }
    for (auto& screen : p->RunTimeScreenTable) {
        for (SubScreen& s : screen) {
            setText(s.Line1, "Sıcaklık °C 123");
        }
    }
    // The callers pass 1 for fast and 2 for normal.
    p->CommSpeedSelection = speed;
    return p;
}

constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 56000.0;

// The time the bytes take on the line is bytes times 10 over 56000, so 5600 bytes come to 1
// second.
void setCounters(benchmark::State& state, std::size_t bytes) {
    state.counters["wire_bytes"] = static_cast<double>(bytes);
    state.counters["wire_s"] = static_cast<double>(bytes) * kBitsPerByte / kBaud;
}

// Only the image build is timed, from one project and one fixed date, into the same images on
// every iteration.
void BM_PrepareDownload(benchmark::State& state) {
    const auto p = fullProject(1);
    auto images = std::make_unique<DeviceImages>();
    QuietDialogs ui;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrepareDownload(*p, *images, ui, {2024, 6, 1}));
    }
}
BENCHMARK(BM_PrepareDownload)->Unit(benchmark::kMicrosecond);

// arg 1: fast, 2: normal
void BM_DownloadInMemory(benchmark::State& state) {
    const auto p = fullProject(static_cast<std::int32_t>(state.range(0)));
    auto images = std::make_unique<DeviceImages>();
    QuietDialogs ui;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh clock, device double and port on each iteration, so that every download starts
        // against a new device.
        ManualClock clock;
        DeviceDouble device;
        InMemoryPort port(&device, clock);
        BorrowedPortFactory ports(port);
        auto random = makeFixedSeedRandom(1);
        DeviceContext ctx{ui, ports, *random, clock, {}, {}, {}, std::string("mem")};
        const DownloadReport r = HandleDownloadAll(*p, false, ctx, *images);
        // A failed download ends the benchmark before the counters are set.
        if (r.result != download_result::Success) {
            state.SkipWithError("download failed");
            return;
        }
        // Only the last download's bytes, in both directions, reach the counters.
        bytes = port.bytesWritten + port.bytesRead;
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_DownloadInMemory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Counts the bytes of a port it wraps.
class CountingPort final : public SerialPort {
  public:
    explicit CountingPort(std::unique_ptr<SerialPort> inner) : inner_(std::move(inner)) {}
    // Sums the bytes of both directions and is never reset; each iteration makes its own port, so
    // it counts one transfer.
    std::size_t bytes = 0;
    bool open(const std::string& name) override { return inner_->open(name); }
    bool isOpen() const override { return inner_->isOpen(); }
    void purgeInput() override { inner_->purgeInput(); }
    std::size_t write(std::span<const std::uint8_t> b) override {
        // Counts what the inner port reports as done, not the size that was asked for.
        const std::size_t n = inner_->write(b);
        bytes += n;
        return n;
    }
    std::size_t read(std::span<std::uint8_t> b) override {
        const std::size_t n = inner_->read(b);
        bytes += n;
        return n;
    }
    void close() override { inner_->close(); }

  private:
    std::unique_ptr<SerialPort> inner_;
};

void BM_DownloadOverPseudoTerminal(benchmark::State& state) {
    const auto p = fullProject(static_cast<std::int32_t>(state.range(0)));
    auto images = std::make_unique<DeviceImages>();
    QuietDialogs ui;
    DeviceDouble device;
    // One device double and its pseudo-terminal serve every iteration; the server thread answers
    // on it until stop is set.
    PtyDevice pty(device);
    // Without a terminal the benchmark ends before the server thread exists.
    if (!pty.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::atomic<bool> stop{false};
    std::thread server([&] { pty.serve(stop); });
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingPort port(makeSystemSerialPort());
        BorrowedPortFactory ports(port);
        auto random = makeFixedSeedRandom(1);
        DeviceContext ctx{ui, ports, *random, systemClock(), {}, {}, {}, pty.path()};
        const DownloadReport r = HandleDownloadAll(*p, false, ctx, *images);
        if (r.result != download_result::Success) {
            state.SkipWithError("download failed");
            // break, not return: the code below must set stop and join the thread, since
            // destroying a joinable std::thread calls std::terminate.
            break;
        }
        bytes = port.bytes;
    }
    stop = true;
    server.join();
    setCounters(state, bytes);
}
// One download for each argument, timed by the wall clock, which takes in the waiting on the
// terminal and the server thread's work.
BENCHMARK(BM_DownloadOverPseudoTerminal)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
// A device holding the full project as a download leaves it.
void holdFullProject(DeviceDouble& device, std::int32_t speed) {
    // Builds the images as a download does and puts them straight into the device double, with no
    // link; the first five bytes of the device's parameter area stay as the device double had
    // them.
    const auto p = fullProject(speed);
    auto images = std::make_unique<DeviceImages>();
    QuietDialogs ui;
    PrepareDownload(*p, *images, ui, {2024, 6, 1});
    buildImageHeader(images->ProgramImage);
    device.image() = images->ProgramImage;
    std::copy(images->ParameterArea.begin() + 5, images->ParameterArea.end(),
              device.parameters().begin() + 5);
}

void BM_DecodeDeviceImages(benchmark::State& state) {
    DeviceDouble device;
    holdFullProject(device, 1);
    for (auto _ : state) {
        // Only the decoding of the images the device double holds is timed.
        benchmark::DoNotOptimize(decodeDeviceImages(device.image(), device.parameters()));
    }
}
BENCHMARK(BM_DecodeDeviceImages)->Unit(benchmark::kMillisecond);

// arg 1: fast, 2: normal
void BM_UploadInMemory(benchmark::State& state) {
    // The argument changes only the project passed to the read; the device always holds the
    // project built with speed 1.
    const auto settings = fullProject(static_cast<std::int32_t>(state.range(0)));
    QuietDialogs ui;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ManualClock clock;
        DeviceDouble device;
        // The device is refilled on every iteration, so the timed loop holds that image build as
        // well as the read.
        holdFullProject(device, 1);
        InMemoryPort port(&device, clock);
        BorrowedPortFactory ports(port);
        auto random = makeFixedSeedRandom(1);
        DeviceContext ctx{ui, ports, *random, clock, {}, {}, {}, std::string("mem")};
        const UploadReport r = readFromDevice(*settings, ctx);
        if (r.result != upload_result::Success) {
            state.SkipWithError("read failed");
            return;
        }
        bytes = port.bytesWritten + port.bytesRead;
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_UploadInMemory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_UploadOverPseudoTerminal(benchmark::State& state) {
    const auto settings = fullProject(static_cast<std::int32_t>(state.range(0)));
    QuietDialogs ui;
    DeviceDouble device;
    holdFullProject(device, 1);
    PtyDevice pty(device);
    if (!pty.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::atomic<bool> stop{false};
    std::thread server([&] { pty.serve(stop); });
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingPort port(makeSystemSerialPort());
        BorrowedPortFactory ports(port);
        auto random = makeFixedSeedRandom(1);
        DeviceContext ctx{ui, ports, *random, systemClock(), {}, {}, {}, pty.path()};
        const UploadReport r = readFromDevice(*settings, ctx);
        if (r.result != upload_result::Success) {
            state.SkipWithError("read failed");
            // break, for the same reason as in the download over the terminal: stop must be set
            // and the thread joined.
            break;
        }
        bytes = port.bytes;
    }
    stop = true;
    server.join();
    setCounters(state, bytes);
}
BENCHMARK(BM_UploadOverPseudoTerminal)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace ladder

BENCHMARK_MAIN();
