#pragma once

#include "keycommand.h"
#include "mainwindowcontrols.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <vector>

class QKeyEvent;

namespace mainwindow {

class MainWindowContext;

/// The keyboard commands, as one table. Installed on the application, it sees every key
/// pressed in the main window before the focused control does (key preview), runs the first
/// window-wide row that takes the key, and then the row of the node list or the connections
/// list the key was sent to. The keys help is read from the same table.
class KeyController : public QObject
{
    Q_OBJECT
public:
    KeyController(MainWindowContext &context, const MainWindowControls &controls);
    ~KeyController() override;

    /// The rows that act with the keyboard in `focus` now (window-wide rows first), each as
    /// the keys and what they would do right now.
    QList<QPair<QString, QString>> KeysHelp(const QWidget *focus) const;
    /// The rows of the table, in the order they are tried.
    const std::vector<KeyCommand> &commands() const { return m_commands; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addWindowCommands();
    void addCompassCommands();
    void addBookmarkCommands();
    void addTactileModeCommands();
    void addNodeListCommands();
    void addConnectionListCommands();
    void announceArrivalOutsideNodeList() const;
    bool runFirst(KeyPlace place, int code, Qt::KeyboardModifiers modifiers);
    bool isMainWindowKey(const QObject *watched) const;
    QString text(const char *key) const;
    QString nodeText(const QString &id) const;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    std::vector<KeyCommand> m_commands;
};

} // namespace mainwindow
