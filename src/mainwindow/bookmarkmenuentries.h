#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace mainwindow {

/// The numbered entries at the end of the Bookmarks menu. Entry 0 always exists; entries above
/// it are made as positions are used, hidden ones standing for free positions.
class BookmarkMenuEntries
{
public:
    /// Adds entry 0, hidden, at the end of `menu`.
    explicit BookmarkMenuEntries(QMenu *menu);

    /// Makes entries up to `index` exist, then shows entry `index` with "&", index + 1, " " and
    /// the caption.
    void showEntry(int index, const QString &caption);
    /// Removes every entry above 0, from the highest down, and hides entry 0.
    void clear();

    int count() const { return int(m_entries.size()); }
    QAction *entry(int index) const { return m_entries.value(index); }
    /// Made entries call this with their position when chosen.
    void setTriggerHandler(std::function<void(int)> handler);

private:
    QAction *makeEntry(int index);

    QMenu *m_menu;
    QList<QAction *> m_entries;
    std::function<void(int)> m_handler;
};

} // namespace mainwindow
