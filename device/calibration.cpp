/*
 * Runs a calibration session over a serial link and formats its readings. Start opens the port,
 * wraps it in a fresh Link and lets SynchDevice identify the device; only outcome 0 sets running_,
 * and the public operations do nothing while it is false. Each exchange goes through step, which
 * retries a group of frames; a group that still fails makes runFailure end the run through Stop,
 * which sends the closing sequence, shows its message and closes the port.
 */
#include "device/calibration.h"

#include "model/brand.h"

#include <cmath>
#include <cstdlib>

namespace ladder {
namespace {

// Serves both as the retry count of each step and as the failure count at which the closing
// sequence gives up.
constexpr int kLimit = 7;
constexpr std::int64_t kNominal = 3276800; // 32768.00 Hz

// Packs two decimal digits as BCD: 23 gives 2 * 16 + 3 = 0x23.
std::uint8_t bcd(std::int64_t v) {
    return static_cast<std::uint8_t>(((v / 10) * 16 + v % 10) & 0xFF);
}

} // namespace

// Pads to at least four digits, then puts the point before the last two: 5 gives "0005" and so
// "00.05 Volt"; 1234 gives "12.34 Volt".
std::string voltsText(std::uint16_t word) {
    std::string t = std::to_string(word);
    if (t.size() < 4) {
        t.insert(0, 4 - t.size(), '0');
    }
    t.insert(t.size() - 2, ".");
    return t + " Volt";
}

// Values below 1000 get a leading space and zero padding before the point goes in front of the
// last digit: 999 gives " 099.9 Ohm", while 1000 gives "100.0 Ohm".
std::string ohmsText(std::uint16_t word) {
    std::string t = std::to_string(word);
    if (t.size() < 4) {
        t = " " + std::string(4 - t.size(), '0') + t;
    }
    t.insert(t.size() - 1, ".");
    return t + " Ohm";
}

std::optional<std::uint8_t> Ht1382TrimByte(std::int64_t frequency) {
    if (frequency < 3270000 || frequency > 3280000) {
        return std::nullopt;
    }
    // ppm is positive when the clock runs slow. For 3276700 it is 100 / 3276800 * 1e6 = 30.52,
    // which is under 62, so 30.52 / 1.017 rounds to 30 and the byte is 30 | 0x80 = 0x9E; exactly
    // 3276800 gives 0x80.
    const double ppm = (1.0 - static_cast<double>(frequency) / static_cast<double>(kNominal)) * 1000000.0;
    const double size = std::fabs(ppm);
    unsigned v = 0;
    if (size < 62) {
        // steps of 1.017 ppm, halves to the even neighbour
        v = static_cast<unsigned>(std::nearbyint(size / 1.017));
        if (v != 0 && ppm < 0) {
            v |= 0x40;
        }
        v |= 0x80;
    } else {
        // Larger deviations use 3.052 ppm steps, carry no 0x80 bit and are capped at 0x3F: 3270000
        // is 2075.2 ppm, or 680 steps, which gives 0x3F.
        const auto n = static_cast<unsigned>(std::nearbyint(size / 3.052));
        v = n > 63 ? 0x3F : n;
        if (v != 0 && ppm < 0) {
            v |= 0x40;
        }
    }
    return static_cast<std::uint8_t>(v);
}

CalibrationSession::CalibrationSession(const Project& p, DeviceContext& ctx) : project_(p), ctx_(ctx) {
    link_ = std::make_unique<Link>(nullptr, ctx_.random, images_);
}

CalibrationSession::~CalibrationSession() {
    close();
}

// Clears running_ first, then replaces link_ with a Link that has no port, which drops the failure
// count and frame key of the run.
void CalibrationSession::close() {
    running_ = false;
    CloseCommPort(port_);
    link_ = std::make_unique<Link>(nullptr, ctx_.random, images_);
}

bool CalibrationSession::step(const std::function<bool()>& frames) {
    return withRetries(*link_, kLimit, frames);
}

// Reseeds the random source from the clock tick and resets the failure count, frame key and
// firmware. It returns -1 when an exchange fails, 4 for device type 1 or firmware 0, 2 for
// firmware outside kFileVersionV22..kFileVersionV24, and 0 once service mode 0 is set.
int CalibrationSession::SynchDevice() {
    ctx_.random.seed(static_cast<std::uint64_t>(ctx_.clock.tickMs()));
    link_->LinkFailureCount = 0;
    link_->FrameKey = FixedFrameKey;
    firmware_ = 0;
    if (!Synchronise(*link_, 5, 12)) {
        return -1;
    }
    std::uint16_t type = 0;
    if (!step([&] {
            const auto t = link_->GetDeviceType();
            type = t.value_or(0);
            return t.has_value();
        })) {
        return -1;
    }
    if (type == 1) {
        return 4;
    }
    caption_ = BiText{"Calibration", "Kalibrasyon"} +
               BiText::same(" - " + deviceTypeName(type, activeBrandProfile().number, false));
    if (!step([&] {
            const auto v = link_->GetFirmwareVersion();
            firmware_ = v.value_or(0);
            return v.has_value();
        })) {
        return -1;
    }
    if (firmware_ == 0) {
        return 4;
    }
    if (firmware_ < kFileVersionV22 || firmware_ > kFileVersionV24) {
        return 2;
    }
    return step([&] { return link_->ServiceMode(0); }) ? 0 : -1;
}

bool CalibrationSession::Start() {
    close();
    port_ = OpenCommPort(project_, ctx_);
    link_ = std::make_unique<Link>(port_.get(), ctx_.random, images_);
    link_->setTrace(ctx_.trace);
    outcome_ = SynchDevice();
    switch (outcome_) {
    case 0:
        running_ = true;
        return true;
    case 1:
        ShowMessageByIndex(ctx_.ui, 62, MessageKind::Error);
        break;
    case 2:
        ShowMessageByIndex(ctx_.ui, 63, MessageKind::Error);
        break;
    case 4:
        ShowMessageByIndex(ctx_.ui, 170, MessageKind::Error);
        break;
    default:
        ShowMessageByIndex(ctx_.ui, 34, MessageKind::Error);
        break;
    }
    close();
    return false;
}

std::optional<CalibrationReadings> CalibrationSession::poll(bool relaysOn) {
    if (!running_) {
        return std::nullopt;
    }
    CalibrationReadings r;
    // The five raw channels, the four values and the relay service mode form one group; the first
    // failed frame returns false, so partial readings never reach the caller.
    const bool ok = step([&] {
        for (std::uint8_t ch = 0; ch < 5; ++ch) {
            const auto w = link_->ReadCalChannel(ch);
            if (!w) {
                return false;
            }
            r.channels[ch] = *w;
        }
        for (std::uint8_t ch = 0; ch < 4; ++ch) {
            const auto w = link_->ReadCalValue(ch);
            if (!w) {
                return false;
            }
            r.values[ch] = *w;
        }
        return link_->ServiceMode(relaysOn ? 3 : 2);
    });
    if (!ok) {
        runFailure();
        return std::nullopt;
    }
    return r;
}

// The three frames that make the device store its calibration. A device older than 515 takes
// them but cannot store: one attempt that got through ends the sequence all the same, so STOP
// always ends.
bool CalibrationSession::closingSequence() {
    // Leaves the loop only when a pass gets through or when LinkFailureCount reaches kLimit; a
    // pass that got through counts as stored only from firmware kFileVersionV23 up.
    while (true) {
        const bool through =
            link_->NewLinkKey() && link_->ServiceMode(1) && link_->ServiceMode(2) && link_->ServiceMode(4);
        if (through) {
            return firmware_ >= kFileVersionV23;
        }
        if (link_->LinkFailureCount >= kLimit) {
            return false;
        }
    }
}

void CalibrationSession::Stop() {
    const bool stored = closingSequence();
    if (stored) {
        ShowMessageByIndex(ctx_.ui, 195, MessageKind::Information);
    } else {
        ShowMessageByIndex(ctx_.ui, 34, MessageKind::Error);
    }
    close();
}

bool CalibrationSession::runFailure() {
    // Stop shows its own message before this one, and the false result lets callers write
    // step(...) || runFailure().
    Stop();
    ShowMessageByIndex(ctx_.ui, 34, MessageKind::Error);
    return false;
}

bool CalibrationSession::SendIncrementCalMessage(std::uint8_t channel) {
    if (!running_) {
        return false;
    }
    return step([&] { return link_->CalIncrement(channel); }) || runFailure();
}

bool CalibrationSession::SendDecrementCalMessage(std::uint8_t channel) {
    if (!running_) {
        return false;
    }
    return step([&] { return link_->CalDecrement(channel); }) || runFailure();
}

bool CalibrationSession::trimBarChanged(TrimControl bar, int position) {
    // Only the side of 50 matters, not the distance: An1 at 70 inverts its below-50 decrement into
    // three increments on channel 1, and PTC at 30 sends two increments on channel 3. The loop
    // stops at the first failed send, by which point the run has already ended.
    if (position == 50) {
        return running_;
    }
    const bool below = position < 50;
    struct Trim {
        std::uint8_t channel;
        int times;
        bool increment; // what a position below 50 does
    };
    Trim t{};
    switch (bar) {
    case TrimControl::V12:
        t = {0, 1, false};
        break;
    case TrimControl::An1:
        t = {1, 3, false};
        break;
    case TrimControl::An2:
        t = {2, 3, false};
        break;
    case TrimControl::PTC:
        t = {3, 2, true};
        break;
    }
    const bool increment = below ? t.increment : !t.increment;
    for (int i = 0; i < t.times; ++i) {
        if (!(increment ? SendIncrementCalMessage(t.channel) : SendDecrementCalMessage(t.channel))) {
            return false;
        }
    }
    return true;
}

bool CalibrationSession::loadDateTime() {
    if (!running_) {
        return false;
    }
    LocalDateTime now;
    // Only the year frame is retried, and the clock is read inside that group, so a retry sends
    // the current time. The other fields go once each, and a year before 2000 is sent as 0.
    const bool first = step([&] {
        now = ctx_.clock.now();
        return link_->setDateTimeField(service::SetYear, now.year < 2000 ? 0 : bcd(now.year - 2000));
    });
    const bool ok =
        first && link_->setDateTimeField(service::SetMonth, bcd(now.month)) &&
        link_->setDateTimeField(service::SetDay, bcd(now.day)) &&
        link_->setDateTimeField(service::SetHour, static_cast<std::uint8_t>(bcd(now.hour) & 0x3F)) &&
        link_->setDateTimeField(service::SetMinute, bcd(now.minute)) &&
        link_->setDateTimeField(service::SetSecond, bcd(now.second)) &&
        link_->setDateTimeField(service::DateTimeComplete, 0);
    return ok || runFailure();
}

bool CalibrationSession::clockOut() {
    if (!loadDateTime()) {
        return false;
    }
    return step([&] { return link_->ClockOutOn(); }) || runFailure();
}

std::optional<std::uint8_t> CalibrationSession::ReadTrimBefore() {
    if (!running_) {
        return std::nullopt;
    }
    std::uint8_t v = 0;
    if (!step([&] {
            const auto t = link_->ReadClockTrim();
            v = t.value_or(0);
            return t.has_value();
        })) {
        runFailure();
        return std::nullopt;
    }
    return v;
}

std::optional<std::uint8_t> CalibrationSession::ReadTrimAfter() {
    const auto v = ReadTrimBefore();
    if (v && !loadDateTime()) {
        return std::nullopt;
    }
    return v;
}

std::optional<std::uint8_t> CalibrationSession::Calibrate(std::int64_t frequency) {
    // The frequency is checked before running_, so an out-of-range value shows its message even
    // when no run is active.
    const auto v = Ht1382TrimByte(frequency);
    if (!v) {
        ShowMessageBox(ctx_.ui, Message(NamedMessage::CalibrationFrequencyRange), MessageKind::Error);
        return std::nullopt;
    }
    if (!running_) {
        return std::nullopt;
    }
    if (!step([&] { return link_->WriteClockTrim(*v); })) {
        runFailure();
        return std::nullopt;
    }
    return v;
}

} // namespace ladder
