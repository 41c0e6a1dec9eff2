/*
 * Checks how the shell fills and empties its named screen slots, how it starts levels and what the
 * win and lose popups' buttons lead to. Each test builds its own TestGame, so progress, logs and
 * counted calls start fresh. A level is won or lost by dragging a car through grid cells and then
 * advancing the game's clock, because the popup is looked up only after that time has passed.
 * Buttons get a click event sent straight to them, while the flash test asks the stage for its hit
 * target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "screens/HUD.h"
#include "screens/Navigation.h"

namespace zembra {
namespace {

// The event goes straight to the target, so no hit test picks the receiver and the 0, 0 position
// plays no part in finding it.
void click(DisplayObject& target) {
    PointerEvent e(EventType::CLICK, 0, 0);
    target.dispatchEvent(e);
}

std::string threeLevels() { return levelFile({fixtures::oneCar(3), fixtures::oneCar(3), fixtures::oneCar(3)}); }

TEST(QVR_StageSlots, AShowBuildsOnceAndAClearForgetsSoTheNextShowBuildsAfresh) {
    TestGame game{threeLevels(), 0};
    int built = 0;
    // The factory counts its own runs in built, which is how the test tells a reused screen from a
    // rebuilt one.
    game.shell->registerScreen("probe", QVR_Stage::Layer::GAME, [&built] {
        ++built;
        return std::make_shared<Container>();
    });
    const auto first = game.shell->showScreen("probe");
    const int children = game.shell->gameClip().numChildren();
    EXPECT_EQ(game.shell->showScreen("probe"), first);
    EXPECT_EQ(game.shell->gameClip().numChildren(), children);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first->name, "probe");
    EXPECT_TRUE(game.shell->isScreenShown("probe"));

    game.shell->clearScreen("probe");
    EXPECT_FALSE(game.shell->isScreenShown("probe"));
    EXPECT_EQ(first->parent(), nullptr);
    // The old screen was still read after the clear, so it is alive here and a different pointer
    // proves a new build.
    EXPECT_NE(game.shell->showScreen("probe"), first);
    EXPECT_EQ(built, 2);

    EXPECT_EQ(game.shell->showScreen("nothing"), nullptr);
    EXPECT_TRUE(game.platform.log().contains("no screen \"nothing\" is registered"));
}

TEST(QVR_StageSlots, LayersPutTheBackdropUnderTheGameLayerAndOverlaysOnTop) {
    TestGame game{threeLevels()};
    game.shell->registerScreen(QVR_Stage::GAME_BG_SLOT, QVR_Stage::Layer::BACKDROP,
                               [] { return std::make_shared<Container>(); });
    const auto backdrop = game.shell->showScreen(QVR_Stage::GAME_BG_SLOT);
    EXPECT_LT(game.shell->getChildIndex(backdrop), game.shell->getChildIndex(&game.shell->gameClip()));
    game.shell->startFlashing();
    const auto flash = game.shell->screen(QVR_Stage::FLASH_SLOT);
    // The last child index is the topmost one, so nothing in the shell is drawn over the flash.
    EXPECT_EQ(game.shell->getChildIndex(flash), game.shell->numChildren() - 1);
    EXPECT_DOUBLE_EQ(flash->alpha, 1);
    game.advance(250);
    EXPECT_GT(flash->alpha, 0);
    EXPECT_LT(flash->alpha, 1);
    game.advance(300);
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::FLASH_SLOT));
    // The flash never takes a touch meant for the board.
    game.shell->startFlashing();
    const Point car = game.board().cellToStage(1, 3);
    EXPECT_NE(game.stage.hitTarget(car.x, car.y), flash.get());
}

TEST(QVR_StageSlots, ClearingAllScreensLeavesTheBoardAndItsBackdrop) {
    TestGame game{threeLevels()};
    // Clearing empties the slots, which hold the two bars; the board and bg sit in the game clip
    // without a slot and so stay.
    game.shell->clearAllScreens();
    EXPECT_EQ(game.shell->hud(), nullptr);
    EXPECT_EQ(game.shell->navigation(), nullptr);
    EXPECT_TRUE(game.hasBoard());
    EXPECT_EQ(game.shell->bg().parent(), &game.shell->gameClip());
}

TEST(QVR_StageLevels, TheBoardAndItsBarsArePlacedOnTheDesignArea) {
    TestGame game{threeLevels()};
    const GridMC& board = game.board();
    EXPECT_DOUBLE_EQ(board.x, 30);
    EXPECT_DOUBLE_EQ(board.y, 240);
    // A length of 420 board units becomes 580 on the stage, so from x 30 it reaches 610, and from
    // y 240 it reaches 820, short of the navigation bar at 850.
    EXPECT_DOUBLE_EQ(board.scaleX, 580.0 / 420.0);
    EXPECT_DOUBLE_EQ(board.scaleY, 580.0 / 420.0);
    EXPECT_DOUBLE_EQ(game.shell->hud()->x, 30);
    EXPECT_DOUBLE_EQ(game.shell->hud()->y, 120);
    EXPECT_DOUBLE_EQ(game.shell->navigation()->x, 30);
    EXPECT_DOUBLE_EQ(game.shell->navigation()->y, 850);
    // Bottom to top: backdrop, board, bars.
    const Container& layer = game.shell->gameClip();
    EXPECT_LT(layer.getChildIndex(&game.shell->bg()), layer.getChildIndex(&board));
    EXPECT_LT(layer.getChildIndex(&board), layer.getChildIndex(game.shell->hud()));
}

TEST(QVR_StageLevels, TenLevelStartsShowTheBackdropFramesTwoToNineThenOneAndTwo) {
    TestGame game{threeLevels(), 0};
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        // Going back to level 1 before each start keeps the level fixed, so only the number of
        // starts can move the frame: the eighth shows 9, the ninth wraps to 1.
        game.run.levelData.currentLevelNum = 1;
        game.shell->showNextLevel();
        frames.push_back(game.shell->bg().currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1, 2}));
}

TEST(QVR_StageLevels, ALevelStartLogsPlayCountAndItsStartEventAndSavesTheUnlock) {
    TestGame game{threeLevels(), 0};
    game.run.levelData.currentLevelNum = 3;
    game.shell->showNextLevel();
    EXPECT_EQ(game.platform.analytics().count("PlayCount"), 1u);
    EXPECT_EQ(game.platform.analytics().count("Start Level 3"), 1u);
    // Level indexes count from zero, so level 3 is index 2 here and in the saved array, while
    // currentLevelNum counts from one.
    EXPECT_FALSE(game.run.levelData.getLockedState("starting", 2));
    const auto store = game.shell->savedState();
    EXPECT_EQ(store->get("levelsCompleted")["starting"][2]["locked"], false);
    EXPECT_EQ(store->get("currentLevelNum"), 3);
    EXPECT_EQ(store->get("askValetCount"), 15);
    EXPECT_GE(game.calls("store.flush"), 1u);
}

TEST(QVR_StageLevels, BootingALevelOutsideTheLotStartsLevelOne) {
    TestGame game{threeLevels(), 0};
    game.shell->bootLevel(99);
    ASSERT_TRUE(game.hasBoard());
    EXPECT_EQ(game.board().currentLevelNum, 1);
    EXPECT_TRUE(game.platform.log().contains("there is no level 99"));
}

TEST(QVR_StagePopUps, TheWinPopUpsButtonsStartTheNextLevelOrReplayTheOneWon) {
    struct Case { const char* button; int wantLevel; };
    // Winning level 2 already moves currentLevelNum to 3, so next starts it as it stands, resume
    // goes back one to 2 and prev goes back two to 1.
    for (const Case& c : {Case{"nextBtn", 3}, Case{"resumeBtn", 2}, Case{"prevBtn", 1}}) {
        TestGame game{threeLevels(), 2};
        game.drag({{1, 3}, {2, 3}, {3, 3}, {4, 3}});
        game.advance(3600);
        auto popup = game.shell->screenAs<Container>(QVR_Stage::LEVEL_WIN_SLOT);
        ASSERT_NE(popup, nullptr) << c.button;
        EXPECT_EQ(game.run.levelData.currentLevelNum, 3) << c.button;
        click(*popup->child(c.button));
        ASSERT_TRUE(game.hasBoard()) << c.button;
        EXPECT_EQ(game.board().currentLevelNum, c.wantLevel) << c.button;
        EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT)) << c.button;
    }
}

TEST(QVR_StagePopUps, OnLevelOneTheWinPopUpsPreviousButtonIsLocked) {
    TestGame game{threeLevels()};
    game.drag({{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    game.advance(3600);
    auto popup = game.shell->screenAs<Container>(QVR_Stage::LEVEL_WIN_SLOT);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->child("prevBtn/lockedIcon")->visible);
    click(*popup->child("prevBtn"));
    EXPECT_FALSE(game.hasBoard());
}

TEST(QVR_StagePopUps, TheLosePopUpsRetryReplaysTheLevelAndGoes) {
    TestGame game{levelFile({fixtures::twoCars(1)})};
    // The level allows a single move, and this one-cell drag spends it without clearing the cars,
    // so the lose popup is up 1.1 seconds later.
    game.drag({{1, 3}, {2, 3}});
    game.advance(1100);
    auto popup = game.shell->screenAs<Container>(QVR_Stage::LEVEL_LOSE_SLOT);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->as<TextField>("mc_valet/valetClip/valetCount")->text, "15");
    EXPECT_GE(game.calls("sound.stopAll"), 1u);
    click(*popup->child("retryBtn"));
    EXPECT_FALSE(game.shell->hasLevelLosePopUp());
    // Retry must undo the spent move and put the red car back at x 90, its place before the drag.
    EXPECT_EQ(game.board().gameMoveCounter, 1);
    EXPECT_TRUE(game.board().isAcceptingTouches());
    EXPECT_DOUBLE_EQ(game.car("RED")["x"].get<double>(), 90);
    EXPECT_EQ(game.calls("sound.playEffect \"buttonTap\""), 1u);
    EXPECT_EQ(game.calls("sound.playEffect \"levelButtonClick\""), 1u);
}

}  // namespace
}  // namespace zembra
