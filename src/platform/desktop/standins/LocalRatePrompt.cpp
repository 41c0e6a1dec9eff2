/*
 * Decides when the rating dialog may appear and records the answer. Construction loads the counts,
 * adds this launch and saves; configure and incrementEvent then test the conditions and call
 * prompt, which shows the alert, and its answer goes through choose back into the same counts and
 * flags. No dialog is shown before configure. The fields in memory are the working copy, and save
 * writes the whole set after a change. Callbacks hold a weak reference to alive_, so one that
 * arrives after destruction does nothing.
 */
#include "platform/desktop/standins/LocalRatePrompt.h"

#include <limits>
#include <vector>

namespace zembra {

namespace {

// A stored count, or 0 (logged) when the store holds something else.
int readCount(const LocalStore& store, const char* key, const std::shared_ptr<Log>& log) {
    const nlohmann::json v = store.get(key);
    if (v.is_null()) return 0;
    // The range is checked before narrowing to int: a stored 3000000000 exceeds 2147483647 and so
    // counts as 0, logged, while a null value gives 0 silently.
    if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= std::numeric_limits<int>::max())
        return v.get<int>();
    if (log) log->write(std::string("ratePrompt: stored ") + key + " " + v.dump() + " is not a count; 0 used");
    return 0;
}

bool readFlag(const LocalStore& store, const char* key) {
    const nlohmann::json v = store.get(key);
    return v.is_boolean() && v.get<bool>();
}

}  // namespace

LocalRatePrompt::LocalRatePrompt(std::shared_ptr<Alerts> alerts, std::shared_ptr<UrlOpener> urls,
                                 std::shared_ptr<LocalStores> stores, std::shared_ptr<const DateTime> dateTime,
                                 MainQueue& queue, std::shared_ptr<Log> log, std::string appVersion)
    : alerts_(std::move(alerts)),
      urls_(std::move(urls)),
      store_(stores ? stores->open(STORE_NAME) : nullptr),
      dateTime_(std::move(dateTime)),
      queue_(queue),
      log_(std::move(log)),
      version_(std::move(appVersion)) {
    if (!store_ && log_) log_->write("ratePrompt: no stores; counts last only this run");
    // The order matters: load sets the launch count, so a launch added before it would be
    // overwritten. A new version starts at 0 and stands at 1 after these steps.
    load();
    ++launches_;
    save();
}

// Without a clock the time reads 0, so a first launch taken here gives 0 days.
std::int64_t LocalRatePrompt::now() const { return dateTime_ ? dateTime_->nowEpochMs() : 0; }

void LocalRatePrompt::load() {
    // Without a store this is false too, so the code after the early return can use store_
    // unchecked.
    const bool sameVersion = store_ && store_->get("version") == nlohmann::json(version_);
    if (!sameVersion) {
        startCountingOver();
        return;
    }
    const nlohmann::json first = store_->get("firstLaunchEpochMs");
    if (first.is_number_integer()) {
        firstLaunchMs_ = first.get<std::int64_t>();
    } else {
        if (log_)
            log_->write("ratePrompt: stored first launch " + first.dump() + " is not a time; counting days from now");
        firstLaunchMs_ = now();
    }
    launches_ = readCount(*store_, "launches", log_);
    events_ = readCount(*store_, "events", log_);
    rated_ = readFlag(*store_, "rated");
    declined_ = readFlag(*store_, "declined");
}

void LocalRatePrompt::startCountingOver() {
    firstLaunchMs_ = now();
    launches_ = 0;
    events_ = 0;
    rated_ = false;
    declined_ = false;
}

void LocalRatePrompt::save() {
    if (!store_) return;
    store_->set("version", version_);
    store_->set("firstLaunchEpochMs", firstLaunchMs_);
    store_->set("launches", launches_);
    store_->set("events", events_);
    store_->set("rated", rated_);
    store_->set("declined", declined_);
    if (!store_->flush() && log_) log_->write("ratePrompt: counts could not be written; kept for this run");
}

int LocalRatePrompt::daysSinceFirstLaunch() const {
    const std::int64_t passed = now() - firstLaunchMs_;
    if (passed <= 0) return 0;   // a clock set back counts as the first day
    // Whole days by truncation: 129600000 ms, a day and a half, gives 1.
    const std::int64_t days = passed / DAY_MS;
    return days > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(days);
}

void LocalRatePrompt::configure(const RatePromptSettings& settings) {
    settings_ = settings;
    // Has to be set before the test below, since conditionsMet and prompt both refuse without it.
    configured_ = true;
    if (settings_.autoPrompt && conditionsMet()) prompt(settings_.title, settings_.message);
}

void LocalRatePrompt::setAutoPrompt(bool on) { settings_.autoPrompt = on; }

void LocalRatePrompt::incrementEvent() {
    if (events_ < std::numeric_limits<int>::max()) ++events_;
    save();
    if (settings_.autoPrompt && !open_ && conditionsMet()) prompt(settings_.title, settings_.message);
}

bool LocalRatePrompt::conditionsMet() const {
    const RatePromptConditions& c = settings_.conditions;
    // All thresholds must be met at once. A rated or declined version is not asked about again,
    // though a direct call of prompt skips this test.
    return configured_ && !isRatedThisVersion() && daysSinceFirstLaunch() >= c.daysUntilPrompt &&
           events_ >= c.eventsUntilPrompt && launches_ >= c.launchesUntilPrompt;
}

void LocalRatePrompt::prompt(const std::string& title, const std::string& message) {
    if (!configured_) {
        if (log_) log_->write("ratePrompt: prompt before configure ignored");
        return;
    }
    if (open_) return;   // one dialog at a time
    if (!alerts_ || !alerts_->supported()) {
        if (log_) log_->write("ratePrompt: no dialogs on this platform; prompt not shown");
        return;
    }
    const auto labelOr = [](const std::string& label, const char* fallback) {
        return label.empty() ? std::string(fallback) : label;
    };
    std::vector<std::string> buttons{labelOr(settings_.rateLabel, "Rate"), labelOr(settings_.laterLabel, "Later"),
                                     labelOr(settings_.neverLabel, "Never")};
    // Set before show, so an answer that came inside that call would still leave open_ false.
    open_ = true;
    alerts_->show(title, message, std::move(buttons), [this, alive = std::weak_ptr<int>(alive_)](int index) {
        if (alive.expired()) return;
        // Cleared before choose, so an onChosen listener can prompt again.
        open_ = false;
        switch (index) {
            case 0: choose(RateChoice::Rate); break;
            case 1: choose(RateChoice::Later); break;
            case 2: choose(RateChoice::Never); break;
            default:
                if (log_) log_->write("ratePrompt: dialog closed without a choice; it will ask again");
                break;
        }
    });
    queue_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) onShown.dispatch();
    });
}

void LocalRatePrompt::choose(RateChoice choice) {
    switch (choice) {
        case RateChoice::Rate:
            // Saved before the page opens, so the rating is kept whatever opening does.
            rated_ = true;
            save();
            if (settings_.appId.empty()) {
                if (log_) log_->write("ratePrompt: no app id configured; no store page to open");
            } else if (urls_) {
                urls_->open(STORE_PAGE_PREFIX + settings_.appId);
            } else if (log_) {
                log_->write("ratePrompt: rated; this edition has no store page to open");
            }
            break;
        case RateChoice::Later:
            // Launches restart at 0, not 1, as the current run is not counted again: with
            // launchesUntilPrompt at 3, the third run after this one is the first to meet it.
            startCountingOver();
            save();
            break;
        case RateChoice::Never:
            declined_ = true;
            save();
            break;
    }
    onChosen.dispatch(choice);
}

}  // namespace zembra
