// The positioned cue as heard: OpenAL Soft renders into a wave file instead of a sound card,
// and sox measures the channels of what was written.
#include "devices/modspatialsound.h"
#include "devices/openaldevice.h"
#include "devices/openalspatialoutput.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

// OpenAL Soft reads its configuration once per process, so each test process gets its own
// configuration and output file.
QTemporaryDir &scratch()
{
    static QTemporaryDir folder;
    return folder;
}

QString renderedFile()
{
    return scratch().filePath(QStringLiteral("rendered.wav"));
}

class WaveBackend : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const QString config = scratch().filePath(QStringLiteral("alsoft.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n[wave]\nfile = ");
        file.write(renderedFile().toLocal8Bit() + "\n");
        file.close();
        qputenv("ALSOFT_CONF", config.toLocal8Bit());
        qputenv("ALSOFT_LOGLEVEL", "0");
    }
};

const auto *const waveBackend = ::testing::AddGlobalTestEnvironment(new WaveBackend);

struct Rendering {
    bool headphones = false;
    int level = 10;
    int direction = 0;
    double seconds = 1.2;
};

/// Plays the shipped cue as the program does and returns the file it was rendered into, or an
/// empty text when no device opened.
QString render(const Rendering &how, const QString &name, bool *hrtfGranted = nullptr)
{
    {
        devices::OpenAlDevice device;
        if (!device.isOpen())
            return {};
        devices::modSpatialSound sound(
            std::make_unique<devices::OpenAlSpatialOutput>(device, QStringLiteral(TALVORA_DATA_DIR "/sounds/spatial.wav")));
        sound.StartSpatialSound();
        const bool granted = sound.setHeadphones(how.headphones);
        if (hrtfGranted)
            *hrtfGranted = granted;
        int level = how.level;
        sound.SetSoundVolume(level);
        sound.SilenceSpatialSound();
        sound.PlayDirectionSound(how.direction);
        std::this_thread::sleep_for(std::chrono::duration<double>(how.seconds));
        sound.ShutdownSpatialSound();
    } // closing the device completes the file
    const QString kept = scratch().filePath(name + QStringLiteral(".wav"));
    QFile::remove(kept);
    QFile::copy(renderedFile(), kept);
    return kept;
}

/// One figure of sox's "stats" for one channel of a file, after the given effects.
double soxStat(const QString &file, int channel, const QString &figure, const QStringList &effects = {})
{
    QProcess sox;
    QStringList arguments = {file, QStringLiteral("-n"), QStringLiteral("remix"), QString::number(channel)};
    arguments += effects;
    arguments += QStringLiteral("stats");
    sox.start(QStringLiteral("sox"), arguments);
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0) {
        ADD_FAILURE() << "sox failed: " << sox.readAllStandardError().toStdString();
        return NAN;
    }
    const QString report = QString::fromLocal8Bit(sox.readAllStandardError());
    const auto match = QRegularExpression(QRegularExpression::escape(figure) + QStringLiteral("\\s+(\\S+)")).match(report);
    if (!match.hasMatch()) {
        ADD_FAILURE() << "no " << figure.toStdString() << " in " << report.toStdString();
        return NAN;
    }
    return match.captured(1).toDouble();
}

/// The RMS level in dB of a channel over the steady middle of a rendering.
double level(const QString &file, int channel, const QStringList &filter = {})
{
    return soxStat(file, channel, QStringLiteral("RMS lev dB"),
                   QStringList{QStringLiteral("trim"), QStringLiteral("0.3"), QStringLiteral("0.8")} + filter);
}

constexpr int kLeft = 1;
constexpr int kRight = 2;

// OpenAL Soft is linked into the program, so a wave-file device that does not open is a fault.
#define RENDER(file, ...)                                                             \
    const QString file = render(__VA_ARGS__);                                       \
    if (file.isEmpty())                                                               \
        FAIL() << "OpenAL Soft opened no wave-file device";

} // namespace

TEST(OpenAlSpatialSound, SidesAreHeardOnTheirOwnChannelAndAheadOnBoth)
{
    struct Case {
        int direction;
        const char *name;
    };
    for (const Case &c : {Case{4, "right"}, Case{12, "left"}, Case{0, "ahead"}}) {
        RENDER(file, Rendering{false, 10, c.direction}, QString::fromLatin1(c.name));
        const double left = level(file, kLeft);
        const double right = level(file, kRight);
        std::printf("direction %d: left %.1f dB, right %.1f dB\n", c.direction, left, right);
        if (c.direction == 4)
            EXPECT_GE(right - left, 6.0);
        else if (c.direction == 12)
            EXPECT_GE(left - right, 6.0);
        else
            EXPECT_LE(std::fabs(left - right), 1.0);
        EXPECT_GT(std::max(left, right), -40.0) << "the cue was not heard";
    }
}

TEST(OpenAlSpatialSound, LevelZeroIsFarQuieterThanLevelTen)
{
    RENDER(loud, Rendering{false, 10, 0}, QStringLiteral("level10"));
    RENDER(quiet, Rendering{false, 0, 0}, QStringLiteral("level0"));
    const double difference = level(loud, kLeft) - level(quiet, kLeft);
    std::printf("level 10 is %.1f dB louder than level 0\n", difference);
    EXPECT_GE(difference, 15.0);
}

TEST(OpenAlSpatialSound, TheCueLoopsWithoutAGap)
{
    RENDER(file, Rendering{false, 10, 0, 2.8}, QStringLiteral("loop"));
    // The quietest 20 ms over 2.2 s, past the one-second end of the wave file twice.
    const double trough = soxStat(file, kLeft, QStringLiteral("RMS Tr dB"),
                                  {QStringLiteral("trim"), QStringLiteral("0.3"), QStringLiteral("2.2")});
    const double overall = level(file, kLeft);
    std::printf("quietest 20 ms %.1f dB against %.1f dB overall\n", trough, overall);
    EXPECT_GT(trough, overall - 12.0);
}

TEST(OpenAlSpatialSound, HeadphonesMakeAheadAndBehindSoundDifferent)
{
    bool granted = false;
    RENDER(ahead, Rendering{true, 10, 0}, QStringLiteral("hrtf-ahead"), &granted);
    if (!granted)
        GTEST_SKIP() << "this OpenAL Soft refused head-related rendering";
    RENDER(behind, Rendering{true, 10, 8}, QStringLiteral("hrtf-behind"));
    // The outer ear shades sound from behind above a few kHz; the lowest band is hardly touched.
    const QStringList treble = {QStringLiteral("sinc"), QStringLiteral("8000-12000")};
    const QStringList bass = {QStringLiteral("lowpass"), QStringLiteral("1000")};
    const double aheadTilt = level(ahead, kLeft, treble) - level(ahead, kLeft, bass);
    const double behindTilt = level(behind, kLeft, treble) - level(behind, kLeft, bass);
    std::printf("treble over bass: ahead %.1f dB, behind %.1f dB\n", aheadTilt, behindTilt);
    EXPECT_GE(aheadTilt - behindTilt, 2.0);
}
