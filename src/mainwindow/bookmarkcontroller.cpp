#include "bookmarkcontroller.h"

#include "bookmarkmenu.h"
#include "mainwindowcontext.h"

namespace mainwindow {

BookmarkController::BookmarkController(MainWindowContext &context, const MainWindowControls &controls,
                                       BookmarkMenu &menu, QObject *parent)
    : QObject(parent), m_context(context), m_menu(menu)
{
    connect(controls.action(QStringLiteral("mnuBookmarksAddbookmark")), &QAction::triggered, this,
            &BookmarkController::AddBookmark);
}

void BookmarkController::bookmarkCurrentNode(int position)
{
    const model::NodePointer &current = m_context.state.currentNode;
    if (!current || position < 0)
        return;
    m_menu.showEntry(position, current->displayName());
    m_context.state.bookmarks.insert(QString::number(position), current->id());
}

void BookmarkController::AddBookmark()
{
    int position = 0;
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

} // namespace mainwindow
