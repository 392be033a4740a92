#pragma once

#include "frmhelp.h"
#include "mainwindowcontrols.h"

#include <QObject>
#include <QPointer>

namespace mainwindow {

class MainWindowContext;

/// Help Manual (the manual in its own window) and Help About.
class HelpController : public QObject
{
    Q_OBJECT
public:
    HelpController(MainWindowContext &context, const MainWindowControls &controls);

    QAction *manualAction() const { return m_manual; }
    QAction *aboutAction() const { return m_about; }

    void ShowManual();
    void ShowAbout();
    /// The help window once it was shown, else null.
    frmHelp *helpWindow() const { return m_help; }

    /// "Talvora", a tab and the version, then the credit lines.
    static QString aboutText();

private:
    MainWindowContext &m_context;
    MainWindowControls m_controls;
    QPointer<frmHelp> m_help;
    QAction *m_manual;
    QAction *m_about;
};

} // namespace mainwindow
