/*
 * Brackets a run: constructor and destructor both go through reset(), so the values it sets are
 * the same at the start of a run whatever ran before. The destructor first lets go of the objects
 * the run had plugged into class-wide state.
 */
#include "board/RunScope.h"

#include "assets/SoundManager.h"
#include "board/ColourAid.h"
#include "board/GridCore.h"
#include "board/GridObject.h"
#include "board/LevelData.h"
#include "board/RunFlags.h"

namespace zembra {

RunScope::RunScope(std::shared_ptr<Log> log) {
    reset();
    LevelData::setLog(std::move(log));
}

RunScope::~RunScope() {
    // Cleared ahead of the reset below, so resetToDefaults() finds no listener from the finished
    // run.
    LevelData::levelDataListener = nullptr;
    LevelData::setLog(nullptr);
    // The sound manager and the search map are class-wide too: no run leaves its own behind.
    SoundManager::callBack().detach();
    GridObject::setSearchMap(nullptr);
    reset();
}

void RunScope::reset() {
    LevelData::resetToDefaults();
    GridCore::setGridSize(GridCore::DEFAULT_GRID_SIZE);
    SoundManager::muteStatus = false;
    RunFlags::pauseMuteStatus = false;
    RunFlags::valetUsedCount = 0;
    RunFlags::specialValet1PopUpShown = RunFlags::specialValet2PopUpShown = false;
    RunFlags::specialValet1 = RunFlags::specialValet2 = false;
    RunFlags::isPhone = false;
    ColourAid::colourAidStatus = false;
}

}  // namespace zembra
