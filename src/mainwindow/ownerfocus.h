#pragma once

#include <QObject>

namespace mainwindow {

/// Keeps the keyboard, and a screen reader's attention, with the program's windows when one of
/// them closes.
/// - A dialog or view hidden while it had the focus hands the keyboard back to the window that
///   owns it. Window managers do this themselves; without one (and in some that do not), the
///   focus would go nowhere and a screen reader would fall silent.
/// - When the window system activates a window while a popup is open (a menu, or the list of a
///   file dialog's name completion), Qt leaves that activation aside, and nothing takes it up
///   once the popup has closed: the window has the keyboard, yet no window is active, no key
///   reaches the program and a screen reader hears nothing more. Once the last popup has gone,
///   the window the keyboard is in is made the active one.
class OwnerFocus : public QObject
{
    Q_OBJECT
public:
    /// Watches every window of the application.
    explicit OwnerFocus(QObject *parent = nullptr);
    ~OwnerFocus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activateOwner(QWidget &window);
    void activateKeyboardWindow();

    bool m_checkQueued = false;
};

} // namespace mainwindow
