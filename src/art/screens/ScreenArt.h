// Registers the art of the screens around the board with the art library: the bars, the board
// backdrop, the flash and the plain result popups.
#pragma once

#include <functional>
#include <string>

#include "art/ArtLibrary.h"

namespace zembra {

class ScreenArt {
public:
    using Add = std::function<void(const std::string& className, ArtLibrary::Builder builder)>;

    static void registerAll(const Add& add);
};

}  // namespace zembra
