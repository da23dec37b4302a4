// Frames and blocks on the wire, worked out by hand from the frame layout, so that a mistake made
// the same way in the codec and in the device double cannot hide.

#include "device/device_double.h"
#include "device/link.h"

#include <gtest/gtest.h>

#include <optional>

#include <deque>
#include <vector>

namespace ladder {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A port that records what is written and answers with scripted bytes.
class ScriptedPort final : public SerialPort {
  public:
    std::deque<std::uint8_t> replies;
    Bytes written;
    bool open(const std::string&) override { return true; }
    bool isOpen() const override { return true; }
    void purgeInput() override {}
    std::size_t write(std::span<const std::uint8_t> b) override {
        written.insert(written.end(), b.begin(), b.end());
        return b.size();
    }
    std::size_t read(std::span<std::uint8_t> b) override {
        std::size_t n = 0;
        while (n < b.size() && !replies.empty()) {
            b[n++] = replies.front();
            replies.pop_front();
        }
        return n;
    }
    void close() override {}
    void reply(const Bytes& b) { replies.insert(replies.end(), b.begin(), b.end()); }
};

class FixedKeys final : public KeyRandom {
  public:
    explicit FixedKeys(Bytes b) : bytes_(std::move(b)) {}
    void seed(std::uint64_t) override {}
    std::uint8_t nextByte() override { return bytes_[next_++ % bytes_.size()]; }

  private:
    Bytes bytes_;
    std::size_t next_ = 0;
};

Bytes wire(const Frame& f) {
    return {f.begin(), f.end()};
}

// A frame as the first ones of a link go out: behind the echo probe.
Bytes probed(const Frame& f) {
    Bytes b{kEchoProbe};
    b.insert(b.end(), f.begin(), f.end());
    return b;
}

TEST(FrameCodec, GoldenFrames) {
    struct Case {
        Frame plain;
        std::uint8_t key;
        Bytes expected;
    };
    const Case cases[] = {
        // Ping under the fixed key: check byte 0x88+0x02+0x55 = 0xDF; parameter 1 gets bit 7,
        // which moves to bit 6 of the first byte.
        {{8, 2, 0x55, 0}, FixedFrameKey, {0xC8, 0x25, 0x2B, 0x78}},
        // A word of all ones under key 0: bits 7 of parameter 1 and of the check byte travel
        // in bits 6 and 4 of the first byte.
        {{3, 0xFF, 0xFF, 0}, 0x00, {0xD3, 0x7F, 0x26, 0x01}},
        // Command 9 goes under the fixed key whatever the link key is.
        {{9, 0x12, 0x34, 0}, 0x5C, {0xC9, 0x35, 0x4A, 0x68}},
        {{9, 0x12, 0x34, 0}, FixedFrameKey, {0xC9, 0x35, 0x4A, 0x68}},
    };
    for (const Case& c : cases) {
        const Frame w = scrambleFrame(c.plain, c.key);
        EXPECT_EQ(wire(w), c.expected) << int(c.plain[0]);
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(w[i] & 0x80, 0) << "only the first byte carries bit 7";
        }
        const auto back = descrambleFrame(w, c.key);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ((*back)[0], c.plain[0] | 0x80);
        EXPECT_EQ((*back)[1], c.plain[1]);
        EXPECT_EQ((*back)[2], c.plain[2]);
    }
}

TEST(FrameCodec, ReplyCheck) {
    const Frame good = scrambleFrame({8, 0x34, 0x12, 0}, 0x3C);
    EXPECT_TRUE(descrambleFrame(good, 0x3C).has_value());
    EXPECT_FALSE(descrambleFrame(good, 0x3D).has_value()) << "another key";
    Frame damaged = good;
    damaged[2] ^= 0x01;
    EXPECT_FALSE(descrambleFrame(damaged, 0x3C).has_value());
    // A reply whose first byte has bits 0 and 3 set is read with the fixed key.
    const Frame keyReply = scrambleFrame({9, 1, 2, 0}, 0x00);
    EXPECT_TRUE(descrambleFrame(keyReply, 0x77).has_value());
}

TEST(BlockCodec, AlternatingKeysAndSum) {
    Block b{};
    scrambleBlock(b, 0x10);
    // 0x10, then 256 - (0x10 + 23) = 0xD9, then back to 0x10.
    EXPECT_EQ(b[0], 0x10);
    EXPECT_EQ(b[1], 0xD9);
    EXPECT_EQ(b[2], 0x10);
    EXPECT_EQ(b[65], 0xD9);
    Block z{};
    scrambleBlock(z, 233); // 233 + 23 wraps to 0
    EXPECT_EQ(z[0], 233);
    EXPECT_EQ(z[1], 0);
    Block s{};
    s.fill(0xFF);
    EXPECT_EQ(BlockSum(s), 64 * 255) << "the sum keeps its high byte";
}

struct LinkFixture : ::testing::Test {
    ScriptedPort port;
    FixedKeys keys{{0x12, 0x34}};
    DeviceImages images;
    Link link{&port, keys, images};

    // The wire reply a device would give to a plain frame under a key.
    void replyFrame(const Frame& plain, std::uint8_t key) { port.reply(wire(scrambleFrame(plain, key))); }
    Bytes block(std::uint16_t first, std::uint8_t key, int sumError = 0) {
        Block b{};
        for (std::size_t k = 0; k < 32; ++k) {
            b[2 * k] = static_cast<std::uint8_t>(first + k);
            b[2 * k + 1] = 0xF0;
        }
        const int sum = BlockSum(b) + sumError;
        b[64] = static_cast<std::uint8_t>(sum & 0xFF);
        b[65] = static_cast<std::uint8_t>(sum >> 8);
        scrambleBlock(b, key);
        return {b.begin(), b.end()};
    }
};

TEST_F(LinkFixture, NewLinkKeySetsTheKeyBeforeItsFrame) {
    replyFrame({9, 0x12, 0x34, 0}, FixedFrameKey);
    EXPECT_TRUE(link.NewLinkKey());
    EXPECT_EQ(link.FrameKey, 0x12 ^ 0x34);
    // The echo probe goes first, until the first good reply.
    EXPECT_EQ(port.written, (Bytes{kEchoProbe, 0xC9, 0x35, 0x4A, 0x68}));

    port.written.clear();
    replyFrame({9, 0xFF, 0x58, 0}, FixedFrameKey);
    EXPECT_TRUE(link.ResetLinkKey());
    EXPECT_EQ(link.FrameKey, FixedFrameKey);
    EXPECT_EQ(port.written, wire(scrambleFrame({9, 0xFF, 0xFF ^ FixedFrameKey, 0}, 0)));
}

TEST_F(LinkFixture, FailuresCountAndWordIndexesMove) {
    link.FrameKey = 0x21;
    images.ProgramImage[40] = 0xBEEF;
    link.imageWriteIndex = 40;
    // no reply: the write index has moved anyway, and one failure is counted
    EXPECT_FALSE(link.WriteImageWord());
    EXPECT_EQ(link.imageWriteIndex, 41);
    EXPECT_EQ(link.LinkFailureCount, 1);
    EXPECT_EQ(port.written, probed(scrambleFrame({3, 0xEF, 0xBE, 0}, 0x21)));

    // a read moves its index only after a good reply
    link.imageReadIndex = 7;
    port.reply({0x80, 0x00, 0x00}); // short
    EXPECT_FALSE(link.ReadImageWord());
    EXPECT_EQ(link.imageReadIndex, 7);
    port.replies.clear();
    replyFrame({2, 0x34, 0x12, 0}, 0x21);
    EXPECT_TRUE(link.ReadImageWord());
    EXPECT_EQ(link.imageReadIndex, 8);
    EXPECT_EQ(images.ImageReadBack[7], 0x1234);
    EXPECT_EQ(link.LinkFailureCount, 2);

    // a reply echoing another command is accepted when its check byte is right
    link.paramReadIndex = 3;
    replyFrame({5, 0x01, 0x00, 0}, 0x21);
    EXPECT_TRUE(link.ReadParamWord());
    EXPECT_EQ(images.ParameterReadBack[3], 0x0001);
}

TEST_F(LinkFixture, BlockReadChecksItsSumAndKeepsTheKey) {
    link.FrameKey = 0x5A;
    link.imageReadIndex = 64;
    port.reply(block(0x80, 0x5A));
    EXPECT_TRUE(link.ReadImageBlock());
    EXPECT_EQ(link.FrameKey, 0x5A);
    EXPECT_EQ(link.imageReadIndex, 96);
    EXPECT_EQ(images.ImageReadBack[64], 0xF080);
    EXPECT_EQ(images.ImageReadBack[95], 0xF09F);
    EXPECT_EQ(port.written, probed(scrambleFrame({8, 9, 0, 0}, 0x5A)));

    port.reply(block(0x80, 0x5A, 1)); // the sum is off by one
    EXPECT_FALSE(link.ReadImageBlock());
    EXPECT_EQ(link.LinkFailureCount, 1);
    EXPECT_EQ(link.imageReadIndex, 96);
}

TEST_F(LinkFixture, BlockWriteSendsFrameBlockAndSum) {
    link.FrameKey = 0x33;
    link.imageWriteIndex = 32;
    for (std::size_t k = 0; k < 32; ++k) {
        images.ProgramImage[32 + k] = 0xFFFF;
    }
    replyFrame({8, 10, 0, 0}, 0x33);
    EXPECT_TRUE(link.WriteImageBlock());
    EXPECT_EQ(link.imageWriteIndex, 64);
    EXPECT_EQ(link.FrameKey, 0x33);
    ASSERT_EQ(port.written.size(), 1u + 4u + 66u);
    Block sent{};
    std::copy(port.written.begin() + 5, port.written.end(), sent.begin());
    scrambleBlock(sent, 0x33);
    EXPECT_EQ(sent[0], 0xFF);
    // 64 bytes of 0xFF add up to 0x3FC0: the high byte of the sum goes in byte 65
    EXPECT_EQ(sent[64], 0xC0);
    EXPECT_EQ(sent[65], 0x3F);

    // no reply: the index stays
    EXPECT_FALSE(link.WriteImageBlock());
    EXPECT_EQ(link.imageWriteIndex, 64);
}

TEST(LinkWithoutPort, EveryExchangeFails) {
    FixedKeys keys{{1}};
    DeviceImages images;
    Link link(nullptr, keys, images);
    EXPECT_FALSE(link.Ping());
    EXPECT_FALSE(link.ReadParamWordAt(5).has_value());
    EXPECT_EQ(link.LinkFailureCount, 2);
}

// The device double answers by the same frame layout; these cases pin down what it must not do.
struct DoubleFixture : ::testing::Test {
    DeviceDouble device;
    Bytes send(const Frame& plain, std::uint8_t key) {
        const Frame w = scrambleFrame(plain, key);
        Bytes out;
        for (const auto& r : device.receive(w)) {
            out.insert(out.end(), r.bytes.begin(), r.bytes.end());
        }
        return out;
    }
};

TEST_F(DoubleFixture, FreshStateAndLimits) {
    EXPECT_EQ(device.headerState(), HeaderState::Erased);
    EXPECT_EQ(device.parameters()[5], 0x6464);
    EXPECT_EQ(device.parameters()[9], 2000);
    EXPECT_EQ(device.parameters()[10], 0xFFFF);

    EXPECT_EQ(send({8, 2, 0x55, 0}, FixedFrameKey), wire(scrambleFrame({8, 2, 0x55, 0}, FixedFrameKey)));
    Frame damaged = scrambleFrame({8, 2, 0x55, 0}, FixedFrameKey);
    damaged[3] ^= 0x01;
    EXPECT_TRUE(device.receive(damaged).empty()) << "silent on a bad check byte";

    EXPECT_EQ(send({0, 0x5F, 0x1D, 0}, FixedFrameKey).size(), 4u); // read address 7519
    EXPECT_EQ(send({2, 0, 0, 0}, FixedFrameKey).size(), 4u);
    EXPECT_TRUE(send({2, 0, 0, 0}, FixedFrameKey).empty()) << "nothing past word 7519";
    EXPECT_EQ(send({4, 0xFF, 0x01, 0}, FixedFrameKey).size(), 4u); // parameter address 511
    EXPECT_EQ(send({6, 0, 0, 0}, FixedFrameKey).size(), 4u);
    EXPECT_TRUE(send({6, 0, 0, 0}, FixedFrameKey).empty()) << "nothing past word 511";
    EXPECT_EQ(send({4, 0xF0, 0x01, 0}, FixedFrameKey).size(), 4u); // 496: a block would pass 511
    EXPECT_TRUE(send({8, 9, 1, 0}, FixedFrameKey).empty());
}

TEST_F(DoubleFixture, KeepsItsKeyUntilResetAndTakesBlocks) {
    EXPECT_EQ(send({9, 0x12, 0x34, 0}, 0x00).size(), 4u);
    EXPECT_EQ(device.linkKey(), 0x12 ^ 0x34);
    EXPECT_TRUE(send({8, 2, 0x55, 0}, FixedFrameKey).empty())
        << "a new session under the fixed key is not heard";
    EXPECT_EQ(send({1, 32, 0, 0}, 0x26).size(), 4u);
    Block b{};
    for (std::size_t k = 0; k < 32; ++k) {
        b[2 * k] = static_cast<std::uint8_t>(k);
    }
    const std::uint16_t sum = BlockSum(b);
    b[64] = static_cast<std::uint8_t>(sum & 0xFF);
    b[65] = static_cast<std::uint8_t>(sum >> 8);
    scrambleBlock(b, 0x26);
    EXPECT_TRUE(send({8, 10, 0, 0}, 0x26).empty()) << "the reply comes after the block";
    const auto replies = device.receive(b);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(device.image()[32], 0);
    EXPECT_EQ(device.image()[63], 31);
    EXPECT_EQ(send({9, 0xFF, 0xFF ^ FixedFrameKey, 0}, 0).size(), 4u);
    EXPECT_EQ(device.linkKey(), FixedFrameKey);
    EXPECT_EQ(send({8, 8, 0, 0}, FixedFrameKey).size(), 4u);
    EXPECT_EQ(device.resets(), 1);
}

TEST(PortNames, BySelection) {
    EXPECT_EQ(comPortName(1), "COM1");
    EXPECT_EQ(comPortName(4), "COM4");
    EXPECT_EQ(comPortName(20), "\\\\.\\COM20");
    EXPECT_EQ(comPortName(21), "\\\\.\\COM21");
    EXPECT_EQ(comPortName(7), "COM1");
    EXPECT_EQ(comPortName(-3), "COM1");
    const auto env = [](const char* name) -> const char* {
        return std::string(name) == "LADDER_COM20" ? "/dev/pts/9" : nullptr;
    };
    EXPECT_EQ(comPortPath(20, env), "/dev/pts/9");
    EXPECT_EQ(comPortPath(3, env), "/dev/ttyS2");
    EXPECT_EQ(comPortPath(7, env), "/dev/ttyS0");
}

// A line that gives back whatever is written, with no device behind it.
class EchoPort final : public SerialPort {
  public:
    bool open(const std::string&) override { return true; }
    bool isOpen() const override { return true; }
    void purgeInput() override { line.clear(); }
    std::size_t write(std::span<const std::uint8_t> b) override {
        line.insert(line.end(), b.begin(), b.end());
        return b.size();
    }
    std::size_t read(std::span<std::uint8_t> b) override {
        std::size_t n = 0;
        while (n < b.size() && !line.empty()) {
            b[n++] = line.front();
            line.pop_front();
        }
        return n;
    }
    void close() override {}
    std::deque<std::uint8_t> line;
};

// An echo of a frame carries a good check byte (it is the frame itself), so without the probe the
// link took it for a reply: "device reset" reported success with nothing on the line.
TEST(EchoingLine, EveryExchangeFails) {
    EchoPort port;
    FixedKeys keys({0x12, 0x34});
    DeviceImages images;
    Link link(&port, keys, images);
    EXPECT_FALSE(link.Ping());
    EXPECT_TRUE(link.lineEchoes());
    const std::vector<std::pair<const char*, bool>> operations = {
        {"Ping", link.Ping()},
        {"NewLinkKey", link.NewLinkKey()},
        {"ResetDevice", link.ResetDevice()},
        {"ServiceMode", link.ServiceMode(5)},
        {"GetFirmwareVersion", link.GetFirmwareVersion().has_value()},
        {"ReadCalValue", link.ReadCalValue(1).has_value()},
        {"CalIncrement", link.CalIncrement(1)},
        {"setDateTimeField", link.setDateTimeField(service::SetYear, 0x24)},
        {"WriteImageBlock", link.WriteImageBlock()},
        {"ReadImageBlock", link.ReadImageBlock()},
        {"ReadImageWord", link.ReadImageWord()},
        {"WriteParamWord", link.WriteParamWord()},
    };
    for (const auto& [name, ok] : operations) {
        EXPECT_FALSE(ok) << name;
    }
    EXPECT_EQ(link.LinkFailureCount, 13);

    // A block write's echo is judged the same way.
    EchoPort other;
    Link blockFirst(&other, keys, images);
    EXPECT_FALSE(blockFirst.WriteImageBlock());
    EXPECT_TRUE(blockFirst.lineEchoes());
}

// The probe goes out only until the first good reply: a device answers it as before.
TEST_F(LinkFixture, TheProbeEndsWithTheFirstGoodReply) {
    EXPECT_FALSE(link.Ping()); // no reply: the probe stays
    replyFrame({8, 2, 0x55, 0}, FixedFrameKey);
    EXPECT_TRUE(link.Ping());
    replyFrame({8, 2, 0x55, 0}, FixedFrameKey);
    EXPECT_TRUE(link.Ping());
    EXPECT_FALSE(link.lineEchoes());
    Bytes expected = probed(scrambleFrame({8, 2, 0x55, 0}, FixedFrameKey));
    const Bytes second = probed(scrambleFrame({8, 2, 0x55, 0}, FixedFrameKey));
    expected.insert(expected.end(), second.begin(), second.end());
    const Bytes again = wire(scrambleFrame({8, 2, 0x55, 0}, FixedFrameKey));
    expected.insert(expected.end(), again.begin(), again.end());
    EXPECT_EQ(port.written, expected);
}

// The editor, the calibration window and ladder-cli all open what this answers.
TEST(PortNames, ResolvedByPrecedence) {
    const auto env = [](const char* name) -> const char* {
        return std::string(name) == "LADDER_COM2" ? "/dev/pts/from-env" : nullptr;
    };
    const auto assigned = [](std::int32_t com) -> std::string {
        return com == 2 || com == 3 ? "/dev/ttyUSB" + std::to_string(com) : std::string();
    };
    struct Case {
        std::int32_t selection;
        std::optional<std::string> explicitPath;
        std::string expected;
    } const cases[] = {
        {2, std::string("/dev/pts/given"), "/dev/pts/given"}, // --port beats everything
        {2, std::nullopt, "/dev/pts/from-env"},               // then LADDER_COMn
        {3, std::nullopt, "/dev/ttyUSB3"},                    // then "Assign Ports..."
        {4, std::nullopt, "/dev/ttyS3"},                      // then the system's name
        {2, std::string(), "/dev/pts/from-env"},              // an empty --port counts as none
        {99, std::nullopt, "/dev/ttyS0"},                     // unknown selections are COM1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolvePortPath(c.selection, c.explicitPath, assigned, env), c.expected) << c.selection;
    }
    EXPECT_EQ(resolvePortPath(3, std::nullopt, nullptr, env), "/dev/ttyS2") << "no assignments at all";
}

TEST(PortNames, OpenFailureSaysWhyAfterMessage33) {
    const BiText denied = portOpenFailureText("/dev/ttyUSB0", {"Permission denied", true, false});
    EXPECT_EQ(denied.en.rfind(Message(33).en + " /dev/ttyUSB0: Permission denied.", 0), 0u) << denied.en;
    EXPECT_NE(denied.en.find("\"dialout\" group"), std::string::npos);
    EXPECT_EQ(denied.tr.rfind(Message(33).tr + " /dev/ttyUSB0: Permission denied.", 0), 0u) << denied.tr;
    EXPECT_NE(denied.tr.find("\"dialout\" grubunun"), std::string::npos);

    const BiText file = portOpenFailureText("plant.ldr", {{}, false, true});
    EXPECT_EQ(file.en, Message(33).en + " plant.ldr: not a serial port.");
    EXPECT_EQ(file.en.find("dialout"), std::string::npos);
    EXPECT_EQ(portOpenFailureText("x", {}), Message(33)) << "a port that cannot tell adds nothing";
}

} // namespace
} // namespace ladder
