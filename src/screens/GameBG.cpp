#include "screens/GameBG.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

void tap(ScreenHost& host) { host.runState().sound.play(SoundTable::BUTTON_TAP); }

void logEvent(ScreenHost& host, const std::string& name, const Analytics::Params& params = {}) {
    if (const auto& analytics = host.context().services.analytics) analytics->logEvent(name, params);
}

}  // namespace

GameBG::GameBG(ScreenHost& host) : host_(host) {
    name = ScreenNames::GAME_BG;
    ArtLibrary::dress("GameBG", *this);
    backBtn_ = as<Clip>("backBtn");
    muteBtn_ = as<Clip>("muteBtn");
    achievementBtn_ = as<Clip>("achievementBtn");
    moreGamesBtn_ = as<Clip>("moreGamesBtn");
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

GameBG::~GameBG() = default;

void GameBG::onAdded() {
    showMuteIcon();
    if (setUp_) return;
    // Once: the intro shows only the mute and more-games buttons.
    setUp_ = true;
    backBtn_->visible = false;
    achievementBtn_->visible = false;
    muteBtn_->addEventListener(EventType::CLICK, [this](Event&) { onMuteClick(); });
    moreGamesBtn_->addEventListener(EventType::CLICK, [this](Event&) { onMoreGamesClick(); });
    achievementBtn_->addEventListener(EventType::CLICK, [this](Event&) { onAchievementClick(); });
    checkPNSStatus();
}

void GameBG::wireBack(bool wired) {
    if (wired && backListener_ == 0) {
        backListener_ = backBtn_->addEventListener(EventType::CLICK, [this](Event&) { onBackClick(); });
    } else if (!wired && backListener_ != 0) {
        backBtn_->removeEventListener(backListener_);
        backListener_ = 0;
    }
}

void GameBG::setBackBtn() {
    const std::string& screen = host_.runState().levelData.currentScreen;
    const auto corners = [this](bool back, bool more, bool mute, bool achievements) {
        wireBack(back);
        backBtn_->visible = back;
        moreGamesBtn_->visible = more;
        muteBtn_->visible = mute;
        achievementBtn_->visible = achievements;
    };
    if (screen == "GameModeScreen") {
        corners(false, true, true, true);
    } else if (screen == "HelpScreen") {
        corners(host_.getHelpFrom() != "intro", false, false, false);
    } else if (screen == "HelpScreen2") {
        corners(false, false, false, false);
    } else if (screen == "StoreScreen") {
        corners(!host_.isStoreOpenedFromLevel(), false, false, false);
    } else if (screen == "LotEditorScreen" || screen == "CodeFieldScreen" || screen == "MadeLotsScreen") {
        // Their own back button stands where the backdrop's would.
        corners(false, false, false, false);
    } else if (screen == "SettingScreen") {
        corners(true, true, true, true);
    } else {
        // Anything else keeps the mute and more-games buttons as they are.
        corners(false, moreGamesBtn_->visible, muteBtn_->visible, false);
    }
    showMuteIcon();
    checkPNSStatus();
}

void GameBG::checkPNSStatus() {
    auto badge = moreGamesBtn_->as<Clip>("pnsView");
    if (const auto stored = host_.getPushBadge()) {
        // The text first: showing the badge fits it to the disc.
        badge->gotoAndStop("hide");
        badge->as<TextField>("badgeId")->text = *stored;
        badge->gotoAndStop("show");
    } else {
        badge->gotoAndStop("hide");
    }
}

void GameBG::showMuteIcon() { muteBtn_->as<Clip>("volumeControl")->gotoAndStop(host_.runState().sound.muteStatus ? 2 : 1); }

void GameBG::onBackClick() {
    tap(host_);
    wireBack(false);
    backBtn_->visible = false;
    std::string& screen = host_.runState().levelData.currentScreen;
    if (screen == "HelpScreen" || screen == "SettingScreen" || screen == "StoreScreen") {
        screen = "GameModeScreen";
        host_.showGameModeScreen();
    }
}

void GameBG::onMuteClick() {
    tap(host_);
    host_.onMute();
    showMuteIcon();
}

void GameBG::onAchievementClick() {
    tap(host_);
    // Logged from the three screens that show this button; the intro (after the main menu) logs
    // nothing of its own.
    if (host_.isScreenShown(ScreenNames::SETTING)) {
        logEvent(host_, "Achievement", {{"Source", "Settings Screen"}});
    } else if (host_.isScreenShown(ScreenNames::GAME_MODE)) {
        logEvent(host_, "Achievement", {{"Source", "Home Page Screen"}});
    } else if (host_.isScreenShown(ScreenNames::LEVEL_MAP)) {
        logEvent(host_, "Achievement", {{"Source", "Level Selection Screen"}});
    }
    host_.showAchievements();
}

void GameBG::onMoreGamesClick() {
    tap(host_);
    if (host_.isScreenShown(ScreenNames::SETTING)) {
        logEvent(host_, "More Games", {{"Source", "Settings Screen"}});
    } else if (host_.isScreenShown(ScreenNames::GAME_MODE)) {
        logEvent(host_, "More Games", {{"Source", "Home Page Screen"}});
    }
    logEvent(host_, "More Games");
    host_.onmoreClick();
    checkPNSStatus();
}

}  // namespace zembra
