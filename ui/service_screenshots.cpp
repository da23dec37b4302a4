// ladder-service-screenshots OUTPUT_FOLDER: pictures of the 4..20 mA calculator (defaults and a
// limit violation) and of the calibration window (idle, running, after STOP) over a device double.

#include "device/device_double.h"
#include "model/document.h"
#include "ui/CalibrationUnit.h"
#include "ui/Conversion.h"
#include "ui/screenshot_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollBar>

#include <cstdio>

using namespace ladder;

namespace {

// Events are processed before the grab so the widget shows its latest values; a failed save is
// reported on stderr and answers false.
bool save(QWidget& w, const QString& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name;
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    T_4_20mAConversionForm calc;
    calc.show();
    bool ok = save(calc, folder, QStringLiteral("calculator-defaults.png"));
    // Scroll bars are found by object name and moved with setValue, which emits valueChanged as a
    // user's move would.
    const auto set = [&](const char* name, int v) {
        calc.findChild<QScrollBar*>(QLatin1String(name))->setValue(v);
    };
    set("Value4mASignScrollBar", 1);
    set("Value4mADigit1ScrollBar", 0);
    set("Value20mASignScrollBar", 2);
    set("Value20mADigit1ScrollBar", 9);
    set("Value20mADigit2ScrollBar", 9);
    set("Value20mADigit3ScrollBar", 9);
    ok = save(calc, folder, QStringLiteral("calculator-limit.png")) && ok;
    calc.hide();

    // The calibration form runs against an in-memory device double through a lent port and a
    // manual clock, so no serial hardware and no real waiting are involved.
    ManualClock clock;
    DeviceConfig config;
    config.calValues = {1203, 498, 1001, 1097};
    config.clockTrim = 0x80;
    DeviceDouble device(config);
    InMemoryPort port(&device, clock);
    BorrowedPortFactory ports(port);
    ProjectDocument doc;
    doc.edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
    ScreenshotDialogs ui;
    CalibrationServices services;
    services.ports = &ports;
    services.clock = &clock;
    TCalibrationForm form(doc, ui, std::move(services));
    form.show();
    ok = save(form, folder, QStringLiteral("calibration-idle.png")) && ok;
    // The timer handler is called directly once instead of waiting for the timer, before the two
    // buttons are pressed for the running picture.
    form.STARTButtonClick();
    form.Timer1Timer();
    form.RTCClockOutButtonClick();
    form.HT1382TDB0ButtonClick();
    ok = save(form, folder, QStringLiteral("calibration-running.png")) && ok;
    form.STOPButtonClick();
    ok = save(form, folder, QStringLiteral("calibration-stopped.png")) && ok;
    return ok ? 0 : 1;
}
