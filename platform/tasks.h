#pragma once
// Frame-driven tasks: C++20 coroutines resumed by the engine once per frame (or per physics step).
//
//   engine::Task Blink(MyComponent* self) {
//       co_await engine::WaitSeconds(1.0f);        // game time, frozen while paused
//       co_await engine::WaitRealSeconds(0.5f);    // real time
//       co_await engine::NextFrame();
//       co_await engine::WaitFrames(3);
//       co_await engine::WaitUntil([&] { return done; });
//   }
//   auto handle = tasks().Start(Blink(this));     // owned by the component
//
// With g++ 12, keep WaitUntil awaiters in named locals with plain captures
// (`auto w = WaitUntil([p = ptr.get()] {...}); co_await w;`): temporaries that own resources
// inside a co_await expression can be destroyed twice by that compiler.
//
// A task is owned by the TaskRunner of the component that started it and is destroyed with it, so
// a task never outlives the object it works on. Tasks can await other tasks (co_await SubTask()).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object_memory.h"

namespace engine {

class TaskRunner;

/// What a suspended task waits for.
struct TaskWait {
    enum class Kind {
        NextFrame,
        Frames,
        GameSeconds,
        RealSeconds,
        Until,
        FixedStep,
        Child
    } kind = Kind::NextFrame;
    int64_t frames = 0;
    double seconds = 0;
    std::function<bool()> until;
};

class Task {
public:
    struct promise_type {
        // Coroutine frames come from object memory: actions and streaming start tasks all run long.
        static void* operator new(std::size_t bytes) { return ObjectMemoryAllocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            ObjectMemoryFree(frame, bytes);
        }
        TaskWait wait;
        std::coroutine_handle<> continuation;  // parent task awaiting this one
        std::coroutine_handle<promise_type> child;
        bool finished = false;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a task runs it as a child until it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept {
        parent.promise().wait.kind = TaskWait::Kind::Child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    TaskWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
        h.promise().wait = std::move(w);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {{TaskWait::Kind::NextFrame}};
}
inline detail::WaitAwaiter WaitFrames(int64_t n) {
    return {{TaskWait::Kind::Frames, n}};
}
inline detail::WaitAwaiter WaitSeconds(double s) {
    return {{TaskWait::Kind::GameSeconds, 0, s}};
}
inline detail::WaitAwaiter WaitRealSeconds(double s) {
    return {{TaskWait::Kind::RealSeconds, 0, s}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> f) {
    return {{TaskWait::Kind::Until, 0, 0, std::move(f)}};
}
/// Resume on the next physics step instead of the next frame.
inline detail::WaitAwaiter WaitForFixedUpdate() {
    return {{TaskWait::Kind::FixedStep}};
}

/// Identifies a running task so that its owner can stop it.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

/// The tasks of one owner. Destroying the runner destroys every task in it.
class TaskRunner : public InObjectMemory {
public:
    TaskRunner();
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    /// Start a task; it runs up to its first wait at once.
    TaskHandle Start(Task task);
    void Stop(TaskHandle h);
    void StopAll();
    bool IsRunning(TaskHandle h) const;
    size_t count() const;

    /// Engine side: resume the tasks whose wait is over. `fixedStep` resumes only FixedStep waits.
    void Tick(bool fixedStep);
    /// While false (owner disabled), tasks are not resumed.
    bool active = true;

    /// Every live runner with tasks, in the order the runners were made, for the engine's loop.
    static void TickAll(bool fixedStep);

    struct Entry;

private:
    // Puts this runner on the engine loop's list (it has a task now).
    void List();
    // In object memory, as runners come and go with the components that own them.
    std::vector<std::unique_ptr<Entry>, ObjectAllocator<std::unique_ptr<Entry>>> entries_;
    uint64_t nextId_ = 1;
    uint64_t order_;       // when it was made: the loop's order
    bool listed_ = false;  // on the loop's list
    bool ticking_ = false;
};

}  // namespace engine
