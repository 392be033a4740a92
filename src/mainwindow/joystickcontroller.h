#pragma once

#include "mainwindowcontrols.h"

#include <QString>

namespace devices {
class JoystickReading;
}

namespace mainwindow {

class KeyStringSender;
class MainWindowContext;

/// What the joystick does in the main window: the stick names the neighbour in its direction
/// in the Joystick box (selected, so that a screen reader reads it) and, while that box has
/// the focus, sounds the cue from that side; the first button goes to the neighbour, the others
/// move the focus through the window's own access keys, and the hat types arrow keys.
class JoystickController
{
public:
    JoystickController(MainWindowContext &context, const MainWindowControls &controls, const KeyStringSender &keys);

    void JoystickCallback(const devices::JoystickReading &reading);

    /// The key string a button 1 to 8 types, or empty.
    QString ButtonKeys(int button) const;
    /// The arrow key a hat direction types, or empty.
    static QString HatKeys(int hat);

private:
    void showNeighbour(int direction);
    void soundCue(int direction);
    void pressButton(int button, int direction);

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    const KeyStringSender &m_keys;
};

} // namespace mainwindow
