// What a run hands to the shell and through it to every board and screen: the stage, the one
// clock with its timers and tweens, the main-thread queue, and the services of the platform. Game
// parts take their time from here and never from a wall clock, so a headless run replays exactly.
// One per run; it must outlive everything built from it. The game's own state of the run (the
// catalogue, flags, sound) is the game's RunState, handed down beside this through the hosts; the
// art library is a table of code, the same for every run, so it needs no place here.
#pragma once

#include "runtime/display/Stage.h"
#include "runtime/time/MainQueue.h"
#include "runtime/services/Services.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Timers.h"
#include "runtime/tween/Tweens.h"

namespace zembra {

struct GameContext {
    Stage& stage;
    Clock& clock;
    Timers& timers;
    Tweens& tweens;
    Services services;
    // Work for the start of the next frame, when no object's callback is on the stack.
    MainQueue& queue;

    // A line in the diagnostic log; dropped when the platform gave no log.
    void log(const std::string& line) const {
        if (services.log) services.log->write(line);
    }
};

}  // namespace zembra
