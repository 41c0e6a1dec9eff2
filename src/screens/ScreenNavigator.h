// What a screen asks of the shell to move between screens: the menus, the map, the store, the
// help pages, the loading overlay, the level's layers, and the mute toggle every mute button
// shares. One of the shell's narrow hosts; the shell implements it, as each of these changes
// several panels, the banner and the volume control together.
#pragma once

#include <memory>

namespace zembra {

class GameBG;

class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;

    // The splash has ended.
    virtual void endIntro() = 0;
    virtual void showGameModeScreen() = 0;
    virtual void showLevelMapScreen() = 0;
    virtual void showHelpScreen() = 0;
    virtual void showSetting() = 0;
    // The store from the menus: the board and every screen go first.
    virtual void showStore() = 0;
    // The in-game help pages over the hidden, paused level (removes the pause menu).
    virtual void showHelpScreen2() = 0;
    // Drops the pages' listeners, then clears them.
    virtual void clearHelpScreen2() = 0;
    virtual void showLoadingScreen() = 0;
    virtual void hideLoadingScreen() = 0;
    // Shows or hides what frames a level (board backdrop, bars, valet bar) and, the other way
    // round, the menu backdrop.
    virtual void setLevelLayersVisible(bool shown) = 0;
    // The menu backdrop with its corner buttons; null before the splash has ended.
    virtual std::shared_ptr<GameBG> gameBG() const = 0;
    // The mute toggle every mute button shares.
    virtual void onMute() = 0;
};

}  // namespace zembra
