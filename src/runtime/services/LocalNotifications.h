// The local notification scheduler: a reminder that the system shows at a set time even when
// the game is closed. Scheduling under an id that is already pending replaces that one.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/Signal.h"

namespace zembra {

struct LocalNotification {
    int id = 0;
    std::int64_t fireTimeEpochMs = 0;   // wall-clock instant, milliseconds since the Unix epoch
    std::string title;
    std::string message;
    std::string action;                 // the label of the notification's action button
    nlohmann::json extra;               // carried along unread by the game
};

// Takes out of a schedule (by id) every notification due at nowMs, in firing order. Every
// scheduler fires through this, so the order of two due at once is the same everywhere.
inline std::vector<LocalNotification> takeDueNotifications(std::map<int, LocalNotification>& pending,
                                                           std::int64_t nowMs) {
    std::vector<LocalNotification> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->second.fireTimeEpochMs <= nowMs) {
            due.push_back(std::move(it->second));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.fireTimeEpochMs < b.fireTimeEpochMs;
    });
    return due;
}

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancel(int id) = 0;

    // A notification fired while the game was running.
    Signal<const LocalNotification&> onReceived;
};

}  // namespace zembra
