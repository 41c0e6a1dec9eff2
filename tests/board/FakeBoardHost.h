// A board host for board tests: no shell, no screens. It records every call by name and
// answers what the board asks.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/RunState.h"

namespace zembra {

// Plays the shell's part for a board under test: the board calls it through BoardHost, and the
// test then reads what was asked of it. Many calls add a name to one list in the order they
// arrive, some only set state, and others have empty bodies and leave no trace. Nothing here
// empties that list, so names from one board are still there when the test bed makes the next
// board on the same host.
class FakeBoardHost : public BoardHost {
public:
    std::vector<std::string> calls;
    HudValues hud;
    bool losePopUp = false;
    // Mutable because runState() is const in the interface yet hands out a reference the board may
    // write through.
    mutable RunState run;

    RunState& runState() const override { return run; }

    void showHUD() override { calls.push_back("showHUD"); }
    void clearHUD() override { calls.push_back("clearHUD"); }
    void showNavigation() override { calls.push_back("showNavigation"); }
    void clearNavigation() override { calls.push_back("clearNavigation"); }
    // Keeps only the latest values and adds nothing to calls, so count("updateHUD") stays 0.
    void updateHUD(const HudValues& values) override { hud = values; }
    void setValetBlink(bool on) override { calls.push_back(on ? "blinkOn" : "blinkOff"); }
    void updateNavigation() override { calls.push_back("updateNavigation"); }
    void showValetCount() override { calls.push_back("showValetCount"); }
    void hideVolumeControl() override {}
    void showPauseMenu() override { calls.push_back("showPauseMenu"); }
    // The flag lets hasLevelLosePopUp() answer truthfully until the pop-up is cleared; the
    // clearing is not recorded.
    void showLevelLosePopUp() override { losePopUp = true; calls.push_back("showLevelLosePopUp"); }
    void clearLevelLosePopUp() override { losePopUp = false; }
    bool hasLevelLosePopUp() const override { return losePopUp; }
    void showLevelWinTrans() override { calls.push_back("showLevelWinTrans"); }
    void clearLevelWinPopUp() override {}
    void showAskStorePopUp() override { calls.push_back("showAskStorePopUp"); }
    void showValetRefused() override { calls.push_back("showValetRefused"); }
    void showValetBar() override { calls.push_back("showValetBar"); }
    void clearValetBar() override {}
    void showSpecialValet1BeginPopUp() override {}
    void showSpecialValet2BeginPopUp() override {}
    void clearSpecialValet1BeginPopUp() override {}
    void clearSpecialValet2BeginPopUp() override {}
    void showSpecialValetEndPopUp() override {}
    void startFlashing() override { calls.push_back("startFlashing"); }
    void showNextLevel() override { calls.push_back("showNextLevel"); }
    void showPrevLevel() override {}
    void showGameModeScreen() override {}
    void showLevelMapScreen() override {}
    void showStoreScreen2() override {}
    void clearStoreScreen() override {}
    void setStoreOpenedFromLevel(bool) override {}
    void setLevelLayersVisible(bool) override {}
    void setBannerVisible(bool) override {}
    void updateSavedState() override { calls.push_back("updateSavedState"); }
    void unlockOfflineAchievements(int index) override { calls.push_back("table entry " + std::to_string(index)); }
    void reportAchievement(const std::string& id) override { calls.push_back("achievement " + id); }

    // Matches the whole string: for reportAchievement("x") ask for "achievement x", not
    // "achievement".
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

}  // namespace zembra
