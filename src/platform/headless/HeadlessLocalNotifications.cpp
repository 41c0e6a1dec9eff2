/*
 * Notifications wait in a map by id until fireDue compares them with the wall clock, then move on
 * to the fired list and the listeners. Without a date source nothing fires.
 */
#include "platform/headless/HeadlessLocalNotifications.h"

#include <algorithm>

namespace zembra {

HeadlessLocalNotifications::HeadlessLocalNotifications(std::shared_ptr<const DateTime> dateTime,
                                                       std::shared_ptr<CallRecorder> recorder)
    : dateTime_(std::move(dateTime)), recorder_(std::move(recorder)) {}

void HeadlessLocalNotifications::schedule(const LocalNotification& n) {
    if (recorder_)
        recorder_->record("notifications.schedule", n.id, n.fireTimeEpochMs, n.title, n.message, n.action, n.extra);
    pending_[n.id] = n;
}

void HeadlessLocalNotifications::cancel(int id) {
    if (recorder_) recorder_->record("notifications.cancel", id);
    pending_.erase(id);
}

void HeadlessLocalNotifications::fireDue() {
    if (!dateTime_ || pending_.empty()) return;
    // The due ones are gathered before any dispatch, so a listener may schedule or cancel without
    // disturbing this loop. Something it schedules waits for a later fireDue, and cancelling one
    // already gathered does not stop it.
    const std::vector<LocalNotification> due = takeDueNotifications(pending_, dateTime_->nowEpochMs());
    for (const auto& n : due) {
        if (recorder_) recorder_->record("notifications.fired", n.id);
        fired_.push_back(n);
        onReceived.dispatch(n);
    }
}

std::vector<LocalNotification> HeadlessLocalNotifications::pending() const {
    std::vector<LocalNotification> out;
    for (const auto& [id, n] : pending_) out.push_back(n);
    return out;
}

}  // namespace zembra
