#include "runtime/time/Timer.h"

#include <cmath>
#include <string>

namespace zembra {

namespace {
// Clock steps are sums of frame times; a hair of rounding must not delay a tick by a frame.
constexpr double FIRE_EPSILON_MS = 1e-6;
}  // namespace

Timer::Timer(Timers& timers, double delayMs, int repeatCount)
    : timers_(&timers), delayMs_(MIN_DELAY_MS), repeatCount_(0) {
    timers.enroll(this);
    setDelay(delayMs);
    setRepeatCount(repeatCount);
}

Timer::~Timer() {
    *alive_ = false;
    if (timers_) timers_->withdraw(this);
}

double Timer::sanitizeDelay(double delayMs) const {
    if (std::isfinite(delayMs) && delayMs >= MIN_DELAY_MS) return delayMs;
    if (timers_) {
        logTo(timers_->logSink(), "Timer: delay " + std::to_string(delayMs) + " ms raised to " +
                                      std::to_string(MIN_DELAY_MS) + " ms");
    }
    return MIN_DELAY_MS;
}

void Timer::setDelay(double delayMs) { delayMs_ = sanitizeDelay(delayMs); }

void Timer::setRepeatCount(int repeatCount) {
    if (repeatCount < 0) {
        if (timers_) logTo(timers_->logSink(), "Timer: repeat count " + std::to_string(repeatCount) + " taken as 0 (forever)");
        repeatCount = 0;
    }
    repeatCount_ = repeatCount;
}

void Timer::start() {
    if (running_) return;
    if (!timers_) return;   // its scheduler is gone; nothing could ever fire it
    running_ = true;
    ++generation_;
    nextFireMs_ = timers_->clock().now() + delayMs_;
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
    running_ = false;
    count_ = 0;
    ++generation_;
}

void Timer::fireDue(double now) {
    // Hold our own token: a slot may destroy this timer.
    const std::shared_ptr<bool> alive = alive_;
    while (running_ && now + FIRE_EPSILON_MS >= nextFireMs_) {
        ++count_;
        // The next tick is due one delay after this one was, not after "now", so ticks never drift.
        nextFireMs_ += delayMs_;
        const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
        if (last) running_ = false;
        const unsigned generation = generation_;
        tick.dispatch();
        if (!*alive) return;
        if (last && generation == generation_) {
            complete.dispatch();
            if (!*alive) return;
        }
    }
}

}  // namespace zembra
