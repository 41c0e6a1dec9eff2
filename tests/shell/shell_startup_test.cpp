// Start-up, the splash and the intro, the level file's arrival or failure, and the reports of
// the application and the services that start-up subscribes to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildConfig.h"
#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "screens/IntroScreen.h"
#include "screens/LoadingScreen.h"
#include "achievements/AchievementsClass.h"

namespace zembra {
namespace {

bool shown(const TestGame& h, const std::string& slot) { return h.shell->isScreenShown(slot); }

// The stored state of a player who has won level 1 and stands at level 2.
nlohmann::json playerAtLevelTwo() {
    // Entries of "starting" are in level order: index 0 is the won level 1, index 1 the open level
    // 2, index 2 the locked level 3. The same table seeds the store and serves as the yardstick
    // for proving that a store was left untouched, so it must stay the same on each call.
    return {{"previouslyViewed", true},
            {"versionNum", "1.4"},
            {"currentLevelNum", 2},
            {"askValetCount", 9},
            {"levelsCompleted",
             {{"starting",
               {{{"locked", false}, {"moves", 2}, {"best_moves", 3}, {"stars", 3}},
                {{"locked", false}, {"moves", 1}, {"best_moves", 1}, {"stars", 0}},
                {{"locked", true}, {"moves", 1}, {"best_moves", 1}, {"stars", 0}}}}}}};
}

TEST(ShellStartUp, RunsItsStepsInOrderAndEndsOnTheSplashWithoutWaitingForAnything) {
    TestGame h{{.levelFile = oneCarLevels(3)}};
    // Drops whatever was recorded while the game was being built, so the list below begins with
    // start-up's first call.
    h.platform.recorder().clear();
    // With false the answers to asynchronous requests stay queued, which is why the level file is
    // still LOADING further down.
    h.start(false);
    // Everything below happened inside the one start-up call.
    std::vector<std::string> order;
    for (const std::string& line : h.calls()) {
        // Cuts the arguments off at the first space, so that calls to the same function compare
        // equal.
        const std::string call = line.substr(0, line.find(' '));
        // Log lines are skipped and a run of the same call shrinks to one entry: the 17
        // sound.register calls appear once. A call that comes back after a different one is kept,
        // so stores.open is listed twice. The exact counts are checked separately below.
        if (call == "log.write" || (!order.empty() && order.back() == call)) continue;
        order.push_back(call);
    }
    // The achievements object opens its store and writes a new installation's table before it
    // starts the sign-in.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "stores.open", "store.set", "store.flush", "gameServices.signIn", "push.register", "stores.open", "files.read", "sound.register",
                         "reachability.probe", "video.configure", "ads.createBanner", "ads.banner.place",
                         "ads.createInterstitial", "http.get", "ads.banner.load", "ads.banner.remove",
                         "ratePrompt.configure", "ratePrompt.setAutoPrompt"}));
    EXPECT_EQ(h.calls("http.get \"" + std::string(config::MAKER_HOST) + "/games/init?game_id=zembra\""), 1u);
    EXPECT_EQ(h.calls("sound.register"), 17u);
    EXPECT_EQ(h.calls("push.register \"" + std::string(config::PUSH_SENDER_ID) + "\""), 1u);
    EXPECT_EQ(h.calls("stores.open \"zm_achievements\""), 1u);
    EXPECT_EQ(h.calls("stores.open \"Zembra\""), 1u);
    EXPECT_EQ(h.calls("files.read \"levelDataJSON_NEW.js\""), 1u);
    EXPECT_EQ(h.calls("video.configure \"1.0\" \"" + std::string(config::VIDEO_APP_ID) + "\" \"" +
                      config::VIDEO_ZONE_ID + "\""),
              1u);
    EXPECT_EQ(h.calls("ratePrompt.configure \"" + std::string(config::RATE_APP_ID) + "\" 0 11 0 false"), 1u);
    // Nothing awaited: the level file has not arrived, yet the splash is up, with the
    // achievements object beneath it and the game layer above.
    EXPECT_EQ(h.shell->levelFileState(), QVR_Stage::LevelFile::LOADING);
    ASSERT_TRUE(shown(h, QVR_Stage::SPLASH_SLOT));
    // Exact indexes, since a higher child index is drawn above a lower one: achievements 0, splash
    // 1, game layer 2.
    EXPECT_EQ(h.shell->getChildIndex(h.shell->achievementClass()), 0);
    EXPECT_EQ(h.shell->getChildIndex(h.shell->screen(QVR_Stage::SPLASH_SLOT)), 1);
    EXPECT_EQ(h.shell->getChildIndex(&h.shell->gameClip()), 2);
    EXPECT_DOUBLE_EQ(h.shell->screen(QVR_Stage::SPLASH_SLOT)->y, 0);
    // A second arrival on the stage does not start up again.
    h.shell->removeFromParent();
    // The shell was taken off the stage first, so this start puts it there a second time; the
    // sign-in count staying at 1 shows that the start-up steps were not repeated.
    h.start(false);
    EXPECT_EQ(h.calls("gameServices.signIn"), 1u);
}

TEST(ShellStartUp, EveryTouchDownAsksForImmersiveModeAndFallsBackToInteractiveFullScreen) {
    for (const bool supported : {true, false}) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        h.platform.immersive().setSupported(supported);
        h.start();
        h.stage.pointerDown(320, 480);
        h.stage.pointerUp(320, 480);
        h.stage.pointerDown(10, 10);
        // Two touches down and one up give two requests, so lifting the finger asks for nothing.
        // Without support the immersive request is still made each time, and the fallback follows
        // it.
        EXPECT_EQ(h.calls("immersive.setImmersive true"), 2u) << supported;
        EXPECT_EQ(h.calls("immersive.setInteractiveFullScreen"), supported ? 0u : 2u) << supported;
    }
}

TEST(ShellStartUp, TheSplashLasts300FramesThenTheIntroShowsItsTitleAndPlay) {
    TestGame h{{.levelFile = oneCarLevels(3)}};
    h.start();
    // Stops one frame short of the end, so the single frame run next pins the change to frame 300
    // exactly.
    h.frames(299);
    EXPECT_TRUE(shown(h, QVR_Stage::SPLASH_SLOT));
    EXPECT_FALSE(shown(h, QVR_Stage::INTRO_SLOT));
    EXPECT_EQ(h.shell->vc(), nullptr);
    h.frames(1);
    EXPECT_FALSE(shown(h, QVR_Stage::SPLASH_SLOT));
    ASSERT_TRUE(shown(h, QVR_Stage::INTRO_SLOT));
    const auto intro = h.shell->introScreen();
    EXPECT_EQ(intro->titleTxt().text, "ZEMBRA");
    EXPECT_TRUE(intro->titleTxt().visible);
    EXPECT_TRUE(intro->introBtn().visible);
    EXPECT_FALSE(intro->messageTxt().visible);
    EXPECT_NE(h.shell->vc(), nullptr);
    // The menu backdrop sits in the root, under the game layer.
    ASSERT_TRUE(h.shell->isScreenShown(QVR_Stage::GAME_BG_SLOT));
    const auto backdrop = h.shell->screen(QVR_Stage::GAME_BG_SLOT);
    // Compares the order alone, as the exact indexes depend on what else the root holds at this
    // point.
    EXPECT_LT(h.shell->getChildIndex(backdrop), h.shell->getChildIndex(h.shell->getChildByName("gameClip")));
    // The intro waits for nothing either: a level file still out changes none of this.
    TestGame slow{{.levelFile = oneCarLevels(3), .holdLevelFile = true}};
    // The held level file gives no answer during these frames, so reaching the intro proves that
    // the splash is timed by frames and not by loading.
    slow.start();
    slow.frames(300);
    EXPECT_TRUE(shown(slow, QVR_Stage::INTRO_SLOT));
    EXPECT_EQ(slow.shell->levelFileState(), QVR_Stage::LevelFile::LOADING);
}

TEST(ShellStartUp, PlayOnTheIntroOpensTheMainMenuAndThroughItThePlayersCurrentLevel) {
    TestGame h{{.levelFile = oneCarLevels(3), .savedStore = playerAtLevelTwo()}};
    h.start();
    h.frames(300);
    h.tap("gameClip/introScreen/introBtn");
    // Play leads to the menu first; no board is built until a level is started.
    EXPECT_EQ(h.shell->gridGame(), nullptr);
    EXPECT_FALSE(shown(h, QVR_Stage::INTRO_SLOT));
    EXPECT_TRUE(shown(h, QVR_Stage::GAME_MODE_SLOT));
    EXPECT_EQ(h.calls("sound.playEffect \"buttonTap\""), 1u);
    EXPECT_EQ(h.platform.analytics().count("Start Game"), 1u);
    EXPECT_TRUE(h.platform.ads().banner()->isShown());
    h.tap("gameClip/gameModeScreen/puzzleMode");
    // The help screen may open over the menu on the way to the level. It is closed when present,
    // because the tap's path exists just while that screen is up.
    if (shown(h, QVR_Stage::HELP_SLOT)) h.tap("gameClip/helpScreen/closeBtn");
    h.shell->startLevel();
    ASSERT_NE(h.shell->gridGame(), nullptr);
    // The number comes from currentLevelNum in the saved store, not from a default of 1.
    EXPECT_EQ(h.shell->gridGame()->currentLevelNum, 2);
    EXPECT_EQ(h.platform.analytics().count("PlayCount"), 1u);
    EXPECT_EQ(h.platform.analytics().count("Start Level 2"), 1u);
}

TEST(ShellStartUp, APlayerWhoReachesALevelBeforeTheLevelFileWaitsOnTheLoadingOverlay) {
    TestGame h{{.levelFile = oneCarLevels(3), .holdLevelFile = true, .savedStore = playerAtLevelTwo()}};
    h.start();
    h.frames(300);
    h.playFromTheIntro();
    EXPECT_EQ(h.shell->gridGame(), nullptr);
    EXPECT_TRUE(h.shell->isLevelStartWaiting());
    ASSERT_TRUE(shown(h, QVR_Stage::LOADING_SLOT));
    // The last child is the topmost one, so the overlay both covers the other screens and is
    // offered touches before them.
    EXPECT_EQ(h.shell->getChildIndex(h.shell->loadingScreen()), h.shell->numChildren() - 1);
    EXPECT_EQ(h.shell->loadingScreen()->messageTxt().text, LoadingScreen::LOADING_TEXT);
    // The overlay takes the touches meant for what is under it.
    const auto underOverlay = [&h](double x, double y) {
        // The hit may land on a child of the overlay, such as its text, so the search climbs
        // through the parents until it meets the overlay or runs out at the root.
        for (const DisplayObject* o = h.stage.hitTarget(x, y); o; o = o->parent()) {
            if (o == h.shell->loadingScreen().get()) return true;
        }
        return false;
    };
    EXPECT_TRUE(underOverlay(320, 480));
    EXPECT_TRUE(underOverlay(62, 62)) << "the corner buttons too";
    // Waiting alone must not start the level, however many frames pass; the file's answer is what
    // releases it.
    h.frames(60);
    EXPECT_EQ(h.shell->gridGame(), nullptr);

    // Delivers the held file. The waiting start then goes ahead without another touch, and the
    // overlay closes.
    h.answerLevelFile();
    EXPECT_FALSE(shown(h, QVR_Stage::LOADING_SLOT));
    EXPECT_FALSE(h.shell->isLevelStartWaiting());
    ASSERT_NE(h.shell->gridGame(), nullptr);
    EXPECT_EQ(h.shell->gridGame()->currentLevelNum, 2);   // the stored level, read on arrival
    EXPECT_EQ(h.run.levelData.askValetCount, 9);
}

TEST(ShellStartUp, ALevelFileThatCannotBeReadSaysSoAndLeavesTheStoreAsItWas) {
    struct Case { const char* name; std::optional<std::string> file; const char* logged; };
    // Four ways to fail, in the order a reader would meet them: no file, text that does not parse,
    // valid JSON of the wrong shape, and the right shape with an empty level table. The two in the
    // middle share one log message, while the last has its own.
    for (const Case& c : {Case{"missing", std::nullopt, "could not be read"},
                          Case{"not JSON", std::string("<html>oops</html>"), "is not a level file"},
                          Case{"a list, not a level file", std::string("[1, 2]"), "is not a level file"},
                          Case{"no levels in it", std::string(R"({"speeds": {}, "levels": {}})"), "holds no levels"}}) {
        // Each failure is run twice because it is reported in different places: booting straight
        // into a level shows it on the loading overlay, a normal start shows it on the intro in
        // place of the play button.
        for (const bool boot : {false, true}) {
            const std::string name = std::string(c.name) + (boot ? ", booting into level 1" : "");
            TestGame h{{.levelFile = c.file, .savedStore = playerAtLevelTwo(),
                            .bootLevel = boot ? std::optional<int>(1) : std::nullopt}};
            h.start();
            h.frames(300);
            EXPECT_EQ(h.shell->levelFileState(), QVR_Stage::LevelFile::FAILED) << name;
            EXPECT_TRUE(h.logged(std::string("the level file \"levelDataJSON_NEW.js\" ") + c.logged)) << name;
            EXPECT_EQ(h.shell->gridGame(), nullptr) << name;
            if (boot) {
                ASSERT_TRUE(shown(h, QVR_Stage::LOADING_SLOT)) << name;
                EXPECT_TRUE(h.shell->loadingScreen()->showsProblem()) << name;
                EXPECT_NE(h.shell->loadingScreen()->messageTxt().text.find("could not be loaded"), std::string::npos) << name;
            } else {
                ASSERT_TRUE(shown(h, QVR_Stage::INTRO_SLOT)) << name;
                const auto intro = h.shell->introScreen();
                EXPECT_TRUE(intro->messageTxt().visible) << name;
                EXPECT_NE(intro->messageTxt().text.find("could not be loaded"), std::string::npos) << name;
                EXPECT_FALSE(intro->introBtn().visible) << name;
                // The play button is hidden, so the start is called directly to show that it is
                // refused even when something else asks for it.
                h.shell->startLevel();   // what play would do
                EXPECT_EQ(h.shell->gridGame(), nullptr) << name;
            }
            // Nothing read, nothing written: the earlier run's progress is all still there.
            h.shell->updateSavedState();
            EXPECT_EQ(h.store().flushCount(), 0u) << name;
            EXPECT_EQ(h.store().values(), playerAtLevelTwo()) << name;
        }
    }
}

TEST(ShellStartUp, AFailedReadWhileALevelWaitsTurnsTheOverlayIntoTheMessage) {
    // No level file is named here, so the answer that is held back turns out to be a failure once
    // it is released.
    TestGame h{{.holdLevelFile = true}};
    h.start();
    h.frames(300);
    h.playFromTheIntro();
    ASSERT_TRUE(shown(h, QVR_Stage::LOADING_SLOT));
    h.answerLevelFile();
    EXPECT_FALSE(h.shell->isLevelStartWaiting());
    // The overlay stays up after the failure, now carrying the message; the spinner goes because
    // nothing is being waited for any more.
    ASSERT_TRUE(shown(h, QVR_Stage::LOADING_SLOT));
    EXPECT_TRUE(h.shell->loadingScreen()->showsProblem());
    EXPECT_FALSE(h.shell->loadingScreen()->spinner().visible);
}

TEST(ShellStartUp, TheBackKeyOnTheIntroAsksToQuitAndOnlyYesEndsTheApp) {
    struct Case { const char* button; bool exits; };
    for (const Case& c : {Case{"Yes", true}, Case{"No", false}}) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        h.start();
        // A result of true means that the game has handled the key, so the system does not close
        // the app, even on the splash where no dialog is offered.
        EXPECT_TRUE(h.platform.app().pressBack()) << "the splash: the key is kept from the system";
        EXPECT_TRUE(h.platform.alerts().open().empty()) << "no dialog over the splash";
        h.frames(300);
        EXPECT_TRUE(h.platform.app().pressBack()) << c.button;
        // A copy of the open dialogs, so its entries can still be read whatever pressing a button
        // does to the platform's own list.
        const auto dialogs = h.platform.alerts().open();
        ASSERT_EQ(dialogs.size(), 1u) << c.button;
        EXPECT_EQ(dialogs[0].title, "") << c.button;
        EXPECT_EQ(dialogs[0].message, "Are you sure you want to quit?") << c.button;
        EXPECT_EQ(dialogs[0].buttons, (std::vector<std::string>{"Yes", "No"})) << c.button;
        EXPECT_FALSE(h.platform.app().exitRequested()) << c.button;
        ASSERT_TRUE(h.platform.alerts().pressLabel(c.button)) << c.button;
        // Both answers leave the intro on display; the exit request is what tells Yes from No.
        EXPECT_EQ(h.platform.app().exitRequested(), c.exits) << c.button;
        EXPECT_TRUE(shown(h, QVR_Stage::INTRO_SLOT)) << c.button;
    }
}

TEST(ShellStartUp, TheBackKeyInALevelPausesItAndOnThePauseMenuAsksToQuitTheLevel) {
    TestGame h{{.levelFile = oneCarLevels(2), .bootLevel = 1}};
    // An empty container fills the pause slot, as the test needs the slot to be shown and not the
    // menu's own contents.
    h.shell->registerScreen(QVR_Stage::PAUSE_MENU_SLOT, QVR_Stage::Layer::GAME, [] { return std::make_shared<Container>(); });
    h.start();
    ASSERT_NE(h.shell->gridGame(), nullptr);
    EXPECT_TRUE(h.platform.app().pressBack());
    EXPECT_TRUE(h.run.levelData.pauseGameStatus);
    EXPECT_TRUE(shown(h, QVR_Stage::PAUSE_MENU_SLOT));
    EXPECT_EQ(h.calls("sound.playEffect \"buttonTap\""), 1u);
    EXPECT_FALSE(h.platform.app().exitRequested());

    // The same key now means something else: with the pause menu up it asks about leaving the
    // level instead of pausing again.
    h.platform.app().pressBack();
    const auto dialogs = h.platform.alerts().open();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Are you sure you want to quit the level?");
    h.platform.alerts().pressLabel("Yes");
    EXPECT_FALSE(h.run.levelData.InGame);   // left for the level map; the board stays hidden
    // Yes here gives up the level and not the app, unlike the Yes of the intro's dialog.
    EXPECT_FALSE(h.platform.app().exitRequested());
}

TEST(ShellStartUp, GoingToTheBackgroundPausesTheLevelAndMutesAndComingBackOnlyUnmutes) {
    TestGame h{{.levelFile = oneCarLevels(2), .bootLevel = 1}};
    h.start();
    ASSERT_TRUE(h.run.levelData.InGame);
    // Losing the foreground has to stop play and sound together: the level is paused, the board
    // refuses touches, the sound is muted and the analytics session is ended.
    h.platform.app().deactivate();
    EXPECT_TRUE(h.run.levelData.pauseGameStatus);
    EXPECT_FALSE(h.shell->gridGame()->isAcceptingTouches());
    EXPECT_TRUE(h.platform.sound().masterMute());
    EXPECT_TRUE(h.run.flags.pauseMuteStatus);
    EXPECT_EQ(h.calls("analytics.endSession"), 1u);
    EXPECT_TRUE(h.shell->isScreenShown(QVR_Stage::PAUSE_MENU_SLOT));
    h.platform.app().activate();
    EXPECT_FALSE(h.platform.sound().masterMute());
    EXPECT_FALSE(h.run.flags.pauseMuteStatus);
    // Returning restores the sound but not the play: the level remains paused until the player
    // resumes it.
    EXPECT_TRUE(h.run.levelData.pauseGameStatus);
    EXPECT_EQ(h.platform.analytics().sessionKey(), config::ANALYTICS_KEY);
}

TEST(ShellStartUp, TheNetworkFlagFollowsTheFirstProbeAndEveryChange) {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    // Set before start-up, because the first probe takes its reading when it is launched.
    h.platform.reachability().setNetworkUp(false);
    h.start(false);
    EXPECT_FALSE(h.shell->netConnectionAvailable);
    h.platform.reachability().setNetworkUp(true);
    // Delivers the first probe's answer. It was taken while the network was down, so it reports
    // false although the network is up by now.
    h.queue.drain();
    EXPECT_FALSE(h.shell->netConnectionAvailable) << "the probe answers the network as it was when it started";
    h.platform.reachability().announceChange();
    // One probe from start-up and one from the announced change. Switching the network with
    // setNetworkUp launches none by itself, which is why the change has to be announced.
    EXPECT_EQ(h.calls("reachability.probe"), 2u);
    h.queue.drain();
    EXPECT_TRUE(h.shell->netConnectionAvailable);
}

TEST(ShellStartUp, TheFirstVideoPollChecksOnceASecondUpToTwentyTimes) {
    // A readyFromMs of 0 means ready before start-up, a positive value is the delay before the
    // video becomes ready, and -1 leaves it unready throughout. zoneOnly is read in the 0 case
    // alone. settledMs is the clock time of the check that ends the poll.
    struct Case { const char* name; double readyFromMs; bool zoneOnly; double settledMs; bool available; };
    for (const Case& c : {Case{"ready from the start", 0, false, 1000, true},
                          Case{"ready after 4.5 s", 4500, false, 5000, true},
                          Case{"ready just before the 20th check", 19500, false, 20000, true},
                          Case{"never ready", -1, false, 20000, false},
                          Case{"the zone is ready but the client is not", 0, true, 20000, false}}) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        // Set before start, so that the poll's first check already sees it. The zone and the
        // client are given apart, since both must be ready for the poll to succeed.
        if (c.readyFromMs == 0) h.platform.video().setReadiness(true, !c.zoneOnly);
        h.start();
        if (c.readyFromMs > 0) {
            h.advance(c.readyFromMs);
            h.platform.video().setVideoReady(true);
        }
        // Moves the clock to 20 ms before the deciding check, whatever time has passed already.
        // For a video ready after 4.5 s the target is 5000 - 20 = 4980; the 40 ms that follow end
        // at 5020, so the check at 5000 falls between the two readings.
        h.advance(c.settledMs - 20 - h.clock.now());
        EXPECT_TRUE(h.shell->isVideoPollRunning()) << c.name << ": still polling just before";
        // Holds even for a video that was ready from the start: the first check comes after a full
        // second, not at once.
        EXPECT_FALSE(h.shell->videoAvailable) << c.name;
        h.advance(40);
        EXPECT_FALSE(h.shell->isVideoPollRunning()) << c.name;
        EXPECT_EQ(h.shell->videoAvailable, c.available) << c.name;
    }
    // A device without rewarded video never configures the client and the poll fails.
    TestGame h{{.levelFile = oneCarLevels(1)}};
    h.platform.video().setSupported(false);
    h.start();
    // Just past the twentieth check at 20000 ms, when the poll has given up.
    h.advance(20100);
    EXPECT_EQ(h.calls("video.configure"), 0u);
    EXPECT_TRUE(h.logged("rewarded video is not supported"));
    EXPECT_FALSE(h.shell->isVideoPollRunning());
    EXPECT_FALSE(h.shell->videoAvailable);
}

TEST(ShellStartUp, TheDeviceClassIsDecidedFromTheScreenAndTheBannerWaitsHiddenAtTheTop) {
    struct Case { const char* name; ScreenMetrics screen; bool phone; const char* banner; const char* interstitial; };
    for (const Case& c : {Case{"a phone", {540, 960, 213}, true, config::PHONE_BANNER_UNIT, config::PHONE_INTERSTITIAL_UNIT},
                          Case{"a tablet", {1600, 2560, 300}, false, config::TABLET_BANNER_UNIT, config::TABLET_INTERSTITIAL_UNIT}}) {
        TestGame h{{.levelFile = oneCarLevels(1), .screen = c.screen}};
        h.start();
        EXPECT_EQ(h.run.flags.isPhone, c.phone) << c.name;
        const auto banner = h.platform.ads().banner();
        ASSERT_NE(banner, nullptr) << c.name;
        EXPECT_EQ(banner->adUnitId(), std::string(c.banner)) << c.name;
        ASSERT_NE(h.platform.ads().interstitial(), nullptr) << c.name;
        EXPECT_EQ(h.platform.ads().interstitial()->adUnitId(), std::string(c.interstitial)) << c.name;
        EXPECT_TRUE(banner->isLoaded()) << c.name;
        EXPECT_FALSE(banner->isShown()) << c.name;
        // Centred across the screen and flush with the top: (540 - 320) / 2 = 110 for the phone
        // and (1600 - 320) / 2 = 640 for the tablet. The banner measures 320 by 50 on both.
        const BannerPlacement want{(c.screen.widthPx - 320) / 2, 0, 320, 50};
        EXPECT_EQ(banner->placement(), want) << c.name;
    }
}

TEST(ShellStartUp, TheRatePromptsReportsBecomeAnalyticsEvents) {
    struct Case { RateChoice choice; const char* event; };
    for (const Case& c : {Case{RateChoice::Rate, "RatePopup Rate Clicked"}, Case{RateChoice::Later, "RatePopup Later Clicked"},
                          Case{RateChoice::Never, "RatePopup Never Clicked"}}) {
        // A fresh game for each choice keeps the event counts at zero to begin with, so each
        // expected 1 belongs to this case.
        TestGame h{{.levelFile = oneCarLevels(1)}};
        h.start();
        h.platform.ratePrompt().prompt("Rate This App", "If you like this app, please rate it!");
        // The prompt's reports arrive through the queue, so it is drained once for the showing and
        // again after the choice before the events are counted.
        h.queue.drain();
        EXPECT_EQ(h.platform.analytics().count("RatePopup Show"), 1u) << c.event;
        h.platform.ratePrompt().choose(c.choice);
        h.queue.drain();
        EXPECT_EQ(h.platform.analytics().count(c.event), 1u) << c.event;
    }
}

TEST(ShellStartUp, ALocalNotificationThatFiresWhileTheGameRunsIsOnlyLogged) {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    h.start();
    LocalNotification note;
    note.id = 1092014;
    note.title = "Zembra";
    // Due at the present moment, so a single frame is enough for it to fire.
    note.fireTimeEpochMs = h.platform.dateTime().nowEpochMs();
    h.platform.notifications().schedule(note);
    h.frames(1);
    EXPECT_TRUE(h.logged("local notification 1092014 received: Zembra"));
}

}  // namespace
}  // namespace zembra
