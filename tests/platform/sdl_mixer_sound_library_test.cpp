// The SDL_mixer sound library on SDL's dummy audio driver: what each call does to the mixer
// channels (their volumes, paused and playing states), timed by a game clock moved by hand.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/MixerSoundLibrary.h"
#include "runtime/time/Clock.h"

namespace zembra {
namespace {

// Checks volumes, fades, mute, pause and channel reuse through a fixture that builds a new library
// for each test and drops it afterwards. A test starts playbacks by name, moves time with
// advance(), which steps the clock and then lets the library catch up, and compares the library's
// own record from latest() with what SDL_mixer reports for the channel. Volumes from 0 to 1 land
// on the mixer as 0 to 128. One test stands outside the fixture because it needs the device to
// fail to open.
std::shared_ptr<const SoundAsset> tone(double seconds, int rate = 44100) {
    auto a = std::make_shared<SoundAsset>();
    a->className = "Tone";
    a->sampleRate = rate;
    a->samples.resize(static_cast<std::size_t>(seconds * rate));
    // A ramp that repeats after 100 samples and peaks at 99 * 100 = 9900, well within 16 bits.
    for (std::size_t i = 0; i < a->samples.size(); ++i) a->samples[i] = static_cast<std::int16_t>((i % 100) * 100);
    return a;
}

class MixerSoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the library is built, since SDL picks its driver when audio is opened.
        // The final 1 overwrites a value already set, such as the bad driver name of the silent
        // test.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        lib = std::make_unique<MixerSoundLibrary>(clock, [this](const std::string& l) { log.push_back(l); });
        // A fatal failure here makes gtest skip the test body, so the tests can rely on an open
        // device.
        ASSERT_TRUE(lib->deviceOpen()) << (log.empty() ? "" : log.front());
        lib->registerSound("engine", tone(5));
        lib->registerSound("tap", tone(5));
    }
    void TearDown() override { lib.reset(); }

    void advance(double ms) {
        clock.advance(ms);
        lib->update();
    }
    // Returns a copy, so a test can hold an earlier state and compare it with a later one. A name
    // without a playback gives a default Playback instead of an empty result.
    MixerSoundLibrary::Playback latest(const std::string& name) const {
        auto p = lib->latest(name);
        return p ? *p : MixerSoundLibrary::Playback{};
    }

    Clock clock;
    std::vector<std::string> log;
    // Declared last and so destroyed first: the clock and the log its callback writes to outlive
    // it.
    std::unique_ptr<MixerSoundLibrary> lib;
};

TEST_F(MixerSoundLibraryTest, EachPlayIsANewPlaybackAndCallsAddressTheLatest) {
    lib->playEffect("engine", 1);
    const auto first = latest("engine");
    lib->playEffect("engine", 1);
    const auto second = latest("engine");
    EXPECT_NE(first.channel, second.channel) << "quick repeats overlap on their own channels";
    EXPECT_GT(second.serial, first.serial);
    EXPECT_EQ(lib->playingCount(), 2);
    lib->setVolume("engine", 0.3);
    // A volume of -1 only asks for the current value. 0.3 * 128 = 38.4, which becomes 38.
    EXPECT_EQ(Mix_Volume(second.channel, -1), 38);
    EXPECT_EQ(Mix_Volume(first.channel, -1), MIX_MAX_VOLUME) << "the earlier playback is untouched";
    lib->playEffect("tap", 0.5);
    EXPECT_EQ(latest("tap").mixerVolume, 64);
    EXPECT_EQ(latest("engine").channel, second.channel) << "another name does not move the latest";
}

TEST_F(MixerSoundLibraryTest, FadesRampAndReachTheirEndVolumeAfterTheDuration) {
    // midVolume is the linear halfway point. In the first row it is (1 + 0.3) / 2 = 0.65; a fade
    // that wrongly began at the start volume 0.2 would give 0.25. The from value is read only when
    // fadeFrom is true.
    struct Case { const char* what; double startVolume; bool fadeFrom; double from, to, ms; double midVolume; };
    const Case cases[] = {
        {"fade from 1 to 0.3", 0.2, true, 1, 0.3, 1000, 0.65},
        {"fade to 0 from the current 0.3", 0.3, false, 0, 0, 500, 0.15},
        {"fade up to 0.8", 0.0, false, 0, 0.8, 200, 0.4},
        {"zero duration is a set", 1.0, false, 0, 0.25, 0, 0.25},
    };
    for (const Case& c : cases) {
        lib->stopAll();
        lib->playEffect("engine", c.startVolume);
        if (c.fadeFrom) lib->fadeFrom("engine", c.from, c.to, c.ms);
        else lib->fadeTo("engine", c.to, c.ms);
        const double end = c.to;
        // For the zero duration this moves no time at all, so the end volume must already be in
        // place.
        advance(c.ms / 2);
        EXPECT_NEAR(latest("engine").volume, c.midVolume, 0.01) << c.what << " halfway";
        EXPECT_NEAR(latest("engine").mixerVolume, c.midVolume * MIX_MAX_VOLUME, 1.0) << c.what << " halfway";
        // One millisecond more than the remaining half, so the fade is clearly past its end and
        // not exactly on it.
        advance(c.ms / 2 + 1);
        EXPECT_NEAR(latest("engine").volume, end, 1e-9) << c.what;
        EXPECT_EQ(latest("engine").mixerVolume, static_cast<int>(std::lround(end * MIX_MAX_VOLUME))) << c.what;
        EXPECT_FALSE(latest("engine").fading) << c.what;
        advance(300);
        EXPECT_NEAR(latest("engine").volume, end, 1e-9) << c.what << " stays";
    }
}

TEST_F(MixerSoundLibraryTest, MuteSilencesEverythingIncludingEffectsStartedDuringIt) {
    lib->playEffect("engine", 0.5);
    lib->setMasterMute(true);
    EXPECT_TRUE(lib->masterMute());
    EXPECT_EQ(latest("engine").mixerVolume, 0);
    lib->playEffect("tap", 1);
    EXPECT_EQ(latest("tap").mixerVolume, 0) << "started while muted";
    lib->fadeTo("engine", 1, 100);
    // The 100 ms fade finishes under the mute. Unmuting must then show its end volume, 128, and
    // not the 0.5 it began from.
    advance(200);
    EXPECT_EQ(latest("engine").mixerVolume, 0) << "a fade under the mute stays silent";
    lib->setMasterMute(false);
    EXPECT_EQ(latest("engine").mixerVolume, MIX_MAX_VOLUME);
    EXPECT_EQ(latest("tap").mixerVolume, MIX_MAX_VOLUME);
    lib->playEffect("tap", 0.25);
    EXPECT_EQ(latest("tap").mixerVolume, 32) << "after unmuting effects are heard normally";
}

TEST_F(MixerSoundLibraryTest, PauseHoldsPlaybacksAndTheirFadesResumeContinuesStopEnds) {
    lib->playEffect("engine", 1);
    lib->fadeTo("engine", 0, 1000);
    advance(250);
    lib->pauseAll();
    const int channel = latest("engine").channel;
    EXPECT_EQ(Mix_Paused(channel), 1);
    // Together with the 250 ms before it this exceeds the five-second tone, so paused time must
    // not count towards its end.
    advance(5000);
    EXPECT_TRUE(latest("engine").playing) << "a paused playback has not ended";
    EXPECT_NEAR(latest("engine").volume, 0.75, 0.01) << "the fade waits while paused";
    lib->resumeAll();
    EXPECT_EQ(Mix_Paused(channel), 0);
    // Only unpaused time counts: 250 + 250 of 1000 ms brings the fade from 1 down to 0.5.
    advance(250);
    EXPECT_NEAR(latest("engine").volume, 0.5, 0.01);
    lib->stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(latest("engine").playing);
    lib->setVolume("engine", 1);   // nothing left to address: ignored
    EXPECT_EQ(lib->playingCount(), 0);
}

TEST_F(MixerSoundLibraryTest, AChannelReusedByAnotherSoundIsNotTheOldNamesPlayback) {
    // Fill every channel, then one more: the oldest playback (the first "engine") is cut off and
    // its channel goes to "tap"; "engine"'s latest is still its own last play.
    for (int i = 0; i < MixerSoundLibrary::MIXER_CHANNELS; ++i) lib->playEffect("engine", 1);
    const auto lastEngine = latest("engine");
    lib->playEffect("tap", 0.5);
    EXPECT_EQ(lib->playingCount(), MixerSoundLibrary::MIXER_CHANNELS);
    // Must reach the last "engine" playback. If the name still led to the first one's channel,
    // "tap" would be silenced instead.
    lib->setVolume("engine", 0);
    EXPECT_EQ(Mix_Volume(lastEngine.channel, -1), 0);
    EXPECT_EQ(latest("tap").mixerVolume, 64) << "the reused channel keeps the new sound's volume";
}

TEST_F(MixerSoundLibraryTest, UnknownNamesAndBadValuesAreLoggedOrClamped) {
    log.clear();
    lib->playEffect("horn", 1);
    lib->fadeTo("horn", 0, 100);
    // Fatal because the next line indexes the log. One line is expected for each of the two
    // unknown names.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("horn"), std::string::npos);
    lib->registerSound("", tone(1));
    lib->registerSound("nothing", nullptr);
    EXPECT_EQ(log.size(), 4u);
    lib->playEffect("engine", 7);
    EXPECT_EQ(latest("engine").mixerVolume, MIX_MAX_VOLUME);
    // NaN compares false with everything, so it needs its own handling beside a range clamp; it
    // counts as silence.
    lib->setVolume("engine", std::nan(""));
    EXPECT_EQ(latest("engine").mixerVolume, 0);
    lib->fadeTo("engine", -3, -50);
    EXPECT_EQ(latest("engine").mixerVolume, 0);
}

TEST_F(MixerSoundLibraryTest, ALazySoundIsMadeOnItsFirstPlayOnlyAndPlaysAtOnce) {
    // Both makers count here, so the total goes to 1 with "horn" and to 2 with "broken".
    int made = 0;
    lib->registerLazySound("horn", [&made] {
        ++made;
        return tone(1);
    });
    lib->registerLazySound("broken", [&made]() -> std::shared_ptr<const SoundAsset> {
        ++made;
        return nullptr;
    });
    EXPECT_EQ(made, 0) << "nothing is made at registration";
    EXPECT_TRUE(lib->isRegistered("horn"));
    EXPECT_FALSE(lib->isMade("horn"));
    lib->setVolume("horn", 0.5);   // nothing playing yet: nothing to make
    EXPECT_EQ(made, 0);
    lib->playEffect("horn", 0.5);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(lib->isMade("horn"));
    EXPECT_TRUE(latest("horn").playing) << "the first play sounds at once";
    EXPECT_EQ(latest("horn").mixerVolume, 64);
    lib->playEffect("horn", 1);
    EXPECT_EQ(made, 1) << "made once";
    lib->playEffect("broken", 1);
    lib->playEffect("broken", 1);
    EXPECT_EQ(made, 2) << "a maker that gives nothing is asked once";
    EXPECT_FALSE(latest("broken").playing);
    lib->registerLazySound("", [] { return tone(1); });
    lib->registerLazySound("none", nullptr);
    EXPECT_FALSE(lib->isRegistered("none"));
}

TEST(MixerSoundLibrarySilent, WithoutADeviceItLogsOnceAndStillTracksPlaybacks) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Clock clock;
    std::vector<std::string> log;
    {
        MixerSoundLibrary lib(clock, [&](const std::string& l) { log.push_back(l); });
        EXPECT_FALSE(lib.deviceOpen());
        EXPECT_EQ(log.size(), 1u);
        lib.registerSound("engine", tone(1, 22050));
        lib.playEffect("engine", 1);
        lib.fadeFrom("engine", 1, 0.3, 400);
        clock.advance(200);
        lib.update();
        // Fatal, since the lines below dereference the result. Halfway through the 400 ms fade the
        // volume is (1 + 0.3) / 2 = 0.65.
        ASSERT_TRUE(lib.latest("engine"));
        EXPECT_NEAR(lib.latest("engine")->volume, 0.65, 1e-9);
        EXPECT_TRUE(lib.latest("engine")->playing);
        // 1100 ms in all, past the end of the one-second tone. With no device to report the end,
        // the clock has to decide it.
        clock.advance(900);
        lib.update();
        EXPECT_FALSE(lib.latest("engine")->playing) << "the one-second sound has run out";
    }
    // The environment belongs to the whole process, so the bad driver name must not stay for later
    // tests.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zembra
