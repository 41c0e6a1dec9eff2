// Builds a complete Services bundle from the headless doubles, all sharing one CallRecorder,
// one diagnostic log, the game Clock and the main queue. Tests and the scenario runner drive
// the doubles through the typed accessors; the game sees only the interfaces. The loop's owner
// drains the main queue and calls frame() once per frame, which fires due local notifications.
// The platform must not outlive the clock or the queue; tasks it posted that are still queued
// when it goes do nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessAdNetwork.h"
#include "platform/headless/HeadlessAlerts.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessDateTime.h"
#include "platform/headless/HeadlessFileReader.h"
#include "platform/headless/HeadlessGameServices.h"
#include "platform/headless/HeadlessHttpClient.h"
#include "platform/headless/HeadlessImmersive.h"
#include "platform/headless/HeadlessLocalNotifications.h"
#include "platform/headless/HeadlessLocalStores.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessPackagedFiles.h"
#include "platform/headless/HeadlessPushClient.h"
#include "platform/headless/HeadlessRandom.h"
#include "platform/headless/HeadlessRatePrompt.h"
#include "platform/headless/HeadlessReachability.h"
#include "platform/headless/HeadlessRewardedVideo.h"
#include "platform/headless/HeadlessSoundLibrary.h"
#include "platform/headless/HeadlessTextInput.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "runtime/services/Services.h"
#include "runtime/time/Clock.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessPlatform {
public:
    struct Options {
        std::uint32_t seed = 1;
        // When set, packaged files are read from this folder; otherwise from packagedFiles.
        std::string packagedDirectory;
        std::map<std::string, std::string> packagedFiles;
        std::int64_t startEpochMs = HeadlessDateTime::DEFAULT_START_EPOCH_MS;
        ScreenMetrics screen;
    };

    HeadlessPlatform(Clock& clock, MainQueue& queue);
    HeadlessPlatform(Clock& clock, MainQueue& queue, Options options);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Every member set. The runner may replace members (the stores) in its copy.
    Services services() const;
    // Per-frame platform work: local notifications whose time has come fire.
    void frame();

    CallRecorder& recorder() const { return *recorder_; }
    HeadlessLog& log() const { return *log_; }
    HeadlessLocalStores& stores() const { return *stores_; }
    // Exactly one of these two is set, as the options chose.
    HeadlessFileReader* memoryFiles() const { return memoryFiles_.get(); }
    HeadlessPackagedFiles* packagedFiles() const { return packagedFiles_.get(); }
    HeadlessHttpClient& http() const { return *http_; }
    HeadlessSoundLibrary& sound() const { return *sound_; }
    HeadlessUrlOpener& urls() const { return *urls_; }
    HeadlessAlerts& alerts() const { return *alerts_; }
    HeadlessReachability& reachability() const { return *reachability_; }
    HeadlessAnalytics& analytics() const { return *analytics_; }
    HeadlessAdNetwork& ads() const { return *ads_; }
    HeadlessRewardedVideo& video() const { return *video_; }
    HeadlessPushClient& push() const { return *push_; }
    HeadlessLocalNotifications& notifications() const { return *notifications_; }
    HeadlessGameServices& gameServices() const { return *gameServices_; }
    HeadlessRatePrompt& ratePrompt() const { return *ratePrompt_; }
    HeadlessImmersive& immersive() const { return *immersive_; }
    HeadlessRandom& random() const { return *random_; }
    HeadlessDateTime& dateTime() const { return *dateTime_; }
    HeadlessApplication& app() const { return *app_; }
    HeadlessClipboard& clipboard() const { return *clipboard_; }
    HeadlessTextInput& textInput() const { return *textInput_; }

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<HeadlessLog> log_;
    std::shared_ptr<HeadlessLocalStores> stores_;
    std::shared_ptr<HeadlessFileReader> memoryFiles_;
    std::shared_ptr<HeadlessPackagedFiles> packagedFiles_;
    std::shared_ptr<HeadlessHttpClient> http_;
    std::shared_ptr<HeadlessSoundLibrary> sound_;
    std::shared_ptr<HeadlessUrlOpener> urls_;
    std::shared_ptr<HeadlessAlerts> alerts_;
    std::shared_ptr<HeadlessReachability> reachability_;
    std::shared_ptr<HeadlessAnalytics> analytics_;
    std::shared_ptr<HeadlessAdNetwork> ads_;
    std::shared_ptr<HeadlessRewardedVideo> video_;
    std::shared_ptr<HeadlessPushClient> push_;
    std::shared_ptr<HeadlessDateTime> dateTime_;
    std::shared_ptr<HeadlessLocalNotifications> notifications_;
    std::shared_ptr<HeadlessGameServices> gameServices_;
    std::shared_ptr<HeadlessRatePrompt> ratePrompt_;
    std::shared_ptr<HeadlessImmersive> immersive_;
    std::shared_ptr<HeadlessRandom> random_;
    std::shared_ptr<HeadlessApplication> app_;
    std::shared_ptr<HeadlessClipboard> clipboard_;
    std::shared_ptr<HeadlessTextInput> textInput_;
};

}  // namespace zembra
