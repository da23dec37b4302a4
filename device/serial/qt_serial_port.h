#pragma once
// The serial port of this system, on QSerialPort.

#include "device/port.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ladder {

std::unique_ptr<SerialPort> makeSystemSerialPort();

// Makes system serial ports.
PortFactory& systemPortFactory();

// This computer's "Assign Ports..." mapping of COMn to a port path (empty: none), kept in the user's
// settings of ladder-editor (~/.config/ladder-editor/ladder-editor.conf, [ports]), where the editor
// and ladder-cli both find it. An empty path removes the assignment.
std::string assignedComPort(std::int32_t comPort);
void assignComPort(std::int32_t comPort, const std::string& path);

} // namespace ladder
