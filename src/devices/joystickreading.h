#pragma once

#include <QtGlobal>

#include <array>

namespace devices {

/// One snapshot of the joystick: stick axes 0..65535 (x grows to the right, y towards the
/// user), the first hat in hundredths of a degree clockwise from forward (−1 centred), and
/// buttons 0..8.
struct JoystickState {
    int x = 32767;
    int y = 32767;
    int hat = -1;
    std::array<bool, 9> buttons{};
};

/// Direction 0..15 around the stick's ring, clockwise from forward-left (2 forward, 6 right,
/// 10 back, 14 left), or 16 in the central rest area: each axis in five classes of 13108.
int JoystickDirection(int x, int y);

/// Turns snapshots into the last stick position, its direction, and the button and hat
/// direction accepted at this reading: a button or hat direction is accepted again only when
/// more than 200 ms have passed since it last was.
class JoystickReading
{
public:
    /// `now` is a millisecond tick count.
    void Read(const JoystickState &state, quint32 now);

    int joystickX() const { return m_x; }
    int joystickY() const { return m_y; }
    int joystickDirection() const { return m_direction; }
    /// −1, or the lowest pressed button 0..8 when it was accepted.
    int joystickButton() const { return m_button; }
    /// −1, or 0 forward, 1 right, 2 back, 3 left; diagonals and centred give −1.
    int joystickHat() const { return m_hat; }

private:
    static constexpr quint32 kRepeatMs = 200;
    template <size_t N>
    static int accept(int index, std::array<quint32, N> &times, quint32 now);

    int m_x = 32767;
    int m_y = 32767;
    int m_direction = 16;
    int m_button = -1;
    int m_hat = -1;
    std::array<quint32, 9> m_buttonTimes{};
    std::array<quint32, 4> m_hatTimes{};
};

} // namespace devices
