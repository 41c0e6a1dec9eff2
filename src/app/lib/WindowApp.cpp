#include <iostream>

#include "app/lib/Options.h"

namespace zembra {

// The window comes with the SDL platform; until it is wired the game runs only headless.
int runWindow(const AppOptions&) {
    std::cerr << "zembra: the window is not wired yet; use --headless --script FILE\n";
    return 2;
}

}  // namespace zembra
