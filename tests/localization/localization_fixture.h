/*
 * Captures log output and reads replacement tables from JSON text for the tests. ShapingLog
 * listens for as long as it lives and sorts lines by level; TableFromJson returns the table
 * together with the problems found while reading it.
 */
#pragma once
// Shared by the localization tests: a replacement table read from inline JSON with the problems
// its reading reported, and the log lines written meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/replacement_table_reader.h"
#include "platform/log.h"

class ShapingLog {
public:
    ShapingLog() {
        engine::Log::SetConsole(false);
        // The observer holds this, so the object must not be copied or moved, and the destructor
        // has to remove it.
        id_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& text) {
            // Every level other than Info lands in warnings, errors included.
            if (level != engine::LogLevel::Info)
                warnings.push_back(text);
            else
                infos.push_back(text);
        });
    }
    ~ShapingLog() { engine::Log::RemoveObserver(id_); }
    ShapingLog(const ShapingLog&) = delete;
    ShapingLog& operator=(const ShapingLog&) = delete;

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

struct ReadTable {
    IndicReplacementTable table;
    ContentProblems problems;

    /// Every problem as "field: problem", one a line.
    std::string Problems() const {
        std::string all;
        for (const auto& p : problems) all += p.field + ": " + p.problem + "\n";
        return all;
    }
    // Matches the whole field but just a part of the problem text.
    bool Has(const std::string& field, const std::string& problem) const {
        for (const auto& p : problems)
            if (p.field == field && p.problem.find(problem) != std::string::npos) return true;
        return false;
    }
};

inline ReadTable TableFromJson(TableKind kind, const std::string& json) {
    ReadTable out;
    // The reader reports into out.problems, so table and problems come back together.
    ContentFile file("localization/Test.json", engine::Json::parse(json), out.problems);
    out.table = kind == TableKind::Hindi ? ReadHindiReplacementTable(file) : ReadTamilReplacementTable(file);
    return out;
}
