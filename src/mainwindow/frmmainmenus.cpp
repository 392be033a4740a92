// The main window's menus, in their order, with their shortcuts and their states at start.
#include "frmmain.h"

#include "bookmarkcontroller.h"
#include "bookmarkmenuentries.h"
#include "changescontroller.h"
#include "editcontroller.h"
#include "findcontroller.h"
#include "helpcontroller.h"
#include "keyshelpcontroller.h"
#include "opencontroller.h"
#include "orientationcontroller.h"
#include "savecontroller.h"
#include "selfvoicecontroller.h"
#include "settingscontroller.h"
#include "soundcontroller.h"
#include "viewscontroller.h"

#include "localisation/taggedcontrols.h"

#include <QMenuBar>
#include <QProxyStyle>

namespace mainwindow {

namespace {

void tagMenu(QMenu *menu, const QString &name)
{
    localisation::tagControl(menu, QStringLiteral("frmMain"), name);
    localisation::tagControl(menu->menuAction(), QStringLiteral("frmMain"), name);
}

// A lone Alt press would put the focus on the menu bar; with a screen reader's Alt+letter
// that races with the label's access key, so the menu bar is reached with Alt+letter or F10.
// The menus take the same style: a screen reader's bridge may hand the Alt press of Alt+V
// over only after V has opened the View menu, and a menu closes on a lone Alt press.
class NoAltNavigationStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QMenu *frmMain::addMenu(const QString &name, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    tagMenu(menu, name);
    menu->setStyle(menuBar()->style());
    return menu;
}

QMenu *frmMain::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    tagMenu(menu, name);
    menu->setStyle(menuBar()->style());
    return menu;
}

void frmMain::buildMenus()
{
    auto *style = new NoAltNavigationStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);

    QMenu *file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    file->addActions({m_opener->newAction(), m_opener->openAction(), m_saver->saveAction(), m_saver->saveAsAction(),
                      m_views->exportTactileAction(), m_exit});

    QMenu *edit = addMenu(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    edit->addActions({m_changes->undoAction(), m_changes->redoAction()});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuBarUndo"));
    edit->addActions({m_edit->cutAction(), m_edit->copyAction(), m_edit->pasteAction(), m_find->findAction(),
                      m_find->findNextAction()});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuBar"));
    edit->addActions({m_edit->renameAction(), m_edit->insertNodeAction(), m_edit->addConnectionAction(),
                      m_edit->deleteNodeAction(), m_edit->deleteConnectionAction()});

    QMenu *view = addMenu(QStringLiteral("mnuView"), QStringLiteral("&View"));
    view->addActions({m_views->textViewAction(), m_views->graphicalViewAction(), m_views->mapViewAction(),
                      m_views->selectItemsAction()});

    QMenu *explore = addMenu(QStringLiteral("mnuExplore"), QStringLiteral("E&xplore"));
    explore->addActions(m_orientation->actions());

    // The numbered entries are already in the menu; the fixed items go before them.
    m_bookmarksMenu->setTitle(QStringLiteral("&Bookmarks"));
    tagMenu(m_bookmarksMenu, QStringLiteral("mnuBookmarks"));
    m_bookmarksMenu->setStyle(menuBar()->style());
    menuBar()->addMenu(m_bookmarksMenu);
    QAction *firstEntry = m_bookmarkEntries->entry(0);
    m_bookmarksMenu->insertAction(firstEntry, m_bookmarkCommands->addBookmarkAction());
    m_bookmarksMenu->insertSeparator(firstEntry)->setObjectName(QStringLiteral("mnuBar0"));

    QMenu *options = addMenu(QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    options->addActions({m_settings->representAction(), m_settings->showTactileTabletAction(),
                         m_settings->soundsAction(), m_sound->soundVolumeAction(), m_sound->headphonesAction(),
                         m_settings->noteHintAction()});
    QMenu *language = addSubmenu(options, QStringLiteral("mnuOptionsLanguage"), QStringLiteral("&Language"));
    language->addActions(m_settings->languageActions());
    options->addAction(m_selfVoice->selfVoiceAction());

    QMenu *help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    help->addActions({m_keysHelp->keysHelpAction(), m_help->manualAction(), m_help->aboutAction()});

    // F10 opens the menu bar at its first menu, as in other programs; the lone Alt does not.
    m_menuBarKey = new QAction(this);
    m_menuBarKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(m_menuBarKey);
    connect(m_menuBarKey, &QAction::triggered, this, [this, file] { menuBar()->setActiveAction(file->menuAction()); });
}

} // namespace mainwindow
