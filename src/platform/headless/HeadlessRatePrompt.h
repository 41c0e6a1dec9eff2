// The rate prompt with its rules and no dialog. It counts events and checks the conditions
// against a settable launch count and days since install (this run is launch 1, day 0). A
// prompt opens a dialog that is announced at the next drain and answered by script (answerNext)
// or by choose(). "Rate" is recorded as opening the store page for the configured app id.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Log.h"
#include "runtime/services/RatePrompt.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessRatePrompt : public RatePrompt {
public:
    HeadlessRatePrompt(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    void configure(const RatePromptSettings& settings) override;
    void setAutoPrompt(bool on) override;
    bool isRatedThisVersion() const override { return rated_ || declined_; }
    void incrementEvent() override;
    bool conditionsMet() const override;
    void prompt(const std::string& title, const std::string& message) override;

    // The player's choice in the open dialog; false when none is open.
    bool choose(RateChoice choice);
    // The choice the next dialog gets at the drain after it shows.
    void answerNext(RateChoice choice) { scripted_ = choice; }
    bool isOpen() const { return open_; }
    int events() const { return events_; }
    void setLaunches(int launches) { launches_ = launches; }
    void setDaysSinceInstall(int days) { days_ = days; }
    const RatePromptSettings& settings() const { return settings_; }

    static const char* choiceName(RateChoice choice);

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    RatePromptSettings settings_;
    std::optional<RateChoice> scripted_;
    int events_ = 0;
    int launches_ = 1;
    int days_ = 0;
    bool configured_ = false;
    bool rated_ = false;
    bool declined_ = false;
    bool open_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
