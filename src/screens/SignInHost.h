// What a screen asks of the shell about the game services: signing in and out, and the
// achievements. One of the shell's narrow hosts: a part that needs only this takes only this
// (the sign-in toggle does), and can be tried on a small fake without a game.
#pragma once

#include <string>

#include "runtime/Signal.h"

namespace zembra {

class SignInHost {
public:
    virtual ~SignInHost() = default;

    // ---- Achievements ----
    virtual void sendOfflineAchievements() = 0;
    // Marks entry `index` of the offline achievement table earned.
    virtual void unlockOfflineAchievements(int index) = 0;
    virtual void reportAchievement(const std::string& achievementId) = 0;
    // Online: the game services' achievements view, signing in first when needed; offline: the
    // connectivity alert.
    virtual void showAchievements() = 0;

    // ---- Sign-in to the game services (the intro's and the settings' toggles) ----
    virtual bool isSignedIn() const = 0;
    // The toggle's action: offline, the connectivity alert; signed out, the event "Google Sign
    // In" {Source: source} and a sign-in; signed in, a sign-out. The answer comes later, through
    // signInChanged, and the shown screens' "loginMc" clips are set to frame 1 or 2 with it.
    virtual void signInToggle(const std::string& source) = 0;
    // A screen's set-up: a player signed in but without network is signed out.
    virtual void signOutIfOffline() = 0;
    // Dispatched after each sign-in, sign-out or failed sign-in: whether the player is signed in.
    virtual Signal<bool>& signInChanged() = 0;
};

}  // namespace zembra
