/*
 * Turns the helpers' signals into changes of the shell's video flags, its loading screen and the
 * store's list. A poll's result sets videoAvailable and, when the store asked for it, goes on to a
 * show or to the free reward. callVideoAd starts a show and the showWait_ timer with it; the
 * shown, failed and reward handlers each stop that timer and release the loading screen, so
 * whichever comes first ends the wait.
 */
#include "shell/ShellAds.h"

#include "BuildConfig.h"
#include "screens/Store.h"
#include "shell/QVR_Stage.h"
#include "shell/ShellLinks.h"

namespace zembra {

namespace {

// Phones and tablets may be given ad units of their own; the build has one pair so far, which
// both classes share.
const char* const PHONE_BANNER_UNIT = config::PHONE_BANNER_UNIT;
const char* const PHONE_INTERSTITIAL_UNIT = config::PHONE_INTERSTITIAL_UNIT;
const char* const TABLET_BANNER_UNIT = config::TABLET_BANNER_UNIT;
const char* const TABLET_INTERSTITIAL_UNIT = config::TABLET_INTERSTITIAL_UNIT;

}  // namespace

// The initialisers read context_, which itself comes from shell_, so those two must stay declared
// ahead of the helpers and the timer.
ShellAds::ShellAds(QVR_Stage& shell)
    : shell_(shell),
      context_(shell.context()),
      ads_(context_.services),
      video_(context_.timers, context_.services.video, context_.services.log),
      push_(context_.services, config::PUSH_HOST, config::PUSH_SENDER_ID),
      showWait_(context_.timers, SHOW_START_TIMEOUT_MS, 1) {
    video_.onVideoAvailSuccess.add([this] { onVideoAvailSuccess(); });
    video_.onVideoShownSuccess.add([this] { onVideoShownSuccess(); });
    video_.onVideoShownFailed.add([this] { onVideoShownFailed(); });
    video_.onVideoAvailFailed.add([this] { onVideoAvailFail(); });
    video_.onVideoRewardSuccess.add([this] { onRewardSuccess(); });
    showWait_.tick.add([this] { endShowWait(); });
}

ShellAds::~ShellAds() = default;

// ---- Start-up ----

void ShellAds::initPNS() { push_.initPNS(config::PUSH_GAME_ID, APP_VERSION, PNS_ENVIRONMENT); }

// The client is set up before the timer that polls it is started.
void ShellAds::initRewardedVideoHelper(const std::string& appId, const std::string& zoneId) {
    video_.initRewardedVideo(appId, zoneId);
    video_.initVideoTimer();
}

void ShellAds::setUpAds(bool phone) {
    ads_.createBanner(context_.services.app, phone ? PHONE_BANNER_UNIT : TABLET_BANNER_UNIT, BannerSize::Standard,
                      AdHelper::ALIGN_TOP, AdHelper::ALIGN_CENTER);
    ads_.createInterstitial(phone ? PHONE_INTERSTITIAL_UNIT : TABLET_INTERSTITIAL_UNIT,
                            AdHelper::configUrl(config::MAKER_HOST));
    ads_.loadBanner();
    ads_.hideBanner();   // no banner until a screen asks for one
}

void ShellAds::setBannerVisible(bool shown) {
    if (shown) {
        ads_.showBanner();
    } else {
        ads_.hideBanner();
    }
}

// ---- The video ----

bool ShellAds::callVideoAd() {
    // A refused show starts no wait; the false result leaves the next step to the caller.
    if (!video_.callVideoAd()) return false;
    // Reset first, so a second show gets the full 10 seconds and not the rest of an earlier wait.
    showWait_.reset();
    showWait_.start();
    return true;
}

void ShellAds::endShowWait() {
    // The cast makes 10000 / 1000 read as "10"; to_string of the double would give "10.000000".
    shell_.logLine("video: the video asked for has not started after " +
                   std::to_string(static_cast<int>(SHOW_START_TIMEOUT_MS / 1000)) + " s; the wait ends without a valet");
    onVideoShownFailed();
}

void ShellAds::onVideoAvailSuccess() {
    shell_.videoAvailable = true;
    // Without a request from the store, or once the store has closed, only the flag changes and no
    // video plays.
    if (!shell_.videoCallFromStore || !shell_.storeScreen()) return;
    // The poll has just seen the video ready; should it still not play, the free valet follows.
    if (!callVideoAd()) onVideoAvailFail();
}

void ShellAds::onVideoAvailFail() {
    // Released before the test below, so the overlay goes even when the poll was not the store's.
    shell_.releaseLoadingScreen();
    shell_.videoAvailable = false;
    if (!shell_.videoCallFromStore) return;
    // With the store closed by now, no free reward is given.
    if (const auto store = shell_.storeScreen()) store->storeList().onFreeReward();
}

void ShellAds::onVideoShownSuccess() {
    // Left running, the wait would expire and report as failed a video that was shown.
    showWait_.reset();
    shell_.releaseLoadingScreen();
}

// Reached from the helper's signal and from endShowWait alike. It grants nothing and leaves
// videoAvailable as it was.
void ShellAds::onVideoShownFailed() {
    showWait_.reset();
    shell_.releaseLoadingScreen();
}

void ShellAds::onRewardSuccess() {
    // Stopped here too, so a reward that arrives without a shown signal still ends the wait.
    showWait_.reset();
    shell_.releaseLoadingScreen();
    if (const auto store = shell_.storeScreen()) {
        store->storeList().onRewardSuccess();
    } else {
        shell_.logLine("video: a reward while the store is not open grants nothing");
    }
}

// ---- The reminder and the free-valet alert ----

void ShellAds::setLocalNotification() {
    const auto& notifications = context_.services.notifications;
    if (!notifications) {
        shell_.logLine("shell: no local notification scheduler; no reminder is set");
        return;
    }
    LocalNotification note;
    note.id = NOTIFICATION_ID;
    const auto& clock = context_.services.dateTime;
    // Without a date service the game's own clock stands in, and the fire time is then counted on
    // that clock.
    const std::int64_t now = clock ? clock->nowEpochMs() : static_cast<std::int64_t>(context_.clock.now());
    // The delay is in seconds and the time in milliseconds: 14400 * 1000 adds 14,400,000 ms, which
    // is four hours.
    note.fireTimeEpochMs = now + NOTIFICATION_DELAY_S * 1000;
    note.title = NOTIFICATION_TITLE;
    note.message = NOTIFICATION_MESSAGE;
    note.action = NOTIFICATION_ACTION;
    // Carried along and never read back.
    note.extra = {{"coins", 50}, {"name", "freeValet"}};
    notifications->schedule(note);
    // Counts requests handed to the scheduler, not reminders delivered; toStateJson reports it.
    ++notificationsScheduled_;
}

bool ShellAds::isVideoAvailable() const { return shell_.videoAvailable; }
void ShellAds::setVideoCallFromStore(bool fromStore) { shell_.videoCallFromStore = fromStore; }

void ShellAds::showFreeValetAlert() { shell_.links().showFreeValetAlert(); }

nlohmann::json ShellAds::toStateJson() const {
    nlohmann::json video = video_.toStateJson();
    // These flags belong to the shell and the timer, not to the video helper, so they are added to
    // the helper's own state here.
    video["available"] = shell_.videoAvailable;
    video["callFromStore"] = shell_.videoCallFromStore;
    video["waitingForStart"] = showWait_.running();
    return {{"ads", ads_.toStateJson()},
            {"video", video},
            {"push", push_.toStateJson()},
            {"remindersScheduled", notificationsScheduled_}};
}

}  // namespace zembra
