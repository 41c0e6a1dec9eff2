// What screens and popups ask of the shell: the operations they call and the few facts they
// read. The shell implements it; screens and popups know nothing above it, so the next screens
// are built beside the shell, not inside it, and can be tried on a fake host.
#pragma once

#include <memory>
#include <string>

#include "runtime/GameContext.h"
#include "runtime/display/Image.h"

namespace zembra {

class GridMC;

class ScreenHost {
public:
    // Where the level file stands in this run.
    enum class LevelFile { LOADING, LOADED, FAILED };

    virtual ~ScreenHost() = default;

    virtual GameContext& context() const = 0;
    virtual bool hasScreen(const std::string& slotName) const = 0;
    virtual bool isScreenShown(const std::string& slotName) const = 0;
    virtual LevelFile levelFileState() const = 0;
    // What went wrong with the level file; empty unless it failed.
    virtual const std::string& levelFileProblem() const = 0;
    // The board on screen, or null.
    virtual std::shared_ptr<GridMC> gridGame() const = 0;

    // The splash has ended.
    virtual void endIntro() = 0;
    // Level starts; each starts LevelData.currentLevelNum, which the caller has already moved.
    virtual void startLevel() = 0;
    virtual void showNextLevel() = 0;
    virtual void showPrevLevel() = 0;
    virtual void startLevelTransition() = 0;
    virtual void showGameModeScreen() = 0;
    virtual void showLevelMapScreen() = 0;
    virtual void clearLevelLosePopUp() = 0;
    virtual void clearPauseMenu() = 0;

    // ---- Popups around the board and the valet ----
    virtual void clearLevelWinPopUp() = 0;
    virtual void clearAskStorePopUp() = 0;
    virtual void clearSpecialValet1BeginPopUp() = 0;
    virtual void clearSpecialValet2BeginPopUp() = 0;
    virtual void clearSpecialValetEndPopUp() = 0;
    virtual void clearValetBar() = 0;
    // The in-game help pages over the hidden, paused level (removes the pause menu).
    virtual void showHelpScreen2() = 0;
    // Leaves a level opened from the level for the store: back to the paused board.
    virtual bool isStoreOpenedFromLevel() const = 0;
    // Shows or hides what frames a level (board backdrop, bars, valet bar) and, the other way
    // round, the menu backdrop.
    virtual void setLevelLayersVisible(bool shown) = 0;
    virtual void setScreenVisible(const std::string& slotName, bool shown) = 0;
    virtual void updateSavedState() = 0;

    // ---- Sound ----
    // The mute toggle every mute button shares.
    virtual void onMute() = 0;

    // ---- Links outside the game, rating, ads and achievements ----
    virtual bool isNetConnectionAvailable() const = 0;
    virtual void showNetConnectionAlert() = 0;
    virtual void onRateClick() = 0;
    virtual void onmoreClick() = 0;
    virtual void onfbClick() = 0;
    virtual void ontwitterClick() = 0;
    // The level end counts towards the rate prompt.
    virtual void updateRateIncrement() = 0;
    // The level end counts towards the interstitial ad.
    virtual void checkInterstitial() = 0;
    // The promotion's picture (null when there is none), its link and its campaign name.
    virtual std::shared_ptr<const Image> getPromoImage() const = 0;
    virtual std::string getPromoLink() const = 0;
    virtual std::string getPromoCampaign() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void sendOfflineAchievements() = 0;
    // Marks entry `index` of the offline achievement table earned.
    virtual void unlockOfflineAchievements(int index) = 0;
    virtual void reportAchievement(const std::string& achievementId) = 0;
    // The saved flag: the level map still has to show its one-time tap hint.
    virtual bool getShowHelp() const = 0;
    virtual void setShowHelp(bool pending) = 0;
    // The game services' achievements view, or a sign-in first.
    virtual void showAchievements() = 0;
};

}  // namespace zembra
