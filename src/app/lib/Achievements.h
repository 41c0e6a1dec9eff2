// The game's achievements as the desktop's game-services view lists them: identifier (a
// build-time value), title and how each is earned, in table order.
#pragma once

#include <vector>

#include "platform/desktop/standins/LocalGameServices.h"

namespace zembra {

std::vector<LocalGameServices::Listed> achievementList();

}  // namespace zembra
