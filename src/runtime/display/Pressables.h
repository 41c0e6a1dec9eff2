// The controls a pointer could press on the stage right now, for the keyboard's focus: every
// object that hears clicks or presses, is mouse-enabled and visible with all its parents, and
// that a press somewhere on it would reach (nothing drawn over it takes the press first).
// Surfaces are left out: an object that holds other such controls, or that covers more than
// half the stage (a drag area, the board, a popup's backdrop), is not a button.
//
// Listed in reading order: rows from the top, controls whose centres lie within half a
// control's height of the row's first sharing it, each row from the left.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/NavKey.h"
#include "runtime/display/Stage.h"

namespace zembra {

class Pressables {
public:
    using List = std::vector<std::shared_ptr<DisplayObject>>;

    // The controls on the stage, in reading order.
    static List onStage(Stage& stage);
    // Whether the object hears presses itself (clicks or pointer presses) and is mouse-enabled.
    static bool isControl(const DisplayObject& object);
    // Where a press reaches the control: its centre when that lands on it, else the first point
    // of a grid over its box that does; none when the control is covered or off the stage.
    static std::optional<Point> pressPoint(Stage& stage, const DisplayObject& control);
    // Sorts controls into reading order.
    static void readingOrder(List& controls);
    // The control an arrow key leads to from `from`: the nearest whose centre lies that way,
    // straying sideways counting double; null when none does (or the key is no arrow).
    static std::shared_ptr<DisplayObject> toward(const List& controls, const DisplayObject& from, NavKey arrow);
    // The control `delta` places after `from` in the list, wrapping; the first (or, going back,
    // the last) when `from` is not in it; null for an empty list.
    static std::shared_ptr<DisplayObject> stepFrom(const List& controls, const DisplayObject* from, int delta);
};

}  // namespace zembra
