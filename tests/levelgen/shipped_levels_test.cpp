// The level file the game ships, checked as the game and a player will meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "solver/CanonicalForm.h"
#include "levelgen/LevelFile.h"
#include "solver/Measures.h"
#include "levelgen/Targets.h"
#include "levelgen/ReplayCheck.h"
#include "solver/RulesSolver.h"
#include "solver/SolutionTiming.h"

namespace zembra::levelgen {
namespace {

// Shares one load of the shipped file among the tests: the raw text, the levels read from it and
// the measures of each level. gtest calls SetUpTestSuite before the first test and
// TearDownTestSuite after the last, so reading and measuring run once. The tests must treat the
// data as read-only, since a change would leak into later ones; the test that needs broken values
// works on copies.
class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        text_ = new std::string(text.str());
        contents_ = new LevelFile::Contents(LevelFile::read(*text_));
        measures_ = new std::vector<LevelMeasures>();
        // Measures are stored in level order, so measures()[k] describes levels()[k];
        // Targets::misses is handed the two lists side by side.
        for (const Level& l : contents_->levels) measures_->push_back(LevelMeasures::of(l));
    }
    static void TearDownTestSuite() {
        delete text_;
        delete contents_;
        delete measures_;
    }
    static const std::vector<LevelMeasures>& measures() { return *measures_; }
    static const std::vector<Level>& levels() { return contents_->levels; }
    static std::string* text_;
    static LevelFile::Contents* contents_;
    static std::vector<LevelMeasures>* measures_;
};
std::string* ShippedLevels::text_ = nullptr;
LevelFile::Contents* ShippedLevels::contents_ = nullptr;
std::vector<LevelMeasures>* ShippedLevels::measures_ = nullptr;

TEST_F(ShippedLevels, HoldsTheHundredAndFortyLevelsInOrder) {
    // gtest builds the message only on failure, when problems holds an entry, so front() is not
    // called on an empty list.
    EXPECT_TRUE(contents_->problems.empty()) << contents_->problems.front();
    ASSERT_EQ(levels().size(), 140u);
    for (std::size_t k = 0; k < contents_->names.size(); ++k)
        EXPECT_EQ(contents_->names[k], "starting_level_" + std::to_string(k + 1));
    for (int c = 0; c < COLOUR_COUNT; ++c) {
        const double s = contents_->speeds[static_cast<std::size_t>(c)];
        // Speeds at which drives of 6 to 12 points take about one to two seconds.
        EXPECT_GE(s, 4.0) << colourName(c);
        EXPECT_LE(s, 8.0) << colourName(c);
    }
}

TEST_F(ShippedLevels, RecordsUseTheExactFieldsAndCellCentres) {
    // Parses the raw text again instead of using contents_, because LevelFile::read accepts looser
    // forms, such as numbers written as text, and would hide them here.
    const nlohmann::json root = nlohmann::json::parse(*text_);
    // Whole seconds with an optional point and one to three digits: 5 and 2.158 match, 2. and
    // 1.2345 do not, as regex_match has to cover the full string.
    const std::regex seconds(R"(\d+(\.\d{1,3})?)");
    for (const auto& [name, rec] : root["levels"].items()) {
        const int n = rec["config"]["gridXY"].get<int>();
        EXPECT_TRUE(n >= 6 && n <= 8) << name;
        EXPECT_TRUE(rec["config"]["bestMoves"].is_number_integer()) << name;
        std::set<std::string> carColours, spotColours;
        for (const char* list : {"cars", "targets"}) {
            for (const auto& p : rec[list]) {
                EXPECT_EQ(p.size(), 5u) << name << " " << list;
                EXPECT_EQ(p["gridLength"], 2) << name;
                EXPECT_TRUE(p["angle"].get<int>() >= 0 && p["angle"].get<int>() <= 3) << name;
                (std::string(list) == "cars" ? carColours : spotColours).insert(p["color"].get<std::string>());
            }
        }
        // A set drops repeats, so the sizes agree only when no two cars share a colour.
        EXPECT_EQ(carColours.size(), rec["cars"].size()) << name << ": one car per colour";
        EXPECT_EQ(carColours, spotColours) << name << ": a spot for every car";
        for (const auto& o : rec["obstacles"]) EXPECT_TRUE(o["type"].get<int>() >= 1 && o["type"].get<int>() <= 4) << name;
        for (const auto& s : rec["solutions"]) {
            ASSERT_TRUE(s["timeData"].is_string()) << name;
            EXPECT_TRUE(std::regex_match(s["timeData"].get<std::string>(), seconds)) << name << ": " << s["timeData"];
            for (const auto& pt : s["pathData"]) {
                for (const char* axis : {"x", "y"}) {
                    const double v = pt[axis].get<double>();
                    // Inverts the centre formula: on a 6 x 6 grid a cell is 70 wide, so 105 gives
                    // 1.5 - 0.5 = 1, a whole number, while 100 gives about 0.93 and fails.
                    const double cell = (v / (420.0 / n)) - 0.5;  // a centre sits at (i + 1/2) * 420 / n
                    EXPECT_NEAR(cell, std::round(cell), 1e-9) << name << " " << axis << " = " << v;
                }
            }
        }
    }
}

TEST_F(ShippedLevels, EverySolutionParksAllCarsByTheRulesInBestMoves) {
    for (std::size_t k = 0; k < levels().size(); ++k) {
        const Level& l = levels()[k];
        // With the replay below, this shows that bestMoves is enough; the next test shows that
        // fewer is not.
        EXPECT_EQ(static_cast<int>(l.solution.size()), l.bestMoves) << "level " << k + 1;
        EXPECT_EQ(testing::replayProblem(l, l.solution), "") << "level " << k + 1;
    }
}

TEST_F(ShippedLevels, BestMovesCannotBeBeaten) {
    for (std::size_t k = 0; k < levels().size(); ++k) {
        const Level& l = levels()[k];
        const std::optional<Puzzle> pz = Puzzle::fromLevel(l);
        ASSERT_TRUE(pz) << "level " << k + 1;
        RulesSolver rules(*pz, 2000000);
        // Asks for a win with one move less, which is 0 moves for a one-move level. Only No
        // passes, so any other verdict fails as well.
        EXPECT_EQ(rules.feasible(rules.start(), l.bestMoves - 1, RulesSolver::NO_CAR), RulesSolver::Verdict::No)
            << "level " << k + 1 << " can be won in fewer than " << l.bestMoves << " moves";
    }
}

TEST_F(ShippedLevels, ValetMovesStartAfterThePreviousCarStopped) {
    for (std::size_t k = 0; k < levels().size(); ++k) {
        const Level& l = levels()[k];
        ASSERT_EQ(l.startMs.size(), l.solution.size());
        EXPECT_GE(l.startMs[0], 1500) << "level " << k + 1;
        EXPECT_LE(l.startMs[0], 3000) << "level " << k + 1;
        for (std::size_t i = 1; i < l.solution.size(); ++i) {
            const Move& prev = l.solution[i - 1];
            // Takes the speed from the shipped file, as the start times have to fit the speeds
            // stored beside them.
            const int drive = SolutionTiming::driveMs(static_cast<int>(prev.path.size()),
                                                      contents_->speeds[static_cast<std::size_t>(prev.colour)]);
            // Time left after drawing this path at 100 ms a point. If the previous drive is 9
            // points at speed 6, lasting 1500 ms, an 8-point move must start at least 800 + 1500 +
            // 300 = 2600 ms after the last start.
            const int valetGap = l.startMs[i] - l.startMs[i - 1] - 100 * static_cast<int>(l.solution[i].path.size());
            EXPECT_GE(valetGap, drive + 300) << "level " << k + 1 << " move " << i + 1;
        }
    }
}

TEST_F(ShippedLevels, TheCurveStartsGentlyAndHardensByBlock) {
    ASSERT_EQ(levels().size(), 140u);
    const Level& first = levels()[0];
    EXPECT_EQ(first.cars.size(), 1u);
    EXPECT_TRUE(first.obstacles.empty());
    // The free valet demonstrates levels 6 and 19: both need a car to step aside.
    for (int shown : {6, 19}) {
        const Level& l = levels()[static_cast<std::size_t>(shown - 1)];
        EXPECT_GT(l.bestMoves, static_cast<int>(l.cars.size())) << "level " << shown;
    }
    double lastCars = 0, lastGrid = 0, lastBudget = 0;
    int lastDetours = 0;
    // Seven blocks of 20 cover indices 0 to 139. Equal block sizes let plain sums stand in for
    // averages.
    for (std::size_t b = 0; b < 7; ++b) {
        double cars = 0, grid = 0, budget = 0;
        int detours = 0;
        for (std::size_t k = b * 20; k < b * 20 + 20; ++k) {
            const Level& l = levels()[k];
            cars += static_cast<double>(l.cars.size());
            grid += l.gridSize;
            budget += l.bestMoves;
            detours += l.bestMoves > static_cast<int>(l.cars.size());
        }
        // Cars, grid size and detours may stay level from one block to the next, but the move
        // budget has to rise each time.
        EXPECT_GE(cars, lastCars) << "block " << b + 1;
        EXPECT_GE(grid, lastGrid) << "block " << b + 1;
        EXPECT_GT(budget, lastBudget) << "block " << b + 1;
        EXPECT_GE(detours, lastDetours) << "block " << b + 1;
        lastCars = cars;
        lastGrid = grid;
        lastBudget = budget;
        lastDetours = detours;
    }
    // Canonical keys ignore turns, mirrors and colours, so a level that is only a turned or
    // recoloured copy of an earlier one fails to insert.
    std::set<std::string> keys;
    for (std::size_t k = 0; k < levels().size(); ++k)
        EXPECT_TRUE(keys.insert(CanonicalForm::of(levels()[k])).second) << "level " << k + 1 << " repeats another";
}

TEST_F(ShippedLevels, MeetsEveryTarget) {
    // ADD_FAILURE does not stop the test, so one run lists every miss.
    for (const std::string& miss : Targets::misses(levels(), measures())) ADD_FAILURE() << miss;
}

// Each target, broken on its own in the shipped file's measures, is reported by name.
TEST_F(ShippedLevels, EachBrokenTargetIsReportedWhereItBreaks) {
    struct Case {
        const char* expected;  // the start of one reported line
        std::function<void(std::vector<Level>&, std::vector<LevelMeasures>&)> breakIt;
    };
    // Sets both fields to keep them in step, since bits is -log2 of carelessWin and -log2(1) is 0.
    auto makeRest = [](LevelMeasures& m) {
        m.carelessWin = 1;
        m.bits = 0;
    };
    // Indices are one below the level numbers: m[11] is level 12, and block 4 is indices 60 to 79.
    // Its four added rests fall on every other level, so no two of them are neighbours. Only the
    // last case changes a level as well as its measures.
    const std::vector<Case> cases = {
        {"target 1, level 12: budget", [](auto&, auto& m) { m[11].bestMoves += 1; }},
        {"target 1, level 8: budget", [](auto&, auto& m) { m[7].minimumMoves -= 2; }},
        {"target 2, level 30 and 31: two rests in a row", [&](auto&, auto& m) { makeRest(m[29]); makeRest(m[30]); }},
        {"target 2, block 4: ", [&](auto&, auto& m) { for (int i : {62, 64, 66, 68}) makeRest(m[static_cast<std::size_t>(i)]); }},
        {"target 3, block 3: mean", [](auto&, auto& m) { for (int i = 40; i < 60; ++i) m[static_cast<std::size_t>(i)].bits = 0.2; }},
        {"target 3, block 5: last five", [](auto&, auto& m) { for (int i = 95; i < 100; ++i) m[static_cast<std::size_t>(i)].bits = m[80].bits; }},
        {"target 4, block 2: 0 levels with a single winning order",
         [](auto&, auto& m) { for (int i = 20; i < 40; ++i) m[static_cast<std::size_t>(i)].winningOrders += 100 + i; }},
        {"target 4, block 6: ", [](auto&, auto& m) { for (int i = 100; i < 120; ++i) m[static_cast<std::size_t>(i)].stops += 1; }},
        {"target 5, level 70: 5 of 10", [](auto&, auto& m) { m[69].detourPlaces = 10; m[69].detourWins = 5; }},
        {"target 5, level 19: the careless player", [](auto&, auto& m) { m[18].carelessWin = 0.75; }},
        {"target 6, level 40 and 41: the same structure", [](auto&, auto& m) {
             // Level 41 takes over these three counts from level 40, which makes the neighbours
             // alike in structure.
             m[40].cars = m[39].cars;
             m[40].stops = m[39].stops;
             m[40].winningOrders = m[39].winningOrders;
         }},
        {"target 7, level 5: 1 cars", [](auto&, auto& m) { m[4].clippedCars = 1; }},
        {"target 7, level 90: 2 clipped cars", [](auto&, auto& m) { m[89].clippedCars = 2; }},
        {"target 7, level 11: teaches the corner", [](auto&, auto& m) { m[10].clippedCars = 0; }},
        {"target 8, level 1: should be one car alone", [](auto& l, auto& m) { l[0] = l[1]; m[0] = m[1]; }},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case, so that breaks do not pile up and the suite's shared data
        // stays as loaded.
        std::vector<Level> l = levels();
        std::vector<LevelMeasures> m = measures();
        c.breakIt(l, m);
        const std::vector<std::string> missed = Targets::misses(l, m);
        // rfind from position 0 can match only at the start, which makes this a prefix test. One
        // change may break several targets at once, so other lines are allowed and one match is
        // enough.
        const bool found = std::any_of(missed.begin(), missed.end(), [&](const std::string& line) { return line.rfind(c.expected, 0) == 0; });
        EXPECT_TRUE(found) << "expected \"" << c.expected << "...\" among " << missed.size() << " lines"
                           << (missed.empty() ? "" : ", the first: " + missed[0]);
    }
}

}  // namespace
}  // namespace zembra::levelgen
