/*
 * Works from a map of pending notifications keyed by id and keeps one JSON array in the store in
 * step with it. The array is read once, at construction; after that each schedule, effective
 * cancel or firing rewrites it whole from the map. frame() drives the firing: due entries leave
 * the map, the shorter list is saved, and only then are the log, the presenter and the listeners
 * told. Without a store the map still works, and without a clock nothing comes due.
 */
#include "platform/desktop/standins/StoredLocalNotifications.h"

#include <algorithm>
#include <limits>

namespace zembra {

StoredLocalNotifications::StoredLocalNotifications(std::shared_ptr<LocalStores> stores,
                                                   std::shared_ptr<const DateTime> dateTime, std::shared_ptr<Log> log,
                                                   Presenter presenter)
    : store_(stores ? stores->open(STORE_NAME) : nullptr),
      dateTime_(std::move(dateTime)),
      log_(std::move(log)),
      presenter_(std::move(presenter)) {
    if (!presenter_) {
        // Uses the member log_, since the parameter it came from is null after the move. The
        // presenter holds its own pointer to the notifier; notifier_ is kept as well so that
        // frame() can reap it.
        notifier_ = std::make_shared<DesktopNotifier>(log_);
        presenter_ = [notifier = notifier_](const LocalNotification& n) { notifier->notify(n.title, n.message); };
    }
    if (!store_ && log_) log_->write("notifications: no stores; scheduled notifications last only this run");
    if (!dateTime_ && log_) log_->write("notifications: no wall clock; nothing will fire");
    load();
}

nlohmann::json StoredLocalNotifications::toJson(const LocalNotification& n) {
    return {{"id", n.id},         {"fireTimeEpochMs", n.fireTimeEpochMs},
            {"title", n.title},   {"message", n.message},
            {"action", n.action}, {"extra", n.extra}};
}

// Id and fire time are required and checked before out is touched, so a refused entry leaves it as
// it was. Texts that are missing or not strings become empty, and extra is taken whatever its
// type.
bool StoredLocalNotifications::fromJson(const nlohmann::json& j, LocalNotification& out, std::string& why) {
    if (!j.is_object()) {
        why = std::string("a ") + j.type_name() + ", not an object";
        return false;
    }
    const auto id = j.find("id");
    // Compared as 64 bits before narrowing: an id of 3000000000 is refused here and cannot turn
    // into some other int. A number stored as 5.0 is refused too, being a float.
    if (id == j.end() || !id->is_number_integer() || id->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        id->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        why = "no whole-number id";
        return false;
    }
    const auto time = j.find("fireTimeEpochMs");
    if (time == j.end() || !time->is_number_integer()) {
        why = "no whole-number fire time";
        return false;
    }
    const auto text = [&j](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    out.id = id->get<int>();
    out.fireTimeEpochMs = time->get<std::int64_t>();
    out.title = text("title");
    out.message = text("message");
    out.action = text("action");
    const auto extra = j.find("extra");
    out.extra = extra != j.end() ? *extra : nlohmann::json();
    return true;
}

void StoredLocalNotifications::load() {
    if (!store_ || !store_->has(PENDING_KEY)) return;
    const nlohmann::json list = store_->get(PENDING_KEY);
    if (!list.is_array()) {
        if (log_) log_->write(std::string("notifications: stored list is a ") + list.type_name() + "; nothing pending");
        return;
    }
    for (const auto& entry : list) {
        LocalNotification n;
        std::string why;
        if (fromJson(entry, n, why)) {
            // When two entries carry the same id, the later one wins. Skipped entries never enter
            // the map, so the next save drops them from the store.
            pending_[n.id] = std::move(n);
        } else if (log_) {
            log_->write("notifications: stored entry skipped: " + why);
        }
    }
}

void StoredLocalNotifications::save() {
    if (!store_) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, n] : pending_) list.push_back(toJson(n));
    store_->set(PENDING_KEY, std::move(list));
    if (!store_->flush() && log_) log_->write("notifications: the schedule could not be written; kept for this run");
}

void StoredLocalNotifications::schedule(const LocalNotification& notification) {
    pending_[notification.id] = notification;
    save();
}

void StoredLocalNotifications::cancel(int id) {
    // An id that is not pending leaves the store unwritten.
    if (pending_.erase(id) == 0) return;
    save();
}

void StoredLocalNotifications::frame() {
    if (notifier_) notifier_->reap();
    fireDue();
}

void StoredLocalNotifications::fireDue() {
    if (!dateTime_ || pending_.empty()) return;
    const std::vector<LocalNotification> due = takeDueNotifications(pending_, dateTime_->nowEpochMs());
    if (due.empty()) return;
    save();
    // The batch is a separate list, so a handler may schedule or cancel while it runs. Something
    // scheduled here waits for a later frame, even if already due.
    for (const LocalNotification& n : due) {
        if (log_) log_->write("notifications: fired " + std::to_string(n.id) + " \"" + n.title + "\": " + n.message);
        if (presenter_) presenter_(n);
        onReceived.dispatch(n);
    }
}

std::vector<LocalNotification> StoredLocalNotifications::pending() const {
    std::vector<LocalNotification> out;
    for (const auto& [id, n] : pending_) out.push_back(n);
    return out;
}

}  // namespace zembra
