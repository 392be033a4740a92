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
    if (!window->isWindow())
        return false;
    if (window->parentWidget())
        activateOwner(*window);
    // The window system tells of the focus it moves after the window has gone, perhaps while a
    // popup is still open: the active window is checked once those events have been handled.
    if (!m_checkQueued) {
        m_checkQueued = true;
        QMetaObject::invokeMethod(this, &OwnerFocus::activateKeyboardWindow, Qt::QueuedConnection);
    }
    return false;
}

void OwnerFocus::activateOwner(QWidget &window)
{
    // Only a window that had the focus: a closing menu or tooltip never had it, and a window
    // hidden while the user is in another program must not pull them back. By the time the
    // window hears of its hiding the widgets have let go of it, the platform window not yet.
    // A popup opened from the window (its name completion's list) may hold the keyboard then,
    // with no window active.
    const QWindow *keyboard = QGuiApplication::focusWindow();
    const QWidget *popup = QApplication::activePopupWidget();
    const bool hadFocus = QApplication::activeWindow() == &window
        || (keyboard && keyboard == window.windowHandle())
        || (keyboard && popup && keyboard == popup->windowHandle() && !QApplication::activeWindow());
    if (!hadFocus)
        return;
    QWidget *owner = window.parentWidget()->window();
    if (owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
}

void OwnerFocus::activateKeyboardWindow()
{
    m_checkQueued = false;
    if (QApplication::activePopupWidget() || QApplication::activeWindow())
        return;
    // Only the window the window system has given the keyboard to: when the user has gone to
    // another program there is none, and nothing is taken back.
    const QWindow *keyboard = QGuiApplication::focusWindow();
    if (!keyboard)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowHandle() == keyboard && window->isVisible()) {
            QApplication::setActiveWindow(window);
            return;
        }
    }
}

} // namespace mainwindow
