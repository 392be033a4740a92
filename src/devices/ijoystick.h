#pragma once

#include <QString>

#include <functional>

namespace devices {

class JoystickReading;

/// The joystick device: opened at the window's first activation, released at exit. Every
/// change of the device's state is read and handed to the sink.
class IJoystick
{
public:
    using Sink = std::function<void(const JoystickReading &)>;
    virtual ~IJoystick() = default;
    virtual void setSink(Sink sink) = 0;
    /// False, with `error()` saying why, only when the device layer cannot start; no joystick
    /// attached is not an error.
    virtual bool start() = 0;
    virtual void release() = 0;
    virtual QString error() const = 0;
};

} // namespace devices
