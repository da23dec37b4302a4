#pragma once
// The link layer: four-byte command frames and 66-byte blocks, scrambled with the link key, and
// the word, block, service and key operations built on them.

#include "device/image.h"
#include "device/port.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ladder {

inline constexpr std::uint8_t FixedFrameKey = 0xA7;
inline constexpr std::uint8_t Byte2Mask = 0xD9;
inline constexpr std::size_t kBlockBytes = 66;
// Sent before the frames of a link until the first good reply: no device takes a byte without
// bit 7 between frames for anything, but a line that only echoes gives it back first.
inline constexpr std::uint8_t kEchoProbe = 0x00;

using Frame = std::array<std::uint8_t, 4>;
using Block = std::array<std::uint8_t, kBlockBytes>;

// The wire form of a plain frame (command, parameter 1, parameter 2; byte 3 is replaced by the
// check byte) under a link key. Command 9 always travels under FixedFrameKey.
Frame scrambleFrame(const Frame& plain, std::uint8_t frameKey);
// The plain frame of four received bytes, or nullopt when the check byte is wrong. The key is
// FixedFrameKey when bits 0 and 3 of the received first byte are set.
std::optional<Frame> descrambleFrame(const Frame& wire, std::uint8_t frameKey);
// XORs a block with the alternating key sequence that starts at key (its own inverse).
void scrambleBlock(std::span<std::uint8_t, kBlockBytes> block, std::uint8_t key);
// The 16-bit sum of bytes 0..63.
std::uint16_t BlockSum(std::span<const std::uint8_t, kBlockBytes> block);

// One exchange as the trace shows it.
struct LinkTraceEntry {
    Frame plain{};
    std::uint8_t key = 0;
    std::vector<std::uint8_t> sent;
    std::vector<std::uint8_t> received;
    bool ok = false;
};
using LinkTrace = std::function<void(const LinkTraceEntry&)>;

// The command of a frame (its first byte's low nibble).
namespace frame_command {
inline constexpr std::uint8_t SetImageReadAddress = 0, SetImageWriteAddress = 1, ReadImageWord = 2,
                              WriteImageWord = 3, SetParamReadAddress = 4, SetParamWriteAddress = 5,
                              ReadParamWord = 6, WriteParamWord = 7, Service = 8, LinkKey = 9;
}

// The sub-commands of a service frame (its second byte).
namespace service {
inline constexpr std::uint8_t GetFirmwareVersion = 0, GetDeviceType = 1, Ping = 2, ServiceMode = 3,
                              ReadCalChannel = 4, ReadCalValue = 5, CalIncrement = 6, CalDecrement = 7,
                              ResetDevice = 8, BlockRead = 9, BlockWrite = 10, SetYear = 11, SetMonth = 12,
                              SetDay = 13, SetHour = 14, SetMinute = 15, SetSecond = 16,
                              DateTimeComplete = 17, ClockOutOn = 18, ReadClockTrim = 19, WriteClockTrim = 20;
}

class Link {
  public:
    // port may be null or unopened: every exchange then fails.
    Link(SerialPort* port, KeyRandom& random, DeviceImages& images)
        : port_(port), random_(random), images_(images) {}

    void setTrace(LinkTrace trace) { trace_ = std::move(trace); }

    std::uint8_t FrameKey = FixedFrameKey;
    std::int32_t LinkFailureCount = 0;
    Frame transmitFrame{};
    Frame receiveFrame{};
    Block transmitBlock{};
    Block receiveBlock{};
    std::int32_t imageWriteIndex = 0, imageReadIndex = 0, paramWriteIndex = 0, paramReadIndex = 0;

    // The word of the last reply: parameter 1 + 256 x parameter 2.
    std::uint16_t replyWord() const;

    bool ExchangeFrame();
    bool ReadBlock();
    bool WriteBlock();

    // True once the line has given the echo probe back: whatever answers is no device, and every
    // exchange fails from then on without being sent.
    bool lineEchoes() const { return echoes_; }

    // Purges the receive side and writes 66 zero bytes, so that a device waiting inside a block
    // returns to frame reception.
    void flushDeviceBlock();

    bool SetImageReadAddress();
    bool SetImageWriteAddress();
    bool ReadImageWord();
    bool WriteImageWord();
    bool SetParamReadAddress();
    std::optional<std::uint16_t> ReadParamWordAt(std::uint16_t address);
    bool SetParamWriteAddress();
    bool ReadParamWord();
    bool WriteParamWord();
    bool ReadImageBlock();
    bool ReadParamBlock();
    bool WriteImageBlock();

    std::optional<std::uint16_t> GetFirmwareVersion();
    std::optional<std::uint16_t> GetDeviceType();
    bool Ping();
    bool ServiceMode(std::uint8_t mode);
    std::optional<std::uint16_t> ReadCalChannel(std::uint8_t channel);
    std::optional<std::uint16_t> ReadCalValue(std::uint8_t channel);
    bool CalIncrement(std::uint8_t channel);
    bool CalDecrement(std::uint8_t channel);
    bool ResetDevice();
    bool setDateTimeField(std::uint8_t subCommand, std::uint8_t value);
    bool ClockOutOn();
    std::optional<std::uint8_t> ReadClockTrim();
    bool WriteClockTrim(std::uint8_t value);
    bool NewLinkKey();
    bool ResetLinkKey();

  private:
    bool sendFrame(const Frame& plain); // purge, scramble, write 4 bytes (5 with the echo probe)
    // Judges a received reply frame: false for an echo (and the line is marked as echoing) or a
    // bad check byte; a good reply ends the probing.
    bool takeReply(const Frame& wire);
    bool frame(std::uint8_t command, std::uint8_t p1, std::uint8_t p2);
    bool frameWord(std::uint8_t command, std::int64_t value);
    bool service(std::uint8_t sub, std::uint8_t p2) { return frame(frame_command::Service, sub, p2); }
    bool fail();
    void traceExchange(const Frame& plain, std::uint8_t key, std::span<const std::uint8_t> sent,
                       std::span<const std::uint8_t> received, bool ok);

    SerialPort* port_;
    KeyRandom& random_;
    DeviceImages& images_;
    LinkTrace trace_;
    Frame wireFrame_{};
    std::vector<std::uint8_t> sent_; // the bytes of the last frame on the wire, probe included
    bool probing_ = true;
    bool echoes_ = false;
};

} // namespace ladder
