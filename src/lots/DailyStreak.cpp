/*
 * Keeps the last solved day, the streak ending on it and the best streak in memory, and writes all
 * three to the store on each newly counted day. The constructor takes the stored values together
 * or not at all. Without a store the streak still works in memory, but flush() returns false.
 */
#include "lots/DailyStreak.h"

#include <algorithm>
#include <string>

#include "lots/DailyLot.h"

namespace zembra {

using nlohmann::json;

namespace {

std::optional<int> countIn(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    // Read wide, so that a huge number is refused before it is narrowed to int.
    const auto n = v.get<long long>();
    if (n < 0 || n > DailyStreak::MAX_STREAK) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

DailyStreak::DailyStreak(std::shared_ptr<LocalStore> store, std::shared_ptr<Log> log)
    : store_(std::move(store)), log_(std::move(log)) {
    if (!store_ || !store_->has("lastSolved")) return;
    const json last = store_->get("lastSolved");
    const std::optional<std::int64_t> day =
        last.is_string() ? DailyLot::parseDate(last.get<std::string>()) : std::nullopt;
    const std::optional<int> streak = countIn(store_->get("streak"));
    const std::optional<int> best = countIn(store_->get("bestStreak"));
    if (!day || !streak || !best) {
        // Makes recordSolved() copy the unread store before its first write.
        keptCopy_ = false;
        if (log_) log_->write("daily: the stored streak cannot be read; it starts again from none");
        return;
    }
    last_ = day;
    streak_ = *streak;
    best_ = std::max(*best, *streak);
}

int DailyStreak::streakOn(std::int64_t today) const {
    // With day 101 last solved, the streak still shows on 102 and is 0 on 103.
    if (!last_ || *last_ > today || today - *last_ > 1) return 0;
    return streak_;
}

void DailyStreak::recordSolved(std::int64_t day) {
    if (last_ && *last_ == day) return;
    // An earlier day also restarts the streak at 1 and becomes the last day.
    streak_ = last_ && *last_ == day - 1 ? std::min(streak_ + 1, MAX_STREAK) : 1;
    last_ = day;
    best_ = std::max(best_, streak_);
    if (!store_) return;
    if (!keptCopy_) {
        keptCopy_ = true;
        if (store_->keepCopy("daily: a streak that could not be read").empty() && log_)
            log_->write("daily: no copy of the unread streak could be kept");
    }
    store_->set("lastSolved", DailyLot::dateText(day));
    store_->set("streak", streak_);
    store_->set("bestStreak", best_);
}

bool DailyStreak::flush() { return store_ ? store_->flush() : false; }

json DailyStreak::toJson(std::int64_t today) const {
    return {{"streak", streakOn(today)},
            {"bestStreak", best_},
            {"lastSolved", last_ ? json(DailyLot::dateText(*last_)) : json(nullptr)}};
}

}  // namespace zembra
