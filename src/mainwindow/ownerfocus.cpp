#include "ownerfocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace mainwindow {

OwnerFocus::OwnerFocus(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

OwnerFocus::~OwnerFocus()
{
    qApp->removeEventFilter(this);
}

bool OwnerFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || !window->parentWidget())
        return false;
    // Only a window that had the focus: a closing menu or tooltip never had it, and a window
    // hidden while the user is in another program must not pull them back. By the time the
    // window hears of its hiding the widgets have let go of it, the platform window not yet.
    const bool hadFocus = QApplication::activeWindow() == window
        || (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle());
    if (!hadFocus)
        return false;
    QWidget *owner = window->parentWidget()->window();
    if (owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
    return false;
}

} // namespace mainwindow
