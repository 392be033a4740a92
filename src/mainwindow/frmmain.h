#pragma once

#include "mainwindowcontext.h"
#include "mainwindowcontrols.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMenu;

namespace devices {
class IVoice;
}

namespace mainwindow {

class BookmarkController;
class BookmarkMenu;
class FindController;
class HelpController;
class KeyController;
class NodePresenter;
class OpenController;
class SaveController;
class SelfVoiceController;
class SettingsController;
class SoundController;
class ViewsController;
class frmShow;

/// The main window. It builds the controls and menus, runs the start-up and shutdown steps and
/// hands every command to a controller of its own.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    /// Builds the window and runs the start-up steps up to, not including, the command line.
    explicit frmMain(const MainWindowFolders &folders, const MainWindowServices &services = {},
                     QWidget *parent = nullptr);
    ~frmMain() override;

    /// Opens the file named on the command line (trimmed; outer quotes removed).
    void OpenCommandLine(const QString &commandLine);
    void OpenDiagram(const QString &path);
    void GoToNode(const QString &id);
    void ShowCurrentNode();
    /// Shows the items hidden by design for this run (--advanced-commands), whatever the setting.
    void ShowAdvancedCommands();
    /// The self-voicing voice; null until something was spoken.
    devices::IVoice *tts() const;

    MainWindowContext &context() { return m_context; }
    const MainWindowControls &controls() const { return m_controls; }
    BookmarkMenu &bookmarkMenu() const { return *m_bookmarkMenu; }
    frmShow &itemTypeDialog() const { return *m_itemTypeDialog; }
    /// The window height the window returns to after a resize.
    int designHeight() const { return m_designHeight; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    QMenu *addMenu(const QString &name, const QString &caption);
    QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &caption);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut = {});
    QLabel *addLabel(const QString &name, const QString &caption);
    void fillMissingServices(const MainWindowServices &services);
    void nameBoxesFromLabels();
    void keepDesignHeight();

    struct OwnedServices;
    std::unique_ptr<OwnedServices> m_ownedServices;
    MainWindowContext m_context;
    MainWindowControls m_controls;
    QList<QLabel *> m_labels;
    std::unique_ptr<BookmarkMenu> m_bookmarkMenu;
    frmShow *m_itemTypeDialog = nullptr;
    NodePresenter *m_presenter = nullptr;
    KeyController *m_keys = nullptr;
    OpenController *m_opener = nullptr;
    SettingsController *m_settings = nullptr;
    SoundController *m_sound = nullptr;
    SelfVoiceController *m_selfVoice = nullptr;
    HelpController *m_help = nullptr;
    BookmarkController *m_bookmarkCommands = nullptr;
    FindController *m_find = nullptr;
    SaveController *m_saver = nullptr;
    ViewsController *m_views = nullptr;
    bool m_joystickStarted = false;
    bool m_unloaded = false;
    int m_designHeight = 0;
};

} // namespace mainwindow
