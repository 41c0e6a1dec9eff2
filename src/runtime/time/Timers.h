// The scheduler that drives every Timer from the Clock. The loop calls update once per frame.
// A timer's callback may stop, reset or destroy its own timer or any other, so the update walks
// the list by index and a destroyed timer leaves an empty place that is swept afterwards.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/time/Clock.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class Timer;

class Timers {
public:
    explicit Timers(Clock& clock);
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    // Timers still alive afterwards simply stop firing.
    ~Timers();

    // Fires every timer whose time has come, as often as its delay fits into the time passed.
    void update();

    Clock& clock() const { return clock_; }
    // Timers that exist, running or not.
    std::size_t size() const;
    std::size_t runningCount() const;
    // The clock time at which the next running timer fires; empty when none runs. A loop that
    // has nothing else to do may sleep until then.
    std::optional<double> nextDueMs() const;

    void setLogSink(LogSink sink) { log_ = std::move(sink); }
    const LogSink& logSink() const { return log_; }

private:
    friend class Timer;
    void enroll(Timer* timer);
    void withdraw(Timer* timer);

    Clock& clock_;
    LogSink log_;
    std::vector<Timer*> timers_;
    bool updating_ = false;
};

}  // namespace zembra
