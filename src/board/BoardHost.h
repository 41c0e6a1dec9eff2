// What the board asks of whoever hosts it: the shell's operations it calls (bars, popups, the
// flash, level changes, the store, the valet bar, saved state, achievements). The board knows
// nothing above this interface, so it runs the same on the shell and on a test's fake host.
// The names are the shell's own operation names.
#pragma once

#include <string>

#include "board/RunState.h"

namespace zembra {

// The in-game bar's values, as the board writes them after every change.
struct HudValues {
    int levelNum = 0;
    int parked = 0;
    int totalCars = 0;
    int moves = 0;
    bool lastMoveWarning = false;   // the warning plays while exactly one move is left
};

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The run's catalogue, flags and sound; the host owns them and they outlive the board.
    virtual RunState& runState() const = 0;

    // ---- The bars ----
    virtual void showHUD() = 0;
    virtual void clearHUD() = 0;
    virtual void showNavigation() = 0;
    virtual void clearNavigation() = 0;
    virtual void updateHUD(const HudValues& values) = 0;
    // The valet button's hint blink.
    virtual void setValetBlink(bool on) = 0;
    // The previous and next buttons for the board's level.
    virtual void updateNavigation() = 0;
    // The valet badge from the stock.
    virtual void showValetCount() = 0;
    virtual void hideVolumeControl() = 0;

    // ---- Popups and screens ----
    virtual void showPauseMenu() = 0;
    virtual void showLevelLosePopUp() = 0;
    virtual void clearLevelLosePopUp() = 0;
    virtual bool hasLevelLosePopUp() const = 0;
    // Removes the board and every screen, then shows the level-complete popup.
    virtual void showLevelWinTrans() = 0;
    virtual void clearLevelWinPopUp() = 0;
    virtual void showAskStorePopUp() = 0;
    // Tells the player the valet cannot park this level (nothing was spent).
    virtual void showValetRefused() = 0;
    virtual void showValetBar() = 0;
    virtual void clearValetBar() = 0;
    virtual void showSpecialValet1BeginPopUp() = 0;
    virtual void showSpecialValet2BeginPopUp() = 0;
    virtual void clearSpecialValet1BeginPopUp() = 0;
    virtual void clearSpecialValet2BeginPopUp() = 0;
    virtual void showSpecialValetEndPopUp() = 0;
    virtual void startFlashing() = 0;

    // ---- Leaving the level ----
    virtual void showNextLevel() = 0;
    virtual void showPrevLevel() = 0;
    virtual void showGameModeScreen() = 0;
    virtual void showLevelMapScreen() = 0;
    // The store over a paused level: the level's layers hide while it is up.
    virtual void showStoreScreen2() = 0;
    virtual void clearStoreScreen() = 0;
    virtual void setStoreOpenedFromLevel(bool fromLevel) = 0;
    virtual void setLevelLayersVisible(bool shown) = 0;
    virtual void setBannerVisible(bool shown) = 0;

    // ---- Saved state and achievements ----
    virtual void updateSavedState() = 0;
    // A grant is two calls, in this order: the place in the offline table (AchievementNames),
    // then the report of its name.
    virtual void unlockOfflineAchievements(int index) = 0;
    virtual void reportAchievement(const std::string& achievementId) = 0;
};

}  // namespace zembra
