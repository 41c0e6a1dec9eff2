// The wall clock and the local calendar: the store's cooldown and the reminder's fire time are
// real dates, unlike the game's own Clock, which only measures play. Converting back from
// fields carries out-of-range fields over (hour 27 is 03:00 of the next day).
#pragma once

#include <cstdint>

#include "runtime/services/LocalTime.h"

namespace zembra {

class DateTime {
public:
    virtual ~DateTime() = default;

    // Milliseconds since the Unix epoch.
    virtual std::int64_t nowEpochMs() const = 0;
    virtual LocalTime toLocal(std::int64_t epochMs) const = 0;
    virtual std::int64_t fromLocal(const LocalTime& local) const = 0;

    LocalTime localNow() const { return toLocal(nowEpochMs()); }
};

}  // namespace zembra
