// The game's eleven achievements, in one table: each one's place in the offline achievement
// table (1 to 11; place 0 is never used), the constant's name the achievements object turns into
// the game-services identifier, what a player reads about it, and what earns it. A grant always
// marks the place first and then reports the name. The names are stored with the table, so they
// never change. Only the services' identifiers live elsewhere (AchievementList: build values).
#pragma once

#include <array>
#include <string_view>

namespace zembra {

struct AchievementNames {
    static constexpr int ROOKIE = 1;
    static constexpr int ATTENTION_SEEKER = 2;
    static constexpr int BIG_TIPPER = 3;
    static constexpr int THE_GOOD_SAMARITAN = 4;
    static constexpr int NUT_CRACKER = 5;
    static constexpr int SUCCESSFUL = 6;
    static constexpr int FAMOUS = 7;
    static constexpr int RICH_AND_LAZY = 8;   // nothing grants it; it keeps its place
    static constexpr int ARRIVED_LIKE_A_BOSS = 9;
    static constexpr int ACHIEVER = 10;
    static constexpr int IAM_LEGEND = 11;

    static constexpr int COUNT = 11;
    // The table's length: place 0 and the eleven.
    static constexpr int TABLE_SIZE = COUNT + 1;

    struct Row {
        int index;
        std::string_view name;
        std::string_view title;
        std::string_view howEarned;
        // The level whose win earns it; 0 when something else does (the code granting it names it).
        int wonLevel;
    };

    // In table order: element i - 1 is place i.
    static constexpr std::array<Row, COUNT> ROWS = {{
        {ROOKIE, "ID_ROOKIE", "Rookie", "Call the valet", 0},
        {ATTENTION_SEEKER, "ID_ATTENTION_SEEKER", "Attention Seeker", "Crash two cars", 0},
        {BIG_TIPPER, "ID_BIG_TIPPER", "Big Tipper", "Call the valet 15 times", 0},
        {THE_GOOD_SAMARITAN, "ID_THE_GOOD_SAMARITAN", "The Good Samaritan", "Rate the game", 0},
        {NUT_CRACKER, "ID_NUT_CRACKER", "Nut Cracker", "Win level 15", 15},
        {SUCCESSFUL, "ID_SUCCESSFUL", "Successful", "Win level 40", 40},
        {FAMOUS, "ID_FAMOUS", "Famous", "Win level 65", 65},
        {RICH_AND_LAZY, "ID_RICH_AND_LAZY", "Rich and Lazy", "Coming in a later version", 0},
        {ARRIVED_LIKE_A_BOSS, "ID_ARRIVED_LIKE_A_BOSS", "Arrived Like a Boss", "Win level 85", 85},
        {ACHIEVER, "ID_ACHIEVER", "Achiever", "Win level 100", 100},
        {IAM_LEGEND, "ID_IAM_LEGEND", "I Am Legend", "Win level 140", 140},
    }};

    static constexpr std::string_view nameAt(int index) {
        return index >= 1 && index <= COUNT ? ROWS[static_cast<std::size_t>(index - 1)].name : std::string_view{};
    }
    // The place of a name; 0 when it is none of the eleven.
    static constexpr int indexOf(std::string_view name) {
        for (const Row& row : ROWS) {
            if (row.name == name) return row.index;
        }
        return 0;
    }
    // The achievement a win of this level earns; null when none does.
    static constexpr const Row* wonBy(int level) {
        for (const Row& row : ROWS) {
            if (row.wonLevel != 0 && row.wonLevel == level) return &row;
        }
        return nullptr;
    }
};

static_assert([] {
    for (int i = 0; i < AchievementNames::COUNT; ++i) {
        if (AchievementNames::ROWS[static_cast<std::size_t>(i)].index != i + 1) return false;
    }
    return true;
}(), "the rows stand in their places");

}  // namespace zembra
