/*
 * Derives wall time from the game clock: a base time plus the whole milliseconds the clock has
 * moved since the base was set. With base 1000 set at clock 250.9, a clock of 400.2 gives 1000 +
 * (400 - 250) = 1150.
 */
#include "platform/headless/HeadlessDateTime.h"

#include <cmath>

#include "runtime/services/CivilCalendar.h"

namespace zembra {

HeadlessDateTime::HeadlessDateTime(const Clock* clock, std::int64_t startEpochMs)
    : clock_(clock), baseEpochMs_(startEpochMs), clockAtBaseMs_(clockMs()) {}

std::int64_t HeadlessDateTime::clockMs() const {
    // Without a clock, time stands still until setNow() moves it.
    if (clock_ == nullptr) return 0;
    // The game clock counts fractional milliseconds; the wall clock whole ones, rounded down.
    return static_cast<std::int64_t>(std::floor(clock_->now()));
}

std::int64_t HeadlessDateTime::nowEpochMs() const { return baseEpochMs_ + (clockMs() - clockAtBaseMs_); }

void HeadlessDateTime::setNow(std::int64_t epochMs) {
    baseEpochMs_ = epochMs;
    clockAtBaseMs_ = clockMs();
}

LocalTime HeadlessDateTime::toLocal(std::int64_t epochMs) const {
    // Widened to 64 bits before multiplying. An offset of 120 adds 7,200,000 ms, and fromLocal()
    // subtracts the same amount.
    return CivilCalendar::fromMs(epochMs + std::int64_t{offsetMinutes_} * 60'000);
}

std::int64_t HeadlessDateTime::fromLocal(const LocalTime& local) const {
    return CivilCalendar::toMs(local) - std::int64_t{offsetMinutes_} * 60'000;
}

}  // namespace zembra
