/*
 * Two guarded ways to move one stored time, by a step or to an instant.
 */
#include "runtime/time/Clock.h"

#include <cmath>
#include <string>

namespace zembra {

// A NaN start would defeat the test in advanceTo, since no number compares below NaN.
Clock::Clock(double startMs) : nowMs_(std::isfinite(startMs) ? startMs : 0) {}

void Clock::advance(double ms) {
    if (!std::isfinite(ms) || ms < 0) {
        logTo(log_, "Clock: refused a step of " + std::to_string(ms) + " ms");
        return;
    }
    nowMs_ += ms;
}

void Clock::advanceTo(double ms) {
    // The current time itself passes, which FrameTicker needs.
    if (!std::isfinite(ms) || ms < nowMs_) {
        logTo(log_, "Clock: refused to move from " + std::to_string(nowMs_) + " ms back to " +
                        std::to_string(ms) + " ms");
        return;
    }
    nowMs_ = ms;
}

}  // namespace zembra
