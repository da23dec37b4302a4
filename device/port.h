#pragma once
// The serial line to a device, as the link layer needs it, and the services a device procedure
// takes from its surroundings (clock, key randomness). The real port lives in its own library;
// tests use an in-memory transport.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "model/bitext.h"

namespace ladder {

// Why a port could not be opened: the system's error text, or one of the refusals of our own.
struct PortOpenError {
    std::string systemText;    // e.g. "Permission denied"; empty when one of the flags says it all
    bool permission = false;   // the user may not open the port (not in the group owning it)
    bool notATerminal = false; // a file, a pipe or nothing at all: refused, never written to
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens the named port exclusively and configures it: 56000 baud, 8 data bits, no parity, one
    // stop bit, no flow control, raw bytes, DTR and RTS low, both directions purged. A name that is
    // not a terminal is refused without writing to it.
    virtual bool open(const std::string& name) = 0;
    virtual bool isOpen() const = 0;
    // After open() failed: why. Ports that cannot tell answer an empty error.
    virtual PortOpenError openError() const { return {}; }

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
std::string comPortName(std::int32_t comPortSelection);

// The port assigned to COMn on this computer ("Assign Ports..."), empty when none.
using AssignedPortLookup = std::function<std::string(std::int32_t comPort)>;
using EnvironmentLookup = std::function<const char*(const char*)>;

// The one answer to "which port does this command open", for the editor's device commands, the
// calibration window and ladder-cli alike. The first that applies:
//   1. explicitPath (ladder-cli --port PATH),
//   2. the environment variable LADDER_COMn,
//   3. the port assigned to COMn with "Assign Ports..." (assigned may be empty: no assignments),
//   4. /dev/ttyS(n-1).
// n is the project's ComPortSelection; unknown selections are COM1, as the port menu treats them.
// getenv is injectable for tests (nullptr: the process environment).
std::string resolvePortPath(std::int32_t comPortSelection, const std::optional<std::string>& explicitPath,
                            const AssignedPortLookup& assigned, const EnvironmentLookup& getenv = nullptr);

// The same without explicit path and assignments: LADDER_COMn, else /dev/ttyS(n-1).
std::string comPortPath(std::int32_t comPortSelection, const EnvironmentLookup& getenv = nullptr);

// Message 33 with the reason after it: the system's text, and for a permission error that the user
// needs the "dialout" group.
BiText portOpenFailureText(const std::string& path, const PortOpenError& error);

} // namespace ladder
