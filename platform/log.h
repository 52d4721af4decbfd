#pragma once
// The platform log: levelled lines to the console (through spdlog) and to any observers
// (the trace file, tests that check what was logged).
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, const std::string& message);
    static void Info(const std::string& m) { Write(LogLevel::Info, m); }
    static void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
    static void Error(const std::string& m) { Write(LogLevel::Error, m); }

    using Observer = std::function<void(LogLevel, const std::string&)>;
    /// Returns an id for RemoveObserver.
    static int AddObserver(Observer o);
    static void RemoveObserver(int id);
    /// Console output on or off (tests keep it quiet; observers still see every line).
    static void SetConsole(bool on);
};

const char* ToString(LogLevel level);

}  // namespace engine
