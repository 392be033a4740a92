/*
 * Turns the Edit menu's actions into undoable commands on the current node. A handler fetches the
 * node through editedNode(), repeats the test that enabled its action, takes input from a prompt
 * or dialog where it needs any, and pushes a command to the changes controller. The enabled states
 * are only as fresh as the last updateActions() call, which is why the handlers test again. While
 * the Add connection dialog runs, its typeChosen signal calls back into listCandidates(), and
 * m_candidates carries the listed nodes from there to AddConnection() by row.
 */
#include "editcontroller.h"

#include "advancedcommands.h"
#include "changescontroller.h"
#include "frmaddconnection.h"
#include "frmdeleteconnection.h"
#include "frminsertnode.h"
#include "iuserprompts.h"
#include "mainwindowcontext.h"
#include "menuitem.h"
#include "nodepresenter.h"

#include "editing/addconnectioncommand.h"
#include "editing/annotatecommand.h"
#include "editing/deleteconnectioncommand.h"
#include "editing/deletenodecommand.h"
#include "editing/insertnodecommand.h"
#include "editing/renamenodecommand.h"
#include "localisation/clanguage.h"
#include "model/cconnectiontable.h"
#include "model/idsource.h"

#include <QAction>
#include <QDateTime>

namespace mainwindow {

namespace {

// The types a new node below a model or a package can have, as the dialog offers them.
const QStringList kInsertedTypes = {
    QStringLiteral("Actor"),     QStringLiteral("Class"),     QStringLiteral("Type"),
    QStringLiteral("Use Case"),  QStringLiteral("Object"),    QStringLiteral("Implementation Class"),
    QStringLiteral("Template"),  QStringLiteral("Data Type"), QStringLiteral("Component"),
    QStringLiteral("Node"),      QStringLiteral("Package"),
};

} // namespace

EditController::EditController(MainWindowContext &context, const MainWindowControls &controls,
                               ChangesController &changes)
    : m_context(context), m_controls(controls), m_changes(changes),
      m_cut(makeMenuItem(controls.window, QStringLiteral("mnuEditCut"), QStringLiteral("Cu&t"),
                         QKeySequence(QStringLiteral("Ctrl+X")), false)),
      m_copy(makeMenuItem(controls.window, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"),
                          QKeySequence(QStringLiteral("Ctrl+C")), false)),
      m_paste(makeMenuItem(controls.window, QStringLiteral("mnuEditPaste"), QStringLiteral("&Paste"),
                           QKeySequence(QStringLiteral("Ctrl+V")), false)),
      m_rename(makeMenuItem(controls.window, QStringLiteral("mnuEditRename"), QStringLiteral("&Rename node"), {},
                            false)),
      m_insertNode(makeMenuItem(controls.window, QStringLiteral("mnuEditInsertnode"), QStringLiteral("&Insert node"),
                                {}, false, false)),
      m_addConnection(makeMenuItem(controls.window, QStringLiteral("mnuEditAddconnection"),
                                   QStringLiteral("&Add connection"), {}, false, false)),
      m_deleteNode(makeMenuItem(controls.window, QStringLiteral("mnuEditDeletenode"), QStringLiteral("&Delete node"),
                                {}, false, false)),
      m_deleteConnection(makeMenuItem(controls.window, QStringLiteral("mnuEditDeleteconnection"),
                                      QStringLiteral("&Delete connection"), {}, false, false))
{
    connect(m_rename, &QAction::triggered, this, &EditController::RenameNode);
    connect(m_insertNode, &QAction::triggered, this, &EditController::InsertNode);
    connect(m_addConnection, &QAction::triggered, this, &EditController::AddConnection);
    connect(m_deleteConnection, &QAction::triggered, this, &EditController::DeleteConnection);
    connect(m_deleteNode, &QAction::triggered, this, &EditController::DeleteNode);
    // Hidden by design: shown with the other advanced commands.
    for (QAction *item : {m_insertNode, m_addConnection, m_deleteNode, m_deleteConnection})
        m_context.advancedCommands->add(item);
    // Showing or hiding the advanced commands works out the enabled states again.
    connect(m_context.advancedCommands, &AdvancedCommands::shownChanged, this, &EditController::updateActions);
}

EditController::~EditController() = default;

// The current node counts only while a diagram is open. Callers must expect null, which stands for
// both no diagram and no current node.
model::CNode *EditController::editedNode() const
{
    return m_context.diagramOpen ? m_context.state.currentNode : nullptr;
}

// With no node to edit, each condition is false and all five commands are disabled. Keep these
// tests in step with the ones at the top of the handlers.
void EditController::updateActions()
{
    const model::CNode *current = editedNode();
    m_rename->setEnabled(current != nullptr);
    m_insertNode->setEnabled(current && current->allowsChildren());
    m_addConnection->setEnabled(current && current->allowsConnections());
    // The root has no parent to go to: there is nothing to delete it from.
    m_deleteNode->setEnabled(current && current->allowsDeletion() && current->parent());
    m_deleteConnection->setEnabled(current && !current->exits().isEmpty());
}

QString EditController::commandText(const QString &what, const QString &subject)
{
    return what + u' ' + subject;
}

// Takes the member pointer by reference, so the first call stores the new dialog there and later
// calls return the same one. The main window is its parent and so owns it.
template <typename Dialog>
Dialog *EditController::dialog(Dialog *&made)
{
    if (!made) {
        made = new Dialog(m_controls.window);
        if (m_context.language)
            m_context.language->UpdateLanguage(made);
        // Has to follow the translation: the accessible names are copied from the label texts, and
        // those set in the dialog's constructor came from the built-in captions.
        made->nameBoxesFromLabels();
    }
    return made;
}

void EditController::RenameNode()
{
    model::CNode *node = editedNode();
    if (!node)
        return;
    const QString answer = m_context.services.prompts->askText(
        m_context.GetText(QStringLiteral("Rename node")), m_context.GetText(QStringLiteral("Enter new name for node:")),
        node->nodeName());
    // An empty answer changes nothing; the focus still goes back to the current entry below.
    if (!answer.isEmpty()) {
        // Put together before the push, so it carries the old name: renaming Customer to Client is
        // announced as "rename node Customer".
        const QString what = commandText(m_context.GetText(QStringLiteral("rename node")), node->nodeName());
        m_changes.push(new editing::RenameNodeCommand(m_context.state, *node, answer, what));
        m_context.GoToNode(node->id());
    }
    m_context.FocusCurrentEntry();
}

// Inserts a child below the current node. The name, type and id are all settled here before the
// command is made.
void EditController::InsertNode()
{
    model::CNode *parent = editedNode();
    if (!parent || !parent->allowsChildren())
        return;
    frmInsertNode *form = dialog(m_insertDialog);
    form->prepare(m_context.GetText(QStringLiteral("Select a node type...")), kInsertedTypes);
    // An accepted dialog with an empty name or no type is treated like a cancel.
    if (form->exec() == QDialog::Accepted && !form->nodeName().isEmpty() && !form->nodeType().isEmpty()) {
        const QString type = form->nodeType();
        const QString id = editing::InsertNodeCommand::NewNodeId(
            model::IdSource::system(), QDateTime::currentDateTime(), m_context.state.nodeIndex);
        const QString what = commandText(m_context.GetText(QStringLiteral("insert node")), form->nodeName());
        m_changes.push(new editing::InsertNodeCommand(m_context.state, *parent, form->nodeName(), type, id, what));
        // A type the user has not hidden is listed, so that the new node shows.
        ItemTypeFilter &types = m_context.itemTypes;
        // Without a list of types to show there is nothing to extend. If that list holds only
        // Actor and nothing is hidden, inserting a Class makes it Actor and Class; if Class is
        // among the hidden types, the list stays as it was.
        if (types.nodeTypesToShow && !types.nodeTypesToShow->contains(type) && !types.nodeTypesToHide.contains(type))
            types.nodeTypesToShow->insert(type);
    }
    // Goes to the parent, not to the new node, and does so after a cancel too. It comes after the
    // filter change, so the parent is shown with the new type already listed.
    m_context.GoToNode(parent->id());
    m_context.FocusCurrentEntry();
}

void EditController::AddConnection()
{
    model::CNode *from = editedNode();
    if (!from || !from->allowsConnections())
        return;
    // Tells whether the dialog is about to be made, which dialog() does not report. The signal
    // must be connected just once: a second connection would run listCandidates() twice for each
    // chosen type.
    frmAddConnection *form = m_addDialog;
    if (!form) {
        form = dialog(m_addDialog);
        connect(form, &frmAddConnection::typeChosen, this, &EditController::listCandidates);
    }
    m_candidates.clear();
    // Choosing the first type inside prepare() already emits typeChosen, so m_candidates is filled
    // before exec() starts. That is why the connection is made, and the old candidates cleared,
    // ahead of this call.
    form->prepare(from->allowedConnections());
    if (form->exec() == QDialog::Accepted) {
        // The row is -1 when no node is chosen. The test below checks the sign before the cast to
        // size_t, which would turn -1 into a huge index.
        const int row = form->targetRow();
        const QString type = form->connectionType();
        // The candidates were listed for this diagram while the dialog was open.
        if (row >= 0 && size_t(row) < m_candidates.size() && !type.isEmpty()) {
            model::CNode *target = m_candidates[size_t(row)];
            m_changes.push(new editing::AddConnectionCommand(
                m_context.state, *from, *target, type, form->direction(), model::IdSource::system().tickCount(),
                commandText(m_context.GetText(QStringLiteral("add connection")), type + u' ' + target->displayName())));
        }
    }
    // Drops the node pointers once the dialog is done, so none are kept while later edits change
    // the diagram.
    m_candidates.clear();
    if (m_context.presenter)
        m_context.presenter->ShowCurrentNode();
    m_context.FocusCurrentEntry();
}

// Fills the dialog's node list and m_candidates together, one entry in each per allowed node, so a
// row in the list is also an index into m_candidates. If the registry holds three nodes and the
// second is not allowed, row 1 is the third node.
void EditController::listCandidates(const QString &connectionType)
{
    const model::CNode *from = editedNode();
    m_candidates.clear();
    QStringList entries;
    if (from) {
        for (model::CNode *node : m_context.state.nodeRegistry) {
            // The table is asked about types alone. The current node is not left out, so it can be
            // offered as its own target when the table allows its type at both ends.
            if (!model::CConnectionTable::Allowed(from->nodeType(), node->nodeType(), connectionType))
                continue;
            entries.append(node->nodeName() + QStringLiteral(": ") + node->nodeType());
            m_candidates.push_back(node);
        }
    }
    // Already set when the first signal arrives, because dialog() stores the pointer before the
    // signal is connected.
    if (m_addDialog)
        m_addDialog->setCandidates(entries);
}

void EditController::DeleteConnection()
{
    model::CNode *node = editedNode();
    if (!node || node->exits().isEmpty())
        return;
    frmDeleteConnection *form = dialog(m_deleteDialog);
    QStringList names;
    // Filled in step with names, so one row number finds both the exit and the name shown for it.
    std::vector<const model::CExit *> exits;
    for (const model::CExit *exit : node->exits()) {
        // Named as the connections list names them.
        names.append(shownExitName(*exit, m_context.state));
        exits.push_back(exit);
    }
    form->prepare(names);
    if (form->exec() == QDialog::Accepted) {
        std::vector<const model::CExit *> ticked;
        QStringList tickedNames;
        // With rows 0 and 2 ticked out of three, the first and third exits go to the command, and
        // their names are joined as "A, C" in its text.
        for (const int row : form->tickedRows()) {
            ticked.push_back(exits[size_t(row)]);
            tickedNames.append(names.at(row));
        }
        // OK with nothing ticked pushes no command, so no empty step lands among the changes.
        if (!ticked.empty()) {
            const QString what = commandText(m_context.GetText(QStringLiteral("delete connection")),
                                             tickedNames.join(QStringLiteral(", ")));
            m_changes.push(new editing::DeleteConnectionCommand(m_context.state, *node, std::move(ticked), what));
        }
    }
    // Runs after a cancel as well; without a presenter there is no view to refresh.
    if (m_context.presenter)
        m_context.presenter->ShowCurrentNode();
    m_context.FocusCurrentEntry();
}

// Deletes the current node without asking first. The root is refused here as well as in
// updateActions(), since there would be no parent to move to.
void EditController::DeleteNode()
{
    model::CNode *node = editedNode();
    if (!node || !node->parent() || !node->allowsDeletion())
        return;
    // Fetched before the push, because the node may no longer be linked to its parent once the
    // command has taken it out.
    model::CNode *parent = node->parent();
    const QString what = commandText(m_context.GetText(QStringLiteral("delete node")), node->nodeName());
    m_changes.push(new editing::DeleteNodeCommand(m_context.state, *node, what));
    m_context.GoToNode(parent->id());
}

void EditController::AnnotationEdited(const QString &text)
{
    model::CNode *node = editedNode();
    // Text equal to the stored annotation pushes nothing, so putting the node's own annotation
    // back into the box does not count as an edit.
    if (!node || node->annotation() == text)
        return;
    const QString what = commandText(m_context.GetText(QStringLiteral("change annotation")), node->nodeName());
    // Unlike the other edits, this one neither goes to a node nor moves the focus, so the user can
    // go on typing.
    m_changes.push(new editing::AnnotateCommand(m_context.state, *node, text, m_changes.annotationGroup(), what));
}

} // namespace mainwindow
