#include "keystringsender.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

// Exported by Qt GUI: runs the shortcut map (menu shortcuts, access keys) for a key event,
// as the window system's own key path does. Qt's test library drives keys the same way.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);

namespace mainwindow {

namespace {

const QHash<QString, int> &specialKeys()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k{
            {QStringLiteral("UP"), Qt::Key_Up},          {QStringLiteral("DOWN"), Qt::Key_Down},
            {QStringLiteral("LEFT"), Qt::Key_Left},      {QStringLiteral("RIGHT"), Qt::Key_Right},
            {QStringLiteral("HOME"), Qt::Key_Home},      {QStringLiteral("END"), Qt::Key_End},
            {QStringLiteral("PGUP"), Qt::Key_PageUp},    {QStringLiteral("PGDN"), Qt::Key_PageDown},
            {QStringLiteral("ENTER"), Qt::Key_Return},   {QStringLiteral("ESC"), Qt::Key_Escape},
            {QStringLiteral("TAB"), Qt::Key_Tab},        {QStringLiteral("BACKSPACE"), Qt::Key_Backspace},
            {QStringLiteral("BS"), Qt::Key_Backspace},   {QStringLiteral("DEL"), Qt::Key_Delete},
            {QStringLiteral("DELETE"), Qt::Key_Delete},  {QStringLiteral("INSERT"), Qt::Key_Insert},
            {QStringLiteral("INS"), Qt::Key_Insert},     {QStringLiteral("SPACE"), Qt::Key_Space},
        };
        for (int n = 1; n <= 24; ++n)
            k.insert(QStringLiteral("F%1").arg(n), Qt::Key_F1 + n - 1);
        return k;
    }();
    return keys;
}

// The key of a typed character: Qt's codes for Latin-1 are the upper-case code points.
KeyStroke characterStroke(QChar c, Qt::KeyboardModifiers modifiers)
{
    if (c == u' ')
        return {Qt::Key_Space, modifiers, QStringLiteral(" ")};
    const QChar upper = c.toUpper();
    const int key = upper.unicode() < 0x100 ? int(upper.unicode()) : int(c.unicode());
    if (c.isUpper())
        modifiers |= Qt::ShiftModifier;
    // With Ctrl or Alt held a key types nothing.
    const bool types = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    return {key, modifiers, types ? QString(c) : QString()};
}

} // namespace

std::optional<QList<KeyStroke>> KeyStringSender::Parse(const QString &keys)
{
    QList<KeyStroke> strokes;
    Qt::KeyboardModifiers held;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == u'%' || c == u'^' || c == u'+') {
            held |= c == u'%' ? Qt::AltModifier : c == u'^' ? Qt::ControlModifier : Qt::ShiftModifier;
            continue;
        }
        if (c == u'{') {
            // "{}}" names the closing brace itself, so the name ends at the first '}' after
            // its first character.
            const qsizetype close = keys.indexOf(u'}', i + 2);
            if (close < 0)
                return std::nullopt;
            const QString name = keys.mid(i + 1, close - i - 1);
            i = close;
            if (name.size() == 1 && !name[0].isLetterOrNumber()) {
                strokes << characterStroke(name[0], held);
            } else {
                const auto special = specialKeys().constFind(name.toUpper());
                if (special == specialKeys().cend())
                    return std::nullopt;
                strokes << KeyStroke{*special, held, QString()};
            }
        } else if (c == u'~') {
            strokes << KeyStroke{Qt::Key_Return, held, QString()};
        } else {
            strokes << characterStroke(c, held);
        }
        held = {};
    }
    if (held)
        return std::nullopt;
    return strokes;
}

bool KeyStringSender::Send(const QString &keys) const
{
    const std::optional<QList<KeyStroke>> strokes = Parse(keys);
    if (!strokes)
        return false;
    for (const KeyStroke &stroke : *strokes)
        if (!Deliver(stroke))
            return false;
    return true;
}

bool KeyStringSender::Deliver(const KeyStroke &stroke)
{
    // An open menu takes the keys first, as it grabs the keyboard when typed at.
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return false;
    const int key = stroke.key;
    if (!qt_sendShortcutOverrideEvent(target, 0, key, stroke.modifiers, stroke.text, false, 1)) {
        QKeyEvent press(QEvent::KeyPress, key, stroke.modifiers, stroke.text);
        QApplication::sendEvent(target, &press);
    }
    // The press may have closed the target (a menu triggering its item): release on what
    // has the focus now.
    QWidget *after = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    if (after) {
        QKeyEvent release(QEvent::KeyRelease, key, stroke.modifiers, stroke.text);
        QApplication::sendEvent(after, &release);
    }
    return true;
}

} // namespace mainwindow
