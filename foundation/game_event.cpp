/*
 * Delivers a raise to the process-wide observers first, then to the event's own listeners, newest
 * first. Events and listeners hold raw pointers to each other, and each destructor unlinks the
 * other side, so either may go first. Every registration gets a rising serial, by which a running
 * raise tells whether an entry of its snapshot still stands. The observer list and snapshot pool
 * are shared by all events without a lock, so raises belong on one thread.
 */
#include "foundation/game_event.h"

#include <algorithm>
#include <map>

namespace {
struct Observers {
    std::map<int, GameEvent::RaiseObserverWithArgument> list;
    int nextId = 1;
};
Observers& RaiseObservers() {
    // Never freed, so code that runs while other statics are destroyed still finds the list.
    static auto* o = new Observers();
    return *o;
}
}  // namespace

GameEvent::GameEvent(std::string assetName) : name_(std::move(assetName)) {}

GameEvent::~GameEvent() {
    // Listeners that outlive the event forget it.
    for (auto& e : listeners_) {
        GameEventListener* l = e.listener;
        if (!l) continue;
        // Removes every copy, since a listener registered twice holds this event twice.
        std::erase(l->registrations_, this);
        // Makes a later OnDisable return early instead of calling into the freed event.
        if (l->enabledWith_ == this) l->enabledWith_ = nullptr;
        if (l->Event == this) l->Event = nullptr;
    }
}

void GameEvent::Raise() {
    static const std::string none;
    Raise(none);
}

void GameEvent::Raise(const std::string& argument) {
    if (!RaiseObservers().list.empty()) {
        auto observers = RaiseObservers().list;  // copy: an observer may remove itself
        // Observers answer in the order they were added, because ids ascend; one removed during
        // this walk is still called from the copy.
        for (auto& [id, o] : observers) o(name_, argument);
    }
    if (listeners_.empty()) return;
    // Snapshots come from a pool, one per nesting depth, so a raise in the steady state allocates
    // nothing (collectors raise many events a frame).
    static std::vector<std::vector<Entry>> pool;
    static size_t depth = 0;
    if (pool.size() <= depth) pool.emplace_back();
    const size_t mine = depth++;
    // Taken after the observers ran, so a listener that an observer registers answers this very
    // raise.
    pool[mine].assign(listeners_.begin(), listeners_.end());
    struct Leave {
        // Runs on every exit, including an exception from a listener, so the next raise reuses the
        // right pool slot.
        ~Leave() { --depth; }
    } leave;
    // Index, not iterators: a nested raise may grow the pool and move the vectors.
    for (size_t i = pool[mine].size(); i-- > 0;) {
        const Entry e = pool[mine][i];
        if (!e.listener) continue;
        // Tested by serial, not pointer: a listener that left and registered again has a new
        // serial and waits for the next raise, and a freed one is not touched.
        if (!IsRegistered(e.serial)) continue;  // unregistered since the raise began
        e.listener->OnEventRaised();
    }
}

bool GameEvent::IsRegistered(uint64_t serial) const {
    // Binary search works because registering appends a higher serial and erasing keeps the order.
    auto it = std::lower_bound(listeners_.begin(), listeners_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.serial < s; });
    return it != listeners_.end() && it->serial == serial;
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    listeners_.push_back({listener, nextSerial_++});
    if (listener) listener->registrations_.push_back(this);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Entry& e) { return e.listener == listener; });
    if (it == listeners_.end()) return;
    // Drops one registration on each side so the two lists stay in step: with serials 4 and 9 for
    // one listener, 4 goes and 9 still answers.
    listeners_.erase(it);
    if (listener) {
        auto& regs = listener->registrations_;
        if (auto r = std::find(regs.begin(), regs.end(), this); r != regs.end()) regs.erase(r);
    }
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
    return AddRaiseObserver(RaiseObserverWithArgument(
        [observer = std::move(observer)](const std::string& name, const std::string&) { observer(name); }));
}

int GameEvent::AddRaiseObserver(RaiseObserverWithArgument observer) {
    auto& o = RaiseObservers();
    o.list[o.nextId] = std::move(observer);
    // Ids are not reused, so removing with an old id cannot hit a newer observer.
    return o.nextId++;
}

void GameEvent::RemoveRaiseObserver(int id) {
    RaiseObservers().list.erase(id);
}

// ---- GameEventListener ----

GameEventListener::~GameEventListener() {
    // A listener freed without OnDisable (or registered by hand) must not stay behind.
    auto events = registrations_;
    registrations_.clear();
    for (GameEvent* e : events) e->RemoveAll(this);
}

void GameEventListener::OnEnable() {
    if (!Event) return;
    Event->RegisterListener(this);
    enabledWith_ = Event;
}

void GameEventListener::OnDisable() {
    // Uses the event OnEnable registered with, because Event may have been reassigned since. It is
    // null after the first call, which makes the repeat from OnDestroy harmless.
    if (!enabledWith_) return;
    GameEvent* e = enabledWith_;
    enabledWith_ = nullptr;
    e->UnregisterListener(this);
}

void GameEventListener::OnDestroy() {
    OnDisable();
}

void GameEventListener::OnEventRaised() {
    // By index: a response may change the list.
    for (size_t i = 0; i < Response.size(); ++i) {
        // A copy, so a response that changes the list does not destroy the action while it runs.
        auto action = Response[i];
        if (action) action();
    }
}

std::shared_ptr<engine::Component> GameEventListener::CloneComponent() const {
    auto copy = std::make_shared<GameEventListener>();
    // Registrations are not copied; the clone registers when its own OnEnable runs.
    copy->Event = Event;
    copy->Response = Response;
    return copy;
}
