#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

namespace mainwindow {

/// The menu items hidden by design (editing, the tactile tablet, self-voicing, relationship
/// nodes). A user shows them all at once: with the setting "Show advanced commands" in the
/// "Options" section, or with --advanced-commands on the command line for one run.
class AdvancedCommands : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool shown() const { return m_shown; }
    /// Shows or hides every item added, and tells the controllers that enable them.
    void setShown(bool shown);
    /// An item hidden by design: from now on it is visible exactly while advanced commands are
    /// shown. Whether it is enabled stays with the controller that owns it.
    void add(QAction *item);

signals:
    void shownChanged(bool shown);

private:
    QList<QPointer<QAction>> m_items;
    bool m_shown = false;
};

} // namespace mainwindow
