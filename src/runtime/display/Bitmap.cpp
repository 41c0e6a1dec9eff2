/*
 * Resolves the draw size per axis: the given size, else a valid image's, else 0.
 */
#include "runtime/display/Bitmap.h"

#include <cmath>

namespace zembra {

namespace {
// NaN, infinity and negatives count as no size.
double positiveOrZero(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

Bitmap::Bitmap(std::shared_ptr<const Image> picture, double drawWidth, double drawHeight)
    : image(std::move(picture)), width(drawWidth), height(drawHeight) {}

double Bitmap::drawWidth() const {
    // Width 50 alone on a 200 by 100 image draws 50 by 100.
    if (const double w = positiveOrZero(width); w > 0) return w;
    return image && image->valid() ? image->width : 0;
}

double Bitmap::drawHeight() const {
    if (const double h = positiveOrZero(height); h > 0) return h;
    return image && image->valid() ? image->height : 0;
}

}  // namespace zembra
