/*
 * Keeps the earned flags in memory, mirrors them to a local store, and passes unlocks and sign-in
 * requests to a game-services client. A grant takes two calls: unlockOfflineAchievements sets the
 * flag, then sendAchievement asks for the unlock and writes the table. The client answers a
 * sign-in through signals, whose handlers change GLoggedIn, store it and then dispatch
 * signInChanged. Store, client, analytics and log may each be null, so they are tested before a
 * path relies on them.
 */
#include "achievements/AchievementsClass.h"

#include "achievements/AchievementList.h"

namespace zembra {

AchievementsClass::AchievementsClass(AchievementsHost& host, Services services)
    : host_(host), services_(std::move(services)) {
    name = NAME;
    mouseEnabled = false;
    if (services_.stores) {
        store_ = services_.stores->open(STORE_NAME);
    } else {
        logLine("achievements: no local stores; the table lasts this run only");
    }
    const auto& client = services_.gameServices;
    // Subscribed before signIn() below, so that even an answer given during that call reaches the
    // handlers.
    if (client) {
        signedIn_ = client->onSignedIn.add([this] { onSignedIn(); });
        signedOut_ = client->onSignedOut.add([this] { onSignedOut(); });
        signInFailed_ = client->onSignInFailed.add([this] { onSignInFailed(); });
    }
    // Read before the sign-in, so its answer is never written over by the stored flag.
    initOfflineAchievements();
    if (client) {
        client->signIn();
    } else {
        logLine("achievements: no game-services client; the player stays signed out and grants stay in the table");
    }
}

// The slots capture this, and the client is shared and may outlive this object. A slot left behind
// would call into a destroyed object.
AchievementsClass::~AchievementsClass() {
    if (const auto& client = services_.gameServices) {
        client->onSignedIn.remove(signedIn_);
        client->onSignedOut.remove(signedOut_);
        client->onSignInFailed.remove(signInFailed_);
    }
}

void AchievementsClass::logLine(const std::string& line) const {
    if (services_.log) services_.log->write(line);
}

// ---- The table and its store ----

void AchievementsClass::initOfflineAchievements() {
    if (!store_) return;
    // A store without the table key counts as new: a stored GLoggedIn is not looked at, and the
    // all-false table is written at once.
    if (!store_->has(TABLE_KEY)) {
        earned_ = {};
        GLoggedIn = false;
        updateAchievementsDB();
        return;
    }
    const OfflineTable::Read read = OfflineTable::read(store_->get(TABLE_KEY));
    earned_ = read.earned;
    GLoggedIn = false;
    // Signed out is the default, and only a readable stored value replaces it: true, 1 or "1"
    // gives signed in, while an object is logged and leaves false.
    if (store_->has(LOGGED_IN_KEY)) {
        const nlohmann::json stored = store_->get(LOGGED_IN_KEY);
        if (const auto flag = OfflineTable::readFlag(stored)) {
            GLoggedIn = *flag;
        } else {
            logLine("achievements: the stored " + std::string(LOGGED_IN_KEY) + " is " + stored.dump() +
                    "; signed out until the client says otherwise");
        }
    }
    if (!read.reshaped) return;
    for (const std::string& problem : read.problems) logLine("achievements: stored table: " + problem);
    if (read.unreadable) {
        // The copy has to be taken before updateAchievementsDB() below replaces the stored value.
        // An empty return is logged as no copy made.
        const std::string copy = store_->keepCopy("part of the achievement table could not be read");
        logLine("achievements: the table as stored is kept" + (copy.empty() ? std::string(" nowhere (no copy could be made)") : " in " + copy));
    }
    // Written back at once in its own shape, every earned flag kept.
    updateAchievementsDB();
}

void AchievementsClass::updateAchievementsDB() {
    // Both keys are set before the one flush. A failed flush leaves the flags in memory untouched,
    // and the next call sets the whole table again.
    if (!store_) return;
    store_->set(TABLE_KEY, OfflineTable::toJson(earned_));
    store_->set(LOGGED_IN_KEY, GLoggedIn);
    if (!store_->flush()) logLine("achievements: the table could not be written; it is kept for this run");
}

void AchievementsClass::unlockOfflineAchievements(int index) {
    // Index 0 is refused as well, because place 0 is the unused head of the table. Marking a place
    // twice changes nothing.
    if (index < 1 || index > AchievementNames::COUNT) {
        logLine("achievements: there is no table entry " + std::to_string(index) + "; nothing marked");
        return;
    }
    earned_[static_cast<std::size_t>(index)] = true;
}

bool AchievementsClass::isEarned(int index) const {
    // The range test has to stand first: its short circuit keeps a bad index from reaching the
    // array.
    return index >= 1 && index <= AchievementNames::COUNT && earned_[static_cast<std::size_t>(index)];
}

void AchievementsClass::restoreEarned(const OfflineTable::Flags& proven) {
    std::string names;
    for (int i = 1; i <= AchievementNames::COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Flags are merged, never copied: a false in proven clears nothing. With places 1 and 5
        // proven and 1 already earned, only 5 is set and named. An empty names therefore means
        // that nothing changed, and no write follows.
        if (!proven[at] || earned_[at]) continue;
        earned_[at] = true;
        names += (names.empty() ? "" : ", ") + std::string(AchievementNames::nameAt(i));
    }
    if (names.empty()) return;
    logLine("achievements: the saved progress shows " + names + " earned, which the table had lost; set again");
    updateAchievementsDB();
}

// ---- Reports ----

void AchievementsClass::unlock(const std::string& identifier) {
    // Callers must have checked the client, which is used here without a test. The count goes up
    // with each request, not with each confirmed unlock, and an identifier missing from the list
    // is counted under itself.
    const std::string known = AchievementList::nameOf(identifier);
    unlockRequests_[known.empty() ? identifier : known] += 1;
    services_.gameServices->unlockAchievement(identifier);
}

void AchievementsClass::sendAchievement(const std::string& identifier) {
    // Without a network the request is dropped, not queued. The flag written below is what lets
    // sendOfflineAchievements ask for it later.
    if (host_.isNetConnectionAvailable() && services_.gameServices) unlock(identifier);
    updateAchievementsDB();
}

void AchievementsClass::sendOfflineAchievements() {
    if (!host_.isNetConnectionAvailable() || !GLoggedIn || !services_.gameServices) return;
    for (int i = 1; i <= AchievementNames::COUNT; ++i) {
        if (earned_[static_cast<std::size_t>(i)]) unlock(AchievementList::identifierOf(AchievementNames::nameAt(i)));
    }
}

void AchievementsClass::showAchievements() {
    if (!host_.isNetConnectionAvailable()) {
        host_.showNetConnectionAlert();
        return;
    }
    const auto& client = services_.gameServices;
    if (!client) {
        logLine("achievements: no game-services client; the achievements view cannot open");
        return;
    }
    if (GLoggedIn) {
        client->showAchievements();
    } else {
        // Set before signIn(), so a sign-in that succeeds during the call already finds the wish
        // to open the view.
        joyStick = true;
        client->signIn();
    }
}

// ---- Sign-in ----

void AchievementsClass::onSignIn(const std::string& source) {
    if (!host_.isNetConnectionAvailable()) {
        host_.showNetConnectionAlert();
        return;
    }
    const auto& client = services_.gameServices;
    if (!client) {
        logLine("achievements: no game-services client; nothing to sign in to");
        return;
    }
    // Neither outcome changes GLoggedIn here. It follows the client's report, so the toggles keep
    // their state until that arrives.
    if (GLoggedIn) {
        client->signOut();
        return;
    }
    if (services_.analytics) services_.analytics->logEvent("Google Sign In", {{"Source", source}});
    client->signIn();
}

void AchievementsClass::signOutIfOffline() {
    if (host_.isNetConnectionAvailable() || !GLoggedIn) return;
    // Offline nothing confirms it, so the sign-out counts at once.
    GLoggedIn = false;
    // If the client reports this sign-out too, onSignedOut dispatches false a second time, so
    // listeners must accept a repeated value.
    if (services_.gameServices) services_.gameServices->signOut();
    signInChanged.dispatch(false);
}


void AchievementsClass::onSignedIn() {
    GLoggedIn = true;
    updateAchievementsDB();
    signInChanged.dispatch(true);
    // Comes after the dispatch, so listeners know the player is signed in before the view opens.
    if (joyStick && services_.gameServices) services_.gameServices->showAchievements();
}

void AchievementsClass::onSignedOut() {
    GLoggedIn = false;
    updateAchievementsDB();
    signInChanged.dispatch(false);
}

void AchievementsClass::onSignInFailed() {
    GLoggedIn = false;
    // The wish to see the view ends with the failed attempt; otherwise a later sign-in from a
    // toggle would open it unasked.
    joyStick = false;
    updateAchievementsDB();

    signInChanged.dispatch(false);
    logLine("achievements: not signed in; grants wait in the offline table");
}

nlohmann::json AchievementsClass::stateJson() const {
    nlohmann::json earned = nlohmann::json::array();
    for (int i = 1; i <= AchievementNames::COUNT; ++i) {
        if (earned_[static_cast<std::size_t>(i)]) earned.push_back(std::string(AchievementNames::nameAt(i)));
    }
    nlohmann::json requests = nlohmann::json::object();
    for (const auto& [id, count] : unlockRequests_) requests[id] = count;
    return {{"GLoggedIn", GLoggedIn}, {"joyStick", joyStick}, {"earned", earned},
            {"table", OfflineTable::toJson(earned_)}, {"unlockRequests", requests}};
}

}  // namespace zembra
