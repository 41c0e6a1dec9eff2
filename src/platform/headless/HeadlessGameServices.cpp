/*
 * Calls change or read a small signed-in state and post their announcements to the main queue,
 * where listeners hear them later. The posted closures use this object's members, so each carries
 * a weak reference to alive_ and does nothing once the object is gone.
 */
#include "platform/headless/HeadlessGameServices.h"

namespace zembra {

HeadlessGameServices::HeadlessGameServices(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                           std::shared_ptr<Log> log)
    : queue_(queue), recorder_(std::move(recorder)), log_(std::move(log)) {}

void HeadlessGameServices::signIn(std::function<void(bool ok)> done) {
    if (recorder_) recorder_->record("gameServices.signIn");
    // The outcome is fixed here, so changing the script before the drain affects only later
    // sign-ins.
    const bool ok = signInSucceeds_;
    queue_.post([this, alive = std::weak_ptr<int>(alive_), ok, done = std::move(done)] {
        if (alive.expired()) return;
        signedIn_ = ok;
        if (recorder_) recorder_->record(ok ? "gameServices.signedIn" : "gameServices.signInFailed");
        if (done) done(ok);
        // The callback may have destroyed this object, so the check is repeated before its signals
        // are touched.
        if (alive.expired()) return;
        if (ok) {
            onSignedIn.dispatch();
        } else {
            onSignInFailed.dispatch();
        }
    });
}

void HeadlessGameServices::signOut() {
    if (recorder_) recorder_->record("gameServices.signOut");
    signedIn_ = false;
    queue_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        if (recorder_) recorder_->record("gameServices.signedOut");
        onSignedOut.dispatch();
    });
}

void HeadlessGameServices::unlockAchievement(const std::string& achievementId) {
    if (recorder_) recorder_->record("gameServices.unlockAchievement", achievementId);
    // An unlock while signed out is dropped, not held for a later sign-in; repeating an id leaves
    // the set unchanged.
    if (signedIn_) unlocked_.insert(achievementId);
}

void HeadlessGameServices::showAchievements() {
    if (recorder_) recorder_->record("gameServices.showAchievements");
    if (!signedIn_) {
        if (log_) log_->write("gameServices: the achievements view needs a signed-in player");
        return;
    }
    ++viewsShown_;
}

}  // namespace zembra
