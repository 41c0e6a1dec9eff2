/*
 * Timers join the list on construction and leave it on destruction, and update passes each one the
 * same clock reading to fire from. The list doesn't own its pointers. During an update places are
 * emptied, not erased, so the queries have to skip nulls.
 */
#include "runtime/time/Timers.h"

#include <algorithm>

#include "runtime/time/Timer.h"

namespace zembra {

Timers::Timers(Clock& clock) : clock_(clock) {}

Timers::~Timers() {
    // A Timer that outlives this object then neither withdraws from it nor starts again.
    for (Timer* t : timers_) {
        if (t) t->timers_ = nullptr;
    }
}

void Timers::enroll(Timer* timer) { timers_.push_back(timer); }

void Timers::withdraw(Timer* timer) {
    auto it = std::find(timers_.begin(), timers_.end(), timer);
    if (it == timers_.end()) return;
    if (updating_) {
        *it = nullptr;   // swept when the update ends
    } else {
        timers_.erase(it);
    }
}

void Timers::update() {
    if (updating_) {
        logTo(log_, "Timers: update called from inside a timer callback; ignored");
        return;
    }
    updating_ = true;
    const double now = clock_.now();
    // Timers made by a callback wait for the next update.
    const std::size_t n = timers_.size();
    // A callback that makes a timer may reallocate the vector, which would invalidate iterators
    // but not an index.
    for (std::size_t i = 0; i < n; ++i) {
        if (Timer* t = timers_[i]) t->fireDue(now);
    }
    updating_ = false;
    std::erase(timers_, nullptr);
}

std::size_t Timers::size() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return t; }));
}

std::optional<double> Timers::nextDueMs() const {
    std::optional<double> due;
    for (const Timer* t : timers_) {
        // Can lie before the clock's present time if update has not run since.
        if (t && t->running() && (!due || t->nextFireMs_ < *due)) due = t->nextFireMs_;
    }
    return due;
}

std::size_t Timers::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return t && t->running(); }));
}

}  // namespace zembra
