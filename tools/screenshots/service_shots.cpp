// The 4..20 mA calculator (defaults and a limit violation) and the calibration window (idle,
// running, after STOP) over a device double.

#include "device/device_double.h"
#include "tools/screenshots/families.h"
#include "ui/CalibrationUnit.h"
#include "ui/Conversion.h"

#include <QScrollBar>

namespace ladder::shots {

// First the calculator, unconnected to any project, then the calibration window over a simulated
// device.
void takeServicePictures(PictureFolder& out) {
    T_4_20mAConversionForm calc;
    calc.show();
    out.save(calc, QStringLiteral("calculator-defaults.png"));
    // Each scroll bar is found by its object name; the values set after this give the state saved
    // as calculator-limit.png.
    const auto set = [&](const char* name, int v) {
        calc.findChild<QScrollBar*>(QLatin1String(name))->setValue(v);
    };
    set("Value4mASignScrollBar", 1);
    set("Value4mADigit1ScrollBar", 0);
    set("Value20mASignScrollBar", 2);
    set("Value20mADigit1ScrollBar", 9);
    set("Value20mADigit2ScrollBar", 9);
    set("Value20mADigit3ScrollBar", 9);
    out.save(calc, QStringLiteral("calculator-limit.png"));
    calc.hide();

    // The device double starts from fixed calibration values and clock trim and is reached through
    // an in-memory port. The same ManualClock drives both the port and the form, so calibration
    // runs with no hardware attached.
    ManualClock clock;
    DeviceConfig config;
    config.calValues = {1203, 498, 1001, 1097};
    config.clockTrim = 0x80;
    DeviceDouble device(config);
    InMemoryPort port(&device, clock);
    BorrowedPortFactory ports(port);
    ProjectDocument doc;
    setLanguage(doc, Language::English);
    ScreenshotDialogs ui;
    CalibrationServices services;
    services.ports = &ports;
    services.clock = &clock;
    TCalibrationForm form(doc, ui, std::move(services));
    form.show();
    out.save(form, QStringLiteral("calibration-idle.png"));
    // START, then one timer tick, then the two buttons bring the form to the state pictured as
    // running; STOP then gives the stopped picture.
    form.STARTButtonClick();
    form.Timer1Timer();
    form.RTCClockOutButtonClick();
    form.HT1382TDB0ButtonClick();
    out.save(form, QStringLiteral("calibration-running.png"));
    form.STOPButtonClick();
    out.save(form, QStringLiteral("calibration-stopped.png"));
}

} // namespace ladder::shots
