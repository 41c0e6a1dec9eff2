// The plain level result popups: the level-complete popup with previous, replay and next, and
// the level-failed popup with retry and valet. Each is wired when it is built; the shell builds
// a fresh one for every show.
#include <algorithm>
#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "shell/QVR_Stage.h"

namespace zembra {

namespace {

// Finds the named button inside the popup and hangs the action on its click. The listener owns the
// action, so whatever the action captures must stay valid for as long as the button can be
// clicked.
void onClick(const std::shared_ptr<Clip>& popup, const char* button, std::function<void()> action) {
    popup->as<Clip>(button)->addEventListener(EventType::CLICK, [action = std::move(action)](Event&) { action(); });
}

}  // namespace

// The popup is itself a screen, so it is shown only after the other screens have been cleared.
void QVR_Stage::showLevelWinTrans() {
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    showLevelWinPopUp();
}

void QVR_Stage::showLevelWinPopUp() { showScreen(LEVEL_WIN_SLOT); }
void QVR_Stage::clearLevelWinPopUp() { clearScreen(LEVEL_WIN_SLOT); }
void QVR_Stage::showLevelLosePopUp() { showScreen(LEVEL_LOSE_SLOT); }
void QVR_Stage::clearLevelLosePopUp() { clearScreen(LEVEL_LOSE_SLOT); }

// Building this popup has a side effect: it leaves currentLevelNum one past the level won, and the
// handlers below count from there. The won level is therefore read first, and a second build
// without a level start in between would move the number on again.
std::shared_ptr<DisplayObject> QVR_Stage::buildLevelWinPopUp() {
    auto popup = ArtLibrary::create("LevelWinPopUp");
    popup->name = LEVEL_WIN_SLOT;
    const std::string lot = LevelData::currentLotMode;
    const int won = LevelData::currentLevelNum;   // the level just won
    const int last = LevelData::levelCount(lot);

    // Levels count from 1 but the saved results from 0, hence won - 1. Frames also start at 1, so
    // 0 stars shows frame 1 and 3 stars frame 4.
    popup->as<Clip>("starsClip")->gotoAndStop(std::clamp(LevelData::getLevelStars(lot, won - 1), 0, 3) + 1);
    popup->as<TextField>("movesTxt")->text = "Moves left: " + std::to_string(LevelData::getMoves(lot, won - 1));

    auto prev = popup->as<Clip>("prevBtn");
    const bool hasPrev = won > 1;
    prev->as<DisplayObject>("lockedIcon")->visible = !hasPrev;
    prev->mouseEnabled = hasPrev;
    if (hasPrev) {
        onClick(popup, "prevBtn", [this] {
            SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
            // After winning level 5 the number stands at 6, so taking off 2 gives level 4.
            LevelData::currentLevelNum = std::max(1, LevelData::currentLevelNum - 2);
            showPrevLevel();
        });
    }
    // With 20 levels, winning level 20 leaves the number at 21, which is past last and leads to
    // the map. Winning level 19 leaves 20, which starts as usual.
    onClick(popup, "nextBtn", [this, last] {
        if (LevelData::currentLevelNum > last) {
            // Past the last level there is nowhere to go but the map.
            SoundManager::callBack().play(SoundTable::BUTTON_TAP);
            // Brings the number back to a level that exists before the map is shown.
            LevelData::currentLevelNum = last;
            showLevelMapScreen();
            return;
        }
        SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
        showNextLevel();
    });
    onClick(popup, "resumeBtn", [this] {
        SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
        // Steps back to the level just won, before the event is logged, so that both the event and
        // the restart use it.
        LevelData::currentLevelNum -= 1;
        if (context_.services.analytics) {
            context_.services.analytics->logEvent(
                "Replay", {{"Source", "Level Win Screen"}, {"level", std::to_string(LevelData::currentLevelNum)}});
        }
        startLevelTransition();
    });

    // Every button works from the level after the one just won.
    LevelData::currentLevelNum = won + 1;
    return popup;
}

std::shared_ptr<DisplayObject> QVR_Stage::buildLevelLosePopUp() {
    auto popup = ArtLibrary::create("LevelLosePopUp");
    popup->name = LEVEL_LOSE_SLOT;
    onClick(popup, "retryBtn", [this] {
        SoundManager::callBack().play(SoundTable::BUTTON_TAP);
        if (context_.services.analytics) {
            context_.services.analytics->logEvent(
                "Replay", {{"Source", "Level Lose Screen"}, {"level", std::to_string(LevelData::currentLevelNum)}});
        }
        // The board is looked up at click time, so the popup does not keep it alive and a click
        // without a board skips the reset.
        if (auto board = GridMC::getInstance()) board->resetGame();
        clearLevelLosePopUp();
    });
    onClick(popup, "mc_valet", [] {
        if (auto board = GridMC::getInstance()) board->onAskValet();
    });
    // A count below zero is written back as 0 in the shared data too. Only the badge is hidden;
    // the button keeps its click handler.
    if (LevelData::askValetCount <= 0) {
        LevelData::askValetCount = 0;
        popup->as<DisplayObject>("mc_valet/valetClip")->visible = false;
    }
    popup->as<TextField>("mc_valet/valetClip/valetCount")->text = std::to_string(LevelData::askValetCount);
    return popup;
}

// A plain pause menu, so a paused level can always be taken up again: resume, or replay.
std::shared_ptr<DisplayObject> QVR_Stage::buildPauseMenu() {
    auto menu = ArtLibrary::create("PauseMenu");
    menu->name = PAUSE_MENU_SLOT;
    onClick(menu, "resumeBtn", [this] {
        SoundManager::callBack().play(SoundTable::BUTTON_TAP);
        clearPauseMenu();
        if (auto board = GridMC::getInstance()) board->unPauseGame();
    });
    onClick(menu, "replayBtn", [this] {
        SoundManager::callBack().play(SoundTable::BUTTON_TAP);
        clearPauseMenu();
        if (auto board = GridMC::getInstance()) {
            // Replay lifts the pause as resume does, then resets the same board.
            board->unPauseGame();
            board->resetGame();
        }
    });
    return menu;
}

}  // namespace zembra
