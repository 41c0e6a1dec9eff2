// The keyboard's focus, drawn: a bright rounded ring with a dark edge around the focused
// control, readable on light and dark art alike. It sits on top of the stage, takes no touches,
// and follows its control every frame (a popup sliding in, the map scrolling); while the
// control is off the stage or hidden, the ring is hidden too. Whoever owns the focus says which
// control it rings and whether the ring shows at all (after a pointer press it hides until a
// key moves the focus again).
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Shape.h"

namespace zembra {

class FocusRing : public Shape {
public:
    static constexpr double MARGIN = 6;
    static constexpr double WIDTH = 5;
    static constexpr std::uint32_t COLOUR = 0xFFD21F;
    static constexpr std::uint32_t EDGE_COLOUR = 0x1A1A1A;

    // `follow` names the control to ring on each frame (null: none).
    explicit FocusRing(std::function<std::shared_ptr<DisplayObject>()> follow);

    // Redraws around the control now (null hides the ring).
    void ring(const DisplayObject* control);
    // Whether it is shown at all; off, it stays hidden whatever it follows.
    void setShown(bool on);
    bool shown() const { return shown_; }

    const char* typeName() const override { return "FocusRing"; }

private:
    std::function<std::shared_ptr<DisplayObject>()> follow_;
    Rect drawn_;
    bool shown_ = false;
};

}  // namespace zembra
