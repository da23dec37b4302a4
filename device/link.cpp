/*
 * Carries every device exchange. A command frame is scrambled under FrameKey and written, led by
 * the echo probe until a first good reply, and then either a reply frame or a 66-byte block is
 * read. The word and block operations keep their place in the four index fields. They fill the
 * read-back arrays of DeviceImages and send from ProgramImage and ParameterArea. Each failed
 * exchange adds one to LinkFailureCount, which callers use as their retry budget.
 */
#include "device/link.h"

#include <algorithm>

namespace ladder {
namespace {

// Bits above 15 are dropped: 300 gives lo 0x2C and hi 0x01.
constexpr std::uint8_t lo(std::int64_t v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}
constexpr std::uint8_t hi(std::int64_t v) {
    return static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Of the defined commands, only 9 (LinkKey) has bits 0 and 3 set.
std::uint8_t keyFor(std::uint8_t firstByte, std::uint8_t frameKey) {
    return (firstByte & 0x09) == 0x09 ? FixedFrameKey : frameKey;
}

bool inRange(std::int64_t index, std::size_t size) {
    return index >= 0 && index < static_cast<std::int64_t>(size);
}

} // namespace

// Bit 7 of byte 0 is set before the check byte is summed, so the check covers it. Bits 4..6 are
// then cleared to take bit 7 of bytes 1..3, so only byte 0 goes out with bit 7 set. E.g. {2, 0x10,
// 0, 0} under 0xA7: the check is 0x92, the XORed bytes are 0xB7, 0x7E and 0x35, and the wire frame
// is {0xC2, 0x37, 0x7E, 0x35}.
Frame scrambleFrame(const Frame& plain, std::uint8_t frameKey) {
    Frame b = plain;
    b[0] |= 0x80;
    b[3] = static_cast<std::uint8_t>(b[0] + b[1] + b[2]);
    b[0] &= 0x8F;
    const std::uint8_t k = keyFor(b[0], frameKey);
    b[1] ^= k;
    b[2] ^= static_cast<std::uint8_t>(k ^ Byte2Mask);
    b[3] ^= k;
    for (std::size_t i = 1; i <= 3; ++i) {
        if (b[i] & 0x80) {
            b[0] |= static_cast<std::uint8_t>(0x80 >> i);
            b[i] &= 0x7F;
        }
    }
    return b;
}

// Works in reverse: bit 7 returns to bytes 1..3 before the XOR. The wire frame of the
// scrambleFrame example gives {0x82, 0x10, 0x00, 0x92}, whose check matches.
std::optional<Frame> descrambleFrame(const Frame& wire, std::uint8_t frameKey) {
    Frame r = wire;
    for (std::size_t i = 1; i <= 3; ++i) {
        if (r[0] & (0x80 >> i)) {
            r[i] |= 0x80;
        }
    }
    const std::uint8_t k = keyFor(r[0], frameKey);
    r[0] &= 0x8F;
    r[1] ^= k;
    r[2] ^= static_cast<std::uint8_t>(k ^ Byte2Mask);
    r[3] ^= k;
    if (static_cast<std::uint8_t>(r[0] + r[1] + r[2]) != r[3]) {
        return std::nullopt;
    }
    return r;
}

void scrambleBlock(std::span<std::uint8_t, kBlockBytes> block, std::uint8_t key) {
    for (std::uint8_t& b : block) {
        b ^= key;
        // key -> -(key + 23) mod 256 undoes itself, so the keys alternate (0xA7, 0x42, 0xA7, ...)
        // and applying the function twice restores the block.
        key = static_cast<std::uint8_t>((256 - ((key + 23) % 256)) % 256);
    }
}

// 64 x 255 = 16320, so the sum never wraps.
std::uint16_t BlockSum(std::span<const std::uint8_t, kBlockBytes> block) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 64; ++i) {
        sum += block[i];
    }
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t Link::replyWord() const {
    return static_cast<std::uint16_t>(receiveFrame[1] | receiveFrame[2] << 8);
}

// Paired with ok || fail(), so each failed exchange counts exactly once.
bool Link::fail() {
    ++LinkFailureCount;
    return false;
}

void Link::traceExchange(const Frame& plain, std::uint8_t key, std::span<const std::uint8_t> sent,
                         std::span<const std::uint8_t> received, bool ok) {
    if (trace_) {
        trace_({plain, key, {sent.begin(), sent.end()}, {received.begin(), received.end()}, ok});
    }
}

// sent_ is filled before the checks, so a refused exchange still traces its bytes. Purging right
// before the write keeps a late byte of an earlier exchange from being read as this reply.
bool Link::sendFrame(const Frame& plain) {
    wireFrame_ = scrambleFrame(plain, FrameKey);
    sent_.clear();
    if (probing_) {
        sent_.push_back(kEchoProbe);
    }
    sent_.insert(sent_.end(), wireFrame_.begin(), wireFrame_.end());
    if (port_ == nullptr || !port_->isOpen() || echoes_) {
        return false;
    }
    port_->purgeInput();
    return port_->write(sent_) == sent_.size();
}

bool Link::takeReply(const Frame& wire) {
    // A reply frame starts with bit 7 set; the probe coming back first is the line's own echo.
    if (probing_ && wire[0] == kEchoProbe) {
        // sendFrame refuses every later frame, so each further exchange fails and counts.
        echoes_ = true;
        return false;
    }
    const auto r = descrambleFrame(wire, FrameKey);
    if (!r) {
        return false;
    }
    receiveFrame = *r;
    // Only a reply that passes its check ends the probing.
    probing_ = false;
    return true;
}

bool Link::ExchangeFrame() {
    // After a failure, replyWord then reads 0, not an earlier answer.
    receiveFrame.fill(0);
    const Frame plain = transmitFrame;
    const std::uint8_t key = FrameKey;
    Frame wire{};
    std::size_t got = 0;
    bool ok = sendFrame(plain);
    if (ok) {
        got = port_->read(wire);
        ok = got == wire.size() && takeReply(wire);
    }
    traceExchange(plain, key, sent_, std::span(wire).first(got), ok);
    return ok || fail();
}

// The block comes instead of a reply frame. It is descrambled with the current key and accepted
// only when bytes 64..65 hold its sum; receiveBlock keeps the block even when they don't.
bool Link::ReadBlock() {
    receiveBlock.fill(0);
    const Frame plain = transmitFrame;
    const std::uint8_t key = FrameKey;
    Block wire{};
    std::size_t got = 0;
    bool ok = sendFrame(plain);
    if (ok) {
        got = port_->read(wire);
        ok = got == wire.size();
    }
    if (ok) {
        receiveBlock = wire;
        scrambleBlock(receiveBlock, FrameKey);
        ok = BlockSum(receiveBlock) == (receiveBlock[64] | receiveBlock[65] << 8);
        probing_ = probing_ && !ok;
    }
    traceExchange(plain, key, sent_, std::span(wire).first(got), ok);
    return ok || fail();
}

// The block is written only after the whole frame went out. The reply frame is read after both,
// and the trace shows frame and block bytes together.
bool Link::WriteBlock() {
    const Frame plain = transmitFrame;
    const std::uint8_t key = FrameKey;
    receiveFrame.fill(0);
    Block wireBlock = transmitBlock;
    scrambleBlock(wireBlock, FrameKey);
    Frame wire{};
    std::size_t got = 0;
    bool ok = sendFrame(plain);
    std::vector<std::uint8_t> sent = sent_;
    if (ok) {
        ok = port_->write(wireBlock) == wireBlock.size();
        sent.insert(sent.end(), wireBlock.begin(), wireBlock.end());
    }
    if (ok) {
        got = port_->read(wire);
        ok = got == wire.size() && takeReply(wire);
    }
    traceExchange(plain, key, sent, std::span(wire).first(got), ok);
    return ok || fail();
}

void Link::flushDeviceBlock() {
    if (port_ != nullptr && port_->isOpen()) {
        port_->purgeInput();
        const Block zeros{};
        (void)port_->write(zeros);
    }
}

bool Link::frame(std::uint8_t command, std::uint8_t p1, std::uint8_t p2) {
    transmitFrame = {command, p1, p2, 0};
    return ExchangeFrame();
}

bool Link::frameWord(std::uint8_t command, std::int64_t value) {
    return frame(command, lo(value), hi(value));
}

bool Link::SetImageReadAddress() {
    return frameWord(frame_command::SetImageReadAddress, imageReadIndex);
}
bool Link::SetImageWriteAddress() {
    return frameWord(frame_command::SetImageWriteAddress, imageWriteIndex);
}

bool Link::ReadImageWord() {
    if (!frameWord(frame_command::ReadImageWord, imageReadIndex)) {
        return false;
    }
    // The index advances only after a good exchange, also past the image, where nothing is stored.
    if (inRange(imageReadIndex, kImageWords)) {
        images_.ImageReadBack[static_cast<std::size_t>(imageReadIndex)] = replyWord();
    }
    ++imageReadIndex;
    return true;
}

bool Link::WriteImageWord() {
    // The index moves before the exchange, so transferRuns must rewind it on failure. Words past
    // the image go out as 0xFFFF.
    const std::int64_t index = imageWriteIndex++;
    const std::uint16_t word =
        inRange(index, kImageWords) ? images_.ProgramImage[static_cast<std::size_t>(index)] : 0xFFFF;
    return frameWord(frame_command::WriteImageWord, word);
}

bool Link::SetParamReadAddress() {
    return frameWord(frame_command::SetParamReadAddress, paramReadIndex);
}

// Leaves paramReadIndex untouched.
std::optional<std::uint16_t> Link::ReadParamWordAt(std::uint16_t address) {
    if (!frameWord(frame_command::SetParamReadAddress, address) ||
        !frame(frame_command::ReadParamWord, 0, 0)) {
        return std::nullopt;
    }
    return replyWord();
}

bool Link::SetParamWriteAddress() {
    return frameWord(frame_command::SetParamWriteAddress, paramWriteIndex);
}

bool Link::ReadParamWord() {
    if (!frameWord(frame_command::ReadParamWord, paramReadIndex)) {
        return false;
    }
    if (inRange(paramReadIndex, kParameterWords)) {
        images_.ParameterReadBack[static_cast<std::size_t>(paramReadIndex)] = replyWord();
    }
    ++paramReadIndex;
    return true;
}

bool Link::WriteParamWord() {
    const std::int64_t index = paramWriteIndex++;
    const std::uint16_t word =
        inRange(index, kParameterWords) ? images_.ParameterArea[static_cast<std::size_t>(index)] : 0xFFFF;
    return frameWord(frame_command::WriteParamWord, word);
}

namespace {
// Unpacks 32 little-endian words into target from index on, skipping positions outside it; the sum
// bytes are not stored.
template <std::size_t N>
void storeBlock(const Block& block, std::array<std::uint16_t, N>& target, std::int64_t index) {
    for (std::size_t k = 0; k < 32; ++k) {
        const std::int64_t w = index + static_cast<std::int64_t>(k);
        if (inRange(w, N)) {
            target[static_cast<std::size_t>(w)] =
                static_cast<std::uint16_t>(block[2 * k] | block[2 * k + 1] << 8);
        }
    }
}
} // namespace

bool Link::ReadImageBlock() {
    // The last frame byte picks the area: 0 for the image, 1 for parameters (ReadParamBlock).
    transmitFrame = {frame_command::Service, service::BlockRead, 0, 0};
    if (!ReadBlock()) {
        return false;
    }
    storeBlock(receiveBlock, images_.ImageReadBack, imageReadIndex);
    imageReadIndex += 32;
    return true;
}

bool Link::ReadParamBlock() {
    transmitFrame = {frame_command::Service, service::BlockRead, 1, 0};
    if (!ReadBlock()) {
        return false;
    }
    storeBlock(receiveBlock, images_.ParameterReadBack, paramReadIndex);
    paramReadIndex += 32;
    return true;
}

bool Link::WriteImageBlock() {
    // Words past the image go out as 0xFFFF. The sum goes into bytes 64..65 before WriteBlock
    // scrambles the block.
    for (std::size_t k = 0; k < 32; ++k) {
        const std::int64_t w = imageWriteIndex + static_cast<std::int64_t>(k);
        const std::uint16_t word =
            inRange(w, kImageWords) ? images_.ProgramImage[static_cast<std::size_t>(w)] : 0xFFFF;
        transmitBlock[2 * k] = lo(word);
        transmitBlock[2 * k + 1] = hi(word);
    }
    const std::uint16_t sum = BlockSum(transmitBlock);
    transmitBlock[64] = lo(sum);
    transmitBlock[65] = hi(sum);
    transmitFrame = {frame_command::Service, service::BlockWrite, 0, 0};
    if (!WriteBlock()) {
        return false;
    }
    imageWriteIndex += 32;
    return true;
}

std::optional<std::uint16_t> Link::GetFirmwareVersion() {
    return service(service::GetFirmwareVersion, 0) ? std::optional(replyWord()) : std::nullopt;
}
std::optional<std::uint16_t> Link::GetDeviceType() {
    return service(service::GetDeviceType, 0) ? std::optional(replyWord()) : std::nullopt;
}
bool Link::Ping() {
    return service(service::Ping, 0x55);
}
bool Link::ServiceMode(std::uint8_t mode) {
    return service(service::ServiceMode, mode);
}
std::optional<std::uint16_t> Link::ReadCalChannel(std::uint8_t channel) {
    return service(service::ReadCalChannel, channel) ? std::optional(replyWord()) : std::nullopt;
}
std::optional<std::uint16_t> Link::ReadCalValue(std::uint8_t channel) {
    return service(service::ReadCalValue, channel) ? std::optional(replyWord()) : std::nullopt;
}
bool Link::CalIncrement(std::uint8_t channel) {
    return service(service::CalIncrement, channel);
}
bool Link::CalDecrement(std::uint8_t channel) {
    return service(service::CalDecrement, channel);
}
bool Link::ResetDevice() {
    return service(service::ResetDevice, 0);
}
bool Link::setDateTimeField(std::uint8_t subCommand, std::uint8_t value) {
    return service(subCommand, value);
}
bool Link::ClockOutOn() {
    return service(service::ClockOutOn, 0);
}
std::optional<std::uint8_t> Link::ReadClockTrim() {
    return service(service::ReadClockTrim, 0) ? std::optional(receiveFrame[1]) : std::nullopt;
}
bool Link::WriteClockTrim(std::uint8_t value) {
    return service(service::WriteClockTrim, value);
}

// FrameKey changes before sending, yet this frame still goes under FixedFrameKey because its
// command is 9. It carries both bytes, whose XOR is the new key: 0x12 and 0x34 give 0x26.
bool Link::NewLinkKey() {
    const std::uint8_t r1 = random_.nextByte();
    const std::uint8_t r2 = random_.nextByte();
    FrameKey = static_cast<std::uint8_t>(r1 ^ r2);
    return frame(frame_command::LinkKey, r1, r2);
}

// The two bytes XOR to FixedFrameKey, the key set here.
bool Link::ResetLinkKey() {
    FrameKey = FixedFrameKey;
    return frame(frame_command::LinkKey, 0xFF, static_cast<std::uint8_t>(0xFF ^ FixedFrameKey));
}

} // namespace ladder
