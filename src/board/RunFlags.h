// The run's flags that the board and the shell share: the shell names them as its own
// (flags.valetUsedCount and the rest), and the board writes them as the valet and the special
// offers are used. One per run, in the run's RunState.
#pragma once

namespace zembra {

struct RunFlags {
    // The sound was muted by the game going to the background, not by the player.
    bool pauseMuteStatus = false;
    int valetUsedCount = 0;
    bool specialValet1PopUpShown = false;
    bool specialValet2PopUpShown = false;
    // A free-valet offer is up (level 6's or level 19's).
    bool specialValet1 = false;
    bool specialValet2 = false;
    // The device class chosen at start-up.
    bool isPhone = false;
    // Every car and its spot carry the same shape (ColourAid); saved with the settings.
    bool colourAidStatus = false;
};

}  // namespace zembra
