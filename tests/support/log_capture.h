#pragma once
// Captured log lines, for tests that check what the game logged. One class for every fixture, so
// that a test program can use any mix of them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

/// Captures every log line while alive (and keeps the console quiet).
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddObserver([this](engine::LogLevel l, const std::string& m) {
            lines.push_back({l, m});
        });
    }
    ~LogCapture() { engine::Log::RemoveObserver(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines that hold `needle`.
    int Count(const std::string& needle) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(needle) != std::string::npos;
        }));
    }
    bool Contains(const std::string& needle) const { return Count(needle) > 0; }
    int CountLevel(engine::LogLevel level) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
    }
    int Errors() const { return CountLevel(engine::LogLevel::Error); }
    /// Warnings and errors.
    int Problems() const { return static_cast<int>(lines.size()) - CountLevel(engine::LogLevel::Info); }
    /// The texts of the warnings and errors, in order.
    std::vector<std::string> ProblemTexts() const {
        std::vector<std::string> texts;
        for (const LogLine& l : lines)
            if (l.level != engine::LogLevel::Info) texts.push_back(l.text);
        return texts;
    }

    std::vector<LogLine> lines;

private:
    int id_ = 0;
};
