/*
 * Builds menu actions tagged under "frmMain"; the longer overload starts from the shorter one,
 * then sets enabled and visible.
 */
#include "menuitem.h"

#include "localisation/taggedcontrols.h"

#include <QAction>
#include <QWidget>

namespace mainwindow {

QAction *makeMenuItem(QWidget *window, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    // The window as parent owns the action and lets KeysHelpLines find it with findChildren.
    auto *item = new QAction(caption, window);
    localisation::tagControl(item, QStringLiteral("frmMain"), name);
    item->setShortcut(shortcut);
    return item;
}

QAction *makeMenuItem(QWidget *window, const QString &name, const QString &caption, const QKeySequence &shortcut,
                      bool enabled, bool visible)
{
    QAction *item = makeMenuItem(window, name, caption, shortcut);
    item->setEnabled(enabled);
    item->setVisible(visible);
    return item;
}

} // namespace mainwindow
