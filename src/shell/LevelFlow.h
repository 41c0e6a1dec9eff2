// Level starts: a fresh board for every start, placed on the design area over the board
// backdrop, whose frame moves on by one at each start. A start asked before the level file has
// loaded waits on the loading overlay and runs when the file arrives; after the file failed, no
// level starts. The start event of level 6 or 19 is held back while that level's free-valet offer
// is up, since the offer logs it itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/GuestLot.h"
#include "runtime/display/Clip.h"
#include "screens/LevelHost.h"

namespace zembra {

class GridMC;
class QVR_Stage;

class LevelFlow : public LevelHost {
public:
    explicit LevelFlow(QVR_Stage& shell);
    ~LevelFlow() override;

    void startGame(const std::string& mode, int levelNum);
    void startLevel() override;
    void showNextLevel() override;
    // The board moved the level already: both go on as the next level does.
    void showPrevLevel() override { showNextLevel(); }
    void startLevelTransition() override { showNextLevel(); }
    LevelFile levelFileState() const override;
    const std::string& levelFileProblem() const override;
    std::shared_ptr<BoardControls> board() const override;
    void bootLevel(int n);
    // Plays a proven lot from outside the catalogue; replays, the lose and win popups and the
    // pause menu restart it until the player leaves for the menu or the map.
    void startGuestLot(GuestLot lot);
    void leaveGuestLot();
    void clearGridGame();
    void clearGridGameBG();

    // True when the start must wait (it is kept and run once the file has loaded) or cannot
    // happen at all.
    bool deferUntilLevelData(std::function<void()> start);
    // The level file has loaded: runs a start that was waiting.
    void runWaitingStart();
    void dropWaitingStart() { pendingStart_ = nullptr; }
    bool isLevelStartWaiting() const { return static_cast<bool>(pendingStart_); }

    std::shared_ptr<GridMC> gridGame() const { return gridGame_; }
    Clip& bg() const { return *bg_; }

private:
    // "PlayCount" and the start-level event after a level start.
    void logLevelStart();
    void trackStartLevel();
    // The board's mode for the next start: the guest lot's while one is in play.
    std::string modeToStart() const;

    QVR_Stage& shell_;
    std::shared_ptr<Clip> bg_;
    std::shared_ptr<GridMC> gridGame_;
    std::function<void()> pendingStart_;
};

}  // namespace zembra
