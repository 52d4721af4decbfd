/*
 * Sends each message to a stderr logger and to registered observers. Turning the console off
 * silences only the logger; observers still get every message, called directly inside Write. All
 * state sits in one static object made on first use.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>

namespace engine {
namespace {
struct LogState {
    std::map<int, Log::Observer> observers;
    int nextId = 1;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger;
};
LogState& State() {
    static LogState s;
    // spdlog registers loggers by name and throws on a second one with the same name, so it is
    // created just once.
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("tumbleway");
        s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (s.console) {
        switch (level) {
            case LogLevel::Info:
                s.logger->info(message);
                break;
            case LogLevel::Warning:
                s.logger->warn(message);
                break;
            case LogLevel::Error:
                s.logger->error(message);
                break;
        }
    }
    if (s.observers.empty()) return;
    // Copy so an observer may remove itself.
    auto observers = s.observers;
    const std::string line(message);
    // The loop walks the copy, so an observer removed by an earlier one still receives this
    // message.
    for (auto& [id, o] : observers) o(level, line);
}

int Log::AddObserver(Observer o) {
    auto& s = State();
    // Ids count up and are not reused, so removing an old id cannot hit a newer observer.
    s.observers[s.nextId] = std::move(o);
    return s.nextId++;
}
void Log::RemoveObserver(int id) {
    State().observers.erase(id);
}
void Log::SetConsole(bool on) {
    State().console = on;
}

}  // namespace engine
