/*
 * Backs the port.h interfaces with the system clock, an mt19937 key generator and a factory that
 * lends one existing port. It also turns a ComPortSelection into the name or path to open. On
 * Windows the selection's COM name is used directly; elsewhere the environment variable, the
 * assigned port and /dev/ttyS are tried in turn.
 */
#include "device/port.h"

#include "model/messages.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>

namespace ladder {
namespace {

class SystemClock final : public Clock {
  public:
    // Steady clock, so ticks don't jump with wall-clock changes; its epoch is unspecified, so only
    // differences mean anything.
    std::int64_t tickMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    LocalDateTime now() override {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        // localtime_r is POSIX. tm counts years from 1900 and months from 0, hence the
        // corrections.
        localtime_r(&t, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
    }
};

class SeededRandom final : public KeyRandom {
  public:
    explicit SeededRandom(std::optional<std::uint64_t> fixed) : fixed_(fixed) {}
    void seed(std::uint64_t tick) override {
        // A fixed seed overrides every tick, so each procedure repeats the same keys. Only the low
        // 32 bits of either value reach the engine.
        engine_.seed(static_cast<std::uint32_t>(fixed_.value_or(tick)));
    }
    // Takes the top 8 bits of each 32-bit output.
    std::uint8_t nextByte() override { return static_cast<std::uint8_t>(engine_() >> 24); }

  private:
    std::optional<std::uint64_t> fixed_;
    // 5489 is mt19937's standard default seed, in effect until seed() is called.
    std::mt19937 engine_{5489U};
};

} // namespace

namespace {
// Forwards every call, close included, to the borrowed port, so closing the handed-out port closes
// the shared one. openError is not forwarded and answers the empty default.
class ForwardingPort final : public SerialPort {
  public:
    explicit ForwardingPort(SerialPort& target) : t_(target) {}
    bool open(const std::string& name) override { return t_.open(name); }
    bool isOpen() const override { return t_.isOpen(); }
    void purgeInput() override { t_.purgeInput(); }
    std::size_t write(std::span<const std::uint8_t> bytes) override { return t_.write(bytes); }
    std::size_t read(std::span<std::uint8_t> bytes) override { return t_.read(bytes); }
    void close() override { t_.close(); }

  private:
    SerialPort& t_;
};
} // namespace

std::unique_ptr<SerialPort> BorrowedPortFactory::create() {
    return std::make_unique<ForwardingPort>(port_);
}

Clock& systemClock() {
    // One instance for the whole process, built on first use.
    static SystemClock clock;
    return clock;
}

std::unique_ptr<KeyRandom> makeTickSeededRandom() {
    return std::make_unique<SeededRandom>(std::nullopt);
}
std::unique_ptr<KeyRandom> makeFixedSeedRandom(std::uint64_t seed) {
    return std::make_unique<SeededRandom>(seed);
}

std::string comPortName(std::int32_t comPortSelection) {
    switch (comPortSelection) {
    case 1:
    case 2:
    case 3:
    case 4:
        return "COM" + std::to_string(comPortSelection);
    case 20:
    case 21:
        // The literal yields \\.\COM20 and \\.\COM21, the form Windows needs for ports above COM9.
        return "\\\\.\\COM" + std::to_string(comPortSelection);
    default:
        return "COM1";
    }
}

std::string resolvePortPath(std::int32_t comPortSelection, const std::optional<std::string>& explicitPath,
                            const AssignedPortLookup& assigned, const EnvironmentLookup& getenv) {
    if (explicitPath && !explicitPath->empty()) {
        return *explicitPath;
    }
#ifdef _WIN32
    (void)assigned;
    (void)getenv;
    return comPortName(comPortSelection);
#else
    // Selections other than 2, 3, 4, 20 and 21 become 1, so 0 or 7 resolve like COM1.
    const std::int32_t n = comPortSelection == 2 || comPortSelection == 3 || comPortSelection == 4 ||
                                   comPortSelection == 20 || comPortSelection == 21
                               ? comPortSelection
                               : 1;
    const std::string variable = "LADDER_COM" + std::to_string(n);
    const char* value = getenv ? getenv(variable.c_str()) : std::getenv(variable.c_str());
    // A variable that is set but empty counts as unset.
    if (value != nullptr && *value != '\0') {
        return value;
    }
    if (assigned) {
        std::string path = assigned(n);
        if (!path.empty()) {
            return path;
        }
    }
    // ttyS counts from 0: COM1 is /dev/ttyS0, and selection 20 gives /dev/ttyS19.
    return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

std::string comPortPath(std::int32_t comPortSelection, const EnvironmentLookup& getenv) {
    return resolvePortPath(comPortSelection, std::nullopt, nullptr, getenv);
}

BiText portOpenFailureText(const std::string& path, const PortOpenError& error) {
    BiText text = Message(33);
    // The not-a-port reason replaces the plain system text; the permission hint is added on top of
    // either.
    if (error.notATerminal) {
        text.en += " " + path + ": not a serial port" +
                   (error.systemText.empty() ? "" : " (" + error.systemText + ")") + ".";
        text.tr += " " + path + ": seri port değil" +
                   (error.systemText.empty() ? "" : " (" + error.systemText + ")") + ".";
    } else if (!error.systemText.empty()) {
        text.en += " " + path + ": " + error.systemText + ".";
        text.tr += " " + path + ": " + error.systemText + ".";
    }
    if (error.permission) {
        text.en += " Serial ports are open to the members of the \"dialout\" group: add the user to it "
                   "(sudo adduser $USER dialout) and log in again.";
        text.tr += " Seri portları \"dialout\" grubunun üyeleri açabilir: kullanıcıyı bu gruba ekleyin "
                   "(sudo adduser $USER dialout) ve yeniden oturum açın.";
    }
    return text;
}

} // namespace ladder
