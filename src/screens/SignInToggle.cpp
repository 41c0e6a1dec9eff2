#include "screens/SignInToggle.h"

#include "runtime/display/EventType.h"
#include "screens/SignInHost.h"

namespace zembra {

SignInToggle::SignInToggle(SignInHost& host, std::shared_ptr<Clip> loginMc, std::string source)
    : host_(host), loginMc_(std::move(loginMc)), source_(std::move(source)) {}

SignInToggle::~SignInToggle() { release(); }

void SignInToggle::setUp() {
    // A player signed in from an earlier run but offline now is signed out.
    host_.signOutIfOffline();
    showSignIn();
}

void SignInToggle::wire() {
    if (click_ == 0) click_ = loginMc_->addEventListener(EventType::CLICK, [this](Event&) { onSignIn(); });
    if (changed_ == 0) changed_ = host_.signInChanged().add([this](bool) { showSignIn(); });
}

void SignInToggle::release() {
    if (click_ != 0) loginMc_->removeEventListener(click_);
    click_ = 0;
    if (changed_ != 0) host_.signInChanged().remove(changed_);
    changed_ = 0;
}

void SignInToggle::showSignIn() { loginMc_->gotoAndStop(host_.isSignedIn() ? FRAME_SIGNED_IN : FRAME_SIGNED_OUT); }

void SignInToggle::onSignIn() {
    // Offline the alert; signed out the event and a sign-in; signed in a sign-out.
    host_.signInToggle(source_);
}

}  // namespace zembra
