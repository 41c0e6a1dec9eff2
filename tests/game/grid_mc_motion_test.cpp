/*
 * Follows drives from the release of a drawn path to their outcome: parked, stopped short, won,
 * lost or crashed. A drag draws a path and releases it, which takes a move from the budget at
 * once; the car then drives for a time set by the number of points and the speed of its colour.
 * The tests step game time to just before and just after the expected moment and read the car's
 * state, the stored progress, the screens and the log of sound calls. A win or a loss is settled
 * only when the car stops, though the board locks as soon as the last move is spent.
 */
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementsClass.h"
#include "app/testing/TestGame.h"
#include "shell/ShellLinks.h"
#include "Levels.h"
#include "board/AchievementNames.h"
#include "board/LevelData.h"
#include "screens/HUD.h"

namespace zembra {
namespace {

// The red car's straight run into its spot on the one-car and two-car boards.
constexpr TestGame::Cells RED_RUN = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};

bool logHas(const TestGame& game, const std::string& text) { return game.platform.log().contains(text); }

// The time is points divided by speed: 5 / 2 = 2.5 and 12 / 8 = 1.5 seconds. Three points at speed
// 2 take 1.0 second, no longer than two points do. Nothing goes below 0.3 seconds, so 2 / 100 =
// 0.02 is raised to it. A speed of zero or less counts as 2, which is why 5 points at 0 or -1 also
// give 2.5.
TEST(GridMCDriveDuration, FollowsThePointCountAndTheColourSpeedWithAFloor) {
    struct Case { int points; double speed; double seconds; };
    for (const Case& c : {Case{2, 2, 1.0}, Case{3, 2, 1.0}, Case{4, 2, 2.0}, Case{5, 2, 2.5}, Case{12, 8, 1.5},
                          Case{3, 10, 0.3}, Case{2, 100, 0.3}, Case{5, 0, 2.5}, Case{5, -1, 2.5}}) {
        EXPECT_DOUBLE_EQ(GridMC::driveDuration(c.points, c.speed), c.seconds) << c.points << " points at speed " << c.speed;
    }
}

TEST(GridMCDriveDuration, ARealDriveLastsThatLongAndItsSoundFadesOverTheSameTime) {
    struct Case { const char* speeds; double ms; const char* fade; };
    const Case cases[] = {
        {"{\"RED\": 2}", 2500, "sound.fadeFrom \"redSound\" 1 0.3 2500"},
        {"{\"RED\": 5}", 1000, "sound.fadeFrom \"redSound\" 1 0.3 1000"},
        {"{\"GREEN\": 9}", 2500, "sound.fadeFrom \"redSound\" 1 0.3 2500"},   // red is not listed: speed 2
    };
    for (const Case& c : cases) {
        TestGame game{levelFile({fixtures::oneCar(3)}, c.speeds)};
        game.drag(RED_RUN);   // five points with the snap
        // The fade carries the drive's length in milliseconds: five points at speed 5 give 1000,
        // at speed 2 they give 2500. Exactly one entry means that the fade is started once and not
        // again on every frame.
        EXPECT_EQ(game.calls(c.fade), 1u) << c.speeds;
        EXPECT_EQ(game.calls("sound.playEffect \"redSound\" 1"), 1u) << c.speeds;
        // Looks 40 ms before the end and then 20 ms after it, which leaves room for the frame in
        // which the drive finishes.
        game.advance(c.ms - 40);
        EXPECT_TRUE(game.car("RED")["driving"].get<bool>()) << c.speeds << " still driving just before the end";
        game.advance(60);
        EXPECT_FALSE(game.car("RED")["driving"].get<bool>()) << c.speeds << " stopped just after the end";
        EXPECT_TRUE(game.car("RED")["targetReached"].get<bool>()) << c.speeds;
    }
}

TEST(GridMCMotion, WinningUnlocksTheNextLevelStoresStarsAndMovesAndShowsThePopUpASecondLater) {
    TestGame game{levelFile({fixtures::oneCar(3), fixtures::oneCar(3)})};
    // The index counts from 0, so this is level 2. It has to be locked now for the unlocking below
    // to mean anything.
    ASSERT_TRUE(game.run.levelData.getLockedState("starting", 1));
    game.drag(RED_RUN);
    EXPECT_EQ(game.board().gameMoveCounter, 2);
    // The drive takes 2500 ms, so the car has parked but the second before the popup has only just
    // begun.
    game.advance(2550);
    ASSERT_TRUE(game.hasBoard());
    EXPECT_EQ(game.board().toStateJson()["parked"], 1);
    EXPECT_EQ(game.shell->hud()->parkedTxt().text, "1/1");
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT));

    // Now 3550 ms after the release, just past the 2500 of the drive and the 1000 of the wait. The
    // board is gone once the popup shows.
    game.advance(1000);
    EXPECT_FALSE(game.hasBoard());
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT));
    EXPECT_FALSE(game.run.levelData.getLockedState("starting", 1));
    EXPECT_EQ(game.run.levelData.getLevelStars("starting", 0), 3);
    // getMoves() gives the moves left, 2 of 3, while getBestMoves() gives 3, the same number as
    // the budget.
    EXPECT_EQ(game.run.levelData.getMoves("starting", 0), 2);
    EXPECT_EQ(game.run.levelData.getBestMoves("starting", 0), 3);
    // The progress is also written to the saved state, with level 1 at index 0 and the unlocked
    // level 2 at index 1.
    const nlohmann::json saved = game.shell->savedState()->get("levelsCompleted");
    EXPECT_EQ(saved["starting"][0]["stars"], 3);
    EXPECT_EQ(saved["starting"][1]["locked"], false);
    EXPECT_GE(game.calls("sound.stopAll"), 1u);
    // The record of the win, in the level file's own form.
    EXPECT_TRUE(logHas(game, "{\"solutions\":[{\"colorData\":\"RED\",\"pathData\":[{\"x\":90,\"y\":210},{\"x\":150,\"y\":210},"
                             "{\"x\":210,\"y\":210},{\"x\":270,\"y\":210},{\"x\":330,\"y\":210}],\"timeData\":\""));
}

TEST(GridMCMotion, ABudgetOfThreeLocksTheBoardAfterTheThirdDriveAndLosesWithACarLeft) {
    TestGame game{levelFile({fixtures::twoCars(3)})};
    game.drag({{1, 3}, {2, 3}});
    game.advance(1100);
    // Each drag starts where the car stopped last, so three short drives bring it to its spot.
    game.drag({{2, 3}, {3, 3}});
    game.advance(1100);
    EXPECT_TRUE(game.board().isAcceptingTouches());
    game.drag({{3, 3}, {4, 3}});   // the snap adds (5, 3)
    // The last move locks the board at the release, while the red car is still on its way, so the
    // green car's path is refused.
    EXPECT_EQ(game.board().gameMoveCounter, 0);
    EXPECT_FALSE(game.board().isAcceptingTouches());
    game.drag({{1, 6}, {2, 6}, {3, 6}});
    EXPECT_FALSE(game.car("GREEN")["driving"].get<bool>());
    // No popup yet: the last drive could still win the level, so the loss waits until it ends.
    EXPECT_FALSE(game.shell->hasLevelLosePopUp());

    game.advance(1100);
    // Red is parked, but green is not and no moves are left, so the level is lost.
    EXPECT_TRUE(game.car("RED")["targetReached"].get<bool>());
    EXPECT_TRUE(game.shell->hasLevelLosePopUp());
    EXPECT_TRUE(game.hasBoard());   // the popup sits over the locked board
    game.advance(2000);
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT));
}

TEST(GridMCMotion, APauseDuringTheLastDriveDoesNotOpenTheBoardForAMoveBeyondTheBudget) {
    TestGame game{levelFile({fixtures::twoCars(1)})};
    game.drag({{1, 3}, {2, 3}});
    ASSERT_FALSE(game.board().isAcceptingTouches());
    game.board().pauseGame();
    // Resuming normally lets the board take touches again. With the budget spent it has to stay
    // locked, or the green car would get a free move.
    game.board().unPauseGame();
    EXPECT_FALSE(game.board().isAcceptingTouches());
    game.drag({{1, 6}, {2, 6}, {3, 6}});
    EXPECT_FALSE(game.car("GREEN")["driving"].get<bool>());
    EXPECT_EQ(game.board().gameMoveCounter, 0);
}

TEST(GridMCMotion, ACarStoppingOffItsSpotWithMovesLeftStaysAndDrivesOnFromThere) {
    TestGame game{levelFile({fixtures::oneCar(3)})};
    game.drag({{1, 3}, {2, 3}});
    game.advance(1100);
    // The centre of column 2 is 2.5 cells of 60 units. The grid position of the placement doesn't
    // follow the car and stays at 1.
    EXPECT_DOUBLE_EQ(game.car("RED")["x"].get<double>(), 150);
    EXPECT_EQ(game.car("RED")["posGridX"], 1);   // the placement is kept
    EXPECT_FALSE(game.shell->hasLevelLosePopUp());
    game.drag({{2, 3}, {3, 3}, {4, 3}});
    // Three drawn cells and the snapped one make four points, which at speed 2 take 2 seconds.
    game.advance(2100);
    EXPECT_TRUE(game.car("RED")["targetReached"].get<bool>());
    EXPECT_EQ(game.board().gameMoveCounter, 1);
}

TEST(GridMCMotion, ABudgetOfZeroAllowsOneDriveAndAWinStoresOneStar) {
    TestGame game{levelFile({fixtures::oneCar(-1), fixtures::oneCar(3)})};
    // The -1 given to the fixture reaches the board as a budget of 0.
    EXPECT_EQ(game.board().gameMaxMoveCounter, 0);
    game.drag(RED_RUN);
    // The counter stops at 0 and doesn't go below it. The one drive still starts, and the board
    // locks behind it.
    EXPECT_EQ(game.board().gameMoveCounter, 0);
    EXPECT_FALSE(game.board().isAcceptingTouches());
    EXPECT_TRUE(game.car("RED")["driving"].get<bool>());
    // Covers 2500 ms of driving and the second before the popup, with 100 ms to spare.
    game.advance(3600);
    ASSERT_TRUE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT));
    EXPECT_EQ(game.run.levelData.getLevelStars("starting", 0), 1);
    EXPECT_EQ(game.run.levelData.getMoves("starting", 0), 0);
    EXPECT_EQ(game.run.levelData.getBestMoves("starting", 0), 0);
}

// Only the budget counts: 3 with none left is worth as much as 5 with all left.
TEST(GridMCMotion, StarsAreThreeWheneverTheBudgetIsPositiveAndOneForABudgetOfZero) {
    struct Case { int budget, left, stars; };
    for (const Case& c : {Case{3, 2, 3}, Case{3, 0, 3}, Case{5, 5, 3}, Case{1, 0, 3}, Case{0, 0, 1}}) {
        EXPECT_EQ(GridMC::starsFor(c.budget, c.left), c.stars) << c.budget << " budget, " << c.left << " left";
    }
}

TEST(GridMCMotion, AWorseWinNeverOverwritesTheStarsOfABetterOne) {
    TestGame game{levelFile({fixtures::oneCar(3), fixtures::oneCar(3)})};
    game.run.levelData.findProgress("starting", 0)->stars = 3;
    game.run.levelData.findProgress("starting", 0)->bestMoves = 7;
    // A budget of 0 earns one star, so this result is worse than the stored three. setStarLogic()
    // is called directly, with no drive needed.
    game.board().gameMaxMoveCounter = 0;
    game.board().gameMoveCounter = 0;
    game.board().setStarLogic();
    EXPECT_EQ(game.run.levelData.getLevelStars("starting", 0), 3);
    EXPECT_EQ(game.run.levelData.getBestMoves("starting", 0), 7);
    EXPECT_EQ(game.run.levelData.getMoves("starting", 0), 0);
}

TEST(GridMCMotion, ACrashPushesBothCarsApartThenReplaysTheLevelWithTheFullBudget) {
    TestGame game{levelFile({fixtures::crashCourse()})};
    const nlohmann::json green = game.car("GREEN");
    game.drag(RED_RUN);
    // The level's budget is 4; the release has taken one move, and the replay gives it back.
    EXPECT_EQ(game.board().gameMoveCounter, 3);
    // Drive until the red car touches the green one.
    int frames = 0;
    // The search text has no closing quote, so it matches any effect whose name starts with
    // "crash". The limit of 200 frames ends the loop if the cars never meet.
    while (game.calls("sound.playEffect \"crash") == 0 && frames < 200) {
        game.frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 200) << "no crash";
    // The crash empties the path, so the red car has nothing left to follow; what moves it from
    // here is the push.
    EXPECT_TRUE(game.board().pathOf("RED")->empty());
    EXPECT_TRUE(game.car("GREEN")["driving"].get<bool>());   // pushed, not driving a path
    // The crash is a grant: its table entry first, then its report.
    EXPECT_TRUE(game.shell->achievementClass()->isEarned(AchievementNames::ATTENTION_SEEKER));
    EXPECT_EQ(game.shell->links().reported().at("ID_ATTENTION_SEEKER"), 1);
    const double redAtCrash = game.car("RED")["x"].get<double>();

    // Both cars are still being pushed 900 ms after the crash and the replay hasn't begun. It
    // comes within the next 200 ms, so about a second after the crash.
    game.advance(900);
    EXPECT_NE(game.car("GREEN")["x"], green["x"]);
    EXPECT_NE(game.car("GREEN")["rotation"], green["rotation"]);
    EXPECT_LT(game.car("RED")["x"].get<double>(), redAtCrash);   // the driver bounces back
    EXPECT_EQ(game.calls("sound.playEffect \"levelButtonClick\""), 0u);

    game.advance(200);
    EXPECT_EQ(game.board().gameMoveCounter, 4);
    EXPECT_DOUBLE_EQ(game.car("RED")["x"].get<double>(), 90);
    // The replay puts the green car back exactly where it was, position and rotation, although it
    // never drove a path.
    EXPECT_EQ(game.car("GREEN")["x"], green["x"]);
    EXPECT_EQ(game.car("GREEN")["rotation"], green["rotation"]);
    EXPECT_EQ(game.calls("sound.playEffect \"levelButtonClick\""), 1u);
    EXPECT_EQ(game.platform.analytics().count("PlayCount"), 2u);   // the level start and the replay
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::FLASH_SLOT));
    EXPECT_FALSE(game.shell->hasLevelLosePopUp());
}

TEST(GridMCMotion, ThePathShrinksBehindADrivingCarAndItsSoundFadesOutAtTheEnd) {
    struct Case { const char* color; const char* fadeOut; };
    // The length of the closing fade depends on the colour: 500 ms for red and 1000 ms for purple.
    for (const Case& c : {Case{"RED", "sound.fadeTo \"redSound\" 0 500"}, Case{"PURPLE", "sound.fadeTo \"purpleSound\" 0 1000"}}) {
        TestGame game{levelFile({fixtures::level(3, fixtures::piece(5, 3, 0, c.color), fixtures::piece(1, 3, 0, c.color))})};
        game.drag(RED_RUN);
        game.advance(600);   // a cell or two along, three or more points still ahead
        const auto* path = game.board().pathOf(c.color);
        ASSERT_NE(path, nullptr);
        EXPECT_LT(path->size(), 5u) << c.color;
        EXPECT_GE(path->size(), 3u) << c.color;
        // The text matches a fadeTo of any sound. The fade at the start of the drive is logged as
        // fadeFrom and isn't counted.
        EXPECT_EQ(game.calls("sound.fadeTo"), 0u) << c.color << ": no end fade while the path is long";
        // Takes the clock to 2600 ms, past the end of a five-point drive at speed 2.
        game.advance(2000);
        EXPECT_GE(game.calls(c.fadeOut), 1u) << c.color;
        EXPECT_GE(game.calls("sound.setVolume"), 1u) << c.color;
    }
}

}  // namespace
}  // namespace zembra
