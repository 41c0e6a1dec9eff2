// The rules of the saved-state store: what counts as damaged, when one store holds at least
// another, and how two games' saves are joined so that neither loses a win or a valet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/SavedStateRules.h"

namespace zembra {
namespace {

using nlohmann::json;

json record(bool locked, int stars) { return {{"locked", locked}, {"moves", 1}, {"best_moves", 3}, {"stars", stars}}; }

// A store with these levels won (3 stars) and the level after the last one open.
json store(const std::vector<int>& won, int held, int used) {
    json lot = json::array();
    for (int i = 0; i < 20; ++i) {
        const bool w = std::find(won.begin(), won.end(), i) != won.end();
        const bool open = w || i == 0 || std::find(won.begin(), won.end(), i - 1) != won.end();
        lot.push_back(record(!open, w ? 3 : 0));
    }
    return {{"previouslyViewed", true}, {"levelsCompleted", {{"starting", lot}}}, {"askValetCount", held},
            {"valetUsedCount", used}, {"userRated", false}, {"showHelp", true}, {"currentLevelNum", 1}};
}

std::vector<int> wonIn(const json& values) {
    std::vector<int> won;
    const json& lot = values.at("levelsCompleted").at("starting");
    for (std::size_t i = 0; i < lot.size(); ++i)
        if (lot[i].value("stars", 0) > 0) won.push_back(static_cast<int>(i));
    return won;
}

TEST(SavedStateRules, AStoreWithoutProgressIsDamagedHoweverWellItParses) {
    const SavedStateRules rules;
    EXPECT_NE(rules.damage(json::object()), "");
    EXPECT_NE(rules.damage(json{{"askValetCount", 9}}), "");
    EXPECT_EQ(rules.damage(store({}, 15, 0)), "");
    EXPECT_EQ(rules.damage(json{{"levelsCompleted", "odd"}}), "") << "a shape read elsewhere is not damage";
}

TEST(SavedStateRules, OneStoreHoldsAtLeastAnotherOnlyWithEveryWinAndValetItHas) {
    const SavedStateRules rules;
    const json kept = store({0, 1, 2}, 10, 5);
    struct Case { const char* what; json values; bool atLeast; };
    const std::vector<Case> cases = {
        {"the same", kept, true},
        {"a win more", store({0, 1, 2, 3}, 10, 5), true},
        {"a valet spent (held and spent together stay)", store({0, 1, 2}, 9, 6), true},
        {"a win fewer", store({0, 1}, 10, 5), false},
        {"a valet fewer", store({0, 1, 2}, 9, 5), false},
        {"no progress at all", json::object(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(rules.holdsAtLeast(c.values, kept), c.atLeast) << c.what;
}

TEST(SavedStateRules, TwoGamesSavesJoinWithEveryWinAndWhatEachAddedOrSpent) {
    const SavedStateRules rules;
    const json base = store({0, 1}, 10, 5);
    json theirs = store({0, 1, 2, 3}, 8, 7);   // won 3 and 4, spent two valets
    json mine = store({0, 1, 5}, 11, 5);       // won 6 out of order, got a valet from the video
    theirs["userRated"] = true;
    mine["showHelp"] = false;
    mine["currentLevelNum"] = 6;
    const json joined = rules.merge(base, theirs, mine);
    EXPECT_EQ(wonIn(joined), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(joined["askValetCount"], 9) << "10 - 2 + 1";
    EXPECT_EQ(joined["valetUsedCount"], 7);
    EXPECT_EQ(joined["userRated"], true);
    EXPECT_EQ(joined["showHelp"], false);
    EXPECT_EQ(joined["currentLevelNum"], 6) << "this game's own place";
    EXPECT_EQ(joined["levelsCompleted"]["starting"][4]["locked"], false) << "opened by their win of level 4";

    // A better result on either side wins; with no base, the larger count.
    json better = mine;
    better["levelsCompleted"]["starting"][0] = record(false, 1);
    const json noBase = rules.merge(json::object(), theirs, better);
    EXPECT_EQ(noBase["levelsCompleted"]["starting"][0]["stars"], 3);
    EXPECT_EQ(noBase["askValetCount"], 11);
}

}  // namespace
}  // namespace zembra
