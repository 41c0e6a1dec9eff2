#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/lib/LotWorker.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

using levelgen::Task;
using levelgen::Work;

// Drains the queue until done or about two seconds have passed, as frames would.
bool drainUntil(MainQueue& queue, const bool& flag) {
    for (int i = 0; i < 2000 && !flag; ++i) {
        queue.drain();
        if (!flag) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flag;
}

Task<void> noteThread(std::thread::id* on) {
    *on = std::this_thread::get_id();
    co_return;
}

// Work that never ends, one unit at a time, as a long proof reports it.
Task<void> endless(std::atomic<long>* done) {
    for (;;) {
        done->fetch_add(1);
        co_await Work{1};
    }
}

// `steps` steps of the worker's size, each taking a little time.
Task<void> slow(int steps, std::thread::id* on, std::atomic<long>* done) {
    *on = std::this_thread::get_id();
    for (int i = 0; i < steps; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        done->fetch_add(1);
        co_await Work{LotWorker::STEP_WORK};
    }
}

TEST(LotWorker, TheAnswerArrivesOnTheMainThreadThroughTheQueue) {
    MainQueue queue;
    LotWorker worker(queue);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workedOn, answeredOn;
    bool done = false;
    worker.run([&] { return noteThread(&workedOn); },
               [&] {
                   answeredOn = std::this_thread::get_id();
                   done = true;
               });
    EXPECT_FALSE(done);   // nothing runs inside the call
    ASSERT_TRUE(drainUntil(queue, done));
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_FALSE(worker.busy());
}

TEST(LotWorker, ACancelledOrReplacedJobStopsWithinAStepAndNeverAnswers) {
    MainQueue queue;
    bool firstAnswered = false, secondAnswered = false;
    std::atomic<long> work{0};
    long atCancel = 0;
    {
        LotWorker worker(queue);
        worker.run([&] { return endless(&work); }, [&] { firstAnswered = true; });
        while (work.load() < 3 * LotWorker::STEP_WORK) std::this_thread::yield();
        // Jobs run one after another: the second answers only once the first has stopped.
        std::thread::id ignored;
        worker.run([&] { return noteThread(&ignored); }, [&] { secondAnswered = true; });
        ASSERT_TRUE(drainUntil(queue, secondAnswered));

        work = 0;
        worker.run([&] { return endless(&work); }, [&] { firstAnswered = true; });
        while (work.load() < LotWorker::STEP_WORK) std::this_thread::yield();
        worker.cancel();
        atCancel = work.load();
        EXPECT_FALSE(worker.busy());
    }
    // The worker is gone (joined) within one step of the cancel; whatever it posted is dropped.
    EXPECT_LE(work.load() - atCancel, LotWorker::STEP_WORK + 1);
    queue.drain();
    EXPECT_FALSE(firstAnswered);
}

TEST(LotWorker, FrameSlicesRunTheJobOnTheMainThreadAcrossManyDrains) {
    MainQueue queue;
    LotWorker worker(queue, LotWorker::Mode::FrameSlices);
    std::thread::id workedOn;
    std::atomic<long> work{0};
    bool done = false;
    // About 20 ms of work: more than one frame's slice.
    worker.run([&] { return slow(40, &workedOn, &work); }, [&] { done = true; });
    EXPECT_EQ(work.load(), 0);   // nothing runs inside the call
    queue.drain();
    EXPECT_FALSE(done);
    EXPECT_GT(work.load(), 0);
    EXPECT_LT(work.load(), 40) << "one drain ran only its slice";
    EXPECT_EQ(queue.pending(), 1u) << "the rest waits for the next frame";
    ASSERT_TRUE(drainUntil(queue, done));
    EXPECT_EQ(workedOn, std::this_thread::get_id());
    EXPECT_EQ(work.load(), 40);
    EXPECT_GT(worker.slices(), 2);

    // Cancelled between frames, it does no more work at all.
    done = false;
    work = 0;
    worker.run([&] { return endless(&work); }, [&] { done = true; });
    queue.drain();
    worker.cancel();
    const long atCancel = work.load();
    for (int i = 0; i < 5; ++i) queue.drain();
    EXPECT_EQ(work.load(), atCancel);
    EXPECT_FALSE(done);
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
}  // namespace zembra
