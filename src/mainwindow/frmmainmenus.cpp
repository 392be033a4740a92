// The main window's menus, in their order, with their shortcuts and their states at start.
#include "frmmain.h"

#include "bookmarkmenu.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QProxyStyle>

namespace mainwindow {

namespace {

void tagControl(QObject *control, const QString &name)
{
    control->setObjectName(name);
    control->setProperty("tag", QStringLiteral("frmMain.") + name);
}

void setStates(QAction *item, bool enabled, bool visible = true)
{
    item->setEnabled(enabled);
    item->setVisible(visible);
}

// A lone Alt press would put the focus on the menu bar; with a screen reader's Alt+letter
// that races with the label's access key, so the menu bar is reached with Alt+letter or F10.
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
    tagControl(menu, name);
    tagControl(menu->menuAction(), name);
    return menu;
}

QMenu *frmMain::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    tagControl(menu, name);
    tagControl(menu->menuAction(), name);
    return menu;
}

QAction *frmMain::addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    tagControl(item, name);
    item->setShortcut(shortcut);
    return item;
}

void frmMain::buildMenus()
{
    auto *style = new NoAltNavigationStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);

    QMenu *file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    setStates(addItem(file, QStringLiteral("mnuFileNew"), QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N"))),
              false, false);
    addItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open"), QKeySequence(QStringLiteral("Ctrl+O")));
    setStates(addItem(file, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"), QKeySequence(QStringLiteral("Ctrl+S"))),
              false);
    setStates(addItem(file, QStringLiteral("mnuFileSaveas"), QStringLiteral("Save &As")), false);
    addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));

    QMenu *edit = addMenu(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    setStates(addItem(edit, QStringLiteral("mnuEditCut"), QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X"))), false);
    setStates(addItem(edit, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C"))), false);
    setStates(addItem(edit, QStringLiteral("mnuEditPaste"), QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V"))), false);
    setStates(addItem(edit, QStringLiteral("mnuEditFind"), QStringLiteral("&Find"), QKeySequence(QStringLiteral("Ctrl+F"))), false);
    setStates(addItem(edit, QStringLiteral("mnuEditFindnext"), QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3)), false);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuBar"));
    setStates(addItem(edit, QStringLiteral("mnuEditRename"), QStringLiteral("&Rename node")), false);
    setStates(addItem(edit, QStringLiteral("mnuEditInsertnode"), QStringLiteral("&Insert node")), false, false);
    setStates(addItem(edit, QStringLiteral("mnuEditAddconnection"), QStringLiteral("&Add connection")), false, false);
    setStates(addItem(edit, QStringLiteral("mnuEditDeletenode"), QStringLiteral("&Delete node")), false, false);
    setStates(addItem(edit, QStringLiteral("mnuEditDeleteconnection"), QStringLiteral("&Delete connection")), false, false);

    QMenu *view = addMenu(QStringLiteral("mnuView"), QStringLiteral("&View"));
    setStates(addItem(view, QStringLiteral("mnuViewTextview"), QStringLiteral("&Text view"), QKeySequence(QStringLiteral("Ctrl+T"))), false);
    setStates(addItem(view, QStringLiteral("mnuViewGraphical"), QStringLiteral("&Graphical view")), false);
    setStates(addItem(view, QStringLiteral("mnuViewMapview"), QStringLiteral("&Map view"), QKeySequence(QStringLiteral("Ctrl+M"))), false);
    setStates(addItem(view, QStringLiteral("mnuOptionsSelectitems"), QStringLiteral("&Select items to view")), false);

    QMenu *bookmarks = addMenu(QStringLiteral("mnuBookmarks"), QStringLiteral("&Bookmarks"));
    setStates(addItem(bookmarks, QStringLiteral("mnuBookmarksAddbookmark"), QStringLiteral("&Add bookmark"),
                      QKeySequence(QStringLiteral("Ctrl+B"))),
              false);
    bookmarks->addSeparator()->setObjectName(QStringLiteral("mnuBar0"));
    QAction *firstBookmark = bookmarks->addAction(QString());
    firstBookmark->setObjectName(QStringLiteral("mnuBookmarkList"));
    firstBookmark->setVisible(false);
    m_bookmarkMenu = std::make_unique<BookmarkMenu>(bookmarks, firstBookmark);

    QMenu *options = addMenu(QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    QAction *represent = addItem(options, QStringLiteral("mnuOptionsRepresent"), QStringLiteral("&Represent relationships as nodes"));
    represent->setCheckable(true);
    represent->setVisible(false);
    addItem(options, QStringLiteral("mnuOptionsShowtactiletablet"), QStringLiteral("Show &tactile tablet"))->setVisible(false);
    QAction *sounds = addItem(options, QStringLiteral("mnuOptionsSounds"), QStringLiteral("&Sounds"));
    sounds->setCheckable(true);
    sounds->setChecked(true);
    addItem(options, QStringLiteral("mnuOptionsSoundvolume"), QStringLiteral("Sound &Volume..."));
    QMenu *language = addSubmenu(options, QStringLiteral("mnuOptionsLanguage"), QStringLiteral("&Language"));
    auto *languages = new QActionGroup(language);
    const QList<QPair<QString, QString>> languageItems = {
        {QStringLiteral("English"), QStringLiteral("&English")},
        {QStringLiteral("Italian"), QStringLiteral("&Italiano")},
        {QStringLiteral("Dutch"), QStringLiteral("Ne&derlands")},
        {QStringLiteral("German"), QStringLiteral("&Deutsch")},
    };
    for (const auto &[languageName, caption] : languageItems) {
        // Each language names itself, so these items carry no tag and are never translated.
        QAction *item = language->addAction(caption);
        item->setObjectName(QStringLiteral("mnuOptionsLanguage") + languageName);
        item->setData(languageName);
        item->setCheckable(true);
        languages->addAction(item);
    }
    QAction *selfVoice = addItem(options, QStringLiteral("mnuOptionsSelfvoice"), QStringLiteral("Speak &connections"));
    selfVoice->setCheckable(true);
    setStates(selfVoice, false, false);

    QMenu *help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    addItem(help, QStringLiteral("mnuHelpManual"), QStringLiteral("&Manual"));
    addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About"));

    m_context.soundsOption = sounds;
}

} // namespace mainwindow
