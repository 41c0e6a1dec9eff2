/*
 * Wires the pause panel's buttons to the sound, the board, the panel host and the navigator.
 * Set-up hangs on the ADDED_TO_STAGE event, so the buttons do nothing until the menu has been on
 * the stage once. The handlers that act on the level ask levels_.board() at the moment of the
 * click, because the board may be absent; the two exits then go straight to the navigator. The
 * mute state lives in run_.sound, and the icon only mirrors it.
 */
#include "popups/PauseMenu.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/RunFlags.h"
#include "board/RunState.h"
#include "popups/PopUpButtons.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/LevelHost.h"
#include "screens/LinksHost.h"
#include "screens/PanelHost.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"

namespace zembra {

namespace {

// Without an analytics service the event is dropped, so callers need no check of their own.
void logEvent(GameContext& context, const std::string& name, const Analytics::Params& params) {
    if (const auto& analytics = context.services.analytics) analytics->logEvent(name, params);
}

void tap(RunState& run) { run.sound.play(SoundTable::BUTTON_TAP); }

}  // namespace

PauseMenu::PauseMenu(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels,
                     ScreenNavigator& navigator, LinksHost& links)
    : context_(context), run_(run), panels_(panels), levels_(levels), navigator_(navigator), links_(links) {
    name = ScreenNames::PAUSE_MENU;
    ArtLibrary::dress("PauseMenu", *this);
    // Only the menu's own arrival counts: the target check keeps an event that names another
    // object from starting the set-up.
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) setUp();
    });
}

// Runs on each arrival on the stage. The backdrop and icon are refreshed every time, since help or
// an exit may have hidden the one and the sound may have changed; wired_ keeps a second arrival
// from adding the click listeners twice, which would run each action twice per click.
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

void PauseMenu::showMuteIcon() { as<Clip>("muteBtn/volumeControl")->gotoAndStop(run_.sound.muteStatus ? 2 : 1); }

void PauseMenu::onResumeClick() {
    tap(run_);
    if (auto board = levels_.board()) board->unPauseGame();
    panels_.clearScreen(ScreenNames::PAUSE_MENU);
}

// Unlike the two exits, help does not end the level: no board action is called and the menu's
// panel is not cleared. Only the menu's backdrop, the board and the level layers are hidden.
void PauseMenu::onHelpClick() {
    if (run_.flags.pauseMuteStatus) run_.sound.unmuteAfterBackground(run_.flags.pauseMuteStatus);
    tap(run_);
    child("bg")->visible = false;
    if (auto board = levels_.board()) board->setBoardShown(false);
    navigator_.setLevelLayersVisible(false);   // also shows the menu backdrop behind the help pages
    logEvent(context_, "Open How to Play", {{"source", "PauseScreen"}});
    navigator_.showHelpScreen2();
}

void PauseMenu::hideLevel() {
    child("bg")->visible = false;
    if (auto board = levels_.board()) board->setBoardShown(false);
    navigator_.setLevelLayersVisible(false);
}

// Hides the level first, then lets the board do the leaving. The mode screen is opened directly
// only when there is no board to ask.
void PauseMenu::onMainMenuClick() {
    tap(run_);
    hideLevel();
    panels_.setScreenVisible(ScreenNames::GAME_BG, false);
    if (auto board = levels_.board()) {
        board->onMainMenu();
    } else {
        navigator_.showGameModeScreen();
    }
}

void PauseMenu::onLevelSelectionClick() {
    tap(run_);
    hideLevel();
    if (auto board = levels_.board()) {
        board->onLevelSelection();
    } else {
        navigator_.showLevelMapScreen();
    }
}

// The icon comes last because it reads muteStatus, which must already hold the result of onMute().
void PauseMenu::onMuteClick() {
    tap(run_);
    navigator_.onMute();
    showMuteIcon();
}

void PauseMenu::onFacebookClick() {
    logEvent(context_, "FaceBook Share", {{"source", "PauseScreen"}});
    tap(run_);
    links_.onfbClick();
}

void PauseMenu::onTwitterClick() {
    logEvent(context_, "Twitter Share", {{"source", "PauseScreen"}});
    tap(run_);
    links_.ontwitterClick();
}

void PauseMenu::onMoreGamesClick() {
    tap(run_);
    logEvent(context_, "More Games", {{"Source", "Pause Screen"}});
    links_.onmoreClick();
}

}  // namespace zembra
