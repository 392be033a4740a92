#pragma once

#include "mainwindowcontrols.h"

#include <QObject>

namespace mainwindow {

class BookmarkMenu;
class MainWindowContext;
class frmShow;

/// Brings a diagram in: File Open, File New and the command line all end in OpenDiagram.
class OpenController : public QObject
{
    Q_OBJECT
public:
    OpenController(MainWindowContext &context, const MainWindowControls &controls, BookmarkMenu &bookmarkMenu,
                   frmShow &itemTypeDialog, QObject *parent = nullptr);

    /// Reads, converts and loads the file, then presents its root. A file that cannot be read,
    /// parsed or converted leaves the open diagram and the window as they were, with a warning.
    /// True when the diagram was opened.
    bool OpenDiagram(const QString &path);
    void FileOpen();
    void FileNew();

    /// The command line's path: trimmed, and without its first and last characters when it
    /// holds a double quote anywhere.
    static QString CommandLinePath(const QString &commandLine);
    /// The open dialog's filter.
    QString openFilter() const;

private:
    void resetDiagram();
    void enableAfterOpen();

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    BookmarkMenu &m_bookmarkMenu;
    frmShow &m_itemTypeDialog;
};

} // namespace mainwindow
