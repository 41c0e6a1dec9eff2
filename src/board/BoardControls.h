// What the screens and popups may do to the board on screen: its level, showing and hiding it,
// its pause and the actions its bars and popups lead to. The board implements it; a screen holds
// only this, never the board itself, so it can be tried on a fake board.
#pragma once

#include "runtime/Signal.h"

namespace zembra {

class Event;

class BoardControls {
public:
    // The levels that open with a free-replay tip.
    static constexpr int SPECIAL_VALET_1_LEVEL = 6;
    static constexpr int SPECIAL_VALET_2_LEVEL = 19;

    virtual ~BoardControls() = default;

    // The level the board plays.
    virtual int boardLevelNum() const = 0;
    virtual void setBoardShown(bool shown) = 0;
    // Dispatched with each pause and resume: whether the board is paused now.
    virtual Signal<bool>& pauseSignal() = 0;

    virtual void unPauseGame() = 0;
    virtual void resetGame(Event* event = nullptr) = 0;
    virtual void onAskValet(Event* event = nullptr) = 0;
    virtual void onPrevLevel(Event* event = nullptr) = 0;
    virtual void onNextLevel(Event* event = nullptr) = 0;
    virtual void onMainMenu(Event* event = nullptr) = 0;
    virtual void onLevelSelection(Event* event = nullptr) = 0;
    // The store over the paused level, and back from it.
    virtual void showStore() = 0;
    virtual void resumeFromStore() = 0;
    // The free-replay tip was taken: the tip goes and the replay starts.
    virtual void handleSpecialValet() = 0;
};

}  // namespace zembra
