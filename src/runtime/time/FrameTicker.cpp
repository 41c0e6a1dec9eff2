#include "runtime/time/FrameTicker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zembra {

namespace {
// Requested times are sums of script steps; a hair of rounding must not lose a frame.
constexpr double FRAME_EPSILON_MS = 1e-6;
}  // namespace

FrameTicker::FrameTicker(Clock& clock, std::function<void()> onFrame)
    : clock_(clock), onFrame_(std::move(onFrame)), originMs_(clock.now()), targetMs_(clock.now()) {}

double FrameTicker::frameTime(std::int64_t k) const {
    return originMs_ + static_cast<double>(k) * 1000.0 / FRAMES_PER_SECOND;
}

bool FrameTicker::acceptStep(double ms, const char* what) {
    if (!std::isfinite(ms) || ms < 0) {
        logTo(log_, std::string("FrameTicker: refused ") + what + " of " + std::to_string(ms) + " ms");
        return false;
    }
    if (inFrame_) {
        logTo(log_, std::string("FrameTicker: ") + what + " asked from inside a frame; ignored");
        return false;
    }
    return true;
}

int FrameTicker::advance(double ms) {
    if (!acceptStep(ms, "a step")) return 0;
    // Someone may have moved the clock directly; time requested here starts from there.
    targetMs_ = std::max(targetMs_, clock_.now()) + ms;
    const int ran = runDueFrames();
    clock_.advanceTo(std::max(targetMs_, clock_.now()));
    return ran;
}

int FrameTicker::runFrames(int n) {
    if (n <= 0) return 0;
    if (!acceptStep(0, "a frame run")) return 0;
    // Every due frame has run, so the target sits before the next frame: this runs exactly n.
    targetMs_ = std::max(targetMs_, frameTime(frames_ + n));
    return runDueFrames();
}

int FrameTicker::advanceRealTime(double ms) {
    if (!acceptStep(ms, "a real-time step")) return 0;
    targetMs_ = std::max(targetMs_, clock_.now()) + ms;
    const std::int64_t last = frames_ + MAX_CATCH_UP_FRAMES;
    if (frameTime(last + 1) <= targetMs_ + FRAME_EPSILON_MS) {
        // Drop the backlog: the game resumes from its last allowed frame.
        targetMs_ = frameTime(last);
    }
    const int ran = runDueFrames();
    clock_.advanceTo(std::max(targetMs_, clock_.now()));
    return ran;
}

void FrameTicker::skipIdle(double ms) {
    if (!acceptStep(ms, "an idle skip")) return;
    targetMs_ = std::max(targetMs_, clock_.now()) + ms;
    const double passed = (targetMs_ + FRAME_EPSILON_MS - originMs_) * FRAMES_PER_SECOND / 1000.0;
    frames_ = std::max(frames_, static_cast<std::int64_t>(std::floor(passed)));
    clock_.advanceTo(std::max(targetMs_, clock_.now()));
}

int FrameTicker::runDueFrames() {
    int ran = 0;
    while (frameTime(frames_ + 1) <= targetMs_ + FRAME_EPSILON_MS) {
        ++frames_;
        ++ran;
        clock_.advanceTo(std::max(frameTime(frames_), clock_.now()));
        if (onFrame_) {
            inFrame_ = true;
            onFrame_();
            inFrame_ = false;
        }
    }
    return ran;
}

}  // namespace zembra
