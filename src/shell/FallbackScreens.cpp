#include "shell/FallbackScreens.h"

#include <algorithm>
#include <functional>
#include <string>

#include "board/GridMC.h"
#include "board/LevelData.h"
#include "screens/FallbackScreen.h"
#include "shell/QVR_Stage.h"

namespace zembra {

namespace {

using Button = FallbackScreen::Button;

std::string levelCaption() { return "PLAY LEVEL " + std::to_string(std::max(1, LevelData::currentLevelNum)); }

// The level to start from the menu or the map: the current one, kept inside the lot.
void startCurrentLevel(QVR_Stage& shell) {
    const int count = LevelData::levelCount(LevelData::currentLotMode);
    LevelData::currentLevelNum = std::clamp(LevelData::currentLevelNum, 1, std::max(1, count));
    shell.startLevel();
}

// The in-game help's way back: the hidden level shows again and takes up play.
void backToLevel(QVR_Stage& shell) {
    shell.clearScreen(ScreenNames::HELP_2);
    shell.setLevelLayersVisible(true);
    if (auto board = shell.gridGame()) {
        board->visible = true;
        board->unPauseGame();
    } else {
        shell.showGameModeScreen();
    }
}

void leaveStore(QVR_Stage& shell) {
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
    QVR_Stage* s = &shell;
    const auto add = [s](const char* slot, std::function<std::shared_ptr<DisplayObject>()> build) {
        if (!s->hasScreen(slot)) s->registerScreen(slot, Layer::GAME, std::move(build));
    };
    add(ScreenNames::LEVEL_MAP, [s] {
        return std::make_shared<FallbackScreen>(ScreenNames::LEVEL_MAP, "LEVELS", "Carry on where you left off.",
                                                Button{levelCaption(), [s] { startCurrentLevel(*s); }},
                                                Button{"MAIN MENU", [s] { s->showGameModeScreen(); }});
    });
    add(ScreenNames::HELP_2, [s] {
        return std::make_shared<FallbackScreen>(
            ScreenNames::HELP_2, "HOW TO PLAY",
            "Drag a path from each car to the spot of its colour and let go. Cars that touch crash; "
            "every drive costs a move.",
            Button{"BACK TO THE LEVEL", [s] { backToLevel(*s); }}, Button{});
    });
    add(ScreenNames::STORE, [s] {
        return std::make_shared<FallbackScreen>(ScreenNames::STORE, "STORE", "Free valets are on their way.",
                                                Button{"BACK", [s] { leaveStore(*s); }}, Button{});
    });
}

}  // namespace zembra
