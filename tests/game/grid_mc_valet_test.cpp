/*
 * Replays a level's stored solution through the board's valet and checks what the player sees,
 * spends and wins. The helpers build level text with a solution attached; a test then starts a
 * replay, moves the clock on and reads the board, the shell and the run's data. A replay can be
 * started directly, by a request that takes one valet from the stock, or as a free demonstration.
 * Drives begin at offsets from the start of the replay, so the timing checks sit just before and
 * just after those moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "board/LevelData.h"
#include "screens/HUD.h"
#include "screens/Navigation.h"

namespace zembra {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// A "pathData" list through the centres of the cells of a 7 x 7 board.
std::string path(const Cells& cells) {
    std::string text = "[";
    for (const auto& [c, r] : cells) {
        // A length of one means only the opening bracket is there, so the first point gets no
        // comma. Cell (1, 3) becomes x 90, y 210.
        if (text.size() > 1) text += ",";
        text += "{\"x\":" + std::to_string(30 + 60 * c) + ",\"y\":" + std::to_string(30 + 60 * r) + "}";
    }
    return text + "]";
}

std::string record(const std::string& color, const Cells& cells, const std::string& time) {
    return "{\"colorData\":\"" + color + "\",\"pathData\":" + path(cells) + ",\"timeData\":\"" + time + "\"}";
}

// A level record with its stored solution.
std::string withSolutions(const std::string& level, const std::vector<std::string>& records) {
    std::string list;
    for (const std::string& r : records) list += (list.empty() ? "" : ",") + r;
    // Cuts off the closing brace to append one more member, so the level text must end in exactly
    // that brace, with no space or newline behind it.
    return level.substr(0, level.size() - 1) + ", \"solutions\": [" + list + "]}";
}

constexpr std::initializer_list<std::pair<int, int>> GREEN_HOME = {{1, 6}, {2, 6}, {3, 6}, {4, 6}};

// Red runs along row 3 into its spot at (5, 3) with five points, then green along row 6 into
// its spot at (4, 6) with four: the valet wins it in its budget of two.
std::string valetLevel(const std::string& greenTime = "6.5", const Cells& green = GREEN_HOME) {
    const std::string level = fixtures::level(2, fixtures::piece(5, 3, 0, "RED") + ", " + fixtures::piece(4, 6, 0, "GREEN"),
                                              fixtures::piece(1, 3, 0, "RED") + ", " + fixtures::piece(1, 6, 0, "GREEN"));
    // Green is due 6.5 - 3.2 - 0.4 = 2.9 seconds after red starts. Tests pass another time to move
    // that start, or another path to keep green off its spot.
    return withSolutions(level, {record("RED", {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, "3.2"),
                                 record("GREEN", green, greenTime)});
}

bool driving(const TestGame& game, const std::string& color) { return game.car(color)["driving"].get<bool>(); }
int parked(const TestGame& game) { return game.board().toStateJson()["parked"].get<int>(); }

// Collects what the board reports through the shell's achievement hook.
std::shared_ptr<std::vector<std::string>> catchAchievements(TestGame& game) {
    auto reported = std::make_shared<std::vector<std::string>>();
    // The callback holds its own share of the list, so the list lives as long as either the hook
    // or the test needs it.
    game.shell->achievementReporter = [reported](const std::string& id) { reported->push_back(id); };
    return reported;
}

std::size_t countOf(const std::vector<std::string>& ids, const std::string& id) {
    return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
}

// Stand-ins for popups other parts build, so a test can see them open.
void registerStandIn(TestGame& game, const char* slot) {
    game.shell->registerScreen(slot, QVR_Stage::Layer::GAME, [] { return std::make_shared<Clip>(); });
}

TEST(GridMCValet, TheGapBetweenRecordsLosesATenthOfASecondPerPointOfTheNextPath) {
    struct Case { double t1, t2; int points; double want; };
    // The delay is t2 - t1 - 0.1 * points: 3.3 - 0.4 = 2.9, then 0.5 - 0.5 = 0, then 0.2 - 0.6 =
    // -0.4. A negative result is returned as it is; in a replay it means a start on the next
    // frame.
    for (const Case& c : {Case{3.2, 6.5, 4, 2.9}, Case{2, 2.5, 5, 0}, Case{1, 1.2, 6, -0.4}}) {
        SolutionRecord first{"RED", {}, c.t1};
        SolutionRecord next{"RED", std::vector<Point>(static_cast<std::size_t>(c.points), Point{30, 30}), c.t2};
        EXPECT_NEAR(GridMC::valetDelay(first, next), c.want, 1e-9) << c.t1 << " then " << c.t2;
    }
}

TEST(GridMCValet, DrivesStartOneSecondInThenAtTheShortenedRecordedGapOrTheNextFrame) {
    // Records at 3.2 s and 6.5 s, the second with 4 points: 1 s and 1 + 2.9 s after the start.
    // At 3.3 s the gap is below the drawing time, so green follows red one frame later.
    struct Case { const char* greenTime; double greenStartMs; };
    for (const Case& c : {Case{"6.5", 3900}, Case{"3.3", 1017}}) {
        TestGame game{levelFile({valetLevel(c.greenTime)})};
        game.advance(500);
        game.board().startAutoValet();
        const double t0 = game.clock.now();
        // Stops 10 ms short of red's start, and the next 30 ms carry the clock past it. A move is
        // spent when a drive starts, so the counter must still be 2 here.
        game.advance(990);
        EXPECT_FALSE(driving(game, "RED")) << c.greenTime;
        EXPECT_EQ(game.board().gameMoveCounter, 2) << c.greenTime;
        game.advance(30);
        EXPECT_TRUE(driving(game, "RED")) << c.greenTime;
        // In the 3.3 case green may already be under way by now, so the state between the two
        // starts is checked for the longer gap alone.
        if (c.greenStartMs > 1100) {
            EXPECT_EQ(game.board().gameMoveCounter, 1) << c.greenTime;
            // The wait is worked out from t0 and the current clock, so the steps already taken
            // don't shift the moment: it ends 3885 ms after the start, 15 ms before green is due.
            game.advance(t0 + c.greenStartMs - 15 - game.clock.now());
            EXPECT_FALSE(driving(game, "GREEN")) << c.greenTime << " just before its start";
        }
        game.advance(t0 + c.greenStartMs + 40 - game.clock.now());
        EXPECT_TRUE(driving(game, "GREEN")) << c.greenTime << " just after its start";
        EXPECT_EQ(game.board().gameMoveCounter, 0) << c.greenTime;
        EXPECT_EQ(game.shell->hud()->moveTxt().text, "0") << c.greenTime;
    }
}

TEST(GridMCValet, AStockValetThatParksEveryCarWinsASecondLaterWithTheNextLevelOpen) {
    // The second copy gives the win a next level to unlock.
    TestGame game{levelFile({valetLevel(), valetLevel()})};
    const auto reported = catchAchievements(game);
    game.frames(1);
    game.board().onAskValet();
    EXPECT_EQ(game.run.levelData.askValetCount, 14);
    EXPECT_EQ(game.run.flags.valetUsedCount, 1);
    EXPECT_EQ(countOf(*reported, "ID_ROOKIE"), 1u);
    EXPECT_EQ(game.calls(R"(analytics.logEvent "Use Valets" {"level":1})"), 1u);

    // The frame limit turns a replay that never finishes into a failed check instead of an endless
    // loop.
    for (int f = 0; f < 600 && parked(game) < 2; ++f) game.frames(1);
    ASSERT_EQ(parked(game), 2) << "the replay should park both cars";
    // 980 ms and then 40 more straddle the one-second wait: the board must still be there at the
    // first check and gone at the second.
    game.advance(980);
    ASSERT_TRUE(game.hasBoard()) << "the win waits a second";
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT));
    game.advance(40);
    EXPECT_FALSE(game.hasBoard());
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::LEVEL_WIN_SLOT));
    EXPECT_FALSE(game.run.levelData.getLockedState("starting", 1));
    EXPECT_EQ(game.run.levelData.getLevelStars("starting", 0), 3);
}

TEST(GridMCValet, TouchesAndValetRequestsAreIgnoredDuringAReplayAlsoAfterAPause) {
    // Green's record stops short of its spot, so the replay ends on a locked board.
    TestGame game{levelFile({valetLevel("6.5", {{1, 6}, {1, 5}})})};
    game.frames(1);
    game.board().onAskValet();
    // Green's two points make its gap 6.5 - 3.2 - 0.2 = 3.1 seconds, so it is due about 4.1
    // seconds in.
    game.advance(1200);   // red is on its way, green still stands
    // Makes the same attempt at three moments. The figures stay at 14 and 1 because the request
    // above spent one valet from a stock of 15, and later ones must return before touching either
    // number.
    auto tryToDrawGreen = [&game](const char* when) {
        EXPECT_FALSE(game.board().isAcceptingTouches()) << when;
        game.drag({{1, 6}, {2, 6}});
        EXPECT_FALSE(game.board().isDrawing) << when;
        EXPECT_EQ(game.board().pathOf("GREEN"), nullptr) << when;
        EXPECT_FALSE(driving(game, "GREEN")) << when;
        game.board().onAskValet();
        EXPECT_EQ(game.run.levelData.askValetCount, 14) << when << ": a second request must not spend";
        EXPECT_EQ(game.run.flags.valetUsedCount, 1) << when;
    };
    tryToDrawGreen("during the replay");
    game.board().pauseGame();
    game.advance(500);
    game.board().unPauseGame();
    tryToDrawGreen("after a pause and resume");
    // The replay silenced the hint nudge too, and a resume must not wake it.
    game.advance(11000);
    ASSERT_TRUE(game.hasBoard());
    EXPECT_FALSE(game.car("GREEN")["targetReached"].get<bool>());
    EXPECT_EQ(game.shell->navigation()->blink().currentFrame(), Navigation::BLINK_STILL);
    tryToDrawGreen("after the replay has ended without a win");
}

TEST(GridMCValet, TheLastValetHidesTheCountAndTheNextRequestOpensTheNoValetsPopUpAndPauses) {
    TestGame game{levelFile({valetLevel()})};
    registerStandIn(game, QVR_Stage::ASK_STORE_SLOT);
    game.run.levelData.askValetCount = 1;
    game.frames(1);
    game.board().onAskValet();
    EXPECT_TRUE(game.board().valetInProgress);
    EXPECT_EQ(game.run.levelData.askValetCount, 0);
    EXPECT_EQ(game.shell->savedState()->get("askValetCount"), 0);
    // The replay rebuilt the bar; it shows no count once it is wired.
    game.frames(1);
    EXPECT_FALSE(game.shell->navigation()->valetClip().visible);
    EXPECT_EQ(game.shell->navigation()->valetCount().text, "0");

    game.board().resetGame();   // the player takes over again
    ASSERT_FALSE(game.board().valetInProgress);
    game.frames(1);
    // With the stock at 0 the request opens the store popup and pauses the level in place of a
    // replay. The stock must not drop below 0, and the use count keeps the 1 from the first
    // request.
    game.board().onAskValet();
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::ASK_STORE_SLOT));
    EXPECT_FALSE(game.board().valetInProgress);
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    EXPECT_FALSE(game.run.levelData.InGame);
    EXPECT_FALSE(game.board().isAcceptingTouches());
    EXPECT_EQ(game.run.levelData.askValetCount, 0);
    EXPECT_EQ(game.run.flags.valetUsedCount, 1);
    // The nudge stays armed for when the player comes back.
    EXPECT_TRUE(game.board().advertiseValet);
    EXPECT_FALSE(game.board().hintTimerRunning());
}

TEST(GridMCValet, EveryStockValetReportsRookieAndFromTheFifteenthOnBigTipper) {
    struct Case { int usedBefore; std::size_t bigTipper; };
    // The request itself counts: after 13 it is the 14th and reports only ID_ROOKIE, after 14 it
    // is the 15th and reports ID_BIG_TIPPER too. The row with 30 shows that the report is not tied
    // to exactly the 15th.
    for (const Case& c : {Case{0, 0}, Case{13, 0}, Case{14, 1}, Case{30, 1}}) {
        TestGame game{levelFile({valetLevel()})};
        const auto reported = catchAchievements(game);
        game.run.flags.valetUsedCount = c.usedBefore;
        game.board().onAskValet();
        EXPECT_EQ(countOf(*reported, "ID_ROOKIE"), 1u) << c.usedBefore << " used before";
        EXPECT_EQ(countOf(*reported, "ID_BIG_TIPPER"), c.bigTipper) << c.usedBefore << " used before";
    }
}

TEST(GridMCValet, AFreeValetSpendsNothingAndEndsWithTheLevelSetUpAgainAndTheEndPopUp) {
    TestGame game{levelFile({valetLevel(), valetLevel()})};
    const auto reported = catchAchievements(game);
    registerStandIn(game, QVR_Stage::SPECIAL_VALET_1_SLOT);
    registerStandIn(game, QVR_Stage::SPECIAL_VALET_END_SLOT);
    // The popup and its flag are set up first because handleSpecialValet() has to clear both.
    game.shell->showSpecialValet1BeginPopUp();
    game.run.flags.specialValet1 = true;
    game.frames(1);

    game.board().handleSpecialValet();
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::SPECIAL_VALET_1_SLOT));
    EXPECT_FALSE(game.run.flags.specialValet1);
    EXPECT_TRUE(game.board().valetInProgress);
    EXPECT_EQ(game.run.levelData.askValetCount, 15);

    // Waits on valetInProgress and not on parked cars, since the end of the demonstration sets the
    // level up again and puts the cars back.
    for (int f = 0; f < 600 && game.board().valetInProgress; ++f) game.frames(1);
    ASSERT_FALSE(game.board().valetInProgress) << "the demonstration should end";
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::SPECIAL_VALET_END_SLOT));
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::FLASH_SLOT));
    EXPECT_FALSE(game.board().specialValet);
    // The player now plays the level from the start.
    EXPECT_TRUE(game.board().isAcceptingTouches());
    EXPECT_EQ(game.board().gameMoveCounter, 2);
    EXPECT_EQ(game.car("RED")["posGridX"], 1);
    EXPECT_FALSE(game.car("RED")["targetReached"].get<bool>());
    // Longer than the one-second wait before a stock valet's win, so a win still pending from the
    // demonstration would show up here.
    game.advance(1500);
    EXPECT_TRUE(game.hasBoard()) << "nothing is won";
    EXPECT_EQ(game.run.levelData.getLevelStars("starting", 0), 0);
    EXPECT_TRUE(game.run.levelData.getLockedState("starting", 1));
    EXPECT_EQ(game.run.flags.valetUsedCount, 0);
    EXPECT_EQ(game.calls(R"(analytics.logEvent "Use Valets")"), 0u);
    EXPECT_EQ(countOf(*reported, "ID_ROOKIE"), 0u);
}

TEST(GridMCValet, AReplayedDriveSnapsTheCarOntoTheCellAndHeadingWhereItStops) {
    // The red car stands at (3, 3) facing right; its spot is far off in the corner.
    struct Case { const char* way; Cells cells; int col, row, angle; };
    const Case cases[] = {
        {"right", {{3, 3}, {4, 3}}, 4, 3, GridCore::ANGLE_0},
        {"down", {{3, 3}, {3, 4}, {3, 5}}, 3, 5, GridCore::ANGLE_90},
        {"left", {{2, 3}, {1, 3}}, 1, 3, GridCore::ANGLE_180},
        {"up", {{3, 3}, {3, 2}, {3, 1}}, 3, 1, GridCore::ANGLE_270},
    };
    for (const Case& c : cases) {
        // The spot lies off all four routes, so no drive parks the car and the board remains to be
        // read.
        const std::string level = fixtures::level(3, fixtures::piece(6, 1, 1, "RED"), fixtures::piece(3, 3, 0, "RED"));
        TestGame game{levelFile({withSolutions(level, {record("RED", c.cells, "1.5")})})};
        game.board().startAutoValet();
        game.advance(3000);
        const nlohmann::json car = game.car("RED");
        EXPECT_FALSE(car["driving"].get<bool>()) << c.way;
        EXPECT_EQ(car["posGridX"], c.col) << c.way;
        EXPECT_EQ(car["posGridY"], c.row) << c.way;
        // The heading counts quarter turns while rotation is in degrees, hence the factor 90. On
        // the path down the car ends in cell (3, 5), at x 210, y 330.
        EXPECT_EQ(car["angle"], c.angle) << c.way;
        EXPECT_DOUBLE_EQ(car["rotation"].get<double>(), 90.0 * c.angle) << c.way;
        EXPECT_DOUBLE_EQ(car["x"].get<double>(), 30 + 60 * c.col) << c.way;
        EXPECT_DOUBLE_EQ(car["y"].get<double>(), 30 + 60 * c.row) << c.way;
        EXPECT_FALSE(car["targetReached"].get<bool>()) << c.way;
        EXPECT_FALSE(game.board().isAcceptingTouches()) << c.way << ": the board stays locked";
    }
}

TEST(GridMCValet, AValetWithNothingSoundToReplayRefusesBeforeSpendingAndKeepsTheNudgeArmed) {
    struct Case { const char* name; std::string level; };
    // The request must be turned down before anything is spent, so stock, use count and
    // achievement hook all stay as they were. Having a record is not enough: its colour must
    // belong to a car on the board.
    for (const Case& c : {Case{"no solution", fixtures::oneCar(3)},
                          Case{"a record for a colour without a car",
                               withSolutions(fixtures::oneCar(3), {record("PINK", {{1, 3}, {2, 3}}, "1")})}}) {
        TestGame game{levelFile({c.level})};
        const auto reported = catchAchievements(game);
        game.shell->netConnectionAvailable = true;
        game.board().onAskValet();
        EXPECT_FALSE(game.board().valetInProgress) << c.name;
        EXPECT_EQ(game.run.levelData.askValetCount, 15) << c.name;
        EXPECT_EQ(game.run.flags.valetUsedCount, 0) << c.name;
        EXPECT_TRUE(reported->empty()) << c.name;
        EXPECT_TRUE(game.shell->alertShown) << c.name << ": the player is told";
        EXPECT_TRUE(game.board().hintTimerRunning()) << c.name;
        EXPECT_TRUE(game.board().isAcceptingTouches()) << c.name;
        EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::ASK_STORE_SLOT)) << c.name;
    }
}

}  // namespace
}  // namespace zembra
