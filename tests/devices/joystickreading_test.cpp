/*
 * Checks how raw axis, button and hat values become a direction, a button number and a hat
 * direction. The axis mapping is a plain function, while a JoystickReading remembers what it
 * accepted and when. States and millisecond times are passed in by hand, so the repeat guard is
 * tested without waiting, and the order and times of the Read calls matter within a test.
 */
#include "devices/joystickreading.h"

#include <gtest/gtest.h>

using devices::JoystickDirection;
using devices::JoystickReading;
using devices::JoystickState;

TEST(JoystickDirection, StickPositionsGiveTheirRingDirections)
{
    struct Case {
        int x, y, direction;
    };
    // Axes run from 0 to 65535 with 32767 as centre. Results go clockwise in twos from 0 at the
    // top left, and 16 means centred. 13107 is the last position that counts as left; 13108 is
    // already neutral.
    for (const Case c : {Case{32767, 32767, 16}, Case{0, 0, 0}, Case{65535, 0, 4}, Case{65535, 65535, 8},
                         Case{0, 65535, 12}, Case{32767, 0, 2}, Case{13107, 32767, 14}, Case{13108, 32767, 16},
                         Case{65535, 32767, 6}, Case{32767, 65535, 10}})
        EXPECT_EQ(JoystickDirection(c.x, c.y), c.direction) << c.x << ", " << c.y;
}

TEST(JoystickReading, AButtonIsAcceptedAgainOnlyAfterMoreThan200Ms)
{
    JoystickReading reading;
    JoystickState pressed;
    pressed.buttons[0] = true;
    reading.Read(pressed, 1000);
    EXPECT_EQ(reading.joystickButton(), 0);
    reading.Read(pressed, 1200);
    EXPECT_EQ(reading.joystickButton(), -1);
    reading.Read(JoystickState{}, 1201);
    EXPECT_EQ(reading.joystickButton(), -1);
    // 201 ms after the press accepted at 1000; at 1200 the gap was exactly 200 and still refused.
    reading.Read(pressed, 1201);
    EXPECT_EQ(reading.joystickButton(), 0);
}

TEST(JoystickReading, TheLowestPressedButtonWinsEvenWhenItIsRefused)
{
    JoystickReading reading;
    JoystickState two;
    two.buttons[2] = true;
    reading.Read(two, 5000);
    JoystickState both = two;
    both.buttons[4] = true;
    reading.Read(both, 5100); // 2 accepted 100 ms ago: nothing, though 4 is new
    EXPECT_EQ(reading.joystickButton(), -1);
    // 300 ms after the accepted press but only 200 after the refused one, so a refusal must not
    // restart the wait.
    reading.Read(both, 5300);
    EXPECT_EQ(reading.joystickButton(), 2);
}

TEST(JoystickReading, TheHatGivesFourDirectionsAndIgnoresDiagonals)
{
    JoystickReading reading;
    struct Case {
        int hat, direction;
    };
    quint32 now = 10000;
    for (const Case c : {Case{0, 0}, Case{9000, 1}, Case{18000, 2}, Case{27000, 3}, Case{4500, -1}, Case{-1, -1},
                         Case{31500, -1}}) {
        JoystickState state;
        state.hat = c.hat;
        reading.Read(state, now += 1000);
        EXPECT_EQ(reading.joystickHat(), c.direction) << c.hat;
    }
    JoystickState right;
    right.hat = 9000;
    reading.Read(right, now + 1);
    EXPECT_EQ(reading.joystickHat(), 1);
    reading.Read(right, now + 150);
    EXPECT_EQ(reading.joystickHat(), -1);
    EXPECT_EQ(reading.joystickX(), 32767);
    EXPECT_EQ(reading.joystickDirection(), 16);
}
