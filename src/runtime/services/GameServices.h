// The game-services client: player sign-in and sign-out, achievement unlocks and the platform's
// own achievements view. Sign-in answers later, both to the caller and to every listener of the
// notifications, since the achievements object follows sign-ins that the screens start.
#pragma once

#include <functional>
#include <string>

#include "runtime/Signal.h"

namespace zembra {

class GameServices {
public:
    virtual ~GameServices() = default;

    // done (if given) receives whether the player is signed in afterwards.
    virtual void signIn(std::function<void(bool ok)> done = {}) = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;
    // The answer is not reported; unlocking twice changes nothing.
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    virtual void showAchievements() = 0;

    Signal<> onSignedIn;
    Signal<> onSignedOut;
    Signal<> onSignInFailed;
};

}  // namespace zembra
