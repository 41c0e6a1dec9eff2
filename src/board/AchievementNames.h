// The game's eleven achievements as the game parts grant them: each has its place in the offline
// achievement table (1 to 11; place 0 is never used) and a constant's name, which the
// achievements object turns into the game-services identifier. A grant always marks the place
// first and then reports the name. The names are stored with the table, so they never change.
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

    // By place; place 0 is the empty name.
    static constexpr std::array<std::string_view, TABLE_SIZE> NAMES = {
        "",
        "ID_ROOKIE",
        "ID_ATTENTION_SEEKER",
        "ID_BIG_TIPPER",
        "ID_THE_GOOD_SAMARITAN",
        "ID_NUT_CRACKER",
        "ID_SUCCESSFUL",
        "ID_FAMOUS",
        "ID_RICH_AND_LAZY",
        "ID_ARRIVED_LIKE_A_BOSS",
        "ID_ACHIEVER",
        "ID_IAM_LEGEND",
    };

    static constexpr std::string_view nameAt(int index) {
        return index >= 1 && index <= COUNT ? NAMES[static_cast<std::size_t>(index)] : std::string_view{};
    }
    // The place of a name; 0 when it is none of the eleven.
    static constexpr int indexOf(std::string_view name) {
        for (int i = 1; i <= COUNT; ++i) {
            if (NAMES[static_cast<std::size_t>(i)] == name) return i;
        }
        return 0;
    }
};

}  // namespace zembra
