/*
 * Runs the store screen and its list of offers, above all the cycle of the video offer between
 * available and resting. Each opening rebuilds the list, reads the stored record and shows the
 * matching face; the resting face starts a one-second timer. A click leads to a video or a poll,
 * and either result ends in the same grant, which saves the state and starts the rest. The timer's
 * last tick makes the offer available again. The two fields isValetAvailable and lastVideoWatched
 * carry this state and are written to the record together.
 */
#include "screens/Store.h"

#include <cmath>

#include "art/ArtLibrary.h"
#include "art/screens/StoreArt.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/AdsHost.h"
#include "screens/LevelHost.h"
#include "screens/LinksHost.h"
#include "screens/PanelHost.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"

namespace zembra {

namespace {

std::string twoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Does nothing when no analytics service is present, so callers need no check of their own.
void logEvent(GameContext& context, const std::string& name, const Analytics::Params& params = {}) {
    if (const auto& analytics = context.services.analytics) analytics->logEvent(name, params);
}

}  // namespace

// ---- The list of offers ----

StoreIconList::StoreIconList(GameContext& context, RunState& run, PanelHost& panels,
                             ScreenNavigator& navigator, SavedFlags& saved, LinksHost& links, AdsHost& ads)
    : context_(context), run_(run), panels_(panels), navigator_(navigator), saved_(saved), links_(links),
      ads_(ads) {
    name = "storeList";
    x = StoreArt::LIST_X;
    y = StoreArt::LIST_Y;
    rate_ = ArtLibrary::create("StoreRateIcon");
    rate_->name = "rate";
    watchAVideo_ = ArtLibrary::create("StoreWatchAVideoIcon");
    watchAVideo_->name = "watchAVideo";
    // Wired once: the rows are the same objects at every opening, and the video button only acts
    // while its face is the offer.
    rate_->as<Clip>("rate_btn")->addEventListener(EventType::CLICK, [this](Event&) { onRateClick(); });
    watchAVideo_->as<Clip>("btn_1")->addEventListener(EventType::CLICK, [this](Event&) { onVideoClick(); });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) leave();
    });
    // Without stores record_ stays null. The reading and writing methods then skip the record, and
    // the offer lives in this object's fields alone.
    if (const auto& stores = context_.services.stores) {
        record_ = stores->open(STORE_NAME);
    } else {
        logLine("store: no local stores; the video offer's rest is not kept across launches");
    }
}

StoreIconList::~StoreIconList() = default;

void StoreIconList::logLine(const std::string& line) const { context_.log(line); }

std::int64_t StoreIconList::nowMs() const {
    if (const auto& clock = context_.services.dateTime) return clock->nowEpochMs();
    // Without a wall clock the rest is counted on the game's own clock.
    return static_cast<std::int64_t>(context_.clock.now());
}

// Empties the list and adds the same row objects again. Once userRated is set the rate row is left
// out and the video row takes its place at top 0. The record is read before the face is chosen,
// because face 2 starts the countdown from the values just read.
void StoreIconList::setUpClip() {
    removeChildren();
    double top = 0;
    if (!run_.levelData.userRated) {
        rate_->y = top;
        addChild(rate_);
        top += StoreArt::ROW_HEIGHT + StoreArt::ROW_GAP;
    }
    watchAVideo_->y = top;
    addChild(watchAVideo_);
    initVideoDB();
    showVideoFace(isValetAvailable ? 1 : 2);
}

// Overwrites the fields with the record at every opening, so a change to either field has to reach
// the record or it is lost here. A missing or odd value never blocks the offer for good:
// availability falls back to true, the end to -1.
void StoreIconList::initVideoDB() {
    if (!record_) return;
    if (!record_->has(AVAILABLE_KEY)) {
        // The first opening ever: the defaults go out with the next write of the record.
        isValetAvailable = true;
        lastVideoWatched = -1;
        record_->set(AVAILABLE_KEY, true);
        record_->set(END_KEY, -1);
        return;
    }
    const nlohmann::json available = record_->get(AVAILABLE_KEY);
    const nlohmann::json end = record_->get(END_KEY);
    if (available.is_boolean()) {
        isValetAvailable = available.get<bool>();
    } else {
        isValetAvailable = true;
        logLine("store: the video offer's record holds " + std::string(available.type_name()) +
                " for isValetAvailable; the offer is taken as available");
    }
    lastVideoWatched = -1;
    // The finite check and the 1e15 bound come before the cast, because converting a double that
    // does not fit a 64-bit integer is undefined. A null end passes without a log line and leaves
    // -1.
    if (end.is_number() && std::isfinite(end.get<double>()) && std::fabs(end.get<double>()) < 1e15) {
        lastVideoWatched = static_cast<std::int64_t>(end.get<double>());
    } else if (!end.is_null()) {
        logLine("store: the video offer's record holds " + std::string(end.type_name()) +
                " for lastVideoWatched; a rest starts afresh when one is due");
    }
}

void StoreIconList::showVideoFace(int frame) {
    watchAVideo_->gotoAndStop(frame);
    // The faces are drawn at once, so the cooldown face's countdown can start now.
    if (frame == 2) createVideoTimer();
}

void StoreIconList::updateWatchAVideoRecord() {
    if (!record_) return;
    record_->set(AVAILABLE_KEY, isValetAvailable);
    record_->set(END_KEY, lastVideoWatched);
    record_->flush();
}

// Makes sure a resting offer has an end and a running timer. An end of -1 means the rest is only
// now beginning, so a new end is computed and saved; otherwise the record's end is used. Repeated
// calls keep the timer that is already there.
void StoreIconList::createVideoTimer() {
    if (isValetAvailable) return;
    if (lastVideoWatched == -1) {
        LocalTime end;
        if (const auto& clock = context_.services.dateTime) {
            end = clock->localNow();
            // The hour may pass 23: a rest begun at 22:30:15.400 gives hour 26, minute 30, second
            // 15, which fromLocal has to carry into the next day. Dropping the milliseconds makes
            // this rest up to 999 ms shorter than four hours.
            end.hour += WATCH_A_AD_HOUR;
            end.minute += WATCH_A_AD_MINUTE;
            end.millisecond = 0;
            lastVideoWatched = clock->fromLocal(end);
        } else {
            lastVideoWatched = nowMs() + REST_MS;
        }
        // A time left over from an earlier rest would make the first tick take the new, longer one
        // for a clock set back.
        witnessRemaining_.reset();
        if (record_) {
            record_->set(END_KEY, lastVideoWatched);
            record_->flush();
        }
    } else if (record_) {
        const nlohmann::json end = record_->get(END_KEY);
        if (end.is_number() && std::isfinite(end.get<double>()) && std::fabs(end.get<double>()) < 1e15) {
            lastVideoWatched = static_cast<std::int64_t>(end.get<double>());
        }
    }
    if (auto timerTxt = watchAVideo_->as<TextField>("timer_txt")) {
        // The cap here affects the text alone; an end too far ahead is corrected and saved by the
        // first tick.
        timerTxt->text = countdownText(std::min(lastVideoWatched - nowMs(), REST_MS));
    }
    if (!timer_) {
        timer_ = std::make_unique<Timer>(context_.timers, TICK_MS, 0);
        timer_->tick.add([this] { updateTime(); });
        timer_->start();
    }
}

// Whole seconds are cut, not rounded. For 14,398,000 ms, s is 14398, m is 239 and h is 3, giving
// "03 : 59 : 58".
std::string StoreIconList::countdownText(std::int64_t remainingMs) {
    const std::int64_t s = std::max<std::int64_t>(0, remainingMs) / 1000;
    const std::int64_t m = s / 60;
    const std::int64_t h = m / 60;
    return twoDigits(h % 24) + " : " + twoDigits(m % 60) + " : " + twoDigits(s % 60);
}

// Compares the wall clock's time left with what the game clock predicts. Say the last tick left
// 7,200,000 ms and one second has passed: 7,199,000 is expected. If the wall clock was set back
// ten minutes, remaining reads 7,799,000, beyond the 2,000 ms tolerance, so 7,199,000 is used and
// the end is moved to match. A clock set forward gives a smaller value, which is accepted as it
// is.
void StoreIconList::updateTime() {
    const std::int64_t now = nowMs();
    std::int64_t remaining = lastVideoWatched - now;
    bool heldBack = false;
    const double gameNow = context_.clock.now();
    if (witnessRemaining_) {
        const auto expected = *witnessRemaining_ - static_cast<std::int64_t>(gameNow - witnessClockMs_);
        if (remaining > expected + CLOCK_TOLERANCE_MS) {
            remaining = expected;
            heldBack = true;
        }
    }
    // Covers the first tick after a launch, when there is no earlier tick to compare with: an end
    // more than four hours away is pulled in to exactly four.
    if (remaining > REST_MS) {
        remaining = REST_MS;
        heldBack = true;
    }
    if (heldBack) {
        // The device clock went back: the end moves with it, so the wait stays what it was.
        lastVideoWatched = now + remaining;
        updateWatchAVideoRecord();
        logLine("store: the device clock went back; the video offer still rests " + countdownText(remaining));
    }
    witnessRemaining_ = remaining;
    witnessClockMs_ = gameNow;
    if (auto timerTxt = watchAVideo_->as<TextField>("timer_txt")) timerTxt->text = countdownText(remaining);
    if (remaining >= 1000) return;
    // Less than a second left: the offer is back.
    timer_.reset();
    witnessRemaining_.reset();
    // The fields are reset before the save, so the record holds true and -1. The -1 is what makes
    // the next grant compute a fresh end.
    lastVideoWatched = -1;
    isValetAvailable = true;
    showVideoFace(1);
    updateWatchAVideoRecord();
}

void StoreIconList::onVideoClick() {
    if (watchAVideo_->currentFrame() != 1 || !isValetAvailable) return;
    if (!links_.isNetConnectionAvailable()) {
        links_.showNetConnectionAlert();
        return;
    }
    logEvent(context_, "Get free Valet - Watch a video");
    navigator_.showLoadingScreen();
    // Cleared by a grant or by leaving the store. phase also asks whether the loading screen is
    // shown, so hiding that screen is enough to end the waiting phase.
    waiting_ = true;
    // A video found by an earlier poll may have gone since; then a fresh poll decides, so the
    // wait always ends: with the video, or after twenty seconds with the free valet.
    if (ads_.isVideoAvailable() && ads_.callVideoAd()) return;
    ads_.setVideoCallFromStore(true);
    ads_.initVideoTimer();
}

// Both fields must be set before showVideoFace(2): createVideoTimer returns at once while the
// offer is available, and needs -1 to start a new rest. The record is first saved with false and
// -1, then again with the computed end. If the game closes between the two, the next opening finds
// -1 and begins a full rest.
void StoreIconList::grantVideoValet(const char* why) {
    isValetAvailable = false;
    lastVideoWatched = -1;
    waiting_ = false;
    run_.levelData.askValetCount += VIDEO_VALETS;
    ads_.setLocalNotification();
    saved_.updateSavedState();
    updateWatchAVideoRecord();
    logLine(std::string("store: one valet granted (") + why + "); the video offer rests for four hours");
    showVideoFace(2);
    if (onValetsChanged) onValetsChanged();
}

void StoreIconList::onRewardSuccess() {
    // One valet per rest, however many reports a client sends.
    if (!isValetAvailable) {
        logLine("store: a video reward while the offer rests grants nothing");
        return;
    }
    grantVideoValet("a video was watched");
}

// The loading screen and the poll are cleared before the availability check, so they go away even
// when nothing is granted.
void StoreIconList::onFreeReward() {
    navigator_.hideLoadingScreen();
    ads_.clearVideoTimer();
    if (!isValetAvailable) {
        logLine("store: no video, but the offer rests already; nothing granted");
        return;
    }
    links_.showFreeValetAlert();
    grantVideoValet("no video could be had");
}

void StoreIconList::onRateClick() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    logEvent(context_, "RateThisApp", {{"source", "Store"}});
    links_.onRateClick();
    // Rebuilt after the rating call, so the rate row disappears at once if that call set
    // userRated.
    setUpClip();
    if (onValetsChanged) onValetsChanged();
}

// Dropping the timer does not stop the rest, whose end is a stored instant; the next opening makes
// a new timer. The last tick's witness values are kept, so a clock set back in the meantime is
// still noticed at the first tick after reopening.
void StoreIconList::leave() {
    ads_.clearVideoTimer();
    timer_.reset();
    waiting_ = false;
}

StoreIconList::Phase StoreIconList::phase() const {
    if (!isValetAvailable) return Phase::COOLDOWN;
    if (waiting_ && panels_.isScreenShown(ScreenNames::LOADING)) return Phase::WAITING;
    return Phase::AVAILABLE;
}

const char* StoreIconList::phaseName(Phase phase) {
    switch (phase) {
        case Phase::AVAILABLE: return "available";
        case Phase::WAITING: return "waiting";
        case Phase::COOLDOWN: break;
    }
    return "cooldown";
}

nlohmann::json StoreIconList::toStateJson() const {
    const auto timerTxt = watchAVideo_->as<TextField>("timer_txt");
    return {{"phase", phaseName(phase())},
            {"isValetAvailable", isValetAvailable},
            {"lastVideoWatched", lastVideoWatched},
            {"cooldownEnd", lastVideoWatched},
            {"countdown", isCountdownRunning()},
            {"timerText", timerTxt ? timerTxt->text : ""},
            {"rateOffer", rate_->parent() == this},
            {"videoFace", watchAVideo_->currentFrame()}};
}

// ---- The screen ----

Store::Store(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels,
             ScreenNavigator& navigator, SavedFlags& saved, LinksHost& links, AdsHost& ads)
    : run_(run), levels_(levels), navigator_(navigator), saved_(saved) {
    name = ScreenNames::STORE;
    ArtLibrary::dress("Store", *this);
    storeList_ = std::make_shared<StoreIconList>(context, run, panels, navigator, saved, links, ads);
    // The list reports grants and ratings through this callback, since it has no access to the
    // screen's text field.
    storeList_->onValetsChanged = [this] { showValetCount(); };
    addChild(storeList_);
    as<Clip>("closeBtn")->addEventListener(EventType::CLICK, [this](Event&) { onCloseClick(); });
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

void Store::onAdded() {
    run_.levelData.currentScreen = SCREEN_NAME;
    // From the menus the backdrop's back button leads out; only a level has a close button here.
    as<Clip>("closeBtn")->visible = saved_.isStoreOpenedFromLevel();
    showValetCount();
    storeList_->setUpClip();
}

// A negative count is shown as 0. The singular is used for exactly 1, so zero reads "You have 0
// valets".
void Store::showValetCount() {
    const int count = std::max(0, run_.levelData.askValetCount);
    as<TextField>("valetsTxt")->text = "You have " + std::to_string(count) + (count == 1 ? " valet" : " valets");
}

void Store::onCloseClick() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    // Resuming needs both a board and the opened-from-level flag; with either missing the player
    // goes to the game mode screen.
    if (const auto board = levels_.board(); board && saved_.isStoreOpenedFromLevel()) {
        board->resumeFromStore();
    } else {
        navigator_.showGameModeScreen();
    }
}

}  // namespace zembra
