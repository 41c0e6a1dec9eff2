// The achievements object's place in the display tree: made once at start-up as the lowest layer
// of the root, it has no picture of its own and sits there so it can reach the shell. Creating it
// starts the game-services sign-in, and it follows the client's sign-in and sign-out reports so
// the screens can ask whether the player is signed in. Grants reach the shell's
// achievementReporter, which logs them when nothing is plugged in.
#pragma once

#include <memory>

#include "runtime/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/services/GameServices.h"
#include "runtime/services/Log.h"

namespace zembra {

class AchievementsObject : public Container {
public:
    static constexpr const char* NAME = "achievementClass";

    // Starts the sign-in; without a game-services client it logs and stays signed out.
    AchievementsObject(std::shared_ptr<GameServices> gameServices, std::shared_ptr<Log> log);
    ~AchievementsObject() override;

    // The player is signed in to the game services, as the client last reported.
    bool GLoggedIn = false;

    const char* typeName() const override { return "AchievementsObject"; }

private:
    std::shared_ptr<GameServices> gameServices_;
    std::shared_ptr<Log> log_;
    Signal<>::SlotId signedIn_ = 0;
    Signal<>::SlotId signedOut_ = 0;
    Signal<>::SlotId signInFailed_ = 0;
};

}  // namespace zembra
