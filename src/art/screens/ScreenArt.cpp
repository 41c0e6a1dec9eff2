/*
 * Fills a name-to-builder table for the screen art by handing pairs to a callback supplied by the
 * caller. No art is drawn here: what is passed on is the builder functions themselves, so a clip's
 * contents appear when its builder is later called with that clip. The names are plain strings, so
 * a changed spelling compiles cleanly and shows up when the art is looked up by its old name.
 */
#include "art/screens/ScreenArt.h"

#include "art/screens/BackdropArt.h"
#include "art/screens/EditorArt.h"
#include "art/screens/HelpArt.h"
#include "art/screens/HudArt.h"
#include "art/screens/IntroArt.h"
#include "art/screens/LevelMapArt.h"
#include "art/screens/LoadingArt.h"
#include "art/screens/MenuArt.h"
#include "art/screens/NavigationArt.h"
#include "art/screens/PauseMenuArt.h"
#include "art/screens/ResultPopUpArt.h"
#include "art/screens/SplashArt.h"
#include "art/screens/StoreArt.h"
#include "art/screens/ValetPopUpArt.h"

namespace zembra {

// The callback runs before this returns and is not kept, so what it captures by reference need
// only outlive the call. It must hold a callable, as an empty std::function throws
// std::bad_function_call at the first entry.
void ScreenArt::registerAll(const Add& add) {
    add("HUD", HudArt::buildHUD);
    add("Navigation", NavigationArt::buildNavigation);
    add("BG", BackdropArt::buildBG);
    add("GameBG", MenuArt::buildGameBG);
    add("GameModeScreen", MenuArt::buildGameModeScreen);
    add("Setting", MenuArt::buildSetting);
    add("HelpScreen", HelpArt::buildHelpScreen);
    add("HelpScreen2", HelpArt::buildHelpScreen2);
    add("Paginators", HelpArt::buildPaginators);
    add("FlashEffect", BackdropArt::buildFlashEffect);
    add("LevelWinPopUp", ResultPopUpArt::buildLevelWinPopUp);
    add("LevelLosePopUp", ResultPopUpArt::buildLevelLosePopUp);
    add("PauseMenu", PauseMenuArt::buildPauseMenu);
    add("AskStorePopUp", ValetPopUpArt::buildAskStorePopUp);
    add("SpecialValet1BeginPopUp", ValetPopUpArt::buildSpecialValet1BeginPopUp);
    add("SpecialValet2BeginPopUp", ValetPopUpArt::buildSpecialValet2BeginPopUp);
    add("SpecialValetEndPopUp", ValetPopUpArt::buildSpecialValetEndPopUp);
    add("ValetBar", ValetPopUpArt::buildValetBar);
    add("SplashScreen", SplashArt::buildSplashScreen);
    add("IntroScreen", IntroArt::buildIntroScreen);
    add("LoadingScreen", LoadingArt::buildLoadingScreen);
    // The lambda calls the builder with the clip alone. A bare function name would have to match
    // the Builder signature by itself.
    add("LevelMapScreen", [](Clip& screen) { LevelMapArt::buildLevelMapScreen(screen); });
    add("LevelIcons", LevelMapArt::buildLevelIcons);
    add("Store", StoreArt::buildStore);
    add("StoreRateIcon", StoreArt::buildStoreRateIcon);
    add("StoreWatchAVideoIcon", StoreArt::buildStoreWatchAVideoIcon);
    add("LotEditorScreen", EditorArt::buildLotEditorScreen);
    add("LotPiece", EditorArt::buildLotPiece);
    add("CodeFieldScreen", EditorArt::buildCodeFieldScreen);
    add("MadeLotsScreen", EditorArt::buildMadeLotsScreen);
}

}  // namespace zembra
