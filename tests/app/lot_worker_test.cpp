#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/lib/LotWorker.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

// Drains the queue until done or about two seconds have passed, as frames would.
bool drainUntil(MainQueue& queue, const bool& flag) {
    for (int i = 0; i < 2000 && !flag; ++i) {
        queue.drain();
        if (!flag) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flag;
}

TEST(LotWorker, TheAnswerArrivesOnTheMainThreadThroughTheQueue) {
    MainQueue queue;
    LotWorker worker(queue);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workedOn, answeredOn;
    bool done = false;
    worker.run([&](const std::atomic<bool>&) { workedOn = std::this_thread::get_id(); },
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

TEST(LotWorker, ACancelledOrReplacedJobStopsAndNeverAnswers) {
    MainQueue queue;
    bool firstAnswered = false, secondAnswered = false;
    {
        LotWorker worker(queue);
        // A job that runs until it is told to stop, as a long proof does.
        worker.run(
            [&](const std::atomic<bool>& cancel) {
                while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            [&] { firstAnswered = true; });
        // Jobs run one after another: the second answers only once the first has stopped.
        worker.run([](const std::atomic<bool>&) {}, [&] { secondAnswered = true; });
        ASSERT_TRUE(drainUntil(queue, secondAnswered));

        worker.run([](const std::atomic<bool>&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
                   [&] { firstAnswered = true; });
        worker.cancel();
        EXPECT_FALSE(worker.busy());
    }
    // The worker is gone (joined); whatever it posted is dropped unanswered.
    queue.drain();
    EXPECT_FALSE(firstAnswered);
}

}  // namespace
}  // namespace zembra
