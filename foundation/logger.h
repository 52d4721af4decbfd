#pragma once
// The game's log wrapper. Every subsystem logs through here; lines reach the platform log.
#include <string>
#include <string_view>

#include "platform/log.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

class Logger {
public:
    // Lines are views: a literal is logged without being copied to the heap.
    static void Log(std::string_view message) { engine::Log::Info(message); }
    static void LogWarning(std::string_view message) { engine::Log::Warning(message); }
    static void LogError(std::string_view message) { engine::Log::Error(message); }

    // With a context object: its name is added so the line says where it came from.
    static void Log(std::string_view message, const engine::GameObject* context);
    static void LogWarning(std::string_view message, const engine::GameObject* context);
    static void LogError(std::string_view message, const engine::GameObject* context);
};
