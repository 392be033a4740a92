// The positioned cue's options in the real window: the Sound Volume dialog (what a change plays,
// OK and Escape, where the focus goes back), the Sounds switch reaching the cue, and the
// Headphones item with a device that grants or refuses 3-D rendering.
#include "windowfixture.h"

#include "mainwindow/frmvolume.h"

#include "devices/cvoice.h"
#include "devices/silentspatialsound.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <functional>

// Triggers items of the Options menu in a real main window and checks what reaches the positioned
// sound, which a recording output notes as a list of words such as "stop" and "play". Before a
// case runs, init() clears the stored settings, builds a new window with shop.osd open and empties
// that list, so a case sees only calls it caused itself. Cases about the volume go through
// inVolumeDialog(), whose steps work the open dialog and close it; the level is then read from the
// fixture's sound object. The last case drops the fixture's window and builds one with no sound
// services.
class SoundTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Held by pointer so that a case can destroy the window early, or replace it to stand for a
    // restart.
    std::unique_ptr<WindowFixture> f;

    // Looks the recorder up through f at each call, so it follows a replaced fixture. Neither
    // helper may be called after f.reset().
    RecordingSpatialOutput &output() { return f->spatial.output(); }
    QAction *item(const char *name) { return f->menuItem(name); }

    /// Opens Options, Sound Volume and runs `steps` in the modal dialog; the steps must close it.
    void inVolumeDialog(const std::function<void(mainwindow::frmVolume &)> &steps)
    {
        const QString problem =
            inModalDialog<mainwindow::frmVolume>([this] { item("mnuOptionsSoundvolume")->trigger(); }, steps);
        // An empty string means success. QVERIFY2 returns from this function only, so after a
        // failure the calling case runs on with the failure already recorded.
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("Sound Volume: ") + problem));
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        // Must come before the window is made. One case stores level 10, and without the clearing
        // the cases that expect to start at 5 would depend on the order they run in.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora")).clear();
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("shop.osd"));
        // Cases compare the list as a whole, so whatever was recorded while the window started and
        // the diagram opened has to go.
        output().calls.clear();
    }
    // Also right for a case that has already reset f, since resetting an empty pointer does
    // nothing.
    void cleanup() { f.reset(); }

    void theDialogIsMadeAsDesigned()
    {
        inVolumeDialog([](mainwindow::frmVolume &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Sound Volume"));
            QVERIFY(dialog.isModal());
            QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            auto *label = dialog.findChild<QLabel *>(QStringLiteral("lblVolume"));
            QCOMPARE(label->text(), QStringLiteral("&Volume"));
            QCOMPARE(label->property("tag").toString(), QStringLiteral("frmVolume.lblVolume"));
            // The buddy link is what makes the mnemonic in "&Volume" move the focus to the slider.
            QCOMPARE(label->buddy(), dialog.slider());
            QCOMPARE(dialog.slider()->objectName(), QStringLiteral("sliVolume"));
            QCOMPARE(dialog.slider()->minimum(), 0);
            QCOMPARE(dialog.slider()->maximum(), 10);
            QCOMPARE(dialog.slider()->toolTip(), QStringLiteral(" Select the volume at which sounds are played. "));
            QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
            QCOMPARE(QApplication::focusWidget(), dialog.slider());
            // What a screen reader gets: a named slider and its value.
            QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(dialog.slider());
            QCOMPARE(slider->role(), QAccessible::Slider);
            QCOMPARE(slider->text(QAccessible::Name), QStringLiteral("Volume"));
            // With the settings cleared the level is 5, the middle of the range 0 to 10.
            QCOMPARE(slider->valueInterface()->currentValue().toInt(), 5);
            QTest::keyClick(dialog.slider(), Qt::Key_Escape);
        });
    }

    // Follows one level through the whole chain: a key moves the slider, the sound object takes
    // the new level and the output gets a stop and a play, then a later stop by itself. The key
    // presses build on each other, so adding or removing one shifts the levels expected further
    // down.
    void eachChangeSetsTheLevelPlaysTheCueAheadAndSilencesIt()
    {
        inVolumeDialog([this](mainwindow::frmVolume &dialog) {
            // Showing the dialog sets the slider from the level without a sound.
            QCOMPARE(dialog.slider()->value(), 5);
            QVERIFY(output().calls.isEmpty());
            QTest::keyClick(dialog.slider(), Qt::Key_Right);
            QCOMPARE(output().calls, QStringList({"stop", "play"}));
            // The level maps to the volume as 200 * level - 1800. The key moved the slider from 5
            // to 6, which gives -600.
            QCOMPARE(output().plays.last().masterVolume, 200 * 6 - 1800);
            QCOMPARE(output().plays.last().z, 1.f);
            QCOMPARE(output().plays.last().x, 0.f);
            // Silenced a moment later, long enough to be heard.
            QVERIFY(f->spatial.spatialSoundPlaying());
            // The two seconds are only an upper limit: the wait ends as soon as the cue is silent.
            QVERIFY(QTest::qWaitFor([this] { return !f->spatial.spatialSoundPlaying(); }, 2000));
            QCOMPARE(output().calls, QStringList({"stop", "play", "stop"}));
            // A change while the cue sounds ends it first (the new level), then plays again.
            QTest::keyClick(dialog.slider(), Qt::Key_Right);
            QTest::keyClick(dialog.slider(), Qt::Key_Left);
            // mid(3) skips the stop, play and stop checked above. The two keys must follow each
            // other without a wait, because a cue silenced in between would add a stop of its own
            // to the list.
            QCOMPARE(output().calls.mid(3), QStringList({"stop", "play", "stop", "play"}));
            QTest::keyClick(dialog.slider(), Qt::Key_Home);
            // Home goes to level 0, and 200 * 0 - 1800 is -1800.
            QCOMPARE(output().plays.last().masterVolume, -1800);
            QTest::keyClick(dialog.slider(), Qt::Key_Right);
            QTest::keyClick(dialog.slider(), Qt::Key_Right);
            QTest::keyClick(dialog.slider(), Qt::Key_Return); // OK is the default button
            QVERIFY(!dialog.isVisible());
            QVERIFY(!f->spatial.spatialSoundPlaying()); // closing ends the test cue
        });
        // Home gave 0 and two steps right gave 2; closing with OK keeps that level.
        QCOMPARE(f->spatial.GetSoundVolume(), 2);
        // The focus is back on the main window's current entry.
        QVERIFY(QTest::qWaitFor([this] { return QApplication::focusWidget() == f->window->controls().lstNodes; }));

        // Escape is OK too; the next opening shows the level in force.
        inVolumeDialog([this](mainwindow::frmVolume &dialog) {
            QCOMPARE(dialog.slider()->value(), 2);
            QTest::keyClick(dialog.slider(), Qt::Key_End);
            QTest::keyClick(dialog.slider(), Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        // End gave 10, and Escape did not take it back.
        QCOMPARE(f->spatial.GetSoundVolume(), 10);
        f->window->close();
        // Reads through a QSettings object of its own after the window has closed, so the check is
        // of the stored value and not of the level held in memory.
        QCOMPARE(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora"))
                     .value(QStringLiteral("Options/Sound volume"))
                     .toString(),
                 QStringLiteral("10"));
    }

    // The Sounds item is a switch: the first trigger turns the sounds off, the second turns them
    // on again.
    void soundsOffKeepsTheTestCueSilent()
    {
        item("mnuOptionsSounds")->trigger();
        inVolumeDialog([this](mainwindow::frmVolume &dialog) {
            QTest::keyClick(dialog.slider(), Qt::Key_Left);
            // Looks only for "play", because other calls such as "stop" may be recorded even with
            // the sounds off.
            QVERIFY(!output().calls.contains(QStringLiteral("play")));
            QTest::keyClick(dialog.slider(), Qt::Key_Escape);
        });
        QCOMPARE(f->spatial.GetSoundVolume(), 4); // the level still changes
        item("mnuOptionsSounds")->trigger();
        // The counter-check: with the sounds on again a cue does reach the output, so the silence
        // above came from the switch and not from a recorder that notes nothing.
        f->spatial.PlayDirectionSound(3);
        QVERIFY(output().calls.contains(QStringLiteral("play")));
    }

    void theDialogFollowsALanguageChosenWhileItIsLoaded()
    {
        // Opens and closes the dialog once in English, so that the language changes after the
        // dialog has already been used.
        inVolumeDialog([](mainwindow::frmVolume &dialog) { dialog.okButton()->click(); });
        f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageGerman"))->trigger();
        inVolumeDialog([](mainwindow::frmVolume &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Lautstärke"));
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblVolume"))->text(), QStringLiteral("&Lautstärke"));
            QCOMPARE(dialog.slider()->accessibleName(), QStringLiteral("Lautstärke"));
            dialog.okButton()->click();
        });
        QCOMPARE(item("mnuOptionsHeadphones")->text(), QStringLiteral("Kop&fhörer (3D-Klang)"));
    }

    void headphonesAskForThreeDimensionalSoundAndAreRemembered()
    {
        QAction *headphones = item("mnuOptionsHeadphones");
        QVERIFY(headphones->isVisible());
        QVERIFY(headphones->isCheckable());
        QVERIFY(!headphones->isChecked());
        QCOMPARE(headphones->text(), QStringLiteral("&Headphones (3-D sound)"));
        const QList<QAction *> options = f->window->findChild<QMenu *>(QStringLiteral("mnuOptions"))->actions();
        // The item must stand directly below Sound Volume in the menu.
        QCOMPARE(options.indexOf(headphones), options.indexOf(item("mnuOptionsSoundvolume")) + 1);

        headphones->trigger();
        // The whole list is compared: ticking the item asks the device for headphones once and
        // plays nothing.
        QCOMPARE(output().calls, QStringList({"headphones on"}));
        QVERIFY(headphones->isChecked());
        f->window->close();

        // Stands for a restart. init() does not run in between, so the settings stored by the
        // first window are still there. The new fixture is built before the assignment destroys
        // the old one, which is why the old window is closed first.
        f = std::make_unique<WindowFixture>();
        f->create();
        QVERIFY(item("mnuOptionsHeadphones")->isChecked());
        // Asked for once the sound has started.
        QCOMPARE(output().calls.mid(output().calls.indexOf(QStringLiteral("start"))).filter(QStringLiteral("headphones")),
                 QStringList({"headphones on"}));
        item("mnuOptionsHeadphones")->trigger();
        QCOMPARE(output().calls.last(), QStringLiteral("headphones off"));
    }

    // A checkable action ticks itself when triggered. Finding it unticked afterwards shows that
    // the refusal came back from the device and that the window undid the tick.
    void aDeviceThatRefusesHeadphonesLeavesTheItemUnticked()
    {
        output().hrtfGranted = false;
        item("mnuOptionsHeadphones")->trigger();
        QCOMPARE(output().calls, QStringList({"headphones on"}));
        QVERIFY(!item("mnuOptionsHeadphones")->isChecked());
    }

    void withoutAnyAudioDeviceOrSpeechServiceEveryCommandStillWorks()
    {
        // OpenAL's wave backend without a file opens no device; no speech service listens.
        QTemporaryDir nowhere;
        // The variables must be set before the window is built, so that its own sound and voice
        // find them when they start. The files named below lie in a new, empty folder and do not
        // exist.
        qputenv("ALSOFT_DRIVERS", "wave");
        qputenv("ALSOFT_CONF", nowhere.filePath(QStringLiteral("none.conf")).toLocal8Bit());
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + nowhere.filePath(QStringLiteral("none.sock")).toLocal8Bit());
        // From here on f is null, so the rest of the case uses the local window and not item(),
        // output() or inVolumeDialog().
        f.reset();
        // Declared before the window and so destroyed after it: the window works in this fixture's
        // temporary folder.
        WindowFixture bare;
        mainwindow::MainWindowServices services = bare.services();
        // With these three left null the window has to make its own sound and voice, which the
        // cast below and the one to cVoice rely on.
        services.sound = nullptr;
        services.spatialSound = nullptr;
        services.makeVoice = nullptr;
        mainwindow::frmMain window(mainwindow::MainWindowFolders{WindowFixture::dataFolder(), bare.tempFolder.path()},
                                   services);
        // The cast gives null for another type, so this proves that the window fell back to the
        // silent sound.
        QVERIFY(dynamic_cast<devices::SilentSpatialSound *>(window.context().services.spatialSound));
        window.ShowAdvancedCommands();
        window.OpenDiagram(WindowFixture::fixture(QStringLiteral("shop.osd")));
        window.show();
        // Without an active window QApplication::focusWidget() can be null, and the keys below are
        // sent to it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.controls().lstNodes->setFocus();
        // The widget with the focus is asked for again before each key, since a move may change
        // it.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(QApplication::focusWidget(), key); // moves and error sounds alike
        QCOMPARE(window.context().state.currentNode->id(), QStringLiteral("shop"));

        window.findChild<QAction *>(QStringLiteral("mnuOptionsSelfvoice"))->trigger();
        window.controls().txtJoystick->setText(QStringLiteral("Customer"));
        QVERIFY(window.tts());
        // The voice may find out only after a while that no service answers, so this waits up to
        // five seconds.
        QVERIFY(QTest::qWaitFor([&] { return !static_cast<devices::cVoice *>(window.tts())->isAvailable(); }, 5000));

        QAction *headphones = window.findChild<QAction *>(QStringLiteral("mnuOptionsHeadphones"));
        headphones->trigger();
        QVERIFY(!headphones->isChecked()); // nothing to render on
        // Calls the shared helper directly, because inVolumeDialog() takes its menu item from f.
        const QString problem = inModalDialog<mainwindow::frmVolume>(
            [&] { window.findChild<QAction *>(QStringLiteral("mnuOptionsSoundvolume"))->trigger(); },
            [](mainwindow::frmVolume &dialog) {
                QTest::keyClick(dialog.slider(), Qt::Key_Right);
                QTest::keyClick(dialog.slider(), Qt::Key_Escape);
            });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // One step up from 5: the silent sound still keeps the level.
        QCOMPARE(window.context().services.spatialSound->GetSoundVolume(), 6);
        window.findChild<QAction *>(QStringLiteral("mnuOptionsSounds"))->trigger();
        QVERIFY(window.close());
        qunsetenv("SPEECHD_ADDRESS");
    }
};

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
