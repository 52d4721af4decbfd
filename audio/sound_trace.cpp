/*
 * Keeps the trace's observers in one static list and passes each recorded line to them in the
 * order they were added. Ids count up from 1.
 */
#include "audio/sound_trace.h"

#include <utility>
#include <vector>

namespace {
struct Observers {
    int next = 1;
    std::vector<std::pair<int, SoundTrace::Observer>> list;
};
Observers& All() {
    static Observers o;
    return o;
}
}  // namespace

int SoundTrace::AddObserver(Observer observer) {
    auto& o = All();
    o.list.emplace_back(o.next, std::move(observer));
    return o.next++;
}

void SoundTrace::RemoveObserver(int id) {
    std::erase_if(All().list, [id](const auto& entry) { return entry.first == id; });
}

bool SoundTrace::listening() {
    return !All().list.empty();
}

void SoundTrace::Record(const engine::Json& line) {
    // Since the copy is what runs, an observer removed during this call may still get this line,
    // and one added hears only later lines.
    const auto observers = All().list;  // an observer may remove itself
    for (const auto& [id, observer] : observers)
        if (observer) observer(line);
}
