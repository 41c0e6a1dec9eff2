// The game's icon, drawn by the game's own art: a red car parked on a yellow bay, on a tile of
// the lot's asphalt. ICON_UNITS square in icon units, origin at the top-left.
#pragma once

#include <memory>

#include "runtime/display/Container.h"

namespace zembra {

inline constexpr double ICON_UNITS = 128;

std::shared_ptr<Container> buildIcon();

}  // namespace zembra
