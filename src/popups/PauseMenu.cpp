#include "popups/PauseMenu.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "board/RunFlags.h"
#include "popups/PopUpButtons.h"
#include "runtime/display/EventType.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

void logEvent(ScreenHost& host, const std::string& name, const Analytics::Params& params) {
    if (const auto& analytics = host.context().services.analytics) analytics->logEvent(name, params);
}

void tap(ScreenHost& host) { host.runState().sound.play(SoundTable::BUTTON_TAP); }

}  // namespace

PauseMenu::PauseMenu(ScreenHost& host) : host_(host) {
    name = ScreenNames::PAUSE_MENU;
    ArtLibrary::dress("PauseMenu", *this);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) setUp();
    });
}

std::shared_ptr<Clip> PauseMenu::build(ScreenHost& host) { return std::make_shared<PauseMenu>(host); }

void PauseMenu::setUp() {
    child("bg")->visible = true;
    showMuteIcon();
    if (wired_) return;
    wired_ = true;
    const auto on = [this](const char* button, void (PauseMenu::*action)()) {
        as<Clip>(button)->addEventListener(EventType::CLICK, [this, action](Event&) { (this->*action)(); });
    };
    on("resumeBtn", &PauseMenu::onResumeClick);
    on("helpBtn", &PauseMenu::onHelpClick);
    on("menuBtn", &PauseMenu::onMainMenuClick);
    on("levelSelectionBtn", &PauseMenu::onLevelSelectionClick);
    on("muteBtn", &PauseMenu::onMuteClick);
    on("facebookBtn", &PauseMenu::onFacebookClick);
    on("twitterBtn", &PauseMenu::onTwitterClick);
    on("moreGamesBtn", &PauseMenu::onMoreGamesClick);
}

void PauseMenu::showMuteIcon() { as<Clip>("muteBtn/volumeControl")->gotoAndStop(host_.runState().sound.muteStatus ? 2 : 1); }

void PauseMenu::onResumeClick() {
    tap(host_);
    if (auto board = host_.gridGame()) board->unPauseGame();
    host_.clearPauseMenu();
}

void PauseMenu::onHelpClick() {
    if (host_.runState().flags.pauseMuteStatus) host_.runState().sound.unmuteAfterBackground(host_.runState().flags.pauseMuteStatus);
    tap(host_);
    child("bg")->visible = false;
    if (auto board = host_.gridGame()) board->visible = false;
    host_.setLevelLayersVisible(false);   // also shows the menu backdrop behind the help pages
    logEvent(host_, "Open How to Play", {{"source", "PauseScreen"}});
    host_.showHelpScreen2();
}

void PauseMenu::hideLevel() {
    child("bg")->visible = false;
    if (auto board = host_.gridGame()) board->visible = false;
    host_.setLevelLayersVisible(false);
}

void PauseMenu::onMainMenuClick() {
    tap(host_);
    hideLevel();
    host_.setScreenVisible(ScreenNames::GAME_BG, false);
    if (auto board = host_.gridGame()) {
        board->onMainMenu();
    } else {
        host_.showGameModeScreen();
    }
}

void PauseMenu::onLevelSelectionClick() {
    tap(host_);
    hideLevel();
    if (auto board = host_.gridGame()) {
        board->onLevelSelection();
    } else {
        host_.showLevelMapScreen();
    }
}

void PauseMenu::onMuteClick() {
    tap(host_);
    host_.onMute();
    showMuteIcon();
}

void PauseMenu::onFacebookClick() {
    logEvent(host_, "FaceBook Share", {{"source", "PauseScreen"}});
    tap(host_);
    host_.onfbClick();
}

void PauseMenu::onTwitterClick() {
    logEvent(host_, "Twitter Share", {{"source", "PauseScreen"}});
    tap(host_);
    host_.ontwitterClick();
}

void PauseMenu::onMoreGamesClick() {
    tap(host_);
    logEvent(host_, "More Games", {{"Source", "Pause Screen"}});
    host_.onmoreClick();
}

}  // namespace zembra
