#include "app/lib/GameFactory.h"

#include "app/lib/DemoScene.h"

namespace zembra {

std::unique_ptr<GameRoot> makeGameRoot(GameSession& session, const Services&, const AppOptions&) {
    return std::make_unique<DemoScene>(session.tweens());
}

}  // namespace zembra
