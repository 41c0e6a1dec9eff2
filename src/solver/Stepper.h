// Runs a search in bounded steps. The solver and the generator are written as coroutines (Task)
// that report their work as they go (`co_await Work{n}`); a Stepper resumes them with a budget of
// work per call and they pause where the budget runs out, keeping every level of their recursion
// as it stood. The page runs a few milliseconds of it per frame, a worker thread runs it to the
// end, and a caller that stops calling simply drops it (destroying a paused task destroys the
// whole chain below it). Sliced pairs a task with its Stepper.
//
// Resumption goes through the Stepper's loop rather than from coroutine to coroutine, so the
// native stack never grows with the number of nodes visited: each resume returns to the loop at
// the task's next suspension, and the loop resumes whichever task is current then.
#pragma once

#include <chrono>

// The page's compiler still keeps the coroutine library under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace zembra::levelgen::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace zembra::levelgen::coro
#else
#include <experimental/coroutine>
namespace zembra::levelgen::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace zembra::levelgen::coro
#endif

namespace zembra::levelgen {

template <class T>
class Task;
template <class T>
class Sliced;
struct Work;
namespace detail {
struct PromiseBase;
}

class Stepper {
public:
    using Clock = std::chrono::steady_clock;

    // Runs the started task until it has done `budget` work or finished; true once finished.
    bool step(long budget);
    bool finished() const { return !current_; }
    // Work reported so far, and the time spent inside step() (the task's own running time,
    // not the frames drawn between slices).
    long work() const { return work_; }
    double busySeconds() const;

private:
    template <class T>
    friend class Sliced;
    template <class T>
    friend class Task;
    friend struct Work;
    friend struct detail::PromiseBase;

    // Work reported at `at`: true when the budget is spent and the task pauses there.
    bool spend(long amount, coro::coroutine_handle<> at) noexcept {
        work_ += amount;
        left_ -= amount;
        if (left_ > 0) return false;
        current_ = at;
        paused_ = true;
        return true;
    }
    void resumeNext(coro::coroutine_handle<> next) noexcept { current_ = next; }

    coro::coroutine_handle<> current_;
    long left_ = 0;
    long work_ = 0;
    bool paused_ = false;
    bool running_ = false;
    Clock::duration busy_{};
    Clock::time_point runStart_{};
};

}  // namespace zembra::levelgen
