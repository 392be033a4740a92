// The error sound plays the shipped wave file on OpenAL, and stays silent without a device
// or a readable file.
#include "devices/openalerrorsound.h"

#include <QTemporaryDir>
#include <QTest>

class ErrorSoundTest : public QObject
{
    Q_OBJECT
private slots:
    void playsTheShippedCueOnADevice()
    {
        // OpenAL's null backend is a working device that outputs nothing.
        qputenv("ALSOFT_DRIVERS", "null");
        devices::OpenAlErrorSound sound(QStringLiteral(TALVORA_DATA_DIR "/sounds/error.wav"));
        QVERIFY(sound.isReady());
        sound.playError();
        sound.playError(); // a second press restarts the cue
    }

    void isSilentWithoutAUsableFile()
    {
        qputenv("ALSOFT_DRIVERS", "null");
        QTemporaryDir folder;
        QFile notWave(folder.filePath(QStringLiteral("error.wav")));
        QVERIFY(notWave.open(QIODevice::WriteOnly));
        notWave.write("this is not a wave file");
        notWave.close();
        for (const QString &path : {folder.filePath(QStringLiteral("missing.wav")), notWave.fileName()}) {
            devices::OpenAlErrorSound sound(path);
            QVERIFY(!sound.isReady());
            sound.playError();
        }
    }
};

QTEST_GUILESS_MAIN(ErrorSoundTest)
#include "tst_errorsound.moc"
