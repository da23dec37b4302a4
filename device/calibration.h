#pragma once
// The calibration procedures without their window: a run from START to STOP on an open port,
// polling the readings, trimming the four channels, loading the clock and trimming the clock chip.
// Everything the window shows comes back as values; messages go through the message interface.

#include "device/link.h"
#include "device/procedures.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ladder {

// "12.34 Volt" for 1234: hundredths of a volt.
std::string voltsText(std::uint16_t word);
// "100.0 Ohm" for 1000, " 000.5 Ohm" for 5: tenths of an ohm.
std::string ohmsText(std::uint16_t word);

// The clock chip's trimming byte for a measured clock-out frequency in hundredths of a hertz;
// nullopt outside 3270000..3280000.
std::optional<std::uint8_t> Ht1382TrimByte(std::int64_t frequency);

struct CalibrationReadings {
    std::array<std::uint16_t, 5> channels{}; // raw, channels 0..4
    std::array<std::uint16_t, 4>
        values{}; // 12 V, AnIn1, AnIn2 (hundredths of a volt), PTC (tenths of an ohm)
};

enum class TrimControl { V12, An1, An2, PTC };

class CalibrationSession {
  public:
    CalibrationSession(const Project& p, DeviceContext& ctx);
    ~CalibrationSession();
    CalibrationSession(const CalibrationSession&) = delete;
    CalibrationSession& operator=(const CalibrationSession&) = delete;

    // START: opens the port and identifies the device. True when the run has begun (the port
    // stays open); otherwise the outcome's message has been shown and the port is closed.
    bool Start();
    bool running() const { return running_; }
    // The outcome of the last SynchDevice: 0 ready, -1 no answer, 2 unsupported firmware, 4 not a device.
    int outcome() const { return outcome_; }
    // "Calibration - NAME" once the device type is known.
    const BiText& caption() const { return caption_; }
    std::uint16_t firmware() const { return firmware_; }
    const Link& link() const { return *link_; }

    // One poll of the 300 ms timer; nullopt after a run failure (the run has ended).
    std::optional<CalibrationReadings> poll(bool relaysOn);

    // STOP: the closing sequence, its message (195 or 34), and the port closed.
    void Stop();

    // A trim bar moved to position (50 at rest); false after a run failure.
    bool trimBarChanged(TrimControl bar, int position);
    bool SendIncrementCalMessage(std::uint8_t channel);
    bool SendDecrementCalMessage(std::uint8_t channel);

    // "Saat/Tarih Yükle": the computer's date and time into the device's clock.
    bool loadDateTime();
    // "Clock Out": the date and time, then the clock output on.
    bool clockOut();
    // "HT1382 TDB0" / "HT1382 TDB1": the trimming byte read back (TDB1 then loads the date and time).
    std::optional<std::uint8_t> ReadTrimBefore();
    std::optional<std::uint8_t> ReadTrimAfter();
    // "HT1382 Calibrate": writes the byte for a measured frequency. nullopt when the frequency is
    // refused (with its message) or after a run failure.
    std::optional<std::uint8_t> Calibrate(std::int64_t frequency);

  private:
    int SynchDevice();
    bool closingSequence();
    void close();
    // The end of a run that lost the link: STOP, then message 34.
    bool runFailure();
    bool step(const std::function<bool()>& frames);

    const Project& project_;
    DeviceContext& ctx_;
    DeviceImages images_;
    std::unique_ptr<SerialPort> port_;
    std::unique_ptr<Link> link_;
    bool running_ = false;
    int outcome_ = -1;
    std::uint16_t firmware_ = 0;
    BiText caption_;
};

} // namespace ladder
