// The sign-in toggle of the intro and the settings screen, `loginMc`: frame 1 while signed out
// (a touch signs in), frame 2 while signed in (a touch signs out). Its frame follows the shell's
// signInChanged while it is wired, so it changes when the answer comes, not when it is touched. Without the network a touch only brings up the connectivity alert.
#pragma once

#include <memory>
#include <string>

#include "runtime/Signal.h"
#include "runtime/display/Clip.h"

namespace zembra {

class SignInHost;

class SignInToggle {
public:
    static constexpr int FRAME_SIGNED_OUT = 1;
    static constexpr int FRAME_SIGNED_IN = 2;

    // `source` names the screen in the "Google Sign In" event.
    SignInToggle(SignInHost& host, std::shared_ptr<Clip> loginMc, std::string source);
    ~SignInToggle();
    SignInToggle(const SignInToggle&) = delete;
    SignInToggle& operator=(const SignInToggle&) = delete;

    // The frame from the sign-in; a player signed in but offline is signed out first.
    void setUp();
    // Listens to touches and to the client's reports; release stops both.
    void wire();
    void release();
    // The frame from whether the player is signed in now.
    void showSignIn();
    void onSignIn();

private:
    SignInHost& host_;
    std::shared_ptr<Clip> loginMc_;
    std::string source_;
    ListenerId click_ = 0;
    Signal<bool>::SlotId changed_ = 0;
};

}  // namespace zembra
