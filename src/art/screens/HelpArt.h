// The how-to-play pages: "HelpScreen" (from the main menu and the first play), "HelpScreen2"
// (from the pause menu, over the hidden level) and the page dot "Paginators" (frame 1 idle,
// frame 2 the page in view). Both screens hold the same three pages side by side in
// `container`, each 640 units wide. The pages of "HelpScreen" leave the top and bottom corners
// free, where the menu backdrop's corner buttons are.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class HelpArt {
public:
    static constexpr double PAGE_WIDTH = 640;
    static constexpr double PAGE_TOP = 120;
    static constexpr double PAGE_BOTTOM = 840;

    static void buildHelpScreen(Clip& help);
    static void buildHelpScreen2(Clip& help);
    static void buildPaginators(Clip& dot);
};

}  // namespace zembra
