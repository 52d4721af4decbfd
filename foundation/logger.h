#pragma once
// The game's log wrapper. Every subsystem logs through here; lines reach the platform log.
#include <string>

#include "platform/log.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

class Logger {
public:
    static void Log(const std::string& message) { engine::Log::Info(message); }
    static void LogWarning(const std::string& message) { engine::Log::Warning(message); }
    static void LogError(const std::string& message) { engine::Log::Error(message); }

    // With a context object: its name is added so the line says where it came from.
    static void Log(const std::string& message, const engine::GameObject* context);
    static void LogWarning(const std::string& message, const engine::GameObject* context);
    static void LogError(const std::string& message, const engine::GameObject* context);
};
