/*
 * Tracks a single dialog from prompt() through two queued steps, the announcement and then the
 * scripted answer if there is one, to choose(), where scripted and direct answers both land. A
 * prompt takes effect only after configure(). Events can open the dialog by themselves when auto
 * prompting is on and conditionsMet() holds.
 */
#include "platform/headless/HeadlessRatePrompt.h"

namespace zembra {

HeadlessRatePrompt::HeadlessRatePrompt(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                       std::shared_ptr<Log> log)
    : queue_(queue), recorder_(std::move(recorder)), log_(std::move(log)) {}

const char* HeadlessRatePrompt::choiceName(RateChoice choice) {
    switch (choice) {
        case RateChoice::Rate: return "rate";
        case RateChoice::Later: return "later";
        case RateChoice::Never: return "never";
    }
    return "?";
}

void HeadlessRatePrompt::configure(const RatePromptSettings& s) {
    if (recorder_)
        recorder_->record("ratePrompt.configure", s.appId, s.conditions.daysUntilPrompt, s.conditions.eventsUntilPrompt,
                          s.conditions.launchesUntilPrompt, s.autoPrompt);
    settings_ = s;
    configured_ = true;
}

void HeadlessRatePrompt::setAutoPrompt(bool on) {
    if (recorder_) recorder_->record("ratePrompt.setAutoPrompt", on);
    settings_.autoPrompt = on;
}

void HeadlessRatePrompt::incrementEvent() {
    if (recorder_) recorder_->record("ratePrompt.incrementEvent");
    ++events_;
    if (settings_.autoPrompt && !open_ && conditionsMet()) prompt(settings_.title, settings_.message);
}

// Thresholds are inclusive, and a Rate or Never answer makes this false from then on. prompt()
// does not consult it, so a direct call can open the dialog regardless.
bool HeadlessRatePrompt::conditionsMet() const {
    const auto& c = settings_.conditions;
    return configured_ && !rated_ && !declined_ && events_ >= c.eventsUntilPrompt && launches_ >= c.launchesUntilPrompt &&
           days_ >= c.daysUntilPrompt;
}

void HeadlessRatePrompt::prompt(const std::string& title, const std::string& message) {
    if (recorder_) recorder_->record("ratePrompt.prompt", title, message);
    if (!configured_) {
        if (log_) log_->write("ratePrompt: prompt before configure ignored");
        return;
    }
    if (open_) return;   // one dialog at a time
    open_ = true;
    // The scripted answer is used up here, so an answerNext() made after this call serves the
    // following dialog.
    const std::optional<RateChoice> answer = scripted_;
    scripted_.reset();
    queue_.post([this, alive = std::weak_ptr<int>(alive_), answer] {
        // expired() is tested first because open_ belongs to this object. If choose() closed the
        // dialog before the drain, nothing is announced.
        if (alive.expired() || !open_) return;
        if (recorder_) recorder_->record("ratePrompt.shown");
        onShown.dispatch();
        if (alive.expired() || !answer) return;
        queue_.post([this, alive, answer] {
            if (!alive.expired()) choose(*answer);
        });
    });
}

bool HeadlessRatePrompt::choose(RateChoice choice) {
    if (!open_) {
        if (log_) log_->write(std::string("ratePrompt: choice \"") + choiceName(choice) + "\" with no dialog open");
        return false;
    }
    // Closed before onChosen goes out, so a listener can call prompt() again from its handler.
    open_ = false;
    if (recorder_) recorder_->record("ratePrompt.chosen", choiceName(choice));
    switch (choice) {
        case RateChoice::Rate:
            rated_ = true;
            if (recorder_) recorder_->record("ratePrompt.openStorePage", settings_.appId);
            break;
        // Later restarts only the event count: with eventsUntilPrompt at 3, three more events are
        // needed, while launches and days keep their values.
        case RateChoice::Later: events_ = 0; break;
        case RateChoice::Never: declined_ = true; break;
    }
    onChosen.dispatch(choice);
    return true;
}

}  // namespace zembra
