/*
 * Runs a bar of buttons whose clicks are passed to whatever board the host has at that moment.
 * Being added to the stage only arms a one-shot frame listener; when it fires, the replay and
 * valet clicks are wired and the count and arrows are drawn. Each listener id is 0 while nothing
 * is attached, and that rule lets wiring and release be repeated without doubling or removing
 * twice.
 */
#include "screens/Navigation.h"

#include <string>

#include "art/ArtLibrary.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/LevelHost.h"

namespace zembra {

Navigation::Navigation(GameContext& context, RunState& run, LevelHost& levels)
    : context_(context), run_(run), levels_(levels), levelData(run.levelData) {
    name = "navigation";
    ArtLibrary::dress("Navigation", *this);
    // The parts can be looked up only after dress has built them. They are held for the bar's
    // lifetime, so releaseListeners can still reach them from the destructor.
    resetBtn_ = as<Clip>("resetBtn");
    mcValet_ = as<Clip>("mc_valet");
    blink_ = as<Clip>("mc_valet/blink");
    valetClip_ = as<Clip>("mc_valet/valetClip");
    valetCount_ = as<TextField>("mc_valet/valetClip/valetCount");
    prevBtn_ = as<Clip>("prevBtn");
    nextBtn_ = as<Clip>("nextBtn");

    // Listeners on the bar itself die with it; those on its buttons are released on removal.
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) releaseListeners();
    });
}

Navigation::~Navigation() { releaseListeners(); }

void Navigation::onAdded() {
    gotoAndStop(1);
    // Being added again before the frame has run must not arm a second listener.
    if (frameListener_ == 0) {
        frameListener_ = addEventListener(EventType::ENTER_FRAME, [this](Event&) { onFirstFrameEnd(); });
    }
}

void Navigation::onFirstFrameEnd() {
    // Removes itself first, so this step runs once for each time the bar is added.
    removeEventListener(frameListener_);
    frameListener_ = 0;
    if (resetListener_ == 0) {
        resetListener_ = resetBtn_->addEventListener(EventType::CLICK, [this](Event&) { onReplayLevel(); });
    }
    if (valetListener_ == 0) {
        valetListener_ = mcValet_->addEventListener(EventType::CLICK, [this](Event& e) {
            if (auto board = levels_.board()) board->onAskValet(&e);
        });
    }
    wired_ = true;
    showValetCount();
    updateNavigation();
}

// Also drops a first-frame step that has not run yet. Setting the ids to 0 makes a second call, as
// from the destructor after removal, do nothing.
void Navigation::releaseListeners() {
    if (frameListener_ != 0) removeEventListener(frameListener_);
    if (resetListener_ != 0) resetBtn_->removeEventListener(resetListener_);
    if (valetListener_ != 0) mcValet_->removeEventListener(valetListener_);
    if (prevListener_ != 0) prevBtn_->removeEventListener(prevListener_);
    if (nextListener_ != 0) nextBtn_->removeEventListener(nextListener_);
    frameListener_ = resetListener_ = valetListener_ = prevListener_ = nextListener_ = 0;
    wired_ = false;
}

void Navigation::showValetCount() {
    // A negative count is corrected in the shared level data too, not just on the badge.
    if (levelData.askValetCount <= 0) {
        levelData.askValetCount = 0;
        valetClip_->visible = false;
    } else {
        valetClip_->visible = true;
    }
    valetCount_->text = std::to_string(levelData.askValetCount);
}

// listener is the caller's own id field, updated here to match the button. A button that is
// already open keeps its first listener and the new action is dropped, which works because the
// arrow actions look up the board when clicked.
void Navigation::setArrow(Clip& button, ListenerId& listener, bool open, std::function<void()> action) {
    auto lock = button.getChildByName("lockIcon");
    if (lock) lock->visible = !open;
    button.mouseEnabled = open;
    if (!open) {
        if (listener != 0) button.removeEventListener(listener);
        listener = 0;
        return;
    }
    if (listener == 0) listener = button.addEventListener(EventType::CLICK, [action = std::move(action)](Event&) { action(); });
}

void Navigation::updateNavigation() {
    const auto board = levels_.board();
    // The level on the board wins over the current level number, which serves only when there is
    // no board.
    const int level = board ? board->boardLevelNum() : levelData.currentLevelNum;
    const std::string& lot = levelData.currentLotMode;
    const auto goToPrevLevel = [this] {
        if (auto b = levels_.board()) b->onPrevLevel();
    };
    const auto goToNextLevel = [this] {
        if (auto b = levels_.board()) b->onNextLevel();
    };

    // With 20 levels, level 1 locks the previous arrow and level 20 the next one, as 20 < 20
    // fails. Level 19 asks for record 19, which is level 20's. The count is checked first, so the
    // lock is never asked for past the last level.
    setArrow(*prevBtn_, prevListener_, level > 1, goToPrevLevel);
    // The record at index `level` is the next level's.
    // A lot from outside the catalogue (level 0) has no neighbours.
    const bool nextOpen = level >= 1 && level < levelData.levelCount(lot) && !levelData.getLockedState(lot, level);
    setArrow(*nextBtn_, nextListener_, nextOpen, goToNextLevel);
}

// The replay is logged even when there is no board to reset.
void Navigation::onReplayLevel() {
    const auto board = levels_.board();
    const int level = board ? board->boardLevelNum() : levelData.currentLevelNum;
    if (const auto& analytics = context_.services.analytics) {
        analytics->logEvent("Replay", {{"Source", "InGame Screen"}, {"level", level}});
    }
    if (board) board->resetGame();
}

}  // namespace zembra
