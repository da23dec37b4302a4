#pragma once
// A software device: answers every frame the editor sends as the firmware does, keeps a program
// image and a parameter area, and can misbehave on purpose. It runs in-process behind the
// in-memory transport, and behind a pseudo-terminal in "ladder-cli device-sim".

#include "device/image.h"
#include "device/link.h"
#include "device/port.h"

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

namespace ladder {

// Which occurrences of an event a fault hits: every n-th one (n > 0), and a run of count
// occurrences after the first `from` ones.
struct FaultRate {
    int every = 0;
    int from = 0;
    int count = 0;
    bool hits(int occurrence) const {
        return (every > 0 && occurrence % every == 0) || (occurrence > from && occurrence <= from + count);
    }
};

struct DeviceFaults {
    FaultRate drop;            // the reply is not sent at all
    FaultRate corrupt;         // one byte of the reply frame or block is damaged on the wire
    FaultRate late;            // the reply comes 1.5 s late (and so does everything after it)
    int silentAfterFrames = 0; // after this many frames the device answers nothing more
    FaultRate corruptWrite;    // the word (or first word of a block) written is stored damaged
    bool keepHeaderOnErase = false;
};

struct DeviceConfig {
    std::uint16_t type = 0x0142;
    std::uint16_t firmware = 0x0204;
    // PTC1, PTC2, AnIn1..AnIn4 offsets held in parameter words 5..9 of a fresh device.
    std::array<int, 6> offsets{};
    std::array<std::uint16_t, 5> calChannels{512, 1023, 2047, 3071, 4095};
    std::array<std::uint16_t, 4> calValues{1200, 500, 1000, 1000};
    std::uint8_t clockTrim = 0;
    DeviceFaults faults;
};

enum class HeaderState { Valid, Erased, Invalid };

class DeviceDouble {
  public:
    explicit DeviceDouble(DeviceConfig config = {});

    struct Reply {
        std::vector<std::uint8_t> bytes;
        int delayMs = 0;
    };

    // Takes bytes off the line and answers every complete frame (or block).
    std::vector<Reply> receive(std::span<const std::uint8_t> bytes);

    std::array<std::uint16_t, kImageWords>& image() { return image_; }
    std::array<std::uint16_t, kParameterWords>& parameters() { return params_; }
    HeaderState headerState() const;

    std::uint8_t linkKey() const { return key_; }
    int framesReceived() const { return frames_; }
    int resets() const { return resets_; }
    // Service frames of calibration and clock work, as received (command, parameter 1, parameter 2).
    const std::vector<Frame>& calibrationFrames() const { return calibrationFrames_; }
    DeviceConfig& config() { return config_; }

  private:
    void frame(const Frame& wire, std::vector<Reply>& out);
    void block(std::vector<Reply>& out);
    void reply(std::uint8_t command, std::uint8_t p1, std::uint8_t p2, std::vector<Reply>& out);
    void replyWord(std::uint8_t command, std::uint16_t word, std::vector<Reply>& out);
    void sendBlock(const std::uint16_t* words, std::vector<Reply>& out);
    void queueReply(std::vector<std::uint8_t> bytes, std::vector<Reply>& out);
    std::uint16_t stored(std::uint16_t word);

    DeviceConfig config_;
    std::array<std::uint16_t, kImageWords> image_{};
    std::array<std::uint16_t, kParameterWords> params_{};
    std::uint8_t key_ = FixedFrameKey;
    std::vector<std::uint8_t> pending_;
    bool inFrame_ = false;
    bool expectBlock_ = false;
    int imageRead_ = 0, imageWrite_ = 0, paramRead_ = 0, paramWrite_ = 0;
    int frames_ = 0, replies_ = 0, writes_ = 0, resets_ = 0;
    std::vector<Frame> calibrationFrames_;
};

// A clock that moves only when told to (or when a read waits on it).
class ManualClock final : public Clock {
  public:
    std::int64_t ms = 1000;
    LocalDateTime date{2024, 6, 15, 12, 30, 45};
    std::int64_t tickMs() override { return ms; }
    LocalDateTime now() override { return date; }
};

// A serial port wired to a device double (or to nothing: every read then times out). Reads wait
// on the manual clock: a read that cannot be served moves it on by one second.
class InMemoryPort final : public SerialPort {
  public:
    InMemoryPort(DeviceDouble* device, ManualClock& clock) : device_(device), clock_(clock) {}

    bool failOpen = false;
    std::size_t bytesWritten = 0, bytesRead = 0;

    bool open(const std::string& name) override;
    bool isOpen() const override { return open_; }
    void purgeInput() override;
    std::size_t write(std::span<const std::uint8_t> bytes) override;
    std::size_t read(std::span<std::uint8_t> bytes) override;
    void close() override { open_ = false; }

    const std::string& openedName() const { return name_; }

  private:
    DeviceDouble* device_;
    ManualClock& clock_;
    bool open_ = false;
    std::string name_;
    std::deque<std::pair<std::int64_t, std::uint8_t>> incoming_; // arrival time, byte
    std::int64_t lastArrival_ = 0;
};

} // namespace ladder
