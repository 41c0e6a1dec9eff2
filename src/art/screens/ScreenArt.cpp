#include "art/screens/ScreenArt.h"

#include "art/screens/BackdropArt.h"
#include "art/screens/HudArt.h"
#include "art/screens/NavigationArt.h"
#include "art/screens/ResultPopUpArt.h"

namespace zembra {

void ScreenArt::registerAll(const Add& add) {
    add("HUD", HudArt::buildHUD);
    add("Navigation", NavigationArt::buildNavigation);
    add("BG", BackdropArt::buildBG);
    add("FlashEffect", BackdropArt::buildFlashEffect);
    add("LevelWinPopUp", ResultPopUpArt::buildLevelWinPopUp);
    add("LevelLosePopUp", ResultPopUpArt::buildLevelLosePopUp);
}

}  // namespace zembra
