/*
 * Checks the timing rules first, then the level file text in both directions. Drive lengths feed a
 * schedule of start times in milliseconds, which end as the seconds strings in the file. One
 * hand-made level is written twice, inspected as raw JSON, read back and replayed. A second text,
 * partly malformed, shows what the reader accepts, what it fills in by default and what it reports
 * in problems.
 */
#include "levelgen/LevelFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "levelgen/ReplayCheck.h"
#include "solver/SolutionTiming.h"

namespace zembra::levelgen {
namespace {

TEST(SolutionTiming, SecondsAreWrittenWithAtMostThreeDecimals) {
    struct Case {
        int ms;
        const char* want;
    };
    // Trailing zeros go but inner ones stay: 1050 becomes 1.05 and 12007 becomes 12.007. A
    // negative time is written as 0.
    for (const Case& c : {Case{0, "0"}, Case{3200, "3.2"}, Case{2158, "2.158"}, Case{4000, "4"}, Case{1050, "1.05"},
                          Case{12007, "12.007"}, Case{-5, "0"}}) {
        EXPECT_EQ(SolutionTiming::formatSeconds(c.ms), c.want) << c.ms << " ms";
    }
}

TEST(SolutionTiming, DriveLastsPointsOverSpeedWithTheGamesFloor) {
    struct Case {
        int points;
        double speed;
        int wantMs;
    };
    // Mostly points / speed in seconds, rounded to a millisecond: 4 / 6 gives 667. Two cases
    // depart from that: 3 points at speed 2 give 1000 rather than 1500, and 6 points at speed 0
    // give the 3000 that speed 2 would.
    for (const Case& c : {Case{2, 2, 1000}, Case{5, 2, 2500}, Case{12, 8, 1500}, Case{3, 10, 300}, Case{4, 6, 667},
                          Case{3, 2, 1000}, Case{6, 0, 3000}}) {
        EXPECT_EQ(SolutionTiming::driveMs(c.points, c.speed), c.wantMs) << c.points << " points at " << c.speed;
    }
}

// The valet starts move i+1 at t(i+1) - t(i) - 0.1 s a point after move i: that must fall after
// move i's car has stopped, with a pause a calm player would take.
TEST(SolutionTiming, MovesStartAfterThePreviousCarHasStopped) {
    std::vector<Move> moves;
    for (int k = 0; k < 6; ++k) {
        Move m;
        m.colour = k % COLOUR_COUNT;
        for (int p = 0; p < 3 + 2 * k; ++p) m.path.push_back({p, 0});
        moves.push_back(m);
    }
    Prng rng(3);
    const std::vector<int> t = SolutionTiming::schedule(moves, rng);
    ASSERT_EQ(t.size(), moves.size());
    EXPECT_GE(t[0], 1500);
    EXPECT_LE(t[0], 3000);
    for (std::size_t i = 1; i < t.size(); ++i) {
        const int drive = SolutionTiming::driveMs(static_cast<int>(moves[i - 1].path.size()), SolutionTiming::speedOf(moves[i - 1].colour));
        // Drawing the next path costs 100 ms a point, so that is taken off the gap. After the
        // 3-point first move comes a 5-point one: t[1] - t[0] must be the first drive plus 500,
        // plus a pause of 500 to 1200.
        const int valetGap = t[i] - t[i - 1] - 100 * static_cast<int>(moves[i].path.size());
        EXPECT_GE(valetGap - drive, 500) << "move " << i + 1;
        EXPECT_LE(valetGap - drive, 1200) << "move " << i + 1;
    }
}

Level sampleLevel() {
    Level level = testing::board({
        "........",
        ".rR.....",
        "........",
        "...##...",
        "........",
        "......1.",
        "......1.",
        "Bb..22..",
    });
    // Comes after the two blocks that board() found, so the truck is obstacle 2 and the decoration
    // obstacle 3, the positions checked after writing and reading.
    level.obstacles.push_back({{5, 0}, 0, OBSTACLE_TRUCK});
    level.obstacles.push_back({{0, 5}, 1, OBSTACLE_DECORATION});
    level.bestMoves = 2;
    // Both paths start on the head and end on both cells of the spot. Blue's first step goes over
    // its own body at (1,7), which replayProblem accepts only at point 1.
    level.solution = {{0, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}}},
                      {1, {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}}};
    level.startMs = {2158, 5000};
    return level;
}

TEST(LevelFile, WritesTheGamesFormatAndReadsItBack) {
    const Level level = sampleLevel();
    const std::string text = LevelFile::write({level, level});

    const nlohmann::json raw = nlohmann::json::parse(text);
    ASSERT_TRUE(raw.contains("speeds"));
    for (std::string_view name : COLOUR_NAMES) EXPECT_TRUE(raw["speeds"][std::string(name)].is_number()) << name;
    const nlohmann::json& rec = raw["levels"]["starting_level_2"];
    EXPECT_EQ(rec["config"], (nlohmann::json{{"bestMoves", 2}, {"gridXY", 8}}));
    EXPECT_EQ(rec["cars"][0], (nlohmann::json{{"posX", 2}, {"posY", 1}, {"gridLength", 2}, {"angle", 0}, {"color", "RED"}}));
    EXPECT_EQ(rec["obstacles"][0]["type"], 3);
    EXPECT_EQ(rec["obstacles"][2]["gridLength"], 3);
    // Cell (2,1) at its centre: 420 / 8 = 52.5 a cell, so x = 2.5 * 52.5 and y = 1.5 * 52.5.
    EXPECT_EQ(rec["solutions"][0]["pathData"][0], (nlohmann::json{{"x", 131.25}, {"y", 78.75}}));
    EXPECT_EQ(rec["solutions"][0]["timeData"], "2.158");
    EXPECT_EQ(rec["solutions"][1]["timeData"], "5");

    const LevelFile::Contents back = LevelFile::read(text);
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    ASSERT_EQ(back.levels.size(), 2u);
    const Level& r = back.levels[1];
    EXPECT_EQ(r.gridSize, 8);
    EXPECT_EQ(r.bestMoves, 2);
    ASSERT_EQ(r.cars.size(), level.cars.size());
    for (std::size_t i = 0; i < r.cars.size(); ++i) {
        EXPECT_EQ(r.cars[i].head, level.cars[i].head);
        EXPECT_EQ(r.cars[i].angle, level.cars[i].angle);
        EXPECT_EQ(r.cars[i].colour, level.cars[i].colour);
    }
    ASSERT_EQ(r.obstacles.size(), level.obstacles.size());
    EXPECT_EQ(r.obstacles[3].type, OBSTACLE_DECORATION);
    ASSERT_EQ(r.solution.size(), 2u);
    EXPECT_EQ(r.solution[0].path, level.solution[0].path);
    EXPECT_EQ(r.startMs, level.startMs);
    EXPECT_EQ(testing::replayProblem(r, r.solution), "");
}

TEST(LevelFile, ReadsLikeTheGameAndReportsWhatItDrops) {
    const std::string text = R"({
      "speeds": {"RED": "7", "PINK": 3},
      "levels": {
        "starting_level_10": {"config": {"bestMoves": "3", "gridXY": 6}},
        "Starting_Level_2": {"cars": [{"posX": "1", "posY": 2, "gridLength": 2, "angle": 1, "color": "GREEN"},
                                      {"posX": 1, "posY": 2, "angle": 1, "color": "green"},
                                      {"posX": 1, "posY": 2, "angle": 1, "color": 5}]},
        "starting_level_1": {"solutions": [{"colorData": "RED", "pathData": [{"x": 30, "y": 90}, {"x": "90", "y": 90}],
                                            "timeData": 3.25}]},
        "bonus_level_1": {},
        "starting_level_x": 12
      }
    })";
    const LevelFile::Contents c = LevelFile::read(text);
    // Order goes by number, not by text, so 10 comes after 2, and the prefix matches in either
    // case. bonus_level_1 is passed over without a problem line.
    ASSERT_EQ(c.names.size(), 3u);
    EXPECT_EQ(c.names[0], "starting_level_1");
    EXPECT_EQ(c.names[1], "Starting_Level_2");
    EXPECT_EQ(c.names[2], "starting_level_10");
    EXPECT_EQ(c.speeds[0], 7);
    EXPECT_EQ(c.speeds[1], 2) << "an unlisted colour drives at 2";
    EXPECT_EQ(c.levels[2].bestMoves, 3);
    EXPECT_EQ(c.levels[0].gridSize, 7) << "no config means a 7 x 7 grid";
    ASSERT_EQ(c.levels[0].solution.size(), 1u);
    // On the default grid a cell is 420 / 7 = 60 wide: 30 falls in cell 0 and 90 in cell 1,
    // whether written as number or text.
    EXPECT_EQ(c.levels[0].solution[0].path, (std::vector<Cell>{{0, 1}, {1, 1}}));
    EXPECT_EQ(c.levels[0].startMs[0], 3250);
    ASSERT_EQ(c.levels[1].cars.size(), 1u) << "colour names match exactly";
    EXPECT_EQ(c.levels[1].cars[0].head, (Cell{1, 2}));
    // PINK, two bad car entries, and the record that is not an object.
    EXPECT_EQ(c.problems.size(), 4u);

    // Text that does not parse, a root that is no object, and a levels entry that is none: each
    // must come back as a problem, not as an exception.
    for (const char* bad : {"not json", "[]", "{\"levels\": 3}"}) {
        const LevelFile::Contents b = LevelFile::read(bad);
        EXPECT_TRUE(b.levels.empty()) << bad;
        EXPECT_FALSE(b.problems.empty()) << bad;
    }
}

}  // namespace
}  // namespace zembra::levelgen
