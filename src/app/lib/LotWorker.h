// Proves and makes lots away from the frame loop: one job at a time runs on a worker thread and
// its answer is posted to the main-thread queue, so no frame waits for a proof (the day's lot
// takes seconds to make late in the week). In the page, which has no threads, the job runs from
// the queue once the frame that asked for it is drawn. Cancelling (or destroying the worker)
// raises the job's cancel flag and drops an answer still on its way.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "runtime/time/MainQueue.h"

namespace zembra {

class WorkerThread;

class LotWorker {
public:
    using Job = std::function<void(const std::atomic<bool>& cancel)>;

    explicit LotWorker(MainQueue& queue);
    ~LotWorker();
    LotWorker(const LotWorker&) = delete;
    LotWorker& operator=(const LotWorker&) = delete;

    // Runs work off the main thread, then done on the main thread; a job still running is
    // cancelled first.
    void run(Job work, std::function<void()> done);
    // The job stops at its next check and its done is never called.
    void cancel();
    bool busy() const { return ticket_ && !ticket_->finished; }

private:
    // One per job: the worker's flag and whether the main thread still wants the answer.
    struct Ticket {
        std::atomic<bool> cancel{false};
        bool finished = false;   // main thread only
    };

    MainQueue& queue_;
    std::shared_ptr<Ticket> ticket_;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<WorkerThread> thread_;   // created on first use
#endif
};

}  // namespace zembra
