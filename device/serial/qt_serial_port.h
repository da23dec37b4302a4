#pragma once
// The serial port of this system, on QSerialPort.

#include "device/port.h"

#include <memory>

namespace ladder {

std::unique_ptr<SerialPort> makeSystemSerialPort();

// Makes system serial ports.
PortFactory& systemPortFactory();

} // namespace ladder
