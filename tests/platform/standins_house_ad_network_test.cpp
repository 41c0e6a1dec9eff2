// The house ads: a banner load answers at the next drain with a standard banner's creative
// (320 x 50 design units) in screen pixels, made again when the window changes size; the strip goes up only when shown and loaded and sits where its pixel placement
// says in design units, a tap reports clicked later; an interstitial is ready after its load,
// shows full screen until its close button, and is used up by showing. Made to fail, every
// load reports a failure and nothing ever shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/standins/HouseAdNetwork.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Stage.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

// Runs the house ads against a real Stage without opening a window. Each test of a live ad builds
// its own Rig, asks the network for a banner or an interstitial, calls load and then drains the
// queue, because load results and banner clicks are delivered only there. Ads on show are children
// of the overlay, so the tests find them by name, tap them with pointer events and count children
// to prove that nothing is up. Assigning a new value to screen plays the part of a window resize,
// which the network notices at its next frame call.
struct Rig {
    MainQueue queue;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> overlay = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    // Twice the 640 x 960 stage in both directions, so one design unit is two pixels until a test
    // changes it.
    ScreenMetrics screen{1280, 1920, 320};
    // Members are built in declaration order, so this comes after the overlay, queue, log and
    // screen that its constructor receives or its callback reads. It is also destroyed before
    // them.
    HouseAdNetwork ads;

    // The callback reads screen through this on each call, so later changes are seen. A copied Rig
    // would still read the original's screen.
    explicit Rig(bool loadsFail = false) : ads(overlay, queue, log, [this] { return screen; }, loadsFail) {
        overlay->name = "overlay";
    }
    void tap(const std::string& path) {
        // Presses and releases at the centre of the child's bounds; a box at 0,0 of 640 x 100 is
        // tapped at 320,50. The child must exist, as the lookup is not checked.
        const Rect b = stage->child(path)->getBounds(nullptr);
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
};

// The expected boxes follow from one scale, the smaller of width / 640 and height / 960, with the
// spare space split evenly. A 1000 x 960 window has scale 1 and (1000 - 640) / 2 = 180 pixels of
// bar on each side, so x 180 maps to 0. A 640 x 1160 window has 100 pixels above, so y 100 maps to
// 0. A 0 x 0 screen offers no scale to divide by, and the placement comes back unchanged.
TEST(HouseAdBanner, PixelPlacementsMapToDesignUnitsForAUniformlyScaledCentredStage) {
    struct Case { const char* name; ScreenMetrics screen; BannerPlacement px; Rect want; };
    for (const Case& c : {Case{"stage size", {640, 960, 240}, {0, 0, 640, 100}, {0, 0, 640, 100}},
                          Case{"twice the stage", {1280, 1920, 320}, {0, 0, 1280, 200}, {0, 0, 640, 100}},
                          Case{"wider window: side bars", {1000, 960, 240}, {180, 0, 640, 100}, {0, 0, 640, 100}},
                          Case{"taller window: top bar", {640, 1160, 240}, {0, 100, 640, 100}, {0, 0, 640, 100}},
                          Case{"no screen known", {0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}}}) {
        EXPECT_EQ(HouseAdBanner::pixelsToDesign(c.px, c.screen), c.want) << c.name;
    }
}

TEST(HouseAdBanner, LoadsLaterShowsOnlyWhenLoadedAndWantedAndSitsWhereItIsPlaced) {
    Rig rig;
    auto banner = rig.ads.createBanner("unit", BannerSize::Standard);
    std::vector<std::string> heard;
    banner->onLoaded.add([&heard] { heard.emplace_back("loaded"); });
    banner->onLoadFailed.add([&heard](const std::string&) { heard.emplace_back("failed"); });

    banner->show();   // before any creative: it waits for one
    banner->load();
    EXPECT_TRUE(heard.empty()) << "answered inside load";
    // The early show must not put an empty strip on the overlay while the load is pending.
    EXPECT_EQ(rig.overlay->numChildren(), 0);
    rig.queue.drain();
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_EQ(banner->creativeWidth(), 640) << "320 design units on a screen at scale 2";
    EXPECT_EQ(banner->creativeHeight(), 100);
    ASSERT_NE(rig.overlay->getChildByName("banner"), nullptr) << "a banner shown early comes up once loaded";

    // Everything it draws lies in the box it was placed in, whatever the box.
    for (const BannerPlacement& place : {BannerPlacement{320, 0, 640, 100}, BannerPlacement{0, 40, 1280, 200},
                                         BannerPlacement{100, 100, 300, 30}}) {
        banner->setPlacement(place);
        // At scale 2 the first placement, 320,0 of 640 x 100 pixels, becomes 160,0 of 320 x 50
        // design units.
        const Rect want = HouseAdBanner::pixelsToDesign(place, rig.screen);
        // Bounds of a container take in its children, so a label or frame sticking out of the
        // strip would make this box too large.
        const Rect box = rig.stage->child("overlay/banner")->getBounds(nullptr);
        EXPECT_NEAR(box.x, want.x, 1e-9) << place.x << "," << place.y;
        EXPECT_NEAR(box.y, want.y, 1e-9) << place.x << "," << place.y;
        EXPECT_NEAR(box.width, want.width, 1e-9) << place.width;
        EXPECT_NEAR(box.height, want.height, 1e-9) << place.height;
    }

    banner->remove();
    EXPECT_EQ(rig.overlay->numChildren(), 0);
    // No second load is made, so removing the banner has to keep its creative.
    banner->show();
    EXPECT_NE(rig.overlay->getChildByName("banner"), nullptr) << "a removed banner can come back";
}

TEST(HouseAdBanner, AWindowOfAnotherSizeMakesTheCreativeAgainAndReportsLoadedOnce) {
    Rig rig;
    auto banner = rig.ads.createBanner("unit", BannerSize::Standard);
    int loaded = 0;
    banner->onLoaded.add([&loaded] { ++loaded; });
    rig.ads.frame();   // nothing loaded yet: nothing to make again
    rig.queue.drain();
    EXPECT_EQ(loaded, 0);
    banner->load();
    rig.queue.drain();
    rig.ads.frame();   // the same screen: nothing changes
    rig.queue.drain();
    EXPECT_EQ(loaded, 1);

    // 480 / 640 and 720 / 960 are both 0.75, so the new creative is three quarters of the design
    // size.
    rig.screen = {480, 720, 160};
    rig.ads.frame();
    // The second frame sees the same screen as the first and must not queue another report; loaded
    // would reach 3 otherwise.
    rig.ads.frame();
    rig.queue.drain();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(banner->creativeWidth(), 240);
    // 50 x 0.75 is 37.5, which is rounded up to 38.
    EXPECT_EQ(banner->creativeHeight(), 38);
}

TEST(HouseAdBanner, ATapOpensTheMakersGamesReportsClickedAtTheNextDrainAndStaysOffTheGame) {
    Rig rig;
    auto opener = std::make_shared<HeadlessUrlOpener>(nullptr, rig.log);
    rig.ads.setClickThrough(opener, "http://games.example.test/more");
    bool gameHeard = false;
    // A click that bubbled up from the banner would reach this listener on the stage, so it shows
    // whether the ad keeps its clicks to itself.
    rig.stage->addEventListener("click", [&gameHeard](Event&) { gameHeard = true; });
    auto banner = rig.ads.createBanner("unit", BannerSize::Standard);
    int clicks = 0;
    banner->onClicked.add([&clicks] { ++clicks; });
    banner->load();
    rig.queue.drain();
    banner->show();
    rig.tap("overlay/banner");
    EXPECT_EQ(clicks, 0);
    rig.queue.drain();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gameHeard);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"http://games.example.test/more"});
    // It says what it is: an ad for the maker's games, not a control of the game.
    EXPECT_EQ(rig.stage->as<TextField>("overlay/banner/adMark")->text, "AD");
    EXPECT_NE(rig.stage->as<TextField>("overlay/banner/text")->text.find("GAMES"), std::string::npos);
}

TEST(HouseAdBanner, TheBannerStaysUnderOtherOverlays) {
    Rig rig;
    auto dialog = rig.overlay->addChild(std::make_shared<Container>());
    auto banner = rig.ads.createBanner("unit", BannerSize::Standard);
    banner->load();
    rig.queue.drain();
    banner->show();
    // The dialog was added first, yet the banner takes index 0 and moves it to 1. Lower indexes
    // are drawn first, so the dialog stays on top.
    EXPECT_EQ(rig.overlay->getChildIndex(rig.overlay->getChildByName("banner")), 0);
    EXPECT_EQ(rig.overlay->getChildIndex(dialog), 1);
}

TEST(HouseAdInterstitial, ReadyAfterItsLoadShownUntilClosedAndUsedUpByShowing) {
    Rig rig;
    auto ad = rig.ads.createInterstitial("unit");
    int loaded = 0;
    ad->onLoaded.add([&loaded] { ++loaded; });
    // Showing without a creative is ignored and not remembered, unlike a banner's early show.
    ad->show();
    EXPECT_EQ(rig.overlay->numChildren(), 0) << "shown without a creative";

    ad->load();
    EXPECT_FALSE(ad->isReady()) << "ready inside load";
    rig.queue.drain();
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(ad->isReady());
    ad->show();
    // Readiness ends when the ad goes up, not when it is closed, so another show needs another
    // load.
    EXPECT_FALSE(ad->isReady()) << "a creative shows once";
    ASSERT_NE(rig.overlay->getChildByName("interstitial"), nullptr);

    rig.tap("overlay/interstitial/close");
    EXPECT_EQ(rig.overlay->numChildren(), 0);
}

TEST(HouseAdNetwork, MadeToFailEveryLoadReportsAFailureAndNothingShows) {
    Rig rig(true);
    auto banner = rig.ads.createBanner("unit", BannerSize::Standard);
    auto ad = rig.ads.createInterstitial("unit");
    std::vector<std::string> reasons;
    banner->onLoadFailed.add([&reasons](const std::string& why) { reasons.push_back("banner: " + why); });
    ad->onLoadFailed.add([&reasons](const std::string& why) { reasons.push_back("interstitial: " + why); });
    int loaded = 0;
    banner->onLoaded.add([&loaded] { ++loaded; });
    ad->onLoaded.add([&loaded] { ++loaded; });

    banner->load();
    ad->load();
    // Asked for while the load is still pending, so the failure arrives at a banner that is
    // waiting to come up.
    banner->show();
    rig.queue.drain();
    ad->show();
    EXPECT_EQ(loaded, 0);
    ASSERT_EQ(reasons.size(), 2u);
    // rfind with position 0 matches only at the start, so the reason may go on after "no fill".
    // The banner's reason comes first because its load was called first.
    EXPECT_EQ(reasons[0].rfind("banner: no fill", 0), 0u) << reasons[0];
    EXPECT_EQ(reasons[1].rfind("interstitial: no fill", 0), 0u) << reasons[1];
    EXPECT_EQ(banner->creativeWidth(), 0);
    EXPECT_FALSE(ad->isReady());
    EXPECT_EQ(rig.overlay->numChildren(), 0);
}

}  // namespace
}  // namespace zembra
