/*
 * Checks a queue that carries work from several threads to the one that drains it. post() may be
 * called from any thread, and the tasks then run inside drain() on the caller's thread. A drain
 * takes the tasks waiting when it starts and returns how many it ran, which the tests add up to
 * show that none is lost or run twice.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

TEST(MainQueue, PostsFromWorkerThreadsRunOnTheDrainingThreadInPostingOrder) {
    MainQueue queue;
    constexpr int WORKERS = 4;
    constexpr int POSTS = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(WORKERS);   // touched by the main thread only
    // A plain int without a lock, like the vectors above, because the tasks that touch it are
    // meant to run on the draining thread.
    int offThread = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < POSTS; ++i) {
                // w and i are copied, as both are gone or changed by the time the task runs. The
                // rest is taken by reference and outlives the tasks.
                queue.post([&, w, i] {
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    seen[static_cast<std::size_t>(w)].push_back(i);
                });
            }
            // Counted after the worker's last post, so once all four have finished, an empty queue
            // means that nothing more will come.
            ++finished;
        });
    }
    // The loop drains while the workers are still posting.
    std::size_t ran = 0;
    while (finished < WORKERS || queue.pending() > 0) ran += queue.drain();
    for (auto& t : workers) t.join();
    ran += queue.drain();

    EXPECT_EQ(ran, static_cast<std::size_t>(WORKERS * POSTS));
    EXPECT_EQ(offThread, 0);
    // Order is checked for each worker by itself, since how the workers' posts mix is up to the
    // scheduler.
    for (int w = 0; w < WORKERS; ++w) {
        const auto& s = seen[static_cast<std::size_t>(w)];
        ASSERT_EQ(s.size(), static_cast<std::size_t>(POSTS)) << "worker " << w;
        for (int i = 0; i < POSTS; ++i) ASSERT_EQ(s[static_cast<std::size_t>(i)], i) << "worker " << w;
    }
}

TEST(MainQueue, TaskPostedDuringADrainRunsAtTheNextDrain) {
    MainQueue queue;
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    queue.post({});   // ignored
    EXPECT_EQ(queue.pending(), 2u);
    // The nested post waits for the next drain. Otherwise a task that posts itself again would
    // keep one drain going forever.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.drain(), 0u);
}

}  // namespace
}  // namespace zembra
