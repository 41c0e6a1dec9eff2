/*
 * Answers registration with the scripted token through the main queue, while scripted messages
 * reach listeners inside the call itself. Without a token, the sender id is kept but no reply is
 * posted.
 */
#include "platform/headless/HeadlessPushClient.h"

namespace zembra {

HeadlessPushClient::HeadlessPushClient(MainQueue& queue, std::shared_ptr<CallRecorder> recorder)
    : queue_(queue), recorder_(std::move(recorder)) {}

void HeadlessPushClient::registerDevice(const std::string& senderId) {
    if (recorder_) recorder_->record("push.register", senderId);
    senderId_ = senderId;
    if (!token_) return;
    // The token is copied now, so a later setToken() does not alter this reply.
    queue_.post([this, alive = std::weak_ptr<int>(alive_), token = *token_] {
        if (alive.expired()) return;
        if (recorder_) recorder_->record("push.token", token);
        onToken.dispatch(token);
    });
}

void HeadlessPushClient::deliverMessage(const nlohmann::json& params) {
    if (recorder_) recorder_->record("push.message", params);
    onMessage.dispatch(params);
}

}  // namespace zembra
