/*
 * Manages the numbered bookmark entries of a menu and makes all of them itself, the first in the
 * constructor. An entry's place in the list equals the index its trigger passes to the handler, so
 * entries are added and removed only at the end.
 */
#include "bookmarkmenuentries.h"

#include <QAction>
#include <QMenu>

namespace mainwindow {

BookmarkMenuEntries::BookmarkMenuEntries(QMenu *menu) : m_menu(menu)
{
    m_entries.append(makeEntry(0));
}

void BookmarkMenuEntries::setTriggerHandler(std::function<void(int)> handler)
{
    m_handler = std::move(handler);
}

QAction *BookmarkMenuEntries::makeEntry(int index)
{
    auto *entry = new QAction(m_menu);
    entry->setObjectName(QStringLiteral("mnuBookmarkList"));
    entry->setProperty("index", index);
    entry->setVisible(false);
    m_menu->addAction(entry);
    // The lambda uses this object, which must therefore outlive any triggering of the entry.
    QObject::connect(entry, &QAction::triggered, m_menu, [this, index] {
        if (m_handler)
            m_handler(index);
    });
    return entry;
}

void BookmarkMenuEntries::showEntry(int index, const QString &caption)
{
    if (index < 0)
        return;
    while (m_entries.size() <= index)
        m_entries.append(makeEntry(int(m_entries.size())));
    QAction *entry = m_entries.at(index);
    entry->setText(QStringLiteral("&") + QString::number(index + 1) + QStringLiteral(" ") + caption);
    entry->setVisible(true);
}

void BookmarkMenuEntries::clear()
{
    // Deleting a QAction also takes it out of the menu. Entry 0 is only hidden, so the list is
    // never empty.
    while (m_entries.size() > 1)
        delete m_entries.takeLast();
    m_entries.constFirst()->setVisible(false);
}

} // namespace mainwindow
