#include "app/lib/ShellRoot.h"

#include "board/GridMC.h"
#include "board/LevelData.h"
#include "assets/SoundManager.h"

namespace zembra {

ShellRoot::ShellRoot(GameSession& session, const Services& services, const AppOptions& options)
    : context_{*session.stage(), session.clock(), session.timers(), session.tweens(), services} {
    LevelData::setFileReader(services.files);
    LevelData::setLog(services.log);
    shell_ = std::make_shared<QVR_Stage>(context_);
    shell_->addAllGameSounds();
    shell_->createVolumeControl();
    // Until the menus exist the game opens on a level: the one asked for, else the player's own.
    const int level = options.level.value_or(0);
    auto shell = shell_;
    LevelData::levelDataListener = [shell, level] {
        shell->levelDataLoaded();
        shell->bootLevel(level > 0 ? level : LevelData::currentLevelNum);
    };
    LevelData::loadDataFromFile(LevelData::LEVEL_FILE);
}

ShellRoot::~ShellRoot() {
    LevelData::levelDataListener = nullptr;
    if (shell_) shell_->removeFromParent();
    shell_.reset();
    LevelData::setFileReader(nullptr);
    LevelData::setLog(nullptr);
}

nlohmann::json ShellRoot::state() {
    nlohmann::json st;
    st["LevelData"] = LevelData::toJson();
    st["shell"] = {{"pauseMuteStatus", QVR_Stage::pauseMuteStatus},
                   {"valetUsedCount", QVR_Stage::valetUsedCount},
                   {"specialValet1PopUpShown", QVR_Stage::specialValet1PopUpShown},
                   {"specialValet2PopUpShown", QVR_Stage::specialValet2PopUpShown},
                   {"specialValet1", QVR_Stage::specialValet1},
                   {"specialValet2", QVR_Stage::specialValet2},
                   {"muteStatus", SoundManager::muteStatus}};
    if (auto board = shell_->gridGame()) st["board"] = board->toStateJson();
    return st;
}

std::optional<Point> ShellRoot::cellCentre(int column, int row) {
    auto board = shell_->gridGame();
    if (!board) return std::nullopt;
    return board->cellToStage(column, row);
}

bool ShellRoot::startValet(std::string& whyNot) {
    whyNot = "the valet replay is not part of the game yet";
    return false;
}

}  // namespace zembra
