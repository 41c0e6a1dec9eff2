// The timing curves of the tweens: each maps the elapsed fraction of a tween (0 to 1) to the
// fraction of the change applied. Every curve starts at 0 and ends at 1, which the engine relies
// on for its exact end values.
#pragma once

#include <string_view>

namespace zembra {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,     // the engine's default: fast start, soft stop
    BounceOut,
};

// t outside 0..1 is clamped; not a number counts as 0.
double ease(Ease curve, double t);

std::string_view easeName(Ease curve);

}  // namespace zembra
