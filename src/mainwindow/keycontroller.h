#pragma once

#include "mainwindowcontrols.h"

#include <QObject>

class QKeyEvent;

namespace mainwindow {

class MainWindowContext;

/// The keyboard commands. Installed on the application, it sees every key pressed in the main
/// window before the focused control does (key preview), handles the window-wide commands and
/// then the node list's and connections list's own keys.
class KeyController : public QObject
{
    Q_OBJECT
public:
    KeyController(MainWindowContext &context, const MainWindowControls &controls);
    ~KeyController() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Each returns true when it consumed the key.
    bool windowKey(int code, Qt::KeyboardModifiers modifiers);
    bool tactileBufferKey(int code, Qt::KeyboardModifiers modifiers);
    bool nodeListKey(int code);
    bool connectionListKey(int code);
    bool isMainWindowKey(const QObject *watched) const;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
};

} // namespace mainwindow
