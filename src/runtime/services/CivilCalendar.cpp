#include "runtime/services/CivilCalendar.h"

namespace zembra {

namespace {

constexpr std::int64_t MS_PER_DAY = 86'400'000;

// Floor division, so negative counts fall into the earlier day or year.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// The era-based algorithm: a 400-year era has a fixed length, and counting years from March
// puts the leap day at the end of the year.
std::int64_t CivilCalendar::daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Carry the month into the year first, so month 13 is January of the next year.
    const std::int64_t m0 = month - 1;
    year += floorDiv(m0, 12);
    const std::int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;   // 1..12
    const std::int64_t y = m <= 2 ? year - 1 : year;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;                     // March = 0
    const std::int64_t doy = (153 * mp + 2) / 5;              // day of the year at the month's start
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The day of the month is added last, so it may run past the month's end in either direction.
    return era * 146097 + doe - 719468 + (day - 1);
}

LocalTime CivilCalendar::civilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    LocalTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    return t;
}

std::int64_t CivilCalendar::toMs(const LocalTime& t) {
    const std::int64_t days = daysFromCivil(t.year, t.month, t.day);
    const std::int64_t withinDay = ((static_cast<std::int64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
                                   t.millisecond;
    return days * MS_PER_DAY + withinDay;
}

LocalTime CivilCalendar::fromMs(std::int64_t ms) {
    const std::int64_t days = floorDiv(ms, MS_PER_DAY);
    std::int64_t rest = ms - days * MS_PER_DAY;
    LocalTime t = civilFromDays(days);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

}  // namespace zembra
