/*
 * One constant table answers both lookups, from a constant's name to the platform identifier and
 * back. Each lookup scans the rows in order and returns the first match as a new string, or an
 * empty string when no row matches, so callers have to test for empty.
 */
#include "achievements/AchievementList.h"

#include "BuildConfig.h"

namespace zembra {

const std::array<AchievementInfo, AchievementNames::COUNT>& AchievementList::all() {
    // Built on the first call and shared by every later one. The array's size is fixed by COUNT,
    // so a missing row would still compile and leave an entry of empty texts at the end.
    static const std::array<AchievementInfo, AchievementNames::COUNT> list = {{
        {"ID_ROOKIE", config::ACH_ROOKIE, "Rookie", "Call the valet"},
        {"ID_ATTENTION_SEEKER", config::ACH_ATTENTION_SEEKER, "Attention Seeker", "Crash two cars"},
        {"ID_BIG_TIPPER", config::ACH_BIG_TIPPER, "Big Tipper", "Call the valet 15 times"},
        {"ID_THE_GOOD_SAMARITAN", config::ACH_THE_GOOD_SAMARITAN, "The Good Samaritan", "Rate the game"},
        {"ID_NUT_CRACKER", config::ACH_NUT_CRACKER, "Nut Cracker", "Win level 15"},
        {"ID_SUCCESSFUL", config::ACH_SUCCESSFUL, "Successful", "Win level 40"},
        {"ID_FAMOUS", config::ACH_FAMOUS, "Famous", "Win level 65"},
        {"ID_RICH_AND_LAZY", config::ACH_RICH_AND_LAZY, "Rich and Lazy", "Coming in a later version"},
        {"ID_ARRIVED_LIKE_A_BOSS", config::ACH_ARRIVED_LIKE_A_BOSS, "Arrived Like a Boss", "Win level 85"},
        {"ID_ACHIEVER", config::ACH_ACHIEVER, "Achiever", "Win level 100"},
        {"ID_IAM_LEGEND", config::ACH_IAM_LEGEND, "I Am Legend", "Win level 140"},
    }};
    return list;
}

std::string AchievementList::identifierOf(std::string_view name) {
    for (const AchievementInfo& a : all()) {
        if (a.name == name) return std::string(a.identifier);
    }
    return {};
}

std::string AchievementList::nameOf(std::string_view identifier) {
    // If two build-time identifiers were equal, the earlier row would answer for both.
    for (const AchievementInfo& a : all()) {
        if (a.identifier == identifier) return std::string(a.name);
    }
    return {};
}

}  // namespace zembra
