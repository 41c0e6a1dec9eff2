// Runs a search in bounded steps. The solver and the generator are written as coroutines (Task)
// that report their work as they go (`co_await Work{n}`); a Stepper resumes them with a budget of
// work per call and they pause where the budget runs out, keeping every level of their recursion
// as it stood. The page runs a few milliseconds of it per frame, a worker thread runs it to the
// end, and a caller that stops calling simply drops it (destroying a paused task destroys the
// whole chain below it).
//
// Tasks are lazy and awaited one at a time. Resumption goes through the Stepper's loop rather
// than from coroutine to coroutine, so the native stack never grows with the number of nodes
// visited, only with nothing at all: each resume returns to the loop at the next suspension.
#pragma once

#include <atomic>
#include <chrono>
#include <climits>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

namespace zembra::levelgen {

class Stepper;

namespace detail {

// Frames come and go at every node of a search; they are kept on per-size free lists rather
// than going back to the heap each time.
void* allocateFrame(std::size_t size);
void freeFrame(void* frame, std::size_t size) noexcept;

struct PromiseBase {
    Stepper* stepper = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return allocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { freeFrame(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) noexcept;
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct PromiseValue : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T take() { return std::move(*value); }
};

template <>
struct PromiseValue<void> : PromiseBase {
    void return_void() noexcept {}
    void take() {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseValue<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Awaited from another task: runs there, on the same Stepper.
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept;
    T await_resume() {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return handle_.promise().take();
    }

    Handle handle() const { return handle_; }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

// Work done inside a task; when it uses up the Stepper's budget the task pauses there.
struct Work {
    long amount = 1;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> self) noexcept;
    void await_resume() const noexcept {}
};

// `co_await ThisStepper{}` gives the Stepper running the task (for its clock).
struct ThisStepper {
    Stepper* stepper = nullptr;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> self) noexcept {
        stepper = self.promise().stepper;
        return false;
    }
    Stepper& await_resume() const noexcept { return *stepper; }
};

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

    bool spend(long amount, std::coroutine_handle<> at) noexcept {
        work_ += amount;
        left_ -= amount;
        if (left_ > 0) return false;
        current_ = at;
        paused_ = true;
        return true;
    }

    std::coroutine_handle<> current_;
    long left_ = 0;
    long work_ = 0;
    bool paused_ = false;
    bool running_ = false;
    Clock::duration busy_{};
    Clock::time_point runStart_{};
};

// A task with its Stepper: step it (a slice at a time, or to the end), then take its answer.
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

    static T runToEnd(Task<T> task) {
        Sliced run(std::move(task));
        while (!run.step(LONG_MAX)) {
        }
        return run.take();
    }

private:
    Stepper stepper_;
    Task<T> task_;
};

template <class T>
T runToEnd(Task<T> task) {
    return Sliced<T>::runToEnd(std::move(task));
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

template <class P>
void detail::PromiseBase::Final::await_suspend(std::coroutine_handle<P> self) noexcept {
    PromiseBase& p = self.promise();
    p.stepper->current_ = p.continuation;
}

template <class T>
template <class P>
void Task<T>::await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& p = handle_.promise();
    p.continuation = parent;
    p.stepper = parent.promise().stepper;
    p.stepper->current_ = handle_;
}

template <class P>
bool Work::await_suspend(std::coroutine_handle<P> self) noexcept {
    return self.promise().stepper->spend(amount, self);
}

}  // namespace zembra::levelgen
