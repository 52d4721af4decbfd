#pragma once
// Named analytics events with their parameters, raised by the game wherever something worth
// counting happens. Observers hear each one (the trace writes them; the analytics services will
// fan them out to their handlers).
#include <functional>
#include <string>

#include "platform/json.h"

class AnalyticsEvents {
public:
    using Observer = std::function<void(const std::string& name, const engine::Json& parameters)>;
    static void Log(const std::string& name, const engine::Json& parameters = engine::Json::object());
    /// Returns an id for RemoveObserver.
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};
