// The positioned cue's rules, heard through a recording output: volume arithmetic, where each
// direction is placed, and the two guards on playing.
#include "recordingspatialoutput.h"

#include "devices/modspatialsound.h"
#include "devices/silentspatialsound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sound owns the output; the raw pointer only lets tests look at the recording. Members are
// initialised in the order of declaration, so output must stay above sound, whose initialiser
// takes it over.
struct Cue {
    RecordingSpatialOutput *output = new RecordingSpatialOutput;
    devices::modSpatialSound sound{std::unique_ptr<devices::ISpatialOutput>(output)};
};

/// Clockwise from straight ahead, 0..360.
double degrees(const devices::SpatialPosition &p)
{
    // With x as the first argument the angle is measured from +z towards +x: (1, 0) gives 90, and
    // (-1, 0) gives -90, which becomes 270.
    const double angle = std::atan2(p.x, p.z) * 180.0 / M_PI;
    return angle < 0 ? angle + 360 : angle;
}

} // namespace

TEST(SpatialSoundVolume, LevelsAreClampedAndBecomeHundredthsOfADecibel)
{
    struct Case {
        int asked, level, masterVolume;
    };
    // Each level is worth 200 on a base of -1800: level 5 gives 5 * 200 - 1800 = -800 and level 10
    // gives 200.
    for (const Case &c : {Case{-3, 0, -1800}, Case{0, 0, -1800}, Case{5, 5, -800}, Case{10, 10, 200},
                          Case{12, 10, 200}}) {
        Cue cue;
        cue.sound.StartSpatialSound();
        int level = c.asked;
        cue.sound.SetSoundVolume(level);
        EXPECT_EQ(level, c.level) << c.asked; // the caller's variable is clamped too
        EXPECT_EQ(cue.sound.masterVolume(), c.masterVolume) << c.asked;
        EXPECT_EQ(cue.sound.GetSoundVolume(), c.level) << c.asked;
    }
}

TEST(SpatialSoundVolume, StartUpVolumeReadsAs59UntilALevelIsSet)
{
    devices::SilentSpatialSound sound;
    sound.StartSpatialSound();
    EXPECT_EQ(sound.masterVolume(), 10000);
    // The level is worked back from the master volume: (10000 + 1800) / 200 = 59, well outside the
    // 0 to 10 that can be set.
    EXPECT_EQ(sound.GetSoundVolume(), 59);
}

TEST(SpatialSoundVolume, TheLevelReachesTheOutputAtTheNextPlayAndEndsASoundingCue)
{
    Cue cue;
    cue.sound.StartSpatialSound();
    cue.sound.PlayDirectionSound(0);
    int level = 0;
    cue.sound.SetSoundVolume(level);
    EXPECT_FALSE(cue.sound.spatialSoundPlaying());
    // Setting the level sends the output nothing but a stop; the new volume travels with the next
    // play, as the two recorded plays show.
    EXPECT_EQ(cue.output->calls, QStringList({"start", "play", "stop"}));
    cue.sound.PlayDirectionSound(0);
    ASSERT_EQ(cue.output->plays.size(), 2);
    EXPECT_EQ(cue.output->plays[0].masterVolume, 10000);
    EXPECT_EQ(cue.output->plays[1].masterVolume, -1800);
}

TEST(SpatialSoundDirections, CompassPointsLieExactlyOnTheAxes)
{
    struct Case {
        int direction;
        float x, z;
    };
    // Sixteen directions make a full turn, 22.5 degrees each, so 4 lies at 90 degrees on +x and 12
    // at 270 on -x.
    for (const Case &c : {Case{0, 0, 1}, Case{4, 1, 0}, Case{8, 0, -1}, Case{12, -1, 0}}) {
        const devices::SpatialPosition p = devices::modSpatialSound::DirectionPosition(c.direction);
        // The snapped coordinate is exactly 0; the other is within float error of +-1.
        EXPECT_EQ(c.x == 0 ? p.x : p.z, 0.f) << c.direction;
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.direction;
        EXPECT_NEAR(p.z, c.z, 1e-5) << c.direction;
    }
}

TEST(SpatialSoundDirections, AnglesAreWholeDegreesRoundedHalfToEven)
{
    // 22.5 and 67.5 degrees become 22 and 68; the constant 3.142 shifts them by 0.003 degrees.
    struct Case {
        int direction;
        double angle;
    };
    // The odd directions fall on a half degree and go to the even neighbour: 5 is 112.5 and
    // becomes 112, 7 is 157.5 and becomes 158. Direction 2 is exactly 45.
    for (const Case &c : {Case{1, 22}, Case{2, 45}, Case{3, 68}, Case{5, 112}, Case{7, 158}, Case{13, 292},
                          Case{15, 338}}) {
        const double measured = degrees(devices::modSpatialSound::DirectionPosition(c.direction));
        // The expected angle carries the same constant, because its shift grows with the angle: at
        // 338 degrees it is about 0.044, far more than the tolerance allows.
        EXPECT_NEAR(measured, c.angle * 3.142 / M_PI, 1e-3) << c.direction;
    }
}

TEST(SpatialSoundDirections, PlaysPlaceTheCueInTheHorizontalPlane)
{
    Cue cue;
    cue.sound.PlayDirectionSound(4);
    // Needed between the two plays, as a play is ignored while a cue is sounding.
    cue.sound.SilenceSpatialSound();
    cue.sound.PlayPositionSound(-0.5f, 0.25f);
    ASSERT_EQ(cue.output->plays.size(), 2);
    EXPECT_NEAR(cue.output->plays[0].x, 1, 1e-5);
    EXPECT_EQ(cue.output->plays[0].y, 0.f);
    EXPECT_EQ(cue.output->plays[0].z, 0.f);
    EXPECT_EQ(cue.output->plays[1].x, -0.5f);
    EXPECT_EQ(cue.output->plays[1].y, 0.f);
    EXPECT_EQ(cue.output->plays[1].z, 0.25f);
}

TEST(SpatialSoundGuards, ASecondPlayWithoutASilenceIsIgnored)
{
    Cue cue;
    cue.sound.PlayDirectionSound(4);
    cue.sound.PlayDirectionSound(12);
    cue.sound.PlayPositionSound(0, -1);
    ASSERT_EQ(cue.output->plays.size(), 1);
    // Direction 4 lies at x = 1 and direction 12 at x = -1, so this shows that the first play was
    // the one kept.
    EXPECT_GT(cue.output->plays[0].x, 0.99f);
    EXPECT_EQ(cue.output->calls, QStringList({"play"})); // the first cue was never stopped
    cue.sound.SilenceSpatialSound();
    cue.sound.SilenceSpatialSound(); // nothing sounding: no second stop
    cue.sound.PlayDirectionSound(12);
    EXPECT_EQ(cue.output->calls, QStringList({"play", "stop", "play"}));
}

TEST(SpatialSoundGuards, SoundsOffStartsNothingButLetsASoundingCueContinue)
{
    Cue cue;
    cue.sound.PlayDirectionSound(0);
    // The switch is looked at when a play is asked for; turning it off does not stop the cue.
    cue.sound.setSoundsEnabled(false);
    EXPECT_TRUE(cue.sound.spatialSoundPlaying());
    EXPECT_EQ(cue.output->calls, QStringList({"play"}));
    cue.sound.SilenceSpatialSound();
    cue.sound.PlayDirectionSound(0);
    cue.sound.PlayPositionSound(1, 1);
    EXPECT_FALSE(cue.sound.spatialSoundPlaying());
    EXPECT_EQ(cue.output->calls, QStringList({"play", "stop"}));
    cue.sound.setSoundsEnabled(true);
    cue.sound.PlayPositionSound(1, 1);
    // Only the plays before and after the silent spell are recorded. The refused ones did not mark
    // a cue as sounding, or this last play would have been ignored too.
    EXPECT_EQ(cue.output->plays.size(), 2);
}

TEST(SpatialSoundGuards, APlayCountsAsSoundingEvenWithoutAnOutput)
{
    // A failed play still refuses the next play until a silence, which every caller sends first.
    devices::SilentSpatialSound sound;
    sound.PlayDirectionSound(0);
    EXPECT_TRUE(sound.spatialSoundPlaying());
    sound.SilenceSpatialSound();
    EXPECT_FALSE(sound.spatialSoundPlaying());
    // The result tells whether headphone rendering was granted, which the silent variant never
    // does here.
    EXPECT_FALSE(sound.setHeadphones(true));
}

TEST(SpatialSoundLifecycle, ShutdownStopsTheCueAndReleasesTheOutputButKeepsTheLevel)
{
    Cue cue;
    cue.sound.StartSpatialSound();
    int level = 7;
    cue.sound.SetSoundVolume(level);
    cue.sound.PlayDirectionSound(2);
    cue.sound.ShutdownSpatialSound();
    // The first stop comes from setting the level, which stops the output even with nothing
    // sounding, unlike SilenceSpatialSound. The second is the shutdown ending the cue before it
    // releases the output.
    EXPECT_EQ(cue.output->calls, QStringList({"start", "stop", "play", "stop", "shutdown"}));
    EXPECT_FALSE(cue.sound.spatialSoundPlaying());
    EXPECT_EQ(cue.sound.GetSoundVolume(), 7); // saved at exit, after the shutdown
}
