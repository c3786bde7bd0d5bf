#include "devices/serial/SerialPort.h"

#include <mutex>
#include <utility>

namespace tty {
namespace {

std::mutex& FactoryMutex() {
    static std::mutex mutex;
    return mutex;
}

SerialPortFactory& Factory() {
    static SerialPortFactory factory;
    return factory;
}

}  // namespace

bool IsValidPortState(const PortState& s) {
    if (s.baudRate == 0 || s.byteSize < 5 || s.byteSize > 8 || s.parity > kSpaceParity || s.stopBits > kTwoStopBits)
        return false;
    if (s.byteSize == 5 && s.stopBits == kTwoStopBits) return false;
    if (s.byteSize != 5 && s.stopBits == kOne5StopBits) return false;
    if (s.dtrControl > kDtrHandshake || s.rtsControl > kRtsToggle) return false;
    return s.xonChar != s.xoffChar;
}

void SetSerialPortFactory(SerialPortFactory factory) {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    Factory() = std::move(factory);
}

std::unique_ptr<ISerialPort> CreateSerialPort() {
    SerialPortFactory factory;
    {
        std::lock_guard<std::mutex> lock(FactoryMutex());
        factory = Factory();
    }
    return factory ? factory() : CreatePlatformSerialPort();
}

}  // namespace tty
