// The desktop's wall clock and calendar: the system clock, and local time in the machine's own
// time zone (daylight saving included) through the C library. Converting back from fields
// carries out-of-range fields over first, in plain calendar arithmetic, so hour 27 or minute
// -5 never reach the C library, which only then places the date in the zone.
#pragma once

#include <cstdint>

#include "runtime/services/DateTime.h"

namespace zembra {

class DesktopDateTime : public DateTime {
public:
    std::int64_t nowEpochMs() const override;
    LocalTime toLocal(std::int64_t epochMs) const override;
    std::int64_t fromLocal(const LocalTime& local) const override;
};

}  // namespace zembra
