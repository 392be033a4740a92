/*
 * Keeps a group of menu items visible or hidden together; items deleted elsewhere turn into null
 * pointers and are skipped.
 */
#include "advancedcommands.h"

#include <QAction>

namespace mainwindow {

void AdvancedCommands::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    for (QAction *item : std::as_const(m_items)) {
        if (item)
            item->setVisible(shown);
    }
    emit shownChanged(shown);
}

void AdvancedCommands::add(QAction *item)
{
    m_items.append(item);
    item->setVisible(m_shown);
}

} // namespace mainwindow
