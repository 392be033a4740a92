/*
 * Derives key strings from the captions a window shows at the moment, so that they follow the
 * language in force. AccessKeysIn looks up each name of a slash-separated path among the window's
 * children and joins the results of AltKeyOf.
 */
#include "accesskeys.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace mainwindow {

QString AltKeyOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        const QChar key = caption.at(i + 1);
        if (key == u'&') {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        const QString letter = key.toLower();
        // Characters the key-string notation reserves are written in braces.
        const bool reserved = QStringLiteral("%^+~{}").contains(key);
        // "&View" gives "%v", and "&+" gives "%{+}".
        return QStringLiteral("%") + (reserved ? QStringLiteral("{") + letter + QStringLiteral("}") : letter);
    }
    return {};
}

namespace {

QString captionOf(const QWidget &window, const QString &name)
{
    if (const auto *label = window.findChild<QLabel *>(name))
        return label->text();
    if (const auto *menu = window.findChild<QMenu *>(name))
        return menu->title();
    if (const auto *action = window.findChild<QAction *>(name))
        return action->text();
    return {};
}

} // namespace

QString AccessKeysIn(const QWidget &window, const QString &control, const QString &english)
{
    QString keys;
    const QStringList path = control.split(u'/');
    // With the captions "&View" and "&Map" a menu path gives "%v" and then "m", together "%vm".
    // One step without a key discards the whole string in favour of `english`, since half a path
    // would press the wrong thing.
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QString alt = AltKeyOf(captionOf(window, path.at(i)));
        if (alt.isEmpty())
            return english;
        // Inside an open menu an item's letter is typed without Alt.
        keys += i == 0 ? alt : alt.mid(1);
    }
    return keys;
}

} // namespace mainwindow
