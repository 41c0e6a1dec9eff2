#include "screens/SignInToggle.h"

#include "runtime/display/EventType.h"
#include "screens/ScreenHost.h"

namespace zembra {

SignInToggle::SignInToggle(ScreenHost& host, std::shared_ptr<Clip> loginMc, std::string source)
    : host_(host), loginMc_(std::move(loginMc)), source_(std::move(source)) {}

SignInToggle::~SignInToggle() { release(); }

void SignInToggle::setUp() {
    // A player signed in from an earlier run but offline now is signed out.
    host_.signOutIfOffline();
    showSignIn();
}

void SignInToggle::wire() {
    if (click_ == 0) click_ = loginMc_->addEventListener(EventType::CLICK, [this](Event&) { onSignIn(); });
    if (services_) return;
    services_ = host_.context().services.gameServices;
    if (!services_) return;
    signedIn_ = services_->onSignedIn.add([this] { showSignIn(); });
    signedOut_ = services_->onSignedOut.add([this] { showSignIn(); });
    failed_ = services_->onSignInFailed.add([this] { showSignIn(); });
}

void SignInToggle::release() {
    if (click_ != 0) loginMc_->removeEventListener(click_);
    click_ = 0;
    if (!services_) return;
    services_->onSignedIn.remove(signedIn_);
    services_->onSignedOut.remove(signedOut_);
    services_->onSignInFailed.remove(failed_);
    signedIn_ = signedOut_ = failed_ = 0;
    services_.reset();
}

void SignInToggle::showSignIn() { loginMc_->gotoAndStop(host_.isSignedIn() ? FRAME_SIGNED_IN : FRAME_SIGNED_OUT); }

void SignInToggle::onSignIn() {
    // Offline the alert; signed out the event and a sign-in; signed in a sign-out.
    host_.signInToggle(source_);
}

}  // namespace zembra
