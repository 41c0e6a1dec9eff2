// A picture drawn into a box: a downloaded promotion, a cached render. The image is shared and
// immutable; the box is the draw size, or the image's own size when no size is given. A bitmap
// whose picture has not arrived yet still has its box, so the layout does not jump.
#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Image.h"

namespace zembra {

class Bitmap : public DisplayObject {
public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<const Image> picture, double drawWidth = 0, double drawHeight = 0);

    std::shared_ptr<const Image> image;
    double width = 0;    // 0: the image's width
    double height = 0;   // 0: the image's height
    bool smoothing = true;

    // The draw size after the defaults; 0 when there is neither a size nor a valid image.
    double drawWidth() const;
    double drawHeight() const;

    Rect contentBounds() const override { return {0, 0, drawWidth(), drawHeight()}; }
    const char* typeName() const override { return "Bitmap"; }
};

}  // namespace zembra
