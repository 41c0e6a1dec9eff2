/*
 * Gives the level map and the store a simple button screen wherever the shell has none registered,
 * so that either still offers a way on. Captions are made when a screen is built, and the buttons
 * read the level and the board when touched.
 */
#include "shell/FallbackScreens.h"

#include <algorithm>
#include <functional>
#include <string>

#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "screens/FallbackScreen.h"
#include "shell/QVR_Stage.h"

namespace zembra {

namespace {

using Button = FallbackScreen::Button;

std::string levelCaption() { return "PLAY LEVEL " + std::to_string(std::max(1, LevelData::currentLevelNum)); }

// The level to start from the menu or the map: the current one, kept inside the lot.
void startCurrentLevel(QVR_Stage& shell) {
    // A lot with no levels is treated as having one, since std::clamp needs its upper bound to be
    // no lower than 1.
    const int count = LevelData::levelCount(LevelData::currentLotMode);
    LevelData::currentLevelNum = std::clamp(LevelData::currentLevelNum, 1, std::max(1, count));
    shell.startLevel();
}

void leaveStore(QVR_Stage& shell) {
    // If the flag is set but the board is gone, the main menu is the way out.
    if (auto board = shell.gridGame(); board && shell.storeOpenedFromLevel) {
        board->resumeFromStore();
    } else {
        shell.clearStoreScreen();
        shell.showGameModeScreen();
    }
}

}  // namespace

void FallbackScreens::registerMissing(QVR_Stage& shell) {
    using Layer = QVR_Stage::Layer;
    // The build functions outlive this call and keep this pointer, so the shell must outlive them.
    QVR_Stage* s = &shell;
    const auto add = [s](const char* slot, std::function<std::shared_ptr<DisplayObject>()> build) {
        // A screen registered before this call keeps its slot.
        if (!s->hasScreen(slot)) s->registerScreen(slot, Layer::GAME, std::move(build));
    };
    add(ScreenNames::LEVEL_MAP, [s] {
        return std::make_shared<FallbackScreen>(ScreenNames::LEVEL_MAP, "LEVELS", "Carry on where you left off.",
                                                Button{levelCaption(), [s] { startCurrentLevel(*s); }},
                                                Button{"MAIN MENU", [s] { s->showGameModeScreen(); }});
    });
    add(ScreenNames::STORE, [s] {
        auto store = std::make_shared<FallbackScreen>(ScreenNames::STORE, "STORE", "Free valets are on their way.",
                                                      Button{"BACK", [s] { leaveStore(*s); }}, Button{});
        // As the store does, so the menu backdrop's back button leads to the main menu.
        store->addEventListener(EventType::ADDED_TO_STAGE, [](Event&) { LevelData::currentScreen = "StoreScreen"; });
        return store;
    });
}

}  // namespace zembra
