// The application's reports: the back key, handed to the panel it reaches; activation, which
// ends a flash at once; and deactivation, which closes alerts, pauses a level under its pause
// menu and mutes for the background.
#include "shell/ShellKeys.h"

#include "BuildConfig.h"
#include "assets/SoundManager.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "shell/QVR_Stage.h"

namespace zembra {

ShellKeys::ShellKeys(QVR_Stage& shell) : shell_(shell), context_(shell.context()) {}

void ShellKeys::handleKeys(BackKeyEvent& event) {
    // The key never closes the app by itself: quitting goes through the dialog.
    event.preventDefault();
    shell_.releaseLoadingScreen();
    // The panel the key reaches answers it by the rule it declared (ShellPanels.cpp).
    shell_.screens().backKey();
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
