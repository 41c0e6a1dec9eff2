/*
 * Runs LotProof over shipped levels and small hand-made lots and checks the verdict, the least
 * number of moves and the reason given. A winnable verdict is not taken on trust: its solution is
 * replayed on a BoardModel with crashes watched for. The same search is run in one go through
 * prove() and in small steps through proveTask() and Sliced, and the two must agree. The last test
 * checks that time spent between the steps is not charged to the proof.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "ShippedLevels.h"
#include "board/LevelFileParser.h"
#include "lots/LotProof.h"
#include "solver/Sliced.h"

namespace zembra {
namespace {


// Plays the proof's solution as a player would, with crash tests on: true when it wins within
// the budget and no car touches another.
testing::AssertionResult winsOnTheBoard(const LevelRecord& lot) {
    // The board is built from the proof's own lot, so its bestMoves is the budget in force. The
    // moves are played one after another, and a car has to come to rest before the next one is
    // pressed.
    BoardModel board(lot);
    for (const SolutionRecord& move : lot.solutions) {
        // The first path point picks the car and the rest drag it along; press() takes a cell, so
        // the point is converted first.
        if (!board.press(board.geometry().cellAt(move.pathData.front())))
            return testing::AssertionFailure() << "the " << move.colorData << " car does not take the press";
        for (std::size_t i = 1; i < move.pathData.size(); ++i) board.moveTo(move.pathData[i]);
        if (!board.release()) return testing::AssertionFailure() << "the " << move.colorData << " car does not drive";
        // At 60 frames a second, 5000 frames are about 83 seconds of game time. The cap keeps a
        // car that does not stop from hanging the test.
        for (int frame = 0; frame < 5000 && board.anyDriving(); ++frame) {
            board.advance(1000.0 / 60);
            // Events are looked at after each frame, so that a crash partway through a drive is
            // caught even if the board ends up won.
            for (const BoardEvent& e : board.events())
                if (e.kind == BoardEvent::Kind::Crashed) return testing::AssertionFailure() << "a crash";
        }
    }
    if (board.outcome() != BoardModel::Outcome::Won) return testing::AssertionFailure() << "not won";
    return testing::AssertionSuccess();
}

PieceRecord piece(const char* colour, int x, int y, int angle) { return {x, y, 2, angle, colour, 0}; }
// A block is a type 3 obstacle: one cell long, no colour, and its angle makes no difference to the
// cell it covers.
PieceRecord block(int x, int y) { return {x, y, 1, 0, "", 3}; }

TEST(LotProof, ShippedLevelsProveAtTheirBudgetWithASolutionThatWinsOnTheBoard) {
    // Level numbers start at 1 and the list at 0, hence the n - 1. A sample of levels keeps the
    // run short.
    for (const int n : {1, 2, 6, 19, 50, 100, 140}) {
        const LevelRecord& level = shippedLevels()[static_cast<std::size_t>(n - 1)];
        const LotProof::Result proof = LotProof::prove(level, 20);
        ASSERT_EQ(proof.verdict, LotProof::Verdict::Winnable) << "level " << n << ": " << proof.why;
        EXPECT_EQ(proof.leastMoves, level.bestMoves) << "level " << n;
        EXPECT_EQ(proof.lot.bestMoves, proof.leastMoves);
        // One solution record stands for one move, so their number must equal the least number of
        // moves.
        EXPECT_EQ(proof.lot.solutions.size(), static_cast<std::size_t>(proof.leastMoves));
        EXPECT_TRUE(winsOnTheBoard(proof.lot)) << "level " << n;
    }
}

TEST(LotProof, ALotThatCannotBeWonSaysWhyInPlainWords) {
    // RED's spot in the corner, walled off by two blocks.
    LevelRecord walled;
    // The RED spot covers (1, 0) and (0, 0). Apart from each other, the neighbours of those cells
    // are (2, 0), (1, 1) and (0, 1), and all three hold blocks. BLUE's spot is open, so the reason
    // must name RED.
    walled.gridXY = 5;
    walled.cars = {piece("RED", 2, 2, 0), piece("BLUE", 4, 4, 0)};
    walled.targets = {piece("RED", 1, 0, 0), piece("BLUE", 4, 2, 0)};
    walled.obstacles = {block(2, 0), block(0, 1), block(1, 1)};

    // A corridor along the top row: whichever car parks first shuts the other out.
    LevelRecord corridor;
    // RED's spot covers columns 4 and 5, BLUE's columns 2 and 3, and the two cars come from
    // opposite ends. With RED parked BLUE cannot get past to column 2, and with BLUE parked RED
    // cannot reach column 5. Each has a way of its own, so the reason speaks of the order.
    corridor.gridXY = 8;
    corridor.cars = {piece("RED", 1, 0, 0), piece("BLUE", 6, 0, 2)};
    corridor.targets = {piece("RED", 5, 0, 0), piece("BLUE", 2, 0, 2)};
    for (int y = 1; y < 8; ++y)
        for (int x = 0; x < 8; ++x) corridor.obstacles.push_back(block(x, y));

    // The extra block lies on the RED car's head at (2, 2). This lot is refused as invalid, which
    // is a different verdict from a sound lot that cannot be won.
    LevelRecord overlapping = walled;
    overlapping.obstacles.push_back(block(2, 2));

    const struct {
        const char* name;
        LevelRecord lot;
        LotProof::Verdict verdict;
        std::string says;
    } cases[] = {
        {"walled in", walled, LotProof::Verdict::Unwinnable, "the RED car has no way to its spot"},
        {"corridor", corridor, LotProof::Verdict::Unwinnable, "no order of moves parks them all"},
        {"overlapping", overlapping, LotProof::Verdict::Invalid, "overlap"},
    };
    for (const auto& c : cases) {
        const LotProof::Result proof = LotProof::prove(c.lot);
        EXPECT_EQ(proof.verdict, c.verdict) << c.name << ": " << proof.why;
        EXPECT_NE(proof.why.find(c.says), std::string::npos) << c.name << ": " << proof.why;
        EXPECT_TRUE(proof.lot.solutions.empty()) << c.name;
    }
}

TEST(LotProof, OutOfTimeOrCancelledItGivesUpHonestly) {
    const LevelRecord& hard = shippedLevels()[139];
    // A budget of zero seconds runs out before the search can finish, and the verdict must be
    // GaveUp, since nothing has been shown about the lot.
    const LotProof::Result late = LotProof::prove(hard, 0);
    EXPECT_EQ(late.verdict, LotProof::Verdict::GaveUp);
    EXPECT_EQ(late.why, "could not prove it in 0 seconds");
    EXPECT_TRUE(late.lot.solutions.empty());

    // The flag is set before the call and the budget is a generous 60 seconds, so it is the flag
    // that ends this proof and not the clock.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(LotProof::prove(hard, 60, &cancel).verdict, LotProof::Verdict::GaveUp);
}

// Runs a proof a few units of work at a time, as the page's frames do.
LotProof::Result proveInSlices(const LevelRecord& lot, long workPerStep, double seconds, int* steps) {
    // step() returns true once the task is finished, and take() may be called after that. The
    // counter holds the pauses, so a proof that ends within its first step reports 0.
    levelgen::Sliced<LotProof::Result> run(LotProof::proveTask(lot, seconds));
    *steps = 0;
    while (!run.step(workPerStep)) ++*steps;
    return run.take();
}

TEST(LotProof, InSlicesItGivesTheSameAnswerAsInOneGo) {
    for (const int n : {1, 6, 19, 50, 77, 100, 120, 140}) {
        const LevelRecord& level = shippedLevels()[static_cast<std::size_t>(n - 1)];
        const LotProof::Result whole = LotProof::prove(level, 60);
        int steps = 0;
        // One unit of work per step gives the most pauses, and so the most chances for a resumed
        // search to lose its place.
        const LotProof::Result sliced = proveInSlices(level, 1, 60, &steps);
        ASSERT_EQ(sliced.verdict, whole.verdict) << "level " << n << ": " << sliced.why;
        EXPECT_EQ(sliced.leastMoves, level.bestMoves) << "level " << n;
        // Equal node counts show that the sliced search visited as much as the whole one and did
        // not start over after a pause. Solutions are compared by colour and path length, and the
        // replay below then checks the paths themselves.
        EXPECT_EQ(sliced.nodes, whole.nodes) << "level " << n;
        ASSERT_EQ(sliced.lot.solutions.size(), whole.lot.solutions.size()) << "level " << n;
        for (std::size_t k = 0; k < whole.lot.solutions.size(); ++k) {
            EXPECT_EQ(sliced.lot.solutions[k].colorData, whole.lot.solutions[k].colorData) << "level " << n;
            EXPECT_EQ(sliced.lot.solutions[k].pathData.size(), whole.lot.solutions[k].pathData.size()) << "level " << n;
        }
        EXPECT_TRUE(winsOnTheBoard(sliced.lot)) << "level " << n;
        if (n == 140) EXPECT_GT(steps, 10) << "a search that long pauses many times";
    }
    // A lot that cannot be won gives its reason however it is sliced.
    LevelRecord corridor;
    corridor.gridXY = 8;
    corridor.cars = {piece("RED", 1, 0, 0), piece("BLUE", 6, 0, 2)};
    corridor.targets = {piece("RED", 5, 0, 0), piece("BLUE", 2, 0, 2)};
    for (int y = 2; y < 8; ++y)
        for (int x = 0; x < 8; ++x) corridor.obstacles.push_back(block(x, y));
    int steps = 0;
    const LotProof::Result sliced = proveInSlices(corridor, 1, 60, &steps);
    const LotProof::Result whole = LotProof::prove(corridor, 60);
    EXPECT_EQ(sliced.verdict, whole.verdict);
    EXPECT_EQ(sliced.why, whole.why);
}

TEST(LotProof, ItsTimeIsProvingTimeNotTheFramesBetweenSlices) {
    const LevelRecord& hard = shippedLevels()[139];
    const LotProof::Result whole = LotProof::prove(hard, 60);
    ASSERT_EQ(whole.verdict, LotProof::Verdict::Winnable);
    // A frame drawn between two slices takes longer than the whole budget; the proof still fits.
    const double budget = 4 * whole.seconds + 0.05;
    levelgen::Sliced<LotProof::Result> run(LotProof::proveTask(hard, budget));
    const auto started = std::chrono::steady_clock::now();
    // The proof must still be unfinished here, or the sleep would fall after it and test nothing.
    ASSERT_FALSE(run.step(64));
    std::this_thread::sleep_for(std::chrono::duration<double>(1.5 * budget));
    while (!run.step(64)) {
    }
    const LotProof::Result sliced = run.take();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(sliced.verdict, LotProof::Verdict::Winnable) << sliced.why;
    // Wall time is over the budget while the proof's own time is under it, so the sleep was left
    // out. The time the stepper was busy bounds the proof's time from above.
    EXPECT_GT(wall, budget);
    EXPECT_LT(sliced.seconds, budget);
    EXPECT_LE(sliced.seconds, run.stepper().busySeconds());
}

}  // namespace
}  // namespace zembra
