#pragma once

#include "mainwindowcontrols.h"

#include <QObject>

namespace mainwindow {

class BookmarkMenuEntries;
class MainWindowContext;

/// File > Save and Save As: writes the open diagram, with its bookmarks, as a diagram document.
/// The file is replaced only once the whole document is written; a save that fails leaves the
/// old file as it was and says why.
class SaveController : public QObject
{
    Q_OBJECT
public:
    SaveController(MainWindowContext &context, const MainWindowControls &controls,
                   const BookmarkMenuEntries &bookmarkEntries);

    QAction *saveAction() const { return m_save; }
    QAction *saveAsAction() const { return m_saveAs; }
    /// Both are there once a diagram is open.
    void updateActions();

    /// Saves to the file last opened or saved; a new diagram, or one read from an XMI or
    /// recognition file, goes through Save As instead, so that file is never written over.
    /// True when the diagram was written.
    bool Save();
    /// Asks for the file name (proposing an ".osd" one) and whether to replace an existing file.
    bool SaveAs();

    /// The name Save As proposes for the current file name.
    QString proposedFileName() const;
    /// True when the diagram was written; a failure has been shown to the user.
    bool SaveTo(const QString &path);

signals:
    /// The diagram was written to a file.
    void saved();

private:
    QString dialogTitle() const;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    const BookmarkMenuEntries &m_bookmarkEntries;
    QAction *m_save;
    QAction *m_saveAs;
};

} // namespace mainwindow
