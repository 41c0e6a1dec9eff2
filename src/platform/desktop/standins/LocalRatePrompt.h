// The desktop's rate prompt. It counts what its three conditions speak of, launches (one per
// construction, that is per run), significant events, and whole days since the first launch
// on the wall clock, and keeps the counts in its own store, "zm_rateprompt", flushed on every
// change, so they add up across runs. The counts belong to one version of the game: a new
// version starts them over and may ask again.
//
// The dialog is an alert with the configured rate / later / never buttons. Its shown report
// and the choice arrive at drains of the main queue. "Rate" opens the game's store page for the
// configured app id (an edition without a store page, made without a URL opener, only keeps the
// rating) and stops the asking, as "never" does; "later" starts all three counts
// over. A dialog closed without a choice (the app went to the background) chooses nothing and
// changes nothing, so the next chance asks again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/services/Alerts.h"
#include "runtime/services/DateTime.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "runtime/services/RatePrompt.h"
#include "runtime/services/UrlOpener.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class LocalRatePrompt : public RatePrompt {
public:
    static constexpr const char* STORE_NAME = "zm_rateprompt";
    static constexpr std::int64_t DAY_MS = 86'400'000;
    static constexpr const char* STORE_PAGE_PREFIX = "market://details?id=";

    LocalRatePrompt(std::shared_ptr<Alerts> alerts, std::shared_ptr<UrlOpener> urls,
                    std::shared_ptr<LocalStores> stores, std::shared_ptr<const DateTime> dateTime, MainQueue& queue,
                    std::shared_ptr<Log> log, std::string appVersion);
    LocalRatePrompt(const LocalRatePrompt&) = delete;
    LocalRatePrompt& operator=(const LocalRatePrompt&) = delete;

    void configure(const RatePromptSettings& settings) override;
    void setAutoPrompt(bool on) override;
    bool isRatedThisVersion() const override { return rated_ || declined_; }
    void incrementEvent() override;
    bool conditionsMet() const override;
    void prompt(const std::string& title, const std::string& message) override;

    int events() const { return events_; }
    int launches() const { return launches_; }
    // Whole days from the first launch of this version to now.
    int daysSinceFirstLaunch() const;
    bool isOpen() const { return open_; }

private:
    void load();
    void save();
    void startCountingOver();
    void choose(RateChoice choice);
    std::int64_t now() const;

    std::shared_ptr<Alerts> alerts_;
    std::shared_ptr<UrlOpener> urls_;
    std::shared_ptr<LocalStore> store_;
    std::shared_ptr<const DateTime> dateTime_;
    MainQueue& queue_;
    std::shared_ptr<Log> log_;
    std::string version_;
    RatePromptSettings settings_;
    bool configured_ = false;
    bool open_ = false;
    std::int64_t firstLaunchMs_ = 0;
    int launches_ = 0;
    int events_ = 0;
    bool rated_ = false;
    bool declined_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
