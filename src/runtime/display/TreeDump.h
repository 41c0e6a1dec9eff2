// A display subtree as JSON, for the scenario runner's `dump` and for test failure messages:
// each object gives "name", "type", "visible", "x", "y"; a clip adds "frame" (and "label" when
// it has one), a text field "text", a container "children" (in drawing order).
//
// Each object also gives what a player (or a script) needs to press it:
// - "bounds": [x, y, w, h], its box in stage space as getBounds(nullptr) gives it (invisible
//   descendants included), or null when it draws nothing;
// - "interactive": whether a press on what it draws reaches a pointer listener (pointerDown,
//   pointerMove, pointerUp, click, swipe), exactly as the stage picks a target. That holds when
//   it is on the stage, it and every ancestor are visible, something in it is drawn, and either
//   * an ancestor (the topmost such) or the object itself is a container with mouseChildren
//     false: then that container takes the press, so it must be mouseEnabled and it or an
//     ancestor must listen; or
//   * otherwise something in it can be the target (the object itself, or a descendant, that is
//     mouseEnabled and draws content of its own under a transform that has not collapsed) and
//     the object or an ancestor listens.
//   A mouseEnabled false container still lets its children take presses; alpha does not matter;
//   objects drawn on top are not considered. Listeners of the stage itself do not count: the
//   stage hears every press, wherever it lands.
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObject.h"

namespace zembra {

nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace zembra
