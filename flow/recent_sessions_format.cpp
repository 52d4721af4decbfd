#include "flow/recent_sessions_format.h"

#include "foundation/logger.h"

std::string RecentSessionsToJson(const std::vector<GameSessionData>& sessions) {
    std::string out = "{\"sessions\":[";
    for (size_t i = 0; i < sessions.size(); ++i) {
        if (i) out += ',';
        out += sessions[i].ToJson();
    }
    out += "]}";
    return out;
}

std::vector<GameSessionData> ParseRecentSessions(const std::string& text) {
    std::vector<GameSessionData> sessions;
    if (text.empty()) return sessions;
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Logger::LogError("Unreadable recent runs, starting with none.");
        return sessions;
    }
    auto it = json.find("sessions");
    if (it == json.end() || !it->is_array()) return sessions;
    for (const auto& entry : *it)
        if (entry.is_object()) sessions.push_back(GameSessionData::FromJson(entry));
    return sessions;
}
