/*
 * Clamps the elapsed fraction and applies the chosen curve's formula, keeping nothing between
 * calls.
 */
#include "runtime/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace zembra {

namespace {

// Four parabolic hops of falling height, the last one landing on 1.
double bounceOut(double t) {
    // K is D squared, so the first hop reaches 1 exactly at t = 1 / D, where the next begins.
    constexpr double K = 7.5625;
    constexpr double D = 2.75;
    if (t < 1 / D) return K * t * t;
    if (t < 2 / D) {
        t -= 1.5 / D;
        return K * t * t + 0.75;
    }
    if (t < 2.5 / D) {
        t -= 2.25 / D;
        return K * t * t + 0.9375;
    }
    // At t = 1 the shifted t is 0.125 / D, giving 0.015625 + 0.984375 = 1.
    t -= 2.625 / D;
    return K * t * t + 0.984375;
}

}  // namespace

double ease(Ease curve, double t) {
    // Tested first because clamp would pass NaN through.
    if (std::isnan(t)) return 0;
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        case Ease::BounceOut: return bounceOut(t);
    }
    return t;
}

std::string_view easeName(Ease curve) {
    switch (curve) {
        case Ease::Linear: return "Linear";
        case Ease::QuadIn: return "QuadIn";
        case Ease::QuadOut: return "QuadOut";
        case Ease::BounceOut: return "BounceOut";
    }
    return "?";
}

}  // namespace zembra
