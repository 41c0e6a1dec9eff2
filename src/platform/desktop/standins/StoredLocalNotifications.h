// The desktop's local notification scheduler. Pending notifications are kept in the
// "zm_notifications" store (flushed on every change), so they outlive the run: there is no
// system service to fire them while the game is closed, so one that came due meanwhile fires at
// the next start instead. While the game runs, frame() (called by the loop once a frame) fires
// every due one on the wall clock, in fire-time order: a log line, a desktop notification
// through the presenter, and the received report. A fired notification leaves the store before
// anyone hears of it, so it can never fire twice. Scheduling an id again replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/desktop/standins/DesktopNotifier.h"
#include "runtime/services/DateTime.h"
#include "runtime/services/LocalNotifications.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class StoredLocalNotifications : public LocalNotifications {
public:
    static constexpr const char* STORE_NAME = "zm_notifications";
    static constexpr const char* PENDING_KEY = "pending";

    // Shows a fired notification on the desktop.
    using Presenter = std::function<void(const LocalNotification&)>;

    // Without a presenter, fired notifications go to notify-send when it is installed.
    StoredLocalNotifications(std::shared_ptr<LocalStores> stores, std::shared_ptr<const DateTime> dateTime,
                             std::shared_ptr<Log> log, Presenter presenter = {});
    StoredLocalNotifications(const StoredLocalNotifications&) = delete;
    StoredLocalNotifications& operator=(const StoredLocalNotifications&) = delete;

    void schedule(const LocalNotification& notification) override;
    void cancel(int id) override;

    void frame();
    // Pending notifications, by id.
    std::vector<LocalNotification> pending() const;

    static nlohmann::json toJson(const LocalNotification& n);
    // False (with the reason) for an entry that is not a notification.
    static bool fromJson(const nlohmann::json& j, LocalNotification& out, std::string& why);

private:
    void load();
    void save();
    void fireDue();

    std::shared_ptr<LocalStore> store_;
    std::shared_ptr<const DateTime> dateTime_;
    std::shared_ptr<Log> log_;
    Presenter presenter_;
    std::shared_ptr<DesktopNotifier> notifier_;   // the default presenter's, when no other was given
    std::map<int, LocalNotification> pending_;
};

}  // namespace zembra
