/*
 * Carries the first SDL joystick's state to the sink. The timer runs Pump, which drains SDL's
 * queue; if anything changed, ReadJoystick takes a snapshot, m_reading interprets it and the sink
 * is called once, however many events were waiting. StartJoystick sets this going and
 * ReleaseJoystick undoes it. Whether m_joystick is null decides both if a device is looked for and
 * how fast the timer runs.
 */
#include "modjoystickmanager.h"

#include <SDL.h>

#include <chrono>

namespace devices {

namespace {

// The cast keeps the low 32 bits, so the count wraps after about 49.7 days; JoystickReading only
// uses differences, which allow for that.
quint32 steadyMilliseconds()
{
    using namespace std::chrono;
    return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int hatHundredths(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return -1;
    }
}

} // namespace

modJoystickManager::modJoystickManager(Sink sink, Clock clock)
    : m_sink(std::move(sink)), m_clock(clock ? std::move(clock) : Clock(steadyMilliseconds))
{
    m_timer.setInterval(kWaitingMs);
    connect(&m_timer, &QTimer::timeout, this, &modJoystickManager::Pump);
}

modJoystickManager::~modJoystickManager()
{
    ReleaseJoystick();
}

bool modJoystickManager::StartJoystick()
{
    if (m_started)
        return true;
    // SDL would otherwise turn Ctrl+C into a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On failure m_started stays false, so a later call tries again and ReleaseJoystick has
    // nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        m_error = QString::fromUtf8(SDL_GetError());
        return false;
    }
    m_started = true;
    openFirst();
    followDevice();
    m_timer.start();
    return true;
}

void modJoystickManager::ReleaseJoystick()
{
    // Makes a second release harmless: the destructor calls this even after an explicit release.
    if (!m_started)
        return;
    m_timer.stop();
    // The device has to be closed while the subsystem that owns it is still running.
    if (m_joystick)
        SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    m_instance = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    m_started = false;
}

void modJoystickManager::openFirst()
{
    if (m_joystick || SDL_NumJoysticks() < 1)
        return;
    m_joystick = SDL_JoystickOpen(0);
    if (!m_joystick)
        return;
    m_instance = SDL_JoystickInstanceID(m_joystick);
    // Fills m_reading at once, without calling the sink, so reading() reflects the device as soon
    // as it is open.
    ReadJoystick();
}

void modJoystickManager::Pump()
{
    bool changed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_JOYDEVICEADDED:
            if (!m_joystick) {
                openFirst();
                changed = m_joystick != nullptr;
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            // For a removal, SDL puts the instance ID in which, not a device index, so it is
            // compared with m_instance; other joysticks going away are ignored.
            if (m_joystick && event.jdevice.which == m_instance) {
                SDL_JoystickClose(m_joystick);
                m_joystick = nullptr;
                m_instance = -1;
                openFirst();
            }
            break;
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
            changed = true;
            break;
        default:
            break;
        }
    }
    followDevice();
    // Events only say that something changed: the state is read whole, once per pump.
    if (changed && m_joystick) {
        ReadJoystick();
        if (m_sink)
            m_sink(m_reading);
    }
}

void modJoystickManager::followDevice()
{
    // 16 ms follows the stick closely; with no joystick open only a device being attached is
    // waited for, and a quarter of a second keeps the idle program from waking for nothing.
    const int interval = m_joystick ? kFollowingMs : kWaitingMs;
    // Setting the interval of a running QTimer restarts it, so it is touched only when the rate
    // really changes.
    if (m_timer.interval() != interval)
        m_timer.setInterval(interval);
}

void modJoystickManager::ReadJoystick()
{
    if (!m_joystick)
        return;
    JoystickState state;
    // SDL axes run from -32768 to 32767; the shift gives the 0..65535 that JoystickDirection
    // divides into classes.
    state.x = int(SDL_JoystickGetAxis(m_joystick, 0)) + 32768;
    state.y = int(SDL_JoystickGetAxis(m_joystick, 1)) + 32768;
    state.hat = SDL_JoystickNumHats(m_joystick) > 0 ? hatHundredths(SDL_JoystickGetHat(m_joystick, 0)) : -1;
    // Buttons beyond the array's nine are ignored, and those the device lacks stay false.
    const int buttons = std::min(SDL_JoystickNumButtons(m_joystick), int(state.buttons.size()));
    for (int b = 0; b < buttons; ++b)
        state.buttons[size_t(b)] = SDL_JoystickGetButton(m_joystick, b) != 0;
    m_reading.Read(state, m_clock());
}

} // namespace devices
