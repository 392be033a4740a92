/*
 * Manages the numbered bookmark entries of a menu, starting from a first entry that the caller
 * supplies. showEntry makes further entries on demand, and each entry reports its index to the one
 * shared handler.
 */
#include "bookmarkmenu.h"

#include <QAction>
#include <QMenu>

namespace mainwindow {

BookmarkMenu::BookmarkMenu(QMenu *menu, QAction *firstEntry) : m_menu(menu)
{
    firstEntry->setProperty("index", 0);
    m_entries.append(firstEntry);
    QObject::connect(firstEntry, &QAction::triggered, menu, [this] {
        // The handler is looked up when the entry is chosen, so it may be set or replaced after
        // the entries are made.
        if (m_handler)
            m_handler(0);
    });
}

void BookmarkMenu::setTriggerHandler(std::function<void(int)> handler)
{
    m_handler = std::move(handler);
}

QAction *BookmarkMenu::makeEntry(int index)
{
    auto *entry = new QAction(m_menu);
    entry->setObjectName(QStringLiteral("mnuBookmarkList"));
    entry->setProperty("index", index);
    entry->setVisible(false);
    m_menu->addAction(entry);
    QObject::connect(entry, &QAction::triggered, m_menu, [this, index] {
        if (m_handler)
            m_handler(index);
    });
    return entry;
}

void BookmarkMenu::showEntry(int index, const QString &caption)
{
    if (index < 0)
        return;
    // Showing index 3 when only entry 0 exists makes 1, 2 and 3, all hidden, and then reveals 3 as
    // "&4 " plus the caption.
    while (m_entries.size() <= index)
        m_entries.append(makeEntry(int(m_entries.size())));
    QAction *entry = m_entries.at(index);
    entry->setText(QStringLiteral("&") + QString::number(index + 1) + QStringLiteral(" ") + caption);
    entry->setVisible(true);
}

void BookmarkMenu::clear()
{
    while (m_entries.size() > 1)
        delete m_entries.takeLast();
    m_entries.constFirst()->setVisible(false);
}

} // namespace mainwindow
