// The display properties a tween can move, each optional: only the ones given are animated, and
// only those are taken from other tweens of the same object when this one starts.
#pragma once

#include <optional>

namespace zembra {

struct TweenProps {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<double> rotation;   // degrees, clockwise; interpolated as a plain number
    std::optional<double> alpha;
};

}  // namespace zembra
