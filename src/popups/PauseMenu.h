// The pause menu over a paused level: resume, the in-game help, the main menu, the level map,
// the sound switch and the links outside the game. The menu leaves the level through the board's
// own actions, so the board stops everything it runs before the next screen comes up. Built fresh
// for every show; its set-up (backdrop, mute icon, buttons) runs when it is added to the stage.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

struct GameContext;
class LevelHost;
class LinksHost;
class PanelHost;
struct RunState;
class ScreenNavigator;

class PauseMenu : public Clip {
public:
    PauseMenu(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels,
              ScreenNavigator& navigator, LinksHost& links);

    void onResumeClick();
    void onHelpClick();
    void onMainMenuClick();
    void onLevelSelectionClick();
    void onMuteClick();
    void onFacebookClick();
    void onTwitterClick();
    void onMoreGamesClick();

    const char* typeName() const override { return "PauseMenu"; }

private:
    void setUp();
    void showMuteIcon();
    // What leaving the level by main menu or level selection hides first.
    void hideLevel();

    GameContext& context_;
    RunState& run_;
    PanelHost& panels_;
    LevelHost& levels_;
    ScreenNavigator& navigator_;
    LinksHost& links_;
    bool wired_ = false;
};

}  // namespace zembra
