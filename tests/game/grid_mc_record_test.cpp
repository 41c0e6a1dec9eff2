/*
 * Checks the text in which a board records its moves, from single points up to a played level. The
 * first test covers the points of one path, the second builds a record from such paths and hands
 * it to the level file's parser, and the last plays a tap and a drive on a board and looks for the
 * same text in the platform log. What is logged must therefore stay readable as a level's stored
 * solutions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "board/LevelFileParser.h"

namespace zembra {
namespace {

TEST(GridMCRecord, PathTextsAreCompactPointsInShortestDecimalForm) {
    struct Case { std::vector<Point> path; const char* want; };
    const Case cases[] = {
        {{}, ""},
        {{{30, 90}}, R"({"x":30,"y":90})"},
        {{{26.25, 78.75}, {78.75, 78.75}}, R"({"x":26.25,"y":78.75},{"x":78.75,"y":78.75})"},
        {{{35, 105}, {0.1, -2.5}}, R"({"x":35,"y":105},{"x":0.1,"y":-2.5})"},
    };
    // The points come without enclosing brackets, so an empty path gives an empty string and the
    // record text has to add the list's brackets itself.
    for (const Case& c : cases) EXPECT_EQ(GridMC::createObjString(c.path), c.want) << c.want;
}

TEST(GridMCRecord, TheRecordTextIsALevelsSolutionsMemberAndReadsBackAsOne) {
    const std::vector<GridMC::MoveRecordEntry> record = {
        {"RED", {}, std::nullopt},
        {"RED", {GridMC::createObjString({{30, 90}, {90, 90}})}, 3.2},
        {"RED", {GridMC::createObjString({{90, 30}, {90, 90}, {150, 90}})}, 6.5},
    };
    const std::string text = GridMC::createRecordString(record);
    EXPECT_EQ(text, R"({"solutions":[{"colorData":"RED","pathData":[]},)"
                    R"({"colorData":"RED","pathData":[{"x":30,"y":90},{"x":90,"y":90}],"timeData":"3.2"},)"
                    R"({"colorData":"RED","pathData":[{"x":90,"y":30},{"x":90,"y":90},{"x":150,"y":90}],"timeData":"6.5"}]})");
    // The level file's parser takes it as the solutions of a level.
    const nlohmann::json solutions = nlohmann::json::parse(text)["solutions"];
    nlohmann::json level = nlohmann::json::parse(fixtures::oneCar(3));
    level["solutions"] = solutions;
    std::vector<std::string> problems;
    const auto parsed = LevelFileParser::parseLevel("lot_starting_1", level, [&problems](const std::string& line) {
        problems.push_back(line);
    });
    ASSERT_TRUE(parsed.has_value());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(parsed->solutions.size(), 3u);   // the tap too: the valet spends a move on it
    EXPECT_TRUE(parsed->solutions[0].pathData.empty());
    EXPECT_EQ(parsed->solutions[2].pathData.size(), 3u);
    EXPECT_DOUBLE_EQ(parsed->solutions[2].timeData, 6.5);
}

TEST(GridMCRecord, ATapThenAWinningTwoPointDriveLogsTwoEntries) {
    // The spot lies one cell ahead, overlapping the car: a single step parks it.
    TestGame game{levelFile({fixtures::level(3, fixtures::piece(2, 3, 0, "RED"), fixtures::piece(1, 3, 0, "RED"))})};
    game.advance(1000);
    game.drag({{1, 3}});
    game.advance(2000);
    game.drag({{1, 3}, {2, 3}});
    // Read before the clock moves on: the entry carries the drive's start in seconds, cut to whole
    // milliseconds, so 3016.7 ms would be logged as 3.016.
    const double started = std::floor(game.clock.now()) / 1000.0;
    game.advance(1100);
    ASSERT_TRUE(game.car("RED")["targetReached"].get<bool>());
    char time[32];
    std::snprintf(time, sizeof time, "%g", started);
    const std::string want = std::string(R"({"solutions":[{"colorData":"RED","pathData":[]},)") +
                             R"({"colorData":"RED","pathData":[{"x":90,"y":210},{"x":150,"y":210}],"timeData":")" + time +
                             "\"}]}";
    EXPECT_TRUE(game.platform.log().contains(want)) << "want " << want;
}

}  // namespace
}  // namespace zembra
