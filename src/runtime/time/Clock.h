// The single source of time for the runtime, in milliseconds. Nothing in the runtime reads a
// wall clock: the SDL loop feeds this from real time, the headless platform from its script, so
// a whole session replays identically. Time only ever moves forward.
#pragma once

#include "runtime/time/LogSink.h"

namespace zembra {

class Clock {
public:
    explicit Clock(double startMs = 0);

    double now() const { return nowMs_; }

    // A negative or non-finite step is refused (logged) and the clock keeps its time.
    void advance(double ms);
    // Moves to an absolute time; a time in the past is refused, so callers can compute exact
    // frame instants without accumulating rounding.
    void advanceTo(double ms);

    void setLogSink(LogSink sink) { log_ = std::move(sink); }

private:
    double nowMs_;
    LogSink log_;
};

}  // namespace zembra
