// What a web page does not have: push messages and local notifications. Both say so in the log
// once a call, so the game's requests are visible, and then do nothing.
#pragma once

#include <memory>
#include <string>

#include "runtime/services/LocalNotifications.h"
#include "runtime/services/Log.h"
#include "runtime/services/PushClient.h"

namespace zembra {

class WebPushClient : public PushClient {
public:
    explicit WebPushClient(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void registerDevice(const std::string& senderId) override;

private:
    std::shared_ptr<Log> log_;
};

class WebNotifications : public LocalNotifications {
public:
    explicit WebNotifications(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void schedule(const LocalNotification& notification) override;
    void cancel(int id) override;

private:
    std::shared_ptr<Log> log_;
};

}  // namespace zembra
