/*
 * Dresses the popup when it is constructed and refreshes the valet badge whenever it is put on the
 * stage. Retry resets the board and then clears the popup, while the valet button leaves
 * everything to the board.
 */
#include "popups/LevelLosePopUp.h"

#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/LevelHost.h"
#include "screens/PanelHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

LevelLosePopUp::LevelLosePopUp(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels)
    : context_(context), run_(run), panels_(panels), levels_(levels), levelData(run.levelData) {
    name = ScreenNames::LEVEL_LOSE;
    ArtLibrary::dress("LevelLosePopUp", *this);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        // Only the popup's own arrival counts, not an event aimed at another object.
        if (e.target() == this) setUp();
    });
}

void LevelLosePopUp::setUp() {
    // Set-up can run again on the same object; without this flag a second run would make one click
    // act twice.
    if (!wired_) {
        wired_ = true;
        child("retryBtn")->addEventListener(EventType::CLICK, [this](Event&) { onRetryClick(); });
        child("mc_valet")->addEventListener(EventType::CLICK, [this](Event&) { onValetClick(); });
    }
    // A negative stock is corrected in the run's level data itself, not just on the badge: -1
    // becomes 0 and hides it.
    if (levelData.askValetCount <= 0) levelData.askValetCount = 0;
    child("mc_valet/valetClip")->visible = levelData.askValetCount > 0;
    as<TextField>("mc_valet/valetClip/valetCount")->text = std::to_string(levelData.askValetCount);
}

void LevelLosePopUp::onRetryClick() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    if (const auto& analytics = context_.services.analytics) {
        analytics->logEvent("Replay", {{"Source", "Level Lose Screen"}, {"level", levelData.currentLevelNum}});
    }
    if (auto board = levels_.board()) board->resetGame();
    panels_.clearScreen(ScreenNames::LEVEL_LOSE);
}

void LevelLosePopUp::onValetClick() {
    if (auto board = levels_.board()) board->onAskValet();
}

}  // namespace zembra
