// A broken-down local date and time, as the store's cooldown reads and adjusts it. Fields may be
// pushed out of range (hour 27, minute -5) before converting back: the conversion carries them
// over into the next field, as a calendar does.
#pragma once

namespace zembra {

struct LocalTime {
    int year = 1970;
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int hour = 0;      // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const LocalTime&) const = default;
};

}  // namespace zembra
