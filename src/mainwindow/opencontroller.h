#pragma once

#include "mainwindowcontrols.h"

#include "app/opendiagramfile.h"
#include "documents/fileerror.h"

#include <QObject>

#include <functional>

namespace model {
class CNode;
}

namespace mainwindow {

class BookmarkMenuEntries;
class MainWindowContext;
class frmShow;

/// Brings a diagram in: File Open, File New and the command line all end in OpenDiagram.
class OpenController : public QObject
{
    Q_OBJECT
public:
    OpenController(MainWindowContext &context, const MainWindowControls &controls,
                   BookmarkMenuEntries &bookmarkEntries, frmShow &itemTypeDialog);

    /// File New (an advanced command, with the editing commands) and File Open.
    QAction *newAction() const { return m_new; }
    QAction *openAction() const { return m_open; }

    /// Reads, converts and loads the file, then presents its root. A file that cannot be read,
    /// parsed or converted leaves the open diagram and the window as they were, with a warning.
    /// True when the diagram was opened.
    bool OpenDiagram(const QString &path);
    void FileOpen();
    /// The window's caption: the diagram's name and the program's, in the language in force.
    void ShowCaption();
    void FileNew();
    /// Asked before File Open and File New drop the open diagram; false keeps it.
    void setMayReplaceDiagram(std::function<bool()> check) { m_mayReplaceDiagram = std::move(check); }

    /// The command line's path: trimmed, and without its first and last characters when it
    /// holds a double quote anywhere.
    static QString CommandLinePath(const QString &commandLine);
    /// The open dialog's filter.
    QString openFilter() const;
    /// How long an open runs before its progress dialog may appear (500 ms).
    void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

signals:
    /// A diagram was opened and its root presented.
    void diagramOpened();

private:
    /// Opens with a progress dialog that appears when the open runs longer than the delay and
    /// can cancel it.
    app::OpenedDiagram openWithProgress(const QString &path, bool relationshipsAsNodes);
    /// The message of a failed open: the file, the reason translated, its line, the detail.
    QString failureText(const documents::FileError &error) const;
    /// Leaves packages out, unless the root holds nothing else; true when they are shown.
    bool showsPackagesForPackagedModel(const model::CNode *root);
    void enableBoxes();

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    BookmarkMenuEntries &m_bookmarkEntries;
    frmShow &m_itemTypeDialog;
    QAction *m_new;
    QAction *m_open;
    int m_progressDelay = 500;
    std::function<bool()> m_mayReplaceDiagram;
};

} // namespace mainwindow
