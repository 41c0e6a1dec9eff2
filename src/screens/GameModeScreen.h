// The main menu: play, help, store and settings over the menu backdrop, and below them the lot
// editor and the code field. Built anew each time it
// is shown; it wires its buttons and marks itself the current menu screen when it is added.
// Play goes to the level map, or first to the help pages while the player has never played.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

struct GameContext;
struct RunState;
class EditorHost;
class SavedFlags;
class ScreenNavigator;

class GameModeScreen : public Clip {
public:
    GameModeScreen(GameContext& context, RunState& run, ScreenNavigator& navigator, SavedFlags& saved,
                   EditorHost& lots);

    void onPlayClick();
    void onHelpClick();
    void onStoreClick();
    void onSettingClick();
    void onLotEditorClick();
    void onCodeFieldClick();

    const char* typeName() const override { return "GameModeScreen"; }

private:
    void onAdded();
    // The menu's play, help and store hide the backdrop's mute and more-games buttons.
    void hideMenuCorners();

    GameContext& context_;
    RunState& run_;
    ScreenNavigator& navigator_;
    SavedFlags& saved_;
    EditorHost& lots_;
    bool wired_ = false;
};

}  // namespace zembra
