#include "platform/desktop/standins/DesktopDateTime.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include "runtime/services/CivilCalendar.h"

namespace zembra {

namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The zone's offset from UTC at that instant, in seconds; 0 when the C library cannot tell.
long utcOffsetSeconds(std::time_t at) {
    std::tm fields{};
    return ::localtime_r(&at, &fields) ? fields.tm_gmtoff : 0;
}

}  // namespace

std::int64_t DesktopDateTime::nowEpochMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime DesktopDateTime::toLocal(std::int64_t epochMs) const {
    const std::int64_t seconds = floorDiv(epochMs, MS_PER_SECOND);
    const auto millisecond = static_cast<int>(epochMs - seconds * MS_PER_SECOND);
    const auto at = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (!::localtime_r(&at, &fields)) return CivilCalendar::fromMs(epochMs);   // out of the library's range
    LocalTime t;
    t.year = fields.tm_year + 1900;
    t.month = fields.tm_mon + 1;
    t.day = fields.tm_mday;
    t.hour = fields.tm_hour;
    t.minute = fields.tm_min;
    t.second = fields.tm_sec;
    t.millisecond = millisecond;
    return t;
}

std::int64_t DesktopDateTime::fromLocal(const LocalTime& local) const {
    // Carry every field over as a calendar does, giving the same wall time with fields in range.
    const std::int64_t naiveMs = CivilCalendar::toMs(local);
    const std::int64_t naiveSeconds = floorDiv(naiveMs, MS_PER_SECOND);
    const std::int64_t millisecond = naiveMs - naiveSeconds * MS_PER_SECOND;
    const LocalTime wall = CivilCalendar::fromMs(naiveSeconds * MS_PER_SECOND);

    std::tm fields{};
    fields.tm_year = wall.year - 1900;
    fields.tm_mon = wall.month - 1;
    fields.tm_mday = wall.day;
    fields.tm_hour = wall.hour;
    fields.tm_min = wall.minute;
    fields.tm_sec = wall.second;
    fields.tm_isdst = -1;   // let the zone decide whether daylight saving applies then
    errno = 0;
    const std::time_t at = std::mktime(&fields);
    if (at == static_cast<std::time_t>(-1) && errno != 0) {
        // Beyond what the C library can place: use the zone's offset of today.
        const auto now = static_cast<std::time_t>(nowEpochMs() / MS_PER_SECOND);
        return (naiveSeconds - utcOffsetSeconds(now)) * MS_PER_SECOND + millisecond;
    }
    return static_cast<std::int64_t>(at) * MS_PER_SECOND + millisecond;
}

}  // namespace zembra
