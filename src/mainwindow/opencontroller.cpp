#include "opencontroller.h"

#include "advancedcommands.h"
#include "bookmarkmenuentries.h"
#include "frmshow.h"
#include "iuserprompts.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include "app/opendiagramfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>

#include <memory>

namespace mainwindow {

OpenController::OpenController(MainWindowContext &context, const MainWindowControls &controls,
                               BookmarkMenuEntries &bookmarkEntries, frmShow &itemTypeDialog)
    : m_context(context), m_controls(controls), m_bookmarkEntries(bookmarkEntries), m_itemTypeDialog(itemTypeDialog),
      m_new(makeMenuItem(controls.window, QStringLiteral("mnuFileNew"), QStringLiteral("&New"),
                         QKeySequence(QStringLiteral("Ctrl+N")), false, false)),
      m_open(makeMenuItem(controls.window, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open"),
                          QKeySequence(QStringLiteral("Ctrl+O"))))
{
    connect(m_open, &QAction::triggered, this, &OpenController::FileOpen);
    connect(m_new, &QAction::triggered, this, &OpenController::FileNew);
    // A new diagram is for building with the editing commands: hidden with them.
    m_new->setEnabled(true);
    m_context.advancedCommands->add(m_new);
}

QString OpenController::CommandLinePath(const QString &commandLine)
{
    QString path = commandLine.trimmed();
    if (path.contains(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

QString OpenController::openFilter() const
{
    // Qt reads the patterns from the last parentheses, separated by blanks. Besides diagram
    // documents and XMI: UML 2 models (.uml) and PlantUML text.
    return m_context.GetText(QStringLiteral("Ostra System diagrams"))
           + QStringLiteral(" (*.xml *.xmi *.osd *.uml *.puml *.plantuml *.pu)");
}

void OpenController::FileOpen()
{
    if (m_mayReplaceDiagram && !m_mayReplaceDiagram())
        return;
    const QString fileName = m_context.services.prompts->openFileName(
        m_context.GetText(QStringLiteral("Open Diagram")), openFilter(), QStringLiteral("xml"));
    if (fileName.isEmpty())
        return;
    // A file that could not be opened must not become the one Save writes the open diagram over.
    if (OpenDiagram(fileName))
        m_context.currentFileName = fileName;
    m_context.FocusCurrentEntry();
}

void OpenController::FileNew()
{
    if (m_mayReplaceDiagram && !m_mayReplaceDiagram())
        return;
    m_context.currentFileName.clear();
    OpenDiagram(m_context.folders.applicationFolder + QStringLiteral("/config/newTemplate.osd"));
}

bool OpenController::OpenDiagram(const QString &path)
{
    const bool relationshipsAsNodes = m_context.representOption && m_context.representOption->isChecked();
    // Everything that can fail happens before the open diagram is dropped.
    const app::OpenedDiagram opened = openWithProgress(path, relationshipsAsNodes);
    if (opened.status == documents::OpenStatus::Cancelled) {
        m_context.Announce(m_context.GetText(QStringLiteral("Opening the diagram was cancelled")));
        return false;
    }
    if (opened.status == documents::OpenStatus::UnsupportedXmiVersion) {
        m_context.services.prompts->warning(
            m_context.GetText(QStringLiteral("Cannot open XMI file")),
            m_context.GetText(QStringLiteral("Unsupported XMI version: only XMI versions 1.0, 1.1, 1.2 and 2.x are supported")));
        return false;
    }
    if (!opened.opened()) {
        m_context.services.prompts->warning(m_context.GetText(QStringLiteral("Open Diagram")), failureText(opened.error));
        return false;
    }

    // The menu numbers its entries itself: it takes the caption after the number.
    m_bookmarkEntries.clear();
    for (size_t index = 0; index < opened.bookmarkMenu.size(); ++index) {
        const documents::BookmarkEntry &entry = opened.bookmarkMenu[index];
        if (entry.visible)
            m_bookmarkEntries.showEntry(int(index), entry.caption.mid(entry.caption.indexOf(u' ') + 1));
    }
    const model::DiagramState &state = m_context.state;
    const model::CNode *root = state.rootNode;

    m_itemTypeDialog.PopulateTypes();
    const bool packagesShown = showsPackagesForPackagedModel(root);

    m_context.diagramOpen = true;
    enableBoxes();
    m_context.GoToNode(state.rootID);
    ShowCaption();
    emit diagramOpened();
    if (packagesShown)
        m_context.Announce(m_context.GetText(QStringLiteral("Packages are shown: this model keeps everything in packages")));
    return true;
}

app::OpenedDiagram OpenController::openWithProgress(const QString &path, bool relationshipsAsNodes)
{
    // The dialog is made only once the open has run for the delay, so a quick open shows and
    // tells a screen reader nothing. Cancel works until the new diagram is complete; the open
    // diagram is untouched until then. The dialog goes before any message about the outcome.
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> dialog;
    const auto progress = [&](int percent) {
        if (!dialog) {
            // An open that has come to its end shows no dialog only to close it again.
            if (clock.elapsed() < m_progressDelay || percent >= 100)
                return true;
            dialog = std::make_unique<QProgressDialog>(m_context.GetText(QStringLiteral("Opening the diagram")),
                                                       m_context.GetText(QStringLiteral("Cancel")), 0, 100,
                                                       m_controls.window);
            dialog->setObjectName(QStringLiteral("dlgOpenProgress"));
            dialog->setWindowTitle(m_context.GetText(QStringLiteral("Open Diagram")));
            dialog->setAccessibleName(dialog->windowTitle());
            dialog->setWindowModality(Qt::WindowModal);
            dialog->setMinimumDuration(0);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->show();
        }
        dialog->setValue(percent);
        // The open runs on this thread: the dialog is drawn and its Cancel pressed only here.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
    return app::OpenDiagramFile(path, m_context.folders, relationshipsAsNodes, m_context.state,
                                model::IdSource::system(), progress);
}

QString OpenController::failureText(const documents::FileError &error) const
{
    // The reason in the user's language, where it is in the file, and only then the parser's
    // or the system's own words.
    QString text = error.path + QStringLiteral("\n\n") + m_context.GetText(error.reason);
    if (error.line > 0)
        text += QLatin1Char(' ') + m_context.GetText(QStringLiteral("(line %1)")).arg(error.line);
    if (!error.detail.isEmpty())
        text += QStringLiteral("\n\n") + m_context.GetText(QStringLiteral("Details:")) + QLatin1Char(' ') + error.detail;
    return text;
}

void OpenController::ShowCaption()
{
    if (!m_context.diagramOpen)
        return;
    const model::CNode *root = m_context.state.rootNode;
    // A star after the name while the diagram has unsaved changes.
    m_controls.window->setWindowTitle((root ? root->name() : QString())
                                      + (m_context.unsavedChanges ? QStringLiteral("* - ") : QStringLiteral(" - "))
                                      + m_context.GetText(QStringLiteral("Ostra System")));
}

bool OpenController::showsPackagesForPackagedModel(const model::CNode *root)
{
    ItemTypeFilter &types = m_context.itemTypes;
    if (!types.nodeTypesToShow)
        return false;
    // Packages are left out of the node list, except where leaving them out would leave the
    // root with nothing to go into, as in a model from a UML tool that keeps all in packages.
    types.nodeTypesToShow->remove(QStringLiteral("Package"));
    if (!root || root->childNodes().isEmpty())
        return false;
    for (const auto &child : root->childNodes()) {
        if (types.shows(child->nodeType()))
            return false;
    }
    types.nodeTypesToShow->insert(QStringLiteral("Package"));
    return true;
}

void OpenController::enableBoxes()
{
    for (QWidget *box : {static_cast<QWidget *>(m_controls.lstNodes), static_cast<QWidget *>(m_controls.lstConnections),
                         static_cast<QWidget *>(m_controls.txtAnnotation), static_cast<QWidget *>(m_controls.txtJoystick),
                         static_cast<QWidget *>(m_controls.txtNodeInfo),
                         static_cast<QWidget *>(m_controls.txtConnectionInfo)}) {
        box->setEnabled(true);
    }
}

} // namespace mainwindow
