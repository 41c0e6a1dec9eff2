// Push under script control. Registering hands out the scripted token at the next drain (a
// fixed default token, so the registration path is exercised; none models a device without
// push). deliverMessage plays a push message the app was opened from.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/PushClient.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessPushClient : public PushClient {
public:
    static constexpr const char* DEFAULT_TOKEN = "headless-push-token";

    HeadlessPushClient(MainQueue& queue, std::shared_ptr<CallRecorder> recorder);

    void registerDevice(const std::string& senderId) override;

    void setToken(std::optional<std::string> token) { token_ = std::move(token); }
    // A push message's data; null for a message without valid data.
    void deliverMessage(const nlohmann::json& params);
    const std::string& senderId() const { return senderId_; }

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::optional<std::string> token_ = std::string(DEFAULT_TOKEN);
    std::string senderId_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
