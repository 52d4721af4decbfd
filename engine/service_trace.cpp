/*
 * Passes service calls and callbacks on to registered observers, tagged with their direction. Both
 * entry points go through Tell, and skip it when nobody listens.
 */
#include "platform/service_trace.h"

#include <map>

namespace engine {
namespace {

struct Observers {
    int next = 0;
    std::map<int, ServiceTrace::Observer> all;
};

Observers& State() {
    static Observers o;
    return o;
}

// Observers run in ascending id order, which is the order they were added. One removed during the
// walk still receives the current event from the copy.
void Tell(const std::string& service, const char* direction, const std::string& name, const Json& arguments) {
    // A copy: an observer may remove itself.
    const auto all = State().all;
    for (const auto& [id, observer] : all) observer(service, direction, name, arguments);
}

}  // namespace

int ServiceTrace::AddObserver(Observer observer) {
    const int id = ++State().next;
    State().all[id] = std::move(observer);
    return id;
}

void ServiceTrace::RemoveObserver(int id) {
    State().all.erase(id);
}

bool ServiceTrace::listening() {
    return !State().all.empty();
}

void ServiceTrace::Call(const std::string& service, const std::string& name, const Json& arguments) {
    if (listening()) Tell(service, "call", name, arguments);
}

void ServiceTrace::Callback(const std::string& service, const std::string& name, const Json& arguments) {
    if (listening()) Tell(service, "callback", name, arguments);
}

}  // namespace engine
