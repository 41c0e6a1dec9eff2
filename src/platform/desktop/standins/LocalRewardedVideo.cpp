/*
 * Runs a timed animation over the game and reports its outcome through posted dispatches. show
 * either puts up the confirmation, whose Watch button leads to startClip, or calls startClip
 * directly; from then on the clip's frame listener drives onFrame until the time is up, unless the
 * skip button calls end first. node_ holds whichever of the two trees is on screen, so a set node_
 * also means busy. configure must have run, and its delay passed, before show does more than log.
 * Callbacks carry a weak_ptr to alive_, which expires with the object, so late ones do nothing.
 */
#include "platform/desktop/standins/LocalRewardedVideo.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/standins/OverlayKit.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {
constexpr double BAR_LEFT = (STAGE_WIDTH - LocalRewardedVideo::BAR_WIDTH) / 2;
constexpr double BAR_TOP = 760;
constexpr double BAR_HEIGHT = 18;
constexpr double ROAD_LEFT = 60;
constexpr double ROAD_RIGHT = STAGE_WIDTH - 60;
constexpr double CAR_WIDTH = 110;
}  // namespace

// The queue and the clock are held by reference and must outlive this object. The layer and the
// log are shared, and either may be null.
LocalRewardedVideo::LocalRewardedVideo(std::shared_ptr<Container> overlayLayer, MainQueue& queue, const Clock& clock,
                                       std::shared_ptr<Log> log, bool supported)
    : overlay_(std::move(overlayLayer)), queue_(queue), clock_(clock), log_(std::move(log)), supported_(supported) {}

// The overlay layer shares ownership of the tree, so without this the picture would stay on screen
// after the object is gone. No finish is reported.
LocalRewardedVideo::~LocalRewardedVideo() { takeDown(); }

void LocalRewardedVideo::configure(const std::string& version, const std::string& appId, const std::string& zoneId) {
    if (!supported_) {
        if (log_) log_->write("video: rewarded video is not supported here; configure ignored");
        return;
    }
    if (log_)
        log_->write("video: local clips configured (version " + version + ", app " + appId + ", zone " + zoneId + ")");
    configured_ = true;
    zoneId_ = zoneId;
    // Configured at clock 10000, the video is ready from 11500 on. A repeated configure starts the
    // wait again.
    readyAtMs_ = clock_.now() + LOAD_DELAY_MS;
}

// node_ is set during the confirmation as well as the clip, so neither can be stacked on the
// other. Once it is cleared the old readyAtMs_ has already passed, and the next show needs no new
// wait.
bool LocalRewardedVideo::isReady() const { return supported_ && configured_ && !node_ && clock_.now() >= readyAtMs_; }

bool LocalRewardedVideo::isZoneReady(const std::string& zoneId) const { return isReady() && zoneId == zoneId_; }

double LocalRewardedVideo::remainingMs() const {
    if (!clipPlaying_) return 0;
    // A clip begun at 20000 has 3000 left at 22000. A late frame at 26000 gives -1000, clamped to
    // 0, so the bar's scale cannot turn negative.
    return std::clamp(CLIP_MS - (clock_.now() - clipStartMs_), 0.0, CLIP_MS);
}

void LocalRewardedVideo::show(const std::string& zoneId, bool confirmFirst) {
    if (!isZoneReady(zoneId)) {
        if (log_) log_->write("video: show asked with no ready video for zone \"" + zoneId + "\"");
        return;
    }
    if (!overlay_ || !overlay_->stage()) {
        // The clip runs on the stage's frames; off the stage it would never end.
        if (log_) log_->write("video: the overlay layer is not on the stage; no clip shown");
        return;
    }
    if (confirmFirst) {
        // No clip time runs yet: clipPlaying_ stays false, so remainingMs is 0 and onStarted waits
        // for startClip.
        node_ = buildConfirm();
        overlay_->addChild(node_);
        return;
    }
    startClip();
}

std::shared_ptr<Container> LocalRewardedVideo::buildConfirm() {
    auto root = std::make_shared<Container>();
    root->name = "video";
    root->addChild(OverlayKit::makeBackdrop());
    OverlayKit::swallowTouches(*root);

    constexpr double width = 520, height = 300, padding = 36;
    const double left = (STAGE_WIDTH - width) / 2, top = (STAGE_HEIGHT - height) / 2;
    auto panel = OverlayKit::makePanel(width, height);
    panel->x = left;
    panel->y = top;
    root->addChild(panel);
    auto message = OverlayKit::makeText("Watch a short video to earn a free valet?", 28, OverlayKit::TEXT_RGB, false,
                                        TextAlign::CENTER, width - 2 * padding, true);
    message->name = "message";
    message->x = left + padding;
    message->y = top + padding;
    root->addChild(message);

    const double buttonWidth = (width - 2 * padding - 18) / 2;
    auto watch = OverlayKit::makeButton("watch", "Watch", buttonWidth, 68, [this, alive = std::weak_ptr<int>(alive_)] {
        // The expiry test comes first, since the other two read members of an object that may be
        // gone. They drop a tap that comes after the confirmation has closed or the clip has
        // begun.
        if (alive.expired() || !node_ || clipPlaying_) return;
        // startClip overwrites node_, so the confirmation has to leave the layer first; otherwise
        // nothing would be left here to remove it by.
        takeDown();
        startClip();
    });
    watch->x = left + padding;
    watch->y = top + height - padding - 68;
    root->addChild(watch);
    auto cancel = OverlayKit::makeButton(
        "cancel", "No thanks", buttonWidth, 68,
        [this, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired() || !node_ || clipPlaying_) return;
            // Declined before it began: an unsuccessful finish, so whoever waits for the video
            // hears that it is over.
            takeDown();
            queue_.post([this, alive] {
                if (!alive.expired()) onFinished.dispatch(false);
            });
        },
        OverlayKit::MUTED_TEXT_RGB);
    cancel->x = left + padding + buttonWidth + 18;
    cancel->y = watch->y;
    root->addChild(cancel);
    return root;
}

std::shared_ptr<Container> LocalRewardedVideo::buildClip() {
    auto root = std::make_shared<Container>();
    root->name = "video";
    root->addChild(OverlayKit::makeBackdrop(0x0E1016, 1.0));
    OverlayKit::swallowTouches(*root);

    auto lot = std::make_shared<Shape>();
    lot->name = "lot";
    lot->graphics.beginFill(0x3A3F4B);
    lot->graphics.drawRoundRect(ROAD_LEFT - 20, 380, ROAD_RIGHT - ROAD_LEFT + 40, 200, 24);
    lot->graphics.endFill();
    lot->graphics.lineStyle(4, 0xF2C14E);
    // The bay runs from ROAD_RIGHT - 130 to ROAD_RIGHT - 10 and from 410 to 550. The 70-high car
    // at y 445 is centred in it, and onFrame's travel ends inside it.
    lot->graphics.drawRect(ROAD_RIGHT - CAR_WIDTH - 20, 410, CAR_WIDTH + 10, 140);
    root->addChild(lot);

    car_ = std::make_shared<Shape>();
    car_->name = "car";
    car_->graphics.beginFill(0xE94B3C);
    car_->graphics.drawRoundRect(0, 0, CAR_WIDTH, 70, 16);
    car_->graphics.endFill();
    car_->graphics.beginFill(0xFFFFFF, 0.85);
    car_->graphics.drawRoundRect(CAR_WIDTH - 40, 10, 28, 50, 8);
    car_->graphics.endFill();
    car_->x = ROAD_LEFT;
    car_->y = 445;
    root->addChild(car_);

    auto caption =
        OverlayKit::makeText("Watch to the end for a free valet", 30, 0xFFFFFF, false, TextAlign::CENTER, STAGE_WIDTH);
    caption->name = "caption";
    caption->y = 640;
    root->addChild(caption);

    countdown_ = OverlayKit::makeText("", 40, 0xFFFFFF, true, TextAlign::CENTER, STAGE_WIDTH);
    countdown_->name = "countdown";
    countdown_->y = 690;
    root->addChild(countdown_);

    auto track = std::make_shared<Shape>();
    track->name = "track";
    track->graphics.beginFill(0xFFFFFF, 0.2);
    track->graphics.drawRect(BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_HEIGHT);
    track->graphics.endFill();
    root->addChild(track);

    // Drawn from 0 so that scaleX empties it toward its left end.
    barFill_ = std::make_shared<Shape>();
    barFill_->name = "progress";
    barFill_->graphics.beginFill(0xF2C14E);
    barFill_->graphics.drawRect(0, 0, BAR_WIDTH, BAR_HEIGHT);
    barFill_->graphics.endFill();
    barFill_->x = BAR_LEFT;
    barFill_->y = BAR_TOP;
    root->addChild(barFill_);

    auto skip = OverlayKit::makeButton("skip", "Skip", 130, 60, [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired() && clipPlaying_) end(false);
    });
    skip->x = STAGE_WIDTH - 130 - 24;
    skip->y = 24;
    root->addChild(skip);

    // The listener belongs to the clip's root, so frames drive onFrame only through a tree that
    // takeDown removes.
    root->addEventListener(EventType::ENTER_FRAME, [this, alive = std::weak_ptr<int>(alive_)](Event&) {
        if (!alive.expired()) onFrame();
    });
    return root;
}

void LocalRewardedVideo::startClip() {
    // The start time and the flag must be set before onFrame runs below, as it returns at once
    // while clipPlaying_ is false.
    clipStartMs_ = clock_.now();
    clipPlaying_ = true;
    node_ = buildClip();
    overlay_->addChild(node_);
    onFrame();   // the first picture shows the full bar
    if (log_) log_->write("video: local clip started");
    queue_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) onStarted.dispatch();
    });
}

void LocalRewardedVideo::onFrame() {
    if (!clipPlaying_) return;
    const double left = remainingMs();
    const double fraction = left / CLIP_MS;
    barFill_->scaleX = fraction;
    // With 2500 ms left the fraction is 0.5 and the car is halfway. At 0 it stands at ROAD_RIGHT -
    // 120, its right edge on the bay's right line.
    car_->x = ROAD_LEFT + (1 - fraction) * (ROAD_RIGHT - ROAD_LEFT - CAR_WIDTH - 10);
    // Rounding up shows 4 for 3200 ms left, so 0 does not appear while time remains.
    countdown_->text = std::to_string(static_cast<int>(std::ceil(left / 1000)));
    // This stays last: end resets barFill_, car_ and countdown_, which the lines above use.
    if (left <= 0) end(true);
}

void LocalRewardedVideo::end(bool watched) {
    // Clearing the flag first makes any further frame or skip tap do nothing, so a clip ends once,
    // either watched or skipped.
    clipPlaying_ = false;
    takeDown();
    if (log_) log_->write(watched ? "video: local clip watched to the end" : "video: local clip skipped");
    queue_.post([this, alive = std::weak_ptr<int>(alive_), watched] {
        if (alive.expired()) return;
        if (watched) {
            onReward.dispatch(true, REWARD_AMOUNT, REWARD_NAME);
            // A reward handler may destroy this object, so the check is repeated before onFinished
            // is touched.
            if (alive.expired()) return;
        }
        onFinished.dispatch(watched);
    });
}

// Serves the confirmation and the clip alike, and may be called with nothing on screen. It leaves
// clipPlaying_ alone; end clears that itself.
void LocalRewardedVideo::takeDown() {
    if (node_) node_->removeFromParent();
    node_.reset();
    barFill_.reset();
    car_.reset();
    countdown_.reset();
}

}  // namespace zembra
