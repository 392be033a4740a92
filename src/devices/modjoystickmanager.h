#pragma once

#include "ijoystick.h"
#include "joystickreading.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

struct _SDL_Joystick;

namespace devices {

/// The first joystick, through SDL's joystick subsystem alone. SDL's events are pumped from
/// the Qt event loop by a timer, every 16 ms while a joystick is open and every 250 ms while
/// one is waited for; each change of the device's state is read and handed to the sink. A
/// joystick attached after start-up is opened when it appears.
class modJoystickManager final : public QObject, public IJoystick
{
    Q_OBJECT
public:
    using Clock = std::function<quint32()>;
    explicit modJoystickManager(Sink sink = {}, Clock clock = {});
    ~modJoystickManager() override;

    /// Starts the subsystem and opens the first joystick if one is attached; silent when none
    /// is. False, with `error()` set, only when the subsystem cannot start.
    bool StartJoystick();
    void ReleaseJoystick();
    void setSink(Sink sink) override { m_sink = std::move(sink); }
    bool start() override { return StartJoystick(); }
    void release() override { ReleaseJoystick(); }

    QString error() const override { return m_error; }
    bool hasJoystick() const { return m_joystick != nullptr; }
    const JoystickReading &reading() const { return m_reading; }
    /// Handles the SDL events waiting now; the timer calls it.
    void Pump();

private:
    void openFirst();
    void followDevice();
    void ReadJoystick();

    static constexpr int kFollowingMs = 16;
    static constexpr int kWaitingMs = 250;

    Sink m_sink;
    Clock m_clock;
    QTimer m_timer;
    bool m_started = false;
    _SDL_Joystick *m_joystick = nullptr;
    int m_instance = -1;
    JoystickReading m_reading;
    QString m_error;
};

} // namespace devices
