// The application's reports: the back key, decided by the first open screen in a fixed order,
// with the two quit dialogs; activation, which ends a flash at once; and deactivation, which
// closes alerts, pauses a level under its pause menu and mutes for the background.
#include "shell/ShellKeys.h"

#include "BuildConfig.h"
#include "assets/SoundManager.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "popups/PauseMenu.h"
#include "shell/QVR_Stage.h"

namespace zembra {

namespace {

const char* const QUIT_MESSAGE = "Are you sure you want to quit?";
const char* const QUIT_LEVEL_MESSAGE = "Are you sure you want to quit the level?";

}  // namespace

ShellKeys::ShellKeys(QVR_Stage& shell) : shell_(shell), context_(shell.context()) {}

void ShellKeys::handleKeys(BackKeyEvent& event) {
    // The key never closes the app by itself: quitting goes through the dialog.
    event.preventDefault();
    shell_.releaseLoadingScreen();
    // The first screen that is open decides; one that is open but not in its layer does nothing.
    if (shell_.screen(QVR_Stage::INTRO_SLOT)) {
        if (shell_.isScreenShown(QVR_Stage::INTRO_SLOT)) showQuitDialog();
        return;
    }
    if (shell_.screen(QVR_Stage::GAME_MODE_SLOT)) {
        if (shell_.isScreenShown(QVR_Stage::GAME_MODE_SLOT)) {
            shell_.clearAllScreens();
            shell_.setBannerVisible(false);
            shell_.createIntroScreen();
        }
        return;
    }
    if (shell_.screen(QVR_Stage::LEVEL_MAP_SLOT)) {
        if (shell_.isScreenShown(QVR_Stage::LEVEL_MAP_SLOT)) shell_.showGameModeScreen();
        return;
    }
    if (const auto board = shell_.gridGame()) {
        if (board->parent() != &shell_.gameClip()) return;
        if (!shell_.levelData.pauseGameStatus) {
            board->onPauseClick();
        } else if (shell_.isScreenShown(QVR_Stage::PAUSE_MENU_SLOT)) {
            showQuitLevelDialog();
        }
        return;
    }
    for (const char* slot : {QVR_Stage::SETTING_SLOT, QVR_Stage::STORE_SLOT}) {
        if (shell_.screen(slot)) {
            if (shell_.isScreenShown(slot)) shell_.showGameModeScreen();
            return;
        }
    }
    if (shell_.screen(QVR_Stage::LEVEL_WIN_SLOT) && shell_.isScreenShown(QVR_Stage::LEVEL_WIN_SLOT)) shell_.showLevelMapScreen();
}

void ShellKeys::showQuitDialog() {
    const auto& alerts = context_.services.alerts;
    if (!alerts || !alerts->supported()) return;
    const auto app = context_.services.app;
    alerts->show("", QUIT_MESSAGE, {"Yes", "No"}, [app](int button) {
        if (button == 0 && app) app->requestExit();
    });
}

void ShellKeys::showQuitLevelDialog() {
    const auto& alerts = context_.services.alerts;
    if (!alerts || !alerts->supported()) return;
    const std::weak_ptr<DisplayObject> weak = shell_.weak_from_this();
    alerts->show("", QUIT_LEVEL_MESSAGE, {"Yes", "No"}, [weak](int button) {
        const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock());
        if (!shell) return;
        shell->alertShown = false;
        if (button != 0) return;
        // As the pause menu's level-selection button: the level is hidden before the map opens.
        if (auto menu = shell->screenAs<PauseMenu>(QVR_Stage::PAUSE_MENU_SLOT)) {
            menu->onLevelSelectionClick();
        } else if (auto board = shell->gridGame()) {
            board->visible = false;
            shell->setLevelLayersVisible(false);
            board->onLevelSelection();
        }
    });
}

void ShellKeys::handleActivate() {
    if (context_.services.analytics) context_.services.analytics->startSession(config::ANALYTICS_KEY);
    if (shell_.flags.pauseMuteStatus) shell_.sound.unmuteAfterBackground(shell_.flags.pauseMuteStatus);
    if (shell_.isScreenShown(QVR_Stage::FLASH_SLOT)) {
        shell_.stopFlashing();
    }
}

void ShellKeys::handleDeactivate() {
    if (context_.services.analytics) context_.services.analytics->endSession();
    shell_.releaseLoadingScreen();
    const auto& alerts = context_.services.alerts;
    if (alerts && alerts->supported()) alerts->closeAll();
    shell_.alertShown = false;
    const auto board = shell_.gridGame();
    if (board && board->parent() == &shell_.gameClip()) {
        board->pauseGame();
        // The in-game help pages cover the paused level and lead back to it themselves: a pause
        // menu over them would resume a level the player cannot see.
        if (shell_.levelData.InGame && !shell_.isScreenShown(QVR_Stage::HELP_2_SLOT)) shell_.showPauseMenu();
    }
    shell_.sound.muteForBackground(shell_.flags.pauseMuteStatus);
}

}  // namespace zembra
