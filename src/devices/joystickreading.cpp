/*
 * Reduces a joystick snapshot to a ring direction and at most one accepted button and one hat
 * direction. Read runs both through accept, which keeps a separate time for each index, so one
 * button's wait does not hold back another.
 */
#include "joystickreading.h"

#include <algorithm>

namespace devices {

int JoystickDirection(int x, int y)
{
    static constexpr int table[5][5] = {
        {0, 1, 2, 3, 4},       // stick forward
        {15, 16, 16, 16, 5},
        {14, 16, 16, 16, 6},
        {13, 16, 16, 16, 7},
        {12, 11, 10, 9, 8},    // stick pulled back
    };
    // 5 * 13108 is 65540, just above 65535, so the quotient stays within 0..4. For example x =
    // 65535, y = 32767 gives column 4, row 2: direction 6.
    const int column = std::clamp(x, 0, 65535) / 13108;
    const int row = std::clamp(y, 0, 65535) / 13108;
    return table[row][column];
}

template <size_t N>
int JoystickReading::accept(int index, std::array<quint32, N> &times, quint32 now)
{
    // The first acceptance of a run needs no wait; later ones more than 200 ms.
    if (times[size_t(index)] != 0 && now - times[size_t(index)] <= kRepeatMs)
        return -1;
    // Zero means never accepted, so tick 0 is stored as 1. A refused attempt leaves the time
    // alone, and the unsigned difference above survives a wrap of the tick count.
    times[size_t(index)] = now == 0 ? 1 : now;
    return index;
}

void JoystickReading::Read(const JoystickState &state, quint32 now)
{
    m_x = state.x;
    m_y = state.y;
    m_direction = JoystickDirection(state.x, state.y);

    m_button = -1;
    const auto pressed = std::find(state.buttons.begin(), state.buttons.end(), true);
    if (pressed != state.buttons.end())
        m_button = accept(int(pressed - state.buttons.begin()), m_buttonTimes, now);

    m_hat = -1;
    switch (state.hat) {
    case 0: m_hat = accept(0, m_hatTimes, now); break;
    case 9000: m_hat = accept(1, m_hatTimes, now); break;
    case 18000: m_hat = accept(2, m_hatTimes, now); break;
    case 27000: m_hat = accept(3, m_hatTimes, now); break;
    default: break;
    }
}

} // namespace devices
