// A display object that draws vector graphics. Its box is the box of its drawing commands, so
// hit tests agree with what is on screen.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace zembra {

class Shape : public DisplayObject {
public:
    Graphics graphics;

    Rect contentBounds() const override { return graphics.bounds(); }
    const char* typeName() const override { return "Shape"; }
};

}  // namespace zembra
