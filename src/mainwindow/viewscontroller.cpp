/*
 * Opens other presentations of the current diagram or node and lets them steer the main window.
 * Each command reads the shared state afresh, creates its window at first use, translates it if a
 * language object exists, and later only refills it. The text view navigates back through the
 * private host interface and the map through lambdas, and both end in the context's GoToNode. The
 * tactile export opens no window of its own: it asks for a path, draws and saves.
 */
#include "viewscontroller.h"

#include "frmshow.h"
#include "mainwindowcontext.h"
#include "menuitem.h"
#include "nodepresenter.h"

#include "iuserprompts.h"

#include "documents/exportforgraphicalview.h"
#include "localisation/clanguage.h"
#include "views/frmhypertext.h"
#include "views/tactilegraphic.h"

#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QSettings>

namespace mainwindow {

ViewsController::ViewsController(MainWindowContext &context, const MainWindowControls &controls,
                                 frmShow &itemTypeDialog)
    : m_context(context), m_controls(controls), m_itemTypeDialog(itemTypeDialog),
      m_textViewItem(makeMenuItem(controls.window, QStringLiteral("mnuViewTextview"), QStringLiteral("&Text view"),
                                  QKeySequence(QStringLiteral("Ctrl+T")), false)),
      m_graphicalView(makeMenuItem(controls.window, QStringLiteral("mnuViewGraphical"),
                                   QStringLiteral("&Graphical view"), {}, false)),
      m_mapView(makeMenuItem(controls.window, QStringLiteral("mnuViewMapview"), QStringLiteral("&Map view"),
                             QKeySequence(QStringLiteral("Ctrl+M")), false)),
      m_selectItems(makeMenuItem(controls.window, QStringLiteral("mnuOptionsSelectitems"),
                                 QStringLiteral("&Select items to view"), {}, false)),
      m_exportTactile(makeMenuItem(controls.window, QStringLiteral("mnuFileExporttactile"),
                                   QStringLiteral("Export &tactile graphic..."), {}, false))
{
    connect(m_textViewItem, &QAction::triggered, this, &ViewsController::ShowTextView);
    connect(m_selectItems, &QAction::triggered, this, &ViewsController::SelectItems);
    connect(m_graphicalView, &QAction::triggered, this, &ViewsController::ShowGraphicalView);
    connect(m_exportTactile, &QAction::triggered, this, &ViewsController::ExportTactileGraphic);
    connect(m_mapView, &QAction::triggered, this, &ViewsController::ShowMapView);
}

// Must be called again whenever the current node or the open diagram changes, since nothing here
// watches the state. With no current node, the two drawn views are disabled.
void ViewsController::updateActions()
{
    model::CNode *const current = m_context.state.currentNode;
    const bool drawn = current && current->isGraphical();
    m_textViewItem->setEnabled(m_context.diagramOpen);
    m_selectItems->setEnabled(m_context.diagramOpen);
    m_graphicalView->setEnabled(drawn);
    m_exportTactile->setEnabled(m_context.diagramOpen);
    m_mapView->setEnabled(drawn);
}

void ViewsController::SelectItems()
{
    // The types are filled in before exec, which blocks until the dialog closes. Its result is not
    // looked at, so the node is shown again after a cancel too.
    m_itemTypeDialog.PopulateTypes();
    m_itemTypeDialog.exec();
    if (m_context.presenter)
        m_context.presenter->ShowCurrentNode();
    m_context.FocusCurrentEntry();
}

// The members are QPointers, which turn null when their window is destroyed elsewhere, so deleting
// a window that has already gone does nothing.
ViewsController::~ViewsController()
{
    // The view calls back into this controller; it must not outlive it.
    delete m_textView;
    delete m_display;
    delete m_map;
}

void ViewsController::ShowTextView()
{
    if (!m_textView) {
        // The host base is private, so only code inside this class can hand itself over as the
        // host.
        m_textView = new views::frmHypertext(m_context.state, *this, m_controls.window);
        if (m_context.language)
            m_context.language->UpdateLanguage(m_textView);
    }
    m_textView->SetDiagram(m_context.state.rootNode);
    m_textView->SetCurrent(m_context.state.currentNode);
    if (m_textView->isVisible())
        m_textView->Rebuild(); // already open: the command opens it afresh all the same
    else
        m_textView->show();
    m_textView->raise();
    m_textView->activateWindow();
}

// Works out the id to highlight, or an empty string when there is none. ShowGraphicalView calls it
// after checking that there is a current node.
QString ViewsController::highlightedNode() const
{
    const model::DiagramState &state = m_context.state;
    const model::CNode *current = state.currentNode;
    // The connection selected in the main window, else the node the user came from when it is
    // one of the diagram's own.
    const int row = selectedRow(*m_controls.lstConnections);
    // Exits are counted from 1 and list rows from 0, so row 0 reads exit 1. A negative row means
    // nothing is selected.
    if (const auto exit = row >= 0 ? current->exits().at(row + 1) : nullptr) {
        // A target that is a connection end stands for the node holding it, so that node's id is
        // returned. A selected exit whose target is not found gives an empty string; the back
        // stack is not tried.
        const auto item = exit->targetItem(state.nodeIndex);
        if (item && item->isConnectionEnd())
            return static_cast<const model::CConnectionEnd *>(item)->nodeID();
        return item ? item->id() : QString();
    }
    // The walk goes from the newest entry to the oldest. With a stack of A, B, C where A and B are
    // children of the current node and C is not, C is passed over and B is returned.
    for (auto id = state.backStack.crbegin(); id != state.backStack.crend(); ++id) {
        const model::CNode *node = state.nodeById(*id);
        if (node && node->parent() == current)
            return node->id();
    }
    return QString();
}

void ViewsController::ShowGraphicalView()
{
    const model::CNode *current = m_context.state.currentNode;
    if (!current)
        return;
    documents::GraphicalViewOptions options;
    options.stylesheetPath = m_context.folders.applicationFolder + QStringLiteral("/config/Ostra-SVG.xsl");
    options.tempFolder = m_context.folders.tempFolder;
    // Light on dark when the desktop's own colours are.
    options.darkScheme = m_controls.window->palette().color(QPalette::Window).lightness() < 128;
    options.highlightID = highlightedNode();
    documents::GraphicalViewFiles files;
    QString problems;
    // Each step that fails is skipped without a message: the window shows what was made.
    documents::WriteGraphicalView(m_context.state, *current, options, &files, &problems);

    if (!m_display) {
        m_display = new views::frmDisplay(m_controls.window);
        if (m_context.language)
            m_context.language->UpdateLanguage(m_display);
    }
    // The picture is set again at every call, so one display window serves each node in turn.
    m_display->SetPicture(files.svgPath, QStringLiteral("highlight"));
    m_display->show();
    m_display->raise();
    m_display->activateWindow();
    // Already in front, it is not activated again: read the new picture now.
    m_display->Reload();
}

void ViewsController::ShowMapView()
{
    const model::CNode *current = m_context.state.currentNode;
    if (!current || !m_context.services.spatialSound)
        return;
    if (!m_map) {
        // Both lambdas capture this controller, which is why the destructor deletes the map as
        // well.
        m_map = new views::frmMap(
            *m_context.services.spatialSound, [this](const QString &id) { GoToNode(id); },
            [this](const QString &key) { return GetText(key); }, m_controls.window);
        if (m_context.language)
            m_context.language->UpdateLanguage(m_map);
    }
    // The map is generated anew from the current node at every opening, and must be set before
    // exec, which returns only when the window closes.
    m_map->SetMap(analysis::GenerateMap(*current, m_context.state.nodeIndex));
    m_map->exec();
    // Going to a node has put the focus on it already; closing the map returns it there too.
    m_context.FocusCurrentEntry();
}

// Nothing is written until the user has chosen a path and, for an existing file, agreed to replace
// it; cancelling either prompt ends the export silently.
void ViewsController::ExportTactileGraphic()
{
    const model::CNode *current = m_context.state.currentNode;
    IUserPrompts *prompts = m_context.services.prompts;
    if (!current || !prompts)
        return;
    const QString title = m_context.GetText(QStringLiteral("Export tactile graphic"));
    const QFileInfo opened(m_context.currentFileName);
    // The proposal sits beside the opened file and loses only the last suffix: lift.v2.xml
    // proposes lift.v2-tactile.pdf. With no file name, it is the translated "Tactile graphic" plus
    // .pdf.
    const QString proposed = opened.fileName().isEmpty()
        ? m_context.GetText(QStringLiteral("Tactile graphic")) + QStringLiteral(".pdf")
        : opened.dir().filePath(opened.completeBaseName() + QStringLiteral("-tactile.pdf"));
    const QString path = prompts->saveFileName(title, QStringLiteral("PDF (*.pdf);;SVG (*.svg)"), QStringLiteral("pdf"),
                                               proposed);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)
        && !prompts->question(title, QDir::toNativeSeparators(path) + u' '
                                         + m_context.GetText(QStringLiteral("already exists.")) + QStringLiteral("\r\n")
                                         + m_context.GetText(QStringLiteral("Do you want to replace it?")))) {
        return;
    }
    views::TactileOptions options;
    if (m_context.language)
        options.language = m_context.language->language();
    // Braille grade and paper are settings of their own ("Braille grade" 1 or 2, "Tactile
    // paper" A4 or Letter in the Options group).
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora"));
    // Any value but 2 falls back to grade 1: a stored 3 gives 1, and so does text that is not a
    // number, which toInt reads as 0.
    options.grade = settings.value(QStringLiteral("Options/Braille grade"), 1).toInt() == 2 ? 2 : 1;
    // Only "Letter", in any mix of capitals, selects Letter; a missing or different value leaves
    // this false.
    options.letter = settings.value(QStringLiteral("Options/Tactile paper")).toString().compare(u"Letter", Qt::CaseInsensitive) == 0;

    const views::TactileGraphic graphic(m_context.state, views::TactileGraphic::DiagramOf(*current), options);
    QString error;
    // A failed save shows the reason and stops here, so the drawing's own messages appear only
    // after a file was saved.
    if (!graphic.save(path, &error)) {
        prompts->warning(title, error);
        return;
    }
    if (!graphic.messages().isEmpty())
        prompts->information(title, graphic.messages().join(QStringLiteral("\r\n")));
}

// This and the three methods after it are the host interface the text view calls; they pass
// straight on to the context, so navigation from a view runs through the same entry point as the
// rest.
void ViewsController::GoToNode(const QString &id)
{
    m_context.GoToNode(id);
}

void ViewsController::GoToRoot()
{
    m_context.GoToNode(m_context.state.rootID);
}

void ViewsController::Announce(const QString &text)
{
    m_context.Announce(text);
}

QString ViewsController::GetText(const QString &key) const
{
    return m_context.GetText(key);
}

} // namespace mainwindow
