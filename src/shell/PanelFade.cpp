/*
 * Runs at most one short fade per panel. begin tweens the alpha of a private object, and each
 * update copies it to the panel; both the tween's finish and end() go through drop, which sets
 * full alpha and forgets the entry. Panels are held weakly and matched by address, so a panel
 * destroyed mid-fade is simply skipped.
 */
#include "shell/PanelFade.h"

#include <algorithm>

namespace zembra {

void PanelFade::begin(const std::shared_ptr<DisplayObject>& panel) {
    if (!panel) return;
    end(*panel);
    Fade fade{panel, panel.get(), std::make_shared<DisplayObject>(), 0};
    fade.level->alpha = 0;
    panel->alpha = 0;
    const std::weak_ptr<DisplayObject> weak = panel;
    const std::weak_ptr<DisplayObject> level = fade.level;
    const DisplayObject* raw = panel.get();
    TweenProps props;
    props.alpha = 1;
    fade.tween = group_.to(
        fade.level, SECONDS, props, Ease::QuadOut, [this, raw] { drop(raw); },
        [weak, level] {
            const auto target = weak.lock();
            const auto source = level.lock();
            if (target && source) target->alpha = source->alpha;
        });
    fades_.push_back(std::move(fade));
}

void PanelFade::end(const DisplayObject& panel) {
    const auto found = std::find_if(fades_.begin(), fades_.end(), [&](const Fade& f) { return f.raw == &panel; });
    if (found == fades_.end()) return;
    // Killed before the entry goes: left running, the old tween could finish later and drop a
    // newer fade of the same panel, since drop matches by address alone.
    group_.engine().kill(found->tween);
    drop(&panel);
}

bool PanelFade::isFading(const DisplayObject& panel) const {
    return std::any_of(fades_.begin(), fades_.end(), [&](const Fade& f) { return f.raw == &panel; });
}

void PanelFade::drop(const DisplayObject* panel) {
    const auto found = std::find_if(fades_.begin(), fades_.end(), [&](const Fade& f) { return f.raw == panel; });
    if (found == fades_.end()) return;
    if (const auto target = found->panel.lock()) target->alpha = 1;
    fades_.erase(found);
}

}  // namespace zembra
