/*
 * Collects the keys that work in the focused control and shows them in a dialog. Triggering the
 * menu action notes the focused widget, makes the dialog on first use and fills it with the key
 * table's rows followed by the window's shortcut actions. When the dialog finishes, focus goes
 * back to the noted widget.
 */
#include "keyshelpcontroller.h"

#include "frmnodelist.h"
#include "keycontroller.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include <QAction>
#include <QApplication>

namespace mainwindow {

KeysHelpController::KeysHelpController(MainWindowContext &context, const MainWindowControls &controls,
                                       const KeyController &keys)
    : m_context(context), m_controls(controls), m_keys(keys),
      m_keysHelp(makeMenuItem(controls.window, QStringLiteral("mnuHelpKeys"), QStringLiteral("&Keys here"),
                              QKeySequence(Qt::Key_F1)))
{
    connect(m_keysHelp, &QAction::triggered, this, &KeysHelpController::ShowKeysHelp);
}

void KeysHelpController::updateActions()
{
    m_keysHelp->setEnabled(true);
}

QStringList KeysHelpController::KeysHelpLines(const QWidget *focus) const
{
    QStringList lines;
    for (const auto &[keys, what] : m_keys.KeysHelp(focus))
        lines << keys + QStringLiteral(": ") + what;
    // The menu commands reached by a shortcut, in the order they were made.
    for (const QAction *action : m_controls.window->findChildren<QAction *>()) {
        if (action->shortcut().isEmpty() || !action->isEnabled() || !action->isVisible() || action->text().isEmpty())
            continue;
        // Removing the access-key mark turns "&Keys here" with F1 into "F1: Keys here".
        lines << action->shortcut().toString(QKeySequence::PortableText) + QStringLiteral(": ")
                + QString(action->text()).remove(u'&');
    }
    return lines;
}

void KeysHelpController::ShowKeysHelp()
{
    // Read before the dialog is shown, because showing it can move the focus.
    QWidget *focus = QApplication::focusWidget();
    // The QPointer becomes null if this widget is destroyed meanwhile, and the finished handler
    // then skips it.
    m_returnFocus = focus;
    if (!m_dialog) {
        m_dialog = new frmNodeList(m_controls.window);
        m_dialog->setObjectName(QStringLiteral("frmKeysHelp"));
        connect(m_dialog, &QDialog::finished, this, [this] {
            // Runs first because it puts the focus on the node list, which would otherwise
            // override the restored widget.
            m_context.FocusCurrentEntry();
            // Back to the control the keys were listed for.
            if (m_returnFocus)
                m_returnFocus->setFocus(Qt::OtherFocusReason);
        });
    }
    frmNodeList::Entries entries;
    for (const QString &line : KeysHelpLines(focus))
        entries.append({line, QString()});
    m_dialog->showEntries(m_context.GetText(QStringLiteral("Keys here")), m_context.GetText(QStringLiteral("&Keys")),
                          entries);
}

} // namespace mainwindow
