// Proleptic Gregorian calendar arithmetic on plain numbers, no time zones: converts between a
// count of milliseconds and broken-down fields, carrying out-of-range fields over. A platform
// adds its own zone offset around these; the headless clock uses them as they are.
#pragma once

#include <cstdint>

#include "runtime/services/LocalTime.h"

namespace zembra {

class CivilCalendar {
public:
    // Days from 1970-01-01 to the given date; month and day may be out of range.
    static std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
    // The date of a day count from 1970-01-01.
    static LocalTime civilFromDays(std::int64_t days);
    // Milliseconds from 1970-01-01 00:00 to the fields, every field carried over.
    static std::int64_t toMs(const LocalTime& t);
    // The fields of a millisecond count from 1970-01-01 00:00 (negative counts are before it).
    static LocalTime fromMs(std::int64_t ms);
};

}  // namespace zembra
