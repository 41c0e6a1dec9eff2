// The push notification client: registers the device with the push sender and hands back a
// registration token, and reports the data of a push message the app was opened from. On a
// platform without push no token ever comes.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/Signal.h"

namespace zembra {

class PushClient {
public:
    virtual ~PushClient() = default;

    virtual void registerDevice(const std::string& senderId) = 0;

    // Permission given: the registration token to send to the push server.
    Signal<const std::string&> onToken;
    // The message's data, already decoded from its JSON text; null when there was none or
    // the text was not valid JSON.
    Signal<const nlohmann::json&> onMessage;
};

}  // namespace zembra
