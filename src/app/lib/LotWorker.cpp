#include "app/lib/LotWorker.h"

#ifndef __EMSCRIPTEN__
#include "platform/desktop/WorkerThread.h"
#endif

namespace zembra {

LotWorker::LotWorker(MainQueue& queue) : queue_(queue) {}

LotWorker::~LotWorker() {
    cancel();
#ifndef __EMSCRIPTEN__
    // Joins: a proof polls its flag and ends within a moment.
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
#ifdef __EMSCRIPTEN__
    queue_.post([ticket, work = std::move(work), finish = std::move(finish)] {
        if (ticket->cancel.load(std::memory_order_acquire)) return;
        work(ticket->cancel);
        finish();
    });
#else
    if (!thread_) thread_ = std::make_unique<WorkerThread>("lot proof");
    thread_->post([&queue = queue_, ticket, work = std::move(work), finish = std::move(finish)]() mutable {
        if (ticket->cancel.load(std::memory_order_acquire)) return;
        work(ticket->cancel);
        queue.post(std::move(finish));
    });
#endif
}

}  // namespace zembra
