// A settable wall clock. It can follow the game Clock, so advancing a script by four hours also
// moves the date by four hours, and it can be set or jumped like a device clock. Local time is
// the epoch time shifted by a fixed, settable zone offset (no daylight saving), so a run gives
// the same local times on every machine.
#pragma once

#include <cstdint>

#include "runtime/services/DateTime.h"
#include "runtime/time/Clock.h"

namespace zembra {

class HeadlessDateTime : public DateTime {
public:
    // 2024-03-01 10:00:00 UTC: a fixed start so that runs repeat.
    static constexpr std::int64_t DEFAULT_START_EPOCH_MS = 1'709'287'200'000;

    // With a clock, the time moves as the clock does from the moment of construction.
    explicit HeadlessDateTime(const Clock* clock = nullptr, std::int64_t startEpochMs = DEFAULT_START_EPOCH_MS);

    std::int64_t nowEpochMs() const override;
    LocalTime toLocal(std::int64_t epochMs) const override;
    std::int64_t fromLocal(const LocalTime& local) const override;

    // Sets the wall clock, as changing the device clock does; it keeps following the game clock.
    void setNow(std::int64_t epochMs);
    // Moves the wall clock alone, forward or back.
    void jump(std::int64_t ms) { setNow(nowEpochMs() + ms); }
    void setUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
    int utcOffsetMinutes() const { return offsetMinutes_; }

private:
    std::int64_t clockMs() const;

    const Clock* clock_;
    std::int64_t baseEpochMs_;
    std::int64_t clockAtBaseMs_;
    int offsetMinutes_ = 0;
};

}  // namespace zembra
