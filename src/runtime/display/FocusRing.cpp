/*
 * Keeps a ring drawn around one control. Each ENTER_FRAME event asks follow_ for the control and
 * passes it to ring, which settles visibility, stacking and redrawing. setShown hides at once, but
 * turning it on shows nothing until the next ring call.
 */
#include "runtime/display/FocusRing.h"

#include <algorithm>

#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"

namespace zembra {

FocusRing::FocusRing(std::function<std::shared_ptr<DisplayObject>()> follow) : follow_(std::move(follow)) {
    name = "focusRing";
    mouseEnabled = false;
    visible = false;
    addEventListener(EventType::ENTER_FRAME, [this](Event&) {
        if (!shown_) return;
        const auto control = follow_ ? follow_() : nullptr;
        ring(control.get());
    });
}

void FocusRing::setShown(bool on) {
    shown_ = on;
    if (!on) visible = false;
}

void FocusRing::ring(const DisplayObject* control) {
    bool onStage = control && control->stage();
    for (const DisplayObject* o = control; onStage && o; o = o->parent()) onStage = o->visible;
    if (!shown_ || !onStage) {
        visible = false;
        return;
    }
    // Kept the topmost child of the stage, above anything added since.
    if (Container* top = parent(); top && top->getChildIndex(this) != top->numChildren() - 1) {
        top->setChildIndex(this, top->numChildren() - 1);
    }
    visible = true;
    // The box is in stage space, so the drawing fits only while the ring sits untransformed on the
    // stage.
    const Rect box = control->getBounds(nullptr);
    // An unchanged box keeps the commands and their version; the empty check still forces the
    // first drawing.
    if (box.x == drawn_.x && box.y == drawn_.y && box.width == drawn_.width && box.height == drawn_.height &&
        !graphics.empty()) {
        return;
    }
    drawn_ = box;
    graphics.clear();
    // A 100 by 40 box gives a 112 by 52 ring with radius 26.
    const double left = box.x - MARGIN, top = box.y - MARGIN, w = box.width + 2 * MARGIN, h = box.height + 2 * MARGIN;
    // Most controls are round or pill-shaped: the ring follows the same curve.
    const double radius = std::min(w, h) / 2;
    // Drawn first and 4 wider, the edge shows 2 units on either side of the bright stroke.
    graphics.lineStyle(WIDTH + 4, EDGE_COLOUR, 0.8);
    graphics.drawRoundRect(left, top, w, h, radius);
    graphics.lineStyle(WIDTH, COLOUR);
    graphics.drawRoundRect(left, top, w, h, radius);
}

}  // namespace zembra
