// ladder-editor [FILE.ldr]

#include "device/serial/qt_serial_port.h"
#include "model/document.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"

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
    main.showMaximized();
    main.startWelcome(QApplication::arguments().mid(1));
    return QApplication::exec();
}
