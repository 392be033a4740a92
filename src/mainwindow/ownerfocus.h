#pragma once

#include <QObject>

namespace mainwindow {

/// Hands the keyboard back to the window that owns a dialog or view when that window is
/// hidden while it had the focus. Window managers do this themselves; without one (and in
/// some that do not), the focus would go nowhere and a screen reader would fall silent.
class OwnerFocus : public QObject
{
    Q_OBJECT
public:
    /// Watches every window of the application.
    explicit OwnerFocus(QObject *parent = nullptr);
    ~OwnerFocus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace mainwindow
