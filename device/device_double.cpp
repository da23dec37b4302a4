/*
 * Simulates the device end of the serial link for tests and the CLI simulator. DeviceDouble
 * gathers incoming bytes into 4-byte frames or into a checksummed block of 32 words, descrambles
 * them with the current link key, applies reads and writes to its program image and parameter
 * area, and queues scrambled replies, each run through configurable drop, corrupt and delay
 * faults. Address pointers move one word per access, so a set-address frame must come before a run
 * of word or block transfers. InMemoryPort ties it to a ManualClock: writes feed the device and
 * stamp each reply byte with an arrival time, and reads hand over bytes due within one second,
 * advancing the clock.
 */
#include "device/device_double.h"

#include <algorithm>

namespace ladder {
namespace {

// Little-endian split of a word: 0x1234 gives lo 0x34 and hi 0x12.
constexpr std::uint8_t lo(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}
constexpr std::uint8_t hi(int v) {
    return static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

} // namespace

// A fresh device reads as erased (0xFFFF everywhere) except parameter words 5..9, which are seeded
// from the configured offsets.
DeviceDouble::DeviceDouble(DeviceConfig config) : config_(config) {
    image_.fill(0xFFFF);
    params_.fill(0xFFFF);
    const auto& o = config_.offsets;
    // The two first offsets plus 100 share word 5, low byte first: offsets 0 and -3 give 0x64 and
    // 0x61, so 0x6164.
    params_[5] = static_cast<std::uint16_t>(lo(o[0] + 100) | lo(o[1] + 100) << 8);
    for (std::size_t i = 0; i < 4; ++i) {
        // The other four offsets are each stored plus 2000 in words 6..9.
        params_[6 + i] = static_cast<std::uint16_t>(o[2 + i] + 2000);
    }
}

// Erased when every header word is 0xFFFF; otherwise Valid only if the header equals the one
// buildImageHeader computes, with its default last word, from the current image contents.
HeaderState DeviceDouble::headerState() const {
    if (std::all_of(image_.begin(), image_.begin() + kHeaderWords,
                    [](std::uint16_t w) { return w == 0xFFFF; })) {
        return HeaderState::Erased;
    }
    std::array<std::uint16_t, kImageWords> expected = image_;
    buildImageHeader(expected);
    return std::equal(image_.begin(), image_.begin() + kHeaderWords, expected.begin()) ? HeaderState::Valid
                                                                                       : HeaderState::Invalid;
}

// Byte-level state machine: after a BlockWrite service every byte, whatever its high bit, goes
// into the block until it is complete. Otherwise a byte with the high bit set starts a frame and
// discards any partial one, other bytes extend an open frame or are dropped, and the fourth byte
// completes it.
std::vector<DeviceDouble::Reply> DeviceDouble::receive(std::span<const std::uint8_t> bytes) {
    std::vector<Reply> out;
    for (const std::uint8_t b : bytes) {
        if (expectBlock_) {
            pending_.push_back(b);
            if (pending_.size() == kBlockBytes) {
                expectBlock_ = false;
                block(out);
                pending_.clear();
            }
            continue;
        }
        if (b & 0x80) {
            pending_.assign(1, b);
            inFrame_ = true;
        } else if (inFrame_) {
            pending_.push_back(b);
        }
        if (inFrame_ && pending_.size() == 4) {
            inFrame_ = false;
            const Frame wire{pending_[0], pending_[1], pending_[2], pending_[3]};
            pending_.clear();
            frame(wire, out);
        }
    }
    return out;
}

// Replies are numbered from 1, and a dropped reply still takes its number, so fault rates count
// every reply the device meant to send.
void DeviceDouble::queueReply(std::vector<std::uint8_t> bytes, std::vector<Reply>& out) {
    ++replies_;
    const DeviceFaults& f = config_.faults;
    if (f.drop.hits(replies_)) {
        return;
    }
    if (f.corrupt.hits(replies_)) {
        // More than four bytes means a block, damaged in byte 5; a frame is damaged in byte 1.
        // Either way only the low bit flips.
        bytes[bytes.size() > 4 ? 5 : 1] ^= 0x01;
    }
    // A late reply is only marked with 1500 ms here; InMemoryPort applies the delay and pushes
    // back the replies behind it.
    out.push_back({std::move(bytes), f.late.hits(replies_) ? 1500 : 0});
}

void DeviceDouble::reply(std::uint8_t command, std::uint8_t p1, std::uint8_t p2, std::vector<Reply>& out) {
    // The reply is scrambled with the key current at this moment, so a LinkKey answer already uses
    // the new key, while a ResetDevice answer still uses the old one.
    const Frame wire = scrambleFrame({command, p1, p2, 0}, key_);
    queueReply({wire.begin(), wire.end()}, out);
}

void DeviceDouble::replyWord(std::uint8_t command, std::uint16_t word, std::vector<Reply>& out) {
    reply(command, lo(word), hi(word), out);
}

// 32 words go out low byte first in bytes 0..63, with their BlockSum in bytes 64 and 65, and the
// whole block is then scrambled.
void DeviceDouble::sendBlock(const std::uint16_t* words, std::vector<Reply>& out) {
    Block b{};
    for (std::size_t k = 0; k < 32; ++k) {
        b[2 * k] = lo(words[k]);
        b[2 * k + 1] = hi(words[k]);
    }
    const std::uint16_t sum = BlockSum(b);
    b[64] = lo(sum);
    b[65] = hi(sum);
    scrambleBlock(b, key_);
    queueReply({b.begin(), b.end()}, out);
}

// Counts every stored word from 1; a corruptWrite hit flips bit 8, so 0x0012 is kept as 0x0112.
std::uint16_t DeviceDouble::stored(std::uint16_t word) {
    ++writes_;
    return config_.faults.corruptWrite.hits(writes_) ? static_cast<std::uint16_t>(word ^ 0x0100) : word;
}

// Only frames that descramble are counted or answered; once silentAfterFrames is exceeded the
// device still counts frames but applies and answers none.
void DeviceDouble::frame(const Frame& wire, std::vector<Reply>& out) {
    const auto plain = descrambleFrame(wire, key_);
    if (!plain) {
        return; // a damaged frame gets no answer
    }
    ++frames_;
    if (config_.faults.silentAfterFrames > 0 && frames_ > config_.faults.silentAfterFrames) {
        return;
    }
    // Only the low four bits choose the command; the reply echoes this masked value.
    const std::uint8_t command = (*plain)[0] & 0x0F;
    const std::uint8_t p1 = (*plain)[1];
    const std::uint8_t p2 = (*plain)[2];
    // Parameter 1 is the low byte, so p1 0x10 and p2 0x02 address word 0x0210.
    const int word = p1 | p2 << 8;
    switch (command) {
    case frame_command::SetImageReadAddress:
        imageRead_ = word;
        reply(command, p1, p2, out);
        return;
    case frame_command::SetImageWriteAddress:
        imageWrite_ = word;
        reply(command, p1, p2, out);
        return;
    case frame_command::ReadImageWord:
        // A read past the end of the image gets no reply and leaves the pointer where it is.
        if (imageRead_ < static_cast<int>(kImageWords)) {
            replyWord(command, image_[static_cast<std::size_t>(imageRead_++)], out);
        }
        return;
    case frame_command::WriteImageWord:
        if (imageWrite_ < static_cast<int>(kImageWords)) {
            image_[static_cast<std::size_t>(imageWrite_++)] = stored(static_cast<std::uint16_t>(word));
            reply(command, p1, p2, out);
        }
        return;
    case frame_command::SetParamReadAddress:
        paramRead_ = word;
        reply(command, p1, p2, out);
        return;
    case frame_command::SetParamWriteAddress:
        paramWrite_ = word;
        reply(command, p1, p2, out);
        return;
    case frame_command::ReadParamWord:
        if (paramRead_ < static_cast<int>(kParameterWords)) {
            replyWord(command, params_[static_cast<std::size_t>(paramRead_++)], out);
        }
        return;
    case frame_command::WriteParamWord:
        if (paramWrite_ < static_cast<int>(kParameterWords)) {
            params_[static_cast<std::size_t>(paramWrite_++)] = stored(static_cast<std::uint16_t>(word));
            reply(command, p1, p2, out);
        }
        return;
    case frame_command::LinkKey:
        // The pair 0xFF, 0xFF ^ FixedFrameKey returns to the fixed key; any other pair sets the
        // key to p1 ^ p2, e.g. 0x12 and 0x34 give 0x26.
        key_ =
            p1 == 0xFF && p2 == (0xFF ^ FixedFrameKey) ? FixedFrameKey : static_cast<std::uint8_t>(p1 ^ p2);
        reply(command, p1, p2, out);
        return;
    case frame_command::Service:
        break;
    default:
        return;
    }
    // Service frames are dispatched on parameter 1.
    switch (p1) {
    case service::GetFirmwareVersion:
        replyWord(command, config_.firmware, out);
        return;
    case service::GetDeviceType:
        replyWord(command, config_.type, out);
        return;
    case service::Ping:
        reply(command, p1, p2, out);
        return;
    case service::ServiceMode:
        // Parameter 2 equal to 5 erases the header words, unless keepHeaderOnErase is set; any
        // other value is only recorded as calibration work.
        if (p2 == 5) {
            if (!config_.faults.keepHeaderOnErase) {
                std::fill_n(image_.begin(), kHeaderWords, std::uint16_t{0xFFFF});
            }
        } else {
            calibrationFrames_.push_back(*plain);
        }
        reply(command, p1, p2, out);
        return;
    case service::ReadCalChannel:
        calibrationFrames_.push_back(*plain);
        // An out-of-range channel is recorded but gets no reply.
        if (p2 < config_.calChannels.size()) {
            replyWord(command, config_.calChannels[p2], out);
        }
        return;
    case service::ReadCalValue:
        calibrationFrames_.push_back(*plain);
        if (p2 < config_.calValues.size()) {
            replyWord(command, config_.calValues[p2], out);
        }
        return;
    case service::ResetDevice:
        ++resets_;
        reply(command, p1, p2, out);
        // The key returns to the fixed key only after the reply is queued.
        key_ = FixedFrameKey;
        return;
    // Parameter 2 equal to 1 reads the parameter area, anything else the image. A block is sent
    // only if all 32 words fit from the current pointer, which then moves on by 32; otherwise
    // there is no answer.
    case service::BlockRead: {
        const bool params = p2 == 1;
        int& index = params ? paramRead_ : imageRead_;
        const int size = static_cast<int>(params ? kParameterWords : kImageWords);
        if (index >= 0 && index + 32 <= size) {
            sendBlock((params ? params_.data() : image_.data()) + index, out);
            index += 32;
        }
        return;
    }
    case service::BlockWrite:
        // Nothing is answered now; the acknowledgement comes from block() once the 32-word block
        // has arrived.
        expectBlock_ = true;
        pending_.clear();
        return;
    case service::ReadClockTrim:
        calibrationFrames_.push_back(*plain);
        reply(command, config_.clockTrim, 0, out);
        return;
    case service::WriteClockTrim:
        config_.clockTrim = p2;
        calibrationFrames_.push_back(*plain);
        reply(command, p1, p2, out);
        return;
    default:
        // Any other service code up to WriteClockTrim is recorded and echoed; higher codes get no
        // answer.
        if (p1 <= service::WriteClockTrim) {
            calibrationFrames_.push_back(*plain);
            reply(command, p1, p2, out);
        }
        return;
    }
}

// scrambleBlock with the current key is applied to the received bytes before the sum is checked,
// the same call sendBlock makes before sending.
void DeviceDouble::block(std::vector<Reply>& out) {
    Block b{};
    std::copy(pending_.begin(), pending_.end(), b.begin());
    scrambleBlock(b, key_);
    // A bad sum, or a write pointer without room for 32 words, drops the block without reply and
    // leaves the pointer unchanged.
    if (BlockSum(b) != (b[64] | b[65] << 8) || imageWrite_ < 0 ||
        imageWrite_ + 32 > static_cast<int>(kImageWords)) {
        return;
    }
    for (std::size_t k = 0; k < 32; ++k) {
        const auto word = static_cast<std::uint16_t>(b[2 * k] | b[2 * k + 1] << 8);
        // Only the first word of a block goes through stored(), so corruptWrite counts one write
        // per block.
        image_[static_cast<std::size_t>(imageWrite_) + k] = k == 0 ? stored(word) : word;
    }
    imageWrite_ += 32;
    reply(8, service::BlockWrite, 0, out);
}

// The name is recorded even when failOpen makes the open fail; bytes still queued from an earlier
// session are discarded.
bool InMemoryPort::open(const std::string& name) {
    name_ = name;
    open_ = !failOpen;
    incoming_.clear();
    lastArrival_ = 0;
    return open_;
}

void InMemoryPort::purgeInput() {
    // Only bytes whose arrival time has already passed are dropped; replies still on their way
    // arrive afterwards.
    while (!incoming_.empty() && incoming_.front().first <= clock_.ms) {
        incoming_.pop_front();
    }
}

std::size_t InMemoryPort::write(std::span<const std::uint8_t> bytes) {
    if (!open_) {
        return 0;
    }
    bytesWritten += bytes.size();
    if (device_ != nullptr) {
        // The device answers one frame after the other: a late reply delays those behind it.
        for (const DeviceDouble::Reply& r : device_->receive(bytes)) {
            // Replies queue behind one another: with the clock at 1000 ms, a late reply arrives at
            // 2500, and a prompt reply queued after it also arrives at 2500, not at 1000.
            lastArrival_ = std::max(clock_.ms, lastArrival_) + r.delayMs;
            for (const std::uint8_t b : r.bytes) {
                incoming_.emplace_back(lastArrival_, b);
            }
        }
    }
    return bytes.size();
}

// Waits at most one second of manual time: bytes due by the deadline are handed over in order,
// moving the clock to each arrival. A short read sets the clock to the deadline, so with the clock
// at 1000 and a reply due at 2500, the first read returns nothing and leaves 2000, and the next
// one gets the bytes at 2500. Without a device every read returns 0 and costs a second.
std::size_t InMemoryPort::read(std::span<std::uint8_t> bytes) {
    if (!open_) {
        return 0;
    }
    const std::int64_t deadline = clock_.ms + 1000;
    std::size_t n = 0;
    while (n < bytes.size() && !incoming_.empty() && incoming_.front().first <= deadline) {
        clock_.ms = std::max(clock_.ms, incoming_.front().first);
        bytes[n++] = incoming_.front().second;
        incoming_.pop_front();
    }
    if (n < bytes.size()) {
        clock_.ms = deadline;
    }
    bytesRead += n;
    return n;
}

} // namespace ladder
