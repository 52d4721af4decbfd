#pragma once
// Stored form of the recent-runs list: {"sessions":[record, ...]}, oldest first. An empty object
// ("{}", what older saves hold) reads as no runs.
#include <string>
#include <vector>

#include "flow/game_session_data.h"

std::string RecentSessionsToJson(const std::vector<GameSessionData>& sessions);
/// Reads the stored list into `out`: "" when it is good; otherwise what is wrong (the first bad
/// run named by its place), and `out` is untouched.
std::string ReadRecentSessions(const std::string& text, std::vector<GameSessionData>& out);
