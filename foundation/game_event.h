#pragma once
// Event channels. A component raises a GameEvent; the GameEventListener components bound
// to it answer with their configured Response, in the reverse order of their registration.
//
// Raise() walks a snapshot of the listeners taken when the raise begins, from the last to the
// first, and skips listeners unregistered since then (a response may unregister itself or others,
// or register new ones, without anyone being skipped twice, answered twice or read past the end).
// A listener registered twice answers twice; a response that unregisters its own listener still
// lets every other listener answer once.
// Listeners registered during a raise answer from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

class GameEventListener;

class GameEvent {
public:
    explicit GameEvent(std::string assetName = "");
    ~GameEvent();
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    /// The asset's name (traces and logs report raises by it).
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    void Raise();
    /// A raise that carries an argument for the observers (the world a world change enters):
    /// listeners answer as to any raise.
    void Raise(const std::string& argument);
    /// Append (no duplicate check).
    void RegisterListener(GameEventListener* listener);
    /// Remove the first occurrence.
    void UnregisterListener(GameEventListener* listener);

    /// The registered listeners in registration order.
    std::vector<GameEventListener*> listeners() const;
    size_t listenerCount() const { return listeners_.size(); }

    /// Process-wide hook told of every raise, before the listeners answer (the trace uses it).
    /// Returns an id for RemoveRaiseObserver. The second form is also told the raise's argument
    /// ("" when it has none).
    using RaiseObserver = std::function<void(const std::string& name)>;
    using RaiseObserverWithArgument =
        std::function<void(const std::string& name, const std::string& argument)>;
    static int AddRaiseObserver(RaiseObserver observer);
    static int AddRaiseObserver(RaiseObserverWithArgument observer);
    static void RemoveRaiseObserver(int id);

private:
    friend class GameEventListener;
    struct Entry {
        GameEventListener* listener;
        uint64_t serial;  // unique per registration, ascending along the list
    };
    bool IsRegistered(uint64_t serial) const;
    void RemoveAll(GameEventListener* listener);

    std::string name_;
    std::vector<Entry> listeners_;
    uint64_t nextSerial_ = 1;
};

/// Listens to `Event` while active: registers in OnEnable, unregisters in OnDisable, and answers
/// a raise by invoking every action of `Response` in order.
class GameEventListener : public engine::Component, public engine::Cloneable {
public:
    GameEventListener() = default;
    GameEventListener(GameEvent* event, std::function<void()> response) : Event(event) {
        Response.push_back(std::move(response));
    }
    ~GameEventListener() override;

    GameEvent* Event = nullptr;
    std::vector<std::function<void()>> Response;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnEventRaised();

    std::shared_ptr<engine::Component> CloneComponent() const override;

private:
    friend class GameEvent;
    GameEvent* enabledWith_ = nullptr;       // the event OnEnable registered with
    std::vector<GameEvent*> registrations_;  // every registration (by hand or on enable), for cleanup
};
