#pragma once
// Stored form of the recent-runs list: {"sessions":[record, ...]}, oldest first. An empty object
// ("{}", what older saves hold) reads as no runs.
#include <string>
#include <vector>

#include "flow/game_session_data.h"

std::string RecentSessionsToJson(const std::vector<GameSessionData>& sessions);
/// Empty or unreadable text gives an empty list (unreadable text is logged).
std::vector<GameSessionData> ParseRecentSessions(const std::string& text);
