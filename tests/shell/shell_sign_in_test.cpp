// The sign-in toggles of the intro and the settings screen: offline a signed-in player is signed
// out and a touch only brings up the connectivity alert; online a touch signs in (logging its
// screen) or out, and the toggle's frame follows the client's answer.
#include <gtest/gtest.h>

#include "screens/IntroScreen.h"
#include "screens/SettingScreen.h"
#include "shell/ShellLinks.h"
#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"

namespace zembra {
namespace {

// The source text does three jobs: it labels failures, it is the value expected for the event's
// "Source" parameter, and the tests compare it to choose their steps, so rewording it changes what
// is run. The toggle is a function rather than a reference because the screen does not exist until
// openScreen has run.
struct Screen {
    const char* source;
    const char* path;
    std::function<Clip&(TestGame&)> toggle;
};

const Screen SCREENS[] = {
    {"Intro Screen", "gameClip/introScreen/loginMc", [](TestGame& h) -> Clip& { return h.shell->introScreen()->loginMc(); }},
    {"Setting Screen", "gameClip/setting/loginMc",
     [](TestGame& h) -> Clip& { return h.shell->screenAs<Setting>(QVR_Stage::SETTING_SLOT)->loginMc(); }},
};

// Runs out the 300 frames of the splash to reach the intro; the settings screen lies two taps
// further on. The caller has to set the network state first, because start-up already probes it.
void openScreen(TestGame& h, const Screen& s) {
    h.start();
    h.frames(300);
    if (std::string(s.source) == "Setting Screen") {
        h.tap("gameClip/introScreen/introBtn");
        h.tap("gameClip/gameModeScreen/setting");
    }
}

TEST(ShellSignIn, OfflineASignedInPlayerIsSignedOutAndATouchOnlyShowsTheNetworkAlert) {
    for (const Screen& s : SCREENS) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        h.platform.reachability().setNetworkUp(false);
        openScreen(h, s);
        EXPECT_FALSE(h.shell->netConnectionAvailable) << s.source;
        EXPECT_GE(h.calls("gameServices.signOut"), 1u) << s.source;
        EXPECT_FALSE(h.shell->isSignedIn()) << s.source;
        EXPECT_EQ(s.toggle(h).currentFrame(), 1) << s.source;
        // Counted after the screen is open, so that a sign-in asked for during start-up is not
        // blamed on the touch.
        const std::size_t signIns = h.calls("gameServices.signIn");
        h.tap(s.path);
        h.frames(2);
        ASSERT_EQ(h.platform.alerts().open().size(), 1u) << s.source;
        EXPECT_EQ(h.platform.alerts().open()[0].title, ShellLinks::NET_ALERT_TITLE) << s.source;
        EXPECT_EQ(h.calls("gameServices.signIn"), signIns) << s.source;
        EXPECT_EQ(h.platform.analytics().count("Google Sign In"), 0u) << s.source;
        // The two sounds on the settings screen come from the taps on introBtn and setting inside
        // openScreen; the intro needs no tap to open, hence 0.
        EXPECT_EQ(h.calls("sound.playEffect \"buttonTap\""), std::string(s.source) == "Intro Screen" ? 0u : 2u)
            << s.source << ": the toggle plays no sound";
    }
}

TEST(ShellSignIn, OnlineATouchSignsOutOrInAndTheFrameFollowsTheAnswer) {
    for (const Screen& s : SCREENS) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        openScreen(h, s);
        ASSERT_TRUE(h.shell->isSignedIn()) << s.source << ": the start-up sign-in";
        EXPECT_EQ(s.toggle(h).currentFrame(), 2) << s.source;
        h.tap(s.path);
        h.frames(2);
        EXPECT_FALSE(h.shell->isSignedIn()) << s.source;
        EXPECT_EQ(s.toggle(h).currentFrame(), 1) << s.source;
        EXPECT_EQ(h.platform.analytics().count("Google Sign In"), 0u) << s.source << ": a sign-out logs nothing";

        // A refused sign-in leaves the toggle signed out; one that works turns it.
        h.platform.gameServices().setSignInSucceeds(false);
        h.tap(s.path);
        h.frames(2);
        EXPECT_EQ(s.toggle(h).currentFrame(), 1) << s.source;
        h.platform.gameServices().setSignInSucceeds(true);
        h.tap(s.path);
        // No frame has run since the tap, so the client's answer is still outstanding and the
        // frame must not have moved yet.
        EXPECT_EQ(s.toggle(h).currentFrame(), 1) << s.source << ": the frame waits for the answer";
        h.frames(2);
        EXPECT_EQ(s.toggle(h).currentFrame(), 2) << s.source;
        EXPECT_TRUE(h.shell->isSignedIn()) << s.source;
        const auto& events = h.platform.analytics().events();
        ASSERT_FALSE(events.empty());
        // Two events for three touches: the sign-out logs nothing, while the refused and the
        // accepted sign-in log one each, so the event records the attempt and not its success.
        EXPECT_EQ(h.platform.analytics().count("Google Sign In"), 2u) << s.source;
        EXPECT_EQ(events.back().name, "Google Sign In") << s.source;
        EXPECT_EQ(events.back().params, (Analytics::Params{{"Source", s.source}})) << s.source;
    }
}

}  // namespace
}  // namespace zembra
