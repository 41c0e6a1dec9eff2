// The verifier plays levels on the real board: the shipped file must pass it whole, and levels
// whose stored solution crashes, falls short or cannot be drawn must be reported with the move
// and what happened.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levelgen/BoardVerifier.h"
#include "levelgen/Curriculum.h"
#include "levelgen/Generator.h"
#include "levelgen/ReplayCheck.h"
#include "levelgen/Verifier.h"

namespace zembra::levelgen {
namespace {

std::string shippedFile() {
    std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The red car at (1, 1) facing right, its spot at (4, 1)-(5, 1); the green car stands across
// row 1 at (3, 1), facing up, its spot in the bottom-left corner.
Level redAndGreen() {
    return testing::board({
        "......",
        "rR.G11",
        "...g..",
        "......",
        "......",
        "33....",
    });
}

Level withSolution(Level level, int budget, std::vector<Move> moves) {
    level.bestMoves = budget;
    level.solution = std::move(moves);
    level.startMs.clear();
    for (std::size_t i = 0; i < level.solution.size(); ++i) level.startMs.push_back(2000 + 4000 * static_cast<int>(i));
    return level;
}

constexpr int RED = 0;
constexpr int GREEN = 2;

TEST(Verifier, EveryShippedLevelWinsOnTheRealBoardAsPlayedAndAsReplayed) {
    Verifier verifier(shippedFile());
    ASSERT_TRUE(verifier.isLoaded()) << verifier.loadProblem();
    ASSERT_EQ(verifier.levelCount(), 140);
    for (const LevelVerdict& v : verifier.verifyAll()) EXPECT_TRUE(v.passed()) << v.describe();
}

// The board model alone, level by level on several threads at once, agrees.
TEST(Verifier, EveryShippedLevelWinsOnTheBoardModelOnSeveralThreads) {
    const BoardVerifier verifier(shippedFile());
    ASSERT_TRUE(verifier.isLoaded()) << verifier.loadProblem();
    ASSERT_EQ(verifier.levelCount(), 140);
    int reported = 0;
    const std::vector<LevelVerdict> verdicts = verifier.verifyAll(4, [&reported](const LevelVerdict& v) {
        EXPECT_EQ(v.level, ++reported) << "verdicts are reported in level order";
    });
    ASSERT_EQ(verdicts.size(), 140u);
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        EXPECT_EQ(verdicts[i].level, static_cast<int>(i) + 1);
        EXPECT_TRUE(verdicts[i].passed()) << verdicts[i].describe();
    }
}

// Both verifiers, the whole game's and the board model's, give the same reasons.
TEST(Verifier, ReportsTheMoveAndWhatWentWrongForASolutionThatFails) {
    // Green steps down out of the lane, then red drives home: a sound solution to start from.
    const Move greenAside{GREEN, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}};
    const Move redHome{RED, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}};
    const Move greenHome{GREEN, {{3, 4}, {2, 4}, {1, 4}, {0, 4}, {0, 5}, {1, 5}}};
    struct Case {
        const char* what;
        Level level;
        std::string player;   // a part of the reason; empty: passes
        std::string valet;
    };
    const Case cases[] = {
        {"a sound solution", withSolution(redAndGreen(), 3, {greenAside, redHome, greenHome}), "", ""},
        // The valet drives without crash tests, so only the player's play meets green.
        {"red drives through green", withSolution(redAndGreen(), 3, {redHome, greenAside, greenHome}),
         "move 1 (RED): crashed: GREEN and RED touched", ""},
        {"red stops short of its spot", withSolution(redAndGreen(), 4, {greenAside, {RED, {{1, 1}, {2, 1}, {3, 1}}}, greenHome}),
         "after the last move RED not parked", "RED stopped at (3,1) facing right, off its spot"},
        // With the budget spent and green still out, parking red loses the level; the valet
        // counts no budget and wins it.
        {"one move more than the budget", withSolution(redAndGreen(), 2, {greenAside, redHome, greenHome}),
         "move 2 (RED): the level was lost", ""},
        {"a path through a block",
         [&] {
             Level l = withSolution(redAndGreen(), 3, {greenAside, redHome, greenHome});
             l.obstacles.push_back({{2, 1}, 0, OBSTACLE_BLOCK});
             return l;
         }(),
         "move 2 (RED): the finger drew (1,1) instead of (1,1)(2,1)(3,1)(4,1)(5,1)", ""},
    };
    for (const Case& c : cases) {
      for (const LevelVerdict& v : {Verifier::verify(c.level), BoardVerifier::verify(c.level)}) {
        EXPECT_EQ(v.passed(), c.player.empty() && c.valet.empty()) << c.what << ": " << v.describe();
        if (c.player.empty()) {
            EXPECT_EQ(v.player, "") << c.what;
        } else {
            EXPECT_NE(v.player.find(c.player), std::string::npos) << c.what << ": " << v.player;
        }
        if (c.valet.empty()) {
            EXPECT_EQ(v.valet, "") << c.what;
        } else {
            EXPECT_NE(v.valet.find(c.valet), std::string::npos) << c.what << ": " << v.valet;
        }
      }
    }
}

TEST(Verifier, OnlyOneGameRunsAtATime) {
    Verifier first(shippedFile());
    ASSERT_TRUE(first.isLoaded());
    const Verifier second(shippedFile());
    EXPECT_FALSE(second.isLoaded());
    EXPECT_NE(second.loadProblem().find("another verifier"), std::string::npos) << second.loadProblem();
    EXPECT_EQ(second.levelCount(), 0);
    EXPECT_TRUE(first.verifyLevel(1).passed()) << "the first game is undisturbed";
}

TEST(Verifier, ABadFileIsReportedNotPlayed) {
    for (const char* text : {"not json", "{\"levels\": {}}"}) {
        Verifier verifier(text);
        EXPECT_FALSE(verifier.isLoaded()) << text;
        EXPECT_FALSE(verifier.loadProblem().empty()) << text;
        EXPECT_FALSE(verifier.verifyLevel(1).passed()) << text;
    }
}

TEST(Verifier, TheGeneratorDrawsARefusedLevelAgainAndSaysWhy) {
    const std::vector<LevelPlan> plans = Curriculum::all(2);
    std::vector<std::string> lines;
    int asked = 0;
    const auto refuseFirst = [&asked](const GeneratedLevel&) { return ++asked == 1 ? std::string("made up") : std::string(); };
    const Generator generator(7);
    const std::vector<GeneratedLevel> plain = generator.generateAll(plans, 1, [](const std::string&) {});
    const std::vector<GeneratedLevel> made =
        generator.generateAll(plans, 1, [&lines](const std::string& l) { lines.push_back(l); }, refuseFirst);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0].key, plain[0].key) << "the refused level must not be kept";
    EXPECT_EQ(made[1].key, plain[1].key);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "level 1: fails on the real board (made up), drawing again");
    // Every level it keeps passes the real board.
    for (const GeneratedLevel& g : made) EXPECT_TRUE(Verifier::verify(g.level).passed());
}

}  // namespace
}  // namespace zembra::levelgen
