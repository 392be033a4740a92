// The joystick in the real main window: the Joystick box names the neighbour the stick points
// at, the cue sounds while the box has the focus, the buttons go to the neighbour or move the
// focus through the window's access keys, the hat types arrow keys, and while the map is open
// the stick drives the map instead. Readings are handed to the window's sink as the device
// manager would; the last case drives the window through an SDL virtual joystick.
#include "windowfixture.h"

#include "devices/joystickreading.h"
#include "devices/modjoystickmanager.h"
#include "views/frmmap.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <SDL.h>

namespace {

constexpr int kRest = 32767;
constexpr int kMax = 65535;

} // namespace

class JoystickTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;
    // Outlives the window it is given to.
    std::unique_ptr<devices::modJoystickManager> m_manager;
    devices::JoystickReading m_reading;
    quint32 m_now = 100000;

    /// One device event: the stick at (x, y), `button` held (−1 none), the hat at `hat`
    /// hundredths of a degree, `after` ms after the previous event.
    void event(int x, int y, int button = -1, int hat = -1, quint32 after = 250)
    {
        devices::JoystickState state;
        state.x = x;
        state.y = y;
        state.hat = hat;
        if (button >= 0)
            state.buttons[size_t(button)] = true;
        m_now += after;
        m_reading.Read(state, m_now);
        f->joystick.sink(m_reading);
    }
    model::CNode *node(const QString &id) { return f->state().nodeRegistry.find(id); }
    QLineEdit *box() const { return f->window->controls().txtJoystick; }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        // A language chosen in one case stays out of the next.
        useTemporarySettings(m_settings);
        m_reading = {};
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("joystick.osd"));
        f->window->GoToNode(QStringLiteral("hub"));
        f->window->controls().lstNodes->setFocus();
        QVERIFY(f->joystick.sink);
    }
    void cleanup()
    {
        f.reset();
        m_manager.reset();
    }

    void theBoxNamesTheNeighbourTheStickPointsAt()
    {
        event(kRest, kRest);
        QCOMPARE(box()->text(), QStringLiteral("Now in ") + node(QStringLiteral("hub"))->neighbourName(16));
        QCOMPARE(box()->selectedText(), box()->text());
        event(kMax, kRest); // straight right
        QCOMPARE(box()->text(), QStringLiteral("East: Class"));
        QCOMPARE(box()->selectedText(), box()->text());
        event(kRest, 0); // forward: nothing lies there
        QCOMPARE(box()->text(), QString());
        // In the user's language.
        f->menuItem("mnuOptionsLanguageGerman")->trigger();
        event(kRest, kRest);
        QCOMPARE(box()->text(), QStringLiteral("Jetzt in ") + node(QStringLiteral("hub"))->neighbourName(16));
        // A one-character name is shown alone.
        node(QStringLiteral("hub"))->setNeighbour(16, QStringLiteral("hub"), QStringLiteral("H"));
        event(kRest, kRest);
        QCOMPARE(box()->text(), QStringLiteral("H"));
    }

    void theCueSoundsOnlyWhileTheBoxHasTheFocus()
    {
        event(kMax, kRest);
        QVERIFY(f->spatial.directions.isEmpty());
        f->press(Qt::Key_J, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), box());
        // Every event restarts the cue: silenced, then played from the stick's side.
        const int silenced = f->spatial.silenced;
        event(kMax, kRest);
        event(kMax, kRest);
        QCOMPARE(f->spatial.directions, (QList<int>{6, 6}));
        QCOMPARE(f->spatial.silenced, silenced + 2);
        // Silent where the box says nothing, and at rest.
        event(kMax, kMax);
        QCOMPARE(box()->text(), QString());
        event(kRest, kRest);
        QCOMPARE(f->spatial.directions.size(), 2);
        QCOMPARE(f->spatial.silenced, silenced + 4);
    }

    void theFirstButtonGoesToTheNeighbourOnceIn200Milliseconds()
    {
        event(kRest, kRest, 0); // at rest: nowhere to go
        QCOMPARE(f->currentID(), QStringLiteral("hub"));
        event(kMax, kRest, -1, -1, 300);
        event(kMax, kRest, 0, -1, 300);
        QCOMPARE(f->currentID(), QStringLiteral("east"));
        f->window->GoToNode(QStringLiteral("hub"));
        event(kMax, kRest, -1, -1, 100);
        event(kMax, kRest, 0, -1, 100); // 200 ms after its acceptance
        QCOMPARE(f->currentID(), QStringLiteral("hub"));
        event(kMax, kRest, 0, -1, 1); // 201 ms: held, and accepted again
        QCOMPARE(f->currentID(), QStringLiteral("east"));
    }

    void theFirstButtonFollowsTheSelectedConnectionInTheConnectionList()
    {
        QListWidget *connections = f->window->controls().lstConnections;
        QVERIFY(connections->count() > 0);
        connections->setFocus();
        connections->setCurrentRow(0);
        event(kRest, 0, 0); // forward, where nothing lies: the Space does it
        QCOMPARE(f->currentID(), QStringLiteral("east"));
    }

    void theOtherButtonsMoveTheFocusThroughTheAccessKeys_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("language");
        QTest::newRow("1") << 1 << "lstNodes" << "English";
        QTest::newRow("2") << 2 << "txtNodeInfo" << "English";
        QTest::newRow("3") << 3 << "txtConnectionInfo" << "English";
        QTest::newRow("4") << 4 << "lstConnections" << "English";
        QTest::newRow("6") << 6 << "txtJoystick" << "English";
        QTest::newRow("7") << 7 << "txtJoystick" << "English";
        QTest::newRow("8") << 8 << "txtAnnotation" << "English";
        // The access keys of the captions shown: "&Verbindungen", "&Anmerkung".
        QTest::newRow("4 in German") << 4 << "lstConnections" << "German";
        QTest::newRow("8 in German") << 8 << "txtAnnotation" << "German";
        QTest::newRow("1 in Italian") << 1 << "lstNodes" << "Italian";
    }
    void theOtherButtonsMoveTheFocusThroughTheAccessKeys()
    {
        QFETCH(int, button);
        QFETCH(QString, control);
        QFETCH(QString, language);
        f->menuItem(QStringLiteral("mnuOptionsLanguage") + language)->trigger();
        // From a box the button does not lead to.
        QWidget *start = button == 2 ? static_cast<QWidget *>(f->window->controls().txtAnnotation)
                                     : static_cast<QWidget *>(f->window->controls().txtNodeInfo);
        start->setFocus();
        event(kRest, kRest, button);
        QCOMPARE(QApplication::focusWidget()->objectName(), control);
        QCOMPARE(f->currentID(), QStringLiteral("hub"));
        QCOMPARE(f->sound.errors, 0);
    }

    void theSixthButtonOnANodeWithoutADrawingIsAnError()
    {
        event(kRest, kRest, 5);
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(QApplication::focusWidget(), f->window->controls().lstNodes);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void theHatTypesArrowKeys()
    {
        event(kRest, kRest, -1, 27000); // left: to the parent in the node list
        QCOMPARE(f->currentID(), QStringLiteral("shapes"));
        event(kRest, kRest, -1, 4500); // a diagonal types nothing
        event(kRest, kRest, -1, 13500);
        QCOMPARE(f->currentID(), QStringLiteral("shapes"));
        event(kRest, kRest, -1, 9000); // right: to the first child
        QCOMPARE(f->currentID(), QStringLiteral("hub"));
    }

    void whileTheMapIsOpenTheStickDrivesTheMap()
    {
        // Dutch: the View menu is "Beel&d" and its item "&Kaartweergave".
        f->menuItem("mnuOptionsLanguageDutch")->trigger();
        f->window->GoToNode(QStringLiteral("shapes"));
        event(kRest, kRest);
        const QString mainBox = box()->text();
        const int silenced = f->spatial.silenced;
        const QString failure = inModalDialog<views::frmMap>([&] { event(kRest, kRest, 5); }, [&](views::frmMap &map) {
            QCOMPARE(map.windowTitle(), QStringLiteral("Kaart van het diagram"));
            event(kMax, 0); // the top right corner: East
            QCOMPARE(map.textBox()->text(), QStringLiteral("East"));
            QCOMPARE(box()->text(), mainBox);
            QVERIFY(f->spatial.silenced > silenced);
            event(0, kMax, 1); // an empty corner; another button does nothing on the map
            QCOMPARE(map.textBox()->text(), QString());
            QVERIFY(map.isVisible());
            event(kMax, 0, 0);
            QVERIFY(!map.isVisible());
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(f->currentID(), QStringLiteral("east"));
        QCOMPARE(f->sound.errors, 0);
    }

    void nothingHappensBeforeADiagramIsOpen()
    {
        f = std::make_unique<WindowFixture>();
        f->create();
        f->show();
        event(kMax, kRest, 0);
        event(kRest, kRest, 5);
        QCOMPARE(box()->text(), QString());
        QCOMPARE(f->sound.errors, 0);
    }

    void onlyAJoystickLayerThatCannotStartIsReported()
    {
        // init's window started its joystick and said nothing.
        QCOMPARE(f->joystick.started, 1);
        QTest::qWait(10);
        QVERIFY(f->prompts.messages.isEmpty());

        f = std::make_unique<WindowFixture>();
        f->joystick.startError = QStringLiteral("No input devices");
        f->create();
        f->show();
        QTRY_COMPARE(f->prompts.messages.size(), 1);
        QCOMPARE(f->prompts.messages[0].title, QStringLiteral("No joystick"));
        QCOMPARE(f->prompts.messages[0].text, QStringLiteral("No input devices"));
    }

    void aVirtualJoystickDrivesTheWindow()
    {
        m_manager = std::make_unique<devices::modJoystickManager>();
        devices::modJoystickManager &manager = *m_manager;
        f = std::make_unique<WindowFixture>();
        f->joystickDevice = &manager;
        f->open(QStringLiteral("joystick.osd"));
        f->window->GoToNode(QStringLiteral("hub"));
        QVERIFY2(manager.error().isEmpty(), qPrintable(manager.error()));
        // Attached after start-up, as a joystick plugged in later.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
        QVERIFY2(index >= 0, SDL_GetError());
        QTRY_VERIFY(manager.hasJoystick());
        SDL_Joystick *stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        QVERIFY(stick);
        SDL_JoystickSetVirtualAxis(stick, 0, 32767);
        SDL_JoystickSetVirtualAxis(stick, 1, 0);
        QTRY_COMPARE(box()->text(), QStringLiteral("East: Class"));
        SDL_JoystickSetVirtualButton(stick, 0, 1);
        QTRY_COMPARE(f->currentID(), QStringLiteral("east"));
        SDL_JoystickSetVirtualButton(stick, 0, 0);
        SDL_JoystickDetachVirtual(index);
    }
};

QTEST_MAIN(JoystickTest)
#include "tst_joystick.moc"
