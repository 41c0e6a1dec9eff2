// Stand-ins for the screens that the shell can already be asked for but that are not built yet
// (the level map, the store). Each registers only when its slot is still free, after every real
// screen has registered, so a real screen always wins. Each stand-in leads on to somewhere live:
// a level start, the main menu, or back to the paused level.
#pragma once

namespace zembra {

class QVR_Stage;

class FallbackScreens {
public:
    static void registerMissing(QVR_Stage& shell);
};

}  // namespace zembra
