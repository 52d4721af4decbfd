/*
 * Keeps one process-wide list of observers and calls them in the order they were added.
 */
#include "foundation/analytics_events.h"

#include <utility>
#include <vector>

namespace {
struct Observers {
    int next = 1;
    std::vector<std::pair<int, AnalyticsEvents::Observer>> list;
};
Observers& All() {
    static Observers o;
    return o;
}
}  // namespace

void AnalyticsEvents::Log(const std::string& name, const engine::Json& parameters) {
    // The copy also means an observer removed during this pass can still hear the current event.
    const auto observers = All().list;  // an observer may remove itself
    for (const auto& [id, observer] : observers)
        if (observer) observer(name, parameters);
}

int AnalyticsEvents::AddObserver(Observer observer) {
    auto& o = All();
    o.list.emplace_back(o.next, std::move(observer));
    // Ids start at 1 and are not reused, so a stale id removes nothing.
    return o.next++;
}

void AnalyticsEvents::RemoveObserver(int id) {
    std::erase_if(All().list, [id](const auto& entry) { return entry.first == id; });
}
