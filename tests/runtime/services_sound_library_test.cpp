/*
 * Plays silent assets on a clock moved by hand and reads back volume, position and audibility. A
 * sound has to be registered before it is played, and later calls by name address its latest
 * playback. Volume, mute, pause and end are separate states: a playback can run on while unheard,
 * and the tests check each state by itself. No frame or drain is needed, since the values follow
 * the clock directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace zembra {
namespace {

// A sound asset of the given length: 1000 samples a second, so samples are milliseconds.
std::shared_ptr<const SoundAsset> assetOfMs(int ms) {
    auto a = std::make_shared<SoundAsset>();
    a->className = "TestSound";
    a->sampleRate = 1000;
    // Length is the sample count over the rate, so 3000 samples at 1000 a second last 3 seconds.
    a->samples.assign(static_cast<std::size_t>(ms), 0);
    return a;
}

class HeadlessSound : public ::testing::Test {
protected:
    // The members declared further down are already built when this body runs, so sound() may use
    // the platform here.
    HeadlessSound() {
        sound().registerSound("drive", assetOfMs(3000));
        sound().registerSound("tap", assetOfMs(200));
    }
    HeadlessSoundLibrary& sound() { return platform.sound(); }
    // value() throws if the name has no playback, which fails the test instead of reading a
    // made-up volume.
    double volumeOf(const std::string& name) { return sound().latest(name).value().volume; }

    Clock clock;
    MainQueue queue;
    HeadlessPlatform platform{clock, queue};
};

TEST_F(HeadlessSound, DrivingSoundFadesToItsHoldLevelThenOutAndRunsToTheAssetsEnd) {
    sound().playEffect("drive", 1);
    // The fade is linear: after 500 of 1000 ms the volume is 1 - 0.7 * 0.5 = 0.65.
    sound().fadeFrom("drive", 1, 0.3, 1000);
    clock.advance(500);
    EXPECT_NEAR(volumeOf("drive"), 0.65, 1e-9) << "half way through the fade";
    clock.advance(500);
    EXPECT_NEAR(volumeOf("drive"), 0.3, 1e-9) << "fade end";
    clock.advance(700);
    EXPECT_NEAR(volumeOf("drive"), 0.3, 1e-9) << "holds after the fade";

    // The end step of a player's move: hold at 0.3, then out over 500 ms.
    sound().setVolume("drive", 0.3);
    // Unlike fadeFrom, this takes the current volume as its start, so half way from 0.3 to 0 is
    // 0.15.
    sound().fadeTo("drive", 0, 500);
    clock.advance(250);
    EXPECT_NEAR(volumeOf("drive"), 0.15, 1e-9);
    clock.advance(250);
    // 2200 ms of the 3000 ms asset have passed. Silence through volume 0 does not end a playback;
    // reaching the asset's end does, which the next 2000 ms bring about.
    EXPECT_FALSE(sound().isAudible("drive")) << "silent at the fade's end";
    EXPECT_FALSE(sound().latest("drive")->ended) << "the playback itself still runs";
    clock.advance(2000);
    EXPECT_TRUE(sound().latest("drive")->ended);
    EXPECT_TRUE(sound().running().empty());
}

TEST_F(HeadlessSound, MuteSilencesRunningAndNewEffectsWhichAreHeardAgainAfterUnmute) {
    sound().playEffect("drive", 1);
    sound().setMasterMute(true);
    EXPECT_FALSE(sound().isAudible("drive"));
    sound().playEffect("tap", 1);   // a button pressed while muted still plays, unheard
    EXPECT_EQ(sound().playCount("tap"), 1u);
    EXPECT_FALSE(sound().anyAudible());
    // Half of the tap's 200 ms pass under the mute, so 100 ms are left to be heard after it.
    clock.advance(100);

    sound().setMasterMute(false);   // the tap of an unmuting press started while still muted
    EXPECT_TRUE(sound().isAudible("drive"));
    EXPECT_TRUE(sound().isAudible("tap")) << "an effect started while muted is heard once unmuted";
    EXPECT_DOUBLE_EQ(sound().latest("tap")->positionMs, 100) << "it kept running underneath the mute";
    clock.advance(100);
    EXPECT_FALSE(sound().isAudible("tap")) << "and ends on time";
}

TEST_F(HeadlessSound, PauseHaltsPlaybacksAndTheirFadesWhileNewEffectsStillPlay) {
    sound().playEffect("drive", 1);
    sound().fadeFrom("drive", 1, 0, 1000);
    clock.advance(400);
    sound().pauseAll();
    // Longer than the whole asset, so a playback that kept moving during the pause would have
    // ended by now. It stays at 400 ms, with the fade at 1 - 0.4 = 0.6.
    clock.advance(5000);
    EXPECT_NEAR(volumeOf("drive"), 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(sound().latest("drive")->positionMs, 400);
    EXPECT_FALSE(sound().isAudible("drive"));

    // The pause holds the playbacks that were running when it was called, not the ones started
    // after it.
    sound().playEffect("tap", 1);   // the pause menu's own buttons
    EXPECT_TRUE(sound().isAudible("tap"));

    sound().resumeAll();
    // 400 ms before the pause and 100 after it make 500 ms of the fade, hence 0.5.
    clock.advance(100);
    EXPECT_NEAR(volumeOf("drive"), 0.5, 1e-9) << "the fade continues from where it halted";
    sound().stopAll();
    EXPECT_TRUE(sound().running().empty());
    EXPECT_FALSE(sound().anyAudible());
}

TEST_F(HeadlessSound, RepeatsOverlapAndOnlyTheLatestPlaybackIsAddressed) {
    sound().playEffect("drive", 1);
    clock.advance(100);
    sound().playEffect("drive", 1);
    // Reaches the second playback alone, although both carry the same name.
    sound().setVolume("drive", 0.3);
    const auto running = sound().running();
    // Asserted because the two elements are indexed below. The older playback comes first.
    ASSERT_EQ(running.size(), 2u);
    EXPECT_DOUBLE_EQ(running[0].volume, 1) << "the earlier playback keeps its volume";
    EXPECT_DOUBLE_EQ(running[1].volume, 0.3);
    EXPECT_EQ(platform.recorder().count("sound.playEffect \"drive\" 1"), 2u);
}

TEST_F(HeadlessSound, BadArgumentsAreClampedOrLoggedAndNeverReachTheModel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* what; double volume; double want; };
    // Finite values are cut to 0..1, so 5 becomes 1, but infinity becomes 0 and not 1. NaN needs
    // its own handling, because ordinary comparisons with it are false and a plain clamp would let
    // it through.
    for (const Case& c : {Case{"above 1", 5, 1}, Case{"negative", -2, 0}, Case{"not a number", nan, 0},
                          Case{"infinite", std::numeric_limits<double>::infinity(), 0}}) {
        sound().playEffect("tap", c.volume);
        EXPECT_DOUBLE_EQ(volumeOf("tap"), c.want) << c.what;
    }
    sound().playEffect("drive", 1);
    sound().fadeTo("drive", 0.2, -10);
    EXPECT_DOUBLE_EQ(volumeOf("drive"), 0.2) << "a fade without a duration lands at once";

    // Playing an unknown name creates no playback, so the fade after it has nothing to act on.
    // Both calls leave a log line.
    sound().playEffect("siren", 1);
    sound().fadeTo("siren", 0, 500);
    EXPECT_FALSE(sound().latest("siren").has_value());
    EXPECT_TRUE(platform.log().contains("playEffect of unregistered sound \"siren\""));
    EXPECT_TRUE(platform.log().contains("fadeTo of unregistered sound \"siren\""));

    // A null asset is refused at registration, so the name stays unknown.
    sound().registerSound("broken", nullptr);
    EXPECT_FALSE(sound().isRegistered("broken"));
}

}  // namespace
}  // namespace zembra
