// The one owner of the run's class-wide state (the catalogue and progress in LevelData, the grid
// size, the shared flags, the mute): a run, the scenario runner, the level tool and every test
// harness hold one RunScope while they play. It starts from launch values and hands the catalogue
// the run's log; when it goes everything class-wide is let go and reset (the catalogue's log, the
// sound manager's library, the search map), so nothing of one run reaches the next in the same
// process. Hold it for longer than anything built in the run.
#pragma once

#include <memory>

#include "runtime/services/Log.h"

namespace zembra {

class RunScope {
public:
    explicit RunScope(std::shared_ptr<Log> log);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // Every class-wide value back to its launch value.
    static void reset();
};

}  // namespace zembra
