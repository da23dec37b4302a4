#include "device/serial/qt_serial_port.h"

#include <QCoreApplication>
#include <QSerialPort>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ladder {
namespace {

constexpr int kReadTotalMs = 1000;
constexpr int kWriteTotalMs = 1000;
constexpr qint32 kBaudRate = 56000;

// Only a terminal device is opened: anything else (a file, a pipe) must never be written to.
// The test opens without becoming the controlling terminal and without waiting for a carrier.
bool isTerminal(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool tty = ::isatty(fd) == 1;
    ::close(fd);
    return tty;
}

class QtSerialPort final : public SerialPort {
  public:
    bool open(const std::string& name) override {
        close();
        if (!isTerminal(name)) {
            return false;
        }
        port_.setPortName(QString::fromStdString(name));
        // QSerialPort keeps the line settings found at open and puts them back at close.
        if (!port_.open(QIODevice::ReadWrite)) {
            return false;
        }
        const bool configured = port_.setBaudRate(kBaudRate) && port_.setDataBits(QSerialPort::Data8) &&
                                port_.setParity(QSerialPort::NoParity) &&
                                port_.setStopBits(QSerialPort::OneStop) &&
                                port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!configured) {
            port_.close();
            return false;
        }
        // A pseudo-terminal has no modem lines: clearing them may fail there without harm.
        (void)port_.setDataTerminalReady(false);
        (void)port_.setRequestToSend(false);
        port_.clearError();
        port_.clear(QSerialPort::AllDirections);
        return true;
    }

    bool isOpen() const override { return port_.isOpen(); }

    void purgeInput() override {
        if (port_.isOpen()) {
            // Drops the driver's input together with QSerialPort's own buffer.
            port_.clear(QSerialPort::Input);
        }
    }

    std::size_t write(std::span<const std::uint8_t> bytes) override {
        if (!port_.isOpen()) {
            return 0;
        }
        const qint64 n =
            port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        if (n < 0) {
            return 0;
        }
        // Hands the bytes to the driver at once; waits only when the driver cannot take them all.
        port_.flush();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteTotalMs);
        while (port_.bytesToWrite() > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !port_.waitForBytesWritten(static_cast<int>(left.count()))) {
                return static_cast<std::size_t>(n) -
                       static_cast<std::size_t>(std::min<qint64>(n, port_.bytesToWrite()));
            }
        }
        return static_cast<std::size_t>(n);
    }

    std::size_t read(std::span<std::uint8_t> bytes) override {
        if (!port_.isOpen()) {
            return 0;
        }
        // One deadline for all bytes: the ready signal comes with the first byte only, so wait
        // again until the count is complete or the second is over.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTotalMs);
        std::size_t got = 0;
        while (got < bytes.size()) {
            const qint64 n = port_.read(reinterpret_cast<char*>(bytes.data() + got),
                                        static_cast<qint64>(bytes.size() - got));
            if (n < 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
            if (got == bytes.size()) {
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !port_.waitForReadyRead(static_cast<int>(left.count()))) {
                if (port_.bytesAvailable() == 0) {
                    break;
                }
            }
        }
        return got;
    }

    void close() override {
        if (port_.isOpen()) {
            port_.close();
        }
    }

    ~QtSerialPort() override { close(); }

  private:
    QSerialPort port_;
};

class SystemPortFactory final : public PortFactory {
  public:
    std::unique_ptr<SerialPort> create() override { return makeSystemSerialPort(); }
};

} // namespace

std::unique_ptr<SerialPort> makeSystemSerialPort() {
    // QSerialPort's notifiers want an application object; a tool without windows gets a plain one.
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "ladder";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
    return std::make_unique<QtSerialPort>();
}

PortFactory& systemPortFactory() {
    static SystemPortFactory factory;
    return factory;
}

} // namespace ladder
