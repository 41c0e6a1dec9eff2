/*
 * Builds the headless doubles once, wires them to the shared recorder, log, queue and clock, and
 * hands them out as one Services bundle. The options decide the random seed, the start time, the
 * screen and which of two file readers exists. After construction the set of doubles stays fixed,
 * and frame() moves the notifications on.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace zembra {

HeadlessPlatform::HeadlessPlatform(Clock& clock, MainQueue& queue) : HeadlessPlatform(clock, queue, Options{}) {}

// Members are constructed in the order the header declares them, whatever the order of this list.
// recorder_ and log_ must stay declared ahead of the doubles that take them, and dateTime_ ahead
// of notifications_, or a constructor would be handed a pointer that does not exist yet.
HeadlessPlatform::HeadlessPlatform(Clock& clock, MainQueue& queue, Options options)
    : recorder_(std::make_shared<CallRecorder>()),
      log_(std::make_shared<HeadlessLog>(recorder_)),
      stores_(std::make_shared<HeadlessLocalStores>(recorder_, log_)),
      http_(std::make_shared<HeadlessHttpClient>(queue, recorder_, log_)),
      sound_(std::make_shared<HeadlessSoundLibrary>(clock, recorder_, log_)),
      urls_(std::make_shared<HeadlessUrlOpener>(recorder_, log_)),
      alerts_(std::make_shared<HeadlessAlerts>(queue, recorder_, log_)),
      reachability_(std::make_shared<HeadlessReachability>(queue, recorder_)),
      analytics_(std::make_shared<HeadlessAnalytics>(recorder_)),
      ads_(std::make_shared<HeadlessAdNetwork>(queue, recorder_)),
      video_(std::make_shared<HeadlessRewardedVideo>(queue, recorder_, log_)),
      push_(std::make_shared<HeadlessPushClient>(queue, recorder_)),
      dateTime_(std::make_shared<HeadlessDateTime>(&clock, options.startEpochMs)),
      notifications_(std::make_shared<HeadlessLocalNotifications>(dateTime_, recorder_)),
      gameServices_(std::make_shared<HeadlessGameServices>(queue, recorder_, log_)),
      ratePrompt_(std::make_shared<HeadlessRatePrompt>(queue, recorder_, log_)),
      immersive_(std::make_shared<HeadlessImmersive>(recorder_)),
      random_(std::make_shared<HeadlessRandom>(options.seed, recorder_)),
      app_(std::make_shared<HeadlessApplication>(recorder_, options.screen)),
      clipboard_(std::make_shared<HeadlessClipboard>(recorder_)),
      textInput_(std::make_shared<HeadlessTextInput>(recorder_)) {
    if (options.packagedDirectory.empty()) {
        memoryFiles_ = std::make_shared<HeadlessFileReader>(queue, recorder_, std::move(options.packagedFiles));
    } else {
        packagedFiles_ = std::make_shared<HeadlessPackagedFiles>(queue, recorder_, std::move(options.packagedDirectory));
    }
}

// Each call fills a new bundle with the same doubles, so what a test scripts through an accessor
// shows in bundles handed out earlier.
Services HeadlessPlatform::services() const {
    Services s;
    s.log = log_;
    s.stores = stores_;
    // The constructor set exactly one reader, so a null memoryFiles_ means packagedFiles_ is
    // there.
    if (memoryFiles_) {
        s.files = memoryFiles_;
    } else {
        s.files = packagedFiles_;
    }
    s.http = http_;
    s.sound = sound_;
    s.urls = urls_;
    s.alerts = alerts_;
    s.reachability = reachability_;
    s.analytics = analytics_;
    s.ads = ads_;
    s.video = video_;
    s.push = push_;
    s.notifications = notifications_;
    s.gameServices = gameServices_;
    s.ratePrompt = ratePrompt_;
    s.immersive = immersive_;
    s.random = random_;
    s.dateTime = dateTime_;
    s.app = app_;
    s.clipboard = clipboard_;
    s.textInput = textInput_;
    return s;
}

// A notification that falls due between two calls waits for the next one. The main queue is not
// drained here.
void HeadlessPlatform::frame() { notifications_->fireDue(); }

}  // namespace zembra
