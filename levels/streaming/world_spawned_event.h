#pragma once
// The event a world becoming the current world raises, with that world as its argument (the
// environment follows it). Every raise is also a raise of the named channel, so traces and plain
// listeners see it as any other event.
#include <functional>
#include <string>
#include <vector>

#include "foundation/game_event.h"
#include "levels/level_kinds.h"

class WorldSpawnedEvent {
public:
    using Response = std::function<void(const SO_WorldDataTypes* world)>;

    explicit WorldSpawnedEvent(GameEvent& channel) : channel_(&channel) {}

    /// Responses answer in the order they were added.
    void AddListener(Response response) { responses_.push_back(std::move(response)); }
    void Invoke(const SO_WorldDataTypes* world) {
        // Traces see the world by name.
        channel_->Raise(world ? world->name : std::string());
        // A response may add another: it answers from the next raise on.
        const std::vector<Response> responses = responses_;
        for (const Response& respond : responses) respond(world);
    }

private:
    GameEvent* channel_;
    std::vector<Response> responses_;
};
