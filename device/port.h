#pragma once
// The serial line to a device, as the link layer needs it, and the services a device procedure
// takes from its surroundings (clock, key randomness). The real port lives in its own library;
// tests use an in-memory transport.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace ladder {

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens the named port exclusively and configures it: 56000 baud, 8 data bits, no parity, one
    // stop bit, no flow control, raw bytes, DTR and RTS low, both directions purged. A name that is
    // not a terminal is refused without writing to it.
    virtual bool open(const std::string& name) = 0;
    virtual bool isOpen() const = 0;

    // Drops whatever has been received and not read yet, also from any buffer of our own.
    virtual void purgeInput() = 0;

    // Writes all bytes, blocking; returns how many were written.
    virtual std::size_t write(std::span<const std::uint8_t> bytes) = 0;

    // Reads bytes.size() bytes, waiting at most one second in total; returns how many arrived.
    virtual std::size_t read(std::span<std::uint8_t> bytes) = 0;

    // Restores the line settings found at open and closes the port.
    virtual void close() = 0;
};

// Makes the port a procedure opens; the editor, the command-line tool and the tests each supply one.
class PortFactory {
  public:
    virtual ~PortFactory() = default;
    virtual std::unique_ptr<SerialPort> create() = 0;
};

// A factory that hands out one port owned elsewhere (tests, and tools that keep the port).
class BorrowedPortFactory final : public PortFactory {
  public:
    explicit BorrowedPortFactory(SerialPort& port) : port_(port) {}
    std::unique_ptr<SerialPort> create() override;

  private:
    SerialPort& port_;
};

// A millisecond tick count and the local date and time.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t tickMs() = 0;
    virtual LocalDateTime now() = 0;
};

// The system's steady clock and local time.
Clock& systemClock();

// The random bytes of link keys; each procedure seeds it from the tick count.
class KeyRandom {
  public:
    virtual ~KeyRandom() = default;
    virtual void seed(std::uint64_t tick) = 0;
    virtual std::uint8_t nextByte() = 0;
};

// A generator seeded from the tick each procedure passes.
std::unique_ptr<KeyRandom> makeTickSeededRandom();
// A generator that ignores the tick and always starts from the same seed (fixed keys for tests
// and traces).
std::unique_ptr<KeyRandom> makeFixedSeedRandom(std::uint64_t seed);

// Port names by ComPortSelection: "COM1".."COM4", "\\.\COM20", "\\.\COM21"; anything else "COM1".
std::string ComPortName(std::int32_t comPortSelection);

// The path opened on this system: COMn maps to the environment variable LADDER_COMn when it is
// set, else to /dev/ttyS(n-1). getenv is injectable for tests.
std::string ComPortPath(std::int32_t comPortSelection,
                        const std::function<const char*(const char*)>& getenv = nullptr);

} // namespace ladder
