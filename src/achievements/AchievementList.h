// The eleven achievements as the game-services platform knows them: each constant's name, its
// identifier there (a build-time value) and what a player reads about it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/AchievementNames.h"

namespace zembra {

struct AchievementInfo {
    std::string_view name;      // "ID_ROOKIE"
    std::string_view identifier;
    std::string_view title;
    std::string_view howEarned;
};

class AchievementList {
public:
    // In table order: element i - 1 is place i.
    static const std::array<AchievementInfo, AchievementNames::COUNT>& all();
    // The identifier of a constant's name; empty when the name is none of the eleven.
    static std::string identifierOf(std::string_view name);
    // The constant's name of an identifier; empty when it is none of the game's.
    static std::string nameOf(std::string_view identifier);
};

}  // namespace zembra
