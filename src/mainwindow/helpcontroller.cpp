#include "helpcontroller.h"

#include "frmhelp.h"
#include "iuserprompts.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include "app/programversion.h"

namespace mainwindow {

HelpController::HelpController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls),
      m_manual(makeMenuItem(controls.window, QStringLiteral("mnuHelpManual"), QStringLiteral("&Manual"))),
      m_about(makeMenuItem(controls.window, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About")))
{
    connect(m_manual, &QAction::triggered, this, &HelpController::ShowManual);
    connect(m_about, &QAction::triggered, this, &HelpController::ShowAbout);
}

void HelpController::ShowManual()
{
    if (!m_help) {
        // Owned by the main window, so it closes with it; not modal. Like every window made
        // after the language was applied, it keeps its built-in caption until one is chosen.
        m_help = new frmHelp(m_context.folders.applicationFolder + QStringLiteral("/manual.txt"), m_controls.window);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

QString HelpController::aboutText()
{
    return QStringLiteral("Talvora\t") + app::ProgramVersion()
        + QStringLiteral("\n\nReads diagrams aloud through your screen reader, one node at a time."
                         "\nBuilt with Qt, libxml2, libxslt, OpenAL Soft and SDL.");
}

void HelpController::ShowAbout()
{
    m_context.services.prompts->information(QStringLiteral("Talvora"), aboutText());
}

} // namespace mainwindow
