/*
 * Each call here ends in one log line and passes nothing on; with a null log it has no effect at
 * all.
 */
#include "platform/web/WebAbsentServices.h"

namespace zembra {

void WebPushClient::registerDevice(const std::string& senderId) {
    if (log_) log_->write("push: no push messages in the browser; registration for sender " + senderId + " gives no token");
}

void WebNotifications::schedule(const LocalNotification& notification) {
    // At most the first 80 bytes of the title go into the line.
    if (log_)
        log_->write("notifications: none in the browser; notification " + std::to_string(notification.id) + " (\"" +
                    notification.title.substr(0, 80) + "\") is not shown");
}

void WebNotifications::cancel(int id) {
    if (log_) log_->write("notifications: none in the browser; nothing to cancel for " + std::to_string(id));
}

}  // namespace zembra
