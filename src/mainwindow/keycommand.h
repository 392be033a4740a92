#pragma once

#include <QString>
#include <Qt>

#include <functional>

namespace mainwindow {

/// Where a key command acts: anywhere in the main window (seen before the focused control),
/// or in one of the two lists when the window left the key alone.
enum class KeyPlace { Window, NodeList, ConnectionList };

/// One row of the keyboard's table: which keys it takes, what it does, and what it would do
/// now, in the user's words, for the keys help.
struct KeyCommand {
    KeyPlace place = KeyPlace::Window;
    /// Rows for the tactile tablet's entry mode, which replaces the window's other keys.
    bool tactileMode = false;
    /// The keys as the user reads them ("Ctrl+Home", "keypad 8, Ctrl+Shift+Up").
    std::function<QString()> keys;
    std::function<bool(int code, Qt::KeyboardModifiers modifiers)> matches;
    /// Carries the command out; true when the key is consumed.
    std::function<bool(int code, Qt::KeyboardModifiers modifiers)> act;
    std::function<QString()> whatNow;
};

} // namespace mainwindow
