// The menus around the levels: the menu backdrop ("GameBG") with its four corner buttons, the
// main menu ("GameModeScreen") and the settings screen ("Setting"). The menus draw no backdrop
// of their own, so the lot of the menu backdrop and its corner buttons show round them; the
// corner buttons sit clear of the banner at the top centre and of the help pages' dots.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace zembra {

class MenuArt {
public:
    // Where the corner buttons sit.
    static constexpr double CORNER_RADIUS = 36;
    static constexpr double CORNER_INSET = 62;
    static constexpr double CORNER_TOP = 62;
    static constexpr double CORNER_BOTTOM = 890;

    static void buildGameBG(Clip& backdrop);
    static void buildGameModeScreen(Clip& menu);
    static void buildSetting(Clip& setting);

    // The sign-in toggle of the intro and the settings: frame 1 "SIGN IN", frame 2 "SIGN OUT".
    static std::shared_ptr<Clip> signInToggle(double centreX, double centreY);
    // An on/off switch named `name`: frame 1 off, frame 2 on.
    static std::shared_ptr<Clip> onOffSwitch(const std::string& name, double centreX, double centreY);
};

}  // namespace zembra
