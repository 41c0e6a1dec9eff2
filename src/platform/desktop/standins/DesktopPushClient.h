// Push on the desktop: there is no push service, so registering gives no token (only a log
// line) and the game never sends a registration. What a phone delivers from outside can still
// be played in at start-up: deliverLaunch plays a launch of the app with a reason and one
// argument (the command line's `--invoke openUrl JSON`) through the application's invoke
// notification, and deliverMessage plays the data of a push message the app was opened from.
// Both arrive at the next drain of the main queue, after the game's start-up has subscribed.
#pragma once

#include <memory>
#include <string>

#include "runtime/services/Application.h"
#include "runtime/services/Log.h"
#include "runtime/services/PushClient.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class DesktopPushClient : public PushClient {
public:
    // app receives the launches; without one deliverLaunch only logs.
    DesktopPushClient(MainQueue& queue, std::shared_ptr<Log> log, std::shared_ptr<Application> app = nullptr);
    DesktopPushClient(const DesktopPushClient&) = delete;
    DesktopPushClient& operator=(const DesktopPushClient&) = delete;

    void registerDevice(const std::string& senderId) override;

    // The argument goes to the invoke notification as the one element of its list: decoded
    // when it is JSON, as the text it is otherwise (the game ignores a launch it cannot read).
    void deliverLaunch(const std::string& reason, const std::string& argument);
    // The message's data as JSON text; text that is not JSON is reported as null.
    void deliverMessage(const std::string& jsonText);

    void setApplication(std::shared_ptr<Application> app) { app_ = std::move(app); }

private:
    MainQueue& queue_;
    std::shared_ptr<Log> log_;
    std::shared_ptr<Application> app_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
