#pragma once

#include <QObject>

namespace mainwindow {

/// When a list takes the keyboard focus, tells assistive technology that the focus is on its
/// current entry. Qt announces only the list itself then, and without a selection interface
/// on its lists a screen reader cannot find the entry on its own: the user would hear
/// "Current node, list with 8 items" and not which node is current.
class CurrentEntryFocus : public QObject
{
    Q_OBJECT
public:
    /// Watches every list of the application.
    explicit CurrentEntryFocus(QObject *parent = nullptr);
    ~CurrentEntryFocus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace mainwindow
