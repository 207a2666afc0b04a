#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning
// `Routine` that suspends with `co_await WaitForSeconds{s}`, `co_await
// NextFrame{}`, `co_await WaitUntil{condition}` or `co_await
// WaitForSecondsRealtime{s}`. Component::StartCoroutine runs it up to its first
// wait; the engine resumes it after the frame's updates once the wait is over.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace prism {

struct WaitForSeconds { float seconds; };          // scaled game time
struct WaitForSecondsRealtime { float seconds; };  // unscaled time
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Routine {
public:
    enum class WaitKind { None, Seconds, RealSeconds, Frame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float remaining = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) { Set(WaitKind::Seconds, w.seconds); return {}; }
        std::suspend_always await_transform(WaitForSecondsRealtime w) { Set(WaitKind::RealSeconds, w.seconds); return {}; }
        std::suspend_always await_transform(NextFrame) { Set(WaitKind::Frame, 0); return {}; }
        std::suspend_always await_transform(WaitUntil w) {
            Set(WaitKind::Until, 0);
            until = std::move(w.condition);
            return {};
        }

    private:
        void Set(WaitKind k, float s) { wait = k; remaining = s; until = nullptr; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    promise_type& Promise() const { return handle_.promise(); }
    // Runs to the next wait; rethrows what the routine threw.
    void Resume() {
        if (Done()) return;
        handle_.promise().wait = WaitKind::None;
        handle_.resume();
        if (auto e = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(e);
        }
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace prism
