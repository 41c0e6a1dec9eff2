// The local notification scheduler on the headless wall clock: it keeps pending notifications
// by id (scheduling an id again replaces it) and fires the due ones when fireDue runs, which
// the headless platform does once a frame. Firing reports through onReceived, as a notification
// arriving while the game runs.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/DateTime.h"
#include "runtime/services/LocalNotifications.h"

namespace zembra {

class HeadlessLocalNotifications : public LocalNotifications {
public:
    HeadlessLocalNotifications(std::shared_ptr<const DateTime> dateTime, std::shared_ptr<CallRecorder> recorder);

    void schedule(const LocalNotification& notification) override;
    void cancel(int id) override;

    // Fires, in fire-time order, every pending notification whose time has come.
    void fireDue();
    // Pending notifications, by id.
    std::vector<LocalNotification> pending() const;
    // Every notification fired so far.
    const std::vector<LocalNotification>& fired() const { return fired_; }

private:
    std::shared_ptr<const DateTime> dateTime_;
    std::shared_ptr<CallRecorder> recorder_;
    std::map<int, LocalNotification> pending_;
    std::vector<LocalNotification> fired_;
};

}  // namespace zembra
