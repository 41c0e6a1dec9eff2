/*
 * Checks what happens around the moves of a level: set-up, replay, pause, the bars above and below
 * the board, the store detour and leaving for the main menu. The tests move game time forward by
 * hand and then read the board, the shell's screens, the run's shared level data and the log of
 * sound calls. To change level, a test sets currentLevelNum first and then calls showNextLevel(),
 * which builds the level that number names. Bars are rebuilt on a replay or a new level, so tests
 * fetch them again from the shell afterwards. Some bar changes need one more frame before they can
 * be seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "assets/SoundManager.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "screens/HUD.h"
#include "screens/Navigation.h"
#include "runtime/display/Clip.h"

namespace zembra {
namespace {

// True only while the blink clip is playing and has got as far as BLINK_ON. It is also false when
// there is no navigation bar, so a false result doesn't prove that a bar is there.
bool blinking(const TestGame& game) {
    const auto navigation = game.shell->navigation();
    return navigation && navigation->blink().isPlaying() && navigation->blink().currentFrame() >= Navigation::BLINK_ON;
}

// Sends the click straight to the target, with no hit test and no press or release. It therefore
// reaches a button wherever it lies; the navigation test goes through the stage instead.
void click(DisplayObject& target) {
    PointerEvent e(EventType::CLICK, 0, 0);
    target.dispatchEvent(e);
}

// Three levels for each test: two with two cars and a budget of 3, then one with a single car and
// a budget of 1. The third serves as the last level of the lot and as the one that warns from the
// start.
class GridMCLifecycleTest : public ::testing::Test {
protected:
    TestGame game{levelFile({fixtures::twoCars(3), fixtures::twoCars(3), fixtures::oneCar(1)})};
};

TEST_F(GridMCLifecycleTest, TheValetButtonBlinksTenIdleSecondsAfterSetUpAndOnlyOnce) {
    // The two steps stop at 9950 ms and 10050 ms, so the nudge has to come within 50 ms of the ten
    // seconds on either side.
    game.advance(9950);
    EXPECT_FALSE(blinking(game));
    game.advance(100);
    EXPECT_TRUE(blinking(game));
    // The nudge uses itself up: with the flag down and the timer stopped, nothing is left to start
    // it again until the next set-up.
    EXPECT_FALSE(game.board().advertiseValet);
    EXPECT_FALSE(game.board().hintTimerRunning());
}

TEST_F(GridMCLifecycleTest, ATouchBeforeTheTenSecondsPreventsTheNudgeForThisSetUp) {
    game.advance(9000);
    game.drag({{3, 0}});   // an empty cell
    // Takes the clock to 14 seconds, well past the moment when the nudge would have come. The
    // touch drew no path, yet it still counts.
    game.advance(5000);
    EXPECT_FALSE(blinking(game));
}

TEST_F(GridMCLifecycleTest, AReplayArmsTheNudgeAgain) {
    game.advance(10100);
    ASSERT_TRUE(blinking(game));
    game.board().resetGame();
    EXPECT_FALSE(blinking(game));   // a fresh bar
    EXPECT_TRUE(game.board().advertiseValet);
    // The ten seconds are counted from the replay, not from the first set-up.
    game.advance(9950);
    EXPECT_FALSE(blinking(game));
    game.advance(100);
    EXPECT_TRUE(blinking(game));
}

TEST_F(GridMCLifecycleTest, ResumingAfterAPauseWaitsAFullTenSecondsAgain) {
    game.advance(8000);
    game.board().pauseGame();
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    EXPECT_FALSE(game.board().isAcceptingTouches());
    // By now 13 seconds have gone by since the set-up, so a timer that ran on through the pause
    // would have fired.
    game.advance(5000);
    EXPECT_FALSE(blinking(game));
    game.board().unPauseGame();
    EXPECT_TRUE(game.board().isAcceptingTouches());
    // Shows that the wait starts over. Had the timer kept the 2 seconds that were left at the
    // pause, the blink would show long before this.
    game.advance(9950);
    EXPECT_FALSE(blinking(game));
    game.advance(100);
    EXPECT_TRUE(blinking(game));
}

TEST_F(GridMCLifecycleTest, PauseFreezesDrivesAndSoundsUntilResume) {
    game.drag({{1, 3}, {2, 3}, {3, 3}});
    // The pause has to fall in the middle of the drive. The last check confirms it, since the car
    // gets further after the resume.
    game.advance(300);
    const double x = game.car("RED")["x"];
    // The button's handler is used here, not pauseGame(), because the tap sound is expected along
    // with the pause.
    game.board().onPauseClick();
    EXPECT_EQ(game.calls("sound.playEffect \"buttonTap\""), 1u);
    EXPECT_EQ(game.calls("sound.pauseAll"), 1u);
    game.advance(3000);
    // Compared exactly: not even a small step is allowed during the pause.
    EXPECT_EQ(game.car("RED")["x"], x);
    game.board().unPauseGame();
    EXPECT_EQ(game.calls("sound.resumeAll"), 1u);
    game.advance(3000);
    EXPECT_GT(game.car("RED")["x"].get<double>(), x);
}

TEST_F(GridMCLifecycleTest, APausedLevelHoldsTheWarningAndTheBlinkWhereTheyAreUntilResume) {
    game.run.levelData.currentLevelNum = 3;   // a budget of 1: the last-move warning plays from the start
    game.shell->showNextLevel();
    // Long enough for the nudge to start, so that both clips are running when the pause comes.
    game.advance(10100);
    const Clip& warning = game.shell->hud()->effect();
    const Clip& blink = game.shell->navigation()->blink();
    ASSERT_TRUE(warning.isPlaying());
    ASSERT_TRUE(blinking(game));
    game.board().pauseGame();
    const int warningFrame = warning.currentFrame(), blinkFrame = blink.currentFrame();
    // Several looks at uneven moments, since a clip that loops could be back on the same frame at
    // a single look and pass for a stopped one.
    for (int i = 0; i < 5; ++i) {
        game.advance(170);
        EXPECT_EQ(warning.currentFrame(), warningFrame) << "after " << (i + 1) * 170 << " ms paused";
        EXPECT_EQ(blink.currentFrame(), blinkFrame) << "after " << (i + 1) * 170 << " ms paused";
    }
    game.board().unPauseGame();
    // A short step is enough to leave the held frame and too short to count on a whole loop.
    game.advance(50);
    EXPECT_NE(warning.currentFrame(), warningFrame);
    EXPECT_NE(blink.currentFrame(), blinkFrame);
}

TEST_F(GridMCLifecycleTest, TheBarShowsLevelParkedAndMovesAndWarnsOnTheLastMove) {
    const auto hud = game.shell->hud();
    EXPECT_EQ(hud->levelNumTxt().text, "1");
    EXPECT_EQ(hud->parkedTxt().text, "0/2");
    EXPECT_EQ(hud->moveTxt().text, "3");
    EXPECT_FALSE(hud->effect().isPlaying());
    // The two drags follow each other without a wait, so the counter falls from 3 to 1 at the
    // releases and not when the cars stop.
    game.drag({{1, 3}, {2, 3}});
    game.drag({{1, 6}, {2, 6}});
    EXPECT_EQ(game.shell->hud()->moveTxt().text, "1");
    EXPECT_TRUE(game.shell->hud()->effect().isPlaying());

    // A level whose budget is 1 warns as soon as it is set up.
    game.run.levelData.currentLevelNum = 3;
    game.shell->showNextLevel();
    EXPECT_EQ(game.shell->hud()->moveTxt().text, "1");
    EXPECT_TRUE(game.shell->hud()->effect().isPlaying());
    EXPECT_EQ(game.shell->hud()->levelNumTxt().text, "3");
}

TEST_F(GridMCLifecycleTest, ThePauseButtonPausesTheBoardAndOpensThePauseMenu) {
    // The slot needs a screen registered before the board can open it; an empty container is
    // enough, as only its being shown is checked.
    game.shell->registerScreen(QVR_Stage::PAUSE_MENU_SLOT, QVR_Stage::Layer::GAME, [] { return std::make_shared<Container>(); });
    click(game.shell->hud()->pauseBtn());
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::PAUSE_MENU_SLOT));
    EXPECT_EQ(game.calls("sound.playEffect \"buttonTap\""), 1u);
    // A replay rebuilds the bar; its new button is wired once, like the first.
    game.board().unPauseGame();
    game.board().resetGame();
    click(game.shell->hud()->pauseBtn());
    // The count goes up by exactly one. A button wired twice would play the tap twice and give 3.
    EXPECT_EQ(game.calls("sound.playEffect \"buttonTap\""), 2u);
}

TEST(GridMCSetUp, TheValetTipsOpenOnTheFirstStartOfLevelsSixAndNineteenOnly) {
    // Nineteen equal records, so that level 19 exists and nothing but the level number can decide
    // whether a tip opens.
    std::vector<std::string> records(19, fixtures::oneCar(3));
    std::string text = "{\"speeds\": {}, \"levels\": {";
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The keys count from 1, as currentLevelNum does: the record at index 0 becomes
        // lot_starting_1.
        text += (i ? ", " : "") + std::string("\"lot_starting_") + std::to_string(i + 1) + "\": " + records[i];
    }
    text += "}}";
    // The flag is a pointer to a member of RunFlags, so one loop can check a different flag for
    // each tip.
    struct Case { int level; const char* slot; bool RunFlags::*flag; };
    for (const Case& c : {Case{6, QVR_Stage::SPECIAL_VALET_1_SLOT, &RunFlags::specialValet1PopUpShown},
                          Case{19, QVR_Stage::SPECIAL_VALET_2_SLOT, &RunFlags::specialValet2PopUpShown}}) {
        TestGame game{text, 0};
        game.shell->registerScreen(c.slot, QVR_Stage::Layer::GAME, [] { return std::make_shared<Container>(); });
        // The level just before, 5 or 18, comes first and must open nothing.
        game.run.levelData.currentLevelNum = c.level - 1;
        game.shell->showNextLevel();
        EXPECT_FALSE(game.shell->isScreenShown(c.slot)) << c.level - 1;
        game.run.levelData.currentLevelNum = c.level;
        game.shell->showNextLevel();
        EXPECT_TRUE(game.shell->isScreenShown(c.slot)) << c.level;
        EXPECT_TRUE(game.run.flags.*c.flag) << c.level;
        // The flag is checked in the saved state as well as in the run.
        EXPECT_EQ(game.shell->savedState()->get(c.slot == QVR_Stage::SPECIAL_VALET_1_SLOT ? "specialValet1PopUpShown"
                                                                                          : "specialValet2PopUpShown"),
                  true)
            << c.level;
        // The tip is taken down first, so that the last check sees a new opening and not the old
        // screen.
        game.shell->clearScreen(c.slot);
        game.board().resetGame();
        game.run.levelData.currentLevelNum = c.level;
        game.shell->showNextLevel();
        EXPECT_FALSE(game.shell->isScreenShown(c.slot)) << c.level << " a second time";
    }
}

TEST(GridMCSetUp, ALevelWithoutConfigIsASevenBySevenBoardWithNoMoves) {
    // The record has no grid size and no budget. The board falls back to 7 cells a side and 0
    // moves, and the level still counts one car to park.
    TestGame game{levelFile({R"({"targets": [{"posX": 5, "posY": 1, "angle": 0, "color": "RED"}],
                                     "cars": [{"posX": 1, "posY": 1, "angle": 0, "color": "RED"}]})"})};
    EXPECT_EQ(game.board().toStateJson()["gridXY"], 7);
    EXPECT_EQ(game.shell->hud()->moveTxt().text, "0");
    EXPECT_EQ(game.shell->hud()->parkedTxt().text, "0/1");
}

TEST(GridMCSetUp, TheGridOfTheRecordSetsTheCellsAndAMissingLevelLeavesAnEmptyBoard) {
    // On a grid of 8 a cell is 420 / 8 = 52.5 units, so the centre of column 1 is 1.5 * 52.5 =
    // 78.75. The car is placed at 78.
    TestGame game{levelFile({fixtures::level(2, fixtures::piece(5, 3, 0, "RED"), fixtures::piece(1, 3, 0, "RED"), "", 8)})};
    EXPECT_EQ(game.board().toStateJson()["gridXY"], 8);
    EXPECT_DOUBLE_EQ(game.car("RED")["x"].get<double>(), 78);   // the centre of (1, 3) cut to a whole unit
    // Cell centres are not cut to whole units here. The board is scaled by 580 / 420 and starts at
    // (30, 240) on the stage, so 78.75 becomes 138.75 and 26.25 becomes 276.25.
    const Point cell = game.board().cellToStage(1, 0);
    EXPECT_NEAR(cell.x, 30 + 78.75 * 580.0 / 420.0, 1e-9);
    EXPECT_NEAR(cell.y, 240 + 26.25 * 580.0 / 420.0, 1e-9);

    // The catalogue holds one level, so 9 can't be found; the call must come back with a log
    // entry.
    game.board().initLevel("starting", 9);
    EXPECT_TRUE(game.platform.log().contains("level 9 is not in the catalogue"));
}

// Both counters move on by one with each new level, from 1 to 2 here. A replay leaves them alone,
// so the player sees the same obstacles again.
TEST_F(GridMCLifecycleTest, ObstacleLooksChangeFromLevelToLevelButNotOnAReplay) {
    const int two = game.run.levelData.obstacleTwoCount, three = game.run.levelData.obstacleThreeCount;
    EXPECT_EQ(two, 1);
    EXPECT_EQ(three, 1);
    game.board().resetGame();
    EXPECT_EQ(game.run.levelData.obstacleTwoCount, two);
    EXPECT_EQ(game.run.levelData.obstacleThreeCount, three);
    game.run.levelData.currentLevelNum = 2;
    game.shell->showNextLevel();
    EXPECT_EQ(game.run.levelData.obstacleTwoCount, 2);
    EXPECT_EQ(game.run.levelData.obstacleThreeCount, 2);
}

TEST_F(GridMCLifecycleTest, ResetReplaysTheSameRecordWithTheFullBudgetAndTheFlash) {
    game.drag({{1, 3}, {2, 3}});
    game.advance(1100);
    // Kept to compare with the shell's board afterwards: a replay sets up the same object again
    // and doesn't replace it.
    auto board = game.shell->gridGame();
    board->resetGame();
    EXPECT_EQ(game.shell->gridGame(), board);   // the same board
    EXPECT_EQ(board->gameMoveCounter, 3);
    // The car is back at the centre of column 1: 1.5 cells of 60 units.
    EXPECT_DOUBLE_EQ(game.car("RED")["x"].get<double>(), 90);
    EXPECT_EQ(game.calls("sound.playEffect \"levelButtonClick\""), 1u);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::FLASH_SLOT));
    // The first start counts as one play and the replay as another.
    EXPECT_EQ(game.platform.analytics().count("PlayCount"), 2u);
    EXPECT_EQ(board->moveRecordPath.size(), 0u);
}

TEST_F(GridMCLifecycleTest, TheNavigationBarLocksWhatCannotBeReached) {
    game.frames(1);   // the bar finishes wiring at the end of its first frame
    auto navigation = game.shell->navigation();
    ASSERT_TRUE(navigation->isWired());
    EXPECT_TRUE(navigation->prevBtn().getChildByName("lockIcon")->visible);
    EXPECT_TRUE(navigation->nextBtn().getChildByName("lockIcon")->visible);   // level 2 is still locked
    // The button's origin in stage coordinates, so that the press goes through the stage's own hit
    // test as a finger would.
    const Point prev = navigation->prevBtn().localToGlobal({0, 0});
    game.stage.pointerDown(prev.x, prev.y);
    game.stage.pointerUp(prev.x, prev.y);
    EXPECT_EQ(game.board().currentLevelNum, 1);

    // Progress records count from 0 while level numbers count from 1, so index 1 is level 2. The
    // icons follow only after updateNavigation().
    game.run.levelData.findProgress("starting", 1)->locked = false;
    navigation->updateNavigation();
    EXPECT_FALSE(navigation->nextBtn().getChildByName("lockIcon")->visible);
    const Point next = navigation->nextBtn().localToGlobal({0, 0});
    game.stage.pointerDown(next.x, next.y);
    game.stage.pointerUp(next.x, next.y);
    // The board and the shared level data each hold the level number, and both have to move on.
    EXPECT_EQ(game.board().currentLevelNum, 2);
    EXPECT_EQ(game.run.levelData.currentLevelNum, 2);

    // On the lot's last level the next button is locked whatever the records say.
    game.run.levelData.findProgress("starting", 2)->locked = false;
    game.run.levelData.currentLevelNum = 3;
    game.shell->showNextLevel();
    game.frames(1);
    EXPECT_TRUE(game.shell->navigation()->nextBtn().getChildByName("lockIcon")->visible);
    EXPECT_FALSE(game.shell->navigation()->prevBtn().getChildByName("lockIcon")->visible);
}

TEST_F(GridMCLifecycleTest, TheReplayButtonLogsTheReplayAndTheValetCountShowsTheStock) {
    game.frames(1);
    auto navigation = game.shell->navigation();
    EXPECT_EQ(navigation->valetCount().text, "15");
    EXPECT_TRUE(navigation->valetClip().visible);
    click(navigation->resetBtn());
    const auto& events = game.platform.analytics().events();
    ASSERT_FALSE(events.empty());
    bool logged = false;
    for (const auto& e : events) {
        // Each Replay event overwrites the result, so the last one decides, and without any the
        // flag stays false.
        if (e.name == "Replay") logged = e.params.at("Source") == "InGame Screen" && e.params.at("level") == 1;
    }
    EXPECT_TRUE(logged);

    game.run.levelData.askValetCount = -2;
    // The replay has built a new bar, which needs a frame to finish wiring before its count is
    // shown.
    game.frames(1);
    game.shell->navigation()->showValetCount();
    EXPECT_FALSE(game.shell->navigation()->valetClip().visible);
    // A stock below zero is put back to 0 in the level data itself, not just hidden on the bar.
    EXPECT_EQ(game.run.levelData.askValetCount, 0);
}

TEST_F(GridMCLifecycleTest, TheStoreDetourHidesTheLevelAndComesBackToIt) {
    game.shell->registerScreen(QVR_Stage::STORE_SLOT, QVR_Stage::Layer::GAME, [] { return std::make_shared<Container>(); });
    game.board().showStore();
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    EXPECT_FALSE(game.board().visible);
    EXPECT_FALSE(game.shell->bg().visible);
    EXPECT_FALSE(game.shell->hud()->visible);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::STORE_SLOT));
    EXPECT_TRUE(game.shell->storeOpenedFromLevel);
    // The stock is changed while the level is hidden, so the missing valet clip after the return
    // shows that the bar is brought up to date on the way back.
    game.run.levelData.askValetCount = 0;
    game.board().resumeFromStore();
    EXPECT_FALSE(game.run.levelData.pauseGameStatus);
    EXPECT_TRUE(game.run.levelData.InGame);
    EXPECT_TRUE(game.board().visible);
    EXPECT_TRUE(game.shell->navigation()->visible);
    EXPECT_FALSE(game.shell->navigation()->valetClip().visible);
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::STORE_SLOT));
    EXPECT_FALSE(game.shell->storeOpenedFromLevel);
}

TEST_F(GridMCLifecycleTest, TheBarShowsWhenTheSoundIsOff) {
    EXPECT_EQ(game.shell->hud()->muteIcon().currentFrame(), 1);
    // Frame 2 stands for sound off and frame 1 for sound on; two toggles go there and back.
    for (const int want : {2, 1}) {
        game.shell->onMute();   // the M key and the mute buttons
        game.advance(20);
        EXPECT_EQ(game.shell->hud()->muteIcon().currentFrame(), want);
    }
}

TEST_F(GridMCLifecycleTest, LeavingForTheMainMenuDiscardsTheBoardAndUndoesOnlyTheBackgroundMute) {
    // The sound is muted here through muteForBackground(), with pauseMuteStatus passed along.
    // Leaving the level has to clear both the mute and that flag.
    game.run.sound.muteForBackground(game.run.flags.pauseMuteStatus);
    ASSERT_TRUE(game.run.sound.muteStatus);
    // This pointer keeps the board alive after the shell has let go of it, so its missing parent
    // can still be checked.
    auto board = game.shell->gridGame();
    board->onMainMenu();
    EXPECT_FALSE(game.hasBoard());
    EXPECT_EQ(board->parent(), nullptr);
    EXPECT_FALSE(game.run.levelData.InGame);
    EXPECT_FALSE(game.run.sound.muteStatus);
    EXPECT_FALSE(game.run.flags.pauseMuteStatus);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::GAME_MODE_SLOT));
    // A discarded board hears nothing more, and goes once nobody holds it.
    const std::weak_ptr<GridMC> gone = board;
    // Drops the test's own hold. If a timer or a listener still owned the board, the weak pointer
    // would not expire.
    board.reset();
    // Twenty seconds cover the ten of the idle nudge, so a timer left running would have fired by
    // now.
    game.advance(20000);
    EXPECT_FALSE(game.hasBoard());
    EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace zembra
