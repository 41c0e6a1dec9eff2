// The base of every node of the display tree. Its transform fields are plain public data, as the
// game parts and the tweens set them directly; everything derived (matrices, boxes) is computed
// on demand, so there is nothing to keep in sync.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

namespace zembra {

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;   // degrees, clockwise
    double alpha = 1;
    bool visible = true;
};

}  // namespace zembra
