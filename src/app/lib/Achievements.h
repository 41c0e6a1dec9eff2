// The game's achievements as the game-services view lists them: identifier (a build-time
// value) and title, in table order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zembra {

std::vector<std::pair<std::string, std::string>> achievementList();

}  // namespace zembra
