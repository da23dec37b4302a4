/*
 * Wraps the serial layer's per-COM assignment store in QString calls and builds the dialog that
 * edits it. The dialog fills one editable combo box per entry of kComPorts with an empty item plus
 * the computer's serial ports, and shows the current assignment as the edit text. On OK, every box
 * is written back through assignPort before the dialog closes; Cancel writes nothing. boxes_ and
 * kComPorts share positions, so portBox and store find a COM entry's box by its index in
 * kComPorts.
 */
#include "ui/port_settings.h"

#include "device/serial/qt_serial_port.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef LADDER_HAVE_QTSERIALPORT
#include <QSerialPortInfo>
#endif

namespace ladder {

QString assignedPort(int comPort) {
    return QString::fromStdString(assignedComPort(comPort));
}

void assignPort(int comPort, const QString& path) {
    assignComPort(comPort, path.toStdString());
}

QString portPathFor(int comPort) {
    // resolvePortPath is handed assignedComPort itself, so the user's assignment is looked up on
    // each call rather than kept here.
    return QString::fromStdString(resolvePortPath(comPort, std::nullopt, assignedComPort));
}

QStringList availableSerialPorts() {
    QStringList ports;
#ifdef LADDER_HAVE_QTSERIALPORT
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports << info.systemLocation();
    }
#endif
    return ports;
}

TPortAssignForm::TPortAssignForm(bool english, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PortAssignForm"));
    setWindowTitle(english ? QStringLiteral("Assign Ports") : QStringLiteral("Port Ata"));
    const QStringList ports = availableSerialPorts();
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < kComPorts.size(); ++i) {
        const int com = kComPorts[i];
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("COM%1PortBox").arg(com));
        box->setEditable(true);
        // The leading empty item lets the user choose no assignment, which store then passes on as
        // an empty path.
        box->addItem(QString());
        box->addItems(ports);
        // The edit text is set after the items are added, so a saved path shows even when it is
        // not among the listed ports.
        box->setEditText(assignedPort(com));
        box->setMinimumWidth(260);
        boxes_[i] = box;
        form->addRow(QStringLiteral("COM%1").arg(com), box);
    }
    auto* note = new QLabel(
        english ? QStringLiteral("An empty entry uses /dev/ttyS(n-1); LADDER_COMn overrides.")
                : QStringLiteral("Boş bırakılırsa /dev/ttyS(n-1) kullanılır; LADDER_COMn önceliklidir."),
        this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(english ? QStringLiteral("OK") : QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(english ? QStringLiteral("Cancel") : QStringLiteral("İptal"));
    // store runs before accept, so assignments change only on OK.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

QComboBox* TPortAssignForm::portBox(int comPort) const {
    for (std::size_t i = 0; i < kComPorts.size(); ++i) {
        if (kComPorts[i] == comPort) {
            return boxes_[i];
        }
    }
    // Any number not in kComPorts, such as 5, gets nullptr.
    return nullptr;
}

void TPortAssignForm::store() {
    for (std::size_t i = 0; i < kComPorts.size(); ++i) {
        assignPort(kComPorts[i], boxes_[i]->currentText());
    }
}

} // namespace ladder
