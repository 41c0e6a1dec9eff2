/*
 * Turns launch and message text handed in from outside into notifications on the main queue. Both
 * deliver methods parse the text at once and post the result, so the listeners run later, when the
 * queue is drained. Each posted job holds a weak reference to alive_ and does nothing if the
 * client has been destroyed meanwhile.
 */
#include "platform/desktop/standins/DesktopPushClient.h"

#include "runtime/services/JsonText.h"

namespace zembra {

DesktopPushClient::DesktopPushClient(MainQueue& queue, std::shared_ptr<Log> log, std::shared_ptr<Application> app)
    : queue_(queue), log_(std::move(log)), app_(std::move(app)) {}

void DesktopPushClient::registerDevice(const std::string& senderId) {
    if (log_)
        log_->write("push: no push service on the desktop; registration for sender " + senderId + " gives no token");
}

void DesktopPushClient::deliverLaunch(const std::string& reason, const std::string& argument) {
    JsonText::Parsed parsed = JsonText::parse(argument);
    nlohmann::json decoded = std::move(parsed.value);
    if (!parsed.ok) {
        if (log_) log_->write("push: launch argument is not JSON (" + parsed.error + "); passed on as text: " + argument.substr(0, 200));
        decoded = argument;
    }
    // The explicit array keeps the argument as one element even when it is a list itself: [1,2]
    // goes out as [[1,2]].
    const nlohmann::json args = nlohmann::json::array({std::move(decoded)});
    queue_.post([this, alive = std::weak_ptr<int>(alive_), reason, args] {
        if (alive.expired()) return;
        // app_ is read when the job runs, so an application set after deliverLaunch but before the
        // drain still gets the launch.
        if (!app_) {
            if (log_) log_->write("push: no application to deliver the launch \"" + reason + "\" to");
            return;
        }
        if (log_)
            log_->write("push: launch \"" + reason + "\" " +
                        args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        app_->onInvoke.dispatch(reason, args);
    });
}

void DesktopPushClient::deliverMessage(const std::string& jsonText) {
    JsonText::Parsed parsed = JsonText::parse(jsonText);
    nlohmann::json data = std::move(parsed.value);
    if (!parsed.ok) {
        if (log_) log_->write("push: message data is not JSON (" + parsed.error + "); delivered as none");
        data = nullptr;
    }
    queue_.post([this, alive = std::weak_ptr<int>(alive_), data] {
        if (!alive.expired()) onMessage.dispatch(data);
    });
}

}  // namespace zembra
