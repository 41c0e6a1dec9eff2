// Game services under script control: a sign-in answers at the next drain with the scripted
// outcome ("signin ok" / "signin fail"), to the caller and to the notifications; a sign-out
// takes effect at once and is announced at the next drain. Unlocks reach the platform only for
// a signed-in player, and the achievements view opens only for one; both are recorded either way.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/GameServices.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessGameServices : public GameServices {
public:
    HeadlessGameServices(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    void signIn(std::function<void(bool ok)> done = {}) override;
    void signOut() override;
    bool isSignedIn() const override { return signedIn_; }
    void unlockAchievement(const std::string& achievementId) override;
    void showAchievements() override;

    // How the sign-ins from now on end; they succeed unless told otherwise.
    void setSignInSucceeds(bool ok) { signInSucceeds_ = ok; }
    // Achievements the platform holds as unlocked.
    const std::set<std::string>& unlocked() const { return unlocked_; }
    std::size_t achievementsViewsShown() const { return viewsShown_; }

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::set<std::string> unlocked_;
    std::size_t viewsShown_ = 0;
    bool signedIn_ = false;
    bool signInSucceeds_ = true;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
