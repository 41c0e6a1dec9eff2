// The game's link to the game-services client. It keeps the offline table of the achievements
// earned so far in its own store ("zm_achievements", flushed after each change), reports each
// grant while the network is up, reports every earned one again whenever the player is online
// and signed in (nothing records what was sent, so a replay sends them all), follows the
// client's sign-in reports, and opens the client's achievements view, signing in first when
// needed (joyStick: the player asked for the view while signed out).
//
// It is made once by the shell at start-up and sits in the display tree as the root's lowest,
// empty layer. What must not break: a flag in the table only ever goes from false to true, and
// nothing the store holds, however damaged, makes an earned achievement read as not earned
// (OfflineTable says how each shape is read; the saved progress sets again what it proves).
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "achievements/AchievementsHost.h"
#include "achievements/OfflineTable.h"
#include "runtime/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/services/Analytics.h"
#include "runtime/services/GameServices.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class AchievementsClass : public Container {
public:
    static constexpr const char* NAME = "achievementClass";
    static constexpr const char* STORE_NAME = "zm_achievements";
    static constexpr const char* TABLE_KEY = "_offline_achievementArr";
    static constexpr const char* LOGGED_IN_KEY = "GLoggedIn";

    struct Services {
        std::shared_ptr<GameServices> gameServices;
        std::shared_ptr<LocalStores> stores;
        std::shared_ptr<Analytics> analytics;
        std::shared_ptr<Log> log;
    };

    // Subscribes to the client's three reports, loads the table and starts the sign-in. Without
    // a client it logs once and the player stays signed out; without stores the table lasts
    // this run only.
    AchievementsClass(AchievementsHost& host, Services services);
    ~AchievementsClass() override;
    AchievementsClass(const AchievementsClass&) = delete;
    AchievementsClass& operator=(const AchievementsClass&) = delete;

    // Reads the table and GLoggedIn from the store; a new store gets the all-false table.
    void initOfflineAchievements();
    // The table and GLoggedIn into the store, flushed.
    void updateAchievementsDB();
    // Marks place index (1 to 11) earned in memory; written by the sendAchievement that follows.
    void unlockOfflineAchievements(int index);
    // Asks the client to unlock the identifier while the network is up (signed in or not), then
    // writes the table in every case.
    void sendAchievement(const std::string& identifier);
    // Online and signed in: every earned achievement of the table, again.
    void sendOfflineAchievements();
    // Online: the client's view, or (signed out) a sign-in that opens it. Offline: the alert.
    void showAchievements();

    // The sign-in toggles' action: offline, the alert; signed out, "Google Sign In" {Source}
    // and a sign-in; signed in, a sign-out. The toggles follow signInChanged, sent on each answer.
    void onSignIn(const std::string& source);
    // A screen's set-up: a signed-in player without network is signed out.
    void signOutIfOffline();

    // Sets again the places the saved progress proves earned (a level won, valets spent, the
    // rating reward); writes the table when one was missing.
    void restoreEarned(const OfflineTable::Flags& proven);

    bool isEarned(int index) const;
    const OfflineTable::Flags& table() const { return earned_; }
    // Unlocks asked of the client in this run, by constant's name.
    const std::map<std::string, int>& unlockRequests() const { return unlockRequests_; }
    // For the runner's state: the flags, the table in memory and this run's unlock requests.
    nlohmann::json stateJson() const;

    // The player is signed in to the game services (kept in the store).
    bool GLoggedIn = false;
    // The player asked for the view while signed out: open it when a sign-in succeeds. Only a
    // failed sign-in clears it.
    bool joyStick = false;

    // After each sign-in or sign-out report (and a failed sign-in): whether the player is now
    // signed in. The shell passes it on to the screens.
    Signal<bool> signInChanged;

    const char* typeName() const override { return "AchievementsClass"; }

private:
    void onSignedIn();
    void onSignedOut();
    void onSignInFailed();
    void unlock(const std::string& identifier);
    void logLine(const std::string& line) const;

    AchievementsHost& host_;
    Services services_;
    std::shared_ptr<LocalStore> store_;
    OfflineTable::Flags earned_{};
    std::map<std::string, int> unlockRequests_;
    Signal<>::SlotId signedIn_ = 0;
    Signal<>::SlotId signedOut_ = 0;
    Signal<>::SlotId signInFailed_ = 0;
};

}  // namespace zembra
