// A step of a search that a Stepper runs: a lazy coroutine that starts when it is awaited (from
// another Task, or as a Stepper's root) and gives its answer to whoever awaited it. Its frame is
// kept while it is paused, so the search resumes where it stopped. Frames come and go at every
// node of a search, so they are kept on per-size free lists rather than going back to the heap.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

#include "solver/Stepper.h"

namespace zembra::levelgen {

namespace detail {

void* allocateFrame(std::size_t size);
void freeFrame(void* frame, std::size_t size) noexcept;

struct PromiseBase {
    Stepper* stepper = nullptr;
    coro::coroutine_handle<> continuation;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return allocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { freeFrame(frame, size); }

    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        // Back to the Stepper's loop, which resumes the task that awaited this one.
        template <class P>
        void await_suspend(coro::coroutine_handle<P> self) noexcept {
            self.promise().stepper->resumeNext(self.promise().continuation);
        }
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
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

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
    void await_suspend(coro::coroutine_handle<P> parent) noexcept {
        auto& p = handle_.promise();
        p.continuation = parent;
        p.stepper = parent.promise().stepper;
        p.stepper->resumeNext(handle_);
    }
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
    bool await_suspend(coro::coroutine_handle<P> self) noexcept {
        return self.promise().stepper->spend(amount, self);
    }
    void await_resume() const noexcept {}
};

// `co_await ThisStepper{}` gives the Stepper running the task (for its clock).
struct ThisStepper {
    Stepper* stepper = nullptr;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(coro::coroutine_handle<P> self) noexcept {
        stepper = self.promise().stepper;
        return false;
    }
    Stepper& await_resume() const noexcept { return *stepper; }
};

}  // namespace zembra::levelgen
