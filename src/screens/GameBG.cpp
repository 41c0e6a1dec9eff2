/*
 * Runs the corner buttons of the menu backdrop. setBackBtn picks which of them show from
 * levelData.currentScreen, which the menu screens write as they are added, so it has to be called
 * after that. The click handlers play the tap sound, then pass the request on through the shell's
 * hosts. The mute, more-games and achievements listeners are attached once, while the back
 * button's comes and goes through wireBack.
 */
#include "screens/GameBG.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/AdsHost.h"
#include "screens/LinksHost.h"
#include "screens/PanelHost.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"
#include "screens/SignInHost.h"

namespace zembra {

namespace {

void tap(RunState& run) { run.sound.play(SoundTable::BUTTON_TAP); }

void logEvent(GameContext& context, const std::string& name, const Analytics::Params& params = {}) {
    // Without an analytics service the event is dropped and the caller carries on.
    if (const auto& analytics = context.services.analytics) analytics->logEvent(name, params);
}

}  // namespace

GameBG::GameBG(GameContext& context, RunState& run, PanelHost& panels, ScreenNavigator& navigator,
               SavedFlags& saved, LinksHost& links, AdsHost& ads, SignInHost& signInHost)
    : context_(context), run_(run), panels_(panels), navigator_(navigator), saved_(saved), links_(links),
      ads_(ads), signInHost_(signInHost) {
    name = ScreenNames::GAME_BG;
    // The art comes first, since the look-ups below find the parts it puts in place.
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
    // Ahead of the setUp_ check, so the icon is right on every arrival, not just the first.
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

// A backListener_ of 0 means not wired. Asking for the state it already has does nothing, so
// setBackBtn can call this for every screen without stacking up back clicks.
void GameBG::wireBack(bool wired) {
    if (wired && backListener_ == 0) {
        backListener_ = backBtn_->addEventListener(EventType::CLICK, [this](Event&) { onBackClick(); });
    } else if (!wired && backListener_ != 0) {
        backBtn_->removeEventListener(backListener_);
        backListener_ = 0;
    }
}

void GameBG::setBackBtn() {
    const std::string& screen = run_.levelData.currentScreen;
    // Takes the four in the order back, more games, mute, achievements. The back click is wired
    // exactly when its button shows.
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
        // Help opened from the menu gets the back button alone. With "intro" it gets none, because
        // HelpScreen then shows its own close button.
        corners(saved_.getHelpFrom() != "intro", false, false, false);
    } else if (screen == "HelpScreen2") {
        corners(false, false, false, false);
    } else if (screen == "StoreScreen") {
        // A store opened from a level gets no back button here, since onBackClick leads to the
        // main menu.
        corners(!saved_.isStoreOpenedFromLevel(), false, false, false);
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

void GameBG::hideCorners() {
    wireBack(false);
    for (const auto& corner : {backBtn_, muteBtn_, achievementBtn_, moreGamesBtn_}) corner->visible = false;
}

// Reads the badge afresh from the ads host at each call. A stored badge passes through "hide" even
// if one is on show already, so going to "show" is a real change of frame and the new text is
// fitted.
void GameBG::checkPNSStatus() {
    auto badge = moreGamesBtn_->as<Clip>("pnsView");
    if (const auto stored = ads_.getPushBadge()) {
        // The text first: showing the badge fits it to the disc.
        badge->gotoAndStop("hide");
        badge->as<TextField>("badgeId")->text = *stored;
        badge->gotoAndStop("show");
    } else {
        badge->gotoAndStop("hide");
    }
}

// Frame 2 is the muted picture and frame 1 the other, as on the in-game bar.
void GameBG::showMuteIcon() { muteBtn_->as<Clip>("volumeControl")->gotoAndStop(run_.sound.muteStatus ? 2 : 1); }

void GameBG::onBackClick() {
    tap(run_);
    // Unwired before the screen changes, so a second tap cannot go back twice; setBackBtn wires it
    // again for the next screen that needs it.
    wireBack(false);
    backBtn_->visible = false;
    // A reference, so the assignment below changes levelData itself, and does so before the menu
    // is shown. On a screen not named here the tap only hides the button.
    std::string& screen = run_.levelData.currentScreen;
    if (screen == "HelpScreen" || screen == "SettingScreen" || screen == "StoreScreen") {
        screen = "GameModeScreen";
        navigator_.showGameModeScreen();
    }
}

void GameBG::onMuteClick() {
    tap(run_);
    navigator_.onMute();
    // Read back from the sound after the switch instead of being flipped here, so icon and sound
    // cannot disagree.
    showMuteIcon();
}

void GameBG::onAchievementClick() {
    tap(run_);
    // Logged from the three screens that show this button; the intro (after the main menu) logs
    // nothing of its own.
    if (panels_.isScreenShown(ScreenNames::SETTING)) {
        logEvent(context_, "Achievement", {{"Source", "Settings Screen"}});
    } else if (panels_.isScreenShown(ScreenNames::GAME_MODE)) {
        logEvent(context_, "Achievement", {{"Source", "Home Page Screen"}});
    } else if (panels_.isScreenShown(ScreenNames::LEVEL_MAP)) {
        logEvent(context_, "Achievement", {{"Source", "Level Selection Screen"}});
    }
    signInHost_.showAchievements();
}

void GameBG::onMoreGamesClick() {
    tap(run_);
    if (panels_.isScreenShown(ScreenNames::SETTING)) {
        logEvent(context_, "More Games", {{"Source", "Settings Screen"}});
    } else if (panels_.isScreenShown(ScreenNames::GAME_MODE)) {
        logEvent(context_, "More Games", {{"Source", "Home Page Screen"}});
    }
    // Logged for every tap, on top of the one with a source: a tap in the settings logs two
    // events, and one over any screen not named above logs one.
    logEvent(context_, "More Games");
    links_.onmoreClick();
    // The visit may have used up the badge, so it is read again.
    checkPNSStatus();
}

}  // namespace zembra
