#include "nodelistwidget.h"

#include <QAccessible>

namespace mainwindow {

namespace {

void announceSelection(QListWidget *list, QAccessible::Event type, const QModelIndex &entry)
{
    QAccessibleEvent event(list, type);
    event.setChild(entry.row());
    QAccessible::updateAccessibility(&event);
}

} // namespace

NodeListWidget::NodeListWidget(QWidget *parent) : QListWidget(parent) {}

void NodeListWidget::setEntries(const QStringList &texts)
{
    m_replacing = true;
    clear();
    m_replacing = false;
    addItems(texts);
}

void NodeListWidget::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Qt's list view announces both the entry left and the entry selected. In a list of one
    // selection the entry selected says as much, and a screen reader asks the program a round
    // of questions about every event before it speaks; so the entry left is announced only
    // when nothing else is selected, and never when it goes with the entries replaced.
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    const QModelIndex entry = selected.indexes().value(0);
    const QModelIndex left = deselected.indexes().value(0);
    if (entry.isValid())
        announceSelection(this, QAccessible::SelectionAdd, entry);
    else if (left.isValid() && !m_replacing)
        announceSelection(this, QAccessible::SelectionRemove, left);
}

} // namespace mainwindow
