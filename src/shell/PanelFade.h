// Fades a panel in as it enters its layer, so a screen or popup change is not a one-frame cut.
// The fade only draws: the panel is in the tree and takes touches from its first frame, and no
// game timing waits on it. It tweens a stand-in of its own and copies the level onto the panel,
// so nothing that kills the panel's own tweens can leave it half-faded; when the fade ends (or
// the panel leaves early) the panel is left at full alpha and nothing more runs, so an idle game
// sleeps again after a fifth of a second.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/tween/TweenGroup.h"

namespace zembra {

class PanelFade {
public:
    static constexpr double SECONDS = 0.2;

    explicit PanelFade(Tweens& tweens) : group_(tweens) {}
    PanelFade(const PanelFade&) = delete;
    PanelFade& operator=(const PanelFade&) = delete;

    // Starts the panel from clear; a panel already fading starts over.
    void begin(const std::shared_ptr<DisplayObject>& panel);
    // Full alpha at once and no fade left for the panel (it leaves, or must show whole).
    void end(const DisplayObject& panel);
    bool isFading(const DisplayObject& panel) const;

private:
    struct Fade {
        std::weak_ptr<DisplayObject> panel;
        const DisplayObject* raw = nullptr;   // identity only
        std::shared_ptr<DisplayObject> level;
        TweenId tween = 0;
    };

    void drop(const DisplayObject* panel);

    TweenGroup group_;
    std::vector<Fade> fades_;
};

}  // namespace zembra
