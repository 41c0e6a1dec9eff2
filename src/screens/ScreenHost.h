// What screens and popups ask of the shell: the operations they call and the few facts they
// read. The shell implements it; screens and popups know nothing above it, so the next screens
// are built beside the shell, not inside it, and can be tried on a fake host.
#pragma once

#include <memory>
#include <string>

#include "runtime/GameContext.h"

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

    // Writes every saved key and flushes.
    virtual void updateSavedState() = 0;
    // The saved flag: the level map still has to show its one-time tap hint.
    virtual bool getShowHelp() const = 0;
    virtual void setShowHelp(bool pending) = 0;
    // Reports the achievements earned so far to the game services, when signed in and online.
    virtual void sendOfflineAchievements() = 0;
    // The game services' achievements view, or a sign-in first.
    virtual void showAchievements() = 0;
};

}  // namespace zembra
