// Registers the board's art classes with the art library: GridCar, GridTarget, GridObstacle,
// GridSquare and GridBG.
#pragma once

#include <functional>
#include <string>

#include "art/ArtLibrary.h"

namespace zembra {

class PieceArt {
public:
    using Add = std::function<void(const std::string& className, ArtLibrary::Builder builder)>;
    static void registerAll(const Add& add);
};

}  // namespace zembra
