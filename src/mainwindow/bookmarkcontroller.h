#pragma once

#include "ihistory.h"
#include "mainwindowcontrols.h"

#include <QHash>
#include <QObject>

namespace mainwindow {

class BookmarkMenuEntries;
class MainWindowContext;

/// The bookmark commands: Add bookmark, Ctrl+Shift+digit to set a position and Ctrl+digit to
/// go to it. The entries themselves are the Bookmarks menu's BookmarkMenuEntries; the targets are the diagram
/// state's bookmark dictionary, keyed by the 0-based position as text.
class BookmarkController : public QObject, public IBookmarkCommands
{
    Q_OBJECT
public:
    BookmarkController(MainWindowContext &context, const MainWindowControls &controls, BookmarkMenuEntries &entries);

    QAction *addBookmarkAction() const { return m_addBookmark; }
    /// Add bookmark is there once a diagram is open.
    void updateActions();

    /// Bookmarks the current node in the lowest hidden entry, or in a new entry after the last.
    void AddBookmark();
    /// Makes the missing entries up to `position` as hidden placeholders, then bookmarks the
    /// current node there, replacing an earlier bookmark.
    void SetBookmark(int position) override;
    /// Goes to the bookmark's node; a missing or hidden entry sounds the error instead.
    void GoToBookmark(int position) override;

    /// After an edit, an undo or a redo: the bookmarks of deleted nodes are hidden (going to
    /// one sounds the error, a save leaves it out), and shown again when an undo brings their
    /// node back.
    void FollowEdits();

private:
    void bookmarkCurrentNode(int position);

    MainWindowContext &m_context;
    BookmarkMenuEntries &m_menu;
    QAction *m_addBookmark;
    /// Bookmarks hidden because their node was deleted: position and node id, in the diagram
    /// of this generation.
    QHash<int, QString> m_hiddenByEdit;
    quint64 m_hiddenGeneration = 0;
};

} // namespace mainwindow
