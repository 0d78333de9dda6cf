// The coroutine type of routines: its promise records what the routine waits for and whom it resumes.
#pragma once

#include <exception>
#include <utility>
#include <variant>

#include "engine/routine/coroutine.h"
#include "engine/routine/routine_runner.h"

namespace engine {

class Routine;

namespace routine_detail {

struct Promise;
using Handle = coro::coroutine_handle<Promise>;
using Wait = std::variant<std::monostate, WaitSeconds, WaitSecondsRealtime, WaitFrames, WaitUntil>;

// Suspends on one of the waits; the runner decides when it is over.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
};

// Runs an inner routine to its end before the awaiting one goes on. The awaiter lives in the outer
// frame and owns the inner one, so destroying the outer frame destroys the whole chain.
struct InnerAwaiter {
    Handle inner;

    explicit InnerAwaiter(Handle h) : inner(h) {}
    InnerAwaiter(InnerAwaiter&& other) noexcept : inner(std::exchange(other.inner, {})) {}
    InnerAwaiter(const InnerAwaiter&) = delete;
    InnerAwaiter& operator=(const InnerAwaiter&) = delete;
    ~InnerAwaiter();

    bool await_ready() const noexcept { return !inner; }
    coro::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const;  // rethrows what escaped the inner routine
};

// At its end a routine hands control straight back to the routine awaiting it, if any.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
};

// The frames of one started routine form a chain: the root, the routine it awaits, and so on. Only the
// innermost frame (the root's `leaf`) ever waits, and it is the one the runner resumes.
struct Promise {
    Wait wait;            // what this frame waits for while it is the leaf
    Handle continuation;  // the frame awaiting this one
    Promise* root = this;
    Handle leaf;  // kept on the root
    std::exception_ptr error;

    Routine get_return_object();
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Only these can be awaited inside a routine.
    WaitAwaiter await_transform(WaitSeconds w) { return {std::move(w)}; }
    WaitAwaiter await_transform(WaitSecondsRealtime w) { return {std::move(w)}; }
    WaitAwaiter await_transform(WaitFrames w) { return {std::move(w)}; }
    WaitAwaiter await_transform(WaitUntil w) { return {std::move(w)}; }
    InnerAwaiter await_transform(Routine&& inner);
};

}  // namespace routine_detail

// Owns a coroutine frame until it is handed to the runner or awaited; a routine dropped unstarted is
// destroyed without running.
class [[nodiscard]] Routine {
  public:
    using promise_type = routine_detail::Promise;

    explicit Routine(routine_detail::Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    routine_detail::Handle Release() { return std::exchange(handle_, {}); }

  private:
    routine_detail::Handle handle_;
};

namespace routine_detail {

inline Routine Promise::get_return_object() {
    leaf = Handle::from_promise(*this);
    return Routine(leaf);
}

inline InnerAwaiter Promise::await_transform(Routine&& inner) {
    return InnerAwaiter(inner.Release());
}

inline void WaitAwaiter::await_suspend(Handle h) {
    h.promise().wait = std::move(wait);
}

inline InnerAwaiter::~InnerAwaiter() {
    if (inner)
        inner.destroy();
}

inline coro::coroutine_handle<> InnerAwaiter::await_suspend(Handle outer) noexcept {
    Promise& p = inner.promise();
    p.continuation = outer;
    p.root = outer.promise().root;
    p.root->leaf = inner;
    return inner;  // start it at once, up to its first wait
}

inline void InnerAwaiter::await_resume() const {
    if (inner && inner.promise().error)
        std::rethrow_exception(inner.promise().error);
}

inline coro::coroutine_handle<> FinalAwaiter::await_suspend(Handle h) noexcept {
    Promise& p = h.promise();
    if (!p.continuation)
        return coro::noop_coroutine();
    p.root->leaf = p.continuation;
    return p.continuation;
}

}  // namespace routine_detail
}  // namespace engine
