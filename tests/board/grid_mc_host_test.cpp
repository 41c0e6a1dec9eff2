// The board on a fake host: no shell, no screens. It shows that the board asks its host for
// everything above it, and that its own tween group is all its "anything running" sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardTestBed.h"

namespace zembra {
namespace {

// The car's head is at (1, 3) with its tail at (0, 3), and the spot covers (5, 3) and (4, 3). Four
// steps to the right along row 3 solve the level within its budget of one move.
const char* const ONE_CAR = R"({"speeds": {"RED": 2}, "levels": {"grid_starting_1": {
    "config": {"bestMoves": 1, "gridXY": 7},
    "targets": [{"posX": 5, "posY": 3, "gridLength": 2, "angle": 0, "color": "RED"}],
    "cars": [{"posX": 1, "posY": 3, "gridLength": 2, "angle": 0, "color": "RED"}], "obstacles": []}}})";

struct BoardOnAFakeHost : BoardTestBed {
    void SetUp() override { start(ONE_CAR); }
    void drag(std::initializer_list<std::pair<int, int>> cells) {
        bool first = true;
        Point p;
        for (const auto& [c, r] : cells) {
            p = board->cellToStage(c, r);
            session.stage()->setNow(session.clock().now());
            if (first) {
                session.stage()->pointerDown(p.x, p.y);
            } else {
                session.stage()->pointerMove(p.x, p.y);
            }
            first = false;
            session.runFrames(1);
        }
        session.stage()->pointerUp(p.x, p.y);
    }
};

TEST_F(BoardOnAFakeHost, SetUpAsksTheHostForTheBarsAndWritesTheBudget) {
    EXPECT_EQ(host.count("showHUD"), 1);
    EXPECT_EQ(host.count("showNavigation"), 1);
    // Only a lower bound: set-up may refresh the navigation more than once, while the two bars
    // must be shown exactly once.
    EXPECT_GE(host.count("updateNavigation"), 1);
    EXPECT_EQ(host.hud.moves, 1);
    EXPECT_EQ(host.hud.totalCars, 1);
    // With a budget of 1 the first move is also the last, so the warning is already on before the
    // player has done anything.
    EXPECT_TRUE(host.hud.lastMoveWarning);
}

TEST_F(BoardOnAFakeHost, AWinReachesTheHostAndATweenOfAnotherOwnerNeverHoldsItUp) {
    // Something else animates for longer than the whole level takes.
    auto other = std::make_shared<Container>();
    session.stage()->addChild(other);
    TweenProps fade;
    fade.alpha = 0;
    // This tween has to outlast the advance(5000) below; the isTweening check at the end depends
    // on it.
    session.tweens().to(other, 60, fade);

    // Starts on the car's head cell and ends on the spot's head cell, entering one neighbouring
    // cell at a time.
    drag({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}});
    // The move is spent by the drag itself, before time is advanced for the drive: 1 - 1 = 0.
    EXPECT_EQ(host.hud.moves, 0);
    // Long enough for the drive of four cells at speed 2 and for what follows it up to the win
    // transition.
    session.advance(5000);
    EXPECT_EQ(host.count("showLevelWinTrans"), 1);
    EXPECT_TRUE(session.tweens().isTweening(*other)) << "the board's clean-up killed a tween that was not its own";
    // Looks at the board's own tween group, which must be empty, while the session's tweens still
    // hold the foreign one.
    EXPECT_FALSE(board->tweens().anyRunning());
}

}  // namespace
}  // namespace zembra
