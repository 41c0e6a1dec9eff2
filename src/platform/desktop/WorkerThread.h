// One background thread running jobs in the order they were posted; the desktop services
// use it for blocking work (HTTP transfers, file reads) so the main thread never waits.
// Jobs never touch game state: they post their results to the main queue. The destructor
// asks a running job to stop (long jobs poll stopRequested()), drops the jobs still queued
// and joins, so shutting down with work in flight neither hangs nor crashes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zembra {

class WorkerThread {
public:
    explicit WorkerThread(std::string name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; ignored (and destroyed at once) once a stop was requested.
    void post(std::function<void()> job);

    // Stops taking jobs, lets the running one see stopRequested(), drops the queue and joins.
    // Safe to call more than once; the destructor calls it.
    void stop();

    bool stopRequested() const { return stopping_.load(std::memory_order_acquire); }
    const std::string& name() const { return name_; }

private:
    void run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;   // last: starts after the members it uses exist
};

}  // namespace zembra
