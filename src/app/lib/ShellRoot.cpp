#include "app/lib/ShellRoot.h"

#include "board/GridMC.h"
#include "board/LevelData.h"
#include "screens/LevelMapScreen.h"
#include "assets/SoundManager.h"

namespace zembra {

ShellRoot::ShellRoot(GameSession& session, const Services& services, const AppOptions& options)
    : context_{*session.stage(), session.clock(), session.timers(), session.tweens(), services, session.queue()},
      run_(services.log) {
    shell_ = std::make_shared<QVR_Stage>(context_);
    // The shell starts up when the app puts it on the stage: the splash and the intro, or with
    // --level straight into that level.
    if (options.level) shell_->setBootLevel(*options.level);
}

ShellRoot::~ShellRoot() {
    if (shell_) shell_->removeFromParent();
    shell_.reset();
}

nlohmann::json ShellRoot::state() {
    nlohmann::json st;
    st["LevelData"] = LevelData::toJson();
    // Every screen the shell knows, and whether it is up.
    nlohmann::json screens = nlohmann::json::object();
    for (const std::string& slot : shell_->registeredScreens()) screens[slot] = shell_->isScreenShown(slot);
    const char* levelFile = "loading";
    if (shell_->levelFileState() == QVR_Stage::LevelFile::LOADED) levelFile = "loaded";
    if (shell_->levelFileState() == QVR_Stage::LevelFile::FAILED) levelFile = "failed";
    st["shell"] = {{"pauseMuteStatus", QVR_Stage::pauseMuteStatus},
                   {"valetUsedCount", QVR_Stage::valetUsedCount},
                   {"specialValet1PopUpShown", QVR_Stage::specialValet1PopUpShown},
                   {"specialValet2PopUpShown", QVR_Stage::specialValet2PopUpShown},
                   {"specialValet1", QVR_Stage::specialValet1},
                   {"specialValet2", QVR_Stage::specialValet2},
                   {"muteStatus", SoundManager::muteStatus},
                   {"isPhone", QVR_Stage::isPhone},
                   {"showHelp", shell_->showHelp},
                   {"firstTimeUser", shell_->firstTimeUser},
                   {"netConnectionAvailable", shell_->netConnectionAvailable},
                   {"videoAvailable", shell_->videoAvailable},
                   {"levelFile", levelFile},
                   {"savedStateRead", shell_->savedStateHelper() && shell_->savedStateHelper()->isRead()},
                   {"levelStartWaiting", shell_->isLevelStartWaiting()},
                   {"screens", screens}};
    if (auto board = shell_->gridGame()) st["board"] = board->toStateJson();
    if (const auto map = shell_->levelMapScreen(); map && shell_->isScreenShown(QVR_Stage::LEVEL_MAP_SLOT)) {
        st["map"] = map->toStateJson();
    }
    return st;
}

std::optional<Point> ShellRoot::cellCentre(int column, int row) {
    auto board = shell_->gridGame();
    if (!board) return std::nullopt;
    return board->cellToStage(column, row);
}

bool ShellRoot::startValet(std::string& whyNot) {
    const auto board = shell_->gridGame();
    if (!board) {
        whyNot = "no level is on the board";
        return false;
    }
    if (board->valetSolutions.empty()) {
        whyNot = "level " + std::to_string(board->currentLevelNum) + " has no stored solution to replay";
        return false;
    }
    if (board->valetInProgress) {
        whyNot = "a valet replay is already running";
        return false;
    }
    // A stock valet's start without the spending: the replay, its bar, its win.
    board->onValetClick();
    return true;
}

}  // namespace zembra
