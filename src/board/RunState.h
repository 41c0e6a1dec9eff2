// Everything one run of the game keeps about itself beyond the display: the level catalogue with
// the player's progress and the shared level values, the run's flags, and the sound manager with
// its mute. Whoever runs a game (the app's root, a test's harness, the level tool) owns one and
// hands it to the shell, which hands it on to the board, the screens and the popups through their
// host interfaces. Nothing of it is class-wide, so two runs in one process never meet.
#pragma once

#include "assets/SoundManager.h"
#include "board/LevelData.h"
#include "board/RunFlags.h"

namespace zembra {

struct RunState {
    LevelData levelData;
    RunFlags flags;
    SoundManager sound;
};

}  // namespace zembra
