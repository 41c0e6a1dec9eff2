/*
 * Checks the sound manager through what it asks of the platform: which effects are registered and
 * played, how loud they are and whether the master mute is on. Sounds are counted from recorded
 * calls, so a muted effect still shows up as played. Muting can come from the player's volume
 * control or from the game going to the background, and the tests keep the two apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "assets/VolumeControl.h"

namespace zembra {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    TestGame game{levelFile({fixtures::oneCar(3)}), 0};
    // A reference into game, so game has to be declared first; each test gets a new fixture and
    // with it a new pair.
    SoundManager& sound = game.run.sound;
};

TEST_F(SoundManagerTest, TheSeventeenSoundsRegisterInTableOrder) {
    const auto& names = game.platform.sound().registeredNames();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names.front(), "redSound");
    EXPECT_EQ(names[4], "purpleSound");
    EXPECT_EQ(names[6], "success1");
    EXPECT_EQ(names[10], "crash1");
    EXPECT_EQ(names.back(), "buttonTap");
}

TEST_F(SoundManagerTest, EachColourHasItsEngineAndAnyOtherNameNone) {
    struct Case { const char* color; const char* want; };
    for (const Case& c : {Case{"RED", "redSound"}, Case{"blue", "blueSound"}, Case{"Purple", "purpleSound"},
                          Case{"PINK", ""}, Case{"", ""}}) {
        EXPECT_EQ(SoundTable::drivingSoundOf(c.color), c.want) << c.color;
    }
    sound.playDrivingSound("PINK", 1);
    EXPECT_EQ(game.calls("sound.playEffect"), 0u);
}

TEST_F(SoundManagerTest, ParkingAndCrashSoundsAreDrawnFromTheirFourVariantsOnly) {
    std::set<std::string> heard;
    for (int i = 0; i < 200; ++i) {
        sound.playParkingSound();
        sound.playCrashSound();
    }
    for (const auto& line : game.platform.recorder().linesOf("sound")) {
        // The prefix is 17 characters long, so the name starts at 17 and runs to the next space or
        // the end of the line. Its quotes are kept, which is why the expected names carry them.
        if (line.rfind("sound.playEffect ", 0) == 0) heard.insert(line.substr(17, line.find(' ', 17) - 17));
    }
    EXPECT_EQ(heard, (std::set<std::string>{"\"success1\"", "\"success2\"", "\"success3\"", "\"success4\"",
                                            "\"crash1\"", "\"crash2\"", "\"crash3\"", "\"crash4\""}));
}

TEST_F(SoundManagerTest, TheBackgroundMuteUndoesOnlyItsOwnMute) {
    struct Case { const char* what; bool playerMuted; bool mutedAway; bool mutedBack; };
    for (const Case& c : {Case{"sound on", false, true, false}, Case{"the player had muted", true, true, true}}) {
        sound.unMuteAllMusic();
        game.run.flags.pauseMuteStatus = false;
        // onMute is a toggle, so the same call at the end of the loop takes the player's mute off
        // again. With that mute on, coming back from the background must leave the sound muted.
        if (c.playerMuted) game.shell->vc()->onMute();
        sound.muteForBackground(game.run.flags.pauseMuteStatus);
        EXPECT_EQ(game.run.sound.muteStatus, c.mutedAway) << c.what;
        EXPECT_EQ(game.platform.sound().masterMute(), c.mutedAway) << c.what;
        sound.unmuteAfterBackground(game.run.flags.pauseMuteStatus);
        EXPECT_EQ(game.run.sound.muteStatus, c.mutedBack) << c.what;
        EXPECT_EQ(game.platform.sound().masterMute(), c.mutedBack) << c.what;
        EXPECT_FALSE(game.run.flags.pauseMuteStatus) << c.what;
        if (c.playerMuted) game.shell->vc()->onMute();
    }
}

TEST_F(SoundManagerTest, TheVolumeControlFlipsItsClipAndTheMuteTogether) {
    VolumeControl& vc = *game.shell->vc();
    EXPECT_EQ(vc.muteClip().currentFrame(), VolumeControl::FRAME_ON);
    vc.onMute();
    EXPECT_EQ(vc.muteClip().currentFrame(), VolumeControl::FRAME_MUTED);
    EXPECT_TRUE(game.run.sound.muteStatus);
    EXPECT_TRUE(game.platform.sound().masterMute());
    // Effects are still played while muted; nothing is heard.
    sound.play(SoundTable::BUTTON_TAP);
    EXPECT_EQ(game.calls("sound.playEffect \"buttonTap\""), 1u);
    EXPECT_FALSE(game.platform.sound().isAudible("buttonTap"));
    vc.onMute();
    EXPECT_EQ(vc.muteClip().currentFrame(), VolumeControl::FRAME_ON);
    EXPECT_FALSE(game.run.sound.muteStatus);
    vc.hideVolumeControl();
    EXPECT_FALSE(vc.visible);
}

TEST_F(SoundManagerTest, TwoCarsDrivingAtOnceFadeTheirOwnSoundsOverTheirOwnTimes) {
    sound.playDrivingSound("RED", 1.0);
    sound.playDrivingSound("GREEN", 2.5);
    game.advance(1000);
    const auto red = game.platform.sound().latest("redSound");
    const auto green = game.platform.sound().latest("greenSound");
    ASSERT_TRUE(red && green);
    // After one second RED's fade is complete at 0.3, while GREEN is 1000 of 2500 ms along: 1 -
    // 0.7 * 0.4 = 0.72.
    EXPECT_NEAR(red->volume, 0.3, 1e-9);
    EXPECT_NEAR(green->volume, 1 - 0.7 * 1000 / 2500, 1e-9);
}

}  // namespace
}  // namespace zembra
