// A display subtree as JSON, for the scenario runner's `dump` and for test failure messages:
// each object gives "name", "type", "visible", "x", "y"; a clip adds "frame" (and "label" when
// it has one), a text field "text", a container "children" (in drawing order).
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObject.h"

namespace zembra {

nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace zembra
