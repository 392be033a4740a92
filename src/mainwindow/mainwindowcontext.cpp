/*
 * Shared helpers that forward a controller's request to the language, devices, presenter or node
 * list, and do without whichever of these is null.
 */
#include "mainwindowcontext.h"

#include "iannouncer.h"
#include "nodepresenter.h"

#include "devices/isoundplayer.h"
#include "localisation/clanguage.h"

#include <QAction>
#include <QWidget>

namespace mainwindow {

QString MainWindowContext::GetText(const QString &key) const
{
    return language ? language->GetText(key) : key;
}

void MainWindowContext::PlayErrorSound() const
{
    // A null option does not silence the sound; only an existing, unticked one does.
    if (soundsOption && !soundsOption->isChecked())
        return;
    if (services.sound)
        services.sound->playError();
}

void MainWindowContext::Announce(const QString &text) const
{
    if (services.announcer)
        services.announcer->announce(text);
}

void MainWindowContext::FocusCurrentEntry() const
{
    if (!window || !nodeList || !window->isVisible())
        return;
    // Activated before the focus is set, since keyboard input reaches only the active window.
    window->activateWindow();
    nodeList->setFocus(Qt::OtherFocusReason);
}

void MainWindowContext::GoToNode(const QString &id, const QString &way) const
{
    if (presenter)
        presenter->GoToNode(id, way);
}

} // namespace mainwindow
