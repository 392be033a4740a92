#include "currententryfocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace mainwindow {

namespace {

void announceCurrentEntry(QAbstractItemView *list)
{
    const QModelIndex current = list->currentIndex();
    if (!list->hasFocus() || !current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    // A list's entries are the accessible children of its single column, counted from 0.
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

} // namespace

CurrentEntryFocus::CurrentEntryFocus(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

CurrentEntryFocus::~CurrentEntryFocus()
{
    qApp->removeEventFilter(this);
}

bool CurrentEntryFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || !QAccessible::isActive())
        return false;
    auto *list = qobject_cast<QAbstractItemView *>(watched);
    if (!list)
        return false;
    // Qt sends the list's own focus event after this one has been handled; the entry's must
    // come last, or it is the list that the screen reader speaks.
    QMetaObject::invokeMethod(list, [list = QPointer<QAbstractItemView>(list)] {
        if (list)
            announceCurrentEntry(list);
    }, Qt::QueuedConnection);
    return false;
}

} // namespace mainwindow
