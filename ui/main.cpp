// ladder-editor [FILE.ldr]

#include "device/serial/qt_serial_port.h"
#include "model/document.h"
#include "ui/CalibrationUnit.h"
#include "ui/Conversion.h"
#include "ui/designer_forms.h"
#include "ui/laddermain.h"
#include "ui/lcd_forms.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"
#include "ui/table_forms.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ladder-editor"));
    QApplication::setOrganizationName(QStringLiteral("ladder-editor"));
    ladder::ProjectDocument doc;
    ladder::TMainForm main(doc);
    ladder::ShellWiring wiring(main, {ladder::systemPortFactory(), ladder::systemClock(),
                                      [] { return ladder::makeTickSeededRandom(); }});
    ladder::SimulationPanel panel(main);
    // Secondary windows in their start-up order: the calculator, the parameter tables, ..., calibration.
    ladder::installConversionForm(main);
    ladder::createTableForms(main);
    ladder::createDesignerForms(main);
    ladder::createLcdForms(main);
    ladder::installCalibrationForm(main);
    main.showMaximized();
    main.startWelcome(QApplication::arguments().mid(1));
    return QApplication::exec();
}
