#pragma once
// Where each COM entry of the Port menu leads on this computer: the environment variable
// LADDER_COMn when set, else the port assigned in the user's settings, else /dev/ttyS(n-1).
// The assignment belongs to the computer, not to the project.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;

namespace ladder {

inline constexpr std::array<int, 6> kComPorts = {1, 2, 3, 4, 20, 21};

QString portPathFor(int comPort);
// The user's assignment only (empty when none).
QString assignedPort(int comPort);
void assignPort(int comPort, const QString& path); // an empty path removes the assignment

// The serial ports this computer has, by their system paths.
QStringList availableSerialPorts();

// "Assign Ports..." / "Port Ata...": one editable list per COM entry, offering the machine's ports.
class TPortAssignForm : public QDialog {
    Q_OBJECT
  public:
    TPortAssignForm(bool english, QWidget* parent = nullptr);
    QComboBox* portBox(int comPort) const;
    void store(); // OK: every entry's path becomes its assignment

  private:
    std::array<QComboBox*, kComPorts.size()> boxes_{};
};

} // namespace ladder
