#pragma once

#include "mainwindowcontext.h"
#include "mainwindowcontrols.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMenu;

namespace devices {
class IVoice;
class JoystickReading;
} // namespace devices

namespace mainwindow {

class BookmarkController;
class BookmarkMenuEntries;
class ChangesController;
class CurrentEntryFocus;
class EditController;
class FindController;
class HelpController;
class JoystickController;
class KeyController;
class KeysHelpController;
class NodePresenter;
class OpenController;
class OrientationController;
class OwnerFocus;
class SaveController;
class SelfVoiceController;
class SettingsController;
class SoundController;
class ViewsController;
class frmShow;
class frmTactileOverlay;
class KeyStringSender;

/// The main window. It builds the controls, makes the controllers, places the commands each
/// controller owns in the menus, and runs the start-up and shutdown steps.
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
    /// The joystick's sink: each reading goes to the map while it is shown, else to this window.
    void JoystickEvent(const devices::JoystickReading &reading);
    /// Shows the items hidden by design for this run (--advanced-commands), whatever the setting.
    void ShowAdvancedCommands();
    /// The self-voicing voice; null until something was spoken.
    devices::IVoice *tts() const;

    MainWindowContext &context() { return m_context; }
    const MainWindowControls &controls() const { return m_controls; }
    BookmarkMenuEntries &bookmarkEntries() const { return *m_bookmarkEntries; }
    frmShow &itemTypeDialog() const { return *m_itemTypeDialog; }
    OrientationController &orientation() const { return *m_orientation; }
    KeysHelpController &keysHelp() const { return *m_keysHelp; }
    OpenController &opener() const { return *m_opener; }
    const KeyController &keyController() const { return *m_keys; }
    /// The window height the window returns to after a resize.
    int designHeight() const { return m_designHeight; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void makeControllers();
    void makeTactileTablet();
    void followDiagram();
    QMenu *addMenu(const QString &name, const QString &caption);
    QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &caption);
    QLabel *addLabel(const QString &name, const QString &caption);
    void fillMissingServices(const MainWindowServices &services);
    void nameBoxesFromLabels();
    void keepDesignHeight();
    int designWidth() const;

    struct OwnedServices;
    std::unique_ptr<OwnedServices> m_ownedServices;
    MainWindowContext m_context;
    MainWindowControls m_controls;
    QList<QLabel *> m_labels;
    QMenu *m_bookmarksMenu = nullptr;
    std::unique_ptr<BookmarkMenuEntries> m_bookmarkEntries;
    frmShow *m_itemTypeDialog = nullptr;
    std::unique_ptr<KeyStringSender> m_keySender;
    frmTactileOverlay *m_tactileOverlay = nullptr;
    QAction *m_exit = nullptr;
    QAction *m_menuBarKey = nullptr;
    // The controllers refer to the context and the services, so they are declared after them
    // and destroyed before them.
    std::unique_ptr<NodePresenter> m_presenter;
    std::unique_ptr<KeyController> m_keys;
    std::unique_ptr<OpenController> m_opener;
    std::unique_ptr<SaveController> m_saver;
    std::unique_ptr<ChangesController> m_changes;
    std::unique_ptr<EditController> m_edit;
    std::unique_ptr<FindController> m_find;
    std::unique_ptr<ViewsController> m_views;
    std::unique_ptr<BookmarkController> m_bookmarkCommands;
    std::unique_ptr<SettingsController> m_settings;
    std::unique_ptr<SoundController> m_sound;
    std::unique_ptr<SelfVoiceController> m_selfVoice;
    std::unique_ptr<HelpController> m_help;
    std::unique_ptr<KeysHelpController> m_keysHelp;
    std::unique_ptr<JoystickController> m_joystick;
    std::unique_ptr<OrientationController> m_orientation;
    std::unique_ptr<OwnerFocus> m_ownerFocus;
    std::unique_ptr<CurrentEntryFocus> m_currentEntryFocus;
    bool m_joystickStarted = false;
    bool m_unloaded = false;
    int m_designHeight = 0;
};

} // namespace mainwindow
