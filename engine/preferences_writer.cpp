// The preference store's background writer: one thread that writes the store's file with the same
// atomic write as a save at once (temporary file, fsync, rename), so that a save never waits for
// the disk in a frame. Only the newest text of a file is kept waiting: a save queued while an
// older one waits replaces it, and one that is being written finishes first.
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/preferences_internal.h"
#include "platform/preferences.h"

namespace engine::prefs_detail {
namespace {

struct Job {
    std::string path, text;
    uint64_t generation = 0;
};

// Two job slots whose strings trade places, and two result lists likewise: once they have grown,
// a save hands its text over without touching the heap.
struct Writer {
    std::mutex mutex;
    std::condition_variable work, idle;
    Job waiting, current;
    bool hasWaiting = false;
    std::vector<WriteResult> results;
    bool writing = false;
    bool stopping = false;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return stopping || hasWaiting; });
            if (!hasWaiting) return;  // stopping, nothing left
            std::swap(current, waiting);
            hasWaiting = false;
            writing = true;
            lock.unlock();
            std::string error;
            const bool ok = WriteFileAtomically(current.path, current.text, &error);
            lock.lock();
            writing = false;
            results.push_back({current.generation, ok, std::move(error)});
            if (!hasWaiting) idle.notify_all();
        }
    }
};

// Never destroyed: saves may be queued up to the end of the process. The thread is joined at exit
// after the last queued text is written.
Writer& W() {
    static auto* writer = new Writer();
    return *writer;
}

void StopAtExit() {
    Writer& w = W();
    {
        std::lock_guard lock(w.mutex);
        w.stopping = true;
    }
    w.work.notify_all();
    if (w.thread.joinable()) w.thread.join();
}

}  // namespace

void QueueWrite(const std::string& path, std::string text, uint64_t generation) {
    Writer& w = W();
    {
        std::unique_lock lock(w.mutex);
        // Another file's text waiting (the store moved folder) is written first, not dropped.
        w.idle.wait(lock, [&] { return !w.hasWaiting || w.waiting.path == path; });
        w.waiting.path.assign(path);
        w.waiting.text.swap(text);  // a text still waiting is dropped for the newest
        w.waiting.generation = generation;
        w.hasWaiting = true;
        if (!w.thread.joinable()) {
            w.stopping = false;
            w.thread = std::thread([&w] { w.Run(); });
            static const bool joinAtExit = std::atexit(StopAtExit) == 0;
            (void)joinAtExit;
        }
    }
    w.work.notify_one();
}

void WaitForWrites() {
    Writer& w = W();
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&w] { return !w.hasWaiting && !w.writing; });
}

void TakeWriteResults(std::vector<WriteResult>& out) {
    Writer& w = W();
    out.clear();
    std::lock_guard lock(w.mutex);
    out.swap(w.results);
}

}  // namespace engine::prefs_detail
