/*
 * Serves a device double over a pseudo-terminal. The constructor opens and unlocks the master side
 * and records the slave path the editor opens, making the line raw through its own slave handle.
 * serve then reads what the editor wrote, hands it to the double and writes back each reply after
 * its delay.
 */
#include "device/serial/pty_device.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ladder {

PtyDevice::PtyDevice(DeviceDouble& device) : device_(device) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // When any of the three steps fails, error_ takes errno's text and master_ ends at -1, so ok()
    // is false and serve returns at once.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error_ = std::strerror(errno);
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
        return;
    }
    path_ = ::ptsname(master_);
    // Our own handle on the line keeps it raw between sessions (no echo of a reply that comes
    // after the editor closed), and keeps the master readable while no editor has it open.
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ >= 0) {
        termios t{};
        if (::tcgetattr(slave_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave_, TCSANOW, &t);
        }
    }
}

PtyDevice::~PtyDevice() {
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

void PtyDevice::serve(const std::atomic<bool>& stop) {
    std::vector<std::uint8_t> buffer(4096);
    while (master_ >= 0 && !stop) {
        pollfd p{master_, POLLIN, 0};
        // The 100 ms timeout bounds how long a raised stop goes unseen; timeouts and wakes without
        // input just loop.
        if (::poll(&p, 1, 100) <= 0 || (p.revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t n = ::read(master_, buffer.data(), buffer.size());
        if (n <= 0) {
            continue;
        }
        for (const DeviceDouble::Reply& r :
             device_.receive(std::span(buffer).first(static_cast<std::size_t>(n)))) {
            if (r.delayMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
            }
            std::size_t done = 0;
            // A write may be partial, so loop until the reply is out; a failed write drops the
            // rest of that reply.
            while (done < r.bytes.size()) {
                const ssize_t w = ::write(master_, r.bytes.data() + done, r.bytes.size() - done);
                if (w <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(w);
            }
        }
    }
}

} // namespace ladder
