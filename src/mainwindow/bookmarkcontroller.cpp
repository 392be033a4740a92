/*
 * Connects the bookmark commands to two stores that share one position: the menu entry, which
 * shows the caption, and the diagram state's dictionary, which holds the node id. Setting a
 * bookmark writes both, and going to one requires a visible entry before the id is looked up.
 * FollowEdits compares the two after edits and changes only the entry's visibility, so the id
 * stays available for an undo.
 */
#include "bookmarkcontroller.h"

#include "bookmarkmenuentries.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

namespace mainwindow {

BookmarkController::BookmarkController(MainWindowContext &context, const MainWindowControls &controls,
                                       BookmarkMenuEntries &entries)
    : m_context(context), m_menu(entries),
      m_addBookmark(makeMenuItem(controls.window, QStringLiteral("mnuBookmarksAddbookmark"),
                                 QStringLiteral("&Add bookmark"), QKeySequence(QStringLiteral("Ctrl+B")), false))
{
    connect(m_addBookmark, &QAction::triggered, this, &BookmarkController::AddBookmark);
    m_menu.setTriggerHandler([this](int position) { GoToBookmark(position); });
}

void BookmarkController::updateActions()
{
    m_addBookmark->setEnabled(m_context.diagramOpen);
}

void BookmarkController::bookmarkCurrentNode(int position)
{
    model::CNode *const current = m_context.state.currentNode;
    if (!current || position < 0)
        return;
    // The menu counts from 0 and the user from 1: position 2 is stored under "2" and announced as
    // bookmark 3.
    m_menu.showEntry(position, current->displayName());
    m_context.state.bookmarks.insert(QString::number(position), current->id());
    m_context.Announce(m_context.GetText(QStringLiteral("Bookmark")) + u' ' + QString::number(position + 1)
                       + QStringLiteral(": ") + current->displayName());
}

void BookmarkController::AddBookmark()
{
    int position = 0;
    // Hidden entries count as free. If all are visible, position ends at count(), and showEntry
    // makes that entry.
    while (position < m_menu.count() && m_menu.entry(position)->isVisible())
        ++position;
    bookmarkCurrentNode(position);
}

void BookmarkController::SetBookmark(int position)
{
    bookmarkCurrentNode(position);
}

void BookmarkController::GoToBookmark(int position)
{
    const QAction *entry = position >= 0 ? m_menu.entry(position) : nullptr;
    if (!entry || !entry->isVisible()) {
        m_context.PlayErrorSound();
        return;
    }
    m_context.GoToNode(m_context.state.bookmarks.value(QString::number(position)));
}

void BookmarkController::FollowEdits()
{
    const model::DiagramState &state = m_context.state;
    // Positions remembered for another diagram mean nothing in this one.
    if (m_hiddenGeneration != state.generation()) {
        m_hiddenByEdit.clear();
        m_hiddenGeneration = state.generation();
    }
    for (int position = 0; position < m_menu.count(); ++position) {
        QAction *entry = m_menu.entry(position);
        const QString id = state.bookmarks.value(QString::number(position));
        const bool nodeThere = state.nodeById(id) != nullptr;
        if (entry->isVisible() && !nodeThere && !id.isEmpty()) {
            entry->setVisible(false);
            // The id is kept with the position so that an entry is shown again only if its
            // bookmark still points to the same node, and not when it was hidden for another
            // reason.
            m_hiddenByEdit.insert(position, id);
        } else if (!entry->isVisible() && nodeThere && m_hiddenByEdit.value(position) == id && !id.isEmpty()) {
            entry->setVisible(true);
            m_hiddenByEdit.remove(position);
        }
    }
}

} // namespace mainwindow
