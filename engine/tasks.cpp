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
    // The top task's wait, copied when it suspends, so that the loop need not reach into the
    // coroutine's frame to see whether it is due: its kind, frames (at least 1) and seconds
    // (less the tolerance).
    TaskWait::Kind waitKind = TaskWait::Kind::NextFrame;
    int64_t waitFrames = 1;
    double waitSeconds = 0;
    bool stopped = false;
    bool running = false;

    ~Entry() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    }
};

namespace {
// The runners that have tasks (idle ones stay off it, so the loop does not visit every component's
// runner each frame), kept in the order the runners were made: the order tasks have always
// resumed in. A destroyed runner leaves its place empty until the end of the walk.
struct ListedRunner {
    uint64_t order;
    TaskRunner* runner;
};
struct RunnerList {
    std::vector<ListedRunner> listed;
    size_t cursor = 0;  // the place being ticked while walking
    bool walking = false;
};
RunnerList& Runners() {
    static RunnerList list;
    return list;
}
uint64_t g_nextRunnerOrder = 1;
}  // namespace

TaskRunner::TaskRunner() : order_(g_nextRunnerOrder++) {}

TaskRunner::~TaskRunner() {
    if (!listed_) return;
    for (auto& l : Runners().listed)
        if (l.runner == this) l.runner = nullptr;
}

void TaskRunner::List() {
    if (listed_) return;
    listed_ = true;
    auto& list = Runners();
    if (list.listed.capacity() == 0) list.listed.reserve(1024);  // no regrowth in play
    auto at = std::lower_bound(list.listed.begin(), list.listed.end(), order_,
                               [](const ListedRunner& l, uint64_t order) { return l.order < order; });
    const auto place = static_cast<size_t>(at - list.listed.begin());
    list.listed.insert(at, {order_, this});
    // Listed before the place being walked: the walk's place moves with it (and, as before, a
    // runner behind the walk waits for the next one).
    if (list.walking && place <= list.cursor) ++list.cursor;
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
        e.waitKind = p.wait.kind;
        e.waitFrames = std::max<int64_t>(1, p.wait.frames);
        e.waitSeconds = p.wait.seconds - 1e-9;
        return true;
    }
    return false;
}

// The clocks as a tick sees them (they stand still within a frame).
struct TickClock {
    int64_t frame;
    double gameTime, realTime;
};

bool Ready(const TaskRunner::Entry& e, bool fixedStep, const TickClock& now) {
    if (fixedStep) return e.waitKind == TaskWait::Kind::FixedStep;
    switch (e.waitKind) {
        case TaskWait::Kind::FixedStep:
            return false;
        case TaskWait::Kind::NextFrame:
        case TaskWait::Kind::Child:
            return now.frame > e.suspendFrame;
        case TaskWait::Kind::Frames:
            return now.frame >= e.suspendFrame + e.waitFrames;
        case TaskWait::Kind::GameSeconds:
            return now.frame > e.suspendFrame && now.gameTime - e.suspendGameTime >= e.waitSeconds;
        case TaskWait::Kind::RealSeconds:
            return now.frame > e.suspendFrame && now.realTime - e.suspendRealTime >= e.waitSeconds;
        case TaskWait::Kind::Until: {
            const TaskWait& w = e.stack.back().promise().wait;
            return !w.until || w.until();
        }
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
    List();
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
    const TickClock now{Time::frameCount(), Time::time(), Time::realtimeSinceStartup()};
    // Index loop: tasks started during the tick are appended and wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.stack.empty() || e.running) continue;
        if (!Ready(e, fixedStep, now)) continue;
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
    auto& list = Runners();
    if (list.walking) return;
    // Runners made during the walk wait for the next one.
    const uint64_t newest = g_nextRunnerOrder - 1;
    list.walking = true;
    for (list.cursor = 0; list.cursor < list.listed.size(); ++list.cursor) {
        const ListedRunner l = list.listed[list.cursor];
        if (l.order > newest) break;
        if (l.runner) l.runner->Tick(fixedStep);
    }
    list.walking = false;
    // Off the list: destroyed runners and those with nothing left to run.
    std::erase_if(list.listed, [](const ListedRunner& l) {
        if (!l.runner) return true;
        if (!l.runner->entries_.empty()) return false;
        l.runner->listed_ = false;
        return true;
    });
}

}  // namespace engine
