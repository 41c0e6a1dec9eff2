// The run's class-wide flags that the board and the shell share: the game is written around
// them (the shell names them as its own, QVR_Stage::valetUsedCount and the rest, through
// references). Set up and reset only by RunScope.
#pragma once

namespace zembra {

struct RunFlags {
    // The sound was muted by the game going to the background, not by the player.
    static inline bool pauseMuteStatus = false;
    static inline int valetUsedCount = 0;
    static inline bool specialValet1PopUpShown = false;
    static inline bool specialValet2PopUpShown = false;
    // A free-valet offer is up (level 6's or level 19's).
    static inline bool specialValet1 = false;
    static inline bool specialValet2 = false;
    // The device class chosen at start-up.
    static inline bool isPhone = false;
};

}  // namespace zembra
