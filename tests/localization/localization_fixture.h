#pragma once
// Shared by the localization tests: a replacement table made from inline JSON, and the log lines
// written while it was read and used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/replacement_table_json.h"
#include "platform/log.h"

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Info)
                warnings.push_back(text);
            else
                infos.push_back(text);
        });
    }
    ~LogCapture() { engine::Log::RemoveObserver(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// All warnings and errors, one a line, for failure messages and substring checks.
    std::string Warnings() const {
        std::string all;
        for (const auto& w : warnings) all += w + "\n";
        return all;
    }

    std::vector<std::string> warnings, infos;

private:
    int id_ = 0;
};

enum class TableKind { Hindi, Tamil };

inline IndicReplacementTable TableFromJson(TableKind kind, const std::string& json,
                                           const std::string& name = "TestTable") {
    const engine::Json parsed = engine::Json::parse(json);
    return kind == TableKind::Hindi ? ReadHindiReplacementTable(parsed, name)
                                    : ReadTamilReplacementTable(parsed, name);
}
