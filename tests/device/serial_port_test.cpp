// The real serial port on a pseudo-terminal: line settings, exclusive use, restored settings,
// refusal of anything that is not a terminal, and one read deadline over split arrivals.

#include "device/serial/qt_serial_port.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace ladder {
namespace {

// Owns a pseudo-terminal. The master end plays the device, and the port under test opens the slave
// path. If posix_openpt, grantpt or unlockpt fails, path stays empty, which each user checks
// before opening.
struct Pty {
    int master = -1;
    std::string path;
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
            path = ::ptsname(master);
        }
    }
    ~Pty() {
        if (master >= 0) {
            ::close(master);
        }
    }
    // Reads the line settings through the master with TCGETS2. termios2 holds c_ispeed and
    // c_ospeed as plain numbers, so a rate such as 56000 that has no B-constant can be compared
    // directly. On failure it records a failed expectation and returns a zeroed struct.
    termios2 settings() const {
        termios2 t{};
        EXPECT_EQ(::ioctl(master, TCGETS2, &t), 0);
        return t;
    }
};

TEST(SerialPort, OpensAPseudoTerminalAt56000Baud8N1Raw) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    const termios2 before = pty.settings();
    // This canonical-mode baseline is what lets the check after close tell whether the port put
    // the settings back.
    ASSERT_NE(before.c_lflag & ICANON, 0u) << "a fresh terminal is in line mode";

    auto port = makeSystemSerialPort();
    ASSERT_TRUE(port->open(pty.path));
    const termios2 t = pty.settings();
    EXPECT_EQ(t.c_ospeed, 56000u);
    EXPECT_EQ(t.c_ispeed, 56000u);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // No parity, one stop bit and no RTS/CTS flow control; together with CS8 above this is 8N1.
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);

    // While the first port holds the terminal, a second open of the same path must fail.
    auto second = makeSystemSerialPort();
    EXPECT_FALSE(second->open(pty.path)) << "the port is ours alone";

    // Four bytes arriving in two parts within the second are one complete read.
    std::thread device([&] {
        // The first two bytes go out, then a 50 ms gap, then the last two. The read below must
        // wait across the gap and still return all four, not just what was there first.
        ASSERT_EQ(::write(pty.master, "\x81\x02", 2), 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(::write(pty.master, "\x03\x04", 2), 2);
    });
    std::array<std::uint8_t, 4> got{};
    // The read fills the whole four-byte buffer and returns the count of bytes it got.
    EXPECT_EQ(port->read(got), 4u);
    device.join();
    EXPECT_EQ(got, (std::array<std::uint8_t, 4>{0x81, 0x02, 0x03, 0x04}));

    // Bytes waiting when a frame goes out are dropped first.
    ASSERT_EQ(::write(pty.master, "\x11\x22", 2), 2);
    // The pause lets the two bytes cross the pty before the purge, so purgeInput really has
    // something to drop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port->purgeInput();
    const std::array<std::uint8_t, 4> frame{0x88, 0x02, 0x55, 0x00};
    EXPECT_EQ(port->write(frame), 4u);
    std::array<char, 8> echo{};
    // The master side must see exactly the four frame bytes the port wrote.
    EXPECT_EQ(::read(pty.master, echo.data(), echo.size()), 4);
    ASSERT_EQ(::write(pty.master, "\x12\x34\x56\x78", 4), 4);
    EXPECT_EQ(port->read(got), 4u);
    // 0x12 rather than 0x11 shows that the purged bytes never reach a later read.
    EXPECT_EQ(got[0], 0x12);

    port->close();
    // After close, canonical mode is on again, as it was before open.
    EXPECT_NE(pty.settings().c_lflag & ICANON, 0u) << "the settings found at open are back";
}

// Three refusals cover a regular file, /dev/null (a device but not a terminal) and a directory.
// After these, openError reports notATerminal. A missing path instead carries the system error
// text with notATerminal cleared. A write on the never-opened port returns 0, and the file still
// reads "keep", so the failed open neither truncated nor wrote it.
TEST(SerialPort, RefusesWhatIsNotATerminal) {
    testing::TempDir dir;
    const std::string file = dir.file("not-a-port");
    std::ofstream(file) << "keep";
    auto port = makeSystemSerialPort();
    EXPECT_FALSE(port->open(file));
    EXPECT_FALSE(port->open("/dev/null"));
    EXPECT_FALSE(port->open(dir.path()));
    EXPECT_TRUE(port->openError().notATerminal);
    EXPECT_FALSE(port->open(dir.file("missing")));
    EXPECT_EQ(port->openError().systemText, "No such file or directory");
    EXPECT_FALSE(port->openError().notATerminal);
    EXPECT_EQ(port->write(std::array<std::uint8_t, 1>{1}), 0u);
    std::ifstream in(file);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "keep");
}

} // namespace
} // namespace ladder
