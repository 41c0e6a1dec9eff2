#include "screens/GameModeScreen.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "screens/EditorHost.h"
#include "screens/GameBG.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

void tap(ScreenHost& host) { host.runState().sound.play(SoundTable::BUTTON_TAP); }

}  // namespace

GameModeScreen::GameModeScreen(ScreenHost& host, EditorHost& lots) : host_(host), lots_(lots) {
    name = ScreenNames::GAME_MODE;
    ArtLibrary::dress("GameModeScreen", *this);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

void GameModeScreen::onAdded() {
    host_.runState().levelData.currentScreen = "GameModeScreen";
    if (wired_) return;
    wired_ = true;
    const auto on = [this](const char* button, void (GameModeScreen::*action)()) {
        as<Clip>(button)->addEventListener(EventType::CLICK, [this, action](Event&) { (this->*action)(); });
    };
    on("puzzleMode", &GameModeScreen::onPlayClick);
    on("help", &GameModeScreen::onHelpClick);
    on("store", &GameModeScreen::onStoreClick);
    on("setting", &GameModeScreen::onSettingClick);
    on("lotEditor", &GameModeScreen::onLotEditorClick);
    on("codeField", &GameModeScreen::onCodeFieldClick);
}

void GameModeScreen::hideMenuCorners() {
    if (const auto backdrop = host_.gameBG()) {
        backdrop->muteBtn().visible = false;
        backdrop->moreGamesBtn().visible = false;
    }
}

void GameModeScreen::onPlayClick() {
    tap(host_);
    hideMenuCorners();
    host_.runState().levelData.currentLotMode = "starting";
    if (const auto& analytics = host_.context().services.analytics) analytics->logEvent("Open Play Game");
    if (host_.isFirstTimeUser()) {
        host_.setHelpFrom("intro");
        host_.showHelpScreen();
    } else {
        host_.showLevelMapScreen();
    }
}

void GameModeScreen::onHelpClick() {
    tap(host_);
    host_.setHelpFrom("help");
    hideMenuCorners();
    if (const auto& analytics = host_.context().services.analytics) {
        analytics->logEvent("Open How to Play", {{"source", "Home Page Screen"}});
    }
    host_.showHelpScreen();
}

void GameModeScreen::onStoreClick() {
    hideMenuCorners();
    tap(host_);
    host_.showStore();
}

void GameModeScreen::onSettingClick() {
    tap(host_);
    host_.showSetting();
}

void GameModeScreen::onLotEditorClick() {
    tap(host_);
    lots_.showLotEditor();
}

void GameModeScreen::onCodeFieldClick() {
    tap(host_);
    lots_.showCodeField();
}

}  // namespace zembra
