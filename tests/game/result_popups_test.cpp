// The level result popups and the no-valets popup on the real shell: the win popup's set-up by
// the level just won, its buttons, and the no-valets popup over the out-of-moves popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "assets/SoundManager.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "screens/Navigation.h"
#include "screens/ValetBar.h"
#include "shell/ShellAds.h"
#include "shell/ShellLinks.h"

namespace zembra {
namespace {

void click(DisplayObject& target) {
    PointerEvent e(EventType::CLICK, 0, 0);
    target.dispatchEvent(e);
}

// Writes the catalogue text by hand, with keys running from lot_starting_1 up to the count. The
// comma goes before each entry but the first, since JSON allows none after the last.
std::string levels(int count) {
    std::string text = "{\"speeds\": {}, \"levels\": {";
    for (int n = 1; n <= count; ++n) {
        text += (n > 1 ? ", " : "") + std::string("\"lot_starting_") + std::to_string(n) + "\": " + fixtures::oneCar(3);
    }
    return text + "}}";
}

// Walks the events from newest to oldest, so a repeated event yields its latest parameters, and a
// name that was not logged yields null. The pointer leads into the game's own event list, so read
// it before that game goes away or logs more.
const Analytics::Params* lastParams(const TestGame& game, const std::string& name) {
    const auto& events = game.platform.analytics().events();
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->name == name) return &it->params;
    }
    return nullptr;
}

// Sets the level number and shows the win directly, with no drag and no waiting, so any level can
// be won at once. The popup is already in its slot on return; callers check it for null before
// use.
std::shared_ptr<Container> winPopUpFor(TestGame& game, int won) {
    game.run.levelData.currentLevelNum = won;
    game.shell->showLevelWinTrans();
    return game.shell->screenAs<Container>(QVR_Stage::LEVEL_WIN_SLOT);
}

TEST(LevelWinPopUp, SetsItselfUpByTheLevelJustWonAndItsButtonsWorkFromTheNextOne) {
    struct Case {
        int won;
        bool rated;
        const char* button;
        int wantLevel;          // the board's level afterwards; 0: no board
        const char* wantSlot;   // the screen shown afterwards
    };
    // The cases sit on the edges: level 1 has no previous level, 7 and 8 lie on both sides of the
    // rating offer, and 140 is the last level in the catalogue. Winning 8 and pressing resume
    // gives 8 again, because the popup has already moved the current level to 9.
    for (const Case& c : {Case{1, false, "prevBtn", 0, QVR_Stage::LEVEL_WIN_SLOT},
                          Case{2, false, "prevBtn", 1, QVR_Stage::HUD_SLOT},
                          Case{7, false, "nextBtn", 8, QVR_Stage::HUD_SLOT},
                          Case{8, false, "resumeBtn", 8, QVR_Stage::HUD_SLOT},
                          Case{8, true, "nextBtn", 9, QVR_Stage::HUD_SLOT},
                          Case{12, false, "resumeBtn", 12, QVR_Stage::HUD_SLOT},
                          Case{140, false, "nextBtn", 0, QVR_Stage::LEVEL_MAP_SLOT},
                          Case{140, false, "mainMenu", 0, QVR_Stage::GAME_MODE_SLOT}}) {
        const std::string name = "won " + std::to_string(c.won) + ", " + c.button + (c.rated ? ", rated" : "");
        TestGame game{levels(140), 1};
        game.run.levelData.userRated = c.rated;
        auto popup = winPopUpFor(game, c.won);
        ASSERT_NE(popup, nullptr) << name;
        EXPECT_FALSE(game.hasBoard()) << name;
        // This holds even for the last level, where the number stands at 141 until a button is
        // pressed; the check after the click expects it back at 140.
        EXPECT_EQ(game.run.levelData.currentLevelNum, c.won + 1) << name;
        EXPECT_EQ(popup->child("prevBtn/lockedIcon")->visible, c.won == 1) << name;
        EXPECT_EQ(popup->child("mc_rate")->visible, c.won >= 8) << name;
        // The message needs both conditions: winning 8 when already rated still shows mc_rate, but
        // without the message.
        EXPECT_EQ(popup->child("rateUsMsg")->visible, c.won >= 8 && !c.rated) << name;
        EXPECT_EQ(game.calls("ratePrompt.incrementEvent"), 1u) << name;

        click(*popup->child(c.button));
        // A missing board counts as 0, so the cases that end on the map, the menu or the same
        // popup can share one comparison.
        EXPECT_EQ(game.hasBoard() ? game.board().currentLevelNum : 0, c.wantLevel) << name;
        EXPECT_TRUE(game.shell->isScreenShown(c.wantSlot)) << name;
        if (c.won == 140) {
            EXPECT_EQ(game.run.levelData.currentLevelNum, 140) << name << ": never 141";
        }
        if (std::string(c.button) == "resumeBtn") {
            const auto* params = lastParams(game, "Replay");
            ASSERT_NE(params, nullptr) << name;
            // The logged level is the one won, not the advanced number: after winning 8 it reads
            // 8, though the current level was 9 when the button was pressed.
            EXPECT_EQ(*params, (Analytics::Params{{"Source", "Level Win Screen"}, {"level", c.won}}))
                << name;
        }
    }
}

TEST(LevelWinPopUp, GrantsALevelCountAchievementOnEveryWinOfItsLevel) {
    struct Case { int won; int index; const char* id; };
    // The index and the id are checked in separate tallies, and the indexes are not consecutive:
    // 65 gives 7 but 85 gives 9. Level 16 earns nothing, and its null id marks that case.
    for (const Case& c : {Case{15, 5, "ID_NUT_CRACKER"}, Case{40, 6, "ID_SUCCESSFUL"}, Case{65, 7, "ID_FAMOUS"},
                          Case{85, 9, "ID_ARRIVED_LIKE_A_BOSS"}, Case{100, 10, "ID_ACHIEVER"},
                          Case{140, 11, "ID_IAM_LEGEND"}, Case{16, 0, nullptr}}) {
        TestGame game{levels(140), 1};
        winPopUpFor(game, c.won);
        // The second win of the same level must count again, so both tallies reach 2; an
        // achievement is not held back because it was granted before.
        winPopUpFor(game, c.won);
        const auto& reported = game.shell->links().reported();
        const auto& unlocked = game.shell->links().unlocked();
        if (!c.id) {
            EXPECT_TRUE(reported.empty()) << c.won;
            continue;
        }
        EXPECT_EQ(reported.at(c.id), 2) << c.won;
        EXPECT_EQ(unlocked.at(c.index), 2) << c.won;
    }
}

TEST(LevelWinPopUp, RateShareAndMoreGamesLogTheirEventsAndNeedTheNetwork) {
    // Parameters are compared exactly, so the spelling of each key matters: More Games logs
    // "Source" where the other three log "source".
    struct Case { const char* button; const char* event; Analytics::Params params; const char* url; };
    for (const Case& c : {Case{"mc_rate/rateUsBtn", "RateThisApp", {{"source", "LevelWin"}}, "market://"},
                          Case{"twitterBtn", "Twitter Share", {{"source", "Level Win Screen"}}, "feed=Tweet"},
                          Case{"facebookBtn", "Facebook Share", {{"source", "Level Win Screen"}}, "feed=FB"},
                          Case{"moreGamesBtn", "More Games", {{"Source", "level win screen"}}, "utm_source=game"}}) {
        // The event is logged in both rounds, since the click counts even when the link cannot
        // open. Offline, the alert is shown and no address is opened; online, it is the other way
        // round.
        for (const bool online : {false, true}) {
            TestGame game{levels(10), 1};
            game.shell->netConnectionAvailable = online;
            auto popup = winPopUpFor(game, 9);
            click(*popup->child(c.button));
            const auto* params = lastParams(game, c.event);
            ASSERT_NE(params, nullptr) << c.button;
            EXPECT_EQ(*params, c.params) << c.button;
            EXPECT_EQ(game.shell->alertShown, !online) << c.button;
            EXPECT_EQ(game.calls("urls.open"), online ? 1u : 0u) << c.button;
            if (online) {
                EXPECT_NE(game.platform.recorder().linesOf("urls")[0].find(c.url), std::string::npos) << c.button;
            }
            const bool rate = std::string(c.button) == "mc_rate/rateUsBtn";
            // Only rating while online earns valets: 15 plus 5 gives 20. Offline the count stays
            // at 15 and the message stays up, so the offer is still open.
            EXPECT_EQ(game.run.levelData.askValetCount, rate && online ? 20 : 15) << c.button << (online ? " online" : "");
            if (rate) {
                EXPECT_EQ(popup->child("rateUsMsg")->visible, !online) << c.button;
            }
        }
    }
}

TEST(LevelWinPopUp, TheMuteButtonTogglesTheSoundAndShowsIt) {
    TestGame game{levels(3), 1};
    auto popup = winPopUpFor(game, 2);
    auto icon = popup->as<Clip>("muteBtn/volumeControl");
    // Frame 1 stands for sound on and frame 2 for muted, so the popup's icon has to follow
    // muteStatus through both clicks.
    EXPECT_EQ(icon->currentFrame(), 1);
    click(*popup->child("muteBtn"));
    EXPECT_TRUE(game.run.sound.muteStatus);
    EXPECT_EQ(icon->currentFrame(), 2);
    click(*popup->child("muteBtn"));
    EXPECT_FALSE(game.run.sound.muteStatus);
    EXPECT_EQ(icon->currentFrame(), 1);
}

TEST(LevelWinPopUp, ThePromotionalStickerBouncesInAndItsClickNeedsTheNetwork) {
    TestGame game{levels(3), 1};
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 100;
    // Four bytes for each of the 100 by 100 pixels, so the buffer matches the stated width and
    // height.
    picture->rgba.assign(100 * 100 * 4, 255);
    game.shell->adServices().ads().setPromotion(picture, "http://promo.invalid/x", "spring");
    game.shell->netConnectionAvailable = true;
    auto popup = winPopUpFor(game, 2);
    auto sticker = popup->as<Clip>("StickerLoader");
    EXPECT_EQ(sticker->numChildren(), 0);
    game.advance(1000);
    ASSERT_EQ(sticker->numChildren(), 1);
    EXPECT_DOUBLE_EQ(sticker->scaleX, 0.9);
    // Half of the picture's width of 100 to the left, which centres it on the sticker's origin so
    // that the scaling works around its middle.
    EXPECT_DOUBLE_EQ(sticker->child("bmp")->x, -50);
    click(*sticker);
    const auto* params = lastParams(game, "Promo Clicked");
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->at("campaign"), "spring");
    EXPECT_EQ(game.calls("urls.open \"http://promo.invalid/x\""), 1u);
    // The connection is looked at when the click comes, not only at set-up: the picture is already
    // in place, yet this click raises the alert and the count of opened addresses stays at 1.
    game.shell->netConnectionAvailable = false;
    click(*sticker);
    EXPECT_TRUE(game.shell->alertShown);
    EXPECT_EQ(game.calls("urls.open"), 1u);

    // Offline at set-up, or without a picture, the sticker stays idle.
    TestGame idle{levels(3), 1};
    idle.shell->adServices().ads().setPromotion(picture, "", "");
    idle.shell->netConnectionAvailable = false;
    auto quiet = winPopUpFor(idle, 2);
    idle.advance(1000);
    EXPECT_EQ(quiet->as<Clip>("StickerLoaderAnim")->currentFrame(), 1);
    EXPECT_EQ(quiet->as<Clip>("StickerLoader")->numChildren(), 0);
}

TEST(AskStorePopUp, OverTheOutOfMovesPopUpBackKeepsItAndStoreTakesBothAwayAndResets) {
    // One move for two cars, and a stored solution, so the valet could replay it.
    const std::string level = fixtures::twoCars(1);
    // Dropping the last character removes the level's closing brace, so the solutions member can
    // be added inside the same object before a new brace closes it. This relies on the fixture's
    // text ending in that brace.
    TestGame game{levelFile({level.substr(0, level.size() - 1) +
                                ", \"solutions\": [{\"colorData\": \"RED\", \"pathData\": [{\"x\": 90, \"y\": 210}, "
                                "{\"x\": 150, \"y\": 210}], \"timeData\": \"1\"}]}"})};
    // The stock must be empty before the level is lost, because the lose popup then hides its
    // valetClip and a click on mc_valet asks about the store instead of sending a valet.
    game.run.levelData.askValetCount = 0;
    game.drag({{1, 3}, {2, 3}});
    game.advance(1100);
    auto lose = game.shell->screenAs<Container>(QVR_Stage::LEVEL_LOSE_SLOT);
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->child("mc_valet/valetClip")->visible);

    click(*lose->child("mc_valet"));
    auto ask = game.shell->screenAs<Container>(QVR_Stage::ASK_STORE_SLOT);
    ASSERT_NE(ask, nullptr);
    EXPECT_GT(game.shell->gameClip().getChildIndex(ask.get()), game.shell->gameClip().getChildIndex(lose.get()));
    EXPECT_FALSE(game.run.levelData.InGame);
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    click(*ask->child("closeBtn"));
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::ASK_STORE_SLOT));
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::LEVEL_LOSE_SLOT));
    EXPECT_TRUE(game.run.levelData.InGame);

    // Closing the first question emptied its slot but left the lose popup working, so the same
    // button opens a new one, which has to be fetched again.
    click(*lose->child("mc_valet"));
    ask = game.shell->screenAs<Container>(QVR_Stage::ASK_STORE_SLOT);
    ASSERT_NE(ask, nullptr);
    click(*ask->child("storeBtn"));
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::ASK_STORE_SLOT));
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::LEVEL_LOSE_SLOT));
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::STORE_SLOT));
    ASSERT_TRUE(game.hasBoard());
    EXPECT_EQ(game.board().gameMoveCounter, game.board().gameMaxMoveCounter);
    EXPECT_FALSE(game.board().visible);
    // The level set up afresh waits under the store: its hint nudge does not run meanwhile.
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    // Fifteen seconds is longer than the ten-second wait, so a hint timer that ran under the store
    // would have started the blinking by now.
    game.advance(15000);
    EXPECT_EQ(game.shell->navigation()->blink().currentFrame(), 1) << "no blinking while the store is up";
    // The store's close button returns to the level, and the ten-second wait starts there.
    click(*game.shell->screenAs<Container>(QVR_Stage::STORE_SLOT)->child("closeBtn"));
    EXPECT_TRUE(game.board().visible);
    EXPECT_TRUE(game.board().isAcceptingTouches());
    EXPECT_EQ(game.shell->navigation()->blink().currentFrame(), 1);
    game.advance(9000);
    EXPECT_EQ(game.shell->navigation()->blink().currentFrame(), 1);
    // Nine seconds after the return the blink is still at rest; 1.5 more make 10.5, just past the
    // wait.
    game.advance(1500);
    EXPECT_GT(game.shell->navigation()->blink().currentFrame(), 1) << "the nudge comes ten seconds after the return";
}

TEST(PauseMenu, LeavesTheLevelForTheMapOrTheMenuAndItsLinksNeedTheNetwork) {
    TestGame game{levels(3), 2};
    game.board().onPauseClick();
    auto menu = game.shell->screenAs<Container>(QVR_Stage::PAUSE_MENU_SLOT);
    ASSERT_NE(menu, nullptr);
    game.shell->netConnectionAvailable = false;
    click(*menu->child("facebookBtn"));
    EXPECT_TRUE(game.shell->alertShown);
    // The pause menu logs this event as "FaceBook Share", with a capital B, unlike the win popup's
    // "Facebook Share"; the search matches names exactly.
    const auto* params = lastParams(game, "FaceBook Share");
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(*params, (Analytics::Params{{"source", "PauseScreen"}}));
    click(*menu->child("muteBtn"));
    EXPECT_EQ(menu->as<Clip>("muteBtn/volumeControl")->currentFrame(), 2);

    click(*menu->child("levelSelectionBtn"));
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::LEVEL_MAP_SLOT));
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::PAUSE_MENU_SLOT));
    ASSERT_TRUE(game.hasBoard()) << "the map leaves the hidden board until the next start";
    EXPECT_FALSE(game.board().visible);
    // The map's button of the current level starts it again: a live board with its bars.
    const Point button = StageFinger::centreOf(*game.shell->screenAs<Container>(QVR_Stage::LEVEL_MAP_SLOT)->child("container/level_2"), "level_2");
    // The map button is tapped at its place on the stage instead of being sent a click, and two
    // frames run before the new board is checked.
    game.finger.tap(button);
    game.frames(2);
    ASSERT_TRUE(game.hasBoard());
    EXPECT_EQ(game.board().currentLevelNum, 2);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::HUD_SLOT));
    EXPECT_TRUE(game.board().isAcceptingTouches());
}

TEST(ValetBar, SlidesInForASecondHoldsThreeAndIsGoneAfterFiveAndARepeatStartsItOver) {
    TestGame game{levels(2), 1};
    game.shell->showValetBar();
    const auto bar = game.shell->screenAs<ValetBar>(QVR_Stage::VALET_BAR_SLOT);
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->x, 320);
    game.advance(500);
    EXPECT_EQ(bar->phase(), ValetBar::Phase::IN);
    EXPECT_GT(bar->y, 830);
    game.shell->showValetBar();   // starts over from where it is
    // The repeat restarts the one-second slide: 700 ms later the bar is still coming in, though
    // 1200 ms have passed since the first show. At 1100 it holds, at 4000 it is still in place, at
    // 4200 it is leaving and at 5200 it is gone.
    game.advance(700);
    EXPECT_EQ(bar->phase(), ValetBar::Phase::IN);
    game.advance(400);
    EXPECT_EQ(bar->phase(), ValetBar::Phase::HOLD);
    EXPECT_DOUBLE_EQ(bar->y, 830);
    game.advance(2900);
    EXPECT_DOUBLE_EQ(bar->y, 830);
    game.advance(200);
    EXPECT_EQ(bar->phase(), ValetBar::Phase::OUT);
    game.advance(1000);
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::VALET_BAR_SLOT));
    // The test still holds the bar after its slot was emptied, so its final position can be read.
    EXPECT_DOUBLE_EQ(bar->y, 1000);
}

TEST(ValetBar, AResetOfTheLevelClearsItAtOnce) {
    TestGame game{levels(2), 1};
    game.shell->showValetBar();
    game.advance(300);
    // The reset comes in the middle of the slide, and no time is advanced before the checks, so
    // the slot must be emptied within the call itself.
    game.board().resetGame();
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::VALET_BAR_SLOT));
    EXPECT_EQ(game.shell->screen(QVR_Stage::VALET_BAR_SLOT), nullptr);
}

}  // namespace
}  // namespace zembra
