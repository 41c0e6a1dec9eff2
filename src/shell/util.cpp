/*
 * Decides phone or tablet by bringing the measured DPI to one of four classes, which then both
 * scales the longer screen edge and picks the limit it is held against.
 */
#include "shell/util.h"

#include <algorithm>
#include <cmath>

namespace zembra {

double util::distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

int util::standardDpi(double dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) return DPI_MEDIUM;
    if (dpi <= 140) return DPI_LOW;
    if (dpi <= 200) return DPI_MEDIUM;
    if (dpi <= 280) return DPI_HIGH;
    return DPI_EXTRA_HIGH;
}

double util::phoneMaxLongEdge(int standardisedDpi) {
    switch (standardisedDpi) {
        case DPI_LOW: return 432;
        case DPI_MEDIUM: return 480;
        case DPI_HIGH: return 1024;
        default: return 960;
    }
}

bool util::isPhone(int pixelWidth, int pixelHeight, double dpi) {
    const int dpiClass = standardDpi(dpi);
    // With 1280x800 at 250 DPI the class is 240, so 1280 / 1.5 is about 853, within 1024: a phone.
    const double longEdge = std::max({pixelWidth, pixelHeight, 0});
    return longEdge / (dpiClass / 160.0) <= phoneMaxLongEdge(dpiClass);
}

}  // namespace zembra
