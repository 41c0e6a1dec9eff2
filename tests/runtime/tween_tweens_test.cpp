/*
 * Drives the tween engine with a simulated clock and checks what its callers rely on: when values
 * are written, when callbacks run, and which entries survive a pause, a kill or the loss of their
 * object. A request only registers an entry; the frame loop then moves the clock and calls update,
 * which writes the properties before it runs the callbacks. The tests own the objects and the
 * engine does not keep them alive, so dropping the last reference also ends a tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/tween/TweenGroup.h"
#include "runtime/tween/Tweens.h"

namespace zembra {
namespace {

class TweensTest : public ::testing::Test {
protected:
    std::shared_ptr<DisplayObject> makeObject(const std::string& name, double x = 0, double y = 0) {
        auto o = std::make_shared<DisplayObject>();
        o->name = name;
        o->x = x;
        o->y = y;
        return o;
    }
    // Runs the clock forward frame by frame at 60 fps, one tween update per frame.
    void advance(double ms) { ticker.advance(ms); }

    // The declaration order matters: tweens is built on clock, and ticker takes clock and calls
    // into tweens, so each has to be constructed after what it uses.
    Clock clock;
    Tweens tweens{clock};
    FrameTicker ticker{clock, [this] { tweens.update(); }};
    std::vector<std::string> log;
};

TEST_F(TweensTest, PropertyTweenFollowsItsEaseAndEndsOnExactValues) {
    for (Ease curve : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::BounceOut}) {
        auto o = makeObject("box", 10);
        o->alpha = 1;
        int completions = 0;
        double xAtCompletion = 0;
        tweens.to(o, 1.0, {.x = 43.3, .alpha = 0.1}, curve, [&] {
            ++completions;
            xAtCompletion = o->x;
        });
        for (double t : {0.25, 0.5, 0.75}) {
            advance(250);
            // Each 250 ms is 15 frames and a quarter of the tween. With QuadIn the first stop is x
            // = 10 + 33.3 * 0.0625 = 12.08125.
            EXPECT_NEAR(o->x, 10 + 33.3 * ease(curve, t), 1e-9) << easeName(curve) << " at " << t;
            EXPECT_NEAR(o->alpha, 1 - 0.9 * ease(curve, t), 1e-9) << easeName(curve) << " at " << t;
        }
        EXPECT_EQ(completions, 0) << easeName(curve);
        advance(250);
        // Exact equality: the last frame has to leave the requested value itself, not a start plus
        // a scaled difference that may be off by rounding.
        EXPECT_EQ(o->x, 43.3) << easeName(curve);
        EXPECT_EQ(o->alpha, 0.1) << easeName(curve);
        EXPECT_EQ(xAtCompletion, 43.3) << easeName(curve) << ": end values come before the completion";
        // A further second with the tween already over, so a completion that fired twice would
        // show in the count.
        advance(1000);
        EXPECT_EQ(completions, 1) << easeName(curve);
    }
}

TEST_F(TweensTest, DelayedTweenReadsItsStartValuesWhenItStarts) {
    auto o = makeObject("bar", 0, 970);
    tweens.to(o, 1.0, {.y = 830}, Ease::Linear, {}, {}, 0.5);
    advance(200);
    EXPECT_EQ(o->y, 970);
    EXPECT_FALSE(tweens.isTweening(*o)) << "waiting is not tweening";
    o->y = 1000;                      // moved by someone else before the tween starts
    // The first 300 ms use up the 0.5 s delay and the other 500 are half of the tween, whose
    // duration counts from the end of the delay: 1000 - 170 * 0.5 = 915.
    advance(300 + 500);
    EXPECT_NEAR(o->y, 915, 1e-9);     // halfway from 1000, not from 970
    EXPECT_TRUE(tweens.isTweening(*o));
    advance(500);
    EXPECT_EQ(o->y, 830);
}

TEST_F(TweensTest, NewTweenTakesOverOnlyTheSamePropertiesOfTheSameObject) {
    auto o = makeObject("car");
    auto other = makeObject("other");
    int aDone = 0, bDone = 0, cDone = 0;
    tweens.to(o, 1.0, {.x = 100, .y = 50}, Ease::Linear, [&] { ++aDone; });
    tweens.to(other, 1.0, {.x = 100}, Ease::Linear);
    advance(500);
    // At this moment x is 50 and y is 25. The new tween starts from that x, so half a second later
    // it has covered half of the 150 down to -100 and stands at -25.
    tweens.to(o, 1.0, {.x = -100}, Ease::Linear, [&] { ++bDone; });
    advance(500);
    EXPECT_NEAR(o->x, 50 + (-150) * 0.5, 1e-9) << "x follows the newer tween";
    EXPECT_EQ(o->y, 50) << "y stayed with the first tween, which finished";
    EXPECT_EQ(aDone, 1) << "a tween that keeps a property still completes";
    EXPECT_EQ(other->x, 100) << "another object is untouched";

    // A tween that loses every property is dropped without completing.
    tweens.to(o, 1.0, {.x = 0}, Ease::Linear, [&] { ++cDone; });
    // The tween to -100 had half a second left and owned nothing but x, so it would have completed
    // in this span had it survived.
    advance(2000);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(o->x, 0);

    // Taking x (or y) from a path tween ends the drive.
    int driveDone = 0;
    tweens.bezierTo(o, 1.0, {{100, 0}, {100, 100}}, Ease::Linear, true, [&] { ++driveDone; });
    advance(100);
    // Only x is asked for, yet the whole drive ends. A plain tween of x and y would have kept y,
    // as the first one in this test did, but a path is not carried on with one coordinate.
    tweens.to(o, 0.5, {.x = 7});
    advance(2000);
    EXPECT_EQ(driveDone, 0);
    EXPECT_EQ(o->x, 7);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, PathTweenDrivesEvenlyAndEndsOnTheLastPointFacingItsWay) {
    auto car = makeObject("car_RED", 30, 30);
    car->rotation = 180;
    const std::vector<Point> path = {{90, 30}, {150, 30}, {150, 90}, {150, 150}, {90, 150}, {90, 210}};
    std::vector<Point> trail;
    std::vector<double> headings;
    bool ended = false;
    tweens.bezierTo(
        car, 2.5, path, Ease::Linear, true, [&] { ended = true; },
        [&] {
            // The callback sees the object already moved for the frame, and the last frame calls
            // it too: 2.5 s at 60 fps gives 150 entries, the last of them the end point.
            trail.push_back({car->x, car->y});
            headings.push_back(car->rotation);
        });
    advance(2500);
    ASSERT_TRUE(ended);
    ASSERT_EQ(trail.size(), 150u);
    EXPECT_EQ(trail.back(), (Point{90, 210}));
    EXPECT_EQ(car->rotation, 90) << "the last piece heads down";
    EXPECT_NEAR(headings.front(), 0, 1e-9) << "the first frames head right";

    // Equal frames, equal distances (the chord of a frame is within a hair of its arc).
    Point prev{30, 30};
    std::vector<double> steps;
    for (const Point& p : trail) {
        steps.push_back(std::hypot(p.x - prev.x, p.y - prev.y));
        prev = p;
    }
    double total = 0;
    for (double s : steps) total += s;
    const double mean = total / static_cast<double>(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i], mean, mean * 0.01) << "frame " << i + 1;
    }
    // No jump of a whole turn anywhere along the way.
    for (std::size_t i = 1; i < headings.size(); ++i) {
        // The difference is taken raw, without wrapping. The car turns from down to left and back
        // to down, touching 180 at (120, 150), and a heading reported there as -180 would show up
        // as a jump of about 270 or more.
        EXPECT_LT(std::abs(headings[i] - headings[i - 1]), 30) << "frame " << i + 1;
    }
}

TEST_F(TweensTest, PathTweenWithoutAutoRotateLeavesRotationAlone) {
    auto car = makeObject("car_BLUE", 30, 30);
    car->rotation = 270;
    tweens.bezierTo(car, 0.5, {{30, 90}, {90, 90}}, Ease::QuadOut, false);
    advance(500);
    EXPECT_EQ(car->rotation, 270);
    EXPECT_EQ(car->x, 90);
    EXPECT_EQ(car->y, 90);
}

TEST_F(TweensTest, DelayedCallOfZeroOrLessRunsAtTheNextUpdateNeverInline) {
    std::vector<std::string> calls;
    tweens.delayedCall(0, [&] { calls.push_back("zero"); });
    tweens.delayedCall(-3, [&] { calls.push_back("negative"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(tweens.anyRunning());
    // The clock has not moved, so a call with no delay left depends on an update taking place and
    // not on time passing. Both run in the order they were scheduled.
    tweens.update();   // same clock time: still the next update
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "negative"}));

    // Scheduled from inside an update: the next frame, not this one.
    tweens.delayedCall(0, [&] { tweens.delayedCall(0, [&] { calls.push_back("chained"); }); });
    advance(1000.0 / 60);
    // One frame has passed: the outer call has run and scheduled the inner one, which has to wait
    // although its delay is zero. Without that rule a call that reschedules itself with no delay
    // would keep a single update going forever.
    EXPECT_EQ(calls.size(), 2u);
    advance(1000.0 / 60);
    EXPECT_EQ(calls.back(), "chained");
    EXPECT_FALSE(tweens.anyRunning());
}

TEST_F(TweensTest, DelayedCallFiresOnTheFrameItsTimeIsReachedAndCanBeCancelled) {
    int ran = 0, cancelled = 0;
    tweens.delayedCall(1.0, [&] { ++ran; });
    const TweenId id = tweens.delayedCall(0.5, [&] { ++cancelled; });
    advance(400);
    EXPECT_TRUE(tweens.killDelayedCall(id));
    // The first kill removed the entry, so the same id no longer finds anything and the answer
    // turns false.
    EXPECT_FALSE(tweens.killDelayedCall(id));
    // Brings the clock to 400 + 599 = 999 ms, one short of the delay, so the next advance shows
    // that reaching the time exactly is enough.
    advance(1000 - 400 - 1);
    EXPECT_EQ(ran, 0);
    advance(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);

    // A tween id is no delayed call.
    auto o = makeObject("o");
    const TweenId tweenId = tweens.to(o, 1, {.x = 1});
    EXPECT_FALSE(tweens.killDelayedCall(tweenId));
    EXPECT_TRUE(tweens.isTweening(*o));
}

TEST_F(TweensTest, PauseHoldsTweensAndDelayedCallsExactlyAndResumeContinuesThem) {
    auto o = makeObject("o");
    int called = 0;
    tweens.to(o, 1.0, {.x = 100}, Ease::Linear);
    tweens.delayedCall(1.0, [&] { ++called; });
    advance(400);
    tweens.pauseAll();
    const double held = o->x;
    EXPECT_NEAR(held, 40, 1e-9);
    advance(5000);
    EXPECT_EQ(o->x, held);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(tweens.isTweening(*o)) << "a paused tween is not moving";
    EXPECT_TRUE(tweens.anyRunning()) << "but it still has to finish";

    // Something started during the pause (a screen over the paused board) plays normally.
    auto overlay = makeObject("overlay");
    // pauseAll holds the entries that exist when it is called and does not switch the engine off,
    // so this tween runs its full half second while o stays at 40.
    tweens.to(overlay, 0.5, {.alpha = 0});
    advance(500);
    EXPECT_EQ(overlay->alpha, 0);

    tweens.resumeAll();
    // The 5.5 s of the pause count for nothing: 400 ms before it and 300 after it make 70, and the
    // delayed call still has 300 ms to go.
    advance(300);
    EXPECT_NEAR(o->x, 70, 1e-9) << "continues from where it was held";
    EXPECT_EQ(called, 0);
    advance(300);
    EXPECT_EQ(o->x, 100);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(tweens.anyRunning());
}

TEST_F(TweensTest, FinishedTweenNoLongerCountsInsideItsOwnCompletion) {
    auto car = makeObject("car");
    // Both start as true, so the test also fails if the completion is never called.
    bool sawRunning = true, sawTweening = true;
    tweens.bezierTo(car, 0.5, {{60, 0}}, Ease::QuadOut, true, [&] {
        sawRunning = tweens.anyRunning();
        sawTweening = tweens.isTweening(*car);
    });
    advance(600);
    EXPECT_FALSE(sawRunning);
    EXPECT_FALSE(sawTweening);
}

TEST_F(TweensTest, CompletionMayKillEverythingAndStartAfresh) {
    auto a = makeObject("a");
    auto b = makeObject("b");
    int bUpdates = 0, bDone = 0;
    bool freshDone = false;
    // Both end on the same frame; a comes first and clears the board, as a crash replay does.
    tweens.to(a, 0.5, {.x = 1}, Ease::QuadOut, [&] {
        // This runs in the middle of an update that still has b ahead of it. The pass therefore
        // has to cope with its entries being removed and a new one added, and must not go on to
        // complete b.
        tweens.killAll();
        tweens.to(a, 0.5, {.y = 5}, Ease::QuadOut, [&] { freshDone = true; });
    });
    tweens.to(b, 0.5, {.x = 1}, Ease::QuadOut, [&] { ++bDone; }, [&] { ++bUpdates; });
    advance(500);
    const int updatesBefore = bUpdates;
    EXPECT_EQ(bDone, 0);
    // Only the tween started inside the completion is left. It was added after killAll; the other
    // order would have wiped it out as well.
    EXPECT_EQ(tweens.count(), 1u);
    EXPECT_EQ(tweens.getTweensOf(*b).size(), 0u);
    advance(500);
    EXPECT_EQ(bUpdates, updatesBefore) << "a killed tween gets no more updates";
    EXPECT_TRUE(freshDone);
    EXPECT_EQ(a->y, 5);
}

TEST_F(TweensTest, UpdateCallbackMayKillItsOwnTween) {
    auto o = makeObject("o");
    int updates = 0, done = 0;
    tweens.to(o, 1.0, {.x = 10}, Ease::Linear, [&] { ++done; }, [&] {
        // The kill lands while the tween's own callback is running, so the engine must not go on
        // to use the entry as if it were still live. A full second has 60 frames, but the count
        // stops at 3.
        if (++updates == 3) tweens.killTweensOf(*o);
    });
    advance(1000);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tweens.isTweening(*o));
}

TEST_F(TweensTest, TargetDestroyedInACallbackDropsItsOtherTweensSilently) {
    // The tree holds the only reference; the completion removes the object for good.
    std::vector<std::shared_ptr<DisplayObject>> tree{makeObject("popup")};
    std::weak_ptr<DisplayObject> watch = tree[0];
    int fadeUpdates = 0, fadeDone = 0;
    tweens.to(tree[0], 2.0, {.alpha = 0}, Ease::Linear, [&] { ++fadeDone; }, [&] { ++fadeUpdates; });
    tweens.to(tree[0], 0.5, {.y = 100}, Ease::Linear, [&] { tree.clear(); });
    advance(500);
    // The fade was started first and may already have had its update in the frame that removed the
    // object, so the count is read now and must only stay the same from here on.
    const int updatesWhenRemoved = fadeUpdates;
    advance(50);
    // Proves that no entry holds on to its target: clearing the tree was enough to destroy it,
    // although the fade had 1.5 s left.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(fadeUpdates, updatesWhenRemoved);
    advance(3000);
    EXPECT_EQ(fadeDone, 0);
    EXPECT_FALSE(tweens.anyRunning());

    // Destroyed from inside its own update callback, in the middle of a drive.
    auto car = makeObject("car");
    std::weak_ptr<DisplayObject> carWatch = car;
    int updates = 0;
    tweens.bezierTo(car, 1.0, {{60, 0}, {60, 60}}, Ease::Linear, true, {}, [&] {
        // Drops the last outside reference while the engine is still busy with this very object,
        // so the rest of the frame must not rely on the caller keeping it alive.
        if (++updates == 5) car.reset();
    });
    advance(1000);
    EXPECT_TRUE(carWatch.expired());
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, TargetGoneBeforeItsDelayEndsIsNeverStarted) {
    auto o = makeObject("o");
    int updates = 0;
    tweens.to(o, 1.0, {.x = 1}, Ease::QuadOut, {}, [&] { ++updates; }, 1.0);
    EXPECT_EQ(tweens.count(), 1u);
    o.reset();
    // No update has run since the reset: the count itself leaves out entries whose object has
    // died, and does not wait for a later frame to clear them away.
    EXPECT_EQ(tweens.count(), 0u) << "an entry whose object is gone no longer counts";
    advance(3000);
    EXPECT_EQ(updates, 0);
}

TEST_F(TweensTest, QueriesAndKillsFindTheTweensOfOneObject) {
    auto car = makeObject("car");
    auto map = makeObject("map");
    const TweenId drive = tweens.bezierTo(car, 1.0, {{60, 0}});
    // The fade uses alpha, which the drive does not, so neither takes over from the other. It is
    // still waiting out its delay, yet it is listed and killed like a running one.
    const TweenId fade = tweens.to(car, 1.0, {.alpha = 0}, Ease::QuadOut, {}, {}, 0.5);
    tweens.to(map, 1.0, {.x = -300});
    tweens.delayedCall(1.0, [] {});
    // Ids come back in the order the tweens were started, and the comparison depends on that
    // order.
    EXPECT_EQ(tweens.getTweensOf(*car), (std::vector<TweenId>{drive, fade}));
    EXPECT_EQ(tweens.count(), 4u);
    tweens.killTweensOf(*car);
    EXPECT_TRUE(tweens.getTweensOf(*car).empty());
    EXPECT_FALSE(tweens.isTweening(*car));
    EXPECT_TRUE(tweens.isTweening(*map));
    EXPECT_EQ(tweens.count(), 2u) << "the map and the delayed call remain";
    EXPECT_TRUE(tweens.kill(tweens.getTweensOf(*map).front()));
    EXPECT_EQ(tweens.count(), 1u);

    // An object never tweened, or one made at a freed address, has no tweens.
    DisplayObject loose;
    EXPECT_TRUE(tweens.getTweensOf(loose).empty());
}

TEST_F(TweensTest, DescribeListsWhatIsStillRunning) {
    auto car = makeObject("car_RED");
    tweens.bezierTo(car, 2.0, {{60, 0}}, Ease::Linear);
    tweens.to(makeObject(""), 1.0, {.alpha = 0});   // gone at once: not listed
    auto bar = makeObject("valetBar");
    tweens.to(bar, 1.0, {.y = 830}, Ease::QuadOut, {}, {}, 3.0);
    tweens.delayedCall(1.5, [] {});
    advance(500);
    tweens.pauseAll();
    const std::string text = tweens.describe();
    // Half a second has passed: the drive has 2.0 - 0.5 = 1.5 s left. The bar still waits 3.0 -
    // 0.5 = 2.5 s, and its time left includes the tween itself, 2.5 + 1.0 = 3.5 s.
    EXPECT_NE(text.find("'car_RED' path x y rotation Linear, 1.500 s left (paused)"), std::string::npos) << text;
    EXPECT_NE(text.find("'valetBar' y QuadOut, waiting 2.500 s, 3.500 s left"), std::string::npos) << text;
    EXPECT_NE(text.find("delayed call, 1.000 s left"), std::string::npos) << text;
    // Every entry ends in a line break, so three breaks mean the car, the bar and the delayed
    // call, without the object that was destroyed right after its request.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    tweens.killAll();
    EXPECT_EQ(tweens.describe(), "");
}

TEST_F(TweensTest, BadRequestsAreLoggedAndRefusedOrMadeSafe) {
    tweens.setLogSink([this](const std::string& line) { log.push_back(line); });
    // An id of 0 means refused, so a real entry must never be given it.
    EXPECT_EQ(tweens.to(nullptr, 1, {.x = 1}), 0u);
    EXPECT_EQ(tweens.delayedCall(1, {}), 0u);
    auto o = makeObject("o", 5);
    int done = 0;
    tweens.to(o, std::nan(""), {.x = 9, .y = std::nan("")}, Ease::QuadOut, [&] { ++done; });
    // Four bad inputs, four lines: the missing object, the empty callback, the duration and the y
    // value. The last two share one request, which is still accepted for its good x.
    EXPECT_EQ(log.size(), 4u);
    advance(20);
    EXPECT_EQ(done, 1) << "a duration that is not a number ends at the next update";
    EXPECT_EQ(o->x, 9);
    EXPECT_EQ(o->y, 0) << "the property that was not a number is left alone";
}

TEST_F(TweensTest, AGroupKillsPausesAndCountsOnlyItsOwnEntriesAndKillsThemWhenItGoes) {
    auto boardCar = makeObject("car");
    auto flash = makeObject("flash");
    int flashDone = 0;
    tweens.to(flash, 0.5, {.alpha = 0}, Ease::QuadOut, [&] { ++flashDone; });
    {
        // The group keeps its entries in the shared engine and only remembers which are its own:
        // it counts 2 while the engine, with the flash, counts 3.
        TweenGroup board(tweens);
        board.to(boardCar, 1, {.x = 100});
        board.delayedCall(2, [] {});
        EXPECT_EQ(board.count(), 2u);
        EXPECT_EQ(tweens.count(), 3u);

        board.pauseAll();
        advance(300);
        // The pause came before the first frame, so x has not moved at all, while the flash has
        // used 300 of its 500 ms.
        EXPECT_EQ(boardCar->x, 0) << "paused with its group";
        EXPECT_LT(flash->alpha, 1) << "another owner's tween runs on";
        board.resumeAll();

        board.killAll();
        EXPECT_FALSE(board.anyRunning());
        EXPECT_TRUE(tweens.anyRunning()) << "the flash is not the board's to kill";
        // Five seconds long, so it is certainly still running when the block ends, and only the
        // group's destructor can account for its disappearance.
        board.to(boardCar, 5, {.x = 100});
    }
    EXPECT_TRUE(tweens.getTweensOf(*boardCar).empty()) << "a group's entries go with it";
    advance(500);
    EXPECT_EQ(flashDone, 1);
    EXPECT_EQ(flash->alpha, 0);
}

}  // namespace
}  // namespace zembra
