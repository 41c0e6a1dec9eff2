// The local rewarded video: ready only once configured and loaded, reports started when the
// clip begins and a reward then a successful finish after five seconds of clock time; a skip
// ends it unrewarded. The clip runs on the clock, not on the tweens, so a game that pauses all
// its tweens cannot freeze it. Unsupported, it never has a video.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/standins/LocalRewardedVideo.h"
#include "platform/headless/HeadlessLog.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/time/MainQueue.h"
#include "runtime/tween/Tweens.h"

namespace zembra {
namespace {

constexpr const char* ZONE = "zone-1";

struct Rig {
    Clock clock;
    MainQueue queue;
    Tweens tweens{clock};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> overlay = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    // One frame: the queued reports go out first, then the tweens move, then the stage gets the
    // new time before its tick. Nothing here calls the video directly, so it has to notice passing
    // time through the objects it was built with.
    FrameTicker ticker{clock, [this] {
                           queue.drain();
                           tweens.update();
                           stage->setNow(clock.now());
                           stage->tick();
                       }};
    std::vector<std::string> reports;

    // All three signals write into one list, so a test can check their order against each other
    // and not just that each arrived. A reward of 1 "valet" becomes "reward:true:1:valet".
    explicit Rig(bool supported = true) : video(overlay, queue, clock, log, supported) {
        overlay->name = "overlay";
        video.onStarted.add([this] { reports.push_back("started"); });
        video.onFinished.add([this](bool ok) { reports.push_back(ok ? "finished:true" : "finished:false"); });
        video.onReward.add([this](bool ok, int amount, const std::string& name) {
            const std::string flag = ok ? "true" : "false";
            reports.push_back("reward:" + flag + ":" + std::to_string(amount) + ":" + name);
        });
    }
    void tap(const std::string& path) {
        const Rect b = stage->child(path)->getBounds(nullptr);
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Loading takes clock time, so configure alone is not enough for a show; the ticker has to run
    // through the load delay first.
    void configureAndLoad() {
        video.configure("1.0", "app", ZONE);
        ticker.advance(LocalRewardedVideo::LOAD_DELAY_MS);
    }

    // Declared last because it is built from the overlay, queue, clock and log above; moving it up
    // would hand it members that do not exist yet.
    LocalRewardedVideo video;
};

TEST(LocalRewardedVideo, ReadyOnlyOnceConfiguredForTheZoneAndLoaded) {
    Rig rig;
    EXPECT_FALSE(rig.video.isReady()) << "before configure";
    rig.video.configure("1.0", "app", ZONE);
    EXPECT_FALSE(rig.video.isReady()) << "right after configure: still loading";
    rig.ticker.advance(LocalRewardedVideo::LOAD_DELAY_MS);
    EXPECT_TRUE(rig.video.isReady());
    EXPECT_TRUE(rig.video.isZoneReady(ZONE));
    // Readiness belongs to the configured zone, so another zone stays unready even while a video
    // is loaded.
    EXPECT_FALSE(rig.video.isZoneReady("another-zone"));
}

TEST(LocalRewardedVideo, WatchedToTheEndReportsStartedThenRewardThenSuccessAfterFiveSeconds) {
    Rig rig;
    rig.configureAndLoad();
    // The second argument chooses whether the player is asked first; false starts the clip
    // straight away.
    rig.video.show(ZONE, false);
    EXPECT_TRUE(rig.reports.empty()) << "reported inside show";
    EXPECT_FALSE(rig.video.isReady()) << "no second video while one plays";
    rig.ticker.runFrames(1);
    EXPECT_EQ(rig.reports, std::vector<std::string>{"started"});

    const auto bar = rig.stage->child("overlay/video/progress");
    rig.ticker.advance(2500);
    // 2500 ms of a 5000 ms clip leave half the bar. The tolerance of 0.01 is 50 ms of clip time,
    // which leaves room for the frame that has already run.
    EXPECT_NEAR(bar->scaleX, 0.5, 0.01) << "the bar empties with the clock";
    // Brings the two advances to CLIP_MS - 100 in total, just short of the end; the 200 ms further
    // down then cross it by about 100.
    rig.ticker.advance(LocalRewardedVideo::CLIP_MS - 2500 - 100);
    EXPECT_EQ(rig.reports.size(), 1u) << "ended early";
    EXPECT_TRUE(rig.video.isShowing());

    rig.ticker.advance(200);
    EXPECT_EQ(rig.reports, (std::vector<std::string>{"started", "reward:true:1:valet", "finished:true"}));
    EXPECT_FALSE(rig.video.isShowing());
    EXPECT_EQ(rig.overlay->numChildren(), 0);
    EXPECT_TRUE(rig.video.isReady()) << "the next clip is ready at once";
}

TEST(LocalRewardedVideo, SkippedItFinishesWithoutSuccessAndWithoutReward) {
    Rig rig;
    rig.configureAndLoad();
    rig.video.show(ZONE, false);
    rig.ticker.advance(2000);
    rig.tap("overlay/video/skip");
    // Runs well past the moment the clip would have ended by itself, so a timer left behind by the
    // skip would show up as a reward or a second finish.
    rig.ticker.advance(LocalRewardedVideo::CLIP_MS);
    EXPECT_EQ(rig.reports, (std::vector<std::string>{"started", "finished:false"}));
    EXPECT_FALSE(rig.video.isShowing());
}

TEST(LocalRewardedVideo, TheClipEndsEvenWhileTheGameHasPausedItsTweens) {
    Rig rig;
    rig.configureAndLoad();
    rig.video.show(ZONE, false);
    rig.ticker.runFrames(1);
    // Paused after the clip has begun. The ticker still calls the tweens' update each frame, but a
    // clip driven by a tween would now stand still and never report its end.
    rig.tweens.pauseAll();
    rig.ticker.advance(LocalRewardedVideo::CLIP_MS + 100);
    EXPECT_EQ(rig.reports.back(), "finished:true");
}

TEST(LocalRewardedVideo, AskingFirstPlaysOnlyAfterWatchAndADeclineEndsUnsuccessfully) {
    struct Case { const char* button; std::vector<std::string> want; };
    // A decline still sends finished:false, with no started before it, so a game waiting for the
    // end of the show is released either way.
    for (const Case& c : {Case{"watch", {"started", "reward:true:1:valet", "finished:true"}},
                          Case{"cancel", {"finished:false"}}}) {
        Rig rig;
        rig.configureAndLoad();
        rig.video.show(ZONE, true);
        rig.ticker.advance(1000);
        EXPECT_TRUE(rig.reports.empty()) << c.button << ": started before the player agreed";
        rig.tap(std::string("overlay/video/") + c.button);
        // The clip's time counts from the tap on watch, not from show, so the second spent on the
        // question does not shorten it and a full CLIP_MS is needed from here.
        rig.ticker.advance(LocalRewardedVideo::CLIP_MS + 100);
        EXPECT_EQ(rig.reports, c.want) << c.button;
    }
}

TEST(LocalRewardedVideo, NotSupportedItIsNeverConfiguredAndAShowDoesNothing) {
    Rig rig(false);
    // configure is called here too: when unsupported it has to leave the video unconfigured, and
    // the later show adds nothing to the overlay, reports nothing and leaves just a log line.
    rig.configureAndLoad();
    EXPECT_FALSE(rig.video.isSupported());
    EXPECT_FALSE(rig.video.isConfigured());
    EXPECT_FALSE(rig.video.isReady());
    rig.video.show(ZONE, false);
    rig.ticker.advance(LocalRewardedVideo::CLIP_MS + 100);
    EXPECT_TRUE(rig.reports.empty());
    EXPECT_EQ(rig.overlay->numChildren(), 0);
    EXPECT_TRUE(rig.log->contains("not supported"));
}

}  // namespace
}  // namespace zembra
