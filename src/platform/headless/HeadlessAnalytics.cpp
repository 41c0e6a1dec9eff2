/*
 * Records each call and keeps every event in order, together with whether a session was running
 * when it was logged. Ending a session clears only that flag: the key, the events and the session
 * count remain.
 */
#include "platform/headless/HeadlessAnalytics.h"

#include <algorithm>

namespace zembra {

HeadlessAnalytics::HeadlessAnalytics(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}

void HeadlessAnalytics::startSession(const std::string& apiKey) {
    if (recorder_) recorder_->record("analytics.startSession", apiKey);
    key_ = apiKey;
    inSession_ = true;
    // Counts each call, even one made while a session is already running.
    ++sessions_;
}

void HeadlessAnalytics::logEvent(const std::string& name, const Params& params) {
    if (recorder_) {
        if (params.empty()) {
            recorder_->record("analytics.logEvent", name);
        } else {
            recorder_->record("analytics.logEvent", name, nlohmann::json(params));
        }
    }
    // The mark is a copy, so a session started later does not change it.
    events_.push_back(Event{name, params, inSession_});
}

void HeadlessAnalytics::endSession() {
    if (recorder_) recorder_->record("analytics.endSession");
    inSession_ = false;
}

std::size_t HeadlessAnalytics::count(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&name](const Event& e) { return e.name == name; }));
}

}  // namespace zembra
