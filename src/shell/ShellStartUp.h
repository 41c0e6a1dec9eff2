// Start-up: the thirteen steps, run once when the shell is first on the stage and awaiting
// nothing; the level file's arrival (or failure), the reachability probe, the device class
// (the ads, the video and push themselves are ShellAds'), and the rate prompt.
//
// Subscriptions to the services hold the shell plainly and are undone when this goes; answers
// that come later through a service's own queue hold the shell weakly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/GameContext.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/services/AdBanner.h"
#include "runtime/services/AdInterstitial.h"
#include "achievements/OfflineTable.h"
#include "board/GuestLot.h"
#include "runtime/time/Timer.h"
#include "screens/LevelHost.h"

namespace zembra {

class AchievementsClass;
class QVR_Stage;

class ShellStartUp {
public:
    using LevelFile = LevelHost::LevelFile;

    explicit ShellStartUp(QVR_Stage& shell);
    ~ShellStartUp();

    void setBootLevel(int n);
    void setBootGuestLot(GuestLot lot);
    void setBootAwaitingLot(bool awaiting) { bootAwaiting_ = awaiting; }
    void init();
    bool isStarted() const { return started_; }
    void hookTouchDown();
    void unhookTouchDown();

    void loadLevelData();
    void levelDataLoaded();
    void levelFileFailed(const std::string& problem);
    LevelFile levelFileState() const { return levelFile_; }
    const std::string& levelFileProblem() const { return levelFileProblem_; }
    bool bootsIntoLevel() const { return bootLevel_.has_value() || bootGuest_.has_value() || bootAwaiting_; }

    void checkNetConnection();
    void setADID();
    void initRatePopUp();

    AchievementsClass* achievementClass() const { return achievementClass_.get(); }

    // The achievements the saved progress proves: a level of a level-count achievement won
    // (it has stars), valets spent (the first, the fifteenth), the rating reward given.
    OfflineTable::Flags earnedByProgress() const;

private:
    QVR_Stage& shell_;
    GameContext& context_;
    std::shared_ptr<AchievementsClass> achievementClass_;
    std::optional<int> bootLevel_;
    std::optional<GuestLot> bootGuest_;
    bool bootAwaiting_ = false;
    LevelFile levelFile_ = LevelFile::LOADING;
    std::string levelFileProblem_;
    bool started_ = false;
    unsigned probeGeneration_ = 0;
    // The stage whose touch-downs switch to immersive mode, and that listener.
    DisplayObject* touchStage_ = nullptr;
    ListenerId touchListener_ = 0;
    // Undo the subscriptions to the services, which outlive the shell.
    std::vector<std::function<void()>> unsubscribes_;
};

}  // namespace zembra
