#include "frmmain.h"

#include "advancedcommands.h"
#include "bookmarkcontroller.h"
#include "bookmarkmenuentries.h"
#include "changescontroller.h"
#include "currententryfocus.h"
#include "dialogprompts.h"
#include "editcontroller.h"
#include "findcontroller.h"
#include "frmshow.h"
#include "frmtactileoverlay.h"
#include "helpcontroller.h"
#include "history.h"
#include "joystickcontroller.h"
#include "keycontroller.h"
#include "keyshelpcontroller.h"
#include "keystringsender.h"
#include "menuitem.h"
#include "nodepresenter.h"
#include "opencontroller.h"
#include "orientationcontroller.h"
#include "ownerfocus.h"
#include "savecontroller.h"
#include "selfvoicecontroller.h"
#include "settingscontroller.h"
#include "screenreaderannouncer.h"
#include "spokenannouncer.h"
#include "soundcontroller.h"
#include "viewscontroller.h"

#include "analysis/tactilegrid.h"
#include "devices/joystickreading.h"
#include "devices/modjoystickmanager.h"
#include "devices/openaldevice.h"
#include "devices/openalerrorsound.h"
#include "devices/openalspatialoutput.h"
#include "devices/silentspatialsound.h"
#include "localisation/clanguage.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QMenu>
#include <QTimer>

namespace mainwindow {

/// The stand-ins frmMain makes for every service it was not given.
struct frmMain::OwnedServices {
    // Opened before, and closed after, the sounds that play on it.
    std::unique_ptr<devices::OpenAlDevice> audioDevice;
    std::unique_ptr<localisation::cLanguage> language;
    std::unique_ptr<devices::ISoundPlayer> sound;
    std::unique_ptr<devices::ISpatialSound> spatialSound;
    std::unique_ptr<devices::ITactileGrid> tactileGrid;
    std::unique_ptr<devices::IJoystick> joystick;
    std::unique_ptr<IHistory> history;
    std::unique_ptr<IBookmarkCommands> bookmarks;
    std::unique_ptr<IUserPrompts> prompts;
    std::unique_ptr<IAnnouncer> announcer;
};

namespace {

template <typename Interface, typename StandIn, typename... Args>
Interface *orStandIn(Interface *given, std::unique_ptr<Interface> &owned, Args &&...args)
{
    if (given)
        return given;
    owned = std::make_unique<StandIn>(std::forward<Args>(args)...);
    return owned.get();
}

} // namespace

frmMain::frmMain(const MainWindowFolders &folders, const MainWindowServices &services, QWidget *parent)
    : QMainWindow(parent), m_ownedServices(std::make_unique<OwnedServices>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Talvora"));
    m_context.folders = folders;
    fillMissingServices(services);
    buildControls();
    // Loading: the language first. It is applied to the windows that exist, this one alone;
    // the dialogs made below keep their built-in captions until a language is chosen.
    m_ownedServices->language = std::make_unique<localisation::cLanguage>(folders.applicationFolder);
    m_context.language = m_ownedServices->language.get();
    makeControllers();
    buildMenus();
    followDiagram();
    m_context.language->UpdateLanguage(this);
    m_settings->setLanguageApplied([this] {
        // The language tables give the window its bare caption and leave the boxes' texts as
        // they were: both are made again in the new language.
        nameBoxesFromLabels();
        m_tactileOverlay->nameControls();
        m_opener->ShowCaption();
        m_presenter->ShowCurrentNode();
    });

    m_designHeight = sizeHint().height();
    resize(std::max(designWidth(), sizeHint().width()), m_designHeight);

    nameBoxesFromLabels();
    m_settings->Load();
    m_sound->Load();
    m_orientation->Load();
}

frmMain::~frmMain()
{
    // A joystick given to the window may outlive it.
    m_context.services.joystick->setSink({});
}

int frmMain::designWidth() const
{
    // Wide enough for 100 characters of the information boxes, so that a long operation is
    // read as one line and not cut in two by the wrapping.
    const QPlainTextEdit *info = m_controls.txtNodeInfo;
    const int text = info->fontMetrics().averageCharWidth() * 100 + 2 * int(info->document()->documentMargin());
    const int box = text + 2 * info->frameWidth() + info->verticalScrollBar()->sizeHint().width();
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    return box + margins.left() + margins.right();
}

void frmMain::makeControllers()
{
    m_context.window = this;
    m_context.nodeList = m_controls.lstNodes;
    m_context.advancedCommands = new AdvancedCommands(this);
    m_itemTypeDialog = new frmShow(m_context.itemTypes, m_context.state.nodeRegistry, this);
    m_bookmarksMenu = new QMenu(this);
    m_bookmarkEntries = std::make_unique<BookmarkMenuEntries>(m_bookmarksMenu);
    m_presenter = std::make_unique<NodePresenter>(m_context, m_controls);
    m_context.presenter = m_presenter.get();
    m_keys = std::make_unique<KeyController>(m_context, m_controls);
    m_opener = std::make_unique<OpenController>(m_context, m_controls, *m_bookmarkEntries, *m_itemTypeDialog);
    m_saver = std::make_unique<SaveController>(m_context, m_controls, *m_bookmarkEntries);
    m_changes = std::make_unique<ChangesController>(m_context, m_controls);
    m_edit = std::make_unique<EditController>(m_context, m_controls, *m_changes);
    connect(m_presenter.get(), &NodePresenter::annotationChanged, m_edit.get(), &EditController::AnnotationEdited);
    connect(m_saver.get(), &SaveController::saved, m_changes.get(), &ChangesController::Saved);
    connect(m_changes.get(), &ChangesController::unsavedChangesChanged, m_opener.get(), &OpenController::ShowCaption);
    m_opener->setMayReplaceDiagram([this] { return m_changes->MayDiscardChanges([this] { return m_saver->Save(); }); });
    m_find = std::make_unique<FindController>(m_context, m_controls);
    m_views = std::make_unique<ViewsController>(m_context, m_controls, *m_itemTypeDialog);
    m_bookmarkCommands = std::make_unique<BookmarkController>(m_context, m_controls, *m_bookmarkEntries);
    if (!m_context.services.bookmarks)
        m_context.services.bookmarks = m_bookmarkCommands.get();
    m_settings = std::make_unique<SettingsController>(m_context, m_controls);
    connect(m_context.soundsOption, &QAction::toggled, this,
            [this](bool checked) { m_context.services.spatialSound->setSoundsEnabled(checked); });
    connect(m_context.noteHintOption, &QAction::toggled, m_presenter.get(), &NodePresenter::NoteHintChanged);
    m_sound = std::make_unique<SoundController>(m_context, this);
    m_selfVoice = std::make_unique<SelfVoiceController>(m_context, m_controls);
    m_help = std::make_unique<HelpController>(m_context, m_controls);
    m_keysHelp = std::make_unique<KeysHelpController>(m_context, m_controls, *m_keys);
    m_orientation = std::make_unique<OrientationController>(m_context, m_controls);
    m_ownerFocus = std::make_unique<OwnerFocus>();
    m_currentEntryFocus = std::make_unique<CurrentEntryFocus>();
    makeTactileTablet();
    m_joystick = std::make_unique<JoystickController>(m_context, m_controls, *m_keySender);
    m_context.services.joystick->setSink([this](const devices::JoystickReading &reading) { JoystickEvent(reading); });
    m_exit = makeMenuItem(this, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
}

void frmMain::makeTactileTablet()
{
    // The tablet's buttons type into this window; its Result box receives every answer, shown
    // or not. Showing it is an advanced command.
    m_keySender = std::make_unique<KeyStringSender>();
    m_tactileOverlay = new frmTactileOverlay(
        *m_keySender, [this](const QString &key) { return m_context.GetText(key); }, this);
    if (!m_context.services.tactileOutput)
        m_context.services.tactileOutput = m_tactileOverlay;
    QAction *show = m_settings->showTactileTabletAction();
    show->setEnabled(true);
    m_context.advancedCommands->add(show);
    connect(show, &QAction::triggered, m_tactileOverlay, [this] {
        // Made before the language was read: it takes the language's captions when first shown.
        if (m_context.language)
            m_context.language->UpdateLanguage(m_tactileOverlay);
        m_tactileOverlay->nameControls();
        m_tactileOverlay->show();
        m_tactileOverlay->raise();
        m_tactileOverlay->activateWindow();
    });
}

void frmMain::followDiagram()
{
    // Every controller's commands follow the open diagram and the current node.
    const auto follow = [this](auto *controller) {
        using Controller = std::remove_pointer_t<decltype(controller)>;
        connect(m_opener.get(), &OpenController::diagramOpened, controller, &Controller::updateActions);
        connect(m_presenter.get(), &NodePresenter::currentNodeChanged, controller, &Controller::updateActions);
    };
    connect(m_opener.get(), &OpenController::diagramOpened, m_presenter.get(), &NodePresenter::DiagramOpened);
    connect(m_opener.get(), &OpenController::diagramOpened, m_changes.get(), &ChangesController::DiagramOpened);
    follow(m_saver.get());
    follow(m_edit.get());
    follow(m_changes.get());
    follow(m_find.get());
    follow(m_views.get());
    follow(m_bookmarkCommands.get());
    connect(m_changes.get(), &ChangesController::diagramEdited, m_bookmarkCommands.get(),
            &BookmarkController::FollowEdits);
    follow(m_orientation.get());
    follow(m_keysHelp.get());
    // What the diagram holds is said once it is open; other announcements of the open follow it.
    connect(m_opener.get(), &OpenController::diagramOpened, m_orientation.get(),
            &OrientationController::AnnounceOpenedDiagram);
}

void frmMain::fillMissingServices(const MainWindowServices &given)
{
    OwnedServices &owned = *m_ownedServices;
    MainWindowServices &services = m_context.services;
    const QString sounds = m_context.folders.applicationFolder + QStringLiteral("/sounds/");
    if (!given.sound || !given.spatialSound)
        owned.audioDevice = std::make_unique<devices::OpenAlDevice>();
    services.sound =
        orStandIn<devices::ISoundPlayer, devices::OpenAlErrorSound>(given.sound, owned.sound, sounds + "error.wav");
    if (given.spatialSound) {
        services.spatialSound = given.spatialSound;
    } else if (owned.audioDevice->isOpen()) {
        owned.spatialSound = std::make_unique<devices::modSpatialSound>(
            std::make_unique<devices::OpenAlSpatialOutput>(*owned.audioDevice, sounds + "spatial.wav"));
        services.spatialSound = owned.spatialSound.get();
    } else {
        owned.spatialSound = std::make_unique<devices::SilentSpatialSound>();
        services.spatialSound = owned.spatialSound.get();
    }
    services.tactileGrid = orStandIn<devices::ITactileGrid, analysis::TactileGrid>(given.tactileGrid, owned.tactileGrid);
    // Unless given, the on-screen tablet takes this place once the controllers exist.
    services.tactileOutput = given.tactileOutput;
    services.joystick = orStandIn<devices::IJoystick, devices::modJoystickManager>(given.joystick, owned.joystick);
    services.history = orStandIn<IHistory, History>(given.history, owned.history, m_context.state);
    // Unless given, the bookmark controller takes this place once the menus exist.
    services.bookmarks = given.bookmarks;
    services.prompts = orStandIn<IUserPrompts, DialogPrompts>(given.prompts, owned.prompts, this);
    services.makeVoice = given.makeVoice;
    // The screen reader speaks announcements; the program's own voice adds to it under
    // self-voicing and takes its place when no screen reader listens.
    services.announcer = orStandIn<IAnnouncer, ScreenReaderAnnouncer>(
        given.announcer, owned.announcer, *this, std::make_unique<SpokenAnnouncer>(given.makeVoice), [this] {
            return !QAccessible::isActive() || (m_selfVoice && m_selfVoice->selfVoiceAction()->isChecked());
        });
}

void frmMain::OpenCommandLine(const QString &commandLine)
{
    if (commandLine.trimmed().isEmpty())
        return;
    m_opener->OpenDiagram(OpenController::CommandLinePath(commandLine));
}

void frmMain::OpenDiagram(const QString &path)
{
    m_opener->OpenDiagram(path);
}

void frmMain::GoToNode(const QString &id)
{
    m_presenter->GoToNode(id);
}

void frmMain::ShowCurrentNode()
{
    m_presenter->ShowCurrentNode();
}

devices::IVoice *frmMain::tts() const
{
    return m_selfVoice->tts();
}

void frmMain::ShowAdvancedCommands()
{
    m_context.advancedCommands->setShown(true);
}

void frmMain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_joystickStarted) {
        m_joystickStarted = true;
        // No joystick attached is silent; only a device layer that cannot start is reported,
        // once the activation is over.
        if (!m_context.services.joystick->start()) {
            QTimer::singleShot(0, this, [this] {
                m_context.services.prompts->information(m_context.GetText(QStringLiteral("No joystick")),
                                                        m_context.services.joystick->error());
            });
        }
    }
    QMainWindow::changeEvent(event);
}

void frmMain::JoystickEvent(const devices::JoystickReading &reading)
{
    // While the map is open the stick sweeps the map, not the main window.
    views::frmMap *map = m_views->mapWindow();
    if (map && map->isVisible())
        map->JoystickCallback(reading.joystickX(), reading.joystickY(), reading.joystickButton());
    else
        m_joystick->JoystickCallback(reading);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    keepDesignHeight();
}

void frmMain::keepDesignHeight()
{
    // The window may change its width but returns to its height, unless maximised or minimised.
    if (!isVisible() || isMinimized() || isMaximized() || isFullScreen() || height() == m_designHeight)
        return;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isMinimized() && !isMaximized() && !isFullScreen() && height() != m_designHeight)
            resize(width(), m_designHeight);
    });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Unsaved changes are never thrown away unasked; Cancel keeps the window open.
    if (!m_unloaded && !m_changes->MayDiscardChanges([this] { return m_saver->Save(); })) {
        event->ignore();
        return;
    }
    if (!m_unloaded) {
        m_unloaded = true;
        m_context.services.spatialSound->ShutdownSpatialSound();
        m_settings->Store();
        m_sound->Store();
        m_orientation->Store();
        const auto windows = findChildren<QWidget *>();
        for (QWidget *window : windows) {
            if (window->isWindow())
                window->close();
        }
        m_context.services.joystick->setSink({});
        m_context.services.joystick->release();
        // The language object stores the language in force as it goes.
        m_context.language = nullptr;
        m_ownedServices->language.reset();
    }
    event->accept();
}

} // namespace mainwindow
