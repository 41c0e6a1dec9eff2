#include "runtime/time/MainQueue.h"

#include <utility>

namespace zembra {

void MainQueue::post(Task task) {
    if (!task) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    if (onPost_) onPost_();
}

std::size_t MainQueue::drain() {
    std::vector<Task> batch;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    // Run outside the lock: a task may post, and workers must never wait on game code.
    for (Task& task : batch) task();
    return batch.size();
}

std::size_t MainQueue::pending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace zembra
