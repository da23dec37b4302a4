// ladder-editor [FILE.ldr]

#include "device/serial/qt_serial_port.h"
#include "model/document.h"
#include "ui/CalibrationUnit.h"
#include "ui/Conversion.h"
#include "ui/PrintDocUnit.h"
#include "ui/command_line.h"
#include "ui/computer_habits.h"
#include "ui/designer_forms.h"
#include "ui/desktop_habits.h"
#include "ui/example_menu.h"
#include "ui/laddermain.h"
#include "ui/lcd_forms.h"
#include "ui/qt_translations.h"
#include "ui/shell_wiring.h"
#include "ui/simulation_panel.h"
#include "ui/table_forms.h"

#include <QApplication>
#include <QIcon>

#include <iostream>

int main(int argc, char** argv) {
    const ladder::EditorCommandLine commandLine =
        ladder::readEditorCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
    if (commandLine.exitCode) {
        return *commandLine.exitCode;
    }
    QApplication app(argc, argv);
    // The program's name on the desktop; the application name stays the program's file name, as
    // the settings of this computer (port assignments) are kept under it.
    QApplication::setApplicationName(QStringLiteral("ladder-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ladder Editor"));
    QApplication::setApplicationVersion(QStringLiteral(LADDER_VERSION));
    // The organization and application names together decide where QSettings keeps this computer's
    // settings.
    QApplication::setOrganizationName(QStringLiteral("ladder-editor"));
    // The desktop entry and the icon installed with the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("ladder-editor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ladder-editor")));
    ladder::ProjectDocument doc;
    ladder::TMainForm main(doc);
    ladder::followProjectLanguage(main);
    ladder::installExampleMenu(main, QApplication::applicationDirPath());
    ladder::installUserGuide(main, QApplication::applicationDirPath());
    ladder::installComputerHabits(main);
    ladder::ShellWiring wiring(main, {ladder::systemPortFactory(), ladder::systemClock(),
                                      [] { return ladder::makeTickSeededRandom(); }});
    ladder::SimulationPanel panel(main);
    // Secondary windows in their start-up order: the calculator, the parameter tables, ..., calibration.
    ladder::installConversionForm(main);
    ladder::createTableForms(main);
    ladder::createDesignerForms(main);
    ladder::createLcdForms(main);
    ladder::installCalibrationForm(main);
    ladder::installPrintDocForm(main);
    // This runs after every window has been created, so the controls of each top-level window get
    // accessible names.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ladder::nameControlsForAccessibility(window);
    }
    // When a saved place is restored, the window opens there; otherwise it opens maximized.
    if (ladder::restoreMainWindowPlace(main)) {
        main.show();
    } else {
        main.showMaximized();
    }
    // A file given on the command line reaches the welcome start as a one-item list; with none,
    // the list is empty.
    main.startWelcome(commandLine.file ? QStringList{QString::fromLocal8Bit(commandLine.file->c_str())}
                                       : QStringList{});
    const int exitCode = QApplication::exec();
    // The window's place is saved after the event loop ends, while main is still alive.
    ladder::rememberMainWindowPlace(main);
    return exitCode;
}
