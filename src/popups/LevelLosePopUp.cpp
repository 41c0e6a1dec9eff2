#include "popups/LevelLosePopUp.h"

#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "popups/PopUpButtons.h"
#include "runtime/display/TextField.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

std::shared_ptr<Clip> LevelLosePopUp::build(ScreenHost& host) {
    using PopUpButtons::onClick;
    auto popup = ArtLibrary::create("LevelLosePopUp");
    popup->name = ScreenNames::LEVEL_LOSE;
    onClick(popup, "retryBtn", [&host] {
        SoundManager::callBack().play(SoundTable::BUTTON_TAP);
        if (const auto& analytics = host.context().services.analytics) {
            analytics->logEvent("Replay", {{"Source", "Level Lose Screen"}, {"level", std::to_string(LevelData::currentLevelNum)}});
        }
        if (auto board = host.gridGame()) board->resetGame();
        host.clearLevelLosePopUp();
    });
    onClick(popup, "mc_valet", [&host] {
        if (auto board = host.gridGame()) board->onAskValet();
    });
    if (LevelData::askValetCount <= 0) {
        LevelData::askValetCount = 0;
        popup->as<DisplayObject>("mc_valet/valetClip")->visible = false;
    }
    popup->as<TextField>("mc_valet/valetClip/valetCount")->text = std::to_string(LevelData::askValetCount);
    return popup;
}

}  // namespace zembra
