// The main menu: play, help, store and settings over the menu backdrop, and below them the lot
// editor and the code field. Built anew each time it
// is shown; it wires its buttons and marks itself the current menu screen when it is added.
// Play goes to the level map, or first to the help pages while the player has never played.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class EditorHost;
class ScreenHost;

class GameModeScreen : public Clip {
public:
    GameModeScreen(ScreenHost& host, EditorHost& lots);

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

    ScreenHost& host_;
    EditorHost& lots_;
    bool wired_ = false;
};

}  // namespace zembra
