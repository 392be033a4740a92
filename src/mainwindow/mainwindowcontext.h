#pragma once

#include "itemtypefilter.h"

#include "app/standardfolders.h"
#include "model/diagramstate.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace devices {
class IJoystick;
class ISoundPlayer;
class ISpatialSound;
class ITactileGrid;
class ITactileOutput;
class IVoice;
} // namespace devices

namespace localisation {
class cLanguage;
}

namespace mainwindow {

class AdvancedCommands;
class IAnnouncer;
class IBookmarkCommands;
class IHistory;
class IUserPrompts;
class NodePresenter;

/// The devices and later-built parts the window calls out to. frmMain fills every pointer it is
/// not given with a stand-in of its own, so none is null once the window exists.
struct MainWindowServices {
    devices::ISoundPlayer *sound = nullptr;
    devices::ISpatialSound *spatialSound = nullptr;
    devices::ITactileGrid *tactileGrid = nullptr;
    devices::ITactileOutput *tactileOutput = nullptr;
    devices::IJoystick *joystick = nullptr;
    IHistory *history = nullptr;
    IBookmarkCommands *bookmarks = nullptr;
    IUserPrompts *prompts = nullptr;
    /// Says what no focus event tells a screen reader; the program's own voice unless given.
    IAnnouncer *announcer = nullptr;
    /// Makes the voice for self-voicing when it is first needed; speech-dispatcher when empty.
    std::function<std::unique_ptr<devices::IVoice>()> makeVoice;
};

/// Where the program finds its data and writes its scratch files.
using MainWindowFolders = app::ProgramFolders;

/// What the main window's controllers share: the open diagram, the language, the devices and
/// the item-type filter. Controllers reach each other's work only through this object.
class MainWindowContext
{
public:
    model::DiagramState state;
    localisation::cLanguage *language = nullptr;
    MainWindowServices services;
    MainWindowFolders folders;
    ItemTypeFilter itemTypes;
    /// The file name the open dialog last returned; Save writes to it.
    QString currentFileName;
    /// Collects typed characters for the tactile grid between two Ctrl+F12.
    bool tactileBufferMode = false;
    /// Set once a diagram has been opened; the window never goes back to having none.
    bool diagramOpen = false;
    /// The open diagram was changed since it was opened or last saved.
    bool unsavedChanges = false;
    /// The Sounds option's menu item; its tick gates every sound.
    QAction *soundsOption = nullptr;
    /// The items hidden by design; controllers add theirs to it.
    AdvancedCommands *advancedCommands = nullptr;
    /// The "Represent relationships as nodes" option's menu item; its tick decides how XMI is read.
    QAction *representOption = nullptr;
    /// The "Say when a node has a note" option's menu item; unticked, no entry hints at a note.
    QAction *noteHintOption = nullptr;
    NodePresenter *presenter = nullptr;
    /// The main window and its node list, for FocusCurrentEntry.
    QWidget *window = nullptr;
    QWidget *nodeList = nullptr;

    /// The translation of an English message key (the key itself when there is none).
    QString GetText(const QString &key) const;
    /// The error cue, when Sounds is ticked.
    void PlayErrorSound() const;
    /// Says the text to the user (see IAnnouncer).
    void Announce(const QString &text) const;
    /// Goes to a node (see NodePresenter::GoToNode).
    void GoToNode(const QString &id, const QString &way = {}) const;
    /// After a dialog: the main window active again, the keyboard on the current node's entry.
    void FocusCurrentEntry() const;
};

} // namespace mainwindow
