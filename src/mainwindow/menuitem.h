#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

namespace mainwindow {

/// A command of the main window as a menu item: named and tagged like every control of frmMain
/// and owned by the window, so that the language tables reach it wherever frmMain places it.
QAction *makeMenuItem(QWidget *window, const QString &name, const QString &caption,
                      const QKeySequence &shortcut = {});
/// A menu item made with the given states.
QAction *makeMenuItem(QWidget *window, const QString &name, const QString &caption, const QKeySequence &shortcut,
                      bool enabled, bool visible = true);

} // namespace mainwindow
