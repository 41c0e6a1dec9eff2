// Analytics that keeps the events: the runner's `log` shows them and tests count them. An event
// logged outside a session is kept too (real loggers queue it), and marked so.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Analytics.h"

namespace zembra {

class HeadlessAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        Params params;
        bool inSession = false;
    };

    explicit HeadlessAnalytics(std::shared_ptr<CallRecorder> recorder);

    void startSession(const std::string& apiKey) override;
    void logEvent(const std::string& name, const Params& params = {}) override;
    void endSession() override;

    const std::vector<Event>& events() const { return events_; }
    // How many events of this name were logged.
    std::size_t count(const std::string& name) const;
    bool inSession() const { return inSession_; }
    const std::string& sessionKey() const { return key_; }
    std::size_t sessionsStarted() const { return sessions_; }

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::vector<Event> events_;
    std::string key_;
    std::size_t sessions_ = 0;
    bool inSession_ = false;
};

}  // namespace zembra
