// Self-voicing in the real window: the joystick box's change rule through a recording voice,
// the same rule heard through speech-dispatcher with a module that writes what it says into a
// file, and a window that keeps answering while the speech service hangs or is missing.
#include "windowfixture.h"

#include "devices/cvoice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// A service that takes connections and never answers, as a wedged daemon does: the kernel
/// completes each connection into the listening queue and nobody reads it.
class WedgedService
{
public:
    explicit WedgedService(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            ::listen(m_socket, 16) != 0) {
            close();
        }
    }
    ~WedgedService() { close(); }
    bool isListening() const { return m_socket >= 0; }

private:
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    int m_socket = -1;
};

} // namespace

class SelfVoiceTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_speech;
    std::unique_ptr<WindowFixture> f;

    QAction *selfVoice() { return f->menuItem(QStringLiteral("mnuOptionsSelfvoice")); }
    void joystickShows(const QString &text) { f->window->controls().txtJoystick->setText(text); }
    /// Goes down to the first child and back up in turn: every move empties the joystick box.
    void move()
    {
        const QString before = f->currentID();
        f->press(before == QStringLiteral("shop") ? Qt::Key_Right : Qt::Key_Left);
        QVERIFY(f->currentID() != before);
        QVERIFY(f->window->controls().txtJoystick->text().isEmpty());
    }

    QString spokenFile() const { return m_speech.filePath(QStringLiteral("spoken.txt")); }
    QStringList heard() const
    {
        QFile file(spokenFile());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    /// A private speech-dispatcher whose only output module appends each text to a file.
    void setUpCapturingSpeechService()
    {
        const QString home = m_speech.filePath(QStringLiteral("home"));
        const QString config = m_speech.filePath(QStringLiteral("config"));
        const QString runtime = m_speech.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(config + QStringLiteral("/speech-dispatcher/modules")));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(runtime));
        QFile(runtime).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const auto write = [](const QString &path, const QByteArray &text) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        // No sound card: ALSA's null device lets the daemon start and end cleanly.
        write(home + QStringLiteral("/.asoundrc"), "pcm.!default { type null }\n");
        write(config + QStringLiteral("/speech-dispatcher/speechd.conf"),
              "AudioOutputMethod \"alsa\"\nAddModule \"capture\" \"sd_generic\" \"capture.conf\"\n"
              "DefaultModule \"capture\"\nTimeout 3\n");
        write(config + QStringLiteral("/speech-dispatcher/modules/capture.conf"),
              "GenericExecuteSynth \"echo \\'$DATA\\' >> " + spokenFile().toLocal8Bit() +
                  "\"\nAddVoice \"en\" \"MALE1\" \"en\"\n");
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        qunsetenv("SPEECHD_ADDRESS");
    }

    /// Shows the self-voicing item the documented way and ticks it.
    void switchSelfVoicingOn()
    {
        f->window->ShowAdvancedCommands();
        selfVoice()->trigger();
        QVERIFY(selfVoice()->isChecked());
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
    }
    void cleanup() { f.reset(); }

    void theItemIsHiddenAndDisabledUntilAdvancedCommandsAreShown()
    {
        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(selfVoice()->text(), QStringLiteral("Speak &connections"));
        QVERIFY(selfVoice()->isCheckable());
        QVERIFY(!selfVoice()->isVisible());
        QVERIFY(!selfVoice()->isEnabled());
        QVERIFY(!selfVoice()->isChecked());
        // Unticked, no change of the box makes a voice.
        joystickShows(QStringLiteral("Customer"));
        move();
        QCOMPARE(f->voicesMade, 0);
        QVERIFY(!f->window->tts());
        f->window->ShowAdvancedCommands();
        QVERIFY(selfVoice()->isVisible());
        QVERIFY(selfVoice()->isEnabled());
        // Its tick is not stored.
        selfVoice()->trigger();
        f->window->close();
        f = std::make_unique<WindowFixture>();
        f->create();
        QVERIFY(!selfVoice()->isChecked());
    }

    void theBoxIsSpokenOnlyWhenItsTextIsNew()
    {
        f->open(QStringLiteral("shop.osd"));
        switchSelfVoicingOn();
        // A name, nothing (a move empties the box), the name again.
        joystickShows(QStringLiteral("Customer"));
        move();
        joystickShows(QStringLiteral("Customer"));
        QCOMPARE(f->spoken, QStringList({"Customer", "", "Customer"}));
        QCOMPARE(f->voicesMade, 1);

        // Off: the emptied box is not spoken; on again: the same name is not repeated, since it
        // is still the last text handed to the voice.
        selfVoice()->trigger();
        move();
        selfVoice()->trigger();
        joystickShows(QStringLiteral("Customer"));
        QCOMPARE(f->spoken, QStringList({"Customer", "", "Customer"}));
        joystickShows(QStringLiteral("Order"));
        QCOMPARE(f->spoken.last(), QStringLiteral("Order"));
    }

    void speechDispatcherSaysTheSameTexts()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
            QSKIP("speech-dispatcher is not installed");
        setUpCapturingSpeechService();
        f->makeVoice = [] { return std::make_unique<devices::cVoice>(); };
        f->open(QStringLiteral("shop.osd"));
        switchSelfVoicingOn();
        const auto heardSoon = [this](const QStringList &expected) {
            return QTest::qWaitFor([&] { return heard() == expected; }, 10000);
        };

        joystickShows(QStringLiteral("Customer"));
        QVERIFY2(heardSoon({"Customer"}), qPrintable(heard().join(u'|')));
        move(); // the empty text silences and says nothing
        joystickShows(QStringLiteral("Customer"));
        QVERIFY2(heardSoon({"Customer", "Customer"}), qPrintable(heard().join(u'|')));

        selfVoice()->trigger();
        move();
        selfVoice()->trigger();
        joystickShows(QStringLiteral("Customer"));
        joystickShows(QStringLiteral("Order"));
        QVERIFY2(heardSoon({"Customer", "Customer", "Order"}), qPrintable(heard().join(u'|')));
    }

    void aHangingSpeechServiceLeavesTheWindowAnswering()
    {
        const QString socketPath = m_speech.filePath(QStringLiteral("wedged.sock"));
        WedgedService wedged(socketPath);
        QVERIFY(wedged.isListening());
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + socketPath.toLocal8Bit());
        devices::cVoice *voice = nullptr;
        f->makeVoice = [&voice] {
            auto made = std::make_unique<devices::cVoice>(std::chrono::milliseconds(300));
            voice = made.get();
            return made;
        };
        f->open(QStringLiteral("shop.osd"));
        switchSelfVoicingOn();

        joystickShows(QStringLiteral("Customer"));
        QElapsedTimer clock;
        qint64 slowest = 0;
        for (int i = 0; i < 20; ++i) {
            clock.start();
            move();
            joystickShows(QStringLiteral("Name %1").arg(i));
            QCoreApplication::processEvents();
            slowest = std::max(slowest, clock.elapsed());
            QTest::qWait(30);
        }
        qInfo("slowest key while speech hangs: %lld ms", slowest);
        QVERIFY2(slowest < 100, qPrintable(QStringLiteral("a key took %1 ms").arg(slowest)));
        QVERIFY(voice);
        QVERIFY(!voice->isAvailable()); // given up after the time-out
        clock.start();
        f.reset(); // closing does not wait for the hanging call
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("closing took %1 ms").arg(clock.elapsed())));
        qunsetenv("SPEECHD_ADDRESS");
    }

    void aMissingSpeechServiceIsSilence()
    {
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + m_speech.filePath(QStringLiteral("nobody-listens.sock")).toLocal8Bit());
        devices::cVoice *voice = nullptr;
        f->makeVoice = [&voice] {
            auto made = std::make_unique<devices::cVoice>();
            voice = made.get();
            return made;
        };
        f->open(QStringLiteral("shop.osd"));
        switchSelfVoicingOn();
        joystickShows(QStringLiteral("Customer"));
        QVERIFY(voice);
        QVERIFY(QTest::qWaitFor([&] { return !voice->isAvailable(); }, 5000));
        joystickShows(QStringLiteral("Order")); // skipped without a message
        QVERIFY(f->prompts.messages.isEmpty());
        qunsetenv("SPEECHD_ADDRESS");
    }
};

QTEST_MAIN(SelfVoiceTest)
#include "tst_selfvoice.moc"
