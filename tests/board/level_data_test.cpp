/*
 * Feeds level files as text to LevelData and checks the catalogue it builds: which levels enter
 * the starting lot, in what order, with what records, speeds and log lines. Loading replaces the
 * catalogue; the progress table is separate and is made from the loaded lot or read from stored
 * JSON. Bad pieces are dropped one by one, a level that cannot be won is skipped whole, and text
 * that is no JSON object empties everything. Tests that count log lines put in a new log first,
 * because lines pile up across loads. The last test compares the two ways LevelFileParser can read
 * the same file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelData.h"
#include "board/LevelFileParser.h"
#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessLog.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

using nlohmann::json;

// A small valid level on a 7 x 7 grid: one RED car and its spot.
json simpleLevel(int bestMoves = 3) {
    // The car covers (1, 1) and (0, 1), the spot (5, 1) and (4, 1), so nothing overlaps. Obstacles
    // and solutions are left out on purpose of brevity alone; a level without those lists loads
    // without a log line.
    return {{"config", {{"bestMoves", bestMoves}, {"gridXY", 7}}},
            {"targets", {{{"posX", 5}, {"posY", 1}, {"gridLength", 2}, {"angle", 0}, {"color", "RED"}}}},
            {"cars", {{{"posX", 1}, {"posY", 1}, {"gridLength", 2}, {"angle", 0}, {"color", "RED"}}}}};
}

// The json object keeps its keys sorted by name, so the order in which a test adds levels does not
// reach the text: "a_starting_10" is written before "a_starting_2". Without speeds each colour
// falls back to the default.
std::string fileWith(const json& levels, const json& speeds = json::object()) {
    return json{{"speeds", speeds}, {"levels", levels}}.dump();
}

// Names in the starting lot in the order they are played, which leaves out levels of other lots.
std::vector<std::string> playOrder(LevelData& levelData) {
    std::vector<std::string> names;
    for (const LevelRecord& l : levelData.levels[LevelData::LOTS_STARTING]) names.push_back(l.name);
    return names;
}

class LevelDataTest : public ::testing::Test {
protected:
    // The log has to be in place before a load, since the messages are written while the text is
    // read.
    void SetUp() override { levelData.setLog(log); }
    std::string logText() const {
        std::string all;
        for (const std::string& l : log->lines()) all += l + "\n";
        return all;
    }

    std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>();
    // Built from recorder, so recorder must stay declared above it: members are initialised in
    // order of declaration.
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(recorder);
    LevelData levelData;
};

TEST_F(LevelDataTest, LevelsPlayInNumericOrderOfTheThirdNameFieldAndGetMasterNumbers) {
    json levels;
    levels["lvl_starting_10"] = simpleLevel();
    levels["lvl_starting_2"] = simpleLevel();
    levels["lvl_starting_1"] = simpleLevel();
    levels["lvl_expert_3"] = simpleLevel();     // another lot: ignored
    levels["starting"] = simpleLevel();         // no third field: order number 0
    ASSERT_TRUE(levelData.loadDataFromString(fileWith(levels)));
    EXPECT_EQ(playOrder(levelData), (std::vector<std::string>{"starting", "lvl_starting_1", "lvl_starting_2", "lvl_starting_10"}));
    // levelNames holds the other lot's level too, sorted by the same order number: 0, 1, 2, 3, 10.
    // Sorting as text would put 10 before 2.
    EXPECT_EQ(levelData.levelNames,
              (std::vector<std::string>{"starting", "lvl_starting_1", "lvl_starting_2", "lvl_expert_3", "lvl_starting_10"}));
    // Master numbers count from 1 over the levels kept in the lot, so lvl_starting_10 is number 4.
    // Numbers outside 1 to 4 give a null pointer, as the two checks after the loop show.
    for (int n = 1; n <= 4; ++n) {
        const LevelRecord* level = levelData.getLevelData(n);
        ASSERT_NE(level, nullptr) << n;
        EXPECT_EQ(level->masterLevelNum, n);
    }
    EXPECT_EQ(levelData.getLevelData(0), nullptr);
    EXPECT_EQ(levelData.getLevelData(5), nullptr);
}

TEST_F(LevelDataTest, TheLotKeepsTheFirst140MatchingLevels) {
    struct Case { int matching; int wantCount; };
    for (const Case& c : {Case{141, 140}, Case{140, 140}, Case{30, 30}}) {
        json levels;
        // Names sorted as text do not follow their numbers, so the right 140 are kept only if the
        // sort by number comes before the cut.
        for (int k = c.matching; k >= 1; --k) levels["a_starting_" + std::to_string(k)] = simpleLevel();
        ASSERT_TRUE(levelData.loadDataFromString(fileWith(levels))) << c.matching;
        const auto& lot = levelData.levels[LevelData::LOTS_STARTING];
        ASSERT_EQ(static_cast<int>(lot.size()), c.wantCount) << c.matching << " matching levels";
        EXPECT_EQ(lot.front().name, "a_starting_1") << c.matching;
        // With 141 matching levels the last one kept is a_starting_140; it is the highest number
        // that goes, not the one that stands last in the text.
        EXPECT_EQ(lot.back().name, "a_starting_" + std::to_string(c.wantCount)) << c.matching;
        EXPECT_EQ(lot.back().masterLevelNum, c.wantCount) << c.matching;
        // The cap applies to the lot alone: levelNames still lists all 141.
        EXPECT_EQ(static_cast<int>(levelData.levelNames.size()), c.matching) << c.matching;
    }
}

TEST_F(LevelDataTest, ARepeatedNameKeepsItsLastValueAndLevelsPastTheCapSayNothing) {
    const std::string broken = R"({"config": {"gridXY": 7}, "cars": [], "targets": []})";   // no cars: skipped
    // Written as text because a json object cannot hold a key twice. The second "levels" replaces
    // the first, so x is gone; inside it the good a_starting_2 with 6 moves replaces the broken
    // one, and b_other_1 is listed once.
    const std::string text = R"({"levels": {"x": 1}, "levels": {"a_starting_2": )" + broken + R"(, "b_other_1": {},
        "a_starting_1": )" + simpleLevel(4).dump() + R"(, "b_other_1": [], "a_starting_2": )" + simpleLevel(6).dump() + "}}";
    ASSERT_TRUE(levelData.loadDataFromString(text));
    EXPECT_EQ(playOrder(levelData), (std::vector<std::string>{"a_starting_1", "a_starting_2"}));
    EXPECT_EQ(levelData.levelNames, (std::vector<std::string>{"a_starting_1", "b_other_1", "a_starting_2"}));
    EXPECT_EQ(levelData.getLevelData(2)->bestMoves, 6);
    // The broken first value of a_starting_2 was replaced before any level was built, so it must
    // leave no message.
    EXPECT_TRUE(log->lines().empty()) << logText();

    // The 141st level is past the lot's end: its faults are never reported.
    json levels;
    for (int k = 1; k <= 140; ++k) levels["a_starting_" + std::to_string(k)] = simpleLevel();
    // The same broken level would be reported if it stood inside the lot; its number 141 puts it
    // past the cap.
    levels["a_starting_141"] = json::parse(broken);
    ASSERT_TRUE(levelData.loadDataFromString(fileWith(levels)));
    EXPECT_EQ(levelData.levelCount("starting"), 140);
    EXPECT_TRUE(log->lines().empty()) << logText();
}

TEST_F(LevelDataTest, TheLotNameMatchesInAnyCase) {
    struct Case { const char* name; bool inLot; };
    // The lot name may stand anywhere in the level's name, even inside a field as in
    // "aStArTiNgb_1_2". "start_1_1" has just part of it and does not match.
    for (const Case& c : {Case{"x_Starting_1", true}, Case{"STARTING", true}, Case{"aStArTiNgb_1_2", true},
                          Case{"start_1_1", false}, Case{"", false}}) {
        EXPECT_EQ(LevelFileParser::isStartingLevel(c.name), c.inLot) << '"' << c.name << '"';
    }
    json levels;
    levels["Pack_STARTING_2"] = simpleLevel();
    levels["pack_starting_1"] = simpleLevel();
    levels["pack_sTaRtInG_3"] = simpleLevel();
    ASSERT_TRUE(levelData.loadDataFromString(fileWith(levels)));
    // Case does not matter for the order either: the numbers 1, 2 and 3 decide.
    EXPECT_EQ(playOrder(levelData), (std::vector<std::string>{"pack_starting_1", "Pack_STARTING_2", "pack_sTaRtInG_3"}));
}

TEST_F(LevelDataTest, OrderNumbers) {
    struct Case { const char* name; long long want; };
    // Fields are split at underscores and an empty one still counts, so in "a__5" the third field
    // is 5. What follows the third field is ignored, a minus sign is read, and a field that is
    // missing, is not a number or is too large for the type gives 0.
    for (const Case& c : {Case{"a_b_12", 12}, Case{"a_b_7_x", 7}, Case{"a_b", 0}, Case{"a_b_x7", 0}, Case{"a__5", 5},
                          Case{"a_b_", 0}, Case{"a_b_-3", -3}, Case{"a_b_99999999999999999999", 0}}) {
        EXPECT_EQ(LevelFileParser::orderNumber(c.name), c.want) << c.name;
    }
}

TEST_F(LevelDataTest, FirstRunProgressUnlocksOnlyTheFirstOf140Levels) {
    json levels;
    for (int k = 1; k <= 140; ++k) levels["l_starting_" + std::to_string(k)] = simpleLevel();
    ASSERT_TRUE(levelData.loadDataFromString(fileWith(levels)));
    // Makes one record for each level in the lot, so it has to come after the load.
    levelData.createLevelCompletedArray();
    const auto& records = levelData.levelsCompleted[LevelData::LOTS_STARTING];
    ASSERT_EQ(records.size(), 140u);
    // Progress is indexed from 0 while master numbers start at 1: index 0 is level 1.
    EXPECT_FALSE(levelData.getLockedState("starting", 0));
    for (int i = 1; i < 140; ++i) EXPECT_TRUE(levelData.getLockedState("starting", i)) << i;
    EXPECT_EQ(levelData.getMoves("starting", 3), 1);
    EXPECT_EQ(levelData.getBestMoves("starting", 3), 1);
    EXPECT_EQ(levelData.getLevelStars("starting", 3), 0);
    // A single unlocked record gives a progress of 1.
    EXPECT_EQ(levelData.getLotProgress("starting"), 1);

    // Winning level 4 unlocks level 5, which counts before it is won.
    levelData.findProgress("starting", 1)->locked = false;
    levelData.findProgress("starting", 2)->locked = false;
    levelData.findProgress("starting", 3)->locked = false;
    levelData.findProgress("starting", 4)->locked = false;
    // Indexes 0 to 4 are unlocked now, so the progress is 5 although no level carries a star.
    EXPECT_EQ(levelData.getLotProgress("starting"), 5);

    // Asking past the end (the next level of the last one) gives the locked default.
    EXPECT_TRUE(levelData.getLockedState("starting", 140));
    EXPECT_EQ(levelData.getLevelStars("nolot", 0), 0);
    // An index below 0 gives a null pointer, so whoever edits a record through findProgress must
    // check it first.
    EXPECT_EQ(levelData.findProgress("starting", -1), nullptr);
}

TEST_F(LevelDataTest, NumbersMayBeStrings) {
    json level = {{"config", {{"bestMoves", "7"}, {"gridXY", "8"}}},
                  {"targets", {{{"posX", "6"}, {"posY", "0"}, {"gridLength", "2"}, {"angle", "0"}, {"color", "BLUE"}}}},
                  {"cars", {{{"posX", "2"}, {"posY", 3.0}, {"gridLength", "2"}, {"angle", "1"}, {"color", "BLUE"}}}},
                  {"obstacles", {{{"posX", "4"}, {"posY", "4"}, {"gridLength", "9"}, {"angle", "2"}, {"type", "2"}}}},
                  {"solutions", {{{"colorData", "BLUE"}, {"pathData", {{{"x", "26.25"}, {"y", 78.75}}}}, {"timeData", "3.25"}}}}};
    // Speeds may be text as well: BLUE is given as "3.5", RED as a plain number and GREEN not at
    // all.
    ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", level}}, {{"BLUE", "3.5"}, {"RED", 8}})));
    const LevelRecord* r = levelData.getLevelData(1);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->hasConfig);
    EXPECT_EQ(r->bestMoves, 7);
    EXPECT_EQ(r->gridXY, 8);
    ASSERT_EQ(r->targets.size(), 1u);
    // The last field is the obstacle type, which stays 0 for cars and spots.
    EXPECT_EQ(r->targets[0], (PieceRecord{6, 0, 2, 0, "BLUE", 0}));
    ASSERT_EQ(r->cars.size(), 1u);
    EXPECT_EQ(r->cars[0], (PieceRecord{2, 3, 2, 1, "BLUE", 0}));
    ASSERT_EQ(r->obstacles.size(), 1u);
    // The record gives a length of 9, yet the truck is kept: its type makes it three cells, (4, 4)
    // to (6, 4) at angle 2, and these fit the 8 grid.
    EXPECT_EQ(r->obstacles[0].type, 2);
    EXPECT_EQ(r->obstacles[0].angle, 2);
    ASSERT_EQ(r->solutions.size(), 1u);
    EXPECT_EQ(r->solutions[0], (SolutionRecord{"BLUE", {{26.25, 78.75}}, 3.25}));
    EXPECT_DOUBLE_EQ(levelData.getSpeed("BLUE"), 3.5);
    EXPECT_DOUBLE_EQ(levelData.getSpeed("RED"), 8);
    EXPECT_DOUBLE_EQ(levelData.getSpeed("GREEN"), LevelData::DEFAULT_SPEED);
    // Numbers given as text, and the whole number 3.0, count as good data, so nothing is logged.
    EXPECT_TRUE(log->lines().empty()) << logText();
}

TEST_F(LevelDataTest, ALevelWithoutConfigHasNoBudgetOnASevenGrid) {
    json bare = simpleLevel();
    bare.erase("config");
    json emptyBudget = simpleLevel();
    // An empty text is read as no budget at all. It gives 0 without a message, unlike other text
    // that is not a number.
    emptyBudget["config"]["bestMoves"] = "";
    ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", bare}, {"a_starting_2", emptyBudget}})));
    const LevelRecord* first = levelData.getLevelData(1);
    ASSERT_NE(first, nullptr);
    // hasConfig tells the two levels apart, since both end up with a budget of 0.
    EXPECT_FALSE(first->hasConfig);
    EXPECT_EQ(first->bestMoves, 0);
    EXPECT_EQ(first->gridXY, 7);
    EXPECT_EQ(first->cars.size(), 1u);
    const LevelRecord* second = levelData.getLevelData(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hasConfig);
    EXPECT_EQ(second->bestMoves, 0);
    EXPECT_TRUE(log->lines().empty()) << logText();
}

// Each case damages one thing in an otherwise good level; the rest of the level must survive,
// and one log line must name the level and what was dropped.
TEST_F(LevelDataTest, BadDataIsDroppedWithALogLineAndNeverStopsTheRest) {
    const json goodCar = {{"posX", 1}, {"posY", 1}, {"gridLength", 2}, {"angle", 0}, {"color", "RED"}};
    // Stands away from the car and the spot, and its count of 1 shows that a bad obstacle does not
    // take the good one with it.
    const json goodObstacle = {{"posX", 3}, {"posY", 3}, {"angle", 0}, {"type", 3}};
    struct Case {
        const char* what;
        const char* list;   // the list the bad entry goes into, or "config"
        json entry;
        // A piece of the expected message, searched for inside the line; the level's name is
        // checked separately.
        const char* wantLog;
        int wantCars, wantTargets, wantObstacles, wantSolutions, wantGrid;
    };
    // Pieces given without a length are two cells long, so a car with its head at (0, 3) and angle
    // 0 reaches (-1, 3). The truck at (5, 0) with angle 2 covers (5, 0), (6, 0) and (7, 0), and
    // the last is off a 7 grid. A decoration covers no cell, but its own cell must still be on the
    // grid. In the last row the budget is refused while the grid of 6 next to it is kept.
    const std::vector<Case> cases = {
        {"car without posX", "cars", {{"posY", 1}, {"angle", 0}, {"color", "BLUE"}}, "cars[1] skipped: \"posX\" missing", 1, 1, 1, 0, 7},
        {"car with text posY", "cars", {{"posX", 1}, {"posY", "two"}, {"angle", 0}, {"color", "BLUE"}}, "cars[1] skipped: \"posY\" is not a whole number", 1, 1, 1, 0, 7},
        {"car with fractional angle", "cars", {{"posX", 1}, {"posY", 3}, {"angle", 1.5}, {"color", "BLUE"}}, "cars[1] skipped: \"angle\"", 1, 1, 1, 0, 7},
        {"car with angle 90", "cars", {{"posX", 1}, {"posY", 3}, {"angle", 90}, {"color", "BLUE"}}, "\"angle\" 90 is not 0 to 3", 1, 1, 1, 0, 7},
        {"car of unknown colour", "cars", {{"posX", 1}, {"posY", 3}, {"angle", 0}, {"color", "PINK"}}, "cars[1] skipped: \"color\" \"PINK\"", 1, 1, 1, 0, 7},
        {"car colour in lower case", "cars", {{"posX", 1}, {"posY", 3}, {"angle", 0}, {"color", "blue"}}, "cars[1] skipped: \"color\"", 1, 1, 1, 0, 7},
        {"second RED car", "cars", goodCar, "cars[1] skipped: a second RED piece", 1, 1, 1, 0, 7},
        {"car body off the grid", "cars", {{"posX", 0}, {"posY", 3}, {"angle", 0}, {"color", "BLUE"}}, "cars[1] skipped: cell (-1, 3) is outside the 7 x 7 grid", 1, 1, 1, 0, 7},
        {"car head off the grid", "cars", {{"posX", 7}, {"posY", 3}, {"angle", 2}, {"color", "BLUE"}}, "cell (7, 3) is outside", 1, 1, 1, 0, 7},
        {"car that is not an object", "cars", json::array({1, 2}), "cars[1] skipped: a JSON array", 1, 1, 1, 0, 7},
        {"target of zero length", "targets", {{"posX", 4}, {"posY", 4}, {"gridLength", 0}, {"angle", 0}, {"color", "BLUE"}}, "targets[1] skipped: \"gridLength\" 0", 1, 1, 1, 0, 7},
        {"obstacle without type", "obstacles", {{"posX", 3}, {"posY", 3}, {"angle", 0}}, "obstacles[1] skipped: \"type\" missing", 1, 1, 1, 0, 7},
        {"truck sticking out", "obstacles", {{"posX", 5}, {"posY", 0}, {"angle", 2}, {"type", 2}}, "obstacles[1] skipped: cell (7, 0)", 1, 1, 1, 0, 7},
        {"decoration off the grid", "obstacles", {{"posX", -1}, {"posY", 0}, {"angle", 0}, {"type", 4}}, "obstacles[1] skipped: cell (-1, 0)", 1, 1, 1, 0, 7},
        {"solution of unknown colour", "solutions", {{"colorData", "TEAL"}, {"pathData", json::array()}}, "solutions[0] skipped: \"colorData\" \"TEAL\"", 1, 1, 1, 0, 7},
        {"solution for a car that is not there", "solutions", {{"colorData", "GREEN"}, {"pathData", json::array()}}, "solutions[0] skipped: no GREEN car", 1, 1, 1, 0, 7},
        {"solution point without y", "solutions", {{"colorData", "RED"}, {"pathData", {{{"x", 30}}}}}, "solutions[0] skipped: pathData[0] is not a point", 1, 1, 1, 0, 7},
        {"solution path not a list", "solutions", {{"colorData", "RED"}, {"pathData", "30,30"}}, "solutions[0] skipped: \"pathData\" is not a list", 1, 1, 1, 0, 7},
        {"solution with a text time", "solutions", {{"colorData", "RED"}, {"pathData", json::array()}, {"timeData", "soon"}}, "solutions[0] skipped: \"timeData\"", 1, 1, 1, 0, 7},
        {"grid of 0", "config", {{"bestMoves", 2}, {"gridXY", 0}}, "\"gridXY\" is not a whole number from 1 to 20: 0; a 7 x 7 grid is used", 1, 1, 1, 0, 7},
        {"grid as text", "config", {{"bestMoves", 2}, {"gridXY", "big"}}, "\"gridXY\" is not a whole number", 1, 1, 1, 0, 7},
        {"grid missing", "config", {{"bestMoves", 2}}, "\"gridXY\" missing; a 7 x 7 grid is used", 1, 1, 1, 0, 7},
        {"grid too large", "config", {{"bestMoves", 2}, {"gridXY", 100000}}, "\"gridXY\" is not a whole number", 1, 1, 1, 0, 7},
        {"budget below 0", "config", {{"bestMoves", -4}, {"gridXY", 6}}, "\"bestMoves\" is not a whole number of at least 0", 1, 1, 1, 0, 6},
    };
    for (const Case& c : cases) {
        // A new log for each case, so that the count of lines below speaks of this load alone.
        log = std::make_shared<HeadlessLog>(recorder);
        levelData.setLog(log);
        json level = simpleLevel();
        level["obstacles"] = json::array({goodObstacle});
        if (std::string(c.list) == "config") {
            // The entry replaces the whole config, so a key it leaves out is really missing.
            level["config"] = c.entry;
        } else {
            // The good entry stays at index 0 and the bad one becomes index 1. For solutions there
            // is no list yet: push_back turns the empty value into one, so there the bad entry has
            // index 0.
            level[c.list].push_back(c.entry);
        }
        // The second level is good, and the lot must still count 2: a fault in one level does not
        // stop the reading of the next.
        ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", level}, {"a_starting_2", simpleLevel()}}))) << c.what;
        ASSERT_EQ(levelData.levelCount("starting"), 2) << c.what;
        const LevelRecord* r = levelData.getLevelData(1);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(static_cast<int>(r->cars.size()), c.wantCars) << c.what;
        EXPECT_EQ(static_cast<int>(r->targets.size()), c.wantTargets) << c.what;
        EXPECT_EQ(static_cast<int>(r->obstacles.size()), c.wantObstacles) << c.what;
        EXPECT_EQ(static_cast<int>(r->solutions.size()), c.wantSolutions) << c.what;
        EXPECT_EQ(r->gridXY, c.wantGrid) << c.what;
        // Exactly one line: a dropped entry must not set off further messages about the same
        // level.
        ASSERT_EQ(log->lines().size(), 1u) << c.what << "\n" << logText();
        EXPECT_NE(log->lines()[0].find("level \"a_starting_1\""), std::string::npos) << c.what << ": " << logText();
        EXPECT_NE(log->lines()[0].find(c.wantLog), std::string::npos) << c.what << ": " << logText();
    }
}

TEST_F(LevelDataTest, TextThatIsNoLevelFileEmptiesTheCatalogueWithOneLine) {
    struct Case { const char* what; std::string text; bool wantOk; int wantLevels; const char* wantLog; };
    // wantOk is false for text that does not parse or whose outermost value is no object, and true
    // for an object whose parts are wrong. In the cut-off text a_starting_1 is complete, yet no
    // level is kept from it.
    const std::vector<Case> cases = {
        {"not JSON", "{\"levels\": {", false, 0, "not valid JSON"},
        {"empty text", "", false, 0, "not valid JSON"},
        {"cut off after whole levels",
         R"({"levels": {"a_starting_1": )" + simpleLevel().dump() + R"(, "a_starting_2": {"config": {"gridXY": 7}, "cars": [1)",
         false, 0, "not valid JSON"},
        {"a JSON list", "[1, 2]", false, 0, "holds a JSON array, not an object"},
        {"levels not an object", R"({"levels": [1]})", true, 0, "\"levels\" is not an object"},
        {"no levels", R"({"speeds": {}})", true, 0, "has no \"levels\""},
        {"a level that is a number", R"({"levels": {"x_starting_1": 5}})", true, 0, "level \"x_starting_1\" is a JSON number"},
        {"speed that is no number", R"({"speeds": {"RED": "fast"}, "levels": {}})", true, 0, "speed of \"RED\""},
        {"speed of zero", R"({"speeds": {"RED": 0}, "levels": {}})", true, 0, "speed of \"RED\""},
        {"lists that are not lists",
         R"({"levels": {"x_starting_1": {"cars": [{"posX": 1, "posY": 1, "angle": 0, "color": "RED"}],
                                         "targets": [{"posX": 5, "posY": 1, "angle": 0, "color": "RED"}],
                                         "obstacles": 3}}})",
         true, 1, "\"obstacles\" is not a list"},
    };
    for (const Case& c : cases) {
        // Loads a good level and a RED speed of 4 first, so the checks below see a catalogue that
        // was emptied and not one that was empty all along.
        ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", simpleLevel()}}, {{"RED", 4}}))) << c.what;
        // Changed after the good load and before the bad one, so the single line counted below
        // belongs to the bad text.
        log = std::make_shared<HeadlessLog>(recorder);
        levelData.setLog(log);
        int calls = 0;
        levelData.levelDataListener = [&calls] { ++calls; };
        EXPECT_EQ(levelData.loadDataFromString(c.text), c.wantOk) << c.what;
        // The listener runs once for a load that returns true, even when no level came of it, and
        // not at all for one that returns false.
        EXPECT_EQ(calls, c.wantOk ? 1 : 0) << c.what;
        EXPECT_EQ(levelData.levelCount("starting"), c.wantLevels) << c.what;
        // The earlier speed of 4 must be gone as well, whether or not the new text could be read.
        EXPECT_DOUBLE_EQ(levelData.getSpeed("RED"), LevelData::DEFAULT_SPEED) << c.what;
        ASSERT_EQ(log->lines().size(), 1u) << c.what << "\n" << logText();
        EXPECT_NE(log->lines()[0].find(c.wantLog), std::string::npos) << c.what << ": " << logText();
        // The lambda holds a reference to calls, which ends with this pass of the loop, so it must
        // not stay attached.
        levelData.levelDataListener = nullptr;
    }
}

TEST_F(LevelDataTest, ProgressTableRoundTripsThroughJsonAndToleratesBadRecords) {
    // Field order is locked, moves, best moves, stars.
    levelData.levelsCompleted["starting"] = {{false, 3, 5, 3}, {false, 1, 1, 0}, {true, 1, 1, 0}};
    const json stored = levelData.levelsCompletedToJson();
    EXPECT_EQ(stored["starting"][0], (json{{"locked", false}, {"moves", 3}, {"best_moves", 5}, {"stars", 3}}));
    // Emptied first, so that the records compared below can have come from the JSON alone.
    levelData.levelsCompleted.clear();
    ASSERT_TRUE(levelData.setLevelsCompletedFromJson(stored));
    EXPECT_EQ(levelData.levelsCompleted["starting"],
              (std::vector<ProgressRecord>{{false, 3, 5, 3}, {false, 1, 1, 0}, {true, 1, 1, 0}}));
    EXPECT_TRUE(log->lines().empty()) << logText();

    // Stored as it is, not resized; a broken record falls back to the default and is logged.
    const json damaged = {{"starting", {{{"locked", false}, {"moves", "2"}, {"best_moves", 4}, {"stars", 1}}, "junk",
                                        {{"locked", "no"}, {"moves", 1}, {"best_moves", 1}, {"stars", 0}}}}};
    // Returns true although two records are bad: they are replaced one by one, and the table keeps
    // its length of three. The moves given as "2" count as a number.
    ASSERT_TRUE(levelData.setLevelsCompletedFromJson(damaged));
    EXPECT_EQ(levelData.levelsCompleted["starting"],
              (std::vector<ProgressRecord>{{false, 2, 4, 1}, {true, 1, 1, 0}, {true, 1, 1, 0}}));
    // One line for "junk" and one for the record whose locked value is the text "no".
    EXPECT_EQ(log->lines().size(), 2u) << logText();

    const json one = ProgressRecord{false, 2, 6, 3};
    EXPECT_EQ(one.get<ProgressRecord>(), (ProgressRecord{false, 2, 6, 3}));

    EXPECT_FALSE(levelData.setLevelsCompletedFromJson(json::array()));
    EXPECT_FALSE(levelData.setLevelsCompletedFromJson({{"starting", 5}}));
    // Both refused values, a list and a lot that is a number, leave the table as it was, with its
    // three records.
    EXPECT_EQ(levelData.levelsCompleted["starting"].size(), 3u);
}

TEST_F(LevelDataTest, StateJsonShowsTheCatalogueAndSharedValues) {
    json levels;
    levels["b_starting_2"] = simpleLevel();
    levels["a_starting_1"] = simpleLevel();
    ASSERT_TRUE(levelData.loadDataFromString(fileWith(levels)));
    // Without this the table would have no records, and neither the size of 2 nor the progress of
    // 1 below would hold.
    levelData.createLevelCompletedArray();
    levelData.currentLevelNum = 2;
    levelData.askValetCount = 9;
    const json state = levelData.toJson();
    EXPECT_EQ(state["levelCount"], 2);
    // Master numbers follow the play order, so a_starting_1 is 1 although it was added second.
    EXPECT_EQ(state["masterLevelNums"], (json{1, 2}));
    EXPECT_EQ(state["names"], (json{"a_starting_1", "b_starting_2"}));
    EXPECT_EQ(state["levelsCompleted"]["starting"].size(), 2u);
    EXPECT_EQ(state["currentLevelNum"], 2);
    EXPECT_EQ(state["askValetCount"], 9);
    EXPECT_EQ(state["lotProgress"], 1);
    EXPECT_EQ(state["InGame"], false);
    EXPECT_EQ(state["currentScreen"], "GameModeScreen");
}

TEST_F(LevelDataTest, SharedValuesStartAtTheirLaunchValues) {
    EXPECT_EQ(levelData.gameLots, (std::vector<std::string>{"starting"}));
    EXPECT_EQ(levelData.currentLevelNum, 1);
    EXPECT_EQ(levelData.currentLotMode, "starting");
    EXPECT_EQ(levelData.currentLevelMode, "starting");
    EXPECT_FALSE(levelData.lastLevelData.has_value());
    EXPECT_EQ(levelData.askValetCount, 15);
    EXPECT_FALSE(levelData.pauseGameStatus);
    EXPECT_FALSE(levelData.InGame);
    EXPECT_FALSE(levelData.carNumberStatus);
    EXPECT_FALSE(levelData.userRated);
    EXPECT_EQ(levelData.currentScreen, "GameModeScreen");
    EXPECT_EQ(levelData.bgType, 1);
    EXPECT_EQ(levelData.obstacleOneCount + levelData.obstacleTwoCount + levelData.obstacleThreeCount, 0);
    // Before a progress table is made there is nothing to count, so the progress is 0 and not the
    // 1 of a first run.
    EXPECT_EQ(levelData.getLotProgress("starting"), 0);
}

}  // namespace
}  // namespace zembra

namespace zembra {
namespace {

// Wraps inner in depth pairs of brackets: nested(2) gives "[[1]]".
std::string nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST_F(LevelDataTest, DeepValuesNeverReachTheGame) {
    // Deep enough to exhaust the stack of any walk over it; the reader stops at its limit.
    const std::string deep = nested(200000);
    struct Case { const char* what; std::string text; };
    // The deep value stands in places the game reads and in places it does not, such as an unknown
    // key or a level of another lot. The limit holds for the whole text, so each of them makes the
    // load fail.
    const std::vector<Case> cases = {
        {"speeds", R"({"speeds": {"RED": )" + deep + R"(}, "levels": {}})"},
        {"gridXY", R"({"levels": {"a_starting_1": {"config": {"gridXY": )" + deep + "}}}}"},
        {"a level of another lot, never built", R"({"levels": {"b_other_1": )" + deep + "}}"},
        {"an unknown key", R"({"notes": )" + deep + R"(, "levels": {}})"},
        {"colour", R"({"levels": {"a_starting_1": {"cars": [{"posX": 1, "posY": 1, "angle": 0, "color": )" + deep + "}]}}}"},
    };
    for (const Case& c : cases) {
        log = std::make_shared<HeadlessLog>(recorder);
        levelData.setLog(log);
        EXPECT_FALSE(levelData.loadDataFromString(c.text)) << c.what;
        ASSERT_EQ(log->lines().size(), 1u) << c.what << "\n" << logText();
        EXPECT_NE(log->lines()[0].find("nested deeper than 64 levels"), std::string::npos) << logText();
    }
    // Within the limit a deep value is only described in the log line, never printed whole.
    log = std::make_shared<HeadlessLog>(recorder);
    levelData.setLog(log);
    // The two objects around the value and its 60 lists make 62 levels, which stays under the
    // limit of 64. The load succeeds and just the speed is refused.
    ASSERT_TRUE(levelData.loadDataFromString(R"({"speeds": {"RED": )" + nested(60) + R"(}, "levels": {}})"));
    ASSERT_EQ(log->lines().size(), 1u) << logText();
    EXPECT_NE(log->lines()[0].find("speed of \"RED\" is not a positive number: a list of 1"), std::string::npos) << logText();
}

TEST_F(LevelDataTest, LevelsThatCannotBeWonAreSkippedByName) {
    // The pieces give no length, so each is two cells long with its tail to the left: red covers
    // (1, 1) and (0, 1), its spot (5, 1) and (4, 1). Blue and its spot lie the same way on row 4.
    const json red = {{"posX", 1}, {"posY", 1}, {"angle", 0}, {"color", "RED"}};
    const json redSpot = {{"posX", 5}, {"posY", 1}, {"angle", 0}, {"color", "RED"}};
    const json blue = {{"posX", 1}, {"posY", 4}, {"angle", 0}, {"color", "BLUE"}};
    const json blueSpot = {{"posX", 5}, {"posY", 4}, {"angle", 0}, {"color", "BLUE"}};
    const auto level = [](json cars, json targets, json obstacles = json::array()) {
        return json{{"config", {{"bestMoves", 3}, {"gridXY", 7}}}, {"cars", cars}, {"targets", targets}, {"obstacles", obstacles}};
    };
    // Takes the piece by value, so moving it leaves the constants above unchanged for the other
    // rows.
    const auto at = [](json piece, int x, int y) {
        piece["posX"] = x;
        piece["posY"] = y;
        return piece;
    };
    struct Case { const char* what; json level; const char* wantLog; };
    // Blue moved to (2, 1) has its tail on (1, 1), red's head. The truck covers (5, 1), (4, 1) and
    // (3, 1) and shares two cells with the spot; the message names one, (4, 1). A spot at (9, 9)
    // is off the grid and dropped first, and that is what leaves the red car without one.
    const std::vector<Case> cases = {
        {"no cars", level(json::array(), {redSpot}), "it has no cars"},
        {"no cars at all", json{{"config", {{"gridXY", 7}}}}, "it has no cars"},
        {"a car without its spot", level({red, blue}, {redSpot}), "the BLUE car has no spot"},
        {"a car whose spot was dropped", level({red}, {at(redSpot, 9, 9)}), "the RED car has no spot"},
        {"two cars on one cell", level({red, at(blue, 2, 1)}, {redSpot, blueSpot}), "the RED car and the BLUE car overlap at cell (1, 1)"},
        {"two spots on one cell", level({red, blue}, {redSpot, at(blueSpot, 4, 1)}), "the RED spot and the BLUE spot overlap at cell (4, 1)"},
        {"a block on a car", level({red}, {redSpot}, {{{"posX", 1}, {"posY", 1}, {"angle", 0}, {"type", 3}}}), "the RED car and obstacles[0] overlap at cell (1, 1)"},
        {"a truck over a spot", level({red}, {redSpot}, {{{"posX", 5}, {"posY", 1}, {"angle", 0}, {"type", 2}}}), "the RED spot and obstacles[0] overlap at cell (4, 1)"},
    };
    for (const Case& c : cases) {
        log = std::make_shared<HeadlessLog>(recorder);
        levelData.setLog(log);
        // The level that cannot be won stands between two good ones, so the check below also shows
        // that reading goes on after it.
        ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", simpleLevel()}, {"b_starting_2", c.level}, {"c_starting_3", simpleLevel()}}))) << c.what;
        EXPECT_EQ(playOrder(levelData), (std::vector<std::string>{"a_starting_1", "c_starting_3"})) << c.what;
        const std::string all = logText();
        // Searches the whole log and not a single line, because the row with the spot off the grid
        // also logs the dropped piece.
        EXPECT_NE(all.find("level \"b_starting_2\" cannot be won: " + std::string(c.wantLog) + "; skipped"), std::string::npos) << c.what << "\n" << all;
    }
    // A car may start on a spot (its own or another's), and a decoration covers no cell.
    log = std::make_shared<HeadlessLog>(recorder);
    levelData.setLog(log);
    // Blue starts at (5, 1) on red's spot, and a decoration lies on red's head cell. Only car on
    // car, spot on spot, and a covering obstacle on either count as overlaps.
    const json fine = level({red, at(blue, 5, 1)}, {redSpot, blueSpot}, {{{"posX", 1}, {"posY", 1}, {"angle", 0}, {"type", 4}}});
    ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", fine}})));
    EXPECT_EQ(levelData.levelCount("starting"), 1) << logText();
    EXPECT_TRUE(log->lines().empty()) << logText();
}

TEST_F(LevelDataTest, ASpeedTooSlowToFinishADriveFallsBackToTheDefault) {
    // The longest path there is (all 400 cells of a 20 x 20 grid) must end within ten minutes.
    EXPECT_DOUBLE_EQ(LevelFileParser::MIN_SPEED, 400.0 / 600.0);
    // The least speed is 400 / 600, about 0.667 cells a second. At 0.5 the longest path would take
    // 800 seconds, over the 600 allowed, so BLUE is refused like RED; GREEN stands exactly on the
    // limit and is kept.
    const json speeds = {{"RED", 1e-9}, {"BLUE", "0.5"}, {"GREEN", LevelFileParser::MIN_SPEED}, {"YELLOW", 1e300}};
    ASSERT_TRUE(levelData.loadDataFromString(fileWith({{"a_starting_1", simpleLevel()}}, speeds)));
    EXPECT_DOUBLE_EQ(levelData.getSpeed("RED"), LevelData::DEFAULT_SPEED);
    EXPECT_DOUBLE_EQ(levelData.getSpeed("BLUE"), LevelData::DEFAULT_SPEED);
    EXPECT_DOUBLE_EQ(levelData.getSpeed("GREEN"), LevelFileParser::MIN_SPEED);
    EXPECT_DOUBLE_EQ(levelData.getSpeed("YELLOW"), 1e300);   // a fast drive is cut to its minimum time
    const std::string all = logText();
    EXPECT_NE(all.find("speed of \"RED\" is 1e-09, below 0.66"), std::string::npos) << all;
    // A speed given as text appears in the message with its quotes, as it stood in the file.
    EXPECT_NE(all.find("speed of \"BLUE\" is \"0.5\""), std::string::npos) << all;
}

}  // namespace
}  // namespace zembra

namespace zembra {
namespace {

// The quick reading must give exactly what reading every level as a tree gives, records and log
// lines alike: on the shipped file, and on copies of it with one level spoiled in a way the
// quick reader does not take (a number as text, an unknown or missing key, a colour, a point...).
TEST(LevelFileParser, TheQuickReadingGivesWhatTheCarefulOneGives) {
    std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
    // Stream buffer iterators copy every character, white space included, so the parser gets the
    // file exactly as it is stored.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty text, so this stops the test before the JSON
    // parsing below would throw.
    ASSERT_FALSE(shipped.empty());
    const json file = json::parse(shipped);
    std::vector<std::string> names;
    for (const auto& [name, value] : file["levels"].items()) names.push_back(name);

    using Spoil = void (*)(json& level);
    // Each lambda captures nothing, so it converts to the plain function pointer Spoil, and
    // changes one level in place. Many use index 0 of cars, targets or solutions, so the level
    // must have at least one of each. Not all of them are faults: a number as text, for example,
    // is accepted without a message.
    const std::vector<std::pair<const char*, Spoil>> spoils = {
        {"moves as text", [](json& l) { l["config"]["bestMoves"] = "3"; }},
        {"no moves", [](json& l) { l["config"].erase("bestMoves"); }},
        {"grid too large", [](json& l) { l["config"]["gridXY"] = 40; }},
        {"no config", [](json& l) { l.erase("config"); }},
        {"unknown key", [](json& l) { l["notes"] = "x"; }},
        {"position as text", [](json& l) { l["cars"][0]["posX"] = "1"; }},
        {"position as a fraction", [](json& l) { l["cars"][0]["posX"] = 1.5; }},
        {"whole number as a float", [](json& l) { l["targets"][0]["posY"] = 2.0; }},
        {"angle 7", [](json& l) { l["cars"][0]["angle"] = 7; }},
        {"no colour", [](json& l) { l["cars"][0].erase("color"); }},
        {"unknown colour", [](json& l) { l["targets"][0]["color"] = "PINK"; }},
        {"second car of a colour", [](json& l) { l["cars"].push_back(l["cars"][0]); }},
        {"off the grid", [](json& l) { l["cars"][0]["posX"] = 99; }},
        {"length 0", [](json& l) { l["cars"][0]["gridLength"] = 0; }},
        {"cars not a list", [](json& l) { l["cars"] = json::object(); }},
        {"a piece that is a number", [](json& l) { l["targets"].push_back(5); }},
        {"an obstacle without a type", [](json& l) { l["obstacles"].push_back({{"posX", 0}, {"posY", 0}, {"angle", 0}}); }},
        {"a point as text", [](json& l) { l["solutions"][0]["pathData"][0]["x"] = "35"; }},
        {"a point without y", [](json& l) { l["solutions"][0]["pathData"][0].erase("y"); }},
        {"a point with z", [](json& l) { l["solutions"][0]["pathData"][0]["z"] = 1; }},
        {"a point that is a list", [](json& l) { l["solutions"][0]["pathData"][0] = json::array({1, 2}); }},
        {"time as a number", [](json& l) { l["solutions"][0]["timeData"] = 2.5; }},
        {"piece just off the grid", [](json& l) { l["cars"][0]["posX"] = l["config"]["gridXY"]; l["cars"][0]["angle"] = 0; }},
        {"negative time", [](json& l) { l["solutions"][0]["timeData"] = "-1"; }},
        {"time not a number", [](json& l) { l["solutions"][0]["timeData"] = "soon"; }},
        {"solution for no car", [](json& l) { l["solutions"][0]["colorData"] = "PURPLE"; l["cars"] = json::array(); }},
        {"no solutions", [](json& l) { l.erase("solutions"); }},
        {"empty level", [](json& l) { l = json::object(); }},
        {"level is a list", [](json& l) { l = json::array(); }},
        {"a big unsigned number", [](json& l) { l["cars"][0]["posX"] = 18446744073709551615ull; }},
    };
    // Returns the result together with the lines it logged, because two readings that agree on the
    // records but differ in their messages must count as different. 140 is the cap on the lot.
    const auto read = [](const std::string& text, LevelFileParser::Reading how) {
        std::vector<std::string> lines;
        LevelFileParser::Result r = LevelFileParser::parse(text, 140, [&lines](const std::string& l) { lines.push_back(l); }, how);
        return std::make_pair(std::move(r), std::move(lines));
    };
    // Reads the same text both ways, compares all parts of the result and returns how many lines
    // were logged, so the caller can tell whether the text was found faulty.
    const auto same = [&](const std::string& text, const std::string& what) {
        const auto [quick, quickLines] = read(text, LevelFileParser::Reading::Quick);
        const auto [careful, carefulLines] = read(text, LevelFileParser::Reading::Careful);
        EXPECT_EQ(quick.ok, careful.ok) << what;
        EXPECT_EQ(quick.speeds, careful.speeds) << what;
        EXPECT_EQ(quick.levelNames, careful.levelNames) << what;
        EXPECT_EQ(quick.starting.size(), careful.starting.size()) << what;
        EXPECT_TRUE(quick.starting == careful.starting) << what;
        EXPECT_EQ(quickLines, carefulLines) << what;
        return quickLines.size();
    };
    // The shipped file must log nothing, so a line logged for a spoiled copy comes from the spoil.
    EXPECT_EQ(same(shipped, "the shipped file"), 0u);
    // A fixed starting value makes the choice of levels the same on each run, so a failure can be
    // repeated.
    std::uint32_t seed = 7;
    int spoiled = 0;
    for (const auto& [what, spoil] : spoils) {
        for (int round = 0; round < 3; ++round) {
            // The product is meant to overflow: unsigned 32-bit arithmetic wraps round.
            seed = seed * 1664525u + 1013904223u;
            json copy = file;
            // The lowest bits of such a generator repeat in short cycles, so they are shifted out
            // before the remainder picks a level.
            json& level = copy["levels"][names[(seed >> 8) % names.size()]];
            // Indexing element 0 of an empty list would be invalid in the spoils, so such a level
            // is passed over and the round is not made up for.
            if (level["cars"].empty() || level["solutions"].empty() || level["targets"].empty()) continue;
            spoil(level);
            // The comparison adds 1 when the copy logged at least one line, however many lines
            // there were.
            spoiled += same(copy.dump(), what) > 0;
        }
    }
    // Not every round adds to the count, since some spoils are accepted silently and some levels
    // are passed over. The floor of 40 makes sure that the agreement was tested on faulty data
    // too.
    EXPECT_GT(spoiled, 40) << "most spoils must be reported";
}

}  // namespace
}  // namespace zembra
