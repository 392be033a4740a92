#pragma once

namespace devices {

/// The joystick device: opened at the window's first activation, released at exit.
class IJoystick
{
public:
    virtual ~IJoystick() = default;
    virtual void start() = 0;
    virtual void release() = 0;
};

} // namespace devices
