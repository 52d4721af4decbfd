#pragma once
// The platform log: levelled lines to the console (through spdlog) and to any observers
// (the trace file, tests that check what was logged).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// A line given as a literal or a view is not copied unless an observer listens, so logging
    /// during play does not touch the heap.
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    using Observer = std::function<void(LogLevel, const std::string&)>;
    /// Returns an id for RemoveObserver.
    static int AddObserver(Observer o);
    static void RemoveObserver(int id);
    /// Console output on or off (tests keep it quiet; observers still see every line).
    static void SetConsole(bool on);
};

const char* ToString(LogLevel level);

}  // namespace engine
