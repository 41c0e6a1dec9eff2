// A task with its own Stepper: step it a slice at a time (the page's frames, a worker's loop
// looking at its cancel flag) or to the end, then take its answer. runToEnd and runUnless are the
// one-go forms the plain, blocking calls of the solver are made of.
#pragma once

#include <atomic>
#include <climits>
#include <optional>
#include <utility>

#include "solver/Stepper.h"
#include "solver/Task.h"

namespace zembra::levelgen {

template <class T>
class Sliced {
public:
    explicit Sliced(Task<T> task) : task_(std::move(task)) {
        task_.handle().promise().stepper = &stepper_;
        stepper_.current_ = task_.handle();
    }
    Sliced(const Sliced&) = delete;
    Sliced& operator=(const Sliced&) = delete;

    bool step(long budget) { return stepper_.step(budget); }
    bool finished() const { return stepper_.finished(); }
    const Stepper& stepper() const { return stepper_; }
    // Once finished; an exception the task let out is thrown here.
    T take() {
        auto& promise = task_.handle().promise();
        if (promise.error) std::rethrow_exception(promise.error);
        return promise.take();
    }

private:
    Stepper stepper_;
    Task<T> task_;
};

template <class T>
T runToEnd(Task<T> task) {
    Sliced<T> run(std::move(task));
    while (!run.step(LONG_MAX)) {
    }
    return run.take();
}

// Work between looks at a cancel flag: well under a millisecond of searching.
constexpr long CANCEL_GRAIN = 1024;

// To the end unless `cancel` is raised first (then none, within CANCEL_GRAIN work).
template <class T>
std::optional<T> runUnless(Task<T> task, const std::atomic<bool>* cancel) {
    Sliced<T> run(std::move(task));
    do {
        if (cancel && cancel->load(std::memory_order_acquire)) return std::nullopt;
    } while (!run.step(cancel ? CANCEL_GRAIN : LONG_MAX));
    return run.take();
}

}  // namespace zembra::levelgen
