#pragma once

#include "nodelistwidget.h"

#include <QListWidget>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace mainwindow {

/// The main window's boxes, for the controllers that fill and read them.
struct MainWindowControls {
    QWidget *window = nullptr;
    NodeListWidget *lstNodes = nullptr;
    QPlainTextEdit *txtNodeInfo = nullptr;
    QListWidget *lstConnections = nullptr;
    QPlainTextEdit *txtConnectionInfo = nullptr;
    QPlainTextEdit *txtAnnotation = nullptr;
    QLineEdit *txtJoystick = nullptr;
};

/// The row of a single-selection list's selected entry, or -1.
inline int selectedRow(const QListWidget &list)
{
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.constFirst());
}

} // namespace mainwindow
