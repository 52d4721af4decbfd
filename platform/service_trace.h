#pragma once
// What passes between the game and its local service stand-ins (ads, remote values, notifications,
// links, the store review): each call to a stand-in and each answer from one, with its arguments.
// The game's trace writes them as "service" lines; nothing is built while no one listens.
#include <functional>
#include <string>

#include "platform/json.h"

namespace engine {

class ServiceTrace {
public:
    /// `direction` is "call" (game to stand-in) or "callback" (stand-in to game).
    using Observer = std::function<void(const std::string& service, const std::string& direction,
                                        const std::string& name, const Json& arguments)>;
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
    static bool listening();
    static void Call(const std::string& service, const std::string& name,
                     const Json& arguments = Json::object());
    static void Callback(const std::string& service, const std::string& name,
                         const Json& arguments = Json::object());
};

}  // namespace engine
