#include "popups/LevelWinPopUp.h"

#include <algorithm>
#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "popups/PopUpButtons.h"
#include "runtime/display/TextField.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

std::shared_ptr<Clip> LevelWinPopUp::build(ScreenHost& host) {
    using PopUpButtons::onClick;
    auto popup = ArtLibrary::create("LevelWinPopUp");
    popup->name = ScreenNames::LEVEL_WIN;
    const std::string lot = LevelData::currentLotMode;
    const int won = LevelData::currentLevelNum;   // the level just won
    const int last = LevelData::levelCount(lot);

    popup->as<Clip>("starsClip")->gotoAndStop(std::clamp(LevelData::getLevelStars(lot, won - 1), 0, 3) + 1);
    popup->as<TextField>("movesTxt")->text = "Moves left: " + std::to_string(LevelData::getMoves(lot, won - 1));

    auto prev = popup->as<Clip>("prevBtn");
    const bool hasPrev = won > 1;
    prev->as<DisplayObject>("lockedIcon")->visible = !hasPrev;
    prev->mouseEnabled = hasPrev;
    if (hasPrev) {
        onClick(popup, "prevBtn", [&host] {
            SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
            LevelData::currentLevelNum = std::max(1, LevelData::currentLevelNum - 2);
            host.showPrevLevel();
        });
    }
    onClick(popup, "nextBtn", [&host, last] {
        if (LevelData::currentLevelNum > last) {
            // Past the last level there is nowhere to go but the map.
            SoundManager::callBack().play(SoundTable::BUTTON_TAP);
            LevelData::currentLevelNum = last;
            host.showLevelMapScreen();
            return;
        }
        SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
        host.showNextLevel();
    });
    onClick(popup, "resumeBtn", [&host] {
        SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
        LevelData::currentLevelNum -= 1;
        if (const auto& analytics = host.context().services.analytics) {
            analytics->logEvent("Replay", {{"Source", "Level Win Screen"}, {"level", std::to_string(LevelData::currentLevelNum)}});
        }
        host.startLevelTransition();
    });

    // Every button works from the level after the one just won.
    LevelData::currentLevelNum = won + 1;
    return popup;
}

}  // namespace zembra
