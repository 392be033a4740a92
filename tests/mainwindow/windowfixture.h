#pragma once

// Builds the real main window with recording devices, a private settings store and the
// program's own data folder, and types keys into it the way the keyboard would.

#include "fakes.h"

#include "mainwindow/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

struct WindowFixture {
    RecordingSound sound;
    RecordingSpatialSound spatial;
    RecordingTactileGrid grid;
    /// Set before create() to let the window make its own tactile grid instead of `grid`.
    bool ownTactileGrid = false;
    /// Likewise its own tactile tablet window instead of `tactileOutput`.
    bool ownTactileOutput = false;
    RecordingTactileOutput tactileOutput;
    RecordingJoystick joystick;
    /// Set before create() to drive the window with another joystick than `joystick`.
    devices::IJoystick *joystickDevice = nullptr;
    RecordingHistory history;
    RecordingBookmarks bookmarks;
    RecordingPrompts prompts;
    RecordingAnnouncer announcer;
    QTemporaryDir tempFolder;
    /// What the self-voicing voice was asked to say, and how many voices were made.
    QStringList spoken;
    int voicesMade = 0;
    /// Replace before create() to speak through a real voice.
    std::function<std::unique_ptr<devices::IVoice>()> makeVoice = [this] {
        ++voicesMade;
        return std::make_unique<RecordingVoice>(spoken);
    };
    std::unique_ptr<mainwindow::frmMain> window;

    mainwindow::MainWindowServices services()
    {
        mainwindow::MainWindowServices s;
        s.sound = &sound;
        s.spatialSound = &spatial;
        s.tactileGrid = ownTactileGrid ? nullptr : &grid;
        s.tactileOutput = ownTactileOutput ? nullptr : &tactileOutput;
        s.joystick = joystickDevice ? joystickDevice : &joystick;
        s.history = &history;
        s.bookmarks = &bookmarks;
        s.prompts = &prompts;
        s.announcer = &announcer;
        s.makeVoice = makeVoice;
        return s;
    }

    static QString dataFolder() { return QStringLiteral(TALVORA_DATA_DIR); }
    static QString fixture(const QString &name) { return QStringLiteral(TALVORA_FIXTURES_DIR "/") + name; }

    mainwindow::frmMain &create(const QString &applicationFolder = dataFolder())
    {
        window.reset();
        window = std::make_unique<mainwindow::frmMain>(
            mainwindow::MainWindowFolders{applicationFolder, tempFolder.path()}, services());
        return *window;
    }

    /// Shown and active, as the keyboard needs.
    mainwindow::frmMain &show()
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window did not become active");
        return *window;
    }

    mainwindow::frmMain &open(const QString &fixtureName)
    {
        if (!window)
            create();
        window->OpenDiagram(fixture(fixtureName));
        show();
        window->controls().lstNodes->setFocus();
        return *window;
    }

    /// A menu item by its control name ("mnuFileSave"), as the language tables know it.
    QAction *menuItem(const QString &name) const { return window->findChild<QAction *>(name); }
    QAction *menuItem(const char *name) const { return menuItem(QLatin1String(name)); }

    /// Like a key typed on the keyboard: it goes to the control with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
    }

    model::DiagramState &state() { return window->context().state; }
    QString currentID() { return state().currentNode ? state().currentNode->id() : QString(); }
    QStringList nodeEntries()
    {
        QStringList entries;
        const QListWidget *list = window->controls().lstNodes;
        for (int row = 0; row < list->count(); ++row)
            entries.append(list->item(row)->text());
        return entries;
    }
    QStringList connectionEntries()
    {
        QStringList entries;
        const QListWidget *list = window->controls().lstConnections;
        for (int row = 0; row < list->count(); ++row)
            entries.append(list->item(row)->text());
        return entries;
    }
    QString selectedNodeEntry()
    {
        const auto selected = window->controls().lstNodes->selectedItems();
        return selected.isEmpty() ? QString() : selected.constFirst()->text();
    }
};

/// Points the per-user settings at a fresh folder for the whole test program.
inline void useTemporarySettings(QTemporaryDir &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora")).clear();
}

/// Calls `open`, which shows a modal dialog of the given kind and waits in it, and runs `steps`
/// in the dialog once it is active; the steps must close it. Returns what went wrong: empty
/// when the dialog showed and the steps closed it.
template <typename Dialog>
QString inModalDialog(const std::function<void()> &open, const std::function<void(Dialog &)> &steps)
{
    bool ran = false;
    bool leftOpen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        // Activation arrives as an event of its own; the keys go to the dialog only then
        // (if it never comes, the steps' own checks fail).
        static_cast<void>(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        steps(*dialog);
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->reject();
        }
    });
    open();
    if (!ran)
        return QStringLiteral("no modal %1 showed").arg(QLatin1String(Dialog::staticMetaObject.className()));
    return leftOpen ? QStringLiteral("the steps left the dialog open") : QString();
}
