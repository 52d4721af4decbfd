/*
 * Adds where a line came from before passing it on: the context object's name goes in parentheses
 * after the message, so "Opened" from an object named Door is logged as "Opened (Door)". A null
 * context leaves the message as it is.
 */
#include "foundation/logger.h"

#include "platform/scene.h"

namespace {
std::string WithContext(std::string_view message, const engine::GameObject* context) {
    std::string line(message);
    if (context) line += " (" + context->name() + ")";
    return line;
}
}  // namespace

void Logger::Log(std::string_view message, const engine::GameObject* context) {
    engine::Log::Info(WithContext(message, context));
}
void Logger::LogWarning(std::string_view message, const engine::GameObject* context) {
    engine::Log::Warning(WithContext(message, context));
}
void Logger::LogError(std::string_view message, const engine::GameObject* context) {
    engine::Log::Error(WithContext(message, context));
}
