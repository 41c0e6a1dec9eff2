// Proves and makes lots away from the frame loop, one job at a time, the answer coming back on
// the main thread. A job is a task run in a Stepper's slices: on the desktop a worker thread
// steps it to the end and posts the answer to the main-thread queue; in the page, which has no
// threads, each frame's queue drain runs it for a few milliseconds and the next frame goes on
// where it stopped, so the page keeps drawing while the day's lot is made. Cancelling (or
// destroying the worker) stops the stepping within a slice, drops the job, and drops an answer
// still on its way.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "runtime/time/MainQueue.h"
#include "solver/Task.h"

namespace zembra {

class WorkerThread;

class LotWorker {
public:
    // Makes the job's task; called where the task will run (the worker thread, or the page's
    // main thread), once.
    using Job = std::function<levelgen::Task<void>()>;

    // Work per step between looks at the cancel flag and the clock: well under a millisecond.
    static constexpr long STEP_WORK = 256;
    // What the page gives a job in one frame.
    static constexpr double SLICE_SECONDS = 0.006;

    // How jobs run: on a worker thread, or in slices on the main thread between frames (the
    // page's only way; the desktop can run it too).
    enum class Mode { Thread, FrameSlices };
#ifdef __EMSCRIPTEN__
    static constexpr Mode DEFAULT_MODE = Mode::FrameSlices;
#else
    static constexpr Mode DEFAULT_MODE = Mode::Thread;
#endif

    explicit LotWorker(MainQueue& queue, Mode mode = DEFAULT_MODE);
    ~LotWorker();
    LotWorker(const LotWorker&) = delete;
    LotWorker& operator=(const LotWorker&) = delete;

    // Runs work off the frame loop, then done on the main thread; a job still running is
    // cancelled first.
    void run(Job work, std::function<void()> done);
    // The job stops at its next step and its done is never called.
    void cancel();
    bool busy() const { return ticket_ && !ticket_->finished; }
    // Frames (queue drains) the current job has been given in FrameSlices mode.
    int slices() const { return ticket_ ? ticket_->slices : 0; }

private:
    // One per job: the stepping's flag and whether the main thread still wants the answer.
    struct Ticket {
        std::atomic<bool> cancel{false};
        bool finished = false;   // main thread only
        int slices = 0;          // main thread only
    };
    struct PageSlice;

    MainQueue& queue_;
    Mode mode_;
    std::shared_ptr<Ticket> ticket_;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<WorkerThread> thread_;   // created on first use
#endif
};

}  // namespace zembra
