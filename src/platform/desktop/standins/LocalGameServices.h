// The desktop's game services: a local player account. Sign-in succeeds when the network can be
// reached (it asks the reachability probe, as the real service needs its servers) and fails
// otherwise; the answer goes to the caller and to the notifications. Sign-ins asked for while
// one is under way share its answer. Sign-out takes effect at once and is announced at the next
// drain of the main queue.
//
// Unlocked achievements are the platform's own record, kept in the "zm_gameservices" store
// (flushed on every change), apart from the game's offline table; only a signed-in player can
// unlock, and only the achievements the game listed exist. The achievements view is an overlay
// listing every achievement with how it is earned and whether it is, closed by its button
// ("achievements/close") or the back key (closeViewOnBack); like the real view it needs a
// signed-in player.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/services/GameServices.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "runtime/services/Reachability.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class LocalGameServices : public GameServices {
public:
    static constexpr const char* STORE_NAME = "zm_gameservices";
    static constexpr const char* UNLOCKED_KEY = "unlocked";
    static constexpr double PANEL_WIDTH = 580;

    struct Listed {
        std::string id;
        std::string title;
        std::string howEarned;   // the row's second line; none when empty
    };

    // achievements: every achievement of the game, in display order.
    LocalGameServices(std::shared_ptr<Container> overlayLayer, MainQueue& queue, Reachability& reachability,
                      std::shared_ptr<LocalStores> stores, std::vector<Listed> achievements,
                      std::shared_ptr<Log> log);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    void signIn(std::function<void(bool ok)> done = {}) override;
    void signOut() override;
    bool isSignedIn() const override { return signedIn_; }
    void unlockAchievement(const std::string& achievementId) override;
    void showAchievements() override;

    bool isUnlocked(const std::string& achievementId) const { return unlocked_.contains(achievementId); }
    bool isViewOpen() const { return view_ != nullptr; }
    // The device's back key: closes an open view and says so, so the key goes no further.
    bool closeViewOnBack();

private:
    void loadUnlocked();
    void saveUnlocked();
    void finishSignIn(bool ok);
    bool isKnown(const std::string& achievementId) const;
    std::shared_ptr<Container> buildView();
    void closeView();

    std::shared_ptr<Container> overlay_;
    MainQueue& queue_;
    Reachability& reachability_;
    std::shared_ptr<LocalStore> store_;
    std::vector<Listed> achievements_;
    std::shared_ptr<Log> log_;
    std::set<std::string> unlocked_;
    std::vector<std::function<void(bool)>> waiting_;   // callers of the sign-in under way
    bool signingIn_ = false;
    bool signedIn_ = false;
    std::shared_ptr<Container> view_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
