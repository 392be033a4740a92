#pragma once

class QKeyEvent;

namespace mainwindow {

/// The Windows virtual-key codes the keyboard commands are written in, and the mapping from
/// Qt's key events, so that the same physical keys act on every platform.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18; // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;
constexpr int Next = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;  // main keyboard 0..9 are 48..57
constexpr int LetterA = 65; // A..Z are 65..90, whatever the Shift state
constexpr int Numpad0 = 96; // numeric keypad 0..9 with Num Lock on are 96..105
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112; // F1..F24 are 112..135
constexpr int F3 = 114;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F12 = 123;
} // namespace vk

/// The virtual-key code of the key pressed, or 0 for a key without one.
int VirtualKeyCode(const QKeyEvent &event);

} // namespace mainwindow
