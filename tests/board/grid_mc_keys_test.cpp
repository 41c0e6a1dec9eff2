// Paths laid from the keyboard on a board with a fake host: the cursor, the pick-up, the steps
// under the finger's drawing rules, letting go, dropping, and every state in which a finger could
// not draw either.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardKey.h"
#include "board/ColourAid.h"
#include "board/BoardTestBed.h"
#include "runtime/display/EventType.h"

namespace zembra {
namespace {

// Red stands on (1, 3) and (0, 3) facing right; its spot covers (4, 3) and (5, 3); a block on
// (1, 2) sits just above its head. Two moves.
const char* const LOT = R"({"speeds": {"RED": 2}, "levels": {"grid_starting_1": {
    "config": {"bestMoves": 2, "gridXY": 7},
    "targets": [{"posX": 5, "posY": 3, "gridLength": 2, "angle": 0, "color": "RED"}],
    "cars": [{"posX": 1, "posY": 3, "gridLength": 2, "angle": 0, "color": "RED"}],
    "obstacles": [{"posX": 1, "posY": 2, "gridLength": 1, "angle": 0, "type": 3}]}}})";

using Cells = std::vector<std::pair<int, int>>;

// Starts each test on LOT, whose one car is red, so the helpers below can read and steer that car
// without naming it. Keys go straight into the board's keyboardKey, with no window or key event in
// between.
struct KeysOnTheBoard : BoardTestBed {
    void SetUp() override { start(LOT); }
    // Presses the keys named in the words; the last key's answer.
    bool keys(const std::string& words) {
        // These six words are the whole vocabulary of the key strings in the tests below.
        static const std::pair<const char*, BoardKey> NAMES[] = {{"up", BoardKey::Up},       {"down", BoardKey::Down},
                                                                 {"left", BoardKey::Left},   {"right", BoardKey::Right},
                                                                 {"enter", BoardKey::Enter}, {"escape", BoardKey::Escape}};
        std::istringstream in(words);
        bool taken = false;
        // Words are split on spaces and played in order. Each key overwrites taken, so for "right
        // escape" the caller sees what escape returned and nothing of what right did.
        for (std::string word; in >> word;) {
            const auto found = std::find_if(std::begin(NAMES), std::end(NAMES), [&](const auto& n) { return word == n.first; });
            // An unknown word records a test failure but does not stop the loop, and taken keeps
            // the answer of the key before it.
            if (found == std::end(NAMES)) ADD_FAILURE() << "no key " << word;
            else taken = board->keyboardKey(found->second);
        }
        return taken;
    }
    Cells redPath() const {
        Cells cells;
        // The path is read from the board's state JSON, starting cell first. cars[0] is the red
        // car because LOT has no other; with no path laid the result is an empty list.
        const nlohmann::json state = board->toStateJson();
        for (const auto& c : state["cars"][0]["movePath"]) cells.emplace_back(c[0], c[1]);
        return cells;
    }
};

// One row of the key table. Rows fill the fields by position, and lastTaken defaults to true, so a
// row gives it just when the board must refuse its last key.
struct KeyCase {
    const char* what;
    const char* keys;
    Cells path;
    int moves;
    // std::nullopt means no cursor is showing, which is not the same as a cursor at (0, 0).
    std::optional<std::pair<int, int>> cursor;
    bool drawing;
    bool driving;
    bool lastTaken = true;
};

TEST_F(KeysOnTheBoard, KeySequencesLayPathsUnderTheFingersRules) {
    // The first arrow is used up on showing the cursor at the car's head, so "right enter right
    // down" adds just two cells, (2, 3) and (2, 4). In "right enter right right down left up" the
    // last step returns to (2, 3), the second cell of the path, and everything after it is cut. A
    // move is spent when the car is let go with more than its first cell laid; a tap or an escape
    // leaves the budget at 2.
    const KeyCase cases[] = {
        {"the first arrow only calls the cursor up, on the car", "right", {}, 2, {{1, 3}}, false, false},
        {"enter before the cursor is up is not the board's", "enter", {}, 2, std::nullopt, false, false, false},
        {"the cursor roams and stops at the edges", "right up up up up left left left", {}, 2, {{0, 0}}, false, false},
        {"enter picks the car up where the cursor is", "right enter", {{1, 3}}, 2, {{1, 3}}, true, false},
        {"an arrow lays one cell and the cursor follows", "right enter right down", {{1, 3}, {2, 3}, {2, 4}}, 2,
         {{2, 4}}, true, false},
        {"an obstacle stops the step", "right enter up", {{1, 3}}, 2, {{1, 3}}, true, false},
        {"the edge stops the step", "right enter down down down down", {{1, 3}, {1, 4}, {1, 5}, {1, 6}}, 2,
         {{1, 6}}, true, false},
        {"stepping back cuts the path", "right enter right right down left", {{1, 3}, {2, 3}, {3, 3}, {3, 4}, {2, 4}}, 2,
         {{2, 4}}, true, false},
        {"stepping onto the path further back cuts it there", "right enter right right down left up",
         {{1, 3}, {2, 3}}, 2, {{2, 3}}, true, false},
        {"back onto the path's start leaves only it", "right enter right left", {{1, 3}}, 2, {{1, 3}}, true, false},
        {"the trailing cell is picked up as a touch there would be", "right left enter down", {{0, 3}, {0, 4}}, 2,
         {{0, 4}}, true, false},
        {"the spot snaps the path in and lets go", "right enter right right right",
         {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, 1, {{5, 3}}, false, true},
        {"enter lets go and the car drives", "right enter right down enter", {{1, 3}, {2, 3}, {2, 4}}, 1, {{2, 4}},
         false, true},
        {"enter at once is a tap and costs nothing", "right enter enter", {{1, 3}}, 2, {{1, 3}}, false, false},
        {"escape drops the path and costs nothing", "right enter right escape", {}, 2, {{2, 3}}, false, false},
        {"escape with nothing held is the back key's", "right escape", {}, 2, {{1, 3}}, false, false, false},
        {"enter on an empty cell picks nothing up", "right right enter", {}, 2, {{2, 3}}, false, false},
        {"a driving car is not picked up", "right enter right right right left left left left enter",
         {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, 1, {{1, 3}}, false, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh board for each row: the budget is back at 2, and no cursor, held car or drive is
        // left over from the row before.
        freshBoard();
        EXPECT_EQ(board->cursorCell(), std::nullopt) << "no cursor before a key";
        // This check also plays the keys, so the state checks below must stay after it.
        EXPECT_EQ(keys(c.keys), c.lastTaken);
        EXPECT_EQ(redPath(), c.path);
        EXPECT_EQ(board->gameMoveCounter, c.moves);
        EXPECT_EQ(board->cursorCell(), c.cursor);
        EXPECT_EQ(board->isDrawing, c.drawing);
        EXPECT_EQ(board->isDriving("RED"), c.driving);
    }
}

TEST_F(KeysOnTheBoard, AWinByKeysReachesTheHost) {
    // The third step after enter reaches (4, 3), the rear cell of the spot. The path is completed
    // to (5, 3) and the car sets off without a closing enter.
    keys("right enter right right right");
    // The host hears of the win after the drive, so time has to pass before the checks.
    session.advance(5000);
    EXPECT_EQ(host.count("showLevelWinTrans"), 1);
    EXPECT_EQ(host.hud.parked, 1);
}

// Each gate closes while a path is held. The keys must be refused and the path left alone, and
// opening the gate must bring back the same cursor with the car still in hand.
TEST_F(KeysOnTheBoard, WhatStopsAFingerStopsTheKeys) {
    struct Gate {
        const char* what;
        std::function<void()> close;
        std::function<void()> open;
    };
    // Covers 640 by 960 units. Its gate adds it to the stage after the board, so it lies in front
    // of it.
    auto cover = std::make_shared<Shape>();
    cover->graphics.beginFill(0x000000, 0.5);
    cover->graphics.drawRect(0, 0, 640, 960);
    cover->graphics.endFill();
    // The lambdas reach board through the fixture when they run, so they act on the board that
    // freshBoard has set up by then, not on a pointer copied when the table was made.
    const Gate gates[] = {
        {"paused", [&] { board->pauseGame(); }, [&] { board->unPauseGame(); }},
        {"hidden", [&] { board->visible = false; }, [&] { board->visible = true; }},
        {"covered", [&] { session.stage()->addChild(cover); }, [&] { session.stage()->removeChild(cover.get()); }},
        {"off the stage", [&] { session.stage()->removeChild(board.get()); }, [&] { session.stage()->addChild(board); }},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.what);
        freshBoard();
        keys("right enter right");
        gate.close();
        EXPECT_EQ(board->cursorCell(), std::nullopt);
        // Escape belongs in this list: if it got through, it would drop the held path and the next
        // check would find it empty.
        for (const char* k : {"right", "enter", "escape"}) EXPECT_FALSE(keys(k)) << k;
        EXPECT_EQ(redPath(), (Cells{{1, 3}, {2, 3}}));
        gate.open();
        // The held path waits under the gate and goes on after it.
        EXPECT_EQ(board->cursorCell(), std::make_optional(std::make_pair(2, 3)));
        // Escape is refused when nothing is held, so a taken escape shows that the car was still
        // in hand. Dropping it leaves both moves.
        EXPECT_TRUE(keys("escape"));
        EXPECT_EQ(board->gameMoveCounter, 2);
    }
}

TEST_F(KeysOnTheBoard, TheLastMoveEndsTheKeysAsItEndsTouches) {
    keys("right enter right enter");   // a drive of one cell
    session.advance(2000);
    // The cursor is still up at (2, 3), where the car's head stopped, so no arrow is needed to
    // call it. Right adds (3, 3), and the second enter takes the budget from 1 to 0.
    keys("enter right enter");          // and on from where it stopped: the last move
    EXPECT_EQ(redPath().size(), 2u);
    EXPECT_EQ(board->gameMoveCounter, 0);
    // With the budget at 0 the cursor is gone, and the key below is refused instead of calling it
    // back.
    EXPECT_EQ(board->cursorCell(), std::nullopt);
    EXPECT_FALSE(keys("up"));
}

TEST_F(KeysOnTheBoard, ATouchTakesOverFromTheKeys) {
    keys("right enter right right");
    // No piece stands on this cell, so the touch itself picks nothing up.
    const Point empty = board->cellToStage(5, 6);
    session.stage()->pointerDown(empty.x, empty.y);
    session.stage()->pointerUp(empty.x, empty.y);
    EXPECT_EQ(board->cursorCell(), std::nullopt) << "a touch sends the cursor away";
    EXPECT_EQ(redPath(), Cells{}) << "and the path the keys were laying goes, unspent";
    EXPECT_EQ(board->gameMoveCounter, 2);
    EXPECT_FALSE(board->isDrawing);
    // The next key calls the cursor back where it was.
    EXPECT_TRUE(keys("left"));
    // Two steps right had left the cursor at (3, 3). Had left moved it as well as shown it, it
    // would stand at (2, 3).
    EXPECT_EQ(board->cursorCell(), std::make_optional(std::make_pair(3, 3)));
}

TEST_F(KeysOnTheBoard, TheCursorShowsAboveThePiecesAndWhatItHolds) {
    keys("right");
    session.runFrames(1);
    auto cursor = board->as<Clip>("cursor");
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->visible);
    // The last child is drawn on top, so the cursor must hold the highest index.
    EXPECT_EQ(board->getChildIndex(cursor), board->numChildren() - 1);
    EXPECT_EQ(cursor->currentFrame(), 1);
    EXPECT_FALSE(board->hasEventListener(EventType::ENTER_FRAME)) << "a board at rest lets the window sleep";
    keys("enter right");
    EXPECT_EQ(cursor->currentFrame(), 2) << "holding red, car 1";
    // The cursor goes to the centre of the newest path cell, while the held car waits where it is
    // until it is let go.
    const Point centre = board->model().geometry().centre({2, 3});
    EXPECT_DOUBLE_EQ(cursor->x, centre.x);
    EXPECT_DOUBLE_EQ(cursor->y, centre.y);
    EXPECT_FALSE(cursor->as<Clip>("aidClip")->currentFrame() == 2) << "the colour aid is off";
    host.run.flags.colourAidStatus = true;
    ColourAid::applyTo(*board, true);   // as the settings switch does
    EXPECT_EQ(cursor->as<Clip>("aidClip")->currentFrame(), 2) << "with the aid on, the held car's shape shows";
    board->pauseGame();
    EXPECT_FALSE(cursor->visible);
    board->unPauseGame();
    // The cursor comes back by itself here; no key is needed to call it up again after a pause.
    EXPECT_TRUE(cursor->visible);
}

}  // namespace
}  // namespace zembra
