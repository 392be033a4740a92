#include "findcontroller.h"

#include "frmfind.h"
#include "iuserprompts.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include <QCheckBox>
#include <QLineEdit>

namespace mainwindow {

FindController::FindController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls),
      m_find(makeMenuItem(controls.window, QStringLiteral("mnuEditFind"), QStringLiteral("&Find"),
                          QKeySequence(QStringLiteral("Ctrl+F")), false)),
      m_findNext(makeMenuItem(controls.window, QStringLiteral("mnuEditFindnext"), QStringLiteral("Find &Next"),
                              QKeySequence(Qt::Key_F3), false))
{
    connect(m_find, &QAction::triggered, this, &FindController::Find);
    connect(m_findNext, &QAction::triggered, this, &FindController::FindNextCommand);
}

void FindController::updateActions()
{
    m_find->setEnabled(m_context.diagramOpen);
    m_findNext->setEnabled(m_context.diagramOpen);
}

void FindController::Find()
{
    // Made when first needed; like every dialog loaded after start-up it keeps its built-in
    // captions until a language is chosen while it exists.
    if (!m_dialog)
        m_dialog = new frmFind(m_controls.window);
    m_dialog->setFindText(m_findText);
    const int result = m_dialog->exec();
    // Typing and then cancelling still changes what F3 looks for.
    m_findText = m_dialog->findText();
    if (result == QDialog::Accepted)
        FindNext(m_dialog->searchBox()->text());
    m_context.FocusCurrentEntry();
}

void FindController::FindNextCommand()
{
    if (!m_findText.isEmpty())
        FindNext(m_findText);
}

bool FindController::ContainsText(const QString &text, const QString &part, const QLocale &locale)
{
    return locale.toUpper(text).contains(locale.toUpper(part), Qt::CaseInsensitive);
}

bool FindController::matches(const model::CNode &node, const QString &foldedText) const
{
    // Before the dialog is first shown its boxes are as they start: Items ticked, Annotation not.
    const bool names = m_dialog ? m_dialog->searchesNames() : true;
    const bool annotations = m_dialog ? m_dialog->searchesAnnotations() : false;
    if (names && m_locale.toUpper(node.name()).contains(foldedText, Qt::CaseInsensitive))
        return true;
    return annotations && m_locale.toUpper(node.annotation()).contains(foldedText, Qt::CaseInsensitive);
}

bool FindController::NodeMatches(const model::CNode &node, const QString &text) const
{
    return matches(node, m_locale.toUpper(text));
}

void FindController::FindNext(const QString &text)
{
    const model::DiagramState &state = m_context.state;
    const model::CNode *current = state.currentNode;
    const QString folded = m_locale.toUpper(text);

    // After the current node to the end, then from the start up to the current node, which
    // never matches itself.
    model::CNode *result = nullptr;
    bool pastCurrent = false;
    for (model::CNode *node : state.nodeRegistry) {
        if (!pastCurrent) {
            pastCurrent = node == current;
            continue;
        }
        if (matches(*node, folded)) {
            result = node;
            break;
        }
    }
    if (!result) {
        for (model::CNode *node : state.nodeRegistry) {
            if (node == current)
                break;
            if (matches(*node, folded)) {
                result = node;
                break;
            }
        }
    }

    if (!result) {
        m_context.services.prompts->warning(m_context.GetText(QStringLiteral("Not found")),
                                            m_context.GetText(QStringLiteral("Item not found")));
        return;
    }
    m_context.GoToNode(result->id());
}

} // namespace mainwindow
