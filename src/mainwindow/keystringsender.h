#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <optional>

namespace mainwindow {

/// One key of a key string, with the modifiers held for it and the text it types.
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    friend bool operator==(const KeyStroke &, const KeyStroke &) = default;
};

/// Types key strings into the application as if the user had pressed the keys. Notation:
/// "%" holds Alt, "^" Ctrl and "+" Shift for the next key; a name in braces is a special
/// key ("{UP}", "{F12}", "{ENTER}", ...; "{%}" and the like are the literal character);
/// "~" is Enter; any other character is that key.
class KeyStringSender
{
public:
    /// The keys of a key string in order; nothing when the string is malformed (an unknown
    /// or unclosed brace name, or a modifier with no key after it).
    static std::optional<QList<KeyStroke>> Parse(const QString &keys);

    /// Delivers each key, press then release, to the open popup menu or else the focused
    /// widget, after giving the window's shortcuts and access keys the first chance at it.
    /// False, with nothing sent, when the string is malformed or nothing has the focus.
    bool Send(const QString &keys) const;

private:
    static bool Deliver(const KeyStroke &stroke);
};

} // namespace mainwindow
