#include "foundation/game_event.h"

#include <algorithm>
#include <map>

namespace {
struct Observers {
    std::map<int, GameEvent::RaiseObserver> list;
    int nextId = 1;
};
Observers& RaiseObservers() {
    static auto* o = new Observers();
    return *o;
}
}  // namespace

GameEvent::GameEvent(std::string assetName) : name_(std::move(assetName)) {}

GameEvent::~GameEvent() {
    for (auto& e : listeners_)
        if (e.listener && e.listener->registeredWith_ == this) e.listener->registeredWith_ = nullptr;
    for (auto& e : listeners_)
        if (e.listener && e.listener->Event == this) e.listener->Event = nullptr;
}

void GameEvent::Raise() {
    if (!RaiseObservers().list.empty()) {
        auto observers = RaiseObservers().list;  // copy: an observer may remove itself
        for (auto& [id, o] : observers) o(name_);
    }
    if (listeners_.empty()) return;
    const std::vector<Entry> snapshot = listeners_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!it->listener) continue;
        if (!IsRegistered(it->serial)) continue;  // unregistered since the raise began
        it->listener->OnEventRaised();
    }
}

bool GameEvent::IsRegistered(uint64_t serial) const {
    auto it = std::lower_bound(listeners_.begin(), listeners_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.serial < s; });
    return it != listeners_.end() && it->serial == serial;
}

void GameEvent::RegisterListener(GameEventListener* listener) { listeners_.push_back({listener, nextSerial_++}); }

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.listener == listener; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void GameEvent::RemoveAll(GameEventListener* listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == listener; });
}

std::vector<GameEventListener*> GameEvent::listeners() const {
    std::vector<GameEventListener*> out;
    out.reserve(listeners_.size());
    for (auto& e : listeners_) out.push_back(e.listener);
    return out;
}

int GameEvent::AddRaiseObserver(RaiseObserver observer) {
    auto& o = RaiseObservers();
    o.list[o.nextId] = std::move(observer);
    return o.nextId++;
}

void GameEvent::RemoveRaiseObserver(int id) { RaiseObservers().list.erase(id); }

// ---- GameEventListener ----

GameEventListener::~GameEventListener() {
    // A listener freed without OnDisable must not stay behind as a dangling entry.
    if (registeredWith_) registeredWith_->RemoveAll(this);
}

void GameEventListener::OnEnable() {
    if (!Event) return;
    Event->RegisterListener(this);
    registeredWith_ = Event;
}

void GameEventListener::OnDisable() {
    if (!registeredWith_) return;
    registeredWith_->UnregisterListener(this);
    registeredWith_ = nullptr;
}

void GameEventListener::OnDestroy() { OnDisable(); }

void GameEventListener::OnEventRaised() {
    // By index: a response may change the list.
    for (size_t i = 0; i < Response.size(); ++i) {
        auto action = Response[i];
        if (action) action();
    }
}

std::shared_ptr<engine::Component> GameEventListener::CloneComponent() const {
    auto copy = std::make_shared<GameEventListener>();
    copy->Event = Event;
    copy->Response = Response;
    return copy;
}
