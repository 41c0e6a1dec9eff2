// The one door from worker threads into the game: a worker posts a completion, and the loop runs
// it on the main thread when it drains the queue once per frame. A completion that posts another
// sees it run at the next drain, so a chain of posts cannot stall a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace zembra {

class MainQueue {
public:
    using Task = std::function<void()>;

    MainQueue() = default;
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    // Safe from any thread. An empty task is ignored.
    void post(Task task);
    // Main thread only: runs what was posted before this call, in posting order; returns how many.
    std::size_t drain();
    // Tasks waiting for the next drain.
    std::size_t pending() const;
    // Called after every post, on the posting thread (a loop asleep between frames wakes on it).
    // Set it before any worker starts; it must be safe from any thread.
    void setOnPost(std::function<void()> onPost) { onPost_ = std::move(onPost); }

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    std::function<void()> onPost_;
};

}  // namespace zembra
