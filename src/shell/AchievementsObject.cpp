#include "shell/AchievementsObject.h"

namespace zembra {

AchievementsObject::AchievementsObject(std::shared_ptr<GameServices> gameServices, std::shared_ptr<Log> log)
    : gameServices_(std::move(gameServices)), log_(std::move(log)) {
    name = NAME;
    mouseEnabled = false;
    if (!gameServices_) {
        if (log_) log_->write("achievements: no game-services client; the player stays signed out");
        return;
    }
    // The reports arrive from the client's own events too (sign-ins the screens start), so the
    // flag follows them rather than the answer to this one call.
    signedIn_ = gameServices_->onSignedIn.add([this] { GLoggedIn = true; });
    signedOut_ = gameServices_->onSignedOut.add([this] { GLoggedIn = false; });
    signInFailed_ = gameServices_->onSignInFailed.add([this] {
        GLoggedIn = false;
        if (log_) log_->write("achievements: not signed in; grants wait in the offline table");
    });
    GLoggedIn = gameServices_->isSignedIn();
    gameServices_->signIn();
}

AchievementsObject::~AchievementsObject() {
    if (!gameServices_) return;
    gameServices_->onSignedIn.remove(signedIn_);
    gameServices_->onSignedOut.remove(signedOut_);
    gameServices_->onSignInFailed.remove(signInFailed_);
}

}  // namespace zembra
