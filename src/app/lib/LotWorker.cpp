#include "app/lib/LotWorker.h"

#include <chrono>
#include <exception>

#include "solver/Sliced.h"

#ifndef __EMSCRIPTEN__
#include "platform/desktop/WorkerThread.h"
#endif

namespace zembra {

namespace {

// A job that failed inside still answers (with nothing found), so the game goes on.
void finishJob(levelgen::Sliced<void>& job) {
    try {
        job.take();
    } catch (const std::exception&) {
    }
}

}  // namespace

// One frame's share of a page job; it posts itself again until the job is done or cancelled.
struct LotWorker::PageSlice {
    std::shared_ptr<Ticket> ticket;
    std::shared_ptr<levelgen::Sliced<void>> job;
    std::function<void()> finish;
    MainQueue* queue;

    void operator()() const {
        if (ticket->cancel.load(std::memory_order_acquire)) return;
        ticket->slices += 1;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(SLICE_SECONDS));
        while (!job->step(STEP_WORK)) {
            if (Clock::now() >= end) {
                queue->post(*this);
                return;
            }
        }
        finishJob(*job);
        finish();
    }
};

LotWorker::LotWorker(MainQueue& queue, Mode mode) : queue_(queue), mode_(mode) {}

LotWorker::~LotWorker() {
    cancel();
#ifndef __EMSCRIPTEN__
    // Joins: the job looks at its flag every step and ends within a moment.
    thread_.reset();
#endif
}

void LotWorker::cancel() {
    if (ticket_) ticket_->cancel.store(true, std::memory_order_release);
    ticket_.reset();
}

void LotWorker::run(Job work, std::function<void()> done) {
    cancel();
    auto ticket = std::make_shared<Ticket>();
    ticket_ = ticket;
    // Runs on the main thread: the answer counts only while its ticket is the current one.
    auto finish = [this, ticket, done = std::move(done)] {
        if (ticket->cancel.load(std::memory_order_acquire) || ticket_ != ticket) return;
        ticket->finished = true;
        done();
    };
    if (mode_ == Mode::FrameSlices) {
        // The first slice runs at the next drain, once the frame that asked has been drawn.
        queue_.post(PageSlice{ticket, std::make_shared<levelgen::Sliced<void>>(work()), std::move(finish), &queue_});
        return;
    }
#ifndef __EMSCRIPTEN__
    if (!thread_) thread_ = std::make_unique<WorkerThread>("lot proof");
    thread_->post([&queue = queue_, ticket, work = std::move(work), finish = std::move(finish)]() mutable {
        if (ticket->cancel.load(std::memory_order_acquire)) return;
        levelgen::Sliced<void> job(work());
        while (!job.step(STEP_WORK)) {
            if (ticket->cancel.load(std::memory_order_acquire)) return;
        }
        finishJob(job);
        queue.post(std::move(finish));
    });
#endif
}

}  // namespace zembra
