// What a screen asks of the level flow: the level starts, where the level file stands, and the
// board on screen, seen only through what screens may do to it. One of the shell's narrow hosts;
// the level flow implements it.
#pragma once

#include <memory>
#include <string>

#include "board/BoardControls.h"

namespace zembra {

class LevelHost {
public:
    // Where the level file stands in this run.
    enum class LevelFile { LOADING, LOADED, FAILED };

    virtual ~LevelHost() = default;

    // Level starts; each starts LevelData.currentLevelNum, which the caller has already moved.
    virtual void startLevel() = 0;
    virtual void showNextLevel() = 0;
    virtual void showPrevLevel() = 0;
    virtual void startLevelTransition() = 0;

    virtual LevelFile levelFileState() const = 0;
    // What went wrong with the level file; empty unless it failed.
    virtual const std::string& levelFileProblem() const = 0;

    // The board on screen, or null.
    virtual std::shared_ptr<BoardControls> board() const = 0;
};

}  // namespace zembra
