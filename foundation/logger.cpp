#include "foundation/logger.h"

#include "platform/scene.h"

namespace {
std::string WithContext(const std::string& message, const engine::GameObject* context) {
    if (!context) return message;
    return message + " (" + context->name() + ")";
}
}  // namespace

void Logger::Log(const std::string& message, const engine::GameObject* context) {
    engine::Log::Info(WithContext(message, context));
}
void Logger::LogWarning(const std::string& message, const engine::GameObject* context) {
    engine::Log::Warning(WithContext(message, context));
}
void Logger::LogError(const std::string& message, const engine::GameObject* context) {
    engine::Log::Error(WithContext(message, context));
}
