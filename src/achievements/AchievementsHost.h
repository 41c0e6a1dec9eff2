// What the achievements object asks of the shell: the network flag, the shell's connectivity
// alert and the sign-in toggles of the screens on show. The shell implements it.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Clip.h"

namespace zembra {

class AchievementsHost {
public:
    virtual ~AchievementsHost() = default;

    virtual bool isNetConnectionAvailable() const = 0;
    virtual void showNetConnectionAlert() = 0;
    // The sign-in toggles ("loginMc": frame 1 signed out, frame 2 signed in) of the intro and
    // settings screens, of those that are shown.
    virtual std::vector<std::shared_ptr<Clip>> shownSignInToggles() const = 0;
};

}  // namespace zembra
