#include "device/serial/qt_serial_port.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSettings>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ladder {
namespace {

constexpr int kReadTotalMs = 1000;
constexpr int kWriteTotalMs = 1000;
constexpr qint32 kBaudRate = 56000;

// Only a terminal device is opened: anything else (a file, a pipe) must never be written to.
// The test opens without becoming the controlling terminal and without waiting for a carrier.
// Answers why not, or nullopt for a terminal.
std::optional<PortOpenError> terminalRefusal(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return PortOpenError{std::generic_category().message(errno), false, false};
    }
    if (!S_ISCHR(st.st_mode)) {
        return PortOpenError{{}, false, true};
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return PortOpenError{std::generic_category().message(error), error == EACCES || error == EPERM,
                             false};
    }
    const bool tty = ::isatty(fd) == 1;
    ::close(fd);
    if (!tty) {
        return PortOpenError{{}, false, true};
    }
    return std::nullopt;
}

class QtSerialPort final : public SerialPort {
  public:
    bool open(const std::string& name) override {
        close();
        openError_ = {};
        if (const auto refusal = terminalRefusal(name)) {
            openError_ = *refusal;
            return false;
        }
        port_.setPortName(QString::fromStdString(name));
        // QSerialPort keeps the line settings found at open and puts them back at close.
        if (!port_.open(QIODevice::ReadWrite)) {
            openError_ = {port_.errorString().toStdString(), port_.error() == QSerialPort::PermissionError,
                          false};
            return false;
        }
        const bool configured = port_.setBaudRate(kBaudRate) && port_.setDataBits(QSerialPort::Data8) &&
                                port_.setParity(QSerialPort::NoParity) &&
                                port_.setStopBits(QSerialPort::OneStop) &&
                                port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!configured) {
            openError_ = {port_.errorString().toStdString(), false, false};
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
    PortOpenError openError() const override { return openError_; }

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
    PortOpenError openError_;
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

namespace {
// The editor's own settings file, so that ladder-cli finds what "Assign Ports..." stored. (Tests
// move it by making the INI format the default and giving it a folder of their own.)
std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope,
                                       QStringLiteral("ladder-editor"), QStringLiteral("ladder-editor"));
}
QString assignmentKey(std::int32_t comPort) {
    return QStringLiteral("ports/COM%1").arg(comPort);
}
} // namespace

std::string assignedComPort(std::int32_t comPort) {
    return userSettings()->value(assignmentKey(comPort)).toString().trimmed().toStdString();
}

void assignComPort(std::int32_t comPort, const std::string& path) {
    const auto settings = userSettings();
    const QString trimmed = QString::fromStdString(path).trimmed();
    if (trimmed.isEmpty()) {
        settings->remove(assignmentKey(comPort));
    } else {
        settings->setValue(assignmentKey(comPort), trimmed);
    }
}

} // namespace ladder
