/*
 * Converts the recent-runs list to and from its stored JSON text, leaving each entry to
 * GameSessionData. One bad run rejects the whole list.
 */
#include "flow/recent_sessions_format.h"

std::string RecentSessionsToJson(const std::vector<GameSessionData>& sessions) {
    std::string out = "{\"sessions\":[";
    for (size_t i = 0; i < sessions.size(); ++i) {
        if (i) out += ',';
        out += sessions[i].ToJson();
    }
    out += "]}";
    return out;
}

std::string ReadRecentSessions(const std::string& text, std::vector<GameSessionData>& out) {
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return "it is not valid JSON";
    if (!json.is_object()) return "it is not a JSON object";
    std::vector<GameSessionData> sessions;
    if (auto it = json.find("sessions"); it != json.end()) {
        if (!it->is_array()) return "\"sessions\" is not a list";
        for (const auto& entry : *it) {
            GameSessionData run;
            // `sessions` holds the runs read so far, so its size plus one is the place counted
            // from 1: after two good runs, a bad third is "run 3".
            if (auto problem = GameSessionData::Read(entry, run); !problem.empty())
                return "run " + std::to_string(sessions.size() + 1) + ": " + problem;
            sessions.push_back(std::move(run));
        }
    }
    out = std::move(sessions);
    return "";
}
