/*
 * Checks that a ticker turns stretches of time into frames at sixty a second, moving the clock to
 * each frame's instant before calling the frame handler. Scripted time runs every frame that is
 * due, while real time caps the number after a stall. The ticker and the clock share one timeline,
 * so the tests read both after each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"

namespace zembra {
namespace {

class FrameTickerTest : public ::testing::Test {
protected:
    Clock clock;
    std::vector<double> frameTimes;
    FrameTicker ticker{clock, [this] { frameTimes.push_back(clock.now()); }};
};

TEST_F(FrameTickerTest, FrameKFallsExactlyAtKSixtiethsOfASecondOverALongRun) {
    // An hour of script steps of uneven sizes.
    const double steps[] = {1000, 16, 17, 500, 3.5, 2463.5};
    double requested = 0;
    // One round of steps adds up to 4000 ms, so 900 rounds give exactly 3,600,000 ms and 216,000
    // frames. Whole and half milliseconds are exact in a double, which allows the strict
    // comparison of the clock below.
    while (requested < 3600 * 1000) {
        for (double s : steps) {
            ticker.advance(s);
            requested += s;
        }
    }
    EXPECT_EQ(clock.now(), requested);
    ASSERT_EQ(ticker.frameCount(), static_cast<std::int64_t>(requested * 60 / 1000));
    for (std::size_t k = 1; k <= frameTimes.size(); k += 997) {
        // Equality without tolerance holds if a frame's time is worked out from its number. Adding
        // 16.67 ms over and over would gather rounding errors.
        EXPECT_EQ(frameTimes[k - 1], static_cast<double>(k) * 1000.0 / 60) << "frame " << k;
    }
    EXPECT_EQ(frameTimes[216000 - 1], 3600.0 * 1000);
}

TEST_F(FrameTickerTest, AdvanceRunsOneFramePerInstantReachedAndStopsTheClockWhereAsked) {
    struct Case { double step; int frames; double clockAfter; };
    // The rows build on each other. Frame 1 falls at 16.67 ms, between 10 and 20. The step to 500
    // runs frames 2 to 30, which is 29, as frame 30 falls exactly on the end and counts.
    const Case cases[] = {{10, 0, 10}, {10, 1, 20}, {480, 29, 500}, {500, 30, 1000}, {0, 0, 1000}};
    for (const Case& c : cases) {
        const int ran = ticker.advance(c.step);
        EXPECT_EQ(ran, c.frames) << "advance " << c.step;
        EXPECT_DOUBLE_EQ(clock.now(), c.clockAfter) << "advance " << c.step;
    }
    EXPECT_EQ(ticker.frameCount(), 60);
    EXPECT_EQ(ticker.runFrames(3), 3);
    EXPECT_EQ(clock.now(), ticker.frameTime(63)) << "runFrames stops on its last frame";
}

TEST_F(FrameTickerTest, RealTimeDropsTheBacklogOfAStall) {
    EXPECT_EQ(ticker.advanceRealTime(16), 0);
    EXPECT_EQ(ticker.advanceRealTime(1), 1);
    // The window was dragged for five seconds: a few frames, not three hundred.
    EXPECT_EQ(ticker.advanceRealTime(5000), FrameTicker::MAX_CATCH_UP_FRAMES);
    // The clock stops on the last frame that was run, so the rest of the five seconds is dropped
    // and not owed to later calls.
    EXPECT_EQ(clock.now(), ticker.frameTime(1 + FrameTicker::MAX_CATCH_UP_FRAMES));
    EXPECT_EQ(ticker.advanceRealTime(1000.0 / 60), 1) << "and then on at the normal pace";
}

TEST_F(FrameTickerTest, RefusesBackwardsTimeAndAdvancesFromInsideAFrame) {
    std::vector<std::string> log;
    const LogSink sink = [&](const std::string& line) { log.push_back(line); };
    clock.setLogSink(sink);
    ticker.setLogSink(sink);
    ticker.advance(100);
    // Each of the three backward requests is refused with one log line, and the clock stays at
    // 100.
    EXPECT_EQ(ticker.advance(-5), 0);
    clock.advance(-5);
    clock.advanceTo(50);
    EXPECT_EQ(clock.now(), 100);
    EXPECT_EQ(log.size(), 3u);

    int nested = -1;
    // The step from 100 to 120 holds one frame, at 116.67 ms. The nested call is refused, returns
    // 0 and adds the fourth log line.
    ticker.setOnFrame([&] { nested = ticker.advance(1000); });
    EXPECT_EQ(ticker.advance(20), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
}  // namespace zembra
