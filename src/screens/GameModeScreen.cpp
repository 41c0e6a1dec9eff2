/*
 * Turns the buttons of the main menu into moves to other screens, through the navigator or, for
 * the editor and the code field, through the editor host. The handlers are attached the first time
 * the menu is added. Play and help share one help screen, and the help-from flag set here tells it
 * and the backdrop which buttons to show, so the flag is set before the screen is opened.
 */
#include "screens/GameModeScreen.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/EditorHost.h"
#include "screens/GameBG.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"

namespace zembra {

namespace {

void tap(RunState& run) { run.sound.play(SoundTable::BUTTON_TAP); }

}  // namespace

GameModeScreen::GameModeScreen(GameContext& context, RunState& run, ScreenNavigator& navigator,
                               SavedFlags& saved, EditorHost& lots)
    : context_(context), run_(run), navigator_(navigator), saved_(saved), lots_(lots) {
    name = ScreenNames::GAME_MODE;
    ArtLibrary::dress("GameModeScreen", *this);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

void GameModeScreen::onAdded() {
    // Ahead of the wired_ check, so that every arrival marks the menu as current.
    run_.levelData.currentScreen = "GameModeScreen";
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
    // There may be no backdrop, and then there is nothing to hide. For a screen without a case of
    // its own, GameBG::setBackBtn leaves these two buttons as they are, so what is hidden here
    // stays hidden there.
    if (const auto backdrop = navigator_.gameBG()) {
        backdrop->muteBtn().visible = false;
        backdrop->moreGamesBtn().visible = false;
    }
}

void GameModeScreen::onPlayClick() {
    tap(run_);
    hideMenuCorners();
    run_.levelData.currentLotMode = "starting";
    if (const auto& analytics = context_.services.analytics) analytics->logEvent("Open Play Game");
    if (saved_.isFirstTimeUser()) {
        // With "intro" the help pages show their close and play buttons. Both clear the first-time
        // flag and lead to the level map, so the next play skips the help.
        saved_.setHelpFrom("intro");
        navigator_.showHelpScreen();
    } else {
        navigator_.showLevelMapScreen();
    }
}

void GameModeScreen::onHelpClick() {
    tap(run_);
    saved_.setHelpFrom("help");
    hideMenuCorners();
    if (const auto& analytics = context_.services.analytics) {
        analytics->logEvent("Open How to Play", {{"source", "Home Page Screen"}});
    }
    navigator_.showHelpScreen();
}

void GameModeScreen::onStoreClick() {
    hideMenuCorners();
    tap(run_);
    navigator_.showStore();
}

void GameModeScreen::onSettingClick() {
    // No corners are hidden here, because the settings screen shows all four.
    tap(run_);
    navigator_.showSetting();
}

void GameModeScreen::onLotEditorClick() {
    tap(run_);
    lots_.showLotEditor();
}

void GameModeScreen::onCodeFieldClick() {
    tap(run_);
    lots_.showCodeField();
}

}  // namespace zembra
