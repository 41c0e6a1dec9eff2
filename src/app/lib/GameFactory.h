// Builds the root object the app runs: the game's shell, or the demo scene.
#pragma once

#include <memory>

#include "app/lib/GameRoot.h"
#include "runtime/GameSession.h"
#include "app/lib/Options.h"
#include "runtime/services/Services.h"

namespace zembra {

std::unique_ptr<GameRoot> makeGameRoot(GameSession& session, const Services& services, const AppOptions& options);

}  // namespace zembra
