/*
 * Drives the manager through a whole hot-plug cycle with SDL's virtual joystick: start without a
 * device, attach, read, detach, attach again. Pump does the work each time, noticing devices that
 * come or go and passing readings to the callback, so every change made through SDL shows only
 * after the next Pump.
 */
#include "devices/modjoystickmanager.h"

#include <QCoreApplication>

#include <SDL.h>

#include <gtest/gtest.h>

using devices::JoystickReading;
using devices::modJoystickManager;

namespace {

// Filled by the manager's callback through a reference, so it is declared before the manager and
// outlives it. The clock stands still at 100000.
struct Recorder {
    QList<int> directions;
    QList<int> buttons;
    quint32 now = 100000;
};

} // namespace

// One virtual joystick, attached after start-up as a hot-plugged device would be.
TEST(modJoystickManager, StartsSilentlyWithoutAJoystickAndPicksOneUpWhenAttached)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    Recorder seen;
    modJoystickManager manager([&](const JoystickReading &r) { seen.directions << r.joystickDirection(); seen.buttons << r.joystickButton(); },
                               [&] { return seen.now; });
    ASSERT_TRUE(manager.StartJoystick()) << manager.error().toStdString();
    EXPECT_FALSE(manager.hasJoystick());
    manager.Pump();
    EXPECT_TRUE(seen.directions.isEmpty());

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    manager.Pump();
    ASSERT_TRUE(manager.hasJoystick());

    // SDL finds a joystick by instance id only once it is opened, so a non-null result also shows
    // that Pump opened it.
    SDL_Joystick *virt = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(virt, nullptr);
    SDL_JoystickSetVirtualAxis(virt, 0, 32767);  // right
    SDL_JoystickSetVirtualAxis(virt, 1, 0);      // centre
    SDL_JoystickSetVirtualButton(virt, 0, 1);
    SDL_JoystickUpdate();
    seen.directions.clear();
    seen.buttons.clear();
    manager.Pump();
    ASSERT_FALSE(seen.directions.isEmpty());
    EXPECT_EQ(seen.directions.last(), 6);
    EXPECT_EQ(seen.buttons.last(), 0);
    // SDL's signed axis value is shifted to start at 0: 32767 + 32768 = 65535.
    EXPECT_EQ(manager.reading().joystickX(), 65535);

    // Unplugged: the manager lets it go and waits for the next one.
    SDL_JoystickDetachVirtual(index);
    manager.Pump();
    EXPECT_FALSE(manager.hasJoystick());
    const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
    ASSERT_GE(again, 0) << SDL_GetError();
    manager.Pump();
    EXPECT_TRUE(manager.hasJoystick());

    manager.ReleaseJoystick();
    SDL_JoystickDetachVirtual(again);
}
