// A repeating timer in the manner of the classic engines: every `delay` ms it counts one tick,
// and after `repeatCount` ticks (0 = forever) it stops and signals completion. stop() keeps the
// count, and a later start() waits a whole fresh delay; reset() also zeroes the count. Times come
// from the Clock through Timers, so a 10 000 ms timer fires exactly 10 s of clock time after
// start, in a window or in a test.
#pragma once

#include <memory>

#include "runtime/Signal.h"
#include "runtime/time/Timers.h"

namespace zembra {

class Timer {
public:
    // A delay below MIN_DELAY_MS (or not a number) is raised to it, a negative repeat count
    // becomes 0 (forever); both are logged.
    static constexpr double MIN_DELAY_MS = 1.0;

    Timer(Timers& timers, double delayMs, int repeatCount = 0);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Starts waiting a full delay from now; does nothing while already running.
    void start();
    void stop();
    // Stops and zeroes the count.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    int repeatCount() const { return repeatCount_; }
    // Takes effect from the next tick; a running timer keeps its current wait.
    void setDelay(double delayMs);
    void setRepeatCount(int repeatCount);

    // Dispatched at each tick, after the count went up.
    Signal<> tick;
    // Dispatched after the last tick of a counted timer, unless the tick's slots restarted or
    // reset it.
    Signal<> complete;

private:
    friend class Timers;
    // Called by Timers::update; fires once per delay that has run out by `now`.
    void fireDue(double now);
    double sanitizeDelay(double delayMs) const;

    Timers* timers_;
    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    double nextFireMs_ = 0;
    unsigned generation_ = 0;                  // bumped by start and reset
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zembra
