#include "popups/LevelLosePopUp.h"

#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

LevelLosePopUp::LevelLosePopUp(ScreenHost& host) : host_(host), levelData(host.runState().levelData) {
    name = ScreenNames::LEVEL_LOSE;
    ArtLibrary::dress("LevelLosePopUp", *this);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) setUp();
    });
}

std::shared_ptr<Clip> LevelLosePopUp::build(ScreenHost& host) { return std::make_shared<LevelLosePopUp>(host); }

void LevelLosePopUp::setUp() {
    if (!wired_) {
        wired_ = true;
        child("retryBtn")->addEventListener(EventType::CLICK, [this](Event&) { onRetryClick(); });
        child("mc_valet")->addEventListener(EventType::CLICK, [this](Event&) { onValetClick(); });
    }
    if (levelData.askValetCount <= 0) levelData.askValetCount = 0;
    child("mc_valet/valetClip")->visible = levelData.askValetCount > 0;
    as<TextField>("mc_valet/valetClip/valetCount")->text = std::to_string(levelData.askValetCount);
}

void LevelLosePopUp::onRetryClick() {
    host_.runState().sound.play(SoundTable::BUTTON_TAP);
    if (const auto& analytics = host_.context().services.analytics) {
        analytics->logEvent("Replay", {{"Source", "Level Lose Screen"}, {"level", levelData.currentLevelNum}});
    }
    if (auto board = host_.gridGame()) board->resetGame();
    host_.clearLevelLosePopUp();
}

void LevelLosePopUp::onValetClick() {
    if (auto board = host_.gridGame()) board->onAskValet();
}

}  // namespace zembra
