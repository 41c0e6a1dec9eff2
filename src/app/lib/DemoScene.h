// A small scene that shows the runtime at work before the game's screens exist: a row of
// shapes, a text and a button that counts its clicks, with a tween that runs on each click.
#pragma once

#include "app/lib/GameRoot.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweens.h"

namespace zembra {

class DemoScene : public GameRoot {
public:
    explicit DemoScene(Tweens& tweens);
    std::shared_ptr<DisplayObject> display() override { return root_; }
    nlohmann::json state() override;
    std::optional<Point> cellCentre(int, int) override { return std::nullopt; }
    bool startValet(std::string& whyNot) override {
        whyNot = "no level is up (the demo scene has no board)";
        return false;
    }

private:
    Tweens& tweens_;
    std::shared_ptr<Container> root_;
    std::shared_ptr<TextField> counter_;
    int clicks_ = 0;
};

}  // namespace zembra
