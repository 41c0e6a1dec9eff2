// The run of days on which the player solved the lot of the day, kept in the store "daily": the
// last day solved, the streak up to it and the longest streak. A streak lives while the last
// solved day is today or yesterday. Values that cannot be read (not a date, a negative or huge
// count, a day later than today's) count as no streak, with a log line; the store as read is
// copied aside before the first write over it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class DailyStreak {
public:
    static constexpr const char* STORE_NAME = "daily";
    static constexpr int MAX_STREAK = 100000;

    DailyStreak(std::shared_ptr<LocalStore> store, std::shared_ptr<Log> log);

    // The streak as it stands on `today` (0 once a day was missed).
    int streakOn(std::int64_t today) const;
    int best() const { return best_; }
    std::optional<std::int64_t> lastSolved() const { return last_; }
    bool solved(std::int64_t day) const { return last_ && *last_ == day; }

    // The day's lot was won on `day`: the streak grows when the day before was solved too,
    // starts again at 1 otherwise, and stays when that day was already counted.
    void recordSolved(std::int64_t day);
    bool flush();

    nlohmann::json toJson(std::int64_t today) const;

private:
    std::shared_ptr<LocalStore> store_;
    std::shared_ptr<Log> log_;
    std::optional<std::int64_t> last_;
    int streak_ = 0;
    int best_ = 0;
    bool keptCopy_ = true;
};

}  // namespace zembra
