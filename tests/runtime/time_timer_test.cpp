/*
 * Checks repeating and counted timers driven by a hand-moved clock. Advancing the ticker runs
 * frames, each frame calls timers.update(), and the update fires the ticks that have come due.
 * Ticks are therefore delivered on frames but reckoned from the clock, so several may come in one
 * frame. The tests also let slots stop, reset or destroy timers in the middle of an update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Timers.h"

namespace zembra {
namespace {

class TimerTest : public ::testing::Test {
protected:
    void advance(double ms) { ticker.advance(ms); }
    // Counts the timer's signals into ticks / completes.
    void watch(Timer& t) {
        // The slot captures the fixture, which outlives the timers made inside the tests.
        t.tick.add([this] { ++ticks; });
        t.complete.add([this] { ++completes; });
    }

    Clock clock;
    Timers timers{clock};
    // Stands after the clock and the timers, which it uses. Without this handler, time would pass
    // and no timer would fire.
    FrameTicker ticker{clock, [this] { timers.update(); }};
    int ticks = 0;
    int completes = 0;
};

TEST_F(TimerTest, TenSecondTimerFiresOnceTenSecondsAfterStart) {
    advance(1500);   // on a frame: the tick lands exactly on one 10 s later
    Timer nudge(timers, 10000, 1);
    watch(nudge);
    nudge.start();
    // 1500 ms is frame 90 and the due time, 11,500 ms, is frame 690. At 11,490 the last frame run
    // is 689, so the tick is still outstanding.
    advance(9990);
    EXPECT_EQ(ticks, 0);
    advance(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(nudge.running());
    advance(60000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, CountedTimerTicksItsCountThenCompletesOnce) {
    Timer poll(timers, 1000, 3);
    std::vector<std::string> order;
    // The count is raised before the slots are called, so the first tick already reads 1.
    // Completion follows the last tick.
    poll.tick.add([&] { order.push_back("tick " + std::to_string(poll.currentCount())); });
    poll.complete.add([&] { order.push_back("complete"); });
    poll.start();
    advance(10000);
    EXPECT_EQ(order, (std::vector<std::string>{"tick 1", "tick 2", "tick 3", "complete"}));
    EXPECT_FALSE(poll.running());
}

TEST_F(TimerTest, StopKeepsTheCountAndStartWaitsAWholeDelay) {
    Timer t(timers, 1000);
    watch(t);
    t.start();
    advance(1500);
    t.stop();
    advance(5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t.currentCount(), 1);
    // Started at 6500 ms, so the next tick is due at 7500, again exactly on a frame. Resuming the
    // half-run delay would have brought it at 7000.
    t.start();
    t.start();   // already running: no effect on the wait
    advance(990);
    EXPECT_EQ(ticks, 1) << "the half-run delay before the stop is not remembered";
    advance(10);
    EXPECT_EQ(ticks, 2);
    // Stops like stop(), but also puts the count back to zero.
    t.reset();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 0);
    advance(3000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, TicksFollowTheClockNotTheFramesAndNeverDrift) {
    Timer fast(timers, 100);     // frames are 16.67 ms: ticks fall between them
    Timer tiny(timers, 5);       // several ticks per frame
    int tinyTicks = 0;
    watch(fast);
    tiny.tick.add([&] { ++tinyTicks; });
    fast.start();
    tiny.start();
    // 3600 frames have to deliver 60000 / 5 = 12000 ticks of the short timer, more than three a
    // frame. Waiting a fresh delay from each frame would lose ticks.
    advance(60000);
    EXPECT_EQ(ticks, 600);
    EXPECT_EQ(tinyTicks, 12000);
    EXPECT_EQ(completes, 0) << "repeat 0 runs forever";
}

TEST_F(TimerTest, TickSlotsMayStopResetOrDestroyTimers) {
    // A hint timer stops itself on its first tick, as the board does.
    Timer selfStop(timers, 1000);
    selfStop.tick.add([&] { selfStop.stop(); });
    // One that resets itself on its last tick gets no completion.
    Timer selfReset(timers, 1000, 1);
    int resetCompletes = 0;
    // The reset comes after the last tick but before completion, and has to cancel it.
    selfReset.tick.add([&] { selfReset.reset(); });
    selfReset.complete.add([&] { ++resetCompletes; });
    // One destroys itself, another destroys a later timer in the same update.
    auto doomed = std::make_unique<Timer>(timers, 1000);
    // The timer and its signals are destroyed while this very slot is running, so the update may
    // not touch the timer once the slot returns.
    doomed->tick.add([&] { doomed.reset(); });
    // Declared before killer, whose slot refers to it, but filled afterwards so that the timer
    // itself is the later one.
    std::unique_ptr<Timer> victim;
    Timer killer(timers, 1000);
    killer.tick.add([&] { victim.reset(); });
    victim = std::make_unique<Timer>(timers, 1000);
    int victimTicks = 0;
    victim->tick.add([&] { ++victimTicks; });
    // All are due at the same instant. killer comes before victim, so victim is gone before its
    // first tick.
    for (Timer* t : {&selfStop, &selfReset, doomed.get(), &killer, victim.get()}) t->start();

    advance(5000);
    EXPECT_EQ(selfStop.currentCount(), 1);
    EXPECT_FALSE(selfStop.running());
    EXPECT_EQ(selfReset.currentCount(), 0);
    EXPECT_EQ(resetCompletes, 0);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(victimTicks, 0);
    EXPECT_EQ(killer.currentCount(), 5);
    // selfStop, selfReset and killer are left, and of these killer alone still runs. Destroying a
    // timer also takes it off the list.
    EXPECT_EQ(timers.size(), 3u);
    EXPECT_EQ(timers.runningCount(), 1u);
}

TEST_F(TimerTest, BadSettingsAreLoggedAndMadeSafe) {
    std::vector<std::string> log;
    timers.setLogSink([&](const std::string& line) { log.push_back(line); });
    // The delay of 0 is raised to the minimum and the count of -2 becomes 0, which repeats
    // forever; each leaves one log line. 100 ticks in 100 ms follow from a minimum of 1 ms.
    Timer t(timers, 0, -2);
    EXPECT_EQ(t.delay(), Timer::MIN_DELAY_MS);
    EXPECT_EQ(t.repeatCount(), 0);
    EXPECT_EQ(log.size(), 2u);
    watch(t);
    t.start();
    advance(100);
    EXPECT_EQ(ticks, 100);
}

TEST(Timers, TimerOutlivingItsSchedulerStaysQuiet) {
    Clock clock;
    auto timers = std::make_unique<Timers>(clock);
    Timer t(*timers, 100);
    t.start();
    // The timer is running when its scheduler goes. From here on stop() and start() may not reach
    // for it, and start() leaves the timer stopped.
    timers.reset();
    t.stop();
    t.start();
    EXPECT_FALSE(t.running());
}

}  // namespace
}  // namespace zembra
