#include "platform/tasks.h"

#include <algorithm>

#include "platform/time.h"

namespace engine {

struct TaskRunner::Entry : InObjectMemory {
    uint64_t id = 0;
    // Bottom: the started task; top: the innermost awaited task.
    std::vector<Task::Handle, ObjectAllocator<Task::Handle>> stack;
    int64_t suspendFrame = 0;
    double suspendGameTime = 0;
    double suspendRealTime = 0;
    bool stopped = false;
    bool running = false;

    ~Entry() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    }
};

namespace {
std::vector<TaskRunner*>& Runners() {
    static std::vector<TaskRunner*> r;
    return r;
}
bool g_runnersDirty = false;
}  // namespace

TaskRunner::TaskRunner() {
    Runners().push_back(this);
}

TaskRunner::~TaskRunner() {
    auto& r = Runners();
    auto it = std::find(r.begin(), r.end(), this);
    if (it != r.end()) {
        *it = nullptr;
        g_runnersDirty = true;
    }
}

namespace {
// Run the top of the stack until it waits or the whole stack finishes.
// Returns false when the task is over.
bool Advance(TaskRunner::Entry& e) {
    while (!e.stack.empty()) {
        Task::Handle top = e.stack.back();
        e.running = true;
        top.resume();
        e.running = false;
        if (e.stopped) return false;
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) return false;
            continue;  // resume the parent at once
        }
        auto& p = top.promise();
        if (p.wait.kind == TaskWait::Kind::Child && p.child) {
            e.stack.push_back(p.child);
            p.child = nullptr;
            p.wait.kind = TaskWait::Kind::NextFrame;
            continue;  // start the child at once
        }
        e.suspendFrame = Time::frameCount();
        e.suspendGameTime = Time::time();
        e.suspendRealTime = Time::realtimeSinceStartup();
        return true;
    }
    return false;
}

bool Ready(const TaskRunner::Entry& e, bool fixedStep) {
    const TaskWait& w = e.stack.back().promise().wait;
    if (fixedStep) return w.kind == TaskWait::Kind::FixedStep;
    switch (w.kind) {
        case TaskWait::Kind::FixedStep:
            return false;
        case TaskWait::Kind::NextFrame:
        case TaskWait::Kind::Child:
            return Time::frameCount() > e.suspendFrame;
        case TaskWait::Kind::Frames:
            return Time::frameCount() >= e.suspendFrame + std::max<int64_t>(1, w.frames);
        case TaskWait::Kind::GameSeconds:
            return Time::frameCount() > e.suspendFrame &&
                   Time::time() - e.suspendGameTime >= w.seconds - 1e-9;
        case TaskWait::Kind::RealSeconds:
            return Time::frameCount() > e.suspendFrame &&
                   Time::realtimeSinceStartup() - e.suspendRealTime >= w.seconds - 1e-9;
        case TaskWait::Kind::Until:
            return !w.until || w.until();
    }
    return true;
}
}  // namespace

TaskHandle TaskRunner::Start(Task task) {
    if (!task.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->stack.push_back(task.release());
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    const uint64_t id = raw->id;
    if (!Advance(*raw)) raw->stopped = true;
    if (!ticking_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](auto& en) { return en->stopped && !en->running; }),
                       entries_.end());
    }
    return {id};
}

void TaskRunner::Stop(TaskHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->stopped = true;
    if (!ticking_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](auto& en) { return en->stopped && !en->running; }),
                       entries_.end());
    }
}

void TaskRunner::StopAll() {
    for (auto& e : entries_) e->stopped = true;
    if (!ticking_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](auto& en) { return en->stopped && !en->running; }),
                       entries_.end());
    }
}

bool TaskRunner::IsRunning(TaskHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id && !e->stopped) return true;
    return false;
}

size_t TaskRunner::count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->stopped ? 0 : 1;
    return n;
}

void TaskRunner::Tick(bool fixedStep) {
    if (!active || entries_.empty()) return;
    const bool wasTicking = ticking_;
    ticking_ = true;
    // Index loop: tasks started during the tick are appended and wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.stack.empty() || e.running) continue;
        if (!Ready(e, fixedStep)) continue;
        if (!Advance(e)) e.stopped = true;
    }
    ticking_ = wasTicking;
    if (!ticking_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](auto& en) { return en->stopped && !en->running; }),
                       entries_.end());
    }
}

void TaskRunner::TickAll(bool fixedStep) {
    auto& r = Runners();
    const size_t n = r.size();
    for (size_t i = 0; i < n; ++i)
        if (TaskRunner* t = r[i]) t->Tick(fixedStep);
    if (g_runnersDirty) {
        r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
        g_runnersDirty = false;
    }
}

}  // namespace engine
