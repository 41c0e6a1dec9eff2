/*
 * Chooses the root object for a run, the demo scene when the demo option is set and the shell
 * otherwise, and pairs the saved-state store's name with its rules.
 */
#include "app/lib/GameFactory.h"

#include "app/lib/DemoScene.h"
#include "app/lib/ShellRoot.h"
#include "shell/SavedState.h"
#include "shell/SavedStateRules.h"

namespace zembra {

std::unique_ptr<GameRoot> makeGameRoot(GameSession& session, const Services& services, const AppOptions& options) {
    if (options.demo) return std::make_unique<DemoScene>(session.tweens());
    return std::make_unique<ShellRoot>(session, services, options);
}

std::map<std::string, std::shared_ptr<StoreRules>> savedStoreRules() {
    return {{SavedState::STORE_NAME, std::make_shared<SavedStateRules>()}};
}

}  // namespace zembra
