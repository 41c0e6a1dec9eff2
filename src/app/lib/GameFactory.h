// Builds the root object the app runs: the game's shell, or the demo scene.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/lib/GameRoot.h"
#include "runtime/GameSession.h"
#include "app/lib/Options.h"
#include "runtime/services/Services.h"
#include "runtime/services/StoreRules.h"

namespace zembra {

std::unique_ptr<GameRoot> makeGameRoot(GameSession& session, const Services& services, const AppOptions& options);

// The rules of the stores that have them, by store name (the saved state's).
std::map<std::string, std::shared_ptr<StoreRules>> savedStoreRules();

}  // namespace zembra
